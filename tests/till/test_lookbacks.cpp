// The look-backs of the main window: a previous receipt's items brought into the open sale, a customer's
// credit, and the gift lists.
#include "ambiente_caixa.h"
#include "support/bvTestConnection.h"
#include "till/uConsultaClienteLimiteRegras.h"
#include "till/uItensCupomAnteriorRegras.h"
#include "till/uListaPresentesRegras.h"
#include "till/uSelecionaAdicionaisRegras.h"

namespace test_lookbacks {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using ImportaCupom = bvtest::AmbienteCaixa;

// The presenter's answers are stored under the exact question text, so this string must match what
// Confirma asks, letter for letter. A test sets its answer here before it calls Confirma.
const QString kPergunta = QStringLiteral("Deseja Registrar os Itens Acima em um novo Cupom?");

// A scanned sale of the till, then its receipt imported into a new sale: the same items, prices, taxes
// and stock movement as scanned items, with the item discount and surcharge kept.
TEST_F(ImportaCupom, APreviousReceiptsItemsAreRegisteredAsScannedOnes)
{
  // The code of the first sale is kept, because every later change and comparison is made on that
  // sale. The scan text "2*" before the bar code gives a quantity of 2, so the sale holds product
  // 1 twice and product 2 once.
  const int anterior = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2*7890000000017", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
  const bvtest::sql::Valores v{{"v", anterior}};
  // Non-zero values are written straight into the stored item, so the comparison at the end would
  // show a discount or surcharge lost on the way.
  Executa("update produtovenda set descontoitem = 1.5, acrescimoitem = 0.25 where codvenda = :v and "
          "codproduto = 1",
          v);
  Executa("update venda set numeronf = 77 where codvenda = :v", v);
  Executa("update produtovenda set infadprod = 'lote 5' where codvenda = :v and codproduto = 2", v);
  // A third item is stored with statusatualizado true, the mark of a cancelled item. It is there
  // to be left out: the receipt has three rows, and the import must list two.
  Executa("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
          "statusatualizado) values (:v, 3, 1, 16.9, 16.9, true)",
          v);
  // The till is freed from the scanned sale, so that the import has to start a sale of its own.
  // The stock is noted only afterwards, which leaves the import as the sole cause of a later
  // difference.
  PDV::LiberaCaixa();
  const QString estoque = Texto(
      "select string_agg(quantidade::text, ' ' order by codproduto) from produto where codproduto in (1, 2)");

  TItensCupomAnteriorRegras j;
  // Mostrado fills the list of tills, which the steps below need to set CodCaixa.
  j.Mostrado();
  EXPECT_FALSE(j.TipoVisivel);
  ASSERT_EQ(j.Caixas.size(), 1u);
  // The presenter collects its messages until vistos is cleared. Each step clears it first, so
  // that Textos holds only what that step showed.
  presenter->vistos.clear();
  j.Localiza("77");
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe o Caixa e Nº NF"}) << "no till chosen";
  j.CodCaixa = j.Caixas[0].Codcaixa;
  presenter->vistos.clear();
  j.Localiza(" ");
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe o Caixa e Nº NF"}) << "no number";
  presenter->vistos.clear();
  j.Localiza("78");
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("NF Não Localizada Ou Sem Itens!")});
  presenter->vistos.clear();
  // With an empty item list Confirma stops at this one message: the question of kPergunta is not
  // among the texts, so it was never asked.
  EXPECT_FALSE(j.Confirma());
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Não Existem Itens a Serem Importados!")});
  j.Pedido = true;
  j.Localiza("77");
  EXPECT_TRUE(j.Itens.empty()) << "\"Pedido\" finds sales of model 0 only";
  // The same sale on an order series: found under "Pedido" and no more under "NFC-e".
  Executa("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (90, '0', '1', 1)");
  // The sale keeps its number and till and changes only its series. Whether it is found now
  // depends on the model of that series alone, 0 here and 65 after the series is put back.
  Executa("update venda set codmodeloserie = 90 where codvenda = :v", v);
  j.Localiza("77");
  EXPECT_EQ(j.Itens.size(), 2u) << "\"Pedido\" finds the sale of model 0";
  j.Pedido = false;
  j.Localiza("77");
  EXPECT_TRUE(j.Itens.empty()) << "\"NFC-e\" finds sales of model 65 only";
  Executa("update venda set codmodeloserie = (select codmodeloserie from caixa) where codvenda = :v", v);
  // Receipt 77 of another till is not this one's.
  const bvtest::sql::Valores outro{{"o", anterior + 100}};
  // This sale shares the series and the number 77 with the first one and differs by its till,
  // codcaixa + 1. Its single item is product 3, which makes it easy to tell from the other receipt
  // if the wrong one is found.
  Executa("insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) select :o, codcaixa + 1, "
          "codmodeloserie, 77 from caixa",
          outro);
  Executa("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal) values "
          "(:o, 3, 1, 16.9, 16.9)",
          outro);
  j.Pedido = false;
  j.Localiza("77");
  ASSERT_EQ(j.Itens.size(), 2u) << "the cancelled item stays behind";
  // The till chosen in the drop-down, not the station's: that till's receipt 77.
  j.CodCaixa = Texto("select codcaixa + 1 from caixa").toInt();
  j.Localiza("77");
  ASSERT_EQ(j.Itens.size(), 1u);
  EXPECT_EQ(j.Itens[0].Codproduto, 3);
  // The station's own till is chosen again and the search repeated, because Confirma imports
  // whatever Itens holds at that moment. Otherwise product 3 of the other till would be imported.
  j.CodCaixa = j.Caixas[0].Codcaixa;
  j.Localiza("77");

  presenter->respostas[kPergunta] = false;
  presenter->vistos.clear();
  EXPECT_FALSE(j.Confirma());
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TASimNao}) << "asked with \"Sim\" and \"Não\"";
  // The answer "no" must leave only the first sale. The hand-made sale of the other till is
  // excluded from the count.
  EXPECT_EQ(Texto("select count(*) from venda where codvenda <> :o", outro), "1");
  presenter->respostas[kPergunta] = true;
  presenter->vistos.clear();
  EXPECT_TRUE(j.Confirma());
  EXPECT_EQ(presenter->Textos().last(), "Itens Importados Com Sucesso!");
  // The new sale is found by the highest code. The hand-made one has to be excluded, since its
  // code, 100 above the first sale's, could otherwise be taken for the new one.
  const int nova = Texto("select max(codvenda) from venda where codvenda <> :o", outro).toInt();
  ASSERT_NE(nova, anterior) << "no sale was open: one was started";
  EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
  // Each item becomes one text and the texts are joined in sale order, so two sales can be
  // compared as a whole. The coalesce calls matter: in SQL a null joined with || makes the whole
  // text null, and string_agg would then drop that item silently. The last condition leaves out
  // the cancelled item.
  const QString colunas = QStringLiteral("select string_agg(codproduto || ' ' || quantidade || ' ' || "
                                         "valorunitario || ' ' || coalesce(descontoitem, 0) "
                                         "|| ' ' || coalesce(acrescimoitem, 0) || ' ' || coalesce(codcfop, "
                                         "0) || ' ' || coalesce(cti, '') || ' ' || "
                                         "coalesce(aliquotaicms, 0) || ' ' || coalesce(codigobarra, '') || ' ' || "
                                         "coalesce(infadprod, ''), ' | ' order by sequencia) from "
                                         "produtovenda where codvenda = :v and statusatualizado "
                                         "is null");
  EXPECT_EQ(Texto(colunas, {{"v", nova}}), Texto(colunas, v));
  EXPECT_NE(Texto("select string_agg(quantidade::text, ' ' order by codproduto) from produto where "
                  "codproduto in (1, 2)"),
            estoque)
      << "the stock moves as for a scanned item";
  // A sale in progress takes the items itself: no other sale is started.
  EXPECT_TRUE(j.Confirma());
  // The highest code is unchanged, so the second import went into the sale that the first one
  // opened.
  EXPECT_EQ(Texto("select max(codvenda) from venda where codvenda <> :o", outro).toInt(), nova);
  // Confirma does not empty the list, so the same two items are registered again: 2 + 2 = 4.
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v and statusatualizado is null",
                  {{"v", nova}}),
            "4");
}

// The receipt's items are listed in their sale order, whatever order their rows were stored in.
TEST_F(ImportaCupom, TheItemsAreListedInTheirSalesOrder)
{
  // The rows are stored as products 2, 3, 1 with sequences 8802, 8803, 8801. Sorted by sequencia
  // they must come out as 1, 2, 3.
  Executa("insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) select 880, codcaixa, codmodeloserie, 88 "
          "from caixa;"
          "insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal) values "
          "(880, 2, 8802, 1, 5.49, 5.49), (880, 3, 8803, 1, 16.9, 16.9), (880, 1, 8801, 1, 18.9, 18.9)");
  TItensCupomAnteriorRegras j;
  j.Mostrado();
  ASSERT_EQ(j.Caixas.size(), 1u);
  j.CodCaixa = j.Caixas[0].Codcaixa;
  j.Localiza("88");
  QStringList produtos;
  for (const auto& i : j.Itens) produtos << QString::number(i.Codproduto);
  EXPECT_EQ(produtos, (QStringList{"1", "2", "3"}));
}

// An item the registration refuses is passed over: the next one is registered and the import succeeds.
TEST_F(ImportaCupom, ARefusedItemIsSkippedAndTheNextOneRegistered)
{
  // The items are put into the list by hand, without Localiza. Confirma works from Itens alone, so
  // no stored receipt is needed.
  TItensCupomAnteriorRegras j;
  // The price and the total are both 0, which is what the registration refuses. The next item is
  // valid: 2 x 5.49 = 10.98.
  j.Itens.push_back({1, "Café", 1, 0, 0, 0, 0, {}, {}});
  j.Itens.push_back({2, "Açúcar", 2, 5.49, 10.98, 0, 0, {}, {}});
  presenter->respostas[kPergunta] = true;
  presenter->vistos.clear();
  EXPECT_TRUE(j.Confirma());
  const QStringList textos = presenter->Textos();
  EXPECT_TRUE(textos.contains(QString::fromUtf8("Impossível Registrar Produto com Valor Total Zerado")))
      << textos.join(" | ").toStdString();
  // The refusal of one item does not change the closing message, nor the true result of Confirma.
  EXPECT_EQ(textos.last(), "Itens Importados Com Sucesso!");
  EXPECT_EQ(Itens(Texto("select max(codvenda) from venda").toInt()), QStringList{"2 x 2 = 10.98"});
}

// An imported item is offered its add-ons as a typed one is, and stands as an item of its own.
TEST_F(ImportaCupom, AnImportedItemIsOfferedItsAddOns)
{
  Liga("configuracao2", "pdv_adicionais_produto");
  Executa("insert into grupo (codgrupo, nomegrupo) values (91, 'Extras') on conflict do nothing;"
          "insert into produtogrupoadicionais (codproduto, codgrupo, tipo, quantidademinima, quantidademaxima, "
          "posicao) values (2, 91, 'Pago', 0, 1, 1)");
  int oferecido = 0;
  // The handler answers the window that the import opens. A dynamic_cast to a reference throws
  // when the type differs, so another window here would fail the test instead of being misread. It
  // answers false, and the item is imported all the same.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    const auto& a = dynamic_cast<const TSelecionaAdicionaisRegras&>(p);
    oferecido = a.ProdPrincipal.Codproduto;
    return false;
  });
  TItensCupomAnteriorRegras j;
  j.Itens.push_back({2, "Açúcar", 2, 5.49, 10.98, 0, 0, {}, {}});
  presenter->respostas[kPergunta] = true;
  EXPECT_TRUE(j.Confirma());
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaAdicionais"});
  EXPECT_EQ(oferecido, 2);
  // A null and a 0 both mean that the item hangs on no main item, hence the coalesce.
  EXPECT_EQ(Texto("select coalesce(sequenciaprincipal, 0) from produtovenda where codproduto = 2"), "0")
      << "no main item";
}

// No sale open and its start refused (a seller is compulsory): nothing is imported.
TEST_F(ImportaCupom, ARefusedSaleStartImportsNothing)
{
  Liga("configuracao", "informavendedorcupomfiscal");
  Liga("configuracao", "bloqueiavendasemvendedor");
  TItensCupomAnteriorRegras j;
  j.Itens.push_back({2, "Açúcar", 2, 5.49, 10.98, 0, 0, {}, {}});
  presenter->respostas[kPergunta] = true;
  presenter->vistos.clear();
  EXPECT_FALSE(j.Confirma());
  // The order of the texts is part of the check: the operator is asked first, and the start of the
  // sale is tried only after the "yes".
  EXPECT_EQ(presenter->Textos(),
            (QStringList{kPergunta, QString::fromUtf8("Impossível Iniciar Venda sem Informar Vendedor!")}));
  EXPECT_EQ(Texto("select count(*) from venda"), "0");
  EXPECT_EQ(Texto("select count(*) from produtovenda"), "0");
}

// Two states of the till stop the import before anything is asked: no open shift, and a shift
// whose drawer must be emptied first. In both cases the refusal is the only message and no sale is
// created.
TEST_F(ImportaCupom, NoImportWithoutTheOperatorsShift)
{
  Liga("configuracao", "supervisor");
  TItensCupomAnteriorRegras j;
  j.Itens.push_back({1, "Café", 1, 18.9, 18.9, 0, 0, {}, {}});
  EXPECT_FALSE(j.Confirma());
  EXPECT_EQ(tela.texto, " Abra o operador...., Pressione F12.");
  EXPECT_EQ(presenter->Textos(), QStringList{"Abra o operador!"});
  EXPECT_EQ(Texto("select count(*) from venda"), "0");
  // A shift under operator control whose drawer reached the shop's maximum, not released.
  Executa("update configuracao set retiradadecaixaobrigatorio = true, valormaximocaixa = 0;"
          "delete from movimentoacumulado where codmovimentoacumulado = 900; insert into movimentoacumulado "
          "(codmovimentoacumulado, codcaixa, codfuncionario, datainicial, saldofinal, supervisor, retaguarda) "
          "values (900, 1, 5, now(), 0, true, false); update caixa set operadoraberto = true, "
          "codmovimentoacumulado = 900");
  // The settings were changed directly in the database, so they are read again before the next
  // attempt.
  RelerConfiguracao();
  presenter->vistos.clear();
  // The balance is 0 and the maximum is 0, so the limit already counts as reached when the two are
  // equal.
  EXPECT_FALSE(j.Confirma());
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Realize Retirada de Caixa ou Solicite a Liberação!")});
  EXPECT_EQ(Texto("select count(*) from venda"), "0");
}

// Three customers cover the cases of the credit rules: 40 is active with open and paid debts, 41
// is inactive with one open debt, and 42 has no limit at all. The limite and limitecalculado
// values differ on purpose, so a test can tell which one was used.
class Credito : public bvtest::AmbienteCaixa {
protected:
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    // Old debts are removed first, so the sums come from these rows alone. Customer 40 owes 150 +
    // 50, as the 70 is fully received; customer 41 owes 120.
    Executa("delete from contasareceber; delete from cliente where codcliente >= 40;"
            "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo, limite, limitecalculado, "
            "observacao) "
            "values (40, 'ANA MARIA', '111.444.777-35', false, 1000, 640, 'paga no dia 10'), "
            "(41, 'Bruno', '529.982.247-25', true, 500, 300, null), (42, 'Carla', '11.222.333/0001-81', "
            "false, null, "
            "null, null);"
            "insert into contasareceber (codcliente, valor, valorrecebido) values (40, 150, 0), (40, 50, 0), "
            "(40, 70, 70), (41, 120, 0)");
  }
};

TEST_F(Credito, TheAvailableCreditOnlineAndOffline)
{
  // Online, the credit is the limit less what is still owed: 1000 - 200 = 800 for customer 40, and
  // 500 - 120 = 380 for customer 41.
  EXPECT_DOUBLE_EQ(PDV::SaldoCreditoCliente(40), 800);
  EXPECT_DOUBLE_EQ(PDV::SaldoCreditoCliente(41), 380);
  EXPECT_DOUBLE_EQ(PDV::SaldoCreditoCliente(42), 0) << "no limit";
  Executa("update caixa set pdvoffline = true, ip = '10.0.0.9', nomedb = ' '");
  // The till's row was changed by SQL, so it is read again before each check that depends on it.
  RelerCaixa();
  EXPECT_FALSE(PDV::CaixaOffline()) << "a blank database name is no offline till";
  EXPECT_DOUBLE_EQ(PDV::SaldoCreditoCliente(41), 380);
  Executa("update caixa set nomedb = 'loja'");
  RelerCaixa();
  EXPECT_TRUE(PDV::CaixaOffline());
  // Offline, the stored limitecalculado is returned as it stands, 300 and then 640, and the open
  // debts are not subtracted from it.
  EXPECT_DOUBLE_EQ(PDV::SaldoCreditoCliente(41), 300);
  EXPECT_DOUBLE_EQ(PDV::SaldoCreditoCliente(40), 640);
  // Each of the three is needed: the flag, the host and the database's name.
  const struct {
    const char* ajuste;
    bool offline;
  } casos[] = {
      {"update caixa set pdvoffline = false, ip = '10.0.0.9', nomedb = 'loja'", false},
      {"update caixa set pdvoffline = true, ip = '  ', nomedb = 'loja'", false},
      {"update caixa set pdvoffline = true, ip = null, nomedb = 'loja'", false},
      {"update caixa set pdvoffline = true, ip = ' 10.0.0.9 ', nomedb = ' loja '", true},
  };
  // Each case sets all three columns, so none depends on what the one before it left behind.
  // Blanks around a host or name do no harm, while a value of blanks only counts as missing.
  for (const auto& c : casos) {
    Executa(c.ajuste);
    RelerCaixa();
    EXPECT_EQ(PDV::CaixaOffline(), c.offline) << c.ajuste;
    EXPECT_DOUBLE_EQ(PDV::SaldoCreditoCliente(41), c.offline ? 300 : 380) << c.ajuste;
  }
}

TEST_F(Credito, TheLookUpFollowsTheTypedNameOrDocument)
{
  Executa("insert into cliente (codcliente, razaosocialnome) values (43, 'MARIA JOSÉ')");
  TConsultaClienteLimiteRegras j;
  j.Mostrado();
  ASSERT_GE(j.Clientes.size(), 3u);
  // Atual is an index into Clientes, not a customer code. After Mostrado it points to the first
  // customer by name.
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Razaosocialnome, "ANA MARIA");
  EXPECT_EQ(j.Disponivel, "800,00");
  // The beginning of a document is enough. The limit and the available credit must then be worked
  // out anew for the customer found.
  j.LocalizaDocumento("529.982");
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 41);
  EXPECT_EQ(j.Limite, "500,00");
  EXPECT_EQ(j.Disponivel, "380,00") << "the customer found, not the one shown before";
  // The situation shown comes from the inativo column, which is true for customer 41 and false for
  // customer 40.
  EXPECT_EQ(TConsultaClienteLimiteRegras::Situacao(j.Clientes[size_t(j.Atual)]), "Bloqueado");
  j.LocalizaNome("ana");
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 40) << "case ignored, the beginning of the name";
  EXPECT_EQ(j.Limite, "1.000,00");
  EXPECT_EQ(TConsultaClienteLimiteRegras::Situacao(j.Clientes[size_t(j.Atual)]), "Ativo");
  j.LocalizaNome("maria");
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 43) << "not the first name that holds it elsewhere";
  j.LocalizaNome("maria");
  // Every text begins with an empty one, so without a rule of its own an empty search would jump
  // to another row.
  j.LocalizaDocumento("");
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 43) << "an empty document moves nothing";
  // Two names and two documents beginning alike: the first in the list's order is taken.
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (46, 'ANA PAULA', null), "
          "(47, 'Zilda', '529.982.000-00')");
  // The customers are loaded by Mostrado, so it is called again after each insert to bring the new
  // rows into the list.
  j.Mostrado();
  j.LocalizaNome("ana");
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 40);
  j.LocalizaDocumento("529.982");
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 41);
  // Listed by name: a later code whose name comes first opens the list.
  Executa("insert into cliente (codcliente, razaosocialnome) values (44, 'AAB Comércio')");
  j.Mostrado();
  // The current row was customer 41 before the reload, so this also shows that Mostrado goes back
  // to the top of the list.
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 44);
  // A document with letters is found in either case.
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (45, 'Zeta', '12.ABC.345/01DE-35')");
  j.Mostrado();
  j.LocalizaDocumento("12.abc");
  EXPECT_EQ(j.Clientes[size_t(j.Atual)].Codcliente, 45);
}

// The gift lists read only the station: the shop without the data module.
class Presentes : public bvtest::EstacaoLoja {
protected:
  void SetUp() override
  {
    EstacaoLoja::SetUp();
    Executa(
        "delete from produtopresente; delete from presente;"
        // Stored against the order of their codes, as the lists are listed.
        "insert into presente (codpresente, nome1, nome2) values (5, 'Alice', 'Bruno'), (3, 'Joana', "
        "'Pedro');"
        "insert into produtopresente (codpresente, codproduto, quantidade, qtdcomprado) values (3, 2, 5, 1), "
        "(3, 1, 2, 0), (5, 2, 4, 0)");
  }
  // Reads how much of product 2 has been bought on a list, list 3 by default. The cast to float
  // drops trailing zeros, so the text is "3" or "1.5" whatever scale the column has.
  static QString Comprado(int lista = 3)
  {
    return Texto(QStringLiteral("select qtdcomprado::float from produtopresente where codproduto = 2 and "
                                "codpresente = %1")
                     .arg(lista));
  }
};

TEST_F(Presentes, AConfirmedPurchaseAndItsReversal)
{
  TListaPresentesRegras j(*estacao);
  j.Mostrado();
  // Two lists are stored and a blank row is put before them. Row 1 is therefore list 3 and row 2
  // is list 5, and SelecionaLista takes these row numbers, not the codes.
  ASSERT_EQ(j.Listas.size(), 3u);
  EXPECT_EQ(j.Listas[0].Codpresente, 0) << "the blank row first";
  EXPECT_EQ(j.Listas[1].Presenteados(), "Joana - Pedro");
  EXPECT_TRUE(j.Itens.empty());
  j.SelecionaLista(1);
  // Açúcar has two bar codes: two rows of the same list row.
  QStringList linhas;
  for (const auto& i : j.Itens)
    linhas << QStringLiteral("%1 %2 %3").arg(i.Codproduto).arg(i.Codigobarra).arg(i.Qtd);
  // Qtd is what is still missing: 5 wanted less 1 bought gives 4 for product 2, and 2 less 0 gives
  // 2 for product 1. Within a product the bar codes are in text order, which is why 17890000000014
  // stands before the shorter 7890000000017.
  EXPECT_EQ(linhas, (QStringList{"2 2000001000009 4", "2 7890000000024 4", "1 17890000000014 2",
                                 "1 7890000000017 2"}));
  // A bar code leads to its own row, here the second one of product 2. A product code leads to the
  // first row of that product.
  j.LocalizaCodigo("7890000000024");
  EXPECT_EQ(j.ItemAtual, 1);
  j.LocalizaCodigo("1");
  EXPECT_EQ(j.ItemAtual, 2);
  j.LocalizaCodigo("2");
  EXPECT_EQ(j.ItemAtual, 0);

  const QString baixa = QStringLiteral("Confirmar a Baixa do produto selecionado?");
  presenter->respostas[baixa] = false;
  presenter->vistos.clear();
  EXPECT_FALSE(j.Confirma("2"));
  EXPECT_EQ(presenter->Textos(), QStringList{baixa}) << "Cancelar: no message, nothing changed";
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAConfirmaCancela}) << "\"Confirmar\" and \"Cancelar\"";
  EXPECT_EQ(Comprado(), "1");
  // The answer is now "yes", so a refusal in the loop below can only come from the quantity:
  // empty, zero or not a number.
  presenter->respostas[baixa] = true;
  for (const char* q : {"", "0", "dois"}) {
    presenter->vistos.clear();
    EXPECT_FALSE(j.Confirma(QString::fromLatin1(q)));
    EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Impossível Confirmar, Informe a quantidade!"))
        << q;
  }
  EXPECT_EQ(Comprado(), "1");
  j.ItemAtual = 1; // the other bar code of the same product
  // Confirma acts on the row in ItemAtual and adds to what was bought: 1 + 2 = 3. The change must
  // reach one list and one product only, as the next checks show.
  EXPECT_TRUE(j.Confirma("2"));
  EXPECT_EQ(presenter->Textos().last(), "Quantidade Informada na Lista Com Sucesso!");
  EXPECT_EQ(Comprado(), "3");
  EXPECT_EQ(Comprado(5), "0") << "the same product on the other list";
  // The list is selected again so that Qtd is worked out from the stored figures.
  j.SelecionaLista(1);
  EXPECT_DOUBLE_EQ(j.Itens[0].Qtd, 2) << "5 wanted, 3 bought";

  const QString estorno = QStringLiteral("Confirmar o Estorno do produto selecionado?");
  presenter->vistos.clear();
  presenter->respostas[estorno] = false;
  EXPECT_FALSE(j.Estorna("1"));
  EXPECT_EQ(presenter->Textos(), QStringList{estorno}) << "Cancelar: no message, nothing changed";
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAConfirmaCancela});
  presenter->respostas[estorno] = true;
  EXPECT_FALSE(j.Estorna(""));
  EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8("Impossível Estornar, Informe a quantidade!"));
  // A negative quantity is refused by both: it would turn a purchase into a reversal and back.
  presenter->respostas[baixa] = true;
  // Both questions are answered "yes" at this point, so the minus sign is the only reason left for
  // a refusal. The stored quantity must still be 3 after both attempts.
  for (const bool reverte : {false, true}) {
    presenter->vistos.clear();
    EXPECT_FALSE(reverte ? j.Estorna("-1") : j.Confirma("-1"));
    EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8(reverte ? "Impossível Estornar, Informe a quantidade!"
                                                                    : "Impossível Confirmar, Informe a quantidade!"));
  }
  EXPECT_EQ(Comprado(), "3");
  // This differs from Confirma, which refuses a 0. The reversal succeeds and takes nothing off.
  EXPECT_TRUE(j.Estorna("0")) << "a reversal of 0 is no mistake";
  EXPECT_EQ(Comprado(), "3");
  // The quantity is typed with a decimal comma: 3 - 1.5 leaves 1.5.
  EXPECT_TRUE(j.Estorna("1,5"));
  EXPECT_EQ(presenter->Textos().last(), "Quantidade Estornada na Lista Com Sucesso!");
  EXPECT_EQ(Comprado(), "1.5");
  EXPECT_EQ(Comprado(5), "0");

  Executa("delete from produtopresente where codpresente = 5");
  j.SelecionaLista(2);
  EXPECT_TRUE(j.Itens.empty()) << "a list without products";
  // The question is still answered "yes", so the false result comes from the empty list, which has
  // no row to act on.
  EXPECT_FALSE(j.Confirma("1")) << "nothing to change";
  j.SelecionaLista(0);
  EXPECT_TRUE(j.Itens.empty());

  // A text longer than 7 characters is sought as a bar code only, never as a product's code.
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, precorevenda, inativo, "
          "tipo, codgrupo) values (12345678, 'Vela', 'UN', 1, 1, 1, false, 'Normal', 900);"
          "insert into produtopresente (codpresente, codproduto, quantidade, qtdcomprado) values (3, 12345678, 1, 0)");
  j.SelecionaLista(1);
  // The new product has no bar code and still gets a row: the four rows from before plus this one
  // make 5.
  ASSERT_EQ(j.Itens.size(), 5u);
  ASSERT_EQ(j.Itens[4].Codproduto, 12345678);
  // The text has 8 characters and equals the code of the product in row 4. The current row stays
  // 0, so the product code was not tried.
  j.LocalizaCodigo("12345678");
  EXPECT_EQ(j.ItemAtual, 0);
  // Bar codes are matched ignoring case.
  Executa("insert into codigobarra (codproduto, codigobarra) values (12345678, 'VELA-AZ12')");
  // The bar codes are read when a list is selected, so the new one can be found only after this
  // call.
  j.SelecionaLista(1);
  j.LocalizaCodigo("vela-az12");
  // The index is checked before it is used, since a negative one would read outside Itens.
  ASSERT_GE(j.ItemAtual, 0);
  EXPECT_EQ(j.Itens[size_t(j.ItemAtual)].Codigobarra, "VELA-AZ12");
  // Under 7 characters a text is no bar code, and a bar code is matched whole, not by its beginning.
  Executa("insert into codigobarra (codproduto, codigobarra) values (12345678, '555')");
  j.SelecionaLista(1);
  // "555" is a stored bar code but too short to be sought as one. "vela-az1" is long enough but is
  // only the beginning of a bar code.
  for (const char* t : {"555", "vela-az1"}) {
    j.LocalizaCodigo(QString::fromLatin1(t));
    EXPECT_EQ(j.ItemAtual, 0) << t;
  }
}

TEST_F(Presentes, TheSearchFindsAListByCodeOrEitherName)
{
  TListaPresentesRegras j(*estacao);
  j.Mostrado();
  // The first argument picks the field: 0 for the code, 1 for the first name, 2 for the second.
  // The result is a row of Listas, counting the blank one, so Alice on list 5 is row 2; -1 means
  // that nothing was found.
  EXPECT_EQ(j.PesquisaLista(1, "al"), 2);
  EXPECT_EQ(j.PesquisaLista(2, "PED"), 1);
  EXPECT_EQ(j.PesquisaLista(0, "5"), 2);
  EXPECT_EQ(j.PesquisaLista(1, "zz"), -1);
  EXPECT_EQ(j.PesquisaLista(1, "ana"), -1) << "the beginning of the name only, not Joana";
  // The order is given as rows of Listas, without the blank row 0: Alice in row 2 comes before
  // Joana in row 1.
  EXPECT_EQ(j.OrdemPesquisa(1), (std::vector<int>{2, 1})) << "by the first name";
  // A third list whose names order otherwise: each field's column orders the lists its own way.
  Executa("insert into presente (codpresente, nome1, nome2) values (7, 'Carla', 'Abel')");
  // After the reload, rows 1, 2 and 3 are the lists 3, 5 and 7, which gives the three orders below
  // their numbers.
  j.Mostrado();
  EXPECT_EQ(j.OrdemPesquisa(0), (std::vector<int>{1, 2, 3})) << "by code";
  EXPECT_EQ(j.OrdemPesquisa(1), (std::vector<int>{2, 3, 1})) << "Alice, Carla, Joana";
  EXPECT_EQ(j.OrdemPesquisa(2), (std::vector<int>{3, 2, 1})) << "Abel, Bruno, Pedro";
  Executa("delete from produtopresente; delete from presente");
  j.Mostrado();
  // Row 0 exists only while at least one list is stored, so code that reads it must check for an
  // empty Listas first.
  EXPECT_TRUE(j.Listas.empty()) << "no blank row while there is no list";
}

} // namespace

} // namespace test_lookbacks
