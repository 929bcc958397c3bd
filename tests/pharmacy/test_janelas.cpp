// The pharmacy's windows offscreen: their keys and buttons reach the rules and the refusals keep them
// open.
#include "ambiente_farmacia.h"
#include "pharmacy/ui/bvLigacaoPharmacyUi.h"
#include "pharmacy/ui/uJanelasFarmacia.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLarguras.h"
#include "till/ui/uConsultas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace test_janelas {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using namespace bv::farmacia;
using namespace bv::farmacia::ui;

// The pharmacy's windows on the test's station.
class Janelas : public bvtest::AmbienteFarmacia {
protected:
};
// LigaPharmacyUi has to run before the loop, since the names are looked up through TratadorDe by
// string and must give something that tests as true. The name is streamed into the failure, so a
// misspelt or unregistered window identifies itself. The two batch windows of the prescription
// book are not among the names checked here.
TEST_F(Janelas, EveryPharmacyWindowHasItsHandler)
{
  bv::LigaPharmacyUi();
  for (const char* nome : {"TFListaMedicamentos", "TFReceita", "TFPesquisaPrescritor", "TFCadastroPrescritor",
                           "TFListaFP", "TFSolicitacaoFP", "TFLocalizaProdutoFP", "TFAlterarDadosProdutoFP",
                           "TFEstornoFP"})
    EXPECT_TRUE(bv::ui::TratadorDe(QString::fromLatin1(nome))) << nome;
}

// The Farmácia Popular windows under their titles, their grids under the column titles of their fields.
TEST_F(Janelas, TheFarmaciaPopularWindowsAndGridsCarryTheirTitles)
{
  // The rules objects are declared before the windows built on them. Locals are destroyed in
  // reverse order, so the rules outlive their windows, which must hold wherever a window is added
  // to this test. IniciaLista fills the list before its window is constructed.
  TListaFPRegras listaFP;
  listaFP.IniciaLista();
  TSolicitacaoFPRegras solicitacao;
  TLocalizaProdutoFPRegras localiza;
  TAlterarDadosProdutoFPRegras alterar;
  TEstornoFPRegras estorno;
  const TFListaFP lista(listaFP);
  const TFSolicitacaoFP pedido(solicitacao);
  const TFLocalizaProdutoFP busca(localiza);
  const TFAlterarDadosProdutoFP preco(alterar);
  const TFEstornoFP volta(estorno);
  // Reads the titles from left to right. horizontalHeaderItem gives null for a column that was
  // given no title, so the lambda needs a header item in each column of the grid it is handed.
  const auto colunas = [](const QTableWidget* g) {
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c) r << g->horizontalHeaderItem(c)->text();
    return r;
  };
  // One row per window. The price editor has no grid, so its pointer is null and its empty column
  // list is not compared; a new window without a grid can be entered the same way.
  const struct {
    const QDialog* janela;
    QString titulo;
    const QTableWidget* grade;
    QStringList colunas;
  } casos[] = {
      {&lista, "Lista Farmácia Popular", lista.grdLista,
       {"Data", "Autorização", "CPF", "Cliente", "Valor MS", "Valor Cliente", "Vendedor", "Retorno MS"}},
      {&pedido, "Farmácia Popular", pedido.grdItens,
       {"Cód. Barras", "Medicamento", "Qtd. Prescrita", "Qtd. Autorizada", "Valor Unit.", "R$ Paciente", "R$ MS",
        "Retorno"}},
      {&busca, "Localiza Medicamento", busca.grdProdutos,
       {"Cód. Barras", "Medicamento", "Laboratório", "Quantidade", "QTD. F. Popular", "Preço F. Popular"}},
      {&volta, "Estorno Farmácia Popular", volta.grdItens,
       {"Cód.", "Cód. Barras", "Medicamento", "Qtd. Prescrita", "Retorno Medicamento", "Retorno Solicitação"}},
      {&preco, "Alteração Dados Produto", nullptr, {}},
  };
  for (const auto& k : casos) {
    EXPECT_EQ(k.janela->windowTitle(), k.titulo);
    if (k.grade) EXPECT_EQ(colunas(k.grade), k.colunas) << k.titulo.toStdString();
  }
  // The list, the request and the search select whole rows.
  for (const QTableWidget* g : {lista.grdLista, pedido.grdItens, busca.grdProdutos})
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows) << g->objectName().toStdString();
  // Each window's buttons, in the order they stand.
  const auto botoes = [](const QDialog& w) {
    QStringList r;
    // findChildren walks the whole object tree below the window, so the order is that of the
    // parents' child lists. Creating a button earlier or giving it another parent changes this
    // list even when the window looks the same.
    for (const QPushButton* b : w.findChildren<QPushButton*>()) r << b->text();
    return r;
  };
  // Here the comparison is exact, so a button added to one of these windows has to be entered at
  // its place in the list. Two buttons with the same text, such as the pair of "..." in the
  // request, count separately.
  const std::pair<const QDialog*, QStringList> textos[] = {
      {&lista, {"Novo", "Estornar", "Pesquisar"}}, // the last the date filter's search button
      {&pedido, {"...", "...", "Inserir", "Vender", "Excluir Item", "Pré-Autorizar"}},
      {&busca, {"Confirmar", "Cancelar"}},
      {&preco, {"Confirmar", "Cancelar"}},
      {&volta, {"Estornar", "Sair"}},
  };
  for (const auto& [janela, esperados] : textos)
    EXPECT_EQ(botoes(*janela), esperados) << janela->windowTitle().toStdString();
}

// The request's and the reversal's grids keep their rows' order on a click on a column title (only the list's
// and the search's grids sort).
TEST_F(Janelas, TheRequestAndReversalGridsKeepTheirOrderOnATitleClick)
{
  // The two names are put in against the alphabet, Zinco before Amoxicilina. An ascending sort
  // would swap them, so the order seen after a click tells whether the grid sorted.
  TSolicitacaoFPRegras solicitacao;
  for (const char* d : {"Zinco", "Amoxicilina"}) {
    TItemSolicitacaoFP i;
    i.Descricao = QString::fromLatin1(d);
    solicitacao.Itens.push_back(i);
  }
  TEstornoFPRegras estorno;
  for (const char* d : {"Zinco", "Amoxicilina"}) {
    TEstornoFPRegras::Linha l;
    l.Descricao = QString::fromLatin1(d);
    estorno.Linhas.push_back(l);
  }
  TFSolicitacaoFP pedido(solicitacao);
  TFEstornoFP volta(estorno);
  // The medicine's name stands in column 1 of the request but in column 2 of the reversal, whose
  // grid begins with an extra "Cód." column. The index serves both for aiming the click and for
  // reading the cells.
  const struct {
    QDialog* janela;
    QTableWidget* grade;
    int medicamento; // the column of the medicine's name
  } casos[] = {{&pedido, pedido.grdItens, 1}, {&volta, volta.grdItens, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela->windowTitle().toStdString());
    c.janela->show();
    // The window must be exposed before the click, because the position of a header section is
    // taken from the laid-out header.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.janela));
    QHeaderView* h = c.grade->horizontalHeader();
    // Two clicks are made because a sorting grid turns its direction on the second one. Whichever
    // direction came first, one of the two passes would show Amoxicilina in row 0.
    for (int vez = 0; vez < 2; ++vez) {
      // The header is a scroll area, so mouse events go to its viewport and the point is in
      // viewport coordinates: five pixels in from the section's left edge and half way down.
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                        QPoint(h->sectionViewportPosition(c.medicamento) + 5, h->height() / 2));
      EXPECT_EQ(c.grade->item(0, c.medicamento)->text(), "Zinco") << vez;
      EXPECT_EQ(c.grade->item(1, c.medicamento)->text(), "Amoxicilina") << vez;
    }
    c.janela->reject();
  }
}

// The Farmácia Popular windows open in the middle of the screen, not over the window that opened them, and
// carry their groups, captions and options as written, the default options chosen.
TEST_F(Janelas, TheFarmaciaPopularWindowsOpenOnTheScreensMiddleWithTheirCaptions)
{
  QWidget caixa;
  // The opener is small and sits near the top left corner. A window centred over it would land far
  // from the middle of the screen, so the position check below can tell the two placements apart.
  caixa.setGeometry(10, 10, 200, 150);
  caixa.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
  TListaFPRegras listaFP;
  listaFP.IniciaLista();
  TSolicitacaoFPRegras solicitacao;
  TLocalizaProdutoFPRegras localiza;
  TAlterarDadosProdutoFPRegras alterar;
  TEstornoFPRegras estorno;
  TFListaFP lista(listaFP, &caixa);
  TFSolicitacaoFP pedido(solicitacao, &caixa);
  TFLocalizaProdutoFP busca(localiza, &caixa);
  TFAlterarDadosProdutoFP preco(alterar, &caixa);
  TFEstornoFP volta(estorno, &caixa);
  // The parameter tipo is there for its type alone: callers pass a null pointer such as
  // (QGroupBox*)nullptr, decltype turns it into the class searched for, and the pointer is not
  // dereferenced. texto says what to read from each widget found.
  const auto textos = [](const QWidget& w, auto tipo, auto texto) {
    QStringList r;
    for (const auto* c : w.findChildren<decltype(tipo)>()) r << texto(c);
    return r;
  };
  const auto grupos = [&](const QWidget& w) { return textos(w, (QGroupBox*)nullptr, [](auto* g) { return g->title(); }); };
  // A chosen option gets a "*" after its text, so one string list checks both the captions and the
  // defaults: "Dia Atual*" means the option exists and is checked.
  const auto opcoes = [&](const QWidget& w) {
    return textos(w, (QRadioButton*)nullptr, [](auto* b) { return b->text() + (b->isChecked() ? "*" : ""); });
  };
  const auto rotulos = [&](const QWidget& w) { return textos(w, (QLabel*)nullptr, [](auto* l) { return l->text(); }); };
  const struct {
    QDialog* janela;
    QStringList grupos, opcoes, rotulos;
  } casos[] = {
      {&lista,
       {" Filtro por Data ", " Exibir ", " Legenda "},
       {"Dia Atual*", "Mês Atual", "Ano Atual", "Todos"},
       {"Nª Autorização", "Cliente", "Inicial", "Final", "■ Solicitação Concluída", "■ Solicitação Estornada"}},
      {&pedido,
       {" Cliente / Receita ", " Medicamentos "},
       {},
       {"CPF Paciente", "CRM Prescritor", "UF CRM ", "Data da Receita", "Úlima Autorização", "Código / Cód. Barras",
        "Medicamento", "Qtd.", "Comp/ML ao Dia", "Valor Unit.", "NSU      :", "Paciente :"}},
      {&busca,
       {" Ordenação ", " Exibição "},
       {"Cód. Barras*", "Medicamento", "Todos", "Com Estoque*"},
       {"Cód. Barras / Descrição"}},
      {&preco, {}, {}, {"Cód", "Cód. Barras", "Medicamento", "QTD. Farmácia Popular", "Preço Farmacia Popular"}},
      {&volta, {}, {}, {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.janela->windowTitle().toStdString());
    EXPECT_EQ(grupos(*k.janela), k.grupos);
    EXPECT_EQ(opcoes(*k.janela), k.opcoes);
    // Groups and options are compared exactly, labels just by presence. A window may therefore
    // hold further labels, and the reversal's empty list checks none of its labels.
    const QStringList tem = rotulos(*k.janela);
    for (const QString& r : k.rotulos) EXPECT_TRUE(tem.contains(r)) << r.toStdString() << " in " << tem.join('|').toStdString();
    k.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k.janela));
    // Centred on the screen; one wider than the screen stands at its left edge, never off it.
    const QRect tela = k.janela->screen()->availableGeometry(), f = k.janela->frameGeometry();
    // Example along one side: with 800 pixels from 0, center() is 399. A frame 600 wide belongs at
    // 399 - 300 = 99; one 1000 wide would give 399 - 500 = -101, which max lifts to 0, the
    // screen's edge.
    const QPoint lugar(std::max(tela.left(), tela.center().x() - f.width() / 2),
                       std::max(tela.top(), tela.center().y() - f.height() / 2));
    // manhattanLength adds the horizontal and the vertical distance. The allowance of 2 pixels in
    // total covers the rounding of odd sizes when they are halved.
    EXPECT_LE((f.topLeft() - lugar).manhattanLength(), 2) << "centred on the screen";
    // The window is hidden again so that the next one is shown and measured without it on the
    // screen.
    k.janela->hide();
  }
  // The mask holds five groups of three digits with fixed dots between them, and "_" marks the
  // places still empty. Because text() drops the empty places but keeps the dots, tests that ask
  // whether the field is empty have to strip the dots first.
  EXPECT_EQ(lista.edtAutorizacao->inputMask(), "999.999.999.999.999;_");
  // The fields the window shows but does not take.
  const std::pair<const QLineEdit*, bool> somenteLeitura[] = {
      {pedido.edtMedicamento, true}, {pedido.edtValorUnit, true}, {pedido.edtUltimaAutorizacao, true},
      {pedido.edtCodigo, false},     {pedido.edtQtd, false},      {pedido.edtQtdDia, false},
      {preco.edtCod, true},          {preco.edtCodBarras, true},  {preco.edtMedicamento, true},
      {preco.edtQtdFP, false},       {preco.edtPrecoFP, false}};
  for (const auto& [campo, leitura] : somenteLeitura)
    EXPECT_EQ(campo->isReadOnly(), leitura) << campo->objectName().toStdString();
  QStringList ufs;
  for (int i = 0; i < pedido.cbbUFCRM->count(); ++i) ufs << pedido.cbbUFCRM->itemText(i);
  // The blank entry at the front lets the state stay unchosen. The codes follow in alphabetical
  // order, and the comparison covers that order as well as the contents.
  EXPECT_EQ(ufs, (QStringList{"",   "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS", "MT",
                              "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}));
  EXPECT_FALSE(pedido.cbbUFCRM->isEditable());
}

// The windows are built but not shown, so window type and size must already be settled by their
// constructors. A window added to the pharmacy has to be put into both lists below to be covered.
TEST_F(Janelas, EveryPharmacyWindowIsAToolWindow)
{
  TListaMedicamentosRegras lista;
  TReceitaRegras receita;
  // The lists behind the prescription form's combo boxes are filled here, before the form is built
  // on them. The other tests that build TFReceita from their own rules object keep the same order.
  receita.AtualizaListasReceita();
  TPesquisaPrescritorRegras pesquisa;
  TCadastroPrescritorRegras cadastro;
  TListaFPRegras listaFP;
  listaFP.IniciaLista();
  TSolicitacaoFPRegras solicitacao;
  TLocalizaProdutoFPRegras localiza;
  TAlterarDadosProdutoFPRegras alterar;
  TEstornoFPRegras estorno;
  const TFListaMedicamentos a(lista);
  const TFReceita b(receita);
  const TFPesquisaPrescritor c(pesquisa);
  const TFCadastroPrescritor d(cadastro);
  const TFListaFP e(listaFP);
  const TFSolicitacaoFP f(solicitacao);
  const TFLocalizaProdutoFP g(localiza);
  const TFAlterarDadosProdutoFP h(alterar);
  const TFEstornoFP i(estorno);
  // The mask strips the hint flags and leaves the bits of the window type. Equality is needed
  // rather than a bit test, because Qt::Tool is itself made up of the bits of other window types.
  for (const QDialog* w : std::initializer_list<const QDialog*>{&a, &b, &c, &d, &e, &f, &g, &h, &i})
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << w->objectName().toStdString();
  // The prescription book's and the Farmácia Popular windows keep their size.
  for (const QDialog* w : std::initializer_list<const QDialog*>{&a, &b, &c, &d, &e, &f, &g, &h, &i}) {
    // Equal minimum and maximum sizes are how a widget is fixed in size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << w->objectName().toStdString();
    // expandedTo takes the larger value along each side, so equality means the fixed size gives
    // the layout all it asks for. With a size of 400x300 and a hint of 420x280 the result would be
    // 420x300, unequal, and the check fails: the content needs more width.
    EXPECT_TRUE(w->minimumSize().expandedTo(w->minimumSizeHint()) == w->minimumSize()) << w->objectName().toStdString();
  }
}

// The six windows of the prescription book open under their captions at the centre of the screen, not of
// the window that opens them (the offscreen screen is smaller than two of them).
TEST_F(Janelas, ThePrescriptionWindowsOpenUnderTheirCaptionsAtTheScreensCentre)
{
  QWidget dono;
  // The owner sits in the corner of the screen, so centring over it and centring on the screen
  // give different places.
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TListaMedicamentosRegras lista;
  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  TPesquisaPrescritorRegras pesquisa;
  TCadastroPrescritorRegras cadastro;
  TPedidoLoteProdutoVenda lote;
  // The batch entry and the batch search both need to know their product before their windows are
  // built; the search then reads its batches in Abre.
  lote.Codproduto = 2;
  lote.QuantidadeMedicamento = lote.Quantidade = 1;
  TPesquisaLoteRegras lotes;
  lotes.Codproduto = 2;
  lotes.Abre();
  TFListaMedicamentos a(lista, &dono);
  TFReceita b(receita, &dono);
  TFPesquisaPrescritor c(pesquisa, &dono);
  TFCadastroPrescritor d(cadastro, &dono);
  TFLoteProdutoVenda e(lote, &dono);
  TFPesquisaLoteReceituario f(lotes, &dono);
  const std::pair<QDialog*, QString> casos[] = {
      {&a, QStringLiteral("Lista Medicamentos Venda")}, {&b, QStringLiteral("Receituário")},
      {&c, QStringLiteral("Pesquisa Prescritor")},      {&d, QStringLiteral("Cadastro Prescritor")},
      {&e, QStringLiteral("Lote Receituário")},         {&f, QStringLiteral("Pesquisa Lote")},
  };
  for (const auto& [w, titulo] : casos) {
    SCOPED_TRACE(titulo.toStdString());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Events still pending after the window is exposed, a late move among them, are handled before
    // the frame is measured.
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), titulo);
    // Centred along each side it fits in; one longer than the screen starts at the screen's edge.
    const QRect tela = w->screen()->availableGeometry(), f = w->frameGeometry();
    // Width and height are judged separately, as a window may fit in one direction and not in the
    // other. Where it fits, the two centres may differ by one pixel, which the halving of odd and
    // even sizes can cause; where it does not, the edge must match exactly.
    if (f.width() <= tela.width())
      EXPECT_LE(std::abs(f.center().x() - tela.center().x()), 1) << f.left() << " of " << f.width();
    else
      EXPECT_EQ(f.left(), tela.left());
    if (f.height() <= tela.height())
      EXPECT_LE(std::abs(f.center().y() - tela.center().y()), 1) << f.top() << " of " << f.height();
    else
      EXPECT_EQ(f.top(), tela.top());
    w->hide();
  }
}

// The prescription book's combo boxes offer their fixed lists only, and its grids carry their titles.
TEST_F(Janelas, ThePrescriptionCombosOfferTheirListsAndTheGridsTheirTitles)
{
  // One expected list serves both state combos, the prescription's and the prescriber's, so the
  // two have to stay alike in contents and order, the blank first entry included.
  const QStringList ufs = {"",   "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS", "MT",
                           "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  const QStringList conselhos = {"CRM", "CRMV", "CRO"};
  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  const TFReceita f(receita);
  TCadastroPrescritorRegras cadastro;
  const TFCadastroPrescritor c(cadastro);
  // Collects the entries in the order shown. The comparison below therefore fails on a reordered
  // list too, not just on a missing or additional entry.
  const auto itens = [](const QComboBox* b) {
    QStringList r;
    for (int i = 0; i < b->count(); ++i) r << b->itemText(i);
    return r;
  };
  const struct {
    const char* nome;
    const QComboBox* combo;
    QStringList valores;
  } casos[] = {
      {"use", f.cbbUso, {"Humano", "Veterinario"}},
      {"prescription type",
       f.cbbTipoReceituario,
       {QStringLiteral("Receita Branca"), QStringLiteral("Notificação Azul"), QStringLiteral("Notificação Branca"),
        QStringLiteral("Notificação Amarela"), QStringLiteral("Receita Antimicrobiano em 2 vias")}},
      {"sex", f.cbbSexo, {"", "Masculino", "Feminino"}},
      {"prescription state", f.cbbUF, ufs},
      {"prescriber's council", c.cbbConselho, conselhos},
      {"prescriber's state", c.cbbUF, ufs},
  };
  for (const auto& k : casos) {
    EXPECT_EQ(itens(k.combo), k.valores) << k.nome;
    EXPECT_FALSE(k.combo->isEditable()) << k.nome << ": no free text";
  }

  // Hidden columns are left out, so the expected lists hold what the user sees. The column numbers
  // given to item() elsewhere count hidden columns as well, and the two must not be mixed up.
  const auto titulos = [](const QTableWidget* g) {
    QStringList r;
    for (int i = 0; i < g->columnCount(); ++i)
      if (!g->isColumnHidden(i)) r << g->horizontalHeaderItem(i)->text();
    return r;
  };
  TListaMedicamentosRegras lista;
  const TFListaMedicamentos l(lista);
  EXPECT_EQ((QStringList{l.btnReceita->text(), l.btnAlterar->text(), l.btnApagar->text(), l.btnSair->text()}),
            (QStringList{"Receita", "Alterar", "Apagar", "Sair"}));
  EXPECT_EQ(titulos(l.grdMedicamentos), (QStringList{QStringLiteral("Nº Receituário"), QStringLiteral("Cód. Produto"),
                                                     "Produto", "Quantidade", "Controlado", "Antimicrobiano",
                                                     "Registro MS"}));
  EXPECT_EQ(titulos(f.grdLotes), (QStringList{QStringLiteral("Nº Lote"), "Data Validade", "Quantidade"}));
  TPesquisaPrescritorRegras busca;
  const TFPesquisaPrescritor p(busca);
  EXPECT_EQ(titulos(p.grdPrescritores),
            (QStringList{QStringLiteral("Código"), "Nome Prescritor", "Conselho", QStringLiteral("Inscrição"), "UF"}));
}

// The prescription form shows the chosen prescriber's council, registration and state and the chosen
// buyer's document, read-only; the patient's fields stay shut while the buyer is the patient.
TEST_F(Janelas, ThePrescriptionFormShowsTheChosenPrescriberAndBuyerAndFollowsItsPatientBox)
{
  // The prescribers go into the database before AtualizaListasReceita runs. Inserted later they
  // would be absent from the list the form is built on, and the findText below would give -1.
  Executa("insert into prescritor (codprescritor, nomeprescritor, conselho, inscricao, uf) values "
          "(70, 'Dr. Caio', 'CRM', '1234', 'SP'), (71, 'Dra. Lia', 'CRO', '5678', 'RJ')");
  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  TFReceita f(receita);
  f.show();
  // The prescriber's details are both read-only and disabled, while the buyer's document below is
  // checked for read-only alone.
  for (QLineEdit* e : {f.edtConselho, f.edtInscricao, f.edtUFPrescritor})
    EXPECT_TRUE(e->isReadOnly() && !e->isEnabled()) << e->objectName().toStdString();
  EXPECT_TRUE(f.edtDocumento->isReadOnly());
  for (QWidget* w : std::initializer_list<QWidget*>{f.edtPacienteNome, f.cbbSexo, f.edtNascimento})
    EXPECT_FALSE(w->isEnabled()) << "shut as the window opens: " << w->objectName().toStdString();
  EXPECT_TRUE(f.chkPaciente->isChecked());

  const int lia = f.cbbPrescritor->findText(QStringLiteral("Dra. Lia"));
  // findText gives -1 for a missing entry. Stopping here keeps a missing prescriber from turning
  // into a confusing failure further down.
  ASSERT_GE(lia, 0);
  f.cbbPrescritor->setCurrentIndex(lia);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
  // test emits it itself to play that choice.
  emit f.cbbPrescritor->activated(lia);
  EXPECT_EQ(f.edtConselho->text() + "/" + f.edtInscricao->text() + "/" + f.edtUFPrescritor->text(), "CRO/5678/RJ");
  EXPECT_EQ(receita.R.Codprescritor, 71);
  const int maria = f.cbbComprador->findText(QStringLiteral("Maria da Silva"));
  // The bound is stricter than the prescriber's: index 0 is refused too, so the buyer must be
  // found behind at least one other entry of the list.
  ASSERT_GT(maria, 0);
  f.cbbComprador->setCurrentIndex(maria);
  emit f.cbbComprador->activated(maria);
  EXPECT_EQ(f.edtDocumento->text(), "111.444.777-35");

  // The box starts checked, so this click unchecks it and opens the patient's fields. The second
  // click below checks it again, which has to empty the name typed in between and shut the fields.
  QTest::mouseClick(f.chkPaciente, Qt::LeftButton);
  for (QWidget* w : std::initializer_list<QWidget*>{f.edtPacienteNome, f.cbbSexo, f.edtNascimento})
    EXPECT_TRUE(w->isEnabled()) << "another patient: " << w->objectName().toStdString();
  f.edtPacienteNome->setText(QStringLiteral("João"));
  QTest::mouseClick(f.chkPaciente, Qt::LeftButton);
  EXPECT_EQ(f.edtPacienteNome->text(), "") << "the buyer is the patient: the patient's fields are emptied";
  for (QWidget* w : std::initializer_list<QWidget*>{f.edtPacienteNome, f.cbbSexo, f.edtNascimento})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(f.edtConselho->text(), "CRO") << "the prescriber stays chosen";

  // A prescription of another patient opens with the patient's fields shut too, until the box is clicked.
  TReceitaRegras outra;
  outra.AtualizaListasReceita();
  // The values are set before the form is built, since the form shows them from its construction
  // on. The quantity 2 comes out as "2,000", with three decimals after a comma.
  outra.R.Pacientecomprador = false;
  outra.R.Paciente_nome = QStringLiteral("Ana");
  outra.Medicamento = QStringLiteral("Amoxicilina 500mg");
  outra.RegistroMS = QStringLiteral("1043");
  outra.Quantidade = 2;
  TFReceita g(outra);
  g.show();
  // The medicine's three fields, read-only, each under its label.
  const auto rotuloAcima = [](QLineEdit* e) {
    auto* grade = qobject_cast<QGridLayout*>(e->parentWidget()->layout()->itemAt(0)->layout());
    int l = -1, c = -1, ls = 0, cs = 0;
    grade->getItemPosition(grade->indexOf(e), &l, &c, &ls, &cs);
    return qobject_cast<QLabel*>(grade->itemAtPosition(l - 1, c)->widget())->text();
  };
  QStringList medicamento;
  for (QLineEdit* e : {g.edtMedicamento, g.edtRegistroMS, g.edtQuantidade}) {
    EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    // Label and content are joined as "label=content", so one comparison shows that each value
    // stands under its own caption. Two swapped fields would be caught.
    medicamento << rotuloAcima(e) + u'=' + e->text();
  }
  EXPECT_EQ(medicamento, (QStringList{"Medicamento=Amoxicilina 500mg", "Registro MS=1043", "Quantidade=2,000"}));
  EXPECT_FALSE(g.chkPaciente->isChecked());
  EXPECT_EQ(g.edtPacienteNome->text(), "Ana");
  for (QWidget* w : std::initializer_list<QWidget*>{g.edtPacienteNome, g.cbbSexo, g.edtNascimento})
    EXPECT_FALSE(w->isEnabled()) << "shut as the window opens: " << w->objectName().toStdString();
  // Two clicks bring the box back to unchecked. The state is the one the form opened with, yet now
  // the fields are open, because they follow the clicks and not the value loaded.
  QTest::mouseClick(g.chkPaciente, Qt::LeftButton);
  QTest::mouseClick(g.chkPaciente, Qt::LeftButton);
  for (QWidget* w : std::initializer_list<QWidget*>{g.edtPacienteNome, g.cbbSexo, g.edtNascimento})
    EXPECT_TRUE(w->isEnabled()) << "opened by the box: " << w->objectName().toStdString();

  // "Gravar" requires nothing: without a number, a prescriber or a single batch the form ends with OK.
  presenter->vistos.clear();
  QTest::mouseClick(g.btnGravar, Qt::LeftButton);
  EXPECT_EQ(g.result(), QDialog::Accepted);
  EXPECT_FALSE(g.isVisible());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'|').toStdString();
}

// Confirms the register twice: first with the registration number missing, which brings the
// warning and leaves the window open, then with it filled, which closes the window and leaves the
// value in r.P. The phone fields are tried in between, while the window is still open.
TEST_F(Janelas, ThePrescriberRegisterStaysOpenUntilItsFieldsAreFilled)
{
  TCadastroPrescritorRegras r;
  TFCadastroPrescritor w(r);
  // The four fields it checks carry bold, underlined labels; the phones and the date do not.
  QStringList marcados, simples;
  // Both branches of the conditional are lists, so it chooses which one the label's text is
  // appended to. A label that is bold but not underlined counts as plain.
  for (const QLabel* l : w.findChildren<QLabel*>())
    (l->font().bold() && l->font().underline() ? marcados : simples) << l->text();
  for (const char* t : {"Nome Prescritor", "Conselho", "Inscrição", "UF"})
    EXPECT_TRUE(marcados.contains(QString::fromUtf8(t))) << t;
  for (const char* t : {"Telefone 01", "Telefone 02", "Telefone 03", "Data Cadastro"})
    EXPECT_TRUE(simples.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(w.edtCodigo->isEnabled());
  EXPECT_FALSE(w.edtDataCadastro->isEnabled());
  w.show();
  w.activateWindow();
  // Keyboard focus is dependable only in an active window, so the test waits for activation before
  // it types or moves the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edtNome->setText(QStringLiteral("Dra. Ana"));
  w.cbbConselho->setCurrentText(QStringLiteral("CRM"));
  w.cbbUF->setCurrentText(QStringLiteral("SP"));
  QTest::mouseClick(w.btnConfirmar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Verifique Os Campos Em Negrito!"});
  EXPECT_TRUE(w.isVisible());
  w.edtInscricao->setText(QStringLiteral("998877"));
  w.edtTelefone01->setFocus();
  // With the two letters dropped, eleven digits remain, 11987654321, which the field formats as
  // (11)98765-4321 when it is left.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11a98765b4321")); // letters go nowhere
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter moves on: the phone mask
  EXPECT_EQ(w.edtTelefone01->text(), "(11)98765-4321");
  // Each count of digits its own mask; any other count leaves the field empty.
  const struct {
    // Ten digits give area code and 4+4; nine give 5+4 and eight give 4+4, both with two blanks
    // where the area code would be. Seven and twelve digits match no form and the field ends up
    // empty.
    const char *digitado, *fica;
  } telefones[] = {{"1133334444", "(11)3333-4444"}, {"933334444", "(  )93333-4444"}, {"33334444", "(  )3333-4444"},
                   {"1234567", ""}, {"113333444455", ""}};
  for (const auto& c : telefones) {
    // Enter moved the focus away in the previous round and left a formatted number behind. The
    // field is entered and cleared again so that each case starts from nothing.
    w.edtTelefone02->setFocus();
    w.edtTelefone02->clear();
    QTest::keyClicks(w.edtTelefone02, QString::fromLatin1(c.digitado));
    QTest::keyClick(w.edtTelefone02, Qt::Key_Return);
    EXPECT_EQ(w.edtTelefone02->text(), QString::fromLatin1(c.fica)) << c.digitado;
  }
  QTest::mouseClick(w.btnConfirmar, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.P.Inscricao, "998877");
}

// Follows one request from the patient's CPF to its first item. Enter on the CPF stores the
// request and locks the patient, a pre-authorisation without items is refused, and "Inserir" is
// refused once per missing quantity, with the focus put on the field at fault, before the item is
// accepted.
TEST_F(Janelas, TheRequestWindowStartsOneRequestByTheCPFAndRefusesAnEmptyPreAuthorisation)
{
  TSolicitacaoFPRegras r;
  TFSolicitacaoFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_FALSE(w.btnVender->isEnabled());
  // This has to be asked after show(): the children of a hidden window count as invisible anyway,
  // and the check would prove nothing.
  EXPECT_FALSE(w.lbNsu->isVisible());
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  EXPECT_TRUE(rotulos.contains(QString::fromUtf8("Úlima Autorização"))) << "the field's caption as the window has it";
  w.edtCPF->setFocus();
  QTest::keyClicks(w.edtCPF, QStringLiteral("11144477735"));
  QTest::keyClick(w.edtCPF, Qt::Key_Return);
  EXPECT_EQ(w.edtCPF->text(), "111.444.777-35");
  EXPECT_FALSE(w.edtCPF->isEnabled());
  EXPECT_FALSE(w.btnPesquisaCliente->isEnabled());
  // Count and CPF are joined into one string, so this single check shows that exactly one request
  // was stored and that its CPF carries the punctuation, although bare digits were typed.
  EXPECT_EQ(Texto("select count(*) || '/' || max(cpf) from farmaciapopular"), "1/111.444.777-35");
  // The request exists but has no item yet, so the rules answer with a message and the window goes
  // on being used.
  QTest::mouseClick(w.btnPreAutorizar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(),
            QStringList{"Solicitação sem Medicamentos, Insira ao menos um Medicamento Para Continuar"});
  // A medicine typed by its bar code fills the fields; Inserir without the daily quantity is refused.
  w.edtCodigo->setFocus();
  w.edtCodigo->setText(QStringLiteral("7896004700014"));
  // Moving the focus out of the code field is what starts the search for the medicine; setText
  // alone has not done so yet. The name is therefore checked after this line.
  w.edtQtd->setFocus();
  EXPECT_EQ(w.edtMedicamento->text(), "Losartana 50mg");
  EXPECT_TRUE(w.btnInserir->isEnabled());
  presenter->vistos.clear();
  // Finding the medicine has already put a quantity into this field. It is cleared to reach the
  // first refusal; the second one needs this quantity filled and the daily one still empty.
  w.edtQtd->clear();
  QTest::mouseClick(w.btnInserir, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe a Quantidade!"});
  EXPECT_EQ(QApplication::focusWidget(), w.edtQtd);
  QTest::keyClicks(w.edtQtd, QStringLiteral("1"));
  presenter->vistos.clear();
  QTest::mouseClick(w.btnInserir, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe a Quantidade de Comp /ML dia!"});
  EXPECT_EQ(QApplication::focusWidget(), w.edtQtdDia);
  w.edtQtdDia->setText(QStringLiteral("2"));
  QTest::mouseClick(w.btnInserir, Qt::LeftButton);
  EXPECT_EQ(w.grdItens->rowCount(), 1);
  // Entering the code again empties the medicine found; another code then finds its own.
  w.edtCodigo->setFocus();
  w.edtCodigo->setText(QStringLiteral("7896004700014"));
  w.edtQtd->setFocus();
  ASSERT_EQ(w.edtMedicamento->text(), "Losartana 50mg");
  // Coming back to the code field clears both the code and the medicine found. Without that, the
  // name of the first medicine could stand beside the code of the second.
  w.edtCodigo->setFocus();
  EXPECT_EQ(w.edtMedicamento->text(), "");
  EXPECT_EQ(w.edtCodigo->text(), "");
  w.edtCodigo->setText(QStringLiteral("7896004700021"));
  w.edtQtd->setFocus();
  EXPECT_EQ(w.edtMedicamento->text(), "Metformina 850mg");
}

// The quantity the medicine brings ("1") is replaced by what is typed, and both quantities take digits only.
TEST_F(Janelas, TheQuantitiesAreTypedOverAndTakeDigitsOnly)
{
  TSolicitacaoFPRegras r;
  TFSolicitacaoFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edtCPF->setFocus();
  QTest::keyClicks(w.edtCPF, QStringLiteral("11144477735"));
  QTest::keyClick(w.edtCPF, Qt::Key_Return);
  w.edtCodigo->setFocus();
  QTest::keyClicks(w.edtCodigo, QStringLiteral("7896004700014"));
  QTest::keyClick(w.edtCodigo, Qt::Key_Return);
  // Enter in the code field looks the medicine up and moves on to the quantity. The assertion
  // matters because the next key goes to whichever widget has the focus.
  ASSERT_EQ(QApplication::focusWidget(), w.edtQtd);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
  // The result "2" instead of "12" or "21" shows that the quantity brought in was replaced and not
  // added to.
  EXPECT_EQ(w.edtQtd->text(), "2");
  // The comma is dropped and the 5 kept, so "2" becomes "25". In the same way "1.5a" gives "15" in
  // the daily quantity below.
  QTest::keyClicks(w.edtQtd, QStringLiteral(",5"));
  EXPECT_EQ(w.edtQtd->text(), "25");
  w.edtQtdDia->setFocus();
  QTest::keyClicks(w.edtQtdDia, QStringLiteral("1.5a"));
  EXPECT_EQ(w.edtQtdDia->text(), "15");
}

// A medicine of an ordinary long description and a price in the thousands, typed by keys from the CPF on:
// the request window shows its code, description, quantity and price whole.
TEST_F(Janelas, TheRequestWindowShowsTheMedicinesDescriptionWhole)
{
  // The description is changed before the window looks the medicine up, so the long text reaches
  // the field by the ordinary way of the bar code.
  Executa("update produto set descricao = 'Losartana Potássica 50mg 30 Comprimidos Revestidos' where codproduto = 10");
  TSolicitacaoFPRegras r;
  TFSolicitacaoFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edtCPF->setFocus();
  // The keys go to the widget that holds the focus, not to a named field. The typing arrives where
  // it should only if the window itself moves the focus on correctly.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11144477735"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("654321"));
  // Starting from the CRM, three Enters pass through the state and the date to the last
  // authorisation, and the fourth below reaches the code. A field added to the header means one
  // more Enter here.
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // UF, date, last one
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.edtCodigo);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7896004700014"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(w.edtMedicamento->text(), "Losartana Potássica 50mg 30 Comprimidos Revestidos");
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("120")); // a quantity, its price in the thousands
  // The price field is read-only for the user, but setText still writes to it. That allows a wide
  // price to be measured without changing the product's own.
  w.edtValorUnit->setText(QStringLiteral("1.234,56"));
  // Cortados measures the window as it now stands, so the fields must be filled before this call;
  // the empty list is the result wanted.
  EXPECT_EQ(bvtest::Cortados(&w), QStringList{});
}

// Enter moves through the request's header: from the CPF (the request started) to the CRM, then through
// "UF CRM" (a drop-down list) to the date. The quantities of the items are counts, not money.
TEST_F(Janelas, EnterMovesThroughTheRequestHeaderAndTheItemsShowTheirQuantitiesAsCounts)
{
  TSolicitacaoFPRegras r;
  TFSolicitacaoFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edtCPF->setFocus();
  QTest::keyClicks(w.edtCPF, QStringLiteral("11144477735"));
  QTest::keyClick(w.edtCPF, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.edtCRM);
  QTest::keyClicks(w.edtCRM, QStringLiteral("654321"));
  // Each Enter is sent to the current focus and the widget reached is compared with the next one
  // in the list. A wrong step is reported with the name of the field that was expected.
  for (QWidget* proximo : std::initializer_list<QWidget*>{w.cbbUFCRM, w.edtDataReceita}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), proximo) << qPrintable(proximo->objectName());
  }
  EXPECT_EQ(w.edtCRM->text(), "654321");

  // The second request is filled by hand and not stored: its window builds the grid from the items
  // already present in the rules object.
  TSolicitacaoFPRegras autorizada;
  TItemSolicitacaoFP item;
  item.Codigobarras = QStringLiteral("7896004700014");
  item.Quantidade = 1;       // packages
  item.Qtdcompml = 30;       // the tablets asked for them
  item.Qtdautorizada = 30;   // the tablets granted
  item.Valorunitario = 10;
  item.Valorfarmaciapopular = 7.5;
  autorizada.Itens = {item};
  TFSolicitacaoFP v(autorizada);
  ASSERT_EQ(v.grdItens->rowCount(), 1);
  EXPECT_EQ(v.grdItens->item(0, 2)->text(), "1");
  // The item asks for 1 package, which is 30 tablets, and all 30 are granted. The cell therefore
  // has to say 1, in packages, and not the 30 held in Qtdautorizada.
  EXPECT_EQ(v.grdItens->item(0, 3)->text(), "1") << "granted in the packages prescribed";
  EXPECT_EQ(v.grdItens->item(0, 6)->text(), "7,50");
}

// In the prescriber search Enter in the grid moves to "Confirmar".
TEST_F(Janelas, ThePrescriberSearchMovesFromTheGridToConfirmar)
{
  Executa("insert into prescritor (codprescritor, nomeprescritor, conselho, inscricao, uf) values "
          "(41, 'Dra. Ana', 'CRM', '1234', 'SP')");
  // Abre reads the list before the window is built on it, so the prescriber has to be inserted
  // first.
  TPesquisaPrescritorRegras r;
  r.Abre();
  TFPesquisaPrescritor w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(w.grdPrescritores->rowCount(), 1);
  EXPECT_EQ(w.grdPrescritores->item(0, 0)->text(), "41");
  EXPECT_EQ(w.grdPrescritores->item(0, 1)->text(), "Dra. Ana");
  // With a row listed, Enter in the search field goes to the grid, from there to the button, and
  // there it confirms. The whole choice can be made without the mouse, and Escolhido then gives
  // the code of the row.
  QTest::keyClick(w.edtPesquisa, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.grdPrescritores);
  QTest::keyClick(w.grdPrescritores, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.btnConfirmar);
  QTest::keyClick(w.btnConfirmar, Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.Escolhido(), 41);

  // "Novo": the prescriber registered is listed at once, chosen, the grid with the focus.
  TPesquisaPrescritorRegras n;
  n.Abre();
  TFPesquisaPrescritor novo(n);
  novo.show();
  novo.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&novo));
  // The queued function answers the next window asked for, in place of a user. The cast to a
  // reference throws if another kind of window is requested, so it also proves which window "Novo"
  // opens. What Confirmar returns becomes the answer of that window.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& c = dynamic_cast<TCadastroPrescritorRegras&>(p);
    c.P.Nomeprescritor = QStringLiteral("Dr. Bruno");
    c.P.Conselho = QStringLiteral("CRO");
    c.P.Inscricao = QStringLiteral("77");
    c.P.Uf = QStringLiteral("RJ");
    return c.Confirmar();
  });
  QTest::mouseClick(novo.btnNovo, Qt::LeftButton);
  ASSERT_EQ(novo.grdPrescritores->rowCount(), 2);
  EXPECT_EQ(QApplication::focusWidget(), novo.grdPrescritores);
  EXPECT_EQ(novo.grdPrescritores->item(novo.grdPrescritores->currentRow(), 1)->text(), "Dr. Bruno");
  // The code is read back from the database because it was not given by the test. Comparing it
  // with Escolhido shows that the new row is chosen in the rules too, not just highlighted in the
  // grid.
  EXPECT_EQ(n.Escolhido(), Texto("select codprescritor from prescritor where nomeprescritor = 'Dr. Bruno'").toInt());
  novo.reject();

  // Nothing typed and nothing listed: Enter stays in the search; Esc leaves with nothing chosen.
  Executa("delete from prescritor");
  TPesquisaPrescritorRegras vazia;
  vazia.Abre();
  TFPesquisaPrescritor v(vazia);
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  ASSERT_EQ(v.grdPrescritores->rowCount(), 0);
  v.edtPesquisa->setFocus();
  QTest::keyClick(v.edtPesquisa, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), v.edtPesquisa);
  // A typed text that lists nothing: Enter goes on to the grid all the same.
  QTest::keyClicks(v.edtPesquisa, "zz");
  QTest::keyClick(v.edtPesquisa, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), v.grdPrescritores);
  v.edtPesquisa->clear();
  v.edtPesquisa->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(v.result(), QDialog::Rejected);
  EXPECT_FALSE(v.isVisible());
}

// "Confirmar" of the prescriber search takes the prescriber of the row chosen in the grid.
TEST_F(Janelas, ThePrescriberSearchConfirmsTheChosenRow)
{
  Executa("insert into prescritor (codprescritor, nomeprescritor, conselho, inscricao, uf) values "
          "(41, 'Dra. Ana', 'CRM', '1234', 'SP'), (42, 'Dr. Caio', 'CRO', '77', 'RJ')");
  TPesquisaPrescritorRegras r;
  r.Abre();
  TFPesquisaPrescritor w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(w.grdPrescritores->rowCount(), 2);
  // The code is read from the grid instead of being assumed, so the test does not depend on how
  // the two prescribers are sorted. The assertion below makes sure that row 1 really differs from
  // row 0.
  const int escolhido = w.grdPrescritores->item(1, 0)->text().toInt();
  ASSERT_NE(escolhido, w.grdPrescritores->item(0, 0)->text().toInt());
  w.grdPrescritores->selectRow(1);
  QTest::mouseClick(w.btnConfirmar, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.Escolhido(), escolhido);
}

// Leaves the list in three ways while its item has no prescription: refused with Esc, agreed to
// with "Sair", and agreed to with Esc pressed but not yet released. The last part checks F5 on the
// prescription form.
TEST_F(Janelas, TheMedicineListAsksBeforeLeavingAnItemWithoutPrescription)
{
  // VendaCom takes pairs of product code and quantity and gives the code of the sale. Of the two
  // products sold here just product 20 reaches the list.
  const int codvenda = VendaCom({{20, 1}, {30, 2}});
  TListaMedicamentosRegras r;
  r.Codvenda = codvenda;
  r.Abre();
  TFListaMedicamentos w(r);
  w.show();
  ASSERT_EQ(w.grdMedicamentos->rowCount(), 1) << "only the controlled medicine";
  EXPECT_EQ(w.grdMedicamentos->item(0, 2)->text(), "Clonazepam 2mg");
  EXPECT_EQ(w.grdMedicamentos->item(0, 4)->text(), "Sim");
  EXPECT_EQ(w.grdMedicamentos->item(0, 5)->text(), QStringLiteral("Não")) << "controlled, not antimicrobial";
  QTest::mouseClick(w.btnAlterar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Produto Não Possui Receita"});
  const QString pergunta =
      QStringLiteral("Há Medicamento Controlado Sem Receita ou Sem Todos os Lotes, Deseja Sair Assim Mesmo?");
  // Answers are looked up by the exact text of the question, so a changed wording needs changing
  // here too. The same question is answered "no" first, which keeps the window open, and "yes"
  // afterwards, which closes it.
  presenter->respostas[pergunta] = false;
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  presenter->respostas[pergunta] = true;
  QTest::mouseClick(w.btnSair, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  // Esc ends the list as the key goes down.
  TFListaMedicamentos esc(r);
  esc.show();
  esc.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&esc));
  // The widget is remembered because the window closes on the press. The focus is then no longer
  // there to be asked for, and the release has to go to the same widget.
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  presenter->vistos.clear();
  QTest::keyPress(foco, Qt::Key_Escape);
  EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
  EXPECT_FALSE(esc.isVisible());
  QTest::keyRelease(foco, Qt::Key_Escape);

  // F5 on the prescription's prescriber opens the prescriber search.
  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  TFReceita f(receita);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.cbbPrescritor->setFocus();
  presenter->janelasVistas.clear();
  QTest::keyClick(f.cbbPrescritor, Qt::Key_F5);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFPesquisaPrescritor"});
}

// The medicine list's own controls: a double click opens a new prescription for an item without one and the
// stored one for an item with one; "Receita" on an item with one says so; "Apagar" with "Sim" takes it away.
TEST_F(Janelas, TheMedicineListsButtonsAndDoubleClickReachTheirItem)
{
  const int codvenda = VendaCom({{20, 1}});
  TListaMedicamentosRegras r;
  r.Codvenda = codvenda;
  r.Abre();
  TFListaMedicamentos w(r);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.grdMedicamentos->rowCount(), 1);
  // Double-clicks the first row and reports what was opened: "new", the number of the stored
  // prescription, or "none" if no window was asked for. ok is the answer the opened form gives
  // back to the list.
  const auto duploClique = [&](bool ok) {
    QString aberta = QStringLiteral("none");
    // The number is read before it is overwritten with N7. The first call therefore reports "new",
    // and as its answer is true the list shows N7 afterwards; the second call finds that stored N7
    // and is refused.
    presenter->janelas.push_back([&aberta, ok](bv::ui::PedidoJanela& p) {
      auto& f = dynamic_cast<TReceitaRegras&>(p);
      aberta = f.R.Codreceituario != 0 ? f.R.Numeroreceituario : QStringLiteral("new");
      f.R.Numeroreceituario = QStringLiteral("N7");
      return ok;
    });
    // visualItemRect gives viewport coordinates, so the clicks are sent to the viewport and not to
    // the grid itself. The single click comes first, as with a real mouse.
    const QRect celula = w.grdMedicamentos->visualItemRect(w.grdMedicamentos->item(0, 2));
    QTest::mouseClick(w.grdMedicamentos->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(w.grdMedicamentos->viewport(), Qt::LeftButton, {}, celula.center());
    // The queued function holds a reference to the local variable aberta. If the double click
    // opened nothing, it would stay in the queue and be run after that variable is gone.
    presenter->janelas.clear(); // nothing left to answer a later window
    return aberta;
  };
  EXPECT_EQ(duploClique(true), "new");
  EXPECT_EQ(w.grdMedicamentos->item(0, 0)->text(), "N7") << "the list read again";
  EXPECT_EQ(duploClique(false), "N7");
  presenter->vistos.clear();
  QTest::mouseClick(w.btnReceita, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Produto Já Possui Receita"});
  presenter->vistos.clear();
  presenter->respostas["Deseja Apagar a Receita do Produto Selecionado?"] = true;
  QTest::mouseClick(w.btnApagar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Deseja Apagar a Receita do Produto Selecionado?"});
  EXPECT_EQ(w.grdMedicamentos->item(0, 0)->text(), "");
  // With its prescription removed, the row loses its number and returns to the red of a medicine
  // without one.
  EXPECT_EQ(w.grdMedicamentos->item(0, 0)->foreground().color(), QColor(200, 0, 0));
}

// The list's buttons act on the medicine chosen in the grid, not on the first one.
TEST_F(Janelas, TheMedicineListsButtonsActOnTheChosenRow)
{
  const int codvenda = VendaCom({{20, 1}, {21, 1}});
  TListaMedicamentosRegras r;
  r.Codvenda = codvenda;
  r.Abre();
  TFListaMedicamentos w(r);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.grdMedicamentos->rowCount(), 2);
  const QString segundo = w.grdMedicamentos->item(1, 2)->text();
  // The check on the opened form rests on the two names being different; with equal names, acting
  // on the first row would go unnoticed.
  ASSERT_NE(segundo, w.grdMedicamentos->item(0, 2)->text());
  QString aberto;
  presenter->janelas.push_back([&aberto](bv::ui::PedidoJanela& p) {
    aberto = dynamic_cast<TReceitaRegras&>(p).Medicamento;
    return false;
  });
  // The row is chosen by a real click in the grid before the button is used, so the test covers
  // the way from the grid's selection to the rules. The answer false ends the form without keeping
  // anything.
  const QRect celula = w.grdMedicamentos->visualItemRect(w.grdMedicamentos->item(1, 2));
  QTest::mouseClick(w.grdMedicamentos->viewport(), Qt::LeftButton, {}, celula.center());
  QTest::mouseClick(w.btnReceita, Qt::LeftButton);
  presenter->janelas.clear();
  EXPECT_EQ(aberto, segundo);
}

// The lists' rows by colour: a medicine without prescription red, with one green; a request carried by a
// sale green, a reversed one red (also when a sale carries it), the others as they are.
TEST_F(Janelas, TheListsColourTheirRowsByState)
{
  const int codvenda = VendaCom({{20, 1}, {21, 1}});
  TListaMedicamentosRegras m;
  m.Codvenda = codvenda;
  m.Abre();
  ASSERT_EQ(m.Linhas.size(), 2u);
  // The code is set by hand and no prescription is stored for it: a code other than zero is enough
  // for the row to count as having one. It must be set before the window colours its rows.
  m.Linhas[1].Codreceituario = 7;
  TFListaMedicamentos lista(m);
  const QColor verde(0, 128, 0), vermelho(200, 0, 0);
  for (int c = 0; c < lista.grdMedicamentos->columnCount(); ++c) {
    // Hidden columns and columns without an item are passed over, which avoids dereferencing a
    // null item.
    if (lista.grdMedicamentos->isColumnHidden(c) || !lista.grdMedicamentos->item(0, c)) continue;
    EXPECT_EQ(lista.grdMedicamentos->item(0, c)->foreground().color(), vermelho) << c;
    EXPECT_EQ(lista.grdMedicamentos->item(1, c)->foreground().color(), verde) << c;
  }

  // The four cover the states apart: 931 neither authorised nor reversed, 932 to be carried by a
  // sale, 933 reversed and carried by none, 934 reversed and carried as well. The last one shows
  // that red wins over green.
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente, nsu, autorizadofp, estornado) "
          "values (931, now(), '1', 'Ana', '', false, false), (932, now(), '2', 'Bia', '1', true, false), "
          "(933, now(), '3', 'Carla', '2', true, true), (934, now(), '4', 'Dora', '3', true, true)");
  // A request carried by the first sale of all, code 1, is a carried one too.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, codcaixa) select 1, codmodeloserie, "
          "numeronf + 2000, codcaixa from venda where codvenda = :v and not exists (select 1 from venda "
          "where codvenda = 1)",
          {{"v", codvenda}});
  Executa("update venda set codfarmaciapopular = 932 where codvenda = 1");
  Executa("insert into venda (codmodeloserie, numeronf, codcaixa, codfarmaciapopular) select codmodeloserie, "
          "numeronf + 1000, codcaixa, 934 from venda where codvenda = :v",
          {{"v", codvenda}});
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  ASSERT_EQ(w.grdLista->rowCount(), 4);
  QMap<int, QColor> cores;
  // The colours are stored by request code, so the checks do not depend on the order in which the
  // list shows the rows. Column 3 is the patient's.
  for (int i = 0; i < 4; ++i) cores[r.Linhas[size_t(i)].S.Codfarmaciapopular] = w.grdLista->item(i, 3)->foreground().color();
  EXPECT_NE(cores[931], verde);
  EXPECT_NE(cores[931], vermelho);
  EXPECT_EQ(cores[932], verde);
  EXPECT_EQ(cores[933], vermelho);
  EXPECT_EQ(cores[934], vermelho);
}

// The prescription form's fields under their groups, in order; the disease code in none.
TEST_F(Janelas, ThePrescriptionFormsFieldsStandInTheirGroups)
{
  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  const TFReceita f(receita);
  // Climbs from the parent upwards and gives the title of the nearest group box. The widget itself
  // is not looked at, so a group box handed in yields the group around it.
  const auto grupo = [](const QWidget* w) -> QString {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (const auto* g = qobject_cast<const QGroupBox*>(p)) return g->title();
    return QStringLiteral("(none)");
  };
  QMap<QString, QStringList> rotulos;
  // Labels with no text are skipped. The others are gathered per group in the order found, so the
  // comparison covers both the group a label belongs to and its place within it.
  for (const QLabel* l : f.findChildren<QLabel*>())
    if (!l->text().isEmpty()) rotulos[grupo(l)] << l->text();
  const QMap<QString, QStringList> esperado{
      {QStringLiteral(" Prescritor "), {"Nome Prescritor", "Conselho", QStringLiteral("Inscrição"), "UF"}},
      {QStringLiteral(" Paciente "), {"Nome Paciente", "Sexo", "Data de Nascimento"}},
      {QStringLiteral(" Dados da Receita "),
       {"Uso", QStringLiteral("Tipo Receituário"), "UF", QStringLiteral("Número"), QStringLiteral("Data Prescrição"),
        "Data Venda"}},
      {QStringLiteral(" Medicamento "), {"Medicamento", "Registro MS", "Quantidade"}},
      {QStringLiteral(" Comprador "), {"Comprador", "Tipo Documento"}},
      {QStringLiteral("(none)"), {"CID"}},
  };
  EXPECT_EQ(rotulos, esperado);
  EXPECT_EQ(grupo(f.edtCID), QStringLiteral("(none)"));
  EXPECT_EQ(grupo(f.chkPaciente), QStringLiteral(" Comprador "));
  EXPECT_EQ(grupo(f.grdLotes), QStringLiteral(" Lotes "));
  // The parent of the batch grid is the " Lotes " box. As the search starts above the widget it is
  // given, the answer is the next box outwards.
  EXPECT_EQ(grupo(f.grdLotes->parentWidget()), QStringLiteral(" Medicamento ")) << "the batches inside the medicine";
}

// The batch entry's fields under their labels, in order; the batch's expiry and balance only shown.
TEST_F(Janelas, TheBatchEntryShowsItsFieldsUnderTheirLabels)
{
  TPedidoLoteProdutoVenda lote;
  lote.Codproduto = 2;
  lote.QuantidadeMedicamento = 1;
  const TFLoteProdutoVenda w(lote);
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  // The labels must match exactly and in this order, so a caption added to the window has to be
  // added here as well.
  EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Nº Lote"), "Data Validade", QStringLiteral("QTD Disponível"), "QTD Venda"}));
  for (const QLineEdit* e : {w.edtDataValidade, w.edtQtdDisponivel})
    EXPECT_TRUE(e->isReadOnly() && !e->isEnabled()) << e->objectName().toStdString();
  EXPECT_EQ(w.edtQtdVenda->text(), QStringLiteral("0,000")) << "the new row's quantity";
}

// Esc of the batch entry, the two searches and the prescriber register, and F5 on the form's prescriber,
// act as the key comes up, not as it goes down.
TEST_F(Janelas, EscAndF5ActAsTheKeyComesUp)
{
  TPesquisaPrescritorRegras pesquisa;
  TCadastroPrescritorRegras cadastro;
  TPedidoLoteProdutoVenda lote;
  lote.Codproduto = 2;
  lote.QuantidadeMedicamento = 1;
  TPesquisaLoteRegras lotes;
  lotes.Codproduto = 2;
  TFPesquisaPrescritor a(pesquisa);
  TFCadastroPrescritor b(cadastro);
  TFLoteProdutoVenda c(lote);
  TFPesquisaLoteReceituario d(lotes);
  for (QDialog* w : std::initializer_list<QDialog*>{&a, &b, &c, &d}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // keyClick would send press and release together. Sent apart, the window can be checked
    // between them: still visible after the press, gone after the release.
    QTest::keyPress(foco, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible()) << "not as it goes down";
    QTest::keyRelease(foco, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
  }

  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  TFReceita f(receita);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.cbbPrescritor->setFocus();
  presenter->janelasVistas.clear();
  // As with Esc above, press and release are sent separately. The list of windows asked for must
  // still be empty in between and name the prescriber search once the key is up.
  QTest::keyPress(f.cbbPrescritor, Qt::Key_F5);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  QTest::keyRelease(f.cbbPrescritor, Qt::Key_F5);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFPesquisaPrescritor"});
}

// The batch search reads every batch of the product with the columns of its list.
TEST_F(Janelas, TheBatchSearchReadsEveryBatchOfTheProduct)
{
  TPesquisaLoteRegras lotes;
  lotes.Codproduto = 2;
  // Runs the function and picks out the command that contains the given text. The query is judged
  // as it was really sent, not by the rows it happened to bring back.
  const QString comando = bvtest::ComandoExecutado([&] { lotes.Abre(); }, QStringLiteral("from loteproduto"));
  // Takes what stands before the first " from " and reduces runs of blanks to one, so a change in
  // the query's line breaks does not matter while a change in its columns does.
  const QString colunas = comando.section(QStringLiteral(" from "), 0, 0).simplified();
  EXPECT_EQ(colunas, QStringLiteral("select codloteproduto, codproduto, coalesce(numerolote, '') as numerolote, "
                                    "coalesce(quantidadelote, 0) as quantidadelote, datacompra, datavalidade, status, "
                                    "qtdreservada"));
  EXPECT_TRUE(comando.contains(QStringLiteral("where codproduto = "))) << "no condition on the balance";
  // Batches whose balance is zero have to be read too, so no comparison on the balance may appear
  // in the command.
  EXPECT_FALSE(comando.contains(QStringLiteral("quantidadelote >")));
}

// A table widget by default uses Tab to go from cell to cell, which would hold the keyboard inside
// the batch list. Here Tab must lead on to the insert button and Shift+Tab back to the grid, while
// the arrows go on choosing rows.
TEST_F(Janelas, TabLeavesThePrescriptionsBatchListForItsButtons)
{
  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  // The two batches go into the rules object before the form is built, so the grid opens with two
  // rows and the arrow key has somewhere to go.
  for (const char* numero : {"L1", "L2"}) {
    TReceitaRegras::Lote lote;
    lote.Numerolote = QString::fromLatin1(numero);
    lote.Qlote = 1;
    receita.Lotes.push_back(lote);
  }
  TFReceita f(receita);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_EQ(f.grdLotes->rowCount(), 2);
  f.grdLotes->setFocus();
  f.grdLotes->setCurrentCell(0, 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.btnInserirLote);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), f.grdLotes);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(f.grdLotes->currentRow(), 1) << "the arrows still choose the row";
}

// The prescription form shows the sale's date, and "Gravar" ends it with what its fields hold.
TEST_F(Janelas, GravarEndsThePrescriptionFormWithWhatItsFieldsHold)
{
  TReceitaRegras receita;
  receita.AtualizaListasReceita();
  // The sale's date is set before the form is built, because the label takes it over at that
  // point.
  receita.DataVenda = QDate(2026, 12, 1);
  TFReceita f(receita);
  f.show();
  EXPECT_EQ(f.lbDataVenda->text(), "01/12/2026");
  // The fields are filled by the program and not by keys. Combo boxes set this way send no
  // activated signal, so the values have to reach the record without it.
  f.edtNumero->setText(QStringLiteral("AZ-55"));
  f.edtDataPrescricao->setText(QStringLiteral("10/12/2026"));
  f.edtCID->setText(QStringLiteral("F41"));
  f.cbbUso->setCurrentIndex(f.cbbUso->findText(QStringLiteral("Veterinario")));
  f.cbbTipoReceituario->setCurrentIndex(f.cbbTipoReceituario->findText(QStringLiteral("Notificação Amarela")));
  f.cbbUF->setCurrentIndex(f.cbbUF->findText(QStringLiteral("PR")));
  QTest::mouseClick(f.btnGravar, Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // A reference to the record inside the rules object, so it shows what "Gravar" wrote. The typed
  // 10/12/2026 has to come out as 2026-12-10, which proves that the day is read first.
  const TReceita& r = receita.R;
  EXPECT_EQ(QStringList({r.Numeroreceituario, r.Dataprescricao.toString(Qt::ISODate), r.Cid, r.Tipouso,
                         r.Tiporeceituario, r.Uf}),
            QStringList({"AZ-55", "2026-12-10", "F41", "Veterinario", QStringLiteral("Notificação Amarela"), "PR"}));
}

// "Inserir" on the prescription window: the keyboard goes to the prescriber once the item's batches add up
// to its quantity, not before.
TEST_F(Janelas, TheBatchThatCoversTheItemGivesThePrescriberTheKeyboard)
{
  // One item with quantity 2, to be covered by two entries of 1 each. Its sequence number is read
  // back because the prescription is asked for by that number.
  const int codvenda = VendaCom({{20, 2}});
  const int sequencia =
      Texto("select sequencia from produtovenda where codvenda = :v", {{"v", codvenda}}).toInt();
  // The checks stand inside a function that runs just when the window is asked for. Without this
  // flag, tested at the end, a window that did not open would let the test pass with nothing
  // checked.
  bool mostrada = false;
  // The real form is built on the request that InsereReceita hands over, so form and rules work
  // together as they do in the program.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    TFReceita f(dynamic_cast<TReceitaRegras&>(p));
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    mostrada = true;
    const struct {
      double quantidade;
      bool prescritor; // the keyboard on the prescriber afterwards
    } lotes[] = {{1, false}, {1, true}};
    for (const auto& l : lotes) {
      SCOPED_TRACE(l.prescritor);
      // An answer for the batch entry is queued right before each click, as the insert button asks
      // for that window each time. The quantity is captured by value, since the answer runs later.
      presenter->janelas.push_back([q = l.quantidade](bv::ui::PedidoJanela& pl) {
        auto& e = dynamic_cast<TPedidoLoteProdutoVenda&>(pl);
        // The batch is found by its number and chosen by its index, so the order in which the
        // batches were read does not matter.
        for (size_t i = 0; i < e.Lotes.size(); ++i)
          if (e.Lotes[i].Numerolote == u"CZ-02") e.Escolhido = int(i);
        e.Quantidade = q;
        return e.Confirma();
      });
      f.btnInserirLote->setFocus();
      f.btnInserirLote->click();
      // After the first entry 1 of 2 is covered and the focus must not be on the prescriber; after
      // the second 1 + 1 = 2 and it must. Comparing the two truth values checks both directions in
      // one line.
      EXPECT_EQ(QApplication::focusWidget() == f.cbbPrescritor, l.prescritor);
    }
    // Both entries came from the same batch and still stand as two rows; they are not merged into
    // one.
    EXPECT_EQ(f.grdLotes->rowCount(), 2);
    return false;
  });
  uReceituario::InsereReceita(std::make_shared<TRascunhoReceituario>(), sequencia);
  EXPECT_TRUE(mostrada);
}

// "Apagar" under the prescription's batches removes the row chosen in the grid, not the first one.
TEST_F(Janelas, ThePrescriptionsApagarRemovesTheChosenBatch)
{
  const int codvenda = VendaCom({{20, 2}});
  const int sequencia =
      Texto("select sequencia from produtovenda where codvenda = :v", {{"v", codvenda}}).toInt();
  bool mostrada = false;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    TFReceita f(dynamic_cast<TReceitaRegras&>(p));
    f.show();
    mostrada = true;
    // Two different batches are entered this time, so that the number left in the grid tells which
    // one was removed.
    for (const char16_t* numero : {u"CZ-01", u"CZ-02"}) {
      presenter->janelas.push_back([numero](bv::ui::PedidoJanela& pl) {
        auto& e = dynamic_cast<TPedidoLoteProdutoVenda&>(pl);
        for (size_t i = 0; i < e.Lotes.size(); ++i)
          if (e.Lotes[i].Numerolote == numero) e.Escolhido = int(i);
        e.Quantidade = 1;
        return e.Confirma();
      });
      f.btnInserirLote->click();
    }
    EXPECT_EQ(f.grdLotes->rowCount(), 2);
    // The second row is chosen on purpose. Removing the first one by mistake would leave CZ-02
    // behind, and the last check would show it.
    f.grdLotes->setCurrentCell(1, 0);
    presenter->respostas["Deseja Apagar o Lote Selecionado?"] = true;
    QTest::mouseClick(f.btnApagarLote, Qt::LeftButton);
    EXPECT_EQ(f.grdLotes->rowCount(), 1);
    EXPECT_EQ(f.grdLotes->item(0, 0)->text(), "CZ-01");
    // The form is ended without keeping the prescription, as what matters has been checked while
    // it was open.
    return false;
  });
  uReceituario::InsereReceita(std::make_shared<TRascunhoReceituario>(), sequencia);
  EXPECT_TRUE(mostrada);
}

// The rules object carries the text, the options and the product chosen. The first window changes
// the stock option, the text and the order and confirms the fourth row; the second is built on the
// same object, so it opens with that text and must clear the product again when it is cancelled.
TEST_F(Janelas, TheMedicineSearchFollowsItsOptionsAndConfirmsTheChosenProduct)
{
  TLocalizaProdutoFPRegras r;
  r.Texto = QStringLiteral("7896004700021"); // Metformina, without stock
  TFLocalizaProdutoFP w(r);
  w.show();
  EXPECT_TRUE(w.rbComEstoque->isChecked());
  EXPECT_EQ(w.grdProdutos->rowCount(), 0);
  // Changing the option searches again at once with the same text. The medicine without stock,
  // hidden a moment ago, is now listed.
  w.rbTodos->click();
  ASSERT_EQ(w.grdProdutos->rowCount(), 1);
  EXPECT_EQ(w.grdProdutos->item(0, 1)->text(), "Metformina 850mg");
  EXPECT_EQ(w.grdProdutos->item(0, 2)->text(), "EMS") << "its laboratory";
  w.edtPesquisa->setText(QStringLiteral("MG"));
  ASSERT_EQ(w.grdProdutos->rowCount(), 4) << "by description anywhere, ignoring case";
  w.edtPesquisa->clear();
  EXPECT_EQ(w.grdProdutos->rowCount(), 4) << "an emptied text searches nothing anew";
  w.edtPesquisa->setText(QStringLiteral("MG"));
  w.rbMedicamento->click();
  EXPECT_EQ(w.grdProdutos->item(0, 1)->text(), "Amoxicilina 500mg");
  // In order of description the four rows start with Amoxicilina, and the fourth is the product
  // with code 11, which is what confirming has to leave in codproduto.
  w.grdProdutos->selectRow(3);
  QTest::mouseClick(w.btnConfirmar, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(r.codproduto, "11");

  // The grid's pop-up menu holds the price editor, behind an administrator's consent (refused here);
  // Cancelar leaves no product chosen.
  TFLocalizaProdutoFP m(r);
  m.show();
  ASSERT_GT(m.grdProdutos->rowCount(), 0);
  m.grdProdutos->selectRow(0);
  EXPECT_EQ(m.grdProdutos->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList menu;
  for (const QAction* a : m.grdProdutos->actions()) menu << a->text();
  ASSERT_EQ(menu, QStringList{"Alterar Preço Farmácia Popular"});
  QStringList botoes;
  for (const QPushButton* b : m.findChildren<QPushButton*>()) botoes << b->text();
  EXPECT_EQ(botoes, (QStringList{"Confirmar", "Cancelar"})) << "the price editor is the menu's only";
  presenter->janelasVistas.clear();
  // No answer was queued for the consent, and so it is refused. The request for it is still
  // counted, which shows that the question was asked before the editor was held back.
  m.grdProdutos->actions().first()->trigger();
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no editor without consent";
  QTest::mouseClick(m.btnCancelar, Qt::LeftButton);
  EXPECT_EQ(m.result(), QDialog::Rejected);
  EXPECT_TRUE(r.codproduto.isEmpty());
}

// A click on a column's title sorts the rows by it, a second the other way; the chosen row stays chosen.
TEST_F(Janelas, TheMedicineSearchSortsByAClickOnAColumnTitle)
{
  TLocalizaProdutoFPRegras r;
  // Both values are set before the window is built, so it opens on the four matching medicines
  // whether or not they are in stock.
  r.ComEstoque = false;
  r.Texto = QStringLiteral("MG");
  TFLocalizaProdutoFP w(r);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.grdProdutos->rowCount(), 4);
  QHeaderView* cabecalho = w.grdProdutos->horizontalHeader();
  // The title's click as the header reports it.
  const auto clica = [&](int coluna) { emit cabecalho->sectionClicked(coluna); };
  const auto coluna = [&](int c) {
    QStringList l;
    for (int i = 0; i < w.grdProdutos->rowCount(); ++i) l << w.grdProdutos->item(i, c)->text();
    return l;
  };
  clica(1);
  QStringList nomes = coluna(1);
  QStringList ordenados = nomes;
  // The expected order is worked out from the names found, with the comparison that follows the
  // locale, so the test needs no fixed list of products.
  std::sort(ordenados.begin(), ordenados.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
  EXPECT_EQ(nomes, ordenados);
  w.grdProdutos->selectRow(0);
  const QString escolhido = w.grdProdutos->item(0, 1)->text();
  clica(1);
  std::reverse(ordenados.begin(), ordenados.end());
  EXPECT_EQ(coluna(1), ordenados);
  // The row chosen was the first of four. Reversing the order takes it to index 3, and the
  // selection has to go with it instead of staying on row 0.
  EXPECT_EQ(w.grdProdutos->currentRow(), 3);
  EXPECT_EQ(w.grdProdutos->item(w.grdProdutos->currentRow(), 1)->text(), escolhido);
}

// With no request stored the list opens empty and there is no current row. "Estornar" has to
// answer with a message and leave the window open.
TEST_F(Janelas, TheListRefusesAReversalOfNothing)
{
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  EXPECT_EQ(w.grdLista->rowCount(), 0);
  QTest::mouseClick(w.btnEstornar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{"Não Existe Solicitação Para Ser Estornada"});
  EXPECT_TRUE(w.isVisible());
}

// Esc leaves the request list and the request window from whichever field holds the focus.
TEST_F(Janelas, EscLeavesTheRequestListAndTheRequestWindow)
{
  TListaFPRegras lista;
  lista.IniciaLista();
  TSolicitacaoFPRegras pedido;
  TFListaFP a(lista);
  TFSolicitacaoFP b(pedido);
  for (QDialog* w : std::initializer_list<QDialog*>{&a, &b}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The focus is taken from whichever field the window gave it to on opening. The key therefore
    // travels from a child up to the window, as it does for a user.
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
  }
  // Leaving must not raise a question or a message in either window, so nothing may have been
  // recorded.
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('\n').toStdString();
}

// "Novo" opens a request window; one that ends with the sale dismisses the list too, one closed without it
// leaves the list open, read again.
TEST_F(Janelas, TheListClosesWithARequestThatEndsInTheSale)
{
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  // The order matters: the unsold request comes first because it leaves the list open for the
  // second click. The other way round, the list would be gone by then.
  for (const bool vendida : {false, true}) {
    SCOPED_TRACE(vendida);
    presenter->janelas.push_back([vendida](bv::ui::PedidoJanela& p) {
      auto& pedido = dynamic_cast<TSolicitacaoFPRegras&>(p);
      // A request is stored while its window is taken to be open. The single row seen afterwards
      // can only come from reading the list again, as the list was built before it existed.
      Executa("insert into farmaciapopular (cpf, cliente) values ('1', 'Nova')");
      pedido.Fechar = vendida;
      // The answer is true in both rounds, so it is Fechar alone that decides whether the list
      // closes too.
      return true;
    });
    QTest::mouseClick(w.btnNovo, Qt::LeftButton);
    EXPECT_EQ(w.isVisible(), !vendida);
    if (!vendida) EXPECT_EQ(w.grdLista->rowCount(), 1) << "read again";
  }
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Entering "Cliente" empties "Nª Autorização", and the other way round.
TEST_F(Janelas, EnteringOneSearchFieldOfTheListEmptiesTheOther)
{
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edtCliente->setFocus();
  QTest::keyClicks(w.edtCliente, QStringLiteral("Maria"));
  w.edtAutorizacao->setFocus();
  EXPECT_EQ(w.edtCliente->text(), "");
  QTest::keyClicks(w.edtAutorizacao, QStringLiteral("123"));
  // The mask's dots remain in text() even when no digit is there. They are removed before
  // comparing, since otherwise an empty field would look filled.
  EXPECT_NE(w.edtAutorizacao->text().remove(QLatin1Char('.')).trimmed(), "");
  w.edtCliente->setFocus();
  EXPECT_EQ(w.edtAutorizacao->text().remove(QLatin1Char('.')).trimmed(), "");
}

// The list of requests sorts by a click on a column title, a second click on the same title the other way;
// the chosen request stays chosen.
TEST_F(Janelas, TheRequestListSortsByAClickOnAColumnTitle)
{
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente, nsu, autorizadofp) values "
          "(931, now(), '1', 'Carla', '1', true), (932, now(), '2', 'Ana', '2', true), "
          "(933, now(), '3', 'Bia', '3', true)");
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.grdLista->rowCount(), 3);
  const auto clientes = [&] {
    QStringList l;
    for (int i = 0; i < w.grdLista->rowCount(); ++i) l << w.grdLista->item(i, 3)->text();
    return l;
  };
  // The first row is chosen before sorting. In ascending order it has to end up last, with the
  // selection still on it, which the check on the current row confirms.
  w.grdLista->selectRow(0); // Carla
  emit w.grdLista->horizontalHeader()->sectionClicked(3);
  EXPECT_EQ(clientes(), (QStringList{"Ana", "Bia", "Carla"}));
  EXPECT_EQ(w.grdLista->item(w.grdLista->currentRow(), 3)->text(), "Carla");
  emit w.grdLista->horizontalHeader()->sectionClicked(3);
  EXPECT_EQ(clientes(), (QStringList{"Carla", "Bia", "Ana"}));
}

// The list's own controls: the filter button takes the two typed days (an invalid one falls back to
// "Dia Atual"), an option empties both date fields and reads the list again, and typing in "Cliente"
// selects the first request whose patient begins with it, letter case aside.
TEST_F(Janelas, TheListsFilterOptionsAndPatientFieldDriveTheList)
{
  // Two requests are dated now and one lies in 2020. The list opens on the current day and so
  // shows two, while the dates typed below can single out the third.
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente) values "
          "(941, now(), '1', 'Ana'), (942, now(), '2', 'Bia'), (943, '2020-05-10 12:00', '3', 'Carla')");
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const auto clientes = [&] {
    QStringList l;
    for (int i = 0; i < w.grdLista->rowCount(); ++i) l << w.grdLista->item(i, 3)->text();
    // Sorted so that the checks ask which requests are listed and not in what order.
    l.sort();
    return l;
  };
  // One character per option, "*" for the chosen one: "*---" is the first, "Dia Atual", and "----"
  // means that none is chosen, as while the typed dates rule.
  const auto escolhidas = [&] {
    QString o;
    for (const QRadioButton* b : w.rbExibir) o += b->isChecked() ? u'*' : u'-';
    return o;
  };
  ASSERT_EQ(clientes(), (QStringList{"Ana", "Bia"}));
  w.edtDataInicial->setText(QStringLiteral("09/05/2020"));
  w.edtDataFinal->setText(QStringLiteral("11/05/2020"));
  QTest::mouseClick(w.btnFiltrar, Qt::LeftButton);
  EXPECT_EQ(clientes(), QStringList{"Carla"});
  EXPECT_EQ(escolhidas(), "----") << "no option chosen";
  // February has no 31st, so the final date is invalid although the initial one is still good. One
  // bad date is enough for the list to go back to the current day.
  w.edtDataFinal->setText(QStringLiteral("31/02/2020"));
  QTest::mouseClick(w.btnFiltrar, Qt::LeftButton);
  EXPECT_EQ(clientes(), (QStringList{"Ana", "Bia"}));
  EXPECT_EQ(escolhidas(), "*---");
  // The two dates are filled in again before the option is clicked, since the check that the
  // option empties them needs something there to be emptied.
  w.edtDataInicial->setText(QStringLiteral("09/05/2020"));
  w.edtDataFinal->setText(QStringLiteral("11/05/2020"));
  QTest::mouseClick(w.rbExibir[3], Qt::LeftButton); // "Todos"
  EXPECT_EQ(clientes(), (QStringList{"Ana", "Bia", "Carla"}));
  EXPECT_EQ(escolhidas(), "---*");
  // Equality of the two fields lets the next line test just one of them. The slashes belong to the
  // field's format and are removed before the comparison with an empty text.
  EXPECT_EQ(w.edtDataInicial->text(), w.edtDataFinal->text());
  EXPECT_EQ(QString(w.edtDataInicial->text()).remove(u'/').trimmed(), "") << "both date fields emptied";
  w.edtCliente->setFocus();
  QTest::keyClicks(w.edtCliente, QStringLiteral("bI"));
  ASSERT_GE(w.grdLista->currentRow(), 0);
  EXPECT_EQ(w.grdLista->item(w.grdLista->currentRow(), 3)->text(), "Bia");
}

// Each period of the list runs from 00:00:01 of its first day to 23:59:59 of its last: a request a second
// outside either end is left out.
TEST_F(Janelas, EachPeriodOfTheListRunsFromItsFirstSecondToItsLastSecond)
{
  // The day is taken once and the periods are derived from it. On 15 May, for example, the month's
  // first day is 1 May, and adding a month and taking away a day gives 31 May; this holds for
  // months of other lengths and for December.
  const QDate hoje = QDate::currentDate();
  const QDate mes(hoje.year(), hoje.month(), 1), ano(hoje.year(), 1, 1);
  const QTime primeiro(0, 0, 1), ultimo(23, 59, 59), meiaNoite(0, 0, 0);
  const struct {
    const char* nome;
    TListaFPRegras::TExibir exibir;
    const char *inicial, *final;
    QDateTime antes, inicio, fim, depois; // the two outside the period, the two at its ends
  } casos[] = {
      {"Mês Atual", TListaFPRegras::MesAtual, "", "", QDateTime(mes.addDays(-1), ultimo),
       QDateTime(mes, primeiro), QDateTime(mes.addMonths(1).addDays(-1), ultimo),
       QDateTime(mes.addMonths(1), primeiro)},
      {"Ano Atual", TListaFPRegras::AnoAtual, "", "", QDateTime(ano.addDays(-1), ultimo),
       QDateTime(ano, primeiro), QDateTime(ano.addYears(1).addDays(-1), ultimo),
       QDateTime(ano.addYears(1), primeiro)},
      {"typed dates", TListaFPRegras::Nenhum, "09/05/2020", "11/05/2020",
       QDateTime(QDate(2020, 5, 9), meiaNoite), QDateTime(QDate(2020, 5, 9), primeiro),
       QDateTime(QDate(2020, 5, 11), ultimo), QDateTime(QDate(2020, 5, 12), meiaNoite)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The same four codes are used in each round, so the rows of the previous round have to go
    // first.
    Executa("delete from farmaciapopular where codfarmaciapopular between 951 and 954");
    const std::pair<const char*, QDateTime> linhas[] = {
        {"antes", c.antes}, {"inicio", c.inicio}, {"fim", c.fim}, {"depois", c.depois}};
    int cod = 951;
    for (const auto& [cliente, quando] : linhas)
      Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente) values "
              "(:cod, cast(:quando as timestamp), '1', :cliente)",
              {{"cod", cod++},
               {"quando", quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
               {"cliente", QString::fromLatin1(cliente)}});
    TListaFPRegras r;
    // The rules are tested here without a window. Option and dates must be set before IniciaLista,
    // which reads the list by them.
    r.Exibir = c.exibir;
    r.DataInicial = QString::fromLatin1(c.inicial);
    r.DataFinal = QString::fromLatin1(c.final);
    r.IniciaLista();
    QStringList vistos;
    for (const auto& l : r.Linhas)
      if (l.S.Codfarmaciapopular >= 951 && l.S.Codfarmaciapopular <= 954) vistos << l.S.Cliente;
    // The two rows at the ends of the period have to be there, the two outside missing, and the
    // earlier one comes first.
    EXPECT_EQ(vistos, (QStringList{"inicio", "fim"}));
  }
}

// The price editor stores what its two fields hold on "Confirmar" and nothing on "Cancelar".
TEST_F(Janelas, ThePriceEditorStoresItsTwoFieldsOnlyOnConfirmar)
{
  const auto produto = [] { return Texto("select quantidadefarmaciapopular || '/' || precofp::float8 from produto where codproduto = 10"); };
  const QString antes = produto();
  // The cancelled round comes first, while the product still holds the values read into antes.
  // After the confirmed round there would be nothing left to compare them with.
  for (const bool confirma : {false, true}) {
    SCOPED_TRACE(confirma);
    TAlterarDadosProdutoFPRegras r;
    r.Codproduto = 10;
    // The editor opens on other values, 1 and 1,00, than those typed in. A stored "6/9.9" can
    // therefore come just from the two fields, with 9,90 read as a decimal comma.
    r.QtdFarmaciaPopular = QStringLiteral("1");
    r.PrecoFarmaciaPopular = QStringLiteral("1,00");
    TFAlterarDadosProdutoFP w(r);
    w.show();
    w.edtQtdFP->setText(QStringLiteral("6"));
    w.edtPrecoFP->setText(QStringLiteral("9,90"));
    QTest::mouseClick(confirma ? w.btnConfirmar : w.btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), confirma ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(produto(), confirma ? QStringLiteral("6/9.9") : antes);
  }
}

// Typing an authorisation number moves the selection to the first request whose number begins with the
// digits typed, the mask's dots and blanks aside.
TEST_F(Janelas, TypingAnAuthorisationNumberSelectsItsRequest)
{
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente, nsu, autorizadofp) values "
          "(921, now(), '1', 'Ana', '000000007001', true), (922, now(), '2', 'Bia', '000000007002', true), "
          "(923, now(), '3', 'Carla', '000000008001', true)");
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(w.grdLista->rowCount(), 3);
  w.edtAutorizacao->setFocus();
  // The full number finds 922. The ten digits 0000000080 fit 923 alone, whereas 0000000070 begins
  // both 921 and 922, and the first of them, 921, has to be taken.
  const struct {
    const char* digitos;
    int pedido;
  } casos[] = {{"000000007002", 922}, {"0000000080", 923}, {"0000000070", 921}};
  for (const auto& c : casos) {
    w.edtAutorizacao->clear();
    QTest::keyClicks(w.edtAutorizacao, QString::fromLatin1(c.digitos));
    // Atual is negative when no request is selected, so the test stops here before using it as an
    // index. The rules' choice and the grid's current row are then checked to agree.
    ASSERT_GE(r.Atual, 0) << c.digitos;
    EXPECT_EQ(r.Linhas[size_t(r.Atual)].S.Codfarmaciapopular, c.pedido) << c.digitos;
    EXPECT_EQ(w.grdLista->currentRow(), r.Atual) << c.digitos;
  }
}

// The list shows each request's day, authorisation, patient, shares as money and seller, and "Estornar" acts on
// the request chosen in the grid, not on the newest one the list opened on.
TEST_F(Janelas, TheListShowsEachRequestsValuesAndEstornarTakesTheRowChosenInTheGrid)
{
  Executa("insert into farmaciapopular (codfarmaciapopular, datapedido, cpf, cliente, nsu, valordatasus, valorcliente, "
          "codvendedor, autorizadofp, descmensagemerro) values "
          "(961, '2026-05-10 10:00', '111.444.777-35', 'Ana', '', 12.5, 3.25, 3, false, 'Recusada'), "
          "(962, '2026-05-11 09:00', '222.333.444-05', 'Bia', '000000007002', 1234.5, 0.75, 4, true, 'Autorizada')");
  TListaFPRegras r;
  r.IniciaLista();
  TFListaFP w(r);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The two requests carry fixed dates in the past or the future of the day on which the test
  // runs, so the list has to be widened from the current day before it shows them.
  QTest::mouseClick(w.rbExibir[3], Qt::LeftButton); // "Todos"
  ASSERT_EQ(w.grdLista->rowCount(), 2);
  const auto linha = [&](int i) {
    QStringList l;
    for (int c = 0; c < w.grdLista->columnCount(); ++c) l << w.grdLista->item(i, c)->text();
    return l;
  };
  EXPECT_EQ(linha(0), (QStringList{"10/05/2026", "", "111.444.777-35", "Ana", "12,50", "3,25", "Beto Vendedor",
                                   "Recusada"}));
  EXPECT_EQ(linha(1), (QStringList{"11/05/2026", "000000007002", "222.333.444-05", "Bia", "1.234,50", "0,75",
                                   "Caio Sem Login", "Autorizada"}));
  ASSERT_EQ(w.grdLista->currentRow(), 1) << "the newest chosen";
  // Both questions are answered "no", so neither request is changed and the second round finds the
  // list as it was.
  presenter->respostas["Solicitação Não Autorizada, Deseja Excluí-la?"] = false;
  presenter->respostas["Deseja Estornar esta Solicitação?"] = false;
  // The question asked shows which request the button took: the unauthorised one in row 0 leads to
  // the offer to delete it, the authorised one in row 1 to the reversal. Row 0 comes first because
  // the list opened on row 1.
  const struct {
    int linha;
    const char* pergunta;
  } casos[] = {{0, "Solicitação Não Autorizada, Deseja Excluí-la?"}, {1, "Deseja Estornar esta Solicitação?"}};
  for (const auto& c : casos) {
    QTest::mouseClick(w.grdLista->viewport(), Qt::LeftButton, {},
                      w.grdLista->visualItemRect(w.grdLista->item(c.linha, 3)).center());
    presenter->vistos.clear();
    QTest::mouseClick(w.btnEstornar, Qt::LeftButton);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(c.pergunta)}) << c.linha;
  }
}

// The price editor opened from the search's pop-up menu takes the row chosen in the grid, stores into that
// product alone, and the grid shows the product's new quantity and price.
TEST_F(Janelas, ThePriceEditorTakesTheChosenRowAndStoresIntoThatProductAlone)
{
  // Joins the values of the other products into one string, to be compared before and after. The
  // coalesce calls are needed because joining with null gives null, and string_agg would leave
  // such a product out.
  const auto outros = [] {
    return Texto("select string_agg(codproduto || '/' || coalesce(quantidadefarmaciapopular, 0) || '/' || "
                 "coalesce(precofp, 0)::float8, ',' order by codproduto) from produto where codproduto <> 11");
  };
  const QString antes = outros();
  TLocalizaProdutoFPRegras r;
  r.ComEstoque = false;
  r.OrdenaPorDescricao = true;
  r.Texto = QStringLiteral("MG");
  TFLocalizaProdutoFP w(r);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.grdProdutos->rowCount(), 4);
  ASSERT_EQ(w.grdProdutos->item(3, 1)->text(), "Metformina 850mg");
  QTest::mouseClick(w.grdProdutos->viewport(), Qt::LeftButton, {},
                    w.grdProdutos->visualItemRect(w.grdProdutos->item(3, 1)).center());
  // An answer is queued for the administrator's consent here. Without one the editor does not
  // open, as the test of the search's options shows.
  presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
  int editado = 0;
  // Builds the real editor on the request and confirms it with a click, so the stored values pass
  // through its fields. The code shown is kept in editado, to prove outside that the row chosen
  // was the one edited.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& e = dynamic_cast<TAlterarDadosProdutoFPRegras&>(p);
    TFAlterarDadosProdutoFP f(e);
    f.show();
    editado = f.edtCod->text().toInt();
    EXPECT_EQ(f.edtCodBarras->text(), "7896004700021");
    f.edtQtdFP->setText(QStringLiteral("60"));
    f.edtPrecoFP->setText(QStringLiteral("1.234,5"));
    QTest::mouseClick(f.btnConfirmar, Qt::LeftButton);
    return f.result() == QDialog::Accepted;
  });
  // Triggers the entry of the pop-up menu directly. It has to come after both answers are queued,
  // since consent and editor are asked for during this call.
  w.grdProdutos->actions().first()->trigger();
  EXPECT_EQ(editado, 11);
  EXPECT_EQ(Texto("select quantidadefarmaciapopular || '/' || precofp::float8 from produto where codproduto = 11"),
            "60/1234.5");
  EXPECT_EQ(outros(), antes);
  // The row has to keep its place and its identity after the edit. The typed 1.234,5 is stored as
  // 1234.5 and shown again as 1.234,50, while the stock column still says 0,000.
  ASSERT_EQ(w.grdProdutos->item(3, 1)->text(), "Metformina 850mg");
  EXPECT_EQ(w.grdProdutos->item(3, 0)->text(), "7896004700021");
  EXPECT_EQ(w.grdProdutos->item(3, 3)->text(), "0,000");
  EXPECT_EQ(w.grdProdutos->item(3, 4)->text(), "60");
  EXPECT_EQ(w.grdProdutos->item(3, 5)->text(), "1.234,50");
}

} // namespace

} // namespace test_janelas
