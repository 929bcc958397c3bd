#include "frame/ui/uSelecionaCaixa.h"

#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"
#include "platform/ui/bvComponentes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFSelecionaCaixa::TFSelecionaCaixa(TSelecionaCaixaRegras& Regras, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), Regras(Regras)
{
  setObjectName(QStringLiteral("FSelecionaCaixa"));
  setWindowTitle(QStringLiteral("Caixa"));
  setModal(true);
  Label1 = Nomeado(new QLabel(QStringLiteral("Nº Caixa"), this), "Label1");
  DBLookupComboBox1 = Nomeado(new QComboBox(this), "DBLookupComboBox1");
  Label1->setBuddy(DBLookupComboBox1);
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  auto* janela = new QVBoxLayout(this);
  janela->addWidget(Label1);
  janela->addWidget(DBLookupComboBox1);
  janela->addLayout(bv::ui::LinhaBotoes({BitBtn1, BitBtn2}));
  resize(260, 120);
  setFixedSize(size().expandedTo(sizeHint())); // a tool window: not resizable
  bv::ui::CentraAoMostrar(this);
  connect(BitBtn1, &QPushButton::clicked, this, &TFSelecionaCaixa::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFSelecionaCaixa::BitBtn2Click);
}

void TFSelecionaCaixa::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFSelecionaCaixa::FormShow()
{
  try {
    Regras.Inicia();
    DBLookupComboBox1->clear();
    auto& q = Regras.QListaCaixa;
    for (q.First(); !q.Eof(); q.Next())
      DBLookupComboBox1->addItem(q.FieldByName(QStringLiteral("numerocaixa")).AsString(),
                                 q.FieldByName(QStringLiteral("codcaixa")).AsInteger());
    q.First();
    DBLookupComboBox1->setFocus();
  } catch (const std::exception& ex) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFSelecionaCaixa.FormShow"),
                                     TFuncoesUteis::MensagemOperador(ex, QStringLiteral("Erro ao listar os caixas")));
  }
}

void TFSelecionaCaixa::BitBtn1Click()
{
  try {
    if (DBLookupComboBox1->currentIndex() >= 0) Regras.Seleciona(DBLookupComboBox1->currentData().toInt());
    if (Regras.Confirmar()) accept();
  } catch (const std::exception& ex) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFSelecionaCaixa.BitBtn1Click"),
                                     TFuncoesUteis::MensagemOperador(ex, QStringLiteral("Erro ao gravar o caixa")));
  }
}

void TFSelecionaCaixa::BitBtn2Click()
{
  Regras.Cancelar();
  reject();
}

void TFSelecionaCaixa::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    BitBtn2Click();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter on the list moves on to "Confirmar"; on a button it presses it.
    if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
      b->click();
    else
      BitBtn1->setFocus();
    return;
  }
  QDialog::keyPressEvent(e);
}
