#include "till/ui/uDialogosItem.h"

#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

QString TextoNumero(double v, int casas)
{
  return bv::FormatFloat(casas == 3 ? QStringLiteral("#,##0.000") : QStringLiteral("#,##0.00"), v);
}

double NumeroTexto(const QString& t)
{
  QString s = t;
  s.remove(u'%').remove(QStringLiteral("R$"));
  return bv::StrToFloatDef(s.trimmed(), 0);
}

QPushButton* BotaoJanela(const QString& texto, const char* nome)
{
  auto* b = Nomeado(new QPushButton(texto), nome);
  b->setAutoDefault(false);
  return b;
}

QToolButton* BotaoJanelaFigura(const QString& texto, QStyle::StandardPixmap figura, const char* nome)
{
  return bv::ui::BotaoComFigura(texto, figura, nome, nullptr);
}

bool TeclaEnter(QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}

namespace {

QLineEdit* Edit(const char* nome, bool somenteLeitura = false)
{
  auto* e = Nomeado(new QLineEdit, nome);
  e->setReadOnly(somenteLeitura);
  if (somenteLeitura) e->setFocusPolicy(Qt::NoFocus);
  return e;
}


QHBoxLayout* Botoes(std::initializer_list<QPushButton*> botoes)
{
  auto* l = new QHBoxLayout;
  l->addStretch();
  for (QPushButton* b : botoes) l->addWidget(b);
  return l;
}

QString Percentual(double v)
{
  return (v < 0 ? QStringLiteral("-% ") : QStringLiteral("% ")) + TextoNumero(std::abs(v));
}


} // namespace

// ---------------------------------------------------------------------------------------------------

TJanelaItem::TJanelaItem(const char* nome, const QString& titulo, QWidget* parent, bool enterTab) : QDialog(parent)
{
  setObjectName(QString::fromLatin1(nome));
  setWindowTitle(titulo);
  bv::frame::ui::PintaFundoJanela(*this);
  if (enterTab) new bv::ui::TKitEnterTab(this);
}

void TJanelaItem::keyPressEvent(QKeyEvent* e)
{
  if (escAoSoltar_ && eventFilter(this, e)) return;
  if (bv::ui::PressionaBotaoFocado(this, e)) return;
  QDialog::keyPressEvent(e);
}

void TJanelaItem::keyReleaseEvent(QKeyEvent* e)
{
  if (escAoSoltar_ && eventFilter(this, e)) return;
  QDialog::keyReleaseEvent(e);
}

void TJanelaItem::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // The controls take the key up themselves (an edit does): Esc is watched on each of them.
  if (escAoSoltar_)
    for (QWidget* w : findChildren<QWidget*>())
      w->installEventFilter(this);
}

bool TJanelaItem::eventFilter(QObject* o, QEvent* e)
{
  if (escAoSoltar_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    const auto* w = qobject_cast<const QWidget*>(o);
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (w && w->window() == this && k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
      if (e->type() == QEvent::KeyPress) {
        escDescido_ = true;
      } else if (!k->isAutoRepeat() && escDescido_) {
        escDescido_ = false;
        reject();
      }
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TJanelaItem::Protegido(const std::function<void()>& f)
{
  Protegido(bv::TGuarda::ErroBanco(), f);
}

void TJanelaItem::Protegido(const QString& TextoBanco, const std::function<void()>& f)
{
  bv::TGuarda::Protege(objectName(), TextoBanco, f);
}

void TJanelaItem::OcultaTeclado(QWidget* teclado, bool PelaLargura)
{
  teclado->setObjectName(QStringLiteral("pnTeclado"));
  TFuncoesUteis::OcultaTeclado(this, PelaLargura);
}

// --- Price-list choice ---------------------------------------------------------------------------

TFSelecionaPrecoProduto::TFSelecionaPrecoProduto(TPedidoSelecionaPrecoProduto& pedido, QWidget* parent)
    : TJanelaItem("FSelecionaPrecoProduto", QString(), parent), regras_(pedido)
{
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  regras_.Carrega();
  auto* grade = new QGridLayout(bv::frame::ui::PainelJanela(*this));
  lbNomeProduto = Nomeado(new QLabel(regras_.Descricao), "lbNomeProduto");
  lbNomeProduto->setAlignment(Qt::AlignCenter);
  grade->addWidget(lbNomeProduto, 0, 0, 1, 3);
  btnPreco = BotaoJanela(QString(), "btnPreco");
  btnRevenda = BotaoJanela(QString(), "btnRevenda");
  btnPMC = BotaoJanela(QString(), "btnPMC");
  QPushButton* botoes[] = {btnPreco, btnRevenda, btnPMC};
  for (int i = 0; i < 3; ++i) {
    lbLegendas[i] = new QLabel(regras_.Legendas[size_t(i)]);
    grade->addWidget(lbLegendas[i], 1, i);
    botoes[i]->setText(TSelecionaPrecoProdutoRegras::TextoPreco(regras_.Precos[size_t(i)]));
    botoes[i]->setEnabled(regras_.Habilitado(i));
    botoes[i]->setMinimumHeight(60);
    grade->addWidget(botoes[i], 2, i);
    connect(botoes[i], &QPushButton::clicked, this, [this, i] { Escolhe(i); });
  }
}

void TFSelecionaPrecoProduto::Escolhe(int i)
{
  if (regras_.Escolhe(i)) accept();
}

void TFSelecionaPrecoProduto::keyPressEvent(QKeyEvent* e)
{
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F3) {
    Escolhe(e->key() - Qt::Key_F1);
    return;
  }
  TJanelaItem::keyPressEvent(e);
}

void TFSelecionaPrecoProduto::reject()
{
  // Only a product with no price to choose lets the window go without one.
  if (!regras_.AlgumHabilitado()) QDialog::reject();
}

// --- Item cancellation ---------------------------------------------------------------------------

TFCancelamentoProduto::TFCancelamentoProduto(TPedidoCancelamentoProduto& pedido, QWidget* parent)
    : TJanelaItem("FCancelamentoProduto", QStringLiteral("Cancelamento Produto"), parent), regras_(pedido)
{
  auto* fora = new QHBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* grade = new QGridLayout;
  fora->addLayout(grade);
  edtItem = Edit("edtItem");
  edtDescricao = Edit("edtDescricao", true);
  // Wide enough for a description of 40 capitals (and its frame), whatever the window was narrowed by.
  const QFontMetrics medida = edtDescricao->fontMetrics();
  edtDescricao->setMinimumWidth(medida.horizontalAdvance(QString(40, QLatin1Char('N'))) + 16);
  lbMotivo = Nomeado(new QLabel(regras_.RotuloMotivo()), "lbMotivo");
  mmMotivo = Nomeado(new QPlainTextEdit, "mmMotivo");
  mmMotivo->setTabChangesFocus(true);
  btnGravar = BotaoJanela(QStringLiteral("Gravar"), "btnGravar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  grade->addWidget(new QLabel(QStringLiteral("F1 - Nº Item / Cód. Barras")), 0, 0);
  grade->addWidget(edtItem, 1, 0);
  grade->addWidget(edtDescricao, 1, 1);
  grade->addWidget(lbMotivo, 2, 0, 1, 2);
  grade->addWidget(mmMotivo, 3, 0, 1, 2);
  grade->addLayout(Botoes({btnGravar, btnCancelar}), 4, 0, 1, 2);
  grade->setColumnStretch(1, 1);
  pnTeclado = new bv::ui::TTouchKeyboard;
  fora->addWidget(pnTeclado);
  OcultaTeclado(pnTeclado);
  connect(btnGravar, &QPushButton::clicked, this, [this] { Protegido([this] { Gravar(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  edtItem->installEventFilter(this);
  // An item handed by the opener stands in the item field.
  if (pedido.Produto && pedido.Produto->Sequencia > 0) {
    edtItem->setText(QString::number(pedido.Produto->CodProdutoVenda));
    edtDescricao->setText(regras_.Descricao());
  }
  edtItem->setFocus();
}

void TFCancelamentoProduto::SaiItem()
{
  if (saindo_) return;
  saindo_ = true;
  Protegido([this] {
    const bool achou = regras_.SaiItem(edtItem->text());
    edtDescricao->setText(regras_.Descricao());
    if (achou) mmMotivo->setFocus();
    else if (!edtItem->text().trimmed().isEmpty()) {
      edtItem->clear();
      edtItem->setFocus();
    }
  });
  saindo_ = false;
}

void TFCancelamentoProduto::Gravar()
{
  if (edtItem->hasFocus()) SaiItem();
  switch (regras_.Gravar(mmMotivo->toPlainText().trimmed())) {
  case TFimJanela::Confirmada: accept(); break;
  case TFimJanela::Cancelada: reject(); break;
  case TFimJanela::Fica: mmMotivo->setFocus(); break;
  }
}

bool TFCancelamentoProduto::eventFilter(QObject* o, QEvent* e)
{
  if (o == edtItem && e->type() == QEvent::FocusOut) SaiItem();
  return TJanelaItem::eventFilter(o, e);
}

void TFCancelamentoProduto::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_F1) {
    edtItem->setFocus();
    return;
  }
  TJanelaItem::keyPressEvent(e);
}

// --- Item-to-cancel choice -----------------------------------------------------------------------

TFSelecionaItemProdutoVendaCancelar::TFSelecionaItemProdutoVendaCancelar(TPedidoSelecionaItemCancelar& pedido,
                                                                         QWidget* parent)
    : TJanelaItem("FSelecionaItemProdutoVendaCancelar", QStringLiteral("Selecionar Item"), parent), pedido_(pedido)
{
  pedido_.ItemSelecionado = 0;
  auto* l = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  grdItens = Nomeado(new QTableWidget(int(pedido.Linhas.size()), 5), "grdItens");
  grdItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Cód."), QStringLiteral("Cód. Barras"),
                                       QStringLiteral("Produto"), QStringLiteral("Quantidade")});
  grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
  grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bv::frame::ui::PintaSelecaoLista(*grdItens);
  for (int r = 0; r < int(pedido.Linhas.size()); ++r) {
    const auto& i = pedido.Linhas[size_t(r)];
    const QString c[] = {QString::number(i.Item), QString::number(i.Codproduto), i.Codigobarra, i.Descricao,
                         TextoNumero(i.Quantidade, 3)};
    for (int k = 0; k < 5; ++k) grdItens->setItem(r, k, new QTableWidgetItem(c[k]));
  }
  if (grdItens->rowCount() > 0) grdItens->selectRow(0);
  btnGravar = BotaoJanela(QStringLiteral("Gravar"), "btnGravar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  l->addWidget(grdItens);
  l->addLayout(Botoes({btnGravar, btnCancelar}));
  connect(btnGravar, &QPushButton::clicked, this, [this] {
    const int r = grdItens->currentRow();
    if (r < 0 || size_t(r) >= pedido_.Linhas.size()) return;
    pedido_.ItemSelecionado = pedido_.Linhas[size_t(r)].Item;
    accept();
  });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  grdItens->installEventFilter(this);
  grdItens->setFocus();
}

bool TFSelecionaItemProdutoVendaCancelar::eventFilter(QObject* o, QEvent* e)
{
  if (o == grdItens && TeclaEnter(e)) {
    btnGravar->setFocus();
    return true;
  }
  return TJanelaItem::eventFilter(o, e);
}

// --- Item discount and surcharge -----------------------------------------------------------------

TFDescAcrescProduto::TFDescAcrescProduto(TDescAcrescProdutoRegras& regras, QWidget* parent)
    : TJanelaItem("FDescAcrescProduto", QStringLiteral("Desconto / Acréscimo"), parent), regras_(regras)
{
  auto* fora = new QHBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* grade = new QGridLayout;
  fora->addLayout(grade);
  edtItem = Edit("edtItem");
  edtDescricao = Edit("edtDescricao", true);
  edtTotal = Edit("edtTotal", true);
  edtAcrescimoValor = Edit("edtAcrescimoValor");
  edtAcrescimoPerc = Edit("edtAcrescimoPerc");
  edtDescontoValor = Edit("edtDescontoValor");
  edtDescontoPerc = Edit("edtDescontoPerc");
  edtValorFinal = Edit("edtValorFinal", true);
  // A product's whole description, as the cancellation window shows it.
  bv::ui::LarguraPara(edtDescricao, QString(40, QLatin1Char('N')));
  const std::pair<const char*, QLineEdit*> campos[] = {
      {"Nº Item", edtItem},           {"Descrição", edtDescricao},         {"Total", edtTotal},
      {"Acréscimo (R$)", edtAcrescimoValor}, {"Acréscimo (%)", edtAcrescimoPerc}, {"Desconto (R$)", edtDescontoValor},
      {"Desconto (%)", edtDescontoPerc}, {"Valor Final", edtValorFinal}};
  int n = 0;
  for (const auto& [rotulo, e] : campos) {
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo)), (n / 4) * 2, n % 4);
    grade->addWidget(e, (n / 4) * 2 + 1, n % 4);
    e->installEventFilter(this);
    ++n;
  }
  btnGravar = BotaoJanela(QStringLiteral("Gravar"), "btnGravar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  grade->addLayout(Botoes({btnGravar, btnCancelar}), 4, 0, 1, 4);
  pnTeclado = new bv::ui::TTouchKeyboard;
  fora->addWidget(pnTeclado);
  resize(763, 265);
  OcultaTeclado(pnTeclado);
  setTabOrder(edtItem, edtAcrescimoValor);
  setTabOrder(edtAcrescimoValor, edtAcrescimoPerc);
  setTabOrder(edtAcrescimoPerc, edtDescontoValor);
  setTabOrder(edtDescontoValor, edtDescontoPerc);
  setTabOrder(edtDescontoPerc, btnGravar);
  connect(btnGravar, &QPushButton::clicked, this, [this] {
    Protegido([this] {
      if (QWidget* f = focusWidget()) f->clearFocus(); // the field being typed in is left first
      Le();
      switch (regras_.Gravar()) {
      case TFimJanela::Confirmada: accept(); break;
      case TFimJanela::Cancelada: reject(); break;
      case TFimJanela::Fica: break;
      }
    });
  });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  regras_.Atualiza();
  Mostra();
  edtItem->setFocus();
}

void TFDescAcrescProduto::Le()
{
  regras_.AcrescimoValor = NumeroTexto(edtAcrescimoValor->text());
  regras_.AcrescimoPerc = NumeroTexto(edtAcrescimoPerc->text());
  regras_.DescontoValor = NumeroTexto(edtDescontoValor->text());
  regras_.DescontoPerc = NumeroTexto(edtDescontoPerc->text());
}

void TFDescAcrescProduto::Mostra()
{
  edtDescricao->setText(regras_.Descricao);
  edtTotal->setText(TextoNumero(regras_.Total));
  edtAcrescimoValor->setText(TextoNumero(regras_.AcrescimoValor));
  edtAcrescimoPerc->setText(Percentual(regras_.AcrescimoPerc));
  edtDescontoValor->setText(TextoNumero(regras_.DescontoValor));
  edtDescontoPerc->setText(Percentual(regras_.DescontoPerc));
  edtValorFinal->setText(TextoNumero(regras_.ValorFinal));
}

bool TFDescAcrescProduto::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::FocusIn) {
    if (o == edtAcrescimoPerc) regras_.EntraAcrescimoPerc();
    if (o == edtDescontoPerc) regras_.EntraDescontoPerc();
  }
  // A field is left when the focus moves inside the window; a message over it, or the window closing,
  // leaves nothing (its message would take the focus again, and again).
  if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
      isVisible()) {
    Protegido([&] {
      if (o == edtItem) {
        const bool achou = regras_.SaiItem(edtItem->text());
        Mostra();
        if (achou) edtAcrescimoValor->setFocus();
        return;
      }
      Le();
      if (o == edtAcrescimoValor) regras_.SaiAcrescimoValor();
      else if (o == edtDescontoValor) regras_.SaiDescontoValor();
      else if (o == edtAcrescimoPerc) regras_.SaiAcrescimoPerc();
      else if (o == edtDescontoPerc) regras_.SaiDescontoPerc();
      else return;
      Mostra();
    });
  }
  return TJanelaItem::eventFilter(o, e);
}

// --- Seller choice -------------------------------------------------------------------------------

TFSelecionaVendedor::TFSelecionaVendedor(TPedidoSelecionaVendedor& pedido, QWidget* parent)
    : TJanelaItem("FSelecionaVendedor", QStringLiteral("Seleciona Vendedor"), parent), regras_(pedido)
{
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  regras_.Carrega();
  auto* l = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  cbVendedor = Nomeado(new QComboBox, "cbVendedor");
  for (const auto& v : regras_.Linhas) cbVendedor->addItem(v.Nome, v.Codvendedor);
  btnConfirmar = BotaoJanela(QStringLiteral("Confirmar"), "btnConfirmar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  l->addWidget(new QLabel(QStringLiteral("Vendedor")));
  l->addWidget(cbVendedor);
  l->addLayout(Botoes({btnConfirmar, btnCancelar}));
  connect(btnConfirmar, &QPushButton::clicked, this, [this] {
    if (regras_.Confirma(cbVendedor->currentIndex())) done(QDialog::Accepted);
  });
  connect(btnCancelar, &QPushButton::clicked, this, &TFSelecionaVendedor::reject);
  cbVendedor->setFocus();
}

void TFSelecionaVendedor::reject()
{
  regras_.Cancela();
  QDialog::reject();
}

// --- Item values ---------------------------------------------------------------------------------

TFInformaValoresProduto::TFInformaValoresProduto(TPedidoInformaValoresProduto& pedido, QWidget* parent)
    : TJanelaItem("FInformaValoresProduto", QStringLiteral("Valores Produto"), parent), pedido_(pedido)
{
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* grade = new QGridLayout(bv::frame::ui::PainelJanela(*this));
  lbDescricao = Nomeado(new QLabel(pedido.descricao.isEmpty() ? QStringLiteral("Nome do Produto") : pedido.descricao),
                        "lbDescricao");
  edtQuantidade = Edit("edtQuantidade");
  edtPreco = Edit("edtPreco");
  edtTotal = Edit("edtTotal");
  edtQuantidade->setText(bv::FormatFloat(QStringLiteral("0.000;-0.000"), pedido.quantidade));
  edtPreco->setText(TextoNumero(pedido.preco));
  edtTotal->setText(TextoNumero(TInformaValoresProdutoRegras::Total(pedido.quantidade, pedido.preco)));
  grade->addWidget(lbDescricao, 0, 0, 1, 3);
  grade->addWidget(new QLabel(QStringLiteral("Quantidade")), 1, 0);
  grade->addWidget(new QLabel(QStringLiteral("Preço")), 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Total")), 1, 2);
  grade->addWidget(edtQuantidade, 2, 0);
  grade->addWidget(edtPreco, 2, 1);
  grade->addWidget(edtTotal, 2, 2);
  btnConfirmar = BotaoJanela(QStringLiteral("Confirmar"), "btnConfirmar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  grade->addWidget(new QLabel(QStringLiteral("ESC - Cancelar")), 3, 0);
  grade->addLayout(Botoes({btnConfirmar, btnCancelar}), 3, 1, 1, 2);
  // Only the field being typed in sets the others.
  const auto total = [this] {
    edtTotal->setText(
        TextoNumero(TInformaValoresProdutoRegras::Total(NumeroTexto(edtQuantidade->text()), NumeroTexto(edtPreco->text()))));
  };
  connect(edtQuantidade, &QLineEdit::textEdited, this, total);
  connect(edtPreco, &QLineEdit::textEdited, this, total);
  connect(edtTotal, &QLineEdit::textEdited, this, [this] {
    edtPreco->setText(TextoNumero(TInformaValoresProdutoRegras::Preco(
        NumeroTexto(edtTotal->text()), NumeroTexto(edtQuantidade->text()), NumeroTexto(edtPreco->text()))));
  });
  connect(btnConfirmar, &QPushButton::clicked, this, &TFInformaValoresProduto::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  edtQuantidade->setFocus();
  edtQuantidade->selectAll();
}

void TFInformaValoresProduto::accept()
{
  pedido_.quantidade = NumeroTexto(edtQuantidade->text());
  pedido_.preco = NumeroTexto(edtPreco->text());
  QDialog::accept();
}

// --- Sold-item price change ----------------------------------------------------------------------

TFAlteraPrecoProdutoVendido::TFAlteraPrecoProdutoVendido(TAlteraPrecoRegras& regras, QWidget* parent)
    : TJanelaItem("FAlteraPrecoProdutoVendido", QStringLiteral("Alteração Preço"), parent), regras_(regras)
{
  auto* grade = new QGridLayout(bv::frame::ui::PainelJanela(*this));
  edtItem = Edit("edtItem");
  edtDescricao = Edit("edtDescricao", true);
  edtTotal = Edit("edtTotal", true);
  edtPreco = Edit("edtPreco");
  const std::pair<const char*, QLineEdit*> campos[] = {
      {"Nº Item", edtItem}, {"Descrição", edtDescricao}, {"Total", edtTotal}, {"Preço", edtPreco}};
  int n = 0;
  for (const auto& [rotulo, e] : campos) {
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, n);
    grade->addWidget(e, 1, n++);
    e->installEventFilter(this);
  }
  btnGravar = BotaoJanela(QStringLiteral("Gravar"), "btnGravar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  grade->addLayout(Botoes({btnGravar, btnCancelar}), 2, 0, 1, 4);
  connect(btnGravar, &QPushButton::clicked, this, [this] {
    Protegido([this] {
      if (QWidget* f = focusWidget()) f->clearFocus();
      regras_.Preco = NumeroTexto(edtPreco->text());
      regras_.SaiPreco();
      if (regras_.Gravar() == TFimJanela::Confirmada) accept();
      else reject();
    });
  });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  regras_.Atualiza();
  Mostra();
  edtItem->setFocus();
}

void TFAlteraPrecoProdutoVendido::Mostra()
{
  edtDescricao->setText(regras_.Descricao);
  edtTotal->setText(TextoNumero(regras_.Total));
  edtPreco->setText(TextoNumero(regras_.Preco));
}

bool TFAlteraPrecoProdutoVendido::eventFilter(QObject* o, QEvent* e)
{
  // A field is left when the focus moves inside the window; a message over it, or the window closing,
  // leaves nothing (its message would take the focus again, and again).
  if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
      isVisible()) {
    Protegido([&] {
      if (o == edtItem) {
        const bool achou = regras_.SaiItem(edtItem->text());
        Mostra();
        if (achou) edtPreco->setFocus();
      } else if (o == edtPreco) {
        regras_.Preco = NumeroTexto(edtPreco->text());
        regras_.SaiPreco();
        edtTotal->setText(TextoNumero(regras_.Total));
      }
    });
  }
  return TJanelaItem::eventFilter(o, e);
}

// --- Item check ----------------------------------------------------------------------------------

TFConferenciaItensVenda::TFConferenciaItensVenda(TConferenciaItensRegras& regras, QWidget* parent)
    : TJanelaItem("FConferenciaItensVenda", QStringLiteral("Conferência Itens Venda"), parent, false),
      regras_(regras)
{
  auto* l = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  edtPesquisa = Edit("edtPesquisa");
  grdItens = Nomeado(new QTableWidget(0, 4), "grdItens");
  grdItens->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Produto"),
                                       QStringLiteral("Qtd. Vendida"), QStringLiteral("Qtd. Conferido")});
  grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdItens->setFocusPolicy(Qt::NoFocus);
  QFont negrito = grdItens->font();
  negrito.setBold(true);
  grdItens->setFont(negrito);
  grdItens->horizontalHeader()->setStretchLastSection(true);
  l->addWidget(new QLabel(QStringLiteral("Cód. / Cód. Barras")));
  l->addWidget(edtPesquisa);
  l->addWidget(grdItens);
  auto* legenda = new QHBoxLayout;
  const std::pair<const char*, QColor> estados[] = {{"Não Conferido", QColor(255, 136, 79)},
                                                    {"Com Divergência", QColor(Qt::red)},
                                                    {"Conferido", QColor(0, 159, 0)}};
  for (const auto& [texto, cor] : estados) {
    auto* circulo = new QLabel(QStringLiteral("●"));
    circulo->setObjectName(QString::fromUtf8(texto));
    circulo->setStyleSheet(QStringLiteral("color: %1; font-size: 18px").arg(cor.name()));
    legenda->addWidget(circulo);
    legenda->addWidget(new QLabel(QString::fromUtf8(texto)));
  }
  legenda->addStretch();
  legenda->addWidget(new QLabel(QStringLiteral("F3  -  Prossegui para Pagamento")));
  legenda->addWidget(new QLabel(QStringLiteral("ESC - Voltar")));
  l->addLayout(legenda);
  resize(800, 500);
  // Enter in the search field counts the product; it does not move on.
  edtPesquisa->installEventFilter(this);
  Protegido([this] { regras_.Abre(); });
  Mostra();
  edtPesquisa->clear();
  edtPesquisa->setFocus();
}

void TFConferenciaItensVenda::Mostra()
{
  grdItens->setRowCount(int(regras_.Linhas.size()));
  for (int r = 0; r < int(regras_.Linhas.size()); ++r) {
    const auto& i = regras_.Linhas[size_t(r)];
    const QColor cor = i.Estado() == TConferenciaItensRegras::TEstado::NaoConferido ? QColor(255, 136, 79)
                       : i.Estado() == TConferenciaItensRegras::TEstado::Conferido  ? QColor(0, 159, 0)
                                                                                    : QColor(Qt::red);
    const QString c[] = {i.Codigo, i.Descricao, TextoNumero(i.Quantidade, 3), TextoNumero(i.QtdConferido, 3)};
    for (int k = 0; k < 4; ++k) {
      auto* item = new QTableWidgetItem(c[k]);
      item->setForeground(cor);
      grdItens->setItem(r, k, item);
    }
  }
  if (regras_.Atual >= 0) grdItens->selectRow(regras_.Atual);
}

bool TFConferenciaItensVenda::eventFilter(QObject* o, QEvent* e)
{
  if (o == edtPesquisa && TeclaEnter(e)) {
    Protegido([this] {
      if (regras_.Le(edtPesquisa->text())) {
        Mostra();
        edtPesquisa->clear();
      }
    });
    edtPesquisa->setFocus();
    return true;
  }
  return TJanelaItem::eventFilter(o, e);
}

void TFConferenciaItensVenda::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_F3) {
    Protegido([this] {
      const bool segue = regras_.Prossegue();
      Mostra();
      if (segue) accept();
    });
    return;
  }
  TJanelaItem::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------------

bool MostraDialogoItem(bv::ui::PedidoJanela& p, bool& tratada)
{
  tratada = true;
  const auto mostra = [](QDialog&& w) { return w.exec() == QDialog::Accepted; };
  if (auto* j = dynamic_cast<TPedidoSelecionaPrecoProduto*>(&p)) return mostra(TFSelecionaPrecoProduto(*j));
  if (auto* j = dynamic_cast<TPedidoCancelamentoProduto*>(&p)) return mostra(TFCancelamentoProduto(*j));
  if (auto* j = dynamic_cast<TPedidoSelecionaItemCancelar*>(&p))
    return mostra(TFSelecionaItemProdutoVendaCancelar(*j));
  if (auto* j = dynamic_cast<TDescAcrescProdutoRegras*>(&p)) return mostra(TFDescAcrescProduto(*j));
  if (auto* j = dynamic_cast<TPedidoSelecionaVendedor*>(&p)) return mostra(TFSelecionaVendedor(*j));
  if (auto* j = dynamic_cast<TPedidoInformaValoresProduto*>(&p)) return mostra(TFInformaValoresProduto(*j));
  if (auto* j = dynamic_cast<TAlteraPrecoRegras*>(&p)) return mostra(TFAlteraPrecoProdutoVendido(*j));
  if (auto* j = dynamic_cast<TConferenciaItensRegras*>(&p)) return mostra(TFConferenciaItensVenda(*j));
  tratada = false;
  return false;
}
