#include "backoffice/ui/uVisualizaHistoricoRegistro.h"

#include "platform/ui/bvComponentes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFVisualizaHistoricoRegistro::TFVisualizaHistoricoRegistro(const QString& informacoes, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FVisualizaHistoricoRegistro"));
  setWindowTitle(QStringLiteral("Visualizar"));
  resize(600, 480);
  auto* v = new QVBoxLayout(this);
  dbmHistorico = Nomeado(new QPlainTextEdit(this), "dbmHistorico");
  dbmHistorico->setReadOnly(true);
  // Both scroll bars: long lines run on to the right, as stored.
  dbmHistorico->setLineWrapMode(QPlainTextEdit::NoWrap);
  dbmHistorico->setPlainText(informacoes);
  v->addWidget(dbmHistorico, 1);
  Panel1 = Nomeado(new QLabel(QStringLiteral("Pressione ESC para Sair"), this), "Panel1");
  v->addWidget(Panel1);
}
