#include "till/ui/uItensCupomAnteriorImportacao.h"

#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

TFItensImportarCupomAnterior::TFItensImportarCupomAnterior(TItensCupomAnteriorRegras& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FItensImportarCupomAnterior"));
  setWindowTitle(QStringLiteral("Itens Cupom Anterior"));
  auto* raiz = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  DBGrid1 = u::NovaGrade("DBGrid1",
                         {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                          QStringLiteral("Vlr Unitário"), QStringLiteral("Valor Total")});
  raiz->addWidget(DBGrid1, 1);
  auto* baixo = new QHBoxLayout;
  cbCaixa = Nomeado(new QComboBox, "cbCaixa");
  edtNumeroNF = Nomeado(new QLineEdit, "edtNumeroNF");
  btnLocalizar = Nomeado(new QPushButton(QStringLiteral("Localizar")), "btnLocalizar");
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar")), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar")), "btnCancelar");
  rgTipo = Nomeado(new QGroupBox(QStringLiteral(" Tipo ")), "rgTipo");
  auto* tipo = new QHBoxLayout(rgTipo);
  rbNFCe = Nomeado(new QRadioButton(QStringLiteral("NFC-e")), "rbNFCe");
  rbPedido = Nomeado(new QRadioButton(QStringLiteral("Pedido")), "rbPedido");
  tipo->addWidget(rbNFCe);
  tipo->addWidget(rbPedido);
  baixo->addWidget(new QLabel(QStringLiteral("Caixa")));
  baixo->addWidget(cbCaixa);
  baixo->addWidget(new QLabel(QStringLiteral("Nº NF")));
  baixo->addWidget(edtNumeroNF);
  for (QPushButton* b : {btnLocalizar, btnConfirmar, btnCancelar}) {
    b->setAutoDefault(false);
    baixo->addWidget(b);
  }
  baixo->addWidget(rgTipo);
  raiz->addLayout(baixo);
  new bv::ui::TKitEnterTab(this);

  connect(btnLocalizar, &QPushButton::clicked, this, [this] {
    u::Protegido(this, [this] {
      regras_.CodCaixa = cbCaixa->currentIndex() >= 0 ? cbCaixa->currentData().toInt() : 0;
      regras_.Pedido = rbPedido->isChecked();
      regras_.Localiza(edtNumeroNF->text());
      Preenche();
    });
  });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] {
    u::Protegido(this, [this] {
      if (regras_.Confirma()) accept();
    });
  });
  connect(btnCancelar, &QPushButton::clicked, this, [this] {
    regras_.Itens.clear();
    reject();
  });
  resize(760, 440);
}

void TFItensImportarCupomAnterior::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  u::Protegido(this, [this] {
    regras_.Mostrado();
    rbNFCe->setChecked(true);
    rgTipo->setVisible(regras_.TipoVisivel);
    cbCaixa->clear();
    for (const auto& c : regras_.Caixas)
      cbCaixa->addItem(c.Numerocaixa, c.Codcaixa);
    cbCaixa->setCurrentIndex(-1);
    cbCaixa->setFocus();
  });
}

void TFItensImportarCupomAnterior::Preenche()
{
  std::vector<QStringList> linhas;
  for (const auto& i : regras_.Itens)
    linhas.push_back({QString::number(i.Codproduto), i.Descricao,
                      bv::FormatFloat(QStringLiteral("#,##0.00##"), i.Quantidade), u::Moeda(i.Valorunitario),
                      u::Moeda(i.Valortotal)});
  u::PreencheGrade(DBGrid1, linhas);
}

bool MostraItensImportarCupomAnterior(TItensCupomAnteriorRegras& regras)
{
  TFItensImportarCupomAnterior janela(regras);
  return janela.exec() == QDialog::Accepted;
}
