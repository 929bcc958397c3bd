#include "frame/ui/uSelecionaCaixa.h"

#include "frame/uFuncoesUteis.h"
#include "frame/ui/uGradeConsulta.h"
#include "platform/ui/bvComponentes.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFSelecionaCaixa::TFSelecionaCaixa(TSelecionaCaixaRegras& Regras, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), Regras(Regras)
{
  setObjectName(QStringLiteral("FSelecionaCaixa"));
  setWindowTitle(QStringLiteral("Selecione o Caixa"));
  setModal(true);
  DBGrid1 = Nomeado(new TGradeConsulta(this), "DBGrid1");
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  auto* janela = new QVBoxLayout(this);
  janela->addWidget(DBGrid1, 1);
  janela->addLayout(bv::ui::LinhaBotoes({BitBtn1, BitBtn2}));
  resize(360, 400);
  connect(BitBtn1, &QPushButton::clicked, this, &TFSelecionaCaixa::Confirma);
  connect(BitBtn2, &QPushButton::clicked, this, &TFSelecionaCaixa::Cancela);
  DBGrid1->installEventFilter(this);
}

void TFSelecionaCaixa::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  try {
    Regras.Inicia();
    DBGrid1->Carrega(Regras.QListaCaixa, {QStringLiteral("codcaixa"), QStringLiteral("numerocaixa")},
                     {QStringLiteral("Código"), QStringLiteral("Número do Caixa")});
    DBGrid1->setFocus();
  } catch (const std::exception& ex) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFSelecionaCaixa.FormShow"),
                                     TFuncoesUteis::MensagemOperador(ex, QStringLiteral("Erro ao listar os caixas")));
  }
}

void TFSelecionaCaixa::Confirma()
{
  try {
    if (Regras.Confirmar()) accept();
  } catch (const std::exception& ex) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFSelecionaCaixa.BitBtn1Click"),
                                     TFuncoesUteis::MensagemOperador(ex, QStringLiteral("Erro ao gravar o caixa")));
  }
}

void TFSelecionaCaixa::Cancela()
{
  Regras.Cancelar();
  reject();
}

void TFSelecionaCaixa::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    Cancela();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

bool TFSelecionaCaixa::eventFilter(QObject* o, QEvent* e)
{
  if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      BitBtn1->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
