/*
 * Shows tables or deliveries in one grid, filters them and starts their import, while Regras holds
 * the rows, the current row and the import itself. The filter handlers go through Abre to
 * AbreLista, which gathers the controls in Filtros(), hands them to the rules and redraws through
 * MostraLista, MostraAtual and MostraPagamentos. A grid row number is also the index into
 * Regras.Mesas or Regras.Entregas, so a click on a header orders through the rules and the grid
 * does not sort itself. PodeAbrirLista holds the list back while FormShow sets the controls, and
 * importando_ bars a second import while one runs.
 */
#include "tables/import/ui/uSelecionaMesaEntrega.h"

#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/BrMoeda.h"
#include "platform/ui/bvComponentes.h"
#include "tables/import/uDMPedido.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/uPDVInterno.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSizePolicy>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

// The button ids are the positions in itens, and FormShow and Filtros depend on them, so
// reordering the captions changes what a choice means. Items run down each column and the row
// count is rounded up: four items in two columns give (4 + 2 - 1) / 2 = 2 rows, with 0 and 1 in
// the first column, 2 and 3 in the second. colunas must be at least 1.
QButtonGroup* GrupoEmColunas(QWidget* dono, QBoxLayout* onde, const char* nome, const QString& titulo,
                             const QStringList& itens, int colunas)
{
  auto* box = new QGroupBox(titulo, dono);
  box->setObjectName(QString::fromLatin1(nome));
  auto* l = new QGridLayout(box);
  auto* g = new QButtonGroup(dono);
  g->setObjectName(QString::fromLatin1(nome));
  const int linhas = (int(itens.size()) + colunas - 1) / colunas;
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], box);
    r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
    g->addButton(r, i);
    l->addWidget(r, i % linhas, i / linhas);
  }
  onde->addWidget(box);
  return g;
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
// the loop and then restored. Afterwards checkedId() is -1 until a button is chosen, and Filtros
// passes that on as Exibicao.
void SemEscolha(QButtonGroup* g)
{
  g->setExclusive(false);
  for (QAbstractButton* b : g->buttons())
    b->setChecked(false);
  g->setExclusive(true);
}

// What the operator reads of a database failure in a handler.
const QString kErroMesa = QStringLiteral("Erro ao importar");

} // namespace

TFSelecionaMesaEntrega::TFSelecionaMesaEntrega(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FSelecionaMesaEntrega"));
  setWindowTitle(QStringLiteral("Seleciona Mesa Entrega"));
  resize(1018, 455);
  setStyleSheet(QStringLiteral("QDialog#FSelecionaMesaEntrega { background-color: rgb(102, 151, 216); }"));
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSize(8);
  setFont(fonte);

  auto* raiz = new QVBoxLayout(this);
  auto* cima = new QHBoxLayout;
  dlListaMesaEntrega = Nomeado(new QTableWidget(0, 0, this), "dlListaMesaEntrega");
  dlListaMesaEntrega->setSelectionBehavior(QAbstractItemView::SelectRows);
  dlListaMesaEntrega->setSelectionMode(QAbstractItemView::SingleSelection);
  dlListaMesaEntrega->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dlListaMesaEntrega->installEventFilter(this);
  cima->addWidget(dlListaMesaEntrega, 1);
  pnPagamentos = Nomeado(new QWidget(this), "pnPagamentos");
  // Narrow beside the list, but never narrower than its payments: a form's name and an amount whole.
  pnPagamentos->setMinimumWidth(205);
  pnPagamentos->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  auto* lp = new QVBoxLayout(pnPagamentos);
  lp->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), pnPagamentos));
  dgListaPagamento = Nomeado(new QTableWidget(0, 2, pnPagamentos), "dgListaPagamento");
  dgListaPagamento->setHorizontalHeaderLabels(
      {QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago")});
  dgListaPagamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dgListaPagamento->setFocusPolicy(Qt::NoFocus);
  bv::ui::ColunasCabem(dlListaMesaEntrega);
  bv::ui::ColunasCabem(dgListaPagamento, true);
  lp->addWidget(dgListaPagamento);
  cima->addWidget(pnPagamentos);
  raiz->addLayout(cima, 1);

  auto* baixo = Nomeado(new QWidget(this), "pnBaixo");
  baixo->setStyleSheet(QStringLiteral("QWidget#pnBaixo { background-color: white; }"));
  auto* lb = new QHBoxLayout(baixo);
  rgTipo = GrupoEmColunas(baixo, lb, "rgTipo", QStringLiteral("Tipo "),
                          {QStringLiteral("Comanda/Mesa"), QStringLiteral("Entrega/Balcão")}, 1);
  rgExibicao = GrupoEmColunas(baixo, lb, "rgExibicao", QStringLiteral(" Exibição "),
                              {QStringLiteral("Dia Atual"), QStringLiteral("Mês Atual"),
                               QStringLiteral("Ano Atual"), QStringLiteral("Todos")},
                              2);
  auto* datas = new QGroupBox(QStringLiteral(" Filtro por Data "), baixo);
  auto* ld = new QGridLayout(datas);
  ld->addWidget(new QLabel(QStringLiteral("Inicial"), datas), 0, 0);
  DateEdit1 = Nomeado(new QLineEdit(datas), "DateEdit1");
  // With this mask the text keeps its slashes when nothing is typed: an empty field reads "//",
  // not an empty string, and Filtros hands it on like that.
  DateEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
  ld->addWidget(DateEdit1, 1, 0);
  ld->addWidget(new QLabel(QStringLiteral("Final"), datas), 0, 1);
  DateEdit2 = Nomeado(new QLineEdit(datas), "DateEdit2");
  DateEdit2->setInputMask(QStringLiteral("99/99/9999;_"));
  ld->addWidget(DateEdit2, 1, 1);
  for (QLineEdit* e : {DateEdit1, DateEdit2}) bv::ui::LarguraPara(e, QStringLiteral("00/00/0000"));
  // The search of the typed period: a picture, as the small button has no caption.
  BitBtn7 = Nomeado(new QPushButton(datas), "BitBtn7");
  BitBtn7->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  BitBtn7->setFixedSize(22, 22);
  BitBtn7->setFocusPolicy(Qt::NoFocus);
  BitBtn7->setAutoDefault(false);
  ld->addWidget(BitBtn7, 1, 2);
  lb->addWidget(datas);
  auto* numero = new QGroupBox(QStringLiteral("Comanda / Mesa"), baixo);
  auto* ln = new QVBoxLayout(numero);
  ln->addWidget(new QLabel(QStringLiteral("Número"), numero));
  Edit1 = Nomeado(new QLineEdit(numero), "Edit1");
  Edit1->installEventFilter(this);
  ln->addWidget(Edit1);
  lb->addWidget(numero);
  btnImportar = Nomeado(new QPushButton(QStringLiteral("Selecionada"), baixo), "btnImportar");
  btnImportarTodas = Nomeado(new QPushButton(QStringLiteral("Todas"), baixo), "btnImportarTodas");
  btnAtualizar = Nomeado(new QPushButton(QStringLiteral("Atualizar"), baixo), "btnAtualizar");
  btnSair = Nomeado(new QPushButton(QStringLiteral("Sair"), baixo), "btnSair");
  btnImportar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  btnImportarTodas->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  btnAtualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one of
  // them from another field. With that off, the key is left to eventFilter and keyPressEvent.
  for (QPushButton* b : {btnImportar, btnImportarTodas, btnAtualizar, btnSair}) {
    b->setAutoDefault(false);
    lb->addWidget(b);
  }
  gbFiltroFormaPagamento =
      Nomeado(new QGroupBox(QStringLiteral(" Forma de Pagamento "), baixo), "gbFiltroFormaPagamento");
  auto* lf = new QVBoxLayout(gbFiltroFormaPagamento);
  dblFormaPagamento = Nomeado(new QComboBox(gbFiltroFormaPagamento), "dblFormaPagamento");
  dblFormaPagamento->setFocusPolicy(Qt::ClickFocus);
  lf->addWidget(dblFormaPagamento);
  lb->addWidget(gbFiltroFormaPagamento);
  raiz->addWidget(baixo);

  // idClicked answers to the user's click and not to setChecked, so FormShow can preset both radio
  // groups without opening the list. The combo's currentIndexChanged also fires on changes made by
  // code, hence the signal blocker there.
  connect(rgTipo, &QButtonGroup::idClicked, this, [this] { rgTipoClick(); });
  connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
  connect(dblFormaPagamento, &QComboBox::currentIndexChanged, this, [this] { dblFormaPagamento_OnChange(); });
  connect(rgExibicao, &QButtonGroup::idClicked, this, [this] { rgExibicaoClick(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  // Moving between columns of one row also raises this signal, and a row of -1 comes when no cell
  // is current; both are passed over. Atual is set before the payments are shown because
  // MostraPagamentos reads the current row from the rules.
  connect(dlListaMesaEntrega, &QTableWidget::currentCellChanged, this, [this](int linha) {
    if (linha < 0 || linha == Regras.Atual) return;
    Regras.Atual = linha;
    bv::TGuarda::Protege("TFSelecionaMesaEntrega.MostraPagamentos", kErroMesa,
                         [this] { MostraPagamentos(); });
  });
  connect(dlListaMesaEntrega->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    Regras.OrdenaPorColuna(coluna);
    MostraLista();
  });
  connect(dlListaMesaEntrega, &QTableWidget::cellDoubleClicked, this, [this] { dlListaMesaEntregaDblClick(); });
  connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
  connect(btnImportarTodas, &QPushButton::clicked, this, [this] { btnImportarTodasClick(); });
  connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
  setFixedSize(size().expandedTo(minimumSizeHint())); // a fixed-size window, never narrower than its contents
  bv::ui::CentraAoMostrar(this); // on the screen, not on the window that opens it
}

void TFSelecionaMesaEntrega::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // A show event comes again whenever the window is shown again, for example after being
  // minimised. The flag lets FormShow run on the first alone, so later ones keep the filters the
  // user has set.
  if (aberto_) return;
  aberto_ = true;
  bv::TGuarda::Protege("TFSelecionaMesaEntrega.FormShow", kErroMesa, [this] { FormShow(); });
}

void TFSelecionaMesaEntrega::FormShow()
{
  // While this is false AbreLista returns at once, so a handler fired by the presets below cannot
  // open the list half configured. It has to be true again before the one intended call.
  Regras.PodeAbrirLista = false;
  rgTipo->button(bv::pdv::Configuracao("pdvbalcaoprimeiro") ? 1 : 0)->setChecked(true);
  rgExibicao->button(0)->setChecked(true);
  gbFiltroFormaPagamento->show();
  {
    // clear() and the first addItem() can both change the current index, and each change would run
    // dblFormaPagamento_OnChange. The blocker ends with this block, so the combo answers again
    // before the list is opened.
    const QSignalBlocker b(dblFormaPagamento);
    dblFormaPagamento->clear();
    for (const auto& f : TDMPedido::QListaFormasPagamento())
      dblFormaPagamento->addItem(f.Descricao, f.Codformapagamento);
    dblFormaPagamento->setCurrentIndex(0);
  }
  Regras.PodeAbrirLista = true;
  AbreLista();
  Edit1->clear();
  Edit1->setFocus();
}

void TFSelecionaMesaEntrega::Abre(const char* rotina)
{
  bv::TGuarda::Protege(rotina, kErroMesa, [this] { AbreLista(); });
}

void TFSelecionaMesaEntrega::rgTipoClick()
{
  Abre("TFSelecionaMesaEntrega.rgTipoClick");
}

void TFSelecionaMesaEntrega::btnAtualizarClick()
{
  if (importando_) return;
  Abre("TFSelecionaMesaEntrega.btnAtualizarClick");
}

void TFSelecionaMesaEntrega::dblFormaPagamento_OnChange()
{
  Abre("TFSelecionaMesaEntrega.dblFormaPagamento_OnChange");
}

// Fixed periods and typed dates exclude each other: a click here empties both dates, while
// BitBtn7Click takes the radio choice away.
void TFSelecionaMesaEntrega::rgExibicaoClick()
{
  DateEdit1->clear();
  DateEdit2->clear();
  Abre("TFSelecionaMesaEntrega.rgExibicaoClick");
}

void TFSelecionaMesaEntrega::BitBtn7Click()
{
  SemEscolha(rgExibicao);
  Abre("TFSelecionaMesaEntrega.BitBtn7Click");
}

void TFSelecionaMesaEntrega::Edit1Change()
{
  bv::TGuarda::Protege("TFSelecionaMesaEntrega.Edit1Change", kErroMesa, [this] {
    // Runs at each change of the text, so the selection follows the typing. When Localiza returns
    // false, the selected row and the payments shown stay as they are.
    if (Regras.Localiza(Edit1->text())) MostraAtual();
  });
}

void TFSelecionaMesaEntrega::Edit1KeyDown()
{
  dlListaMesaEntrega->setFocus();
}

void TFSelecionaMesaEntrega::dlListaMesaEntregaKeyDown()
{
  btnImportar->setFocus();
}

void TFSelecionaMesaEntrega::dlListaMesaEntregaDblClick()
{
  // A table's items and payments; a delivery row shows nothing.
  bv::TGuarda::Protege("TFSelecionaMesaEntrega.dlListaMesaEntregaDblClick", kErroMesa, [this] {
    if (Regras.Tipo == TSelecionaMesaEntregaRegras::tMesa && Regras.CodigoAtual() > 0)
      TFuncoesImportaPedido::ExibeMesa(Regras.CodigoAtual());
  });
}

void TFSelecionaMesaEntrega::btnSairClick()
{
  reject();
}

TSelecionaMesaEntregaRegras::TFiltros TFSelecionaMesaEntrega::Filtros() const
{
  TSelecionaMesaEntregaRegras::TFiltros f;
  f.Tipo =
      rgTipo->checkedId() == 1 ? TSelecionaMesaEntregaRegras::tEntrega : TSelecionaMesaEntregaRegras::tMesa;
  f.Exibicao = TSelecionaMesaEntregaRegras::TExibicao(rgExibicao->checkedId());
  f.DataInicial = DateEdit1->text();
  f.DataFinal = DateEdit2->text();
  f.FormaPagamento = dblFormaPagamento->currentData().toInt();
  return f;
}

void TFSelecionaMesaEntrega::AbreLista()
{
  if (!Regras.PodeAbrirLista) return;
  pnPagamentos->show();
  if (!Regras.AbreLista(Filtros())) return;
  MostraLista();
}

void TFSelecionaMesaEntrega::MostraLista()
{
  // Clearing and resizing the grid can move its current cell; without the block,
  // currentCellChanged would overwrite Regras.Atual before MostraAtual has used it.
  const QSignalBlocker b(dlListaMesaEntrega);
  // clear() drops cells and captions but keeps the dimensions, so the column count is set anew for
  // each kind: 8 for tables, 9 for deliveries.
  dlListaMesaEntrega->clear();
  if (Regras.Tipo == TSelecionaMesaEntregaRegras::tMesa) {
    const QStringList titulos = {QStringLiteral("Mesa / Com."),   QStringLiteral("Cliente"),
                                 QStringLiteral("Data Emissão"),  QStringLiteral("Hora Saída"),
                                 QStringLiteral("Total Produto"), QStringLiteral("Desconto / Acréscimo"),
                                 QStringLiteral("Comissão"),      QStringLiteral("Total")};
    dlListaMesaEntrega->setColumnCount(int(titulos.size()));
    dlListaMesaEntrega->setHorizontalHeaderLabels(titulos);
    dlListaMesaEntrega->setRowCount(int(Regras.Mesas.size()));
    for (int i = 0; i < int(Regras.Mesas.size()); ++i) {
      const TLinhaMesaComanda& l = Regras.Mesas[size_t(i)];
      // The values stand in the order of titulos, column for column, because the inner loop writes
      // them by position; a column added to one needs its place in the other. The table owns the
      // items it is given and deletes them at the next clear().
      const QStringList t = {l.Mesa,
                             l.Razaosocialnome,
                             bv::ToQDate(l.Dataemisao.Val).toString(QStringLiteral("dd/MM/yyyy")),
                             l.Horasaida,
                             bv::FormataMoeda(l.Valortotalproduto),
                             bv::FormataMoeda(l.Totaldescacresc),
                             bv::FormataMoeda(l.Acrescimo),
                             bv::FormataMoeda(l.Valortotalnf)};
      for (int c = 0; c < t.size(); ++c)
        dlListaMesaEntrega->setItem(i, c, new QTableWidgetItem(t[c]));
    }
  } else {
    const QStringList titulos = {
        QStringLiteral("Sequência"), QStringLiteral("Data / Hora"),     QStringLiteral("Cliente"),
        QStringLiteral("Tipo"),      QStringLiteral("Status"),          QStringLiteral("Total Produtos"),
        QStringLiteral("Taxa"),      QStringLiteral("Desc. / Acrésc."), QStringLiteral("Total")};
    dlListaMesaEntrega->setColumnCount(int(titulos.size()));
    dlListaMesaEntrega->setHorizontalHeaderLabels(titulos);
    dlListaMesaEntrega->setRowCount(int(Regras.Entregas.size()));
    for (int i = 0; i < int(Regras.Entregas.size()); ++i) {
      const TLinhaEntregaBalcao& l = Regras.Entregas[size_t(i)];
      const QStringList t = {
          QString::number(l.Sequencia),
          bv::ToQDateTime(l.Datahorasolicitacao.Val).toString(QStringLiteral("dd/MM/yyyy hh:mm")),
          l.Razaosocialnome,
          l.Tipo,
          l.Status,
          bv::FormataMoeda(l.Totalprodutos),
          bv::FormataMoeda(l.Taxaentrega),
          bv::FormataMoeda(l.Descontoacrescimo),
          bv::FormataMoeda(l.Taxatotalgeral)};
      for (int c = 0; c < t.size(); ++c)
        dlListaMesaEntrega->setItem(i, c, new QTableWidgetItem(t[c]));
    }
  }
  dlListaMesaEntrega->resizeColumnsToContents(); // every caption read whole
  MostraAtual();
}

void TFSelecionaMesaEntrega::MostraAtual()
{
  {
    // Called from MostraLista, the signals are already blocked, and this blocker puts that state
    // back instead of unblocking. A negative Atual selects no row, but the payments are refreshed
    // all the same.
    const QSignalBlocker b(dlListaMesaEntrega);
    if (Regras.Atual >= 0) dlListaMesaEntrega->selectRow(Regras.Atual);
  }
  MostraPagamentos();
}

void TFSelecionaMesaEntrega::MostraPagamentos()
{
  const auto linhas = Regras.PagamentosAtual();
  dgListaPagamento->setRowCount(int(linhas.size()));
  for (int i = 0; i < int(linhas.size()); ++i) {
    dgListaPagamento->setItem(i, 0, new QTableWidgetItem(linhas[size_t(i)].Descricao));
    dgListaPagamento->setItem(i, 1, new QTableWidgetItem(bv::FormataMoeda(linhas[size_t(i)].Valorpago)));
  }
  dgListaPagamento->resizeColumnsToContents();
}

void TFSelecionaMesaEntrega::btnImportarClick()
{
  if (importando_) return;
  // Only a finished ImportaSelecionada changes fecha, and its false keeps the window open. An
  // exception held by the guard leaves it true, and the window closes.
  bool fecha = true;
  {
    // The rollback resets importando_ at the end of this inner block, after an exception too, so
    // the flag is already down when accept() closes the window.
    const QScopedValueRollback importando(importando_, true);
    bv::TGuarda::Protege("TFSelecionaMesaEntrega.btnImportarClick", kErroMesa,
                         [&] { fecha = Regras.ImportaSelecionada(); });
  }
  if (fecha) accept();
}

void TFSelecionaMesaEntrega::btnImportarTodasClick()
{
  if (importando_) return;
  const QScopedValueRollback importando(importando_, true);
  bv::TGuarda::Protege("TFSelecionaMesaEntrega.btnImportarTodasClick", kErroMesa, [this] {
    // The batch works with the filters as they stand at the click. The window stays open and the
    // grid is redrawn from the rules; if ImportaTodas throws, the redraw is skipped.
    Regras.ImportaTodas(Filtros());
    MostraLista();
  });
}

// Makes Enter, from the main keys or the keypad, walk from the number to the list and from there
// to "Selecionada". Returning true consumes the key, so neither the widget nor the dialog acts on
// it as well.
bool TFSelecionaMesaEntrega::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Edit1) {
        Edit1KeyDown();
        return true;
      }
      if (o == dlListaMesaEntrega) {
        dlListaMesaEntregaKeyDown();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFSelecionaMesaEntrega::keyPressEvent(QKeyEvent* e)
{
  // The order counts: during an import the key is swallowed here, F5 and Esc included. Then
  // FormKeyDown takes its two keys, then the focused button is tried, and only what is left
  // reaches QDialog.
  if (importando_) return;
  if (FormKeyDown(e)) return;
  if (bv::ui::PressionaBotaoFocado(this, e)) return; // Enter on "Selecionada", as the list's Enter leads there
  QDialog::keyPressEvent(e);
}

void TFSelecionaMesaEntrega::reject()
{
  // QDialog's close event calls reject() as well, so the title bar's close button is held off like
  // Esc and "Sair" while an import runs.
  if (!importando_) QDialog::reject();
}

bool TFSelecionaMesaEntrega::FormKeyDown(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_F5: Abre("TFSelecionaMesaEntrega.FormKeyDown"); return true;
  case Qt::Key_Escape: reject(); return true;
  default: return false;
  }
}
