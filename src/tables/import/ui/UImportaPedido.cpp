/*
 * Shows the orders in a table, with the payments of the current one beside it, and imports one or
 * all of them. Each change of a filter takes the same path: Filtros() reads the controls,
 * Regras.FormataLista forms the rows, MostraLista draws them, MostraAtual selects the current one
 * and MostraPagamentos loads its payments. Regras.Linhas and Regras.Atual are the shared state,
 * and table row i is Linhas[i], so the table must be redrawn whenever Linhas changes. The flag
 * importando_ holds back keys, buttons and closing while an import runs.
 */
#include "tables/import/ui/UImportaPedido.h"

#include "frame/bvGuarda.h"
#include "platform/rtl/BrMoeda.h"
#include "platform/ui/bvComponentes.h"
#include "tables/import/uDMPedido.h"
#include "till/uPDVInterno.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using bv::ui::Nomeado;

namespace {

// An empty date field shows "  /  /    ".
const QString kMascaraData = QStringLiteral("99/99/9999; ");

// A radio group whose items fill its columns one after the other, top to bottom.
QButtonGroup* Grupo(QWidget* dono, QBoxLayout* onde, const char* nome, const QString& titulo, const QStringList& itens,
                    int colunas = 1)
{
  auto* box = new QGroupBox(titulo, dono);
  box->setObjectName(QString::fromLatin1(nome));
  auto* l = new QGridLayout(box);
  auto* g = new QButtonGroup(dono);
  g->setObjectName(QString::fromLatin1(nome));
  // Rounds up, so that the last column takes what is left over: 5 items in 2 columns give (5 + 2 -
  // 1) / 2 = 3 per column, and item 3 lands in row 0 of column 1.
  const int porColuna = int((itens.size() + colunas - 1) / colunas);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], box);
    r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
    // The id is the item's position in the list. Filtros() casts it to the enums of
    // TImportaPedidoRegras, so reordering the captions changes what a choice means there.
    g->addButton(r, i);
    l->addWidget(r, i % porColuna, i / porColuna);
  }
  onde->addWidget(box);
  return g;
}

// What the operator reads of a database failure in a handler.
const QString kErroPedido = QStringLiteral("Erro ao importar o pedido");

} // namespace

TFImportaPedido::TFImportaPedido(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FImportaPedido"));
  setWindowTitle(QStringLiteral("Importa DAV"));
  resize(1010, 500);
  setStyleSheet(QStringLiteral("QDialog#FImportaPedido { background-color: rgb(102, 151, 216); }"));
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSize(8);
  setFont(fonte);

  auto* raiz = new QVBoxLayout(this);
  auto* cima = new QHBoxLayout;
  dgListaPedido = Nomeado(new QTableWidget(0, 8, this), "dgListaPedido");
  dgListaPedido->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Razão Social / Nome"),
                                            QStringLiteral("CNPJ / CPF"), QStringLiteral("Valor Produtos"),
                                            QStringLiteral("Des / Acres"), QStringLiteral("Valor Total"),
                                            QStringLiteral("Data "), QStringLiteral("Vendedor")});
  dgListaPedido->setSelectionBehavior(QAbstractItemView::SelectRows);
  dgListaPedido->setSelectionMode(QAbstractItemView::SingleSelection);
  dgListaPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cima->addWidget(dgListaPedido, 1);
  auto* pnPagamentos = Nomeado(new QWidget(this), "pnPagamentos");
  pnPagamentos->setFixedWidth(234);
  auto* lp = new QVBoxLayout(pnPagamentos);
  lp->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), pnPagamentos));
  dgListaPagamento = Nomeado(new QTableWidget(0, 2, pnPagamentos), "dgListaPagamento");
  dgListaPagamento->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Valor Pago")});
  dgListaPagamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without focus the payments table is passed over by Tab, and by Enter, which moves on through
  // focusNextChild.
  dgListaPagamento->setFocusPolicy(Qt::NoFocus);
  lp->addWidget(dgListaPagamento);
  for (QTableWidget* g : {dgListaPedido, dgListaPagamento}) bv::ui::ColunasCabem(g, true); // every title and value in view whole
  cima->addWidget(pnPagamentos);
  raiz->addLayout(cima, 1);

  auto* baixo = new QHBoxLayout;
  rgOrdenacao = Grupo(this, baixo, "rgOrdenacao", QStringLiteral(" Ordenação "),
                      {QStringLiteral("Código"), QStringLiteral("Data"), QStringLiteral("Valor Total"),
                       QStringLiteral("Razão Social"), QStringLiteral("Vendedor")},
                      2);
  rgExibicao = Grupo(this, baixo, "rgExibicao", QStringLiteral(" Exibir "),
                     {QStringLiteral("Todos "), QStringLiteral("Mês Atual"), QStringLiteral("Dia Atual")});
  rgStatus = Grupo(this, baixo, "rgStatus", QStringLiteral(" Status "),
                   {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Fechado/Pronto")});
  auto* datas = new QGroupBox(QStringLiteral("Filtro Por Data"), this);
  auto* ld = new QVBoxLayout(datas);
  ld->addWidget(new QLabel(QStringLiteral("Data Inicial"), datas));
  edtDataInicial = Nomeado(new QLineEdit(datas), "edtDataInicial");
  edtDataInicial->setInputMask(kMascaraData);
  ld->addWidget(edtDataInicial);
  ld->addWidget(new QLabel(QStringLiteral("Data Final"), datas));
  edtDataFinal = Nomeado(new QLineEdit(datas), "edtDataFinal");
  edtDataFinal->setInputMask(kMascaraData);
  ld->addWidget(edtDataFinal);
  baixo->addWidget(datas);
  auto* pesquisa = new QGroupBox(QStringLiteral(" Pesquisa "), this);
  auto* lq = new QVBoxLayout(pesquisa);
  lq->addWidget(new QLabel(QStringLiteral("Código"), pesquisa));
  edtCodigo = Nomeado(new QLineEdit(pesquisa), "edtCodigo");
  lq->addWidget(edtCodigo);
  lq->addWidget(new QLabel(QStringLiteral("Razão Social / Nome"), pesquisa));
  edtNome = Nomeado(new QLineEdit(pesquisa), "edtNome");
  lq->addWidget(edtNome);
  baixo->addWidget(pesquisa);
  auto* acao = new QGroupBox(QStringLiteral(" Ação "), this);
  auto* la = new QVBoxLayout(acao);
  btnImportar = bv::ui::BotaoComFigura(QStringLiteral("Selecionada"), QStyle::SP_ArrowDown, "btnImportar", acao);
  BitBtn1 = bv::ui::BotaoComFigura(QStringLiteral("Todas"), QStyle::SP_FileDialogListView, "BitBtn1", acao);
  la->addWidget(btnImportar);
  la->addWidget(BitBtn1);
  baixo->addWidget(acao);
  gbFiltroFormaPagamento = Nomeado(new QGroupBox(QStringLiteral(" Forma de Pagamento "), this), "gbFiltroFormaPagamento");
  auto* lf = new QVBoxLayout(gbFiltroFormaPagamento);
  dblFormaPagamento = Nomeado(new QComboBox(gbFiltroFormaPagamento), "dblFormaPagamento");
  // Takes the focus from a click only, so Tab and Enter pass over it.
  dblFormaPagamento->setFocusPolicy(Qt::ClickFocus);
  lf->addWidget(dblFormaPagamento);
  baixo->addWidget(gbFiltroFormaPagamento);
  auto* dicas = new QVBoxLayout;
  for (const auto& [nome, d] : {std::pair{"Label9", "F5 - Importar"}, std::pair{"Label5", "ESC - Sair"}}) {
    auto* l = Nomeado(new QLabel(QString::fromLatin1(d), this), nome);
    l->setStyleSheet(QStringLiteral("color: grey; font-weight: bold;"));
    dicas->addWidget(l);
  }
  baixo->addLayout(dicas);
  raiz->addLayout(baixo);
  setFixedSize(size().expandedTo(minimumSizeHint())); // a fixed-size window, never narrower than its contents
  new bv::ui::TKitEnterTab(this);

  // The window starts with order by code, orders of the current day and any status. setChecked
  // emits no idClicked, so nothing is queried here; the first list is formed in FormShow.
  rgOrdenacao->button(0)->setChecked(true);
  rgExibicao->button(2)->setChecked(true);
  rgStatus->button(0)->setChecked(true);

  connect(rgOrdenacao, &QButtonGroup::idClicked, this, [this] { rgOrdenacaoClick(); });
  connect(rgStatus, &QButtonGroup::idClicked, this, [this] { rgStatusClick(); });
  connect(rgExibicao, &QButtonGroup::idClicked, this, [this] { rgExibicaoClick(); });
  connect(dblFormaPagamento, &QComboBox::currentIndexChanged, this, [this] { dblFormaPagamento_OnChange(); });
  connect(edtDataInicial, &QLineEdit::editingFinished, this, [this] { edtDataInicialExit(); });
  connect(edtDataFinal, &QLineEdit::editingFinished, this, [this] { edtDataFinalExit(); });
  // textEdited comes only from the operator's typing, editingFinished when the field is left or
  // Enter is pressed: the first searches as the code grows, the second judges the finished code.
  connect(edtCodigo, &QLineEdit::textEdited, this, [this] { edtCodigoChange(); });
  connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { edtCodigoExit(); });
  connect(edtNome, &QLineEdit::textEdited, this, [this] { edtNomeChange(); });
  connect(dgListaPedido, &QTableWidget::currentCellChanged, this, [this](int linha) {
    // A move between cells of one row, or a table left without a current cell (-1), needs no new
    // payments. MostraLista and MostraAtual block this signal, so only a move made in the table
    // itself changes Regras.Atual here.
    if (linha < 0 || linha == Regras.Atual) return;
    Regras.Atual = linha;
    bv::TGuarda::Protege("TFImportaPedido.MostraPagamentos", kErroPedido, [this] { MostraPagamentos(); });
  });
  connect(dgListaPedido->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // coluna is the index of the header titles set above. The filters are not read again: the
    // order is changed in Regras, and the rows are then redrawn from it.
    Regras.OrdenaPorColuna(coluna);
    MostraLista();
  });
  connect(btnImportar, &QToolButton::clicked, this, [this] { btnImportarClick(); });
  connect(BitBtn1, &QToolButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFImportaPedido::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Centred on the screen, not on the window that opens it.
  bv::ui::CentraNaTela(this);
  // A show event can come more than once in the life of a window. FormShow runs on the first
  // alone, or the filters would be reset and the list formed again each time.
  if (aberto_) return;
  aberto_ = true;
  bv::TGuarda::Protege("TFImportaPedido.FormShow", kErroPedido, [this] { FormShow(); });
}

void TFImportaPedido::FormShow()
{
  edtDataInicial->clear();
  edtDataFinal->clear();
  gbFiltroFormaPagamento->hide();
  {
    // Clearing the box and adding its first item both change the current index, and each change
    // would form the list again through dblFormaPagamento_OnChange. With the signals blocked, the
    // list is formed once, at the end of this method.
    const QSignalBlocker b(dblFormaPagamento);
    dblFormaPagamento->clear();
    if (bv::pdv::Configuracao("pdvfiltroformapagamentopedido")) {
      gbFiltroFormaPagamento->show();
      for (const auto& f : TDMPedido::QListaFormasPagamento())
        dblFormaPagamento->addItem(f.Descricao, f.Codformapagamento);
    } else {
      // The box is hidden in this case, but Filtros() still reads it: the single item makes
      // FormaPagamento 0.
      dblFormaPagamento->addItem(QStringLiteral("Todas"), 0);
    }
    dblFormaPagamento->setCurrentIndex(0);
  }
  TDMPedido::Criando = false;
  // Called directly and not through Refaz, because showEvent already runs this method under a
  // guard.
  FormataLista();
  edtCodigo->setFocus();
}

void TFImportaPedido::Refaz(const char* rotina)
{
  // The one guarded way to form the list from a filter control; rotina is the name handed to the
  // guard, so each handler passes its own.
  bv::TGuarda::Protege(rotina, kErroPedido, [this] { FormataLista(); });
}

void TFImportaPedido::rgOrdenacaoClick()
{
  Refaz("TFImportaPedido.rgOrdenacaoClick");
}

void TFImportaPedido::rgStatusClick()
{
  Refaz("TFImportaPedido.rgStatusClick");
}

void TFImportaPedido::dblFormaPagamento_OnChange()
{
  Refaz("TFImportaPedido.dblFormaPagamento_OnChange");
}

void TFImportaPedido::rgExibicaoClick()
{
  const int id = rgExibicao->checkedId();
  if (id == 1 || id == 2) {
    edtDataInicial->clear();
    edtDataFinal->clear();
  }
  Refaz("TFImportaPedido.rgExibicaoClick");
}

void TFImportaPedido::edtDataInicialExit()
{
  // Both dates are judged together, whichever field was left. While PeriodoValido refuses them,
  // the rows already shown stay.
  if (TImportaPedidoRegras::PeriodoValido(Filtros())) Refaz("TFImportaPedido.edtDataInicialExit");
}

void TFImportaPedido::edtDataFinalExit()
{
  if (TImportaPedidoRegras::PeriodoValido(Filtros())) Refaz("TFImportaPedido.edtDataFinalExit");
}

void TFImportaPedido::edtCodigoChange()
{
  bv::TGuarda::Protege("TFImportaPedido.edtCodigoChange", kErroPedido, [this] {
    // Runs at each keystroke and searches through Regras without forming the list again. When
    // nothing is found, the selection stays where it was.
    if (Regras.LocalizaCodigo(edtCodigo->text())) MostraAtual();
  });
}

void TFImportaPedido::edtCodigoExit()
{
  bv::TGuarda::Protege("TFImportaPedido.edtCodigoExit", kErroPedido, [this] {
    // True lets the operator leave the field. Otherwise the current row is shown and the focus
    // comes back with the text selected, so that the next key typed replaces the whole code.
    if (Regras.SaiCodigo(edtCodigo->text())) return;
    MostraAtual();
    edtCodigo->setFocus();
    edtCodigo->selectAll();
  });
}

void TFImportaPedido::edtNomeChange()
{
  bv::TGuarda::Protege("TFImportaPedido.edtNomeChange", kErroPedido, [this] {
    // Same path as the search by code, but with no check on leaving: a name that is not found
    // holds nobody in the field.
    if (Regras.LocalizaNome(edtNome->text())) MostraAtual();
  });
}

TImportaPedidoRegras::TFiltros TFImportaPedido::Filtros() const
{
  TImportaPedidoRegras::TFiltros f;
  // checkedId() is -1 when no button is checked, and max turns that into the first option.
  // Exibicao below is passed on as it is, because there "no choice" is a real state, left by
  // MostraFiltros.
  f.Status = TImportaPedidoRegras::TStatus(std::max(0, rgStatus->checkedId()));
  f.Exibicao = TImportaPedidoRegras::TExibicao(rgExibicao->checkedId());
  f.Ordenacao = TImportaPedidoRegras::TOrdenacao(std::max(0, rgOrdenacao->checkedId()));
  // text() leaves out the mask's blanks but keeps its separators, so an empty date reads "//". It
  // is handed on as an empty string, while a full date such as 05/03/2024 goes as typed.
  const auto data = [](const QLineEdit* e) { return e->text() == u"//" ? QString() : e->text(); };
  f.DataInicial = data(edtDataInicial);
  f.DataFinal = data(edtDataFinal);
  // With no item in the box currentData() is invalid and toInt() gives 0, the same value as
  // "Todas".
  f.FormaPagamento = dblFormaPagamento->currentData().toInt();
  return f;
}

void TFImportaPedido::MostraFiltros(const TImportaPedidoRegras::TFiltros& f)
{
  // f is read here after Regras has worked with it, so this is the choice in force, which may
  // differ from the button still checked.
  if (f.Exibicao != TImportaPedidoRegras::eNenhum) return;
  // A typed period is in force: "Exibir" shows no choice.
  rgExibicao->setExclusive(false);
  // An exclusive group does not let its checked button be unchecked, hence the switch around this
  // loop. setChecked emits no idClicked, so rgExibicaoClick does not run and the list is not
  // formed again.
  for (QAbstractButton* b : rgExibicao->buttons())
    b->setChecked(false);
  rgExibicao->setExclusive(true);
}

void TFImportaPedido::FormataLista()
{
  TImportaPedidoRegras::TFiltros f = Filtros();
  // On false nothing is redrawn: the filters and the table stay as they were.
  if (!Regras.FormataLista(f)) return;
  MostraFiltros(f);
  MostraLista();
}

void TFImportaPedido::MostraLista()
{
  // Changing the number of rows can move the current cell. Unblocked, that signal would overwrite
  // Regras.Atual with a row chosen by the table.
  const QSignalBlocker b(dgListaPedido);
  dgListaPedido->setRowCount(int(Regras.Linhas.size()));
  for (int i = 0; i < int(Regras.Linhas.size()); ++i) {
    const TLinhaDavRetaguarda& l = Regras.Linhas[size_t(i)];
    // The texts stand in the order of the header titles set in the constructor; a new column has
    // to be added in both places and in the table's column count.
    const QStringList textos = {QString::number(l.Codpedidovenda),
                                l.Razaosocialnome,
                                l.Cnpjcpf,
                                bv::FormataMoeda(l.Valortotalprodutos),
                                bv::FormataMoeda(l.Descontoacrescimo),
                                bv::FormataMoeda(l.Valortotalpedido),
                                bv::ToQDate(l.Datapedido.Val).toString(QStringLiteral("dd/MM/yyyy")),
                                l.Nome};
    for (int c = 0; c < textos.size(); ++c)
      dgListaPedido->setItem(i, c, new QTableWidgetItem(textos[c]));
  }
  // Also called for an empty list, so that the payments are loaded anew along with the rows.
  MostraAtual();
}

void TFImportaPedido::MostraAtual()
{
  {
    const QSignalBlocker b(dgListaPedido);
    // A negative Atual means no current order: no row is selected, yet the payments below are
    // still refreshed. The block ends before that call, which loads them once.
    if (Regras.Atual >= 0) dgListaPedido->selectRow(Regras.Atual);
  }
  MostraPagamentos();
}

void TFImportaPedido::MostraPagamentos()
{
  // Queried anew at each call for the code of the current order. The rows are fetched before the
  // table is touched, so a failing query leaves the earlier payments on view.
  const auto linhas = TDMPedido::DSQListaDavRetaguardaDataChange(Regras.CodigoAtual());
  dgListaPagamento->setRowCount(int(linhas.size()));
  for (int i = 0; i < int(linhas.size()); ++i) {
    dgListaPagamento->setItem(i, 0, new QTableWidgetItem(linhas[size_t(i)].Descricao));
    dgListaPagamento->setItem(i, 1, new QTableWidgetItem(bv::FormataMoeda(linhas[size_t(i)].Valorpago)));
  }
}

void TFImportaPedido::btnImportarClick()
{
  // An import can let window messages run, so a second click or F5 may arrive before the first has
  // returned; it is dropped here.
  if (importando_) return;
  bool importou = false;
  {
    // Puts the flag back to false at the end of this block, also when an exception leaves it.
    // importou stays false if the import throws, and the window then stays open.
    const QScopedValueRollback importando(importando_, true);
    bv::TGuarda::Protege("TFImportaPedido.btnImportarClick", kErroPedido,
                         [&] { importou = Regras.ImportaSelecionada(); });
  }
  if (!importou) return;
  // Has a guard of its own, apart from the import's: the order is already imported, and accept()
  // must follow even if the list cannot be formed again.
  bv::TGuarda::Protege("TFImportaPedido.FormataLista", kErroPedido, [this] { FormataLista(); });
  accept();
}

void TFImportaPedido::BitBtn1Click()
{
  if (importando_) return;
  bool fechar = false;
  {
    const QScopedValueRollback importando(importando_, true);
    bv::TGuarda::Protege("TFImportaPedido.BitBtn1Click", kErroPedido, [&] {
      TImportaPedidoRegras::TFiltros f = Filtros();
      // The answer says whether the window shuts. The filters and rows are redrawn in either case,
      // since the window may stay open with what is left.
      fechar = Regras.ImportaTodas(f);
      MostraFiltros(f);
      MostraLista();
    });
  }
  // Must stand outside the block above: reject() does nothing while importando_ is true. Closing
  // this way makes exec() return Rejected, where "Selecionada" ends in Accepted.
  if (fechar) reject();
}

void TFImportaPedido::keyPressEvent(QKeyEvent* e)
{
  if (importando_) return;
  // The window's own keys come first, so that Esc and Enter do not get QDialog's default
  // treatment.
  if (!FormKeyDown(e)) QDialog::keyPressEvent(e);
}

void TFImportaPedido::reject()
{
  // QDialog sends its title bar's close button through reject() too, so this one test keeps the
  // window open during an import, however the operator tries to shut it.
  if (!importando_) QDialog::reject();
}

bool TFImportaPedido::FormKeyDown(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_F3:
  case Qt::Key_F5: btnImportarClick(); return true;
  case Qt::Key_Escape: reject(); return true;
  // Enter that no control took (the lists, the option groups) moves on as Tab does.
  case Qt::Key_Return:
  // Returning true keeps Enter from QDialog, which would look for a default button to press.
  case Qt::Key_Enter: focusNextChild(); return true;
  default: return false;
  }
}
