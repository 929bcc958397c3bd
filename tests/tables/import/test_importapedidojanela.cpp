// The sales-order import screen offscreen: its list and filters, the search, choosing an order, Esc.
#include "ambiente_importacao.h"
#include "frame/uCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestLarguras.h"
#include "support/bvTestTelaCaixa.h"
#include "support/bvTestTelaPrincipal.h"
#include "tables/import/uDMPedido.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "tables/import/ui/UImportaPedido.h"
#include "tables/orderroute/bvLigacaoTablesOrderRoute.h"
#include "till/uPDVInterno.h"
#include "till/uTelaPrincipal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>

BVTEST_USE_QAPPLICATION_TELA_CAIXA();

namespace test_importapedidojanela {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

// The till's main screen as far as the guards use it: its status line.
using LinhaStatus = bvtest::TelaPrincipalMuda;

class TelaImportaPedido : public bvtest::AmbienteImportacao {
protected:
  void SetUp() override
  {
    AmbienteImportacao::SetUp();
    Pedido(101, "A", 18.9, 1);
    Item(101, 1, 1, 18.9, 18.9);
    Pedido(102, "F", 37.8, 1);
    Item(102, 1, 2, 18.9, 37.8);
    Pedido(103, "P", 5.49, 2);
    Item(103, 2, 1, 5.49, 5.49);
    Executa(QStringLiteral("update pedidovenda set datapedido = current_date - 40 where codpedidovenda = 103"));
    Pedido(104, "A", 10, 1); // imported already: never listed
    Executa(QStringLiteral("update pedidovenda set numeronfecf = '9' where codpedidovenda = 104"));
  }
  static QStringList Codigos(const TFImportaPedido& w)
  {
    QStringList r;
    for (int i = 0; i < w.dgListaPedido->rowCount(); ++i)
      r << w.dgListaPedido->item(i, 0)->text();
    return r;
  }
};

TEST_F(TelaImportaPedido, FiltersSearchAndTheCurrentRow)
{
  QWidget dono; // the opener in a corner: the window is centred on the screen all the same
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TFImportaPedido w(&dono);
  w.show();
  QApplication::processEvents();
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
  EXPECT_EQ(w.edtDataInicial->displayText(), QStringLiteral("  /  /    "));
  EXPECT_EQ(w.edtDataFinal->displayText(), QStringLiteral("  /  /    "));
  // "Ordenação" in two columns: "Razão Social" and "Vendedor" beside "Código" and "Data".
  EXPECT_EQ(w.rgOrdenacao->button(3)->y(), w.rgOrdenacao->button(0)->y());
  EXPECT_EQ(w.rgOrdenacao->button(4)->y(), w.rgOrdenacao->button(1)->y());
  EXPECT_GT(w.rgOrdenacao->button(3)->x(), w.rgOrdenacao->button(0)->x());
  EXPECT_EQ(w.rgOrdenacao->button(2)->x(), w.rgOrdenacao->button(0)->x());
  // Today's orders, all states, by code, on the last row.
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  EXPECT_EQ(w.Regras.CodigoAtual(), 102);
  EXPECT_EQ(w.dgListaPagamento->rowCount(), 1);
  w.rgStatus->button(1)->click(); // "Aberto"
  EXPECT_EQ(Codigos(w), QStringList{QStringLiteral("101")});
  w.rgStatus->button(2)->click(); // "Fechado/Pronto"
  EXPECT_EQ(Codigos(w), QStringList{QStringLiteral("102")});
  w.rgExibicao->button(0)->click(); // "Todos "
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("102"), QStringLiteral("103")}));
  w.rgStatus->button(0)->click();
  // "Valor Total" is the order's total: the dearest order's products are the cheapest.
  Executa(QStringLiteral("update pedidovenda set valortotalprodutos = 1 where codpedidovenda = 102"));
  w.rgOrdenacao->button(2)->click(); // "Valor Total"
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("103"), QStringLiteral("101"), QStringLiteral("102")}));
  // "Data": the oldest first, though it is now the dearest.
  Executa(QStringLiteral("update pedidovenda set valortotalpedido = 1000 where codpedidovenda = 103"));
  w.rgOrdenacao->button(1)->click();
  EXPECT_EQ(Codigos(w).size(), 3);
  EXPECT_EQ(Codigos(w).first(), QStringLiteral("103"));
  Executa(QStringLiteral("update pedidovenda set valortotalpedido = 5.49 where codpedidovenda = 103"));
  w.rgOrdenacao->button(2)->click();
  emit w.dgListaPedido->horizontalHeader()->sectionClicked(6); // the "Data " title: the oldest first
  EXPECT_EQ(Codigos(w).first(), QStringLiteral("103"));
  emit w.dgListaPedido->horizontalHeader()->sectionClicked(0); // "Código"
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
  // A typed period lists its orders and leaves "Exibir" without a choice.
  // The day the orders were stored on, so that a midnight since cannot move the period.
  const QString hoje = Texto(QStringLiteral("select to_char(datapedido, 'DD/MM/YYYY') from pedidovenda where "
                                            "codpedidovenda = 101"));
  w.edtDataInicial->setText(hoje);
  w.edtDataFinal->setText(hoje);
  emit w.edtDataFinal->editingFinished();
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  EXPECT_EQ(w.rgExibicao->checkedId(), -1);
  w.rgExibicao->button(0)->click(); // "Todos " keeps the typed period in force
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  EXPECT_EQ(w.rgExibicao->checkedId(), -1);
  w.edtDataInicial->setText(QStringLiteral("31/02/2026"));
  emit w.edtDataInicial->editingFinished(); // not a date: nothing refreshed
  EXPECT_EQ(Codigos(w).size(), 2);
  // The code search moves the list as the code is typed; a code not listed is refused on leaving.
  w.edtCodigo->setFocus();
  QTest::keyClicks(w.edtCodigo, "10"); // the start of both codes is neither
  EXPECT_EQ(w.Regras.CodigoAtual(), 102);
  const auto pagamento = [&w] {
    return w.dgListaPagamento->rowCount() == 1
               ? w.dgListaPagamento->item(0, 0)->text() + u'|' + w.dgListaPagamento->item(0, 1)->text()
               : QString();
  };
  EXPECT_EQ(pagamento(), QStringLiteral("Dinheiro|37,80"));
  QTest::keyClicks(w.edtCodigo, "1");
  EXPECT_EQ(w.Regras.CodigoAtual(), 101);
  EXPECT_EQ(pagamento(), QStringLiteral("Dinheiro|18,90")) << "the payments of the order found";
  w.edtCodigo->setText(QStringLiteral("999"));
  emit w.edtCodigo->editingFinished();
  EXPECT_EQ(presenter->vistos.back().Texto, QStringLiteral("Código Não Localizado!"));
  EXPECT_EQ(w.Regras.CodigoAtual(), 102);
  EXPECT_EQ(w.focusWidget(), w.edtCodigo); // back to the field, its text selected
  EXPECT_EQ(w.edtCodigo->selectedText(), QStringLiteral("999"));
  EXPECT_EQ(w.dgListaPedido->currentRow(), 1);
  // Enter on the list moves on as Tab does.
  w.edtCodigo->clear();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.dgListaPedido->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.dgListaPedido; }, 30000));
  QTest::keyClick(w.dgListaPedido, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), w.dgListaPedido);
  EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
}

// The widest ordinary order: a full name, a CPF, amounts in the thousands, paid by a long form's name. Every
// title and value of both lists shows whole, and Esc on the focused control shuts the window.
// The list leaves service orders out; the payment-form filter takes an order by its own form or by one of
// its payment lines; an order without payment lines shows its own form with its total.
TEST_F(TelaImportaPedido, TheListsServiceOrdersPaymentFilterAndPaymentLines)
{
  Pedido(105, "X", 10, 1); // a state the till does not know: never listed
  // An empty number, or an empty service-order state, lists as a null one does.
  Executa(QStringLiteral("update pedidovenda set estadoordemservico = 'Aberta' where codpedidovenda = 102;"
                         "update pedidovenda set estadoordemservico = '' where codpedidovenda = 101;"
                         "update pedidovenda set numeronfecf = '' where codpedidovenda = 103;"
                         "insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) "
                         "values (101, 1, 8.9, 0), (101, 2, 12, 2)"));
  const auto codigos = [](const std::vector<TLinhaDavRetaguarda>& linhas) {
    QStringList r;
    for (const auto& l : linhas) r << QString::number(l.Codpedidovenda);
    r.sort();
    return r;
  };
  const TDateTime hoje = bv::Date();
  using L = TDMPedido;
  EXPECT_EQ(codigos(L::QListaDavRetaguarda(QStringLiteral("T"), QStringLiteral("Todos"), hoje, hoje, 0)),
            (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
  // 101's own form is 1 and one of its lines is 2; 103's own form is 2.
  EXPECT_EQ(codigos(L::QListaDavRetaguarda(QStringLiteral("T"), QStringLiteral("Todos"), hoje, hoje, 2)),
            (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
  EXPECT_EQ(codigos(L::QListaDavRetaguarda(QStringLiteral("T"), QStringLiteral("Todos"), hoje, hoje, 1)),
            (QStringList{QStringLiteral("101")}));
  EXPECT_TRUE(L::QListaDavRetaguarda(QStringLiteral("T"), QStringLiteral("Ano Atual"), hoje, hoje, 0).empty());
  // The order's own net adjustment when it has one, else its surcharge less its discount (a null as 0).
  Executa(QStringLiteral("update pedidovenda set descontoacrescimo = 0, acrescimo = 3, desconto = null "
                         "where codpedidovenda = 101;"
                         "update pedidovenda set descontoacrescimo = -1.5, acrescimo = 9, desconto = 0 "
                         "where codpedidovenda = 103"));
  QStringList ajustes;
  for (const auto& l : L::QListaDavRetaguarda(QStringLiteral("T"), QStringLiteral("Todos"), hoje, hoje, 0))
    ajustes << QStringLiteral("%1:%2").arg(l.Codpedidovenda).arg(l.Descontoacrescimo);
  ajustes.sort();
  EXPECT_EQ(ajustes, (QStringList{QStringLiteral("101:3"), QStringLiteral("103:-1.5")}));
  EXPECT_TRUE(L::QListaDavRetaguarda(QStringLiteral("X"), QStringLiteral("Todos"), hoje, hoje, 0).empty());
  const auto linhas = [](int cod) {
    QStringList r;
    for (const auto& l : L::QListaPagamentoDavRetagaurda(cod)) r << l.Descricao + QLatin1Char(' ') + QString::number(l.Valorpago);
    r.sort();
    return r;
  };
  // A line shows the amount tendered, its change included.
  EXPECT_EQ(linhas(101), (QStringList{QStringLiteral("Dinheiro 8.9"), QStringLiteral("Vale 12")}));
  EXPECT_EQ(linhas(103), QStringList{QStringLiteral("Vale 5.49")});
  // The filter's forms: "Todas" (0) first, then by description.
  Executa(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (7, 'Boleto')"));
  QStringList formas;
  for (const auto& f : L::QListaFormasPagamento()) formas << QStringLiteral("%1 %2").arg(f.Codformapagamento).arg(f.Descricao);
  EXPECT_EQ(formas, (QStringList{QStringLiteral("0 Todas"), QStringLiteral("7 Boleto"), QStringLiteral("1 Dinheiro"),
                                 QStringLiteral("2 Vale")}));
  // "Dia Atual" has no upper bound; "Mês Atual" and a typed period end on their last day.
  Pedido(106, "A", 10, 1);
  Executa(QStringLiteral("update pedidovenda set datapedido = current_date + 1 where codpedidovenda = 106"));
  EXPECT_TRUE(codigos(L::QListaDavRetaguarda(QStringLiteral("A"), QStringLiteral("Dia Atual"), hoje, hoje, 0)).contains(u"106"));
  EXPECT_FALSE(codigos(L::QListaDavRetaguarda(QStringLiteral("A"), QStringLiteral("Mês Atual"), hoje, hoje, 0)).contains(u"106"));
  EXPECT_FALSE(codigos(L::QListaDavRetaguarda(QStringLiteral("A"), QStringLiteral("Periodo"), hoje, hoje, 0)).contains(u"106"));
  // Both bounds are included: today's order is listed by a period of today alone.
  for (const char* exibicao : {"Mês Atual", "Periodo"})
    EXPECT_TRUE(codigos(L::QListaDavRetaguarda(QStringLiteral("A"), QString::fromUtf8(exibicao), hoje, hoje, 0)).contains(u"101"))
        << exibicao;
}

// A sales order's row, column by column: its customer, seller and form of payment joined by their codes.
TEST_F(TelaImportaPedido, ASalesOrderRowCarriesEveryColumn)
{
  Executa(QStringLiteral("update pedidovenda set valortotalprodutos = 20, desconto = 1.1, datapedido = '2026-03-10', "
                         "entrega = true where codpedidovenda = 101"));
  QStringList linhas;
  for (const auto& l : TDMPedido::QListaDavRetaguarda(QStringLiteral("A"), QStringLiteral("Todos"), TDateTime(),
                                                  TDateTime(), 0))
    linhas << QStringList{QString::number(l.Codpedidovenda), l.Razaosocialnome, l.Cnpjcpf,
                          QString::number(l.Valortotalprodutos), QString::number(l.Descontoacrescimo),
                          QString::number(l.Valortotalpedido), bv::ToQDate(l.Datapedido.Val).toString(Qt::ISODate),
                          l.Nome, QString::number(l.Codvendedor), QString::number(l.Codformapagamento), l.Descricao,
                          QString::number(l.Codcliente), QString::number(l.Entrega)}
                  .join(u'|');
  EXPECT_EQ(linhas, QStringList{QStringLiteral(
                        "101|Maria Cliente|111.444.777-35|20|-1.1|18.9|2026-03-10|Beto Vendedor|3|1|Dinheiro|1|1")});
  // As the window shows it: the amounts in the money format, the day as dd/mm/yyyy; its payment likewise.
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  w.rgExibicao->button(0)->click(); // "Todos "
  w.rgStatus->button(1)->click();   // "Aberto"
  ASSERT_EQ(w.dgListaPedido->rowCount(), 1);
  QStringList celulas;
  for (int c = 0; c < w.dgListaPedido->columnCount(); ++c)
    celulas << w.dgListaPedido->item(0, c)->text();
  EXPECT_EQ(celulas.join(u'|'), QStringLiteral("101|Maria Cliente|111.444.777-35|20,00|-1,10|18,90|10/03/2026|Beto Vendedor"));
  ASSERT_EQ(w.dgListaPagamento->rowCount(), 1);
  EXPECT_EQ(w.dgListaPagamento->item(0, 0)->text() + u'|' + w.dgListaPagamento->item(0, 1)->text(),
            QStringLiteral("Dinheiro|18,90"));
  w.reject();
  // An order without its customer, seller or form of payment is listed all the same, those columns empty.
  Pedido(107, "A", 7);
  Executa(QStringLiteral("update pedidovenda set codcliente = null, codvendedor = null where codpedidovenda = 107"));
  QStringList sem;
  for (const auto& l : TDMPedido::QListaDavRetaguarda(QStringLiteral("A"), QStringLiteral("Todos"), TDateTime(),
                                                  TDateTime(), 0))
    if (l.Codpedidovenda == 107)
      sem << QStringList{l.Razaosocialnome, l.Cnpjcpf, l.Nome, l.Descricao, QString::number(l.Codcliente),
                         QString::number(l.Codvendedor), QString::number(l.Codformapagamento)}
                 .join(u'|');
  EXPECT_EQ(sem, QStringList{QStringLiteral("||||0|0|0")});
  // Its payments: the header's line, then a stored line without a form in its place, each without a description.
  const auto pagamentos = [] {
    QStringList r;
    for (const auto& l : TDMPedido::QListaPagamentoDavRetagaurda(107)) r << l.Descricao + u'|' + QString::number(l.Valorpago);
    return r;
  };
  EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("|7")});
  Executa(QStringLiteral("insert into pgtopedidovenda (codpedidovenda, valorpagamento) values (107, 6.5)"));
  EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("|6.5")});
}

TEST_F(TelaImportaPedido, ListsShowTheirWidestOrdinaryValuesWhole)
{
  Executa(QStringLiteral("update cliente set razaosocialnome = 'Maria Aparecida dos Santos Oliveira' where codcliente = 1;"
                         "update pedidovenda set valortotalprodutos = 12345.67, valortotalpedido = 12345.67, desconto = "
                         "1234.56 where codpedidovenda = 102;"
                         "update formapagamento set descricao = 'Cartão de Crédito Parcelado' where codformapagamento = 1"));
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.dgListaPedido->rowCount(), 2);
  EXPECT_EQ(bvtest::Cortados(&w), QStringList{});
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// The window's caption, size, colours, font, groups, choices, labels, titles and picture buttons.
TEST_F(TelaImportaPedido, TheWindowAsItIsBuilt)
{
  TFImportaPedido w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Importa DAV"));
  EXPECT_EQ(w.windowType(), Qt::Tool);
  // 1010 x 500, wider only where its controls ask more.
  EXPECT_GE(w.width(), 1010);
  EXPECT_EQ(w.height(), 500);
  EXPECT_EQ(w.font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(w.font().pointSize(), 8);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.grab().toImage().pixelColor(1, 1), QColor(102, 151, 216));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
  QStringList grupos;
  for (const QGroupBox* g : w.findChildren<QGroupBox*>()) grupos << g->title();
  EXPECT_EQ(grupos, (QStringList{QStringLiteral(" Ordenação "), QStringLiteral(" Exibir "), QStringLiteral(" Status "),
                                 QStringLiteral("Filtro Por Data"), QStringLiteral(" Pesquisa "), QStringLiteral(" Ação "),
                                 QStringLiteral(" Forma de Pagamento ")}));
  const auto itens = [](const QButtonGroup* g) {
    QStringList r;
    for (int i = 0; g->button(i); ++i) r << g->button(i)->text();
    return r << QString::number(g->checkedId());
  };
  EXPECT_EQ(itens(w.rgOrdenacao), (QStringList{QStringLiteral("Código"), QStringLiteral("Data"), QStringLiteral("Valor Total"),
                                              QStringLiteral("Razão Social"), QStringLiteral("Vendedor"), QStringLiteral("0")}));
  EXPECT_EQ(itens(w.rgExibicao),
            (QStringList{QStringLiteral("Todos "), QStringLiteral("Mês Atual"), QStringLiteral("Dia Atual"), QStringLiteral("2")}));
  EXPECT_EQ(itens(w.rgStatus),
            (QStringList{QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Fechado/Pronto"), QStringLiteral("0")}));
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Forma de Pagamento"), QStringLiteral("Data Inicial"),
                                  QStringLiteral("Data Final"), QStringLiteral("Código"), QStringLiteral("Razão Social / Nome"),
                                  QStringLiteral("F5 - Importar"), QStringLiteral("ESC - Sair")}));
  for (const char* dica : {"Label9", "Label5"}) {
    const QLabel* l = w.findChild<QLabel*>(QString::fromLatin1(dica));
    ASSERT_NE(l, nullptr) << dica;
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(128, 128, 128)) << dica;
    EXPECT_TRUE(l->font().bold()) << dica;
  }
  const auto titulos = [](const QTableWidget* g) {
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c) r << g->horizontalHeaderItem(c)->text();
    return r;
  };
  EXPECT_EQ(titulos(w.dgListaPedido),
            (QStringList{QStringLiteral("Código"), QStringLiteral("Razão Social / Nome"), QStringLiteral("CNPJ / CPF"),
                         QStringLiteral("Valor Produtos"), QStringLiteral("Des / Acres"), QStringLiteral("Valor Total"),
                         QStringLiteral("Data "), QStringLiteral("Vendedor")}));
  EXPECT_EQ(titulos(w.dgListaPagamento), (QStringList{QStringLiteral("Descrição"), QStringLiteral("Valor Pago")}));
  EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("pnPagamentos"))->width(), 234);
  for (const auto& [b, texto] : {std::pair{w.btnImportar, "Selecionada"}, std::pair{w.BitBtn1, "Todas"}}) {
    EXPECT_EQ(b->text(), QString::fromLatin1(texto));
    EXPECT_FALSE(b->icon().isNull()) << texto << ": a picture button";
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << texto;
  }
  EXPECT_FALSE(w.dblFormaPagamento->focusPolicy() & Qt::TabFocus);
  w.reject();
}

// Built while the data module's flag stands, the screen lists nothing; shown, it clears the flag and lists.
TEST_F(TelaImportaPedido, BuiltUnderTheBuildingFlagItListsOnlyOnceShown)
{
  TDMPedido::Criando = true;
  TFImportaPedido w;
  EXPECT_EQ(w.dgListaPedido->rowCount(), 0);
  EXPECT_TRUE(w.Regras.Linhas.empty());
  w.show();
  QApplication::processEvents();
  EXPECT_FALSE(TDMPedido::Criando);
  EXPECT_FALSE(w.Regras.Linhas.empty());
  w.reject();
}

// Opened, the window puts the focus on the code field; each of its notices has the one button that closes it.
TEST_F(TelaImportaPedido, OpensOnTheCodeFieldAndItsNoticesHaveOneButton)
{
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(QApplication::focusWidget(), w.edtCodigo);
  const struct {
    const char* aviso;
    std::function<void()> faz;
  } casos[] = {
      {"Código Não Localizado!",
       [&] {
         w.edtCodigo->setText(QStringLiteral("999"));
         emit w.edtCodigo->editingFinished();
       }},
      {"Data Inválida!",
       [&] {
         w.edtDataInicial->setText(QStringLiteral("31/02/2026"));
         w.edtDataFinal->setText(QStringLiteral("01/03/2026"));
         w.rgStatus->button(1)->click();
       }},
      {"Pedido não Localizado!", // the import's own refusal, shown by the window
       [&] {
         w.edtDataInicial->setText(QStringLiteral("01/01/2000"));
         w.edtDataFinal->setText(QStringLiteral("02/01/2000"));
         emit w.edtDataFinal->editingFinished();
         ASSERT_TRUE(Codigos(w).isEmpty());
         w.btnImportar->click();
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aviso);
    presenter->vistos.clear();
    c.faz();
    ASSERT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(c.aviso)});
    EXPECT_EQ(presenter->vistos.front().Tipo, TAPressioneESC);
  }
  w.reject();
}

// F3 and F5 on the focused field import the current order and shut the window.
class TelaImportaPedidoTecla : public TelaImportaPedido, public ::testing::WithParamInterface<int> {};

TEST_P(TelaImportaPedidoTecla, ImportsTheChosenOrderAndShutsTheWindow)
{
  presenter->padrao = true; // Sim to the question
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edtCodigo->setFocus();
  QTest::keyClicks(w.edtCodigo, "101");
  ASSERT_EQ(QApplication::focusWidget(), w.edtCodigo);
  QTest::keyClick(w.edtCodigo, Qt::Key(GetParam()));
  EXPECT_FALSE(w.isVisible());
  const int v = bv::pdv::CodVendaAberta();
  ASSERT_GT(v, 0);
  EXPECT_EQ(Itens(v), QStringList{QStringLiteral("1 x 1 @ 18.9 = 18.9 cfop 1")});
  EXPECT_EQ(Estado(101), QStringLiteral("F/%1/%1").arg(v));
}

INSTANTIATE_TEST_SUITE_P(Teclas, TelaImportaPedidoTecla, ::testing::Values(int(Qt::Key_F3), int(Qt::Key_F5)));

// "Todas": every listed order imported in turn without a question and its sale finished at once, its NFC-e
// authorised by the fake SEFAZ; with the order check on, the choice "NFC-e" holds while the batch runs (no
// sale becomes an order); a sale that cannot be finished stops the batch and asks the window to shut.
TEST_F(TelaImportaPedido, TodasImportsAndFinishesEveryListedOrder)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/importa-todas"));
  bv::LigaTablesOrderRoute(); // the order route decides how each sale ends
  Liga("configuracao2", "conferenciapdv");
  presenter->respostas = {{QStringLiteral("Deseja Importar como NFC-e ou Decidir a Cada Importação?"), true}};
  const auto autorizacoes = [&] { return estacao.Mensagens(QStringLiteral("NFeAutorizacao4")).size(); };
  {
    TFImportaPedido w;
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    presenter->vistos.clear();
    w.BitBtn1->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(presenter->vistos.empty());
    EXPECT_EQ(presenter->vistos.front().Texto, QStringLiteral("Deseja Importar como NFC-e ou Decidir a Cada Importação?"));
    EXPECT_EQ(presenter->vistos.front().Botao1 + u'|' + presenter->vistos.front().Botao2,
              QStringLiteral("NFC-e|Decidir a Cada"));
    EXPECT_EQ(autorizacoes(), 2);
    EXPECT_EQ(Texto(QStringLiteral(
                  "select string_agg(n.status, ',') from nfce n join pedidovenda p on p.codvenda = "
                  "n.codvenda where p.codpedidovenda in (101, 102)")),
              QStringLiteral("Transmitida,Transmitida"))
        << "NFC-e, never an order";
    EXPECT_FALSE(presenter->janelasVistas.contains(QStringLiteral("TFSelecionaTipoVenda"))) << "nor asked";
    EXPECT_FALSE(TFuncoesImportaPedido::ImportarTodasComoNFCe);
    EXPECT_EQ(bv::pdv::CodVendaAberta(), 0); // each sale finished, the till free
    EXPECT_EQ(Texto(QStringLiteral(
                  "select count(distinct codvenda) from pedidovenda where codpedidovenda in (101, 102) "
                  "and status = 'F'")),
              QStringLiteral("2"));
    EXPECT_TRUE(Codigos(w).isEmpty());
  }
  // Two new orders; the first sale is not authorised: the batch stops there and the window shuts.
  Pedido(105, "A", 18.9, 1);
  Item(105, 1, 1, 18.9, 18.9);
  Pedido(106, "A", 18.9, 1);
  Item(106, 1, 1, 18.9, 18.9);
  estacao.Sefaz().requisicoes.Clear();
  // Refused for its items' NCM, which SEFAZ does not know.
  estacao.Sefaz().NcmRecusado(QStringLiteral("09012100"));
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("105"), QStringLiteral("106")}));
  w.BitBtn1->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(autorizacoes(), 1);
  EXPECT_FALSE(TFuncoesImportaPedido::ImportarTodasComoNFCe);
  EXPECT_EQ(Estado(105), QStringLiteral("F/%1/%1").arg(bv::pdv::CodVendaAberta()));
  EXPECT_EQ(Estado(106), QStringLiteral("A/-/-"));
}

// The loading window's double that runs `aoEnviar` once, when it says the document is being sent.
class CarregandoAoEnviar final : public bv::app::IndicadorCarregando {
public:
  explicit CarregandoAoEnviar(std::function<void()> f) : aoEnviar(std::move(f)) {}
  void Cria() override { existe = true; }
  void Mostra() override {}
  void Fecha() override { existe = false; }
  bool Existe() const override { return existe; }
  void DefineTexto(const QString& t) override
  {
    if (t == QStringLiteral("Enviando Dados da NFC-e...") && aoEnviar) std::exchange(aoEnviar, {})();
  }

private:
  std::function<void()> aoEnviar;
  bool existe = false;
};

// Keys typed to the window while the first sale of "Todas" is sent (the issuing object lets the window
// messages run then): F5, Enter and Esc start no import and do not shut the window; the batch finishes both
// orders, each once.
TEST_F(TelaImportaPedido, KeysTypedWhileTodasSendsASaleAreNotActedUpon)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/importa-teclas"));
  bv::LigaTablesOrderRoute();
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  w.dgListaPedido->setCurrentCell(1, 0);
  QString durante;
  const auto antigo = bv::app::SetIndicadorCarregando(std::make_shared<CarregandoAoEnviar>([&] {
    // Typed as the messages run.
    QMetaObject::invokeMethod(
        &w,
        [&] {
          for (const int tecla : {Qt::Key_F5, Qt::Key_Return, Qt::Key_Escape})
            for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
              qt_handleKeyEvent(w.windowHandle(), tipo, tecla, Qt::NoModifier);
          durante = QStringLiteral("%1, asked [%2], orders in a sale %3")
                        .arg(w.isVisible() ? "shown" : "gone")
                        .arg(presenter->Textos().join(u'|'))
                        .arg(Texto(QStringLiteral(
                            "select count(*) from pedidovenda where codpedidovenda in (101, 102) "
                            "and codvenda is not null")));
        },
        Qt::QueuedConnection);
  }));
  presenter->vistos.clear();
  w.BitBtn1->click();
  bv::app::SetIndicadorCarregando(antigo);
  EXPECT_EQ(durante, QStringLiteral("shown, asked [], orders in a sale 1"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(estacao.Mensagens(QStringLiteral("NFeAutorizacao4")).size(), 2);
  EXPECT_EQ(Texto(QStringLiteral(
                "select count(distinct codvenda) from pedidovenda where codpedidovenda in (101, 102) "
                "and status = 'F'")),
            QStringLiteral("2"));
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
}

// Without the order check "Todas" asks nothing and every sale becomes an NFC-e, its receipt not printed (not
// even asked for where each sale's receipt is).
TEST_F(TelaImportaPedido, TodasWithoutTheOrderCheckAsksNothing)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/importa-sem-conferencia"));
  bv::LigaTablesOrderRoute();
  Liga("configuracao", "pdvperguntaimprimircupom");
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  presenter->vistos.clear();
  w.BitBtn1->click();
  EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join(u'|').toStdString();
  EXPECT_EQ(estacao.Mensagens(QStringLiteral("NFeAutorizacao4")).size(), 2);
  EXPECT_FALSE(TFuncoesImportaPedido::ImportarTodasComoNFCe);
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  w.reject();
}

// Orders "Todas" cannot import are passed over; what they gave is shown in one message once the batch ends,
// after the others were imported and finished.
TEST_F(TelaImportaPedido, TodasShowsTheRefusalsTogetherAtTheEnd)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/importa-recusas"));
  bv::LigaTablesOrderRoute();
  Pedido(105, "A", 10, 1);
  Executa(QStringLiteral("update pedidovenda set valortotalprodutos = 0 where codpedidovenda in (101, 105)"));
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("105")}));
  presenter->vistos.clear();
  w.BitBtn1->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Impossível Importar Pedido: 101 Zerado!\n"
                                                            "Impossível Importar Pedido: 105 Zerado!")});
  EXPECT_EQ(estacao.Mensagens(QStringLiteral("NFeAutorizacao4")).size(), 1);
  EXPECT_EQ(Estado(101), QStringLiteral("A/-/-"));
  EXPECT_EQ(Texto(QStringLiteral("select status from pedidovenda where codpedidovenda = 102")), QStringLiteral("F"));
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("105")})); // the list formed again
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  w.reject();
}

// A database failure in the middle of "Todas" ends the batch and is said; the sale finished before it stays
// finished, and the batch's NFC-e choice is off again.
TEST_F(TelaImportaPedido, TodasEndedByAFailureKeepsTheFinishedSales)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/importa-falha"));
  bv::LigaTablesOrderRoute();
  Liga("configuracao2", "conferenciapdv");
  presenter->respostas = {{QStringLiteral("Deseja Importar como NFC-e ou Decidir a Cada Importação?"), true}};
  Executa(QStringLiteral(
      "create function falha_102() returns trigger language plpgsql as $$ begin "
      "if new.codpedidovenda = 102 then raise exception 'falha de teste'; end if; return new; end $$;"
      "create trigger falha_102 before update on pedidovenda for each row execute function falha_102()"));
  struct Remove {
    ~Remove() { Executa(QStringLiteral("drop trigger falha_102 on pedidovenda; drop function falha_102()")); }
  } remove;
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  presenter->vistos.clear();
  w.BitBtn1->click();
  EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Erro ao importar o pedido"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(TFuncoesImportaPedido::ImportarTodasComoNFCe);
  EXPECT_EQ(estacao.Mensagens(QStringLiteral("NFeAutorizacao4")).size(), 1);
  EXPECT_EQ(Texto(QStringLiteral("select p.status || '/' || n.status from pedidovenda p join nfce n on n.codvenda = "
                                 "p.codvenda where p.codpedidovenda = 101")),
            QStringLiteral("F/Transmitida"));
  EXPECT_EQ(Estado(102), QStringLiteral("F/-/-"));
  w.reject();
}

// "Decidir a Cada": the batch leaves the choice to each sale, which the operator makes an order here; the
// batch's NFC-e choice is off while it runs, and none of the sales is sent to SEFAZ.
TEST_F(TelaImportaPedido, TodasDecidingEachSaleAsksForEachSale)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/importa-cada"));
  bv::LigaTablesOrderRoute();
  Liga("configuracao2", "conferenciapdv");
  Liga("configuracao2", "naoimprimirpedido");
  Executa(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie) values (90, '0', '0') "
                         "on conflict do nothing"));
  presenter->respostas = {{QStringLiteral("Deseja Importar como NFC-e ou Decidir a Cada Importação?"), false}};
  QList<bool> loteNFCe;
  for (int i = 0; i < 2; ++i)
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      EXPECT_EQ(p.Janela(), QStringLiteral("TFSelecionaTipoVenda"));
      loteNFCe << TFuncoesImportaPedido::ImportarTodasComoNFCe;
      return true; // as an order
    });
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  w.BitBtn1->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(loteNFCe, (QList<bool>{false, false})) << presenter->Textos().join(u'|').toStdString();
  EXPECT_TRUE(presenter->janelas.empty());
  EXPECT_EQ(estacao.Mensagens(QStringLiteral("NFeAutorizacao4")).size(), 0);
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(n.status, ',') from nfce n join pedidovenda p on p.codvenda = "
                                 "n.codvenda where p.codpedidovenda in (101, 102)")),
            QStringLiteral("Fechado,Fechado"));
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  w.reject();
}

// The seller and name orders and searches, "Mês Atual" emptying a typed period, an invalid period refused at
// the next refresh with the list kept, and the payment-form filter shown only with its setting.
TEST_F(TelaImportaPedido, SellerOrderNameSearchMonthAndInvalidPeriod)
{
  Executa(QStringLiteral("insert into vendedor (codvendedor, nome) values (4, 'Zilda Vendedora');"
                         "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (2, 'Zeca Comprador', '');"
                         "update pedidovenda set codvendedor = 4 where codpedidovenda = 102;"
                         "update pedidovenda set codcliente = 2 where codpedidovenda = 101"));
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.gbFiltroFormaPagamento->isHidden());
  // The sellers (Beto, Zilda) come in the other order than the customers (Maria, Zeca).
  w.rgOrdenacao->button(4)->click(); // "Vendedor"
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  w.rgOrdenacao->button(3)->click(); // "Razão Social"
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("102"), QStringLiteral("101")}));
  w.rgOrdenacao->button(0)->click();
  w.edtNome->setFocus();
  QTest::keyClicks(w.edtNome, QStringLiteral("ze"));
  EXPECT_EQ(w.Regras.CodigoAtual(), 101);
  EXPECT_EQ(w.dgListaPagamento->item(0, 1)->text(), QStringLiteral("18,90")) << "the payments of the order found";
  w.edtNome->clear();
  QTest::keyClicks(w.edtNome, QStringLiteral("MA"));
  EXPECT_EQ(w.Regras.CodigoAtual(), 102);
  // A text found only inside a name is no name's beginning: the list stays.
  w.edtNome->clear();
  QTest::keyClicks(w.edtNome, QStringLiteral("comprador"));
  EXPECT_EQ(w.Regras.CodigoAtual(), 102);
  w.edtNome->clear();
  QTest::keyClicks(w.edtNome, QStringLiteral("MA"));
  // Every name begins with a text rubbed out: the first order is taken.
  QTest::keyClick(w.edtNome, Qt::Key_Backspace);
  QTest::keyClick(w.edtNome, Qt::Key_Backspace);
  EXPECT_EQ(w.Regras.CodigoAtual(), 101);

  // A typed period of the past, then "Mês Atual": the dates emptied, this month's orders.
  w.edtDataInicial->setText(QStringLiteral("01/01/2000"));
  w.edtDataFinal->setText(QStringLiteral("02/01/2000"));
  emit w.edtDataInicial->editingFinished();
  EXPECT_TRUE(Codigos(w).isEmpty());
  w.rgExibicao->button(1)->click();
  EXPECT_EQ(w.edtDataInicial->text(), QStringLiteral("//"));
  EXPECT_EQ(w.edtDataFinal->text(), QStringLiteral("//"));
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")})); // 103 is 40 days old
  // "Dia Atual" empties a typed period as well.
  w.edtDataInicial->setText(QStringLiteral("01/01/2000"));
  w.edtDataFinal->setText(QStringLiteral("02/01/2000"));
  emit w.edtDataFinal->editingFinished();
  ASSERT_TRUE(Codigos(w).isEmpty());
  w.rgExibicao->button(2)->click();
  EXPECT_EQ(w.edtDataInicial->text() + w.edtDataFinal->text(), QStringLiteral("////"));
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  w.rgExibicao->button(1)->click();

  // A period with an impossible date: the next refresh says so and keeps the list.
  w.edtDataInicial->setText(QStringLiteral("31/02/2026"));
  w.edtDataFinal->setText(QStringLiteral("01/03/2026"));
  emit w.edtDataFinal->editingFinished(); // not both valid: nothing
  presenter->vistos.clear();
  w.rgStatus->button(1)->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Data Inválida!")});
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  EXPECT_EQ(w.rgExibicao->checkedId(), 1);
  // So does a valid start with an impossible end.
  w.edtDataInicial->setText(QStringLiteral("01/03/2026"));
  w.edtDataFinal->setText(QStringLiteral("31/04/2026"));
  presenter->vistos.clear();
  w.rgStatus->button(0)->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Data Inválida!")});
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  w.reject();

  // With its setting the payment-form filter shows the forms and lists the orders of the one chosen.
  Liga("configuracao", "pdvfiltroformapagamentopedido");
  RelerCaixa();
  TFImportaPedido f;
  f.show();
  QApplication::processEvents();
  EXPECT_FALSE(f.gbFiltroFormaPagamento->isHidden());
  EXPECT_EQ(f.dblFormaPagamento->currentData().toInt(), 0);
  f.rgExibicao->button(0)->click(); // "Todos "
  EXPECT_EQ(Codigos(f), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
  f.dblFormaPagamento->setCurrentIndex(f.dblFormaPagamento->findData(2));
  EXPECT_EQ(Codigos(f), QStringList{QStringLiteral("103")});
  f.reject();
}

// Three orders whose sellers, customers and codes each run in another order: "Vendedor" follows the sellers'
// names, "Razão Social" the customers', "Código" the codes.
TEST_F(TelaImportaPedido, EachOrderingFollowsItsOwnColumn)
{
  Executa(QStringLiteral("insert into vendedor (codvendedor, nome) values (4, 'Zilda Vendedora'), (5, 'Ana Vendedora');"
                         "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (2, 'Zeca Comprador', ''),"
                         " (3, 'Lia Compradora', '');"
                         "update pedidovenda set codcliente = 2 where codpedidovenda = 101;"
                         "update pedidovenda set codvendedor = 4 where codpedidovenda = 102;"
                         "update pedidovenda set codcliente = 3, codvendedor = 5 where codpedidovenda = 103"));
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  w.rgExibicao->button(0)->click(); // "Todos ": 103 is 40 days old
  const struct {
    int escolha;
    QStringList codigos;
  } casos[] = {
      {4, {QStringLiteral("103"), QStringLiteral("101"), QStringLiteral("102")}}, // Ana, Beto, Zilda
      {3, {QStringLiteral("103"), QStringLiteral("102"), QStringLiteral("101")}}, // Lia, Maria, Zeca
      {0, {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}},
  };
  for (const auto& c : casos) {
    w.rgOrdenacao->button(c.escolha)->click();
    EXPECT_EQ(Codigos(w), c.codigos) << w.rgOrdenacao->button(c.escolha)->text().toStdString();
  }
  w.reject();
}

// "Mês Atual" lists this month from its first day to its last, whatever day today is.
TEST_F(TelaImportaPedido, TheCurrentMonthRunsFromItsFirstToItsLastDay)
{
  const struct {
    int cod;
    const char* dia;
  } dias[] = {
      {107, "date_trunc('month', current_date) - interval '1 day'"}, // the last day of the month before
      {108, "date_trunc('month', current_date)"},
      {109, "date_trunc('month', current_date) + interval '1 month' - interval '1 day'"},
      {110, "date_trunc('month', current_date) + interval '1 month'"}, // the first day of the next month
  };
  for (const auto& d : dias) {
    Pedido(d.cod, "A", 10, 1);
    Executa(QStringLiteral("update pedidovenda set datapedido = %1 where codpedidovenda = %2")
                .arg(QLatin1String(d.dia))
                .arg(d.cod));
  }
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  w.rgExibicao->button(1)->click();
  EXPECT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("108"),
                                     QStringLiteral("109")}));
  w.reject();
}

// A click on a column's title orders the list by that column, each column by its own value.
TEST_F(TelaImportaPedido, EachColumnsTitleOrdersTheListByThatColumn)
{
  Executa(QStringLiteral(
      "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (2, 'Ana', '999'), (3, 'Zeca', '000');"
      "insert into vendedor (codvendedor, nome) values (4, 'Ana V'), (5, 'Caio V');"
      "update pedidovenda set codcliente = 1, codvendedor = 5, valortotalprodutos = 30, descontoacrescimo = -1, "
      "valortotalpedido = 40, datapedido = current_date - 10 where codpedidovenda = 101;"
      "update pedidovenda set codcliente = 3, codvendedor = 4, valortotalprodutos = 10, descontoacrescimo = 2, "
      "valortotalpedido = 37.8 where codpedidovenda = 102;"
      "update pedidovenda set codcliente = 2, codvendedor = 3, valortotalprodutos = 20, descontoacrescimo = -3, "
      "valortotalpedido = 5.49 where codpedidovenda = 103"));
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  w.rgExibicao->button(0)->click(); // "Todos "
  const QStringList ordens[] = {
      {"101", "102", "103"}, // Código
      {"103", "101", "102"}, // Razão Social / Nome
      {"102", "101", "103"}, // CNPJ / CPF
      {"102", "103", "101"}, // Valor Produtos
      {"103", "101", "102"}, // Des / Acres
      {"103", "102", "101"}, // Valor Total
      {"103", "101", "102"}, // Data
      {"102", "103", "101"}, // Vendedor
  };
  for (const int coluna : {7, 6, 5, 4, 3, 2, 1, 0}) {
    SCOPED_TRACE(w.dgListaPedido->horizontalHeaderItem(coluna)->text().toStdString());
    emit w.dgListaPedido->horizontalHeader()->sectionClicked(coluna);
    EXPECT_EQ(Codigos(w), ordens[coluna]);
    EXPECT_EQ(w.Regras.CodigoAtual(), ordens[coluna].last().toInt()) << "on the last row";
  }
  w.reject();
}

// A typed period lists the orders from its first day to its last, both included; leaving either date field
// while the other date is empty or not a date refreshes nothing and says nothing.
TEST_F(TelaImportaPedido, ATypedPeriodRunsFromItsStartToItsEndAndAHalfPeriodRefreshesNothing)
{
  const struct {
    int cod, dias; // days after order 103
  } pedidos[] = {{111, 20}, {112, 21}, {113, -1}};
  for (const auto& p : pedidos) {
    Pedido(p.cod, "A", 10, 1);
    Executa(QStringLiteral("update pedidovenda set datapedido = (select datapedido from pedidovenda where "
                           "codpedidovenda = 103) + %1 where codpedidovenda = %2")
                .arg(p.dias)
                .arg(p.cod));
  }
  const auto dia = [](int cod) {
    return Texto(QStringLiteral("select to_char(datapedido, 'DD/MM/YYYY') from pedidovenda where codpedidovenda = %1")
                     .arg(cod));
  };
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  w.edtDataInicial->setText(dia(103));
  w.edtDataFinal->setText(dia(111));
  emit w.edtDataFinal->editingFinished();
  const QStringList periodo{QStringLiteral("103"), QStringLiteral("111")};
  ASSERT_EQ(Codigos(w), periodo);
  const struct {
    QLineEdit *sai, *outra;
    const char* texto;
  } casos[] = {
      {w.edtDataInicial, w.edtDataFinal, ""},
      {w.edtDataInicial, w.edtDataFinal, "31/02/2026"},
      {w.edtDataFinal, w.edtDataInicial, ""},
      {w.edtDataFinal, w.edtDataInicial, "31/02/2026"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.sai->objectName().toStdString() + " / " + k.texto);
    const QString antes = k.outra->text();
    k.outra->setText(QString::fromLatin1(k.texto));
    presenter->vistos.clear();
    emit k.sai->editingFinished();
    EXPECT_EQ(Codigos(w), periodo);
    EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join(u'|').toStdString();
    k.outra->setText(antes);
  }
  w.reject();
}

// The guards come first: without the operator's shift neither action imports or asks anything. "Todas" on an
// empty list asks nothing, even with the order check on; a refused "Selecionada" shows the refusal and keeps
// the window open.
TEST_F(TelaImportaPedido, GuardsAnEmptyListAndARefusalKeepTheWindowOpen)
{
  Liga("configuracao2", "conferenciapdv");
  {
    TFImportaPedido w;
    w.show();
    QApplication::processEvents();
    w.edtDataInicial->setText(QStringLiteral("01/01/2000"));
    w.edtDataFinal->setText(QStringLiteral("02/01/2000"));
    emit w.edtDataFinal->editingFinished();
    ASSERT_TRUE(Codigos(w).isEmpty());
    EXPECT_EQ(w.dgListaPagamento->rowCount(), 0); // the payments of no order
    presenter->vistos.clear();
    w.BitBtn1->click();
    EXPECT_TRUE(presenter->vistos.empty());
    EXPECT_TRUE(w.isVisible());
    w.btnImportar->click(); // no order: refused, said, the window stays
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Pedido não Localizado!")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
    w.reject();
  }
  Liga("configuracao", "supervisor");
  Executa(QStringLiteral("update caixa set operadoraberto = false"));
  RelerCaixa();
  TFImportaPedido w;
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(w), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  presenter->vistos.clear();
  LinhaStatus linha;
  TelaPrincipal = &linha;
  struct Solta {
    ~Solta() { TelaPrincipal = nullptr; }
  } solta;
  w.btnImportar->click();
  EXPECT_EQ(linha.texto, QStringLiteral(" Abra o operador...., Pressione F12."));
  linha.texto.clear();
  w.BitBtn1->click();
  EXPECT_EQ(linha.texto, QStringLiteral(" Abra o operador...., Pressione F12."));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(presenter->Textos(), (QStringList{QStringLiteral("Abra o operador!"), QStringLiteral("Abra o operador!")}));
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  EXPECT_EQ(Estado(101), QStringLiteral("A/-/-"));
  w.reject();

  // The shift open but the drawer over its limit, its release refused: neither action imports or asks.
  bvtest::caixa::TurnoDeOutroOperador(false);
  Liga("configuracao", "retiradadecaixaobrigatorio");
  Liga("configuracao", "valormaximocaixa", "0");
  RelerConfiguracao();
  RelerCaixa();
  TFImportaPedido cheio;
  cheio.show();
  QApplication::processEvents();
  ASSERT_EQ(Codigos(cheio), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
  presenter->padrao = false;
  presenter->vistos.clear();
  presenter->autorizacoesVistas.clear();
  cheio.btnImportar->click();
  cheio.BitBtn1->click();
  EXPECT_TRUE(cheio.isVisible());
  const QString limite = QStringLiteral("Realize Retirada de Caixa ou Solicite a Liberação!");
  EXPECT_EQ(presenter->Textos(), (QStringList{limite, limite}));
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 2u) << "the administrator was asked for each";
  EXPECT_EQ(bv::pdv::CodVendaAberta(), 0);
  EXPECT_EQ(Estado(101), QStringLiteral("A/-/-"));
  EXPECT_EQ(Estado(102), QStringLiteral("F/-/-"));
  cheio.reject();
}

} // namespace

} // namespace test_importapedidojanela
