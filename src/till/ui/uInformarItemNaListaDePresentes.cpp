#include "till/ui/uInformarItemNaListaDePresentes.h"

#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"
#include "till/ui/uPesquisaPresenteados.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

TFInformarItensPresente::TFInformarItensPresente(TListaPresentesRegras& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FInformarItensPresente"));
  setWindowTitle(QStringLiteral("Lista Presentes"));
  auto* raiz = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("F1 - Pesquisar Presenteados  ")));
  btnPesquisar = Nomeado(new QPushButton(QStringLiteral("...")), "btnPesquisar");
  cbPresenteados = Nomeado(new QComboBox, "cbPresenteados");
  topo->addWidget(btnPesquisar);
  topo->addWidget(cbPresenteados, 1);
  raiz->addLayout(topo);
  DBGrid1 = u::NovaGrade("DBGrid1", {QStringLiteral("Cód. Produto"), QStringLiteral("Cód. Barras"),
                                     QStringLiteral("Descrição"), QStringLiteral("Quantidade")});
  DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* estorno = new QAction(QStringLiteral("Estorno"), DBGrid1);
  estorno->setObjectName(QStringLiteral("Estorno"));
  DBGrid1->addAction(estorno);
  raiz->addWidget(DBGrid1, 1);
  auto* campos = new QGridLayout;
  edtCodigo = Nomeado(new QLineEdit, "edtCodigo");
  edtQuantidade = Nomeado(new QLineEdit, "edtQuantidade");
  campos->addWidget(new QLabel(QStringLiteral("Código / Cód Barras ")), 0, 0);
  campos->addWidget(edtCodigo, 1, 0);
  campos->addWidget(new QLabel(QStringLiteral("Quantidade ")), 0, 1);
  campos->addWidget(edtQuantidade, 1, 1);
  raiz->addLayout(campos);
  auto* botoes = new QHBoxLayout;
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar")), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar")), "btnCancelar");
  botoes->addStretch();
  for (QPushButton* b : {btnPesquisar, btnConfirmar, btnCancelar})
    b->setAutoDefault(false);
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  // From the chosen list to the product's code and quantity and "Confirmar"; the product list, which only
  // follows the code, comes after.
  QWidget* const ordem[] = {cbPresenteados, edtCodigo, edtQuantidade, btnConfirmar,
                            btnCancelar,    DBGrid1,   btnPesquisar};
  for (size_t i = 1; i < std::size(ordem); ++i)
    QWidget::setTabOrder(ordem[i - 1], ordem[i]);
  for (QWidget* w : findChildren<QWidget*>())
    w->installEventFilter(this);

  connect(cbPresenteados, &QComboBox::activated, this,
          [this] { u::Protegido(this, [this] { CarregaItens(); }); });
  connect(edtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
    regras_.LocalizaCodigo(t);
    if (regras_.ItemAtual >= 0) DBGrid1->selectRow(regras_.ItemAtual);
  });
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
    if (l >= 0) regras_.ItemAtual = l;
  });
  connect(btnPesquisar, &QPushButton::clicked, this, [this] { u::Protegido(this, [this] { Pesquisa(); }); });
  connect(estorno, &QAction::triggered, this, [this] { u::Protegido(this, [this] { Estorna(); }); });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] {
    u::Protegido(this, [this] {
      if (regras_.Confirma(edtQuantidade->text())) accept();
    });
  });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(760, 520);
}

void TFInformarItensPresente::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  u::Protegido(this, [this] {
    regras_.Mostrado();
    cbPresenteados->clear();
    for (const auto& l : regras_.Listas)
      cbPresenteados->addItem(l.Presenteados(), l.Codpresente);
    Preenche();
    cbPresenteados->setFocus();
  });
}

void TFInformarItensPresente::CarregaItens()
{
  regras_.SelecionaLista(cbPresenteados->currentIndex());
  Preenche();
}

void TFInformarItensPresente::Preenche()
{
  std::vector<QStringList> linhas;
  for (const auto& i : regras_.Itens)
    linhas.push_back({QString::number(i.Codproduto), i.Codigobarra, i.Descricao,
                      bv::FormatFloat(QStringLiteral("#,##0.00##"), i.Qtd)});
  u::PreencheGrade(DBGrid1, linhas);
}

void TFInformarItensPresente::Pesquisa()
{
  if (cbPresenteados->currentIndex() >= 0) regras_.ListaAtual = cbPresenteados->currentIndex();
  TFPesquisaPresenteado pesquisa(regras_, this);
  const bool ok = pesquisa.exec() == QDialog::Accepted;
  if (ok && pesquisa.Escolhida() >= 0) regras_.ListaAtual = pesquisa.Escolhida();
  // Moving in the search moved the drop-down's list, confirmed or not; leaving the drop-down loads it.
  if (regras_.ListaAtual >= 0) cbPresenteados->setCurrentIndex(regras_.ListaAtual);
  cbPresenteados->setFocus();
  if (ok) CarregaItens();
}

void TFInformarItensPresente::Estorna()
{
  if (regras_.Estorna(edtQuantidade->text())) accept();
}

bool TFInformarItensPresente::eventFilter(QObject* o, QEvent* e)
{
  if (o == cbPresenteados && e->type() == QEvent::FocusOut) u::Protegido(this, [this] { CarregaItens(); });
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
    u::Protegido(this, [this] { Pesquisa(); });
    return true;
  }
  if (o == cbPresenteados && e->type() == QEvent::KeyRelease) u::Protegido(this, [this] { CarregaItens(); });
  return QDialog::eventFilter(o, e);
}

bool MostraInformarItensPresente(TListaPresentesRegras& regras)
{
  TFInformarItensPresente janela(regras);
  return janela.exec() == QDialog::Accepted;
}
