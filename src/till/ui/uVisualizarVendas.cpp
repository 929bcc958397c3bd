/*
 * Builds and runs the till's sales-movement dialog: a list of sales, the details of the chosen
 * one, and the buttons, menus and filters that act on it. The window holds no rules of its own; it
 * copies the choices into the shared rules object, asks it to act, and redraws from the rows it
 * then holds. A filter change reopens the list and shows its last row, while most commands run on
 * the current row and then read the list again, finding the sale by its code. Drawing the list
 * leads to drawing the details, which refills the cached payments and items that the menus index
 * by grid row. The first showing loads the tills and the list, so the constructor only lays out
 * and connects. Recovering a sale is what closes the dialog as accepted.
 */
#include "till/ui/uVisualizarVendas.h"

#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/bvEstacao.h"
#include "till/ui/uGradeComandos.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

// The rules object is kept by reference, so it must outlive the window. With the customize flag,
// only the title is asked for, which leaves out the system menu and the close button.
TFVisualizarVendas::TFVisualizarVendas(TVisualizarVendasRegras& regras, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), regras_(regras)
{
  setObjectName(QStringLiteral("FVisualizarVendas"));
  setWindowTitle(QStringLiteral("Movimentações"));
  auto* raiz = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* barra = new QHBoxLayout;
  // Points at the bar most recently made by painel. botao adds to it, so the order of the calls
  // below decides which bar a button lands in: moving a botao call past the next painel call moves
  // the button too.
  QHBoxLayout* atual = nullptr;
  auto painel = [&](const char* nome) {
    auto* p = Nomeado(new QWidget(this), nome);
    atual = new QHBoxLayout(p);
    atual->setContentsMargins(0, 0, 0, 0);
    barra->addWidget(p);
    return p;
  };
  // No button is the window's default: Enter in a field presses nothing, Enter on a button presses it.
  auto botao = [&](const char* nome, const QString& texto) {
    auto* b = Nomeado(new QPushButton(texto), nome);
    b->setAutoDefault(false);
    (atual ? atual : barra)->addWidget(b);
    return b;
  };
  pnOPNFCE = painel("pnOPNFCE");
  btnTransmitir = botao("btnTransmitir", QStringLiteral("Transmitir"));
  btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
  btnConsultar = botao("btnConsultar", QStringLiteral("Consultar"));
  btnEMail = botao("btnEMail", QStringLiteral("EMail"));
  btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
  btnInutilizar = botao("btnInutilizar", QStringLiteral("Inutilizar"));
  btnRecuperar = botao("btnRecuperar", QStringLiteral("Recuperar"));
  btnRelatorios = botao("btnRelatorios", QStringLiteral("Relatórios"));
  // From here on the buttons go into the order bar. AjustaOpcoes later shows this bar or the one
  // above, according to the type of sale.
  pnOPPedido = painel("pnOPPedido");
  btnNFCePedido = botao("btnNFCePedido", QStringLiteral("NFC-e"));
  btnImprimirPedido = botao("btnImprimirPedido", QStringLiteral("Imprimir"));
  btnCancelarPedido = botao("btnCancelarPedido", QStringLiteral("Cancelar"));
  btnRecuperarPedido = botao("btnRecuperarPedido", QStringLiteral("Recuperar"));
  barra->addStretch();
  raiz->addLayout(barra);
  // The column order here is matched by position in Exibe, and that of the next two grids in
  // ExibeDetalhes. Adding or moving a column means changing the row lists there as well.
  DBGrid1 = u::NovaGrade("DBGrid1", {QStringLiteral("Número NF"), QStringLiteral("Caixa"), QStringLiteral("Emissão"),
                                     QStringLiteral("Desc./Acrés."), QStringLiteral("Valor Total"),
                                     QStringLiteral("Status")});
  DBGridC2 = u::NovaGrade("DBGridC2", {QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Troco")});
  DBGridC1 = u::NovaGrade("DBGridC1", {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                                       QStringLiteral("QTD."), QStringLiteral("Valor Total"), QStringLiteral("S.V")});
  auto* meio = new QHBoxLayout;
  meio->addWidget(DBGrid1, 3);
  auto* detalhes = new QVBoxLayout;
  // Makes a value label whose text can be selected with the mouse, so that a number or an answer
  // can be copied out of it.
  auto rotulo = [](const char* nome) {
    auto* l = Nomeado(new QLabel, nome);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
  };
  gbDadosVenda = Nomeado(new QGroupBox(QStringLiteral(" Dados da Venda ")), "gbDadosVenda");
  auto* dados = new QFormLayout(gbDadosVenda);
  lbNumeronf = rotulo("lbNumeronf");
  lbStatusVenda = rotulo("lbStatusVenda");
  lbHorasaida = rotulo("lbHorasaida");
  lbValortotalnf = rotulo("lbValortotalnf");
  lbCliente = rotulo("lbCliente");
  lbXmotivo = rotulo("lbXmotivo");
  lbXmotivo->setWordWrap(true);
  // A long SEFAZ answer wraps within the room it is given and never widens the window past the screen (a
  // key or receipt number longer than the room is cut there); the whole text is its tip.
  lbXmotivo->setMinimumWidth(1);
  dados->addRow(QStringLiteral("NFC-e:"), lbNumeronf);
  dados->addRow(QStringLiteral("Status:"), lbStatusVenda);
  dados->addRow(QStringLiteral("Hora:"), lbHorasaida);
  dados->addRow(QStringLiteral("R$ Total:"), lbValortotalnf);
  dados->addRow(QStringLiteral("Cliente:"), lbCliente);
  dados->addRow(QStringLiteral("Retorno Sefaz:"), lbXmotivo);
  gpMesaImportada = Nomeado(new QGroupBox(QStringLiteral(" Mesa/Comanda Importada ")), "gpMesaImportada");
  auto* mesa = new QFormLayout(gpMesaImportada);
  lbMesaNome = rotulo("lbMesaNome");
  lbCodPedido = rotulo("lbCodPedido");
  lbDataAbertura = rotulo("lbDataAbertura");
  mesa->addRow(QStringLiteral("Nº"), lbMesaNome);
  mesa->addRow(QStringLiteral("Cód. Pedido"), lbCodPedido);
  mesa->addRow(QStringLiteral("Data Abertura"), lbDataAbertura);
  // Stays hidden until ExibeDetalhes finds an imported table for the chosen sale.
  gpMesaImportada->setVisible(false);
  auto* dadosMesa = new QVBoxLayout;
  dadosMesa->addWidget(gbDadosVenda);
  dadosMesa->addWidget(gpMesaImportada);
  dadosMesa->addStretch();
  auto* gbPagamentos = Nomeado(new QGroupBox(QStringLiteral(" Pagamentos ")), "gbPagamentos");
  (new QVBoxLayout(gbPagamentos))->addWidget(DBGridC2);
  auto* acima = new QHBoxLayout;
  acima->addLayout(dadosMesa, 1);
  acima->addWidget(gbPagamentos, 1);
  detalhes->addLayout(acima, 1);
  auto* gbProdutos = Nomeado(new QGroupBox(QStringLiteral(" Produtos ")), "gbProdutos");
  (new QVBoxLayout(gbProdutos))->addWidget(DBGridC1);
  detalhes->addWidget(gbProdutos, 2);
  meio->addLayout(detalhes, 2);
  raiz->addLayout(meio, 1);
  menuLista = Nomeado(new QMenu(this), "menuLista");
  acEntrarContingencia = menuLista->addAction(QStringLiteral("Entrar em Contingência"));
  acSairContingencia = menuLista->addAction(QStringLiteral("Sair de Contingência"));
  acSelecionarPedido = menuLista->addAction(QStringLiteral("Selecionar Pedido para Transformar em NFC-e"));
  DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  // A table reports the menu position in the coordinates of its viewport, not of the whole widget,
  // so the viewport does the mapping. Mapping from the grid itself would shift the menu by the
  // size of the headers.
  connect(DBGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menuLista->popup(DBGrid1->viewport()->mapToGlobal(p)); });
  menuPagamentos = Nomeado(new QMenu(this), "menuPagamentos");
  acTrocarPagamento = menuPagamentos->addAction(QStringLiteral("Trocar Pagamento"));
  acCancelarTransacaoTEF = menuPagamentos->addAction(QStringLiteral("Cancelar Transação TEF"));
  // Decides on the TEF entry each time the menu is about to open, since it depends on the payment
  // then chosen. The range test comes first and short-circuits, so pagamentos_ is never indexed
  // without a valid row, and with no payment chosen the entry is hidden.
  connect(menuPagamentos, &QMenu::aboutToShow, this, [this] {
    const int p = DBGridC2->currentRow();
    acCancelarTransacaoTEF->setVisible(p >= 0 && p < int(pagamentos_.size()) &&
                                       regras_.CancelarTransacaoTEFVisivel(Atual(), pagamentos_[size_t(p)]));
  });
  menuProdutos = Nomeado(new QMenu(this), "menuProdutos");
  acCancelarItem = menuProdutos->addAction(QStringLiteral("Cancelar"));
  acAlterarQuantidade = menuProdutos->addAction(QStringLiteral("Alterar Quantidade"));
  acAlterarStatusVisor = menuProdutos->addAction(QStringLiteral("Alterar Status Visor"));
  acInformarResponsavel = menuProdutos->addAction(QStringLiteral("Informar Responsável"));
  for (QTableWidget* g : {DBGridC1, DBGridC2}) g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridC2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menuPagamentos->popup(DBGridC2->viewport()->mapToGlobal(p)); });
  connect(DBGridC1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menuProdutos->popup(DBGridC1->viewport()->mapToGlobal(p)); });
  auto* filtros = new QHBoxLayout;
  filtros->setSpacing(4);
  edtNumeroNF = Nomeado(new QLineEdit, "edtNumeroNF");
  cbExibicao = Nomeado(new QComboBox, "cbExibicao");
  cbExibicao->addItems({QStringLiteral("Dia Atual"), QStringLiteral("Mês Atual"), QStringLiteral("Ano Atual")});
  cbOrdem = Nomeado(new QComboBox, "cbOrdem");
  cbOrdem->addItems({QStringLiteral("Número NF"), QStringLiteral("Cliente"), QStringLiteral("Data Emissão")});
  cbStatus = Nomeado(new QComboBox, "cbStatus");
  cbStatus->addItems(TVisualizarVendasRegras::OpcoesStatus());
  cbStatus->setCurrentIndex(-1); // none chosen: the list keeps the filter it had
  auto* gbPesquisa = Nomeado(new QGroupBox(QStringLiteral(" Pesquisa ")), "gbPesquisa");
  auto* pesquisa = new QHBoxLayout(gbPesquisa);
  pesquisa->setContentsMargins(4, 2, 4, 2);
  pesquisa->addWidget(new QLabel(QStringLiteral("Nº NFC-e")));
  pesquisa->addWidget(edtNumeroNF);
  filtros->addWidget(gbPesquisa);
  filtros->addWidget(new QLabel(QStringLiteral(" Ordenar Por ")));
  filtros->addWidget(cbOrdem);
  filtros->addWidget(new QLabel(QStringLiteral("Exibição ")));
  filtros->addWidget(cbExibicao);
  filtros->addWidget(new QLabel(QStringLiteral("Status")));
  filtros->addWidget(cbStatus);
  edtDataInicial = Nomeado(new QLineEdit, "edtDataInicial");
  edtDataFinal = Nomeado(new QLineEdit, "edtDataFinal");
  for (QLineEdit* e : {edtDataInicial, edtDataFinal}) {
    // The mask takes digits only and keeps the slashes, so an empty edit still returns "//" from
    // text(), not an empty string. That is what FiltroPorData receives when no date was typed.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    bv::ui::LarguraPara(e, QStringLiteral("00/00/0000"));
  }
  bv::ui::LarguraPara(edtNumeroNF, QStringLiteral("000000000"));
  btnPesquisarData = Nomeado(new QPushButton(QStringLiteral("Pesquisar")), "btnPesquisarData");
  btnPesquisarData->setAutoDefault(false);
  auto* porData = Nomeado(new QGroupBox(QStringLiteral(" Filtro por Data ")), "gbFiltroData");
  auto* datas = new QHBoxLayout(porData);
  datas->addWidget(new QLabel(QStringLiteral("Inicial")));
  datas->addWidget(edtDataInicial);
  datas->addWidget(new QLabel(QStringLiteral("Final")));
  datas->addWidget(edtDataFinal);
  datas->addWidget(btnPesquisarData);
  filtros->addWidget(porData);
  cbCaixa = Nomeado(new QComboBox, "cbCaixa");
  filtros->addWidget(new QLabel(QStringLiteral(" Caixa ")));
  filtros->addWidget(cbCaixa);
  cbTipo = Nomeado(new QComboBox, "cbTipo");
  cbTipo->addItems({QStringLiteral("NFC-e"), QStringLiteral("Pedido")});
  auto* rotuloTipo = Nomeado(new QLabel(QStringLiteral(" Tipo ")), "lbTipo");
  filtros->addWidget(rotuloTipo);
  filtros->addWidget(cbTipo);
  // Asked once, while the window is built. When the type is not offered, the label and the box are
  // both hidden, but the box still exists and keeps its place in the tab order.
  const bool tipo = TVisualizarVendasRegras::TipoVisivel();
  rotuloTipo->setVisible(tipo);
  cbTipo->setVisible(tipo);
  raiz->addLayout(filtros);

  // The common path of the filters: copies the choices into the rules, opens the list and shows
  // its last row. The copying must come before AbreListaVendas, which takes no arguments. With an
  // empty list the row passed is 0 - 1 = -1, which makes Exibe select nothing.
  auto reabre = [this] {
    u::Protegido(this, [this] {
      // The box positions are cast straight to the enums, here and for the order below, so the
      // texts added to cbExibicao and cbOrdem must stay in the order of the enum values.
      regras_.Exibicao = TVisualizarVendasRegras::TExibicao(cbExibicao->currentIndex());
      regras_.Ordem = TVisualizarVendasRegras::TOrdem(cbOrdem->currentIndex());
      regras_.FiltroStatus = cbStatus->currentText();
      // Two dates in the edits win over the period at every reopening, not only from the search button.
      regras_.FiltroPorData(edtDataInicial->text(), edtDataFinal->text(), false);
      regras_.AbreListaVendas();
      Exibe(int(regras_.Linhas.size()) - 1);
    });
  };
  // The boxes were filled before these connections, so filling them reopened nothing. The dates
  // are cleared first because reabre reads them again, and two dates left there would override the
  // period just chosen.
  connect(cbExibicao, &QComboBox::currentIndexChanged, this, [this, reabre] {
    LimpaDatas();
    reabre();
  });
  connect(cbOrdem, &QComboBox::currentIndexChanged, this, reabre);
  connect(cbStatus, &QComboBox::currentIndexChanged, this, reabre);
  // Position 1 is "Pedido" and 0 is "NFC-e". The flag must be set before AjustaOpcoes, which reads
  // it to choose the bar and menu entries, and before the list is reopened.
  connect(cbTipo, &QComboBox::currentIndexChanged, this, [this, reabre](int i) {
    regras_.Pedido = i == 1;
    AjustaOpcoes();
    LimpaDatas();
    reabre();
  });
  // ok starts as false and becomes true only if FiltroPorData accepts the dates, so a refused pair
  // leaves the list as it was.
  connect(btnPesquisarData, &QPushButton::clicked, this, [this, reabre] {
    bool ok = false;
    u::Protegido(this, [&] { ok = regras_.FiltroPorData(edtDataInicial->text(), edtDataFinal->text()); });
    if (ok) reabre();
  });
  // A position of -1 means no till is chosen, and the code in the rules is then kept. Until the
  // first showing has begun, a change only stores the code, because showEvent does the first load
  // itself.
  connect(cbCaixa, &QComboBox::currentIndexChanged, this, [this, reabre](int i) {
    if (i < 0) return;
    regras_.CodCaixa = cbCaixa->itemData(i).toInt();
    if (mostrado_) reabre();
  });
  // Moving through the list by arrow, by mouse or by selectRow all arrives here, so code that
  // changes the current row need not ask for the details itself.
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { u::Protegido(this, [this] { ExibeDetalhes(); }); });
  // With no payment chosen, the code passed is 0. The details are drawn again afterwards, in a
  // call of their own, to show the payments as they now stand.
  connect(acTrocarPagamento, &QAction::triggered, this, [this] {
    const int p = DBGridC2->currentRow();
    const int cod = p >= 0 && p < int(pagamentos_.size()) ? pagamentos_[size_t(p)].Codpgtomovimentoecf : 0;
    u::Protegido(this, [&] { regras_.TrocarPagamento(Atual(), cod); });
    u::Protegido(this, [this] { ExibeDetalhes(); });
  });
  connect(acCancelarTransacaoTEF, &QAction::triggered, this, [this] {
    const int p = DBGridC2->currentRow();
    if (p < 0 || p >= int(pagamentos_.size())) return;
    // A copy, not a reference: ExibeDetalhes replaces pagamentos_, and a redraw while the command
    // is running would leave a reference dangling.
    const TPagamentoVendaLista pagamento = pagamentos_[size_t(p)];
    u::Protegido(this, [&] { regras_.CancelarTransacaoTEF(Atual(), pagamento); });
    u::Protegido(this, [this] { ExibeDetalhes(); });
  });
  // This and the next two entries go through ComandoItem, which supplies the sale's row and the
  // item's sequence and restores the item selection afterwards.
  connect(acCancelarItem, &QAction::triggered, this,
          [this] { ComandoItem([this](int l, int s) { regras_.CancelarItem(l, s); }); });
  connect(acAlterarQuantidade, &QAction::triggered, this,
          [this] { ComandoItem([this](int l, int s) { regras_.AlterarQuantidade(l, s); }); });
  connect(acAlterarStatusVisor, &QAction::triggered, this,
          [this] { ComandoItem([this](int l, int s) { regras_.AlterarStatusVisor(l, s); }); });
  connect(acInformarResponsavel, &QAction::triggered, this,
          [this] { u::Protegido(this, [this] { regras_.InformarResponsavel(Atual()); }); });
  AjustaOpcoes();
  // textEdited comes only from the user's edits, so the setText below does not call this again.
  // With "12a" typed, the edit is put back to "12" and 12 is searched for.
  connect(edtNumeroNF, &QLineEdit::textEdited, this, [this](const QString& t) {
    // Digits only: anything else typed or pasted is dropped.
    const QString numero = TVisualizarVendasRegras::NumeroPesquisa(t);
    // Written back only when something was dropped, as setText moves the cursor to the end and
    // would disturb typing in the middle of the number.
    if (numero != t) edtNumeroNF->setText(numero);
    const int l = regras_.Pesquisa(numero);
    // A negative row means no match, and the sale chosen before stays. Otherwise, selecting the
    // row also brings up its details.
    if (l >= 0) DBGrid1->selectRow(l);
  });
  edtNumeroNF->installEventFilter(this); // entering the search clears it
  connect(btnTransmitir, &QPushButton::clicked, this, [this] { Comando([this](int l) { regras_.Transmitir(l); }); });
  connect(btnImprimir, &QPushButton::clicked, this, [this] { Comando([this](int l) { regras_.Imprimir(l); }); });
  connect(btnConsultar, &QPushButton::clicked, this, [this] { Comando([this](int l) { regras_.Consultar(l); }); });
  connect(btnEMail, &QPushButton::clicked, this, [this] { Comando([this](int l) { regras_.EMail(l); }); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { Comando([this](int l) { regras_.Cancelar(l); }); });
  connect(btnInutilizar, &QPushButton::clicked, this, [this] { Comando([this](int l) { regras_.Inutilizar(l); }); });
  // Does not use Comando, since success closes the window and there is no list left to refresh. If
  // Recuperar returns false, the window stays open with its list as it was.
  connect(btnRecuperar, &QPushButton::clicked, this, [this] {
    u::Protegido(this, [this] {
      if (regras_.Recuperar(Atual())) accept();
    });
  });
  connect(btnRelatorios, &QPushButton::clicked, this, [this] { u::Protegido(this, [this] { regras_.Relatorios(); }); });
  connect(btnNFCePedido, &QPushButton::clicked, this,
          [this] { Comando([this](int l) { regras_.TransformarEmNFCe(l); }); });
  connect(btnImprimirPedido, &QPushButton::clicked, this,
          [this] { Comando([this](int l) { regras_.ImprimirPedido(l); }); });
  connect(btnCancelarPedido, &QPushButton::clicked, this,
          [this] { Comando([this](int l) { regras_.CancelarPedido(l); }); });
  connect(btnRecuperarPedido, &QPushButton::clicked, this, [this] {
    u::Protegido(this, [this] {
      if (regras_.RecuperarPedido(Atual())) accept();
    });
  });
  // Shows the rows the rules hold after the selection, without calling AbreListaVendas, and
  // chooses the last of them.
  connect(acSelecionarPedido, &QAction::triggered, this, [this] {
    u::Protegido(this, [this] { regras_.SelecionarPedidos(); });
    u::Protegido(this, [this] { Exibe(int(regras_.Linhas.size()) - 1); });
  });
  connect(acEntrarContingencia, &QAction::triggered, this, [this] {
    u::Protegido(this, [this] { regras_.EntrarContingencia(); });
  });
  connect(acSairContingencia, &QAction::triggered, this, [this] {
    u::Protegido(this, [this] {
      regras_.SairContingencia();
      // Atual is evaluated before Exibe refills the grid, so the same row number is chosen again.
      Exibe(Atual());
    });
  });
  // Tab in reading order: the command bars, the list, its payments and items, then the choices below.
  QWidget* anterior = nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{
           btnTransmitir, btnImprimir, btnConsultar, btnEMail, btnCancelar, btnInutilizar, btnRecuperar,
           btnRelatorios, btnNFCePedido, btnImprimirPedido, btnCancelarPedido, btnRecuperarPedido, DBGrid1,
           DBGridC2, DBGridC1,
           edtNumeroNF, cbOrdem, cbExibicao, cbStatus, edtDataInicial, edtDataFinal, btnPesquisarData, cbCaixa,
           cbTipo}) {
    if (anterior) setTabOrder(anterior, w);
    anterior = w;
  }
  resize(1070, 589);
  bv::ui::CentraAoMostrar(this);
}

// Acts on every focus gain, including the one when the window becomes active again. clear() does
// not emit textEdited, so the sale already chosen stays chosen. The event still goes on to the
// base class, which the edit needs in order to take the focus.
bool TFVisualizarVendas::eventFilter(QObject* o, QEvent* e)
{
  if (o == edtNumeroNF && e->type() == QEvent::FocusIn) edtNumeroNF->clear();
  return QDialog::eventFilter(o, e);
}

// Enter on a focused button is tried first. If it is handled, the dialog must not see the key as
// well; other keys keep the usual dialog handling, such as Escape closing the window.
void TFVisualizarVendas::keyPressEvent(QKeyEvent* e)
{
  if (bv::ui::PressionaBotaoFocado(this, e)) return;
  QDialog::keyPressEvent(e);
}

// Returns -1 when no row is current, so callers test the range before indexing Linhas or hand the
// number on to the rules as it is. Grid rows and Linhas share the same numbering.
int TFVisualizarVendas::Atual() const
{
  return DBGrid1->currentRow();
}

// Runs a sale command and then redraws the list. The sale's code is taken beforehand because the
// row may move once the list is read again: for row 3 holding sale 57, c receives 3, and
// AtualizaLista(57) then gives the row to choose. With no row, c receives -1 and the code is 0.
void TFVisualizarVendas::Comando(const std::function<void(int)>& c)
{
  const int linha = Atual();
  const int codvenda = linha >= 0 && linha < int(regras_.Linhas.size()) ? regras_.Linhas[size_t(linha)].Codvenda : 0;
  u::Protegido(this, [&] { c(linha); });
  // The list is read again whatever the command did.
  u::Protegido(this, [&] { Exibe(regras_.AtualizaLista(codvenda)); });
}

// As Comando, but also identifies the item by its sequence, or 0 when none is chosen. Both keys
// are read before the command, as the refresh replaces Linhas and itens_.
void TFVisualizarVendas::ComandoItem(const std::function<void(int, int)>& c)
{
  const int linha = Atual();
  const int codvenda = linha >= 0 && linha < int(regras_.Linhas.size()) ? regras_.Linhas[size_t(linha)].Codvenda : 0;
  const int i = DBGridC1->currentRow();
  const int sequencia = i >= 0 && i < int(itens_.size()) ? itens_[size_t(i)].Sequencia : 0;
  u::Protegido(this, [&] { c(linha, sequencia); });
  u::Protegido(this, [&] {
    Exibe(regras_.AtualizaLista(codvenda));
    // Exibe has just refilled itens_ through ExibeDetalhes, so this searches the new items. An
    // item that is gone leaves the selection alone, and if a sequence were repeated, the last
    // match would stay chosen.
    for (size_t r = 0; r < itens_.size(); ++r)
      if (itens_[r].Sequencia == sequencia) DBGridC1->selectRow(int(r));
  });
}

void TFVisualizarVendas::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // The loading below belongs to the first showing only; hiding and showing the window again keeps
  // the list and the choices. The flag is set before loading, so a second show event cannot start
  // it again.
  if (mostrado_) return;
  mostrado_ = true;
  u::Protegido(this, [this] {
    // Must come before the box is filled and the list drawn, since Caixas, CodCaixa and Linhas are
    // read from the rules right after it.
    regras_.Mostrado();
    {
      // Adding the first till to an empty box makes it current. Without the blocker, the cbCaixa
      // handler would then store that till's code in CodCaixa and reopen the list, and the search
      // two steps below would find the first till instead of the one set in the rules.
      const QSignalBlocker calado(cbCaixa);
      cbCaixa->clear();
      for (const auto& c : regras_.Caixas) cbCaixa->addItem(c.Numerocaixa, c.Codcaixa);
      // findData gives -1 when the till is not among those listed, which leaves the box with
      // nothing chosen and CodCaixa unchanged.
      cbCaixa->setCurrentIndex(cbCaixa->findData(regras_.CodCaixa));
    }
    Exibe(int(regras_.Linhas.size()) - 1);
    edtNumeroNF->clear();
  });
  // The list has the keyboard, its arrows choosing the sale.
  DBGrid1->setFocus(Qt::ActiveWindowFocusReason);
}

// Clears the dates in both places, since emptying the edits alone would leave the earlier limits
// in the rules. It does not reopen the list; callers do that next.
void TFVisualizarVendas::LimpaDatas()
{
  edtDataInicial->clear();
  edtDataFinal->clear();
  regras_.DataInicial.reset();
  regras_.DataFinal.reset();
}

// Redraws the whole list from Linhas, one grid row per entry in the same order, then chooses the
// given row. A negative row asks for no selection, as for an empty list.
void TFVisualizarVendas::Exibe(int linha)
{
  std::vector<QStringList> linhas;
  for (const auto& l : regras_.Linhas)
    linhas.push_back({QString::number(l.Numeronf), l.Numerocaixa, bv::DateToStr(double(l.Dataemisao)),
                      u::Moeda(l.DescontoAcrescimoTotal()), u::Moeda(l.Valortotalnf), l.Status});
  u::PreencheGrade(DBGrid1, linhas);
  for (int l = 0; l < int(regras_.Linhas.size()); ++l) {
    using C = TVisualizarVendasRegras::TCorStatus;
    const C cor = TVisualizarVendasRegras::CorStatus(regras_.Linhas[size_t(l)].Status);
    // Rows of normal status keep the grid's own text colour. Of the others, red and green have
    // their own, and what remains is drawn in black.
    if (cor == C::Normal) continue;
    const QColor texto = cor == C::Vermelho ? QColor(Qt::red) : cor == C::Verde ? QColor(Qt::darkGreen) : QColor(Qt::black);
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
      if (QTableWidgetItem* it = DBGrid1->item(l, c)) it->setForeground(texto);
  }
  if (linha >= 0) DBGrid1->selectRow(linha);
  // Called directly as well, because selectRow raises no change signal when that row is already
  // current, and with no selection there may be none at all. The details would then still show the
  // earlier data.
  ExibeDetalhes();
}

// Fills everything that depends on the chosen sale and refreshes the two caches behind the menus.
// A row outside Linhas gives an empty sale, so the labels are blanked; the number and the total
// test ha so as to show nothing instead of a zero.
void TFVisualizarVendas::ExibeDetalhes()
{
  const int linha = Atual();
  const bool ha = linha >= 0 && linha < int(regras_.Linhas.size());
  const TLinhaVendaLista venda = ha ? regras_.Linhas[size_t(linha)] : TLinhaVendaLista{};
  lbNumeronf->setText(ha ? QString::number(venda.Numeronf) : QString());
  lbStatusVenda->setText(venda.Status);
  lbHorasaida->setText(venda.Horasaida);
  lbValortotalnf->setText(ha ? u::Moeda(venda.Valortotalnf) : QString());
  lbCliente->setText(venda.Cliente);
  lbXmotivo->setText(venda.Xmotivo);
  lbXmotivo->setToolTip(venda.Xmotivo);
  // The row is passed on unchecked here and to Pagamentos and Itens below, so those three calls
  // also receive -1 when no sale is chosen.
  const auto mesa = regras_.MesaImportada(linha);
  gpMesaImportada->setVisible(mesa.has_value());
  lbMesaNome->setText(mesa ? mesa->Nome : QString());
  lbCodPedido->setText(mesa ? QString::number(mesa->Codpedido) : QString());
  lbDataAbertura->setText(mesa ? bv::DateTimeToStr(double(mesa->Datahoraabertura)) : QString());
  // Kept in the order of the grid's rows, because the payment commands use the grid's current row
  // as an index into it. Sorting one without the other would make them act on the wrong payment.
  pagamentos_ = regras_.Pagamentos(linha);
  std::vector<QStringList> p;
  for (const auto& l : pagamentos_) p.push_back({l.Formapagamento, u::Moeda(l.Valorpago), u::Moeda(l.Troco)});
  u::PreencheGrade(DBGridC2, p);
  // Chooses the first payment so that the payment menu has a row to act on without a click.
  if (!p.empty()) DBGridC2->selectRow(0);
  std::vector<QStringList> i;
  // Kept as a member for ComandoItem, which turns the current grid row into the item's sequence.
  itens_ = regras_.Itens(linha);
  const auto& itens = itens_;
  for (const auto& l : itens)
    i.push_back({QString::number(l.Codprodutovenda), QString::number(l.Codproduto), l.Descricao,
                 bv::FormatFloat(QStringLiteral("#,##0.000"), l.Quantidade),
                 u::Moeda(l.Valortotal), l.Statusvisor});
  u::PreencheGrade(DBGridC1, i);
  // Cancelled items stay in the list, marked in white on red. The colours go on after the filling,
  // which provides the cells.
  for (size_t r = 0; r < itens.size(); ++r) {
    if (!itens[r].Cancelado) continue;
    for (int c = 0; c < DBGridC1->columnCount(); ++c) {
      if (QTableWidgetItem* it = DBGridC1->item(int(r), c)) {
        it->setBackground(Qt::red);
        it->setForeground(Qt::white);
      }
    }
  }
}

// The bars, the order selection, the payment entry and the item entries follow the type; the "S.V" column
// with the kitchen-display mark.
void TFVisualizarVendas::AjustaOpcoes()
{
  // Runs at the end of the constructor and at each change of type. It reads regras_.Pedido, so
  // that must already be set, and the menu actions and grids must exist.
  pnOPNFCE->setVisible(!regras_.Pedido);
  pnOPPedido->setVisible(regras_.Pedido);
  acSelecionarPedido->setVisible(regras_.Pedido);
  acTrocarPagamento->setVisible(regras_.Pedido);
  AjustaOpcoesProdutos();
}

// The item menu and the "S.V" column: the order's entries, the kitchen-display ones when the shop uses it.
void TFVisualizarVendas::AjustaOpcoesProdutos()
{
  acCancelarItem->setVisible(regras_.Pedido);
  acAlterarQuantidade->setVisible(regras_.Pedido);
  // The shop's setting is looked up only for orders. Both conditions must hold, so for NFC-e sales
  // the two display entries and the column are always hidden.
  const bool visor = regras_.Pedido && bv::pdv::Estacao().Configuracao("pdv_alterar_status_visor");
  acAlterarStatusVisor->setVisible(visor);
  acInformarResponsavel->setVisible(visor);
  // Column 5 is the sixth and last, "S.V", in the heading list given to DBGridC1 in the
  // constructor. The number must follow if the columns change.
  DBGridC1->setColumnHidden(5, !visor);
}

// Runs the window modally and returns once it is closed. True means a sale or an order was
// recovered, since only those two buttons call accept(); leaving any other way gives false. The
// choices made remain in regras for the caller.
bool MostraVisualizarVendas(TVisualizarVendasRegras& regras)
{
  TFVisualizarVendas janela(regras);
  return janela.exec() == QDialog::Accepted;
}
