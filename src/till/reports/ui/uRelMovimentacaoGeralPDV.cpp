/*
 * Asks for a start and an end date and hands both texts to the rules' Gerar, leaving their
 * checking to it. The window holds no report data, only a reference to the rules, which must
 * outlive it.
 */
#include "till/reports/ui/uRelMovimentacaoGeralPDV.h"

#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

// CustomizeWindowHint drops the default title bar buttons and only the title is asked for again,
// so the window is left through Cancelar or Escape.
TFRelMovimentacaoGeralPDV::TFRelMovimentacaoGeralPDV(bv::relatorios::TRelMovimentacaoGeralRegras& regras, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), regras_(regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FRelMovimentacaoGeralPDV"));
  setWindowTitle(QStringLiteral("Relatório Movimentação Geral"));
  auto* raiz = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EdtDataInicial = u::CampoData("EdtDataInicial");
  EdtDataFinal = u::CampoData("EdtDataFinal");
  form->addRow(QStringLiteral("De"), EdtDataInicial);
  form->addRow(QStringLiteral("Até"), EdtDataFinal);
  raiz->addLayout(form);
  auto* botoes = new QHBoxLayout;
  BitBtnImprimir = Nomeado(new QPushButton(QStringLiteral("Gerar")), "BitBtnImprimir");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar")), "BitBtn2");
  botoes->addWidget(BitBtnImprimir);
  botoes->addWidget(BitBtn2);
  raiz->addLayout(botoes);
  raiz->setSizeConstraint(QLayout::SetFixedSize); // a tool window of its contents' size, never resized
  new bv::ui::TKitEnterTab(this);
  // Push buttons in a QDialog are auto-default, so Enter in a date box could otherwise press one
  // of them.
  for (QPushButton* b : {BitBtnImprimir, BitBtn2})
    b->setAutoDefault(false);
  // The texts are read at the click, and the window stays open afterwards unless Gerar itself acts
  // on it.
  connect(BitBtnImprimir, &QPushButton::clicked, this, [this] {
    u::Protegido(this, [this] { regras_.Gerar(u::TextoData(EdtDataInicial), u::TextoData(EdtDataFinal)); });
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool MostraRelMovimentacaoGeral(bv::relatorios::TRelMovimentacaoGeralRegras& regras)
{
  TFRelMovimentacaoGeralPDV janela(regras);
  janela.exec();
  return true;
}
