/*
 * Finds a sale by its note number, lists its items, lets the operator tick some of them and prints
 * exchange coupons for these. The rules object holds the sale, the ticks and the customer; the
 * widgets only mirror it. The first show loads the list of tills, then a search, a print or a
 * choice of customer changes the rules and Preenche redraws everything from them, while a tick
 * redraws just its own cell. Row l of the grid stands for element l of Itens, and ticking,
 * painting and the keyboard handling all rely on that match.
 */
#include "till/ui/uCupomDeTroca.h"

#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

namespace {

// Besides being read-only, the field refuses focus, so Tab and clicks pass it by and the keyboard
// stays among the fields that take input.
QLineEdit* SoLeitura(const char* nome)
{
  auto* e = Nomeado(new QLineEdit, nome);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

} // namespace

TFCupomDeTroca::TFCupomDeTroca(TCupomDeTrocaRegras& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FCupomDeTroca"));
  setWindowTitle(QStringLiteral("Cupom De Troca"));
  auto* raiz = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* topo = new QHBoxLayout;
  cbCaixa = Nomeado(new QComboBox, "cbCaixa");
  edtNumeroNF = Nomeado(new QLineEdit, "edtNumeroNF");
  btnLocalizar = Nomeado(new QPushButton(QStringLiteral("Localizar")), "btnLocalizar");
  btnImprimir = Nomeado(new QPushButton(QStringLiteral("Imprimir")), "btnImprimir");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar")), "btnCancelar");
  edtTotalVenda = SoLeitura("edtTotalVenda");
  topo->addWidget(new QLabel(QStringLiteral("Caixa")));
  topo->addWidget(cbCaixa);
  topo->addWidget(new QLabel(QStringLiteral("Nº NFc-e")));
  topo->addWidget(edtNumeroNF);
  // Inside a QDialog a push button is auto-default unless told otherwise, and Enter typed in a
  // field could then press one of these.
  for (QPushButton* b : {btnLocalizar, btnImprimir, btnCancelar}) {
    b->setAutoDefault(false);
    topo->addWidget(b);
  }
  topo->addWidget(new QLabel(QStringLiteral("R$ Total Venda")));
  topo->addWidget(edtTotalVenda);
  raiz->addLayout(topo);

  auto* cliente = new QGroupBox(QStringLiteral(" Cliente No Cupom Fiscal Localizado"));
  auto* form = new QFormLayout(cliente);
  edtRazaoSocial = SoLeitura("edtRazaoSocial");
  edtCnpjCpf = SoLeitura("edtCnpjCpf");
  edtEndereco = SoLeitura("edtEndereco");
  edtNumero = SoLeitura("edtNumero");
  edtComplemento = SoLeitura("edtComplemento");
  edtBairro = SoLeitura("edtBairro");
  edtCep = SoLeitura("edtCep");
  edtCidade = SoLeitura("edtCidade");
  edtUf = SoLeitura("edtUf");
  edtTelefone = SoLeitura("edtTelefone");
  edtEmail = SoLeitura("edtEmail");
  const std::pair<const char*, QLineEdit*> campos[] = {{"Razão Sócial / Nome", edtRazaoSocial},
                                                       {"CNPJ / CPF", edtCnpjCpf},
                                                       {"Endereço ", edtEndereco},
                                                       {"Número", edtNumero},
                                                       {"Complemento", edtComplemento},
                                                       {"Bairro", edtBairro},
                                                       {"CEP", edtCep},
                                                       {"Cidade ", edtCidade},
                                                       {"UF", edtUf},
                                                       {"Telefone ", edtTelefone},
                                                       {"E-Mail", edtEmail}};
  for (auto [rotulo, e] : campos)
    form->addRow(QString::fromUtf8(rotulo), e);
  raiz->addWidget(cliente);
  auto* legenda = new QHBoxLayout;
  legenda->addWidget(new QLabel(QStringLiteral("F10 - Cliente")));
  legenda->addStretch();
  auto* marca = new QLabel(QStringLiteral("  "));
  // A QLabel does not paint its palette's Window colour by default; without this the red swatch
  // would be invisible.
  marca->setAutoFillBackground(true);
  QPalette vermelho = marca->palette();
  vermelho.setColor(QPalette::Window, Qt::red);
  marca->setPalette(vermelho);
  legenda->addWidget(marca);
  legenda->addWidget(new QLabel(QStringLiteral("Cupom de Troca Impresso")));
  raiz->addLayout(legenda);

  DBGrid1 = u::NovaGrade("DBGrid1", {QStringLiteral("."), QStringLiteral("Código"),
                                     QStringLiteral("Descrição"), QStringLiteral("R& Unitário")});
  raiz->addWidget(DBGrid1, 1);
  // Both steps come after the last widget has entered the layout, because findChildren returns
  // only widgets already parented to the window. Qt runs the filter installed last first, so this
  // window sees a key before any filter set earlier on the same widget.
  new bv::ui::TKitEnterTab(this);
  for (QWidget* w : findChildren<QWidget*>())
    w->installEventFilter(this);

  // The flag keeps the filling of the combo in showEvent from being taken for a choice. With tills
  // 3 and 7 and CodCaixa at 7, adding 3 to the empty combo makes it current, and without the flag
  // CodCaixa would become 3 before it is looked up.
  connect(cbCaixa, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!preenchendo_ && i >= 0) regras_.CodCaixa = cbCaixa->itemData(i).toInt();
  });
  connect(btnLocalizar, &QPushButton::clicked, this, [this] { u::Protegido(this, [this] { Localiza(); }); });
  connect(btnImprimir, &QPushButton::clicked, this, [this] { u::Protegido(this, [this] { Imprime(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int l, int c) {
    if (c == 0) Marca(l);
  });
  resize(860, 620);
}

// A dialog can receive more than one show event, so mostrado_ limits the loading to the first; a
// later one leaves the sale and the chosen till as they are. Mostrado has to run before Caixas and
// CodCaixa are read.
void TFCupomDeTroca::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  u::Protegido(this, [this] {
    regras_.Mostrado();
    preenchendo_ = true;
    cbCaixa->clear();
    for (const auto& c : regras_.Caixas)
      cbCaixa->addItem(c.Numerocaixa, c.Codcaixa);
    // findData gives -1 when CodCaixa is not among the tills; the combo then shows no selection
    // and CodCaixa keeps its value.
    cbCaixa->setCurrentIndex(cbCaixa->findData(regras_.CodCaixa));
    preenchendo_ = false;
    Preenche();
    edtNumeroNF->setFocus();
  });
}

// Redraws the whole window from the rules, so it can be called after any change to them. The first
// column is filled with empty text because MostraMarca writes it afterwards, and the rows must
// exist before their cells are ticked or coloured.
void TFCupomDeTroca::Preenche()
{
  std::vector<QStringList> linhas;
  for (const auto& i : regras_.Itens)
    linhas.push_back({QString(), QString::number(i.Codproduto), i.Descricao, u::Moeda(i.Valorunitario)});
  u::PreencheGrade(DBGrid1, linhas);
  for (int l = 0; l < DBGrid1->rowCount(); ++l) {
    const auto& item = regras_.Itens[size_t(l)];
    MostraMarca(l);
    // A coupon code above zero means the item already has its coupon, and the row turns red as in
    // the legend.
    if (item.Codcupomdetroca > 0)
      for (int c = 0; c < DBGrid1->columnCount(); ++c) {
        DBGrid1->item(l, c)->setBackground(Qt::red);
        DBGrid1->item(l, c)->setForeground(Qt::white);
      }
  }
  const auto& c = regras_.Cliente;
  // With no items the total is left blank instead of showing a zero amount.
  edtTotalVenda->setText(regras_.Itens.empty() ? QString() : u::Moeda(regras_.ValorTotalVenda));
  edtRazaoSocial->setText(c.Razaosocialnome);
  edtCnpjCpf->setText(c.Cnpjcpf);
  edtEndereco->setText(c.Logradouro);
  edtNumero->setText(c.Numero);
  edtComplemento->setText(c.Complemento);
  edtBairro->setText(c.Bairro);
  edtCep->setText(c.Cep);
  edtCidade->setText(c.Cidade);
  edtUf->setText(c.Uf);
  edtTelefone->setText(c.Telefone);
  edtEmail->setText(c.Email);
}

// Needs a valid index into Itens and an existing row: Preenche walks the rows it has just filled,
// and Marca checks the range first.
void TFCupomDeTroca::MostraMarca(int l)
{
  const auto& item = regras_.Itens[size_t(l)];
  QTableWidgetItem* celula = DBGrid1->item(l, 0);
  celula->setCheckState(item.Marcador ? Qt::Checked : Qt::Unchecked);
  // Part of the item: the units the coupon stands for beside the tick.
  const bool parte = (item.Marcador || item.Codcupomdetroca > 0) && item.QuantidadeCupom > 0 &&
                     bv::RoundABNT(item.QuantidadeCupom, 4) < bv::RoundABNT(item.Quantidade, 4);
  // A quantity of 3 with 1 on the coupon shows "1 de 3", while 3 out of 3 shows the tick alone.
  // Both sides are rounded to 4 places before comparing, so 2.99999 against 3 does not count as a
  // part.
  celula->setText(parte ? QStringLiteral("%1 de %2")
                              .arg(bv::FormatFloat(QStringLiteral("0.####"), item.QuantidadeCupom),
                                   bv::FormatFloat(QStringLiteral("0.####"), item.Quantidade))
                        : QString());
}

void TFCupomDeTroca::Marca(int l)
{
  // The current row is -1 when the grid has no current cell, which Space can pass on from
  // eventFilter.
  if (l < 0 || l >= int(regras_.Itens.size())) return;
  u::Protegido(this, [&] {
    regras_.Marca(size_t(l));
    MostraMarca(l);
  });
}

// When the search fails the grid and customer fields are not redrawn, and focus returns to the
// number for another try.
void TFCupomDeTroca::Localiza()
{
  if (!regras_.Localiza(edtNumeroNF->text())) {
    edtNumeroNF->setFocus();
    return;
  }
  Preenche();
  VaiParaLista();
}

// The list of the sale found takes the keyboard, on its first item.
void TFCupomDeTroca::VaiParaLista()
{
  if (DBGrid1->rowCount() == 0) return;
  // A row that is already current is kept, so after printing the operator stays on the same item.
  if (DBGrid1->currentRow() < 0) DBGrid1->setCurrentCell(0, 1);
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

// The coupons printed (their preview closed), the window stays with them marked in red: it is left with
// "Cancelar" or Esc, so the key that closed the preview never reaches the sale screen.
void TFCupomDeTroca::Imprime()
{
  // The redraw happens whatever the result; only the move of the focus to the list depends on it.
  const bool impresso = regras_.GravaImprimeCuponsDeTroca();
  Preenche();
  if (impresso) VaiParaLista();
}

bool TFCupomDeTroca::eventFilter(QObject* o, QEvent* e)
{
  // In the list Space ticks the current row as a click on its tick does, and Enter moves on to "Imprimir".
  const auto* k = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e) : nullptr;
  // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with Ctrl,
  // Shift or Alt held the key falls through to the normal handling. Returning true below stops the
  // key there, so the grid does not also act on it.
  if (o == DBGrid1 && k && !(k->modifiers() & ~Qt::KeypadModifier)) {
    const int tecla = k->key();
    if (tecla == Qt::Key_Space) {
      Marca(DBGrid1->currentRow());
      return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      btnImprimir->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  // Works from whichever child widget has the focus, since the filter sits on all those the
  // constructor found.
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10) {
    u::Protegido(this, [this] {
      regras_.SelecionaCliente();
      Preenche();
    });
    return true;
  }
  return QDialog::eventFilter(o, e);
}

bool MostraCupomDeTroca(TCupomDeTrocaRegras& regras)
{
  TFCupomDeTroca janela(regras);
  return janela.exec() == QDialog::Accepted;
}
