#include "payment/road/ui/uObservacaoExtendida.h"

#include "platform/ui/bvComponentes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFObservacaoExtendida::TFObservacaoExtendida(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FObservacaoExtendida"));
  setWindowTitle(QStringLiteral("Observação"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(528, 382);
  bv::ui::CentraAoMostrar(this);
  auto* raiz = new QVBoxLayout(this);
  auto* titulo = Nomeado(new QLabel(QStringLiteral("Observação"), this), "lbTitulo");
  titulo->setAlignment(Qt::AlignCenter);
  raiz->addWidget(titulo);
  mObservacao = Nomeado(new QPlainTextEdit(this), "mObservacao");
  mObservacao->setTabChangesFocus(true);
  raiz->addWidget(mObservacao, 1);
  auto* botoes = new QHBoxLayout();
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("C&ancelar"), this), "btnCancelar");
  btnConfirmar->setAutoDefault(false);
  btnCancelar->setAutoDefault(false);
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  raiz->addLayout(botoes);
  connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFObservacaoExtendida::Edita(QString& Texto)
{
  TFObservacaoExtendida w;
  w.mObservacao->setPlainText(Texto);
  if (w.exec() != QDialog::Accepted) return false;
  Texto = w.mObservacao->toPlainText();
  return true;
}
