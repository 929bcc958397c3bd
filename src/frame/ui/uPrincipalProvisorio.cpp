#include "frame/ui/uPrincipalProvisorio.h"

#include "platform/db/Field.h"
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"

#include <QLabel>
#include <QVBoxLayout>

TFPrincipalProvisorio::TFPrincipalProvisorio(QWidget* parent) : QMainWindow(parent)
{
  setObjectName(QStringLiteral("FPrincipal"));
  setWindowTitle(QStringLiteral("TaliscopePDV - Caixa"));
  auto* centro = new QWidget(this);
  auto* l = new QVBoxLayout(centro);
  QString operador, caixa;
  if (DMConexao && DMConexao->QFuncionarioLogado.Active() && !DMConexao->QFuncionarioLogado.IsEmpty())
    operador = DMConexao->QFuncionarioLogado.FieldByName(QStringLiteral("nomefuncionario")).AsString();
  if (DM1 && DM1->QCaixa.Active() && !DM1->QCaixa.IsEmpty())
    caixa = DM1->QCaixa.FieldByName(QStringLiteral("numerocaixa")).AsString();
  lbOperador = new QLabel(QStringLiteral("Caixa %1 - Operador: %2").arg(caixa, operador), centro);
  lbOperador->setObjectName(QStringLiteral("lbOperador"));
  lbOperador->setAlignment(Qt::AlignCenter);
  l->addWidget(lbOperador);
  setCentralWidget(centro);
  resize(1024, 700);
}
