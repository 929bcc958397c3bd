// The stock columns of the document items read as stock operations and written back: the crossing pair
// of sale items, the columns each kind of item keeps, and blank operations for missing rows.
#include "entities/production/Controller.ItensSaida.h"
#include "entities/production/Controller.OrdemProducaoProduto.h"
#include "entities/production/Controller.ProdutoCompra.h"
#include "entities/production/RegistroProduction.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace test_operacoes {

using TM = TTipoMovimentacao;

namespace {

using bvtest::Scalar;
using bvtest::Texto;

// Rows are cleared before a test, not after it, so what a test leaves behind stays until the next
// SetUp. The tests lean on the emptied tables: they insert literal keys such as 5 or 10 and count
// over whole tables.
class Operacoes : public ::testing::Test {
protected:
  void SetUp() override
  {
    // This runs before each test of the fixture, so registering the entities has to bear being
    // repeated when the tests share one process.
    bv::RegistraEntidadesProduction();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    // Items go before the delivery they belong to: produtoentrega is emptied here, so no item
    // points to delivery 300 when it is deleted below. Emptying unidademedida matters too, since a
    // later test counts on the unit KG having no row.
    for (const char* t : {"produtoentrega", "produto", "produtovenda", "bloqueiadelete", "produtopedido", "produtocompra",
                          "ordemproducaoproduto", "unidademedida"})
      c->ExecSQL(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // Just the one delivery the tests create is removed; other deliveries stay, and so does
    // customer 300, which Entrega() allows for.
    c->ExecSQL(QStringLiteral("delete from entrega where codentrega = 300"));
  }
  // The delivery 300, of a customer, that the delivery items belong to.
  void Entrega()
  {
    // Customer 300 outlives SetUp, so its insert must tolerate finding the row already there. The
    // delivery has no such clause and relies on SetUp having removed number 300, so call this once
    // per test, before inserting delivery items.
    c->ExecSQL(QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (300, 'Cliente') on conflict "
                              "(codcliente) do nothing; insert into entrega (codentrega, codcliente) values (300, 300)"));
  }
  // The fixture owns the connection and the controllers are handed the raw pointer. Googletest
  // builds a new fixture object per test, so each test works on a connection of its own, closed
  // when the fixture goes.
  std::unique_ptr<bv::db::Connection> c;
};

// Compares the mapping itself and runs no statement, so it needs neither the fixture nor a
// connection. The text sizes have to agree with the varchar lengths checked in
// ThePurchaseItemTablesTypesDefaultsAndIndexes: Cstipi has 3 here and varchar(3) there, Xml_ncm 8
// and varchar(8).
TEST(OperacoesMapeamento, ThePurchaseItemPropertyByProperty)
{
  const bv::EntityMeta& m = TProdutoCompra::Meta();
  // The alias pc ends up in the select that PurchaseItemsWriteBackFourColumnsOfOneRow compares
  // word for word, while the columns there stay unqualified. Changing the alias means changing
  // both tests.
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produtocompra pc"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column named without the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codprodutocompra", "codprodutocompra", "", "", "PKPg", "", 0, 0},
      {"Codcompra", "codcompra", "", "", "FKPg", "", 0, 0},
      {"Codproduto", "codproduto", "", "", "FKPg", "", 0, 0},
      {"Codcfop", "codcfop", "", "", "FKPg", "", 0, 0},
      {"Quantidade", "quantidade", "", "", "", "", 0, 0},
      {"Valortotal", "valortotal", "", "", "", "", 0, 0},
      {"Valorunitario", "valorunitario", "", "", "", "", 0, 0},
      {"Aliquotaicms", "aliquotaicms", "", "", "", "", 0, 0},
      {"Baseicms", "baseicms", "", "", "", "", 0, 0},
      {"Basest", "basest", "", "", "", "", 0, 0},
      {"Valorst", "valorst", "", "", "", "", 0, 0},
      {"Aliquotaipi", "aliquotaipi", "", "", "", "", 0, 0},
      {"Valoripi", "valoripi", "", "", "", "", 0, 0},
      {"Valoricms", "valoricms", "", "", "", "", 0, 0},
      {"Mva", "mva", "", "", "", "", 0, 0},
      {"Cst", "cst", "", "", "", "", 3, 0},
      {"Reducao", "reducao", "", "", "", "", 0, 0},
      {"Descontoitem", "descontoitem", "", "", "", "", 0, 0},
      {"Datacompra", "datacompra", "", "", "", "", 0, 0},
      {"Valoroutrasdespesas", "valoroutrasdespesas", "", "", "", "", 0, 0},
      {"Cstpisentrada", "cstpisentrada", "", "", "", "", 2, 0},
      {"Cstcofinsentrada", "cstcofinsentrada", "", "", "", "", 2, 0},
      {"Codcreditoentrada", "codcreditoentrada", "", "", "", "", 0, 0},
      {"Codreceitaentrada", "codreceitaentrada", "", "", "", "", 0, 0},
      {"Codbc", "codbc", "", "", "", "", 2, 0},
      {"Aliquotadiferenciadapisentrada", "aliquotadiferenciadapisentrada", "", "", "", "", 0, 0},
      {"Aliquotadiferenciadacofinsentrada", "aliquotadiferenciadacofinsentrada", "", "", "", "", 0, 0},
      {"Aliquotaporunidadepisentrada", "aliquotaporunidadepisentrada", "", "", "", "", 0, 0},
      {"Aliquotaporunidadecofinsentrada", "aliquotaporunidadecofinsentrada", "", "", "", "", 0, 0},
      {"Generoentrada", "generoentrada", "", "", "", "", 2, 0},
      {"Codreceitapagamentopisentrada", "codreceitapagamentopisentrada", "", "", "", "", 11, 0},
      {"Codreceitapagamentocofinsentrada", "codreceitapagamentocofinsentrada", "", "", "", "", 11, 0},
      {"Cstipientrada", "cstipientrada", "", "", "", "", 2, 0},
      {"Freterateado", "freterateado", "", "", "", "", 0, 0},
      {"Segurorateado", "segurorateado", "", "", "", "", 0, 0},
      {"Codcreditonaotributado", "codcreditonaotributado", "", "", "", "", 0, 0},
      {"Codcreditoexterior", "codcreditoexterior", "", "", "", "", 0, 0},
      {"Codcreditonaotributadoentrada", "codcreditonaotributadoentrada", "", "", "", "", 0, 0},
      {"Codcreditoexteriorentrada", "codcreditoexteriorentrada", "", "", "", "", 0, 0},
      {"Alteracaopreco", "alteracaopreco", "", "", "", "", 0, 0},
      {"Despesaoperacional", "despesaoperacional", "", "", "", "", 0, 0},
      {"Codcupomimportado", "codcupomimportado", "", "", "", "", 0, 0},
      {"Cstipi", "cstipi", "", "", "", "", 3, 0},
      {"Vinculopedido", "vinculopedido", "", "", "", "", 0, 0},
      {"Vbcfcpst", "vbcfcpst", "", "", "", "", 0, 0},
      {"Pfcpst", "pfcpst", "", "", "", "", 0, 0},
      {"Vfcpst", "vfcpst", "", "", "", "", 0, 0},
      {"Vbcfcp", "vbcfcp", "", "", "", "", 0, 0},
      {"Pfcp", "pfcp", "", "", "", "", 0, 0},
      {"Vfcp", "vfcp", "", "", "", "", 0, 0},
      {"Alteracaocodigobarra", "alteracaocodigobarra", "", "", "", "", 0, 0},
      {"Marcador", "marcador", "", "", "", "", 0, 0},
      {"Porcentagemlucro", "porcentagemlucro", "", "", "", "", 0, 0},
      {"Codloteprodutoinfadicionalproduto", "codloteprodutoinfadicionalproduto", "", "", "", "", 0, 0},
      {"Xml_ncm", "xml_ncm", "", "", "", "", 8, 0},
      {"Xml_cest", "xml_cest", "", "", "", "", 7, 0},
      {"Xml_cfop", "xml_cfop", "", "", "", "", 4, 0},
      {"Xml_cst", "xml_cst", "", "", "", "", 5, 0},
      {"Xml_aliquota", "xml_aliquota", "", "", "", "", 0, 0},
      {"Xml_ignorarcfop", "xml_ignorarcfop", "", "", "", "", 0, 0},
      {"Codbaixarnoestoque", "codbaixarnoestoque", "", "", "", "", 0, 0},
      {"Quantidadebaixar", "quantidadebaixar", "", "", "", "", 0, 0},
      {"Xml_cst_pis", "xml_cst_pis", "", "", "", "", 2, 0},
      {"Xml_cst_cofins", "xml_cst_cofins", "", "", "", "", 2, 0},
      {"Xml_base_pis", "xml_base_pis", "", "", "", "", 0, 0},
      {"Xml_aliq_pis", "xml_aliq_pis", "", "", "", "", 0, 0},
      {"Xml_vpis", "xml_vpis", "", "", "", "", 0, 0},
      {"Xml_base_cofins", "xml_base_cofins", "", "", "", "", 0, 0},
      {"Xml_aliq_cofins", "xml_aliq_cofins", "", "", "", "", 0, 0},
      {"Xml_vcofins", "xml_vcofins", "", "", "", "", 0, 0},
      {"Subiuestoque", "subiuestoque", "", "", "", "", 0, 0},
      {"Codproducao", "codproducao", "", "", "FKPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// Unlike the purchase item, this entity reads through a join, so its columns carry an alias: op
// for the item itself, p for the product and un for the unit.
TEST(OperacoesMapeamento, TheProductionOrderItemPropertyByProperty)
{
  const bv::EntityMeta& m = TOrdemProducaoProduto::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("ordemproducaoproduto op"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  // The kind of join decides which items can be read. The inner join drops an item whose product
  // has no row, while the left join keeps an item whose unit has none.
  // ProductionOrderItemsMoveTheProducedQuantity relies on both. The text is compared exactly, down
  // to the two spaces before "left" and the one at the end.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join produto p on p.codproduto = op.codproduto  left "
                                            "join unidademedida un on un.nomenclatura = p.unidademedida "));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // The last three properties come from the joined tables. Produto is the one whose column has
  // another name: it reads p.descricao and is selected as "p.descricao as produto", the form the
  // statement check further down expects.
  const bvtest::PropEsperada props[] = {
      {"Codordemproducaoproduto", "codordemproducaoproduto", "", "op", "PKPg", "", 0, 0},
      {"Codordemproducao", "codordemproducao", "", "op", "FKPg", "", 0, 0},
      {"Codproducao", "codproducao", "", "op", "FKPg", "", 0, 0},
      {"Codproduto", "codproduto", "", "op", "FKPg", "", 0, 0},
      {"Previsao", "previsao", "", "op", "", "", 0, 0},
      {"Produzido", "produzido", "", "op", "", "", 0, 0},
      {"Baixouestoque", "baixouestoque", "", "op", "", "", 0, 0},
      {"Voltouestoque", "voltouestoque", "", "op", "", "", 0, 0},
      {"Imei", "imei", "", "op", "", "", 200, 0},
      {"Produto", "descricao", "", "p", "CampoJoinPg", "produto", 0, 0},
      {"Unidademedida", "unidademedida", "", "p", "CampoJoinPg", "", 0, 0},
      {"Vendafracionada", "vendafracionada", "", "un", "CampoJoinPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// On MySQL the data-access objects of purchase and production-order items work on a connection of their own;
// on PostgreSQL they share the caller's.
TEST(OperacoesDao, TheItemControllersOpenTheirOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_ProdutoCompra, TController_OrdemProducaoProduto>();
}

// The two stock records name each property's column and no table: they are never read or written on their own.
TEST(OperacoesMapeamento, TheStockRecordsNameTheirColumnsAndNoTable)
{
  // These names do not match the item tables one to one. No item table mapped or inserted into
  // here has a codoperacao, for instance: the sale statement selects "codvenda as codoperacao" to
  // fit this record, and orders and deliveries do the same with codpedido and codentrega.
  const bvtest::PropEsperada saida[] = {
      {"CodOperacao", "codoperacao", "", "", "", "", 0, 0},
      {"Sequencia", "sequencia", "", "", "", "", 0, 0},
      {"CodProduto", "codproduto", "", "", "", "", 0, 0},
      {"CodCfop", "codcfop", "", "", "", "", 0, 0},
      {"Quantidade", "quantidade", "", "", "", "", 0, 0},
      {"BaixouEstoque", "baixouestoque", "", "", "", "", 0, 0},
      {"CodBaixar", "codbaixar", "", "", "", "", 0, 0},
      {"QuantidadeBaixar", "quantidadebaixar", "", "", "", "", 0, 0},
      {"CodProducao", "codproducao", "", "", "", "", 0, 0},
      {"VoltouEstoque", "voltouestoque", "", "", "", "", 0, 0},
      {"Status", "status", "", "", "", "", 0, 0},
      {"QuantidadeProduto", "quantidadeproduto", "", "", "", "", 0, 0},
      {"CodBaixarNoEstoque", "codbaixarnoestoque", "", "", "", "", 0, 0},
      {"TipoProduto", "tipoproduto", "", "", "", "", 0, 0},
  };
  // The stock-in record calls its column codbaixar, yet on a purchase item that field is read from
  // and written to codbaixarnoestoque, as the purchase tests below show.
  const bvtest::PropEsperada entrada[] = {
      {"CodOperacao", "codoperacao", "", "", "", "", 0, 0},
      {"Sequencia", "sequencia", "", "", "", "", 0, 0},
      {"CodProduto", "codproduto", "", "", "", "", 0, 0},
      {"CodCfop", "codcfop", "", "", "", "", 0, 0},
      {"Quantidade", "quantidade", "", "", "", "", 0, 0},
      {"SubiuEstoque", "subiuestoque", "", "", "", "", 0, 0},
      {"CodBaixar", "codbaixar", "", "", "", "", 0, 0},
      {"QuantidadeBaixar", "quantidadebaixar", "", "", "", "", 0, 0},
      {"CodProducao", "codproducao", "", "", "", "", 0, 0},
  };
  // The pair holds a reference to the metadata and a span over the local array, so nothing is
  // copied and both arrays must outlive the loop.
  const std::pair<const bv::EntityMeta&, std::span<const bvtest::PropEsperada>> registros[] = {
      {TOperacaoSaida::Meta(), saida}, {TOperacaoEntrada::Meta(), entrada}};
  for (const auto& [m, props] : registros) {
    // Both forms of the name must be empty. With a table name here the record could pass for an
    // entity that can be loaded and saved by itself.
    EXPECT_EQ(m.GetTableName(true, false), QString());
    EXPECT_EQ(m.GetTableName(false, false), QString());
    bvtest::ConfereProps(m, props);
  }
}

// Reads an item of each stock-out kind, changes one field of the sale and order items and writes
// them back, then covers the two ways of finding nothing and the kind this controller refuses.
TEST_F(Operacoes, SaleOrderAndDeliveryItemsKeepTheirOwnStockColumns)
{
  // The two quantities differ, 0.5 and 2.5, so that reading one in place of the other shows. Both
  // product columns hold 77 here; EveryFieldComesFromItsColumnAndGoesBackToIt uses 77 and 78 to
  // tell those apart.
  c->ExecSQL(QStringLiteral("insert into produtovenda (sequencia, codvenda, codproduto, codcfop, quantidade, "
                            "baixouestoque, codproducao, "
                            "quantidadebaixar, codbaixar, voltouestoque, quantidadeproduto, "
                            "codbaixarnoestoque, tipoproduto) values "
                            "(5, 100, 7, 3, 3, true, null, 0.5, 77, false, 2.5, 77, 'Produto Baixar')"));
  c->ExecSQL(QStringLiteral("insert into produto (codproduto, descricao) values (7, 'Suco')"));
  c->ExecSQL(QStringLiteral(
      "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, baixouestoque, "
      "quantidadeproduto, codbaixar) values (6, 200, 7, 4, true, 1.5, 77)"));
  Entrega();
  c->ExecSQL(QStringLiteral("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade) "
                            "values (8, 300, 7, 2), (9, 300, 7, 1)"));
  // The item is looked up by its sequencia, 5, and the sale it belongs to, 100, comes back as
  // CodOperacao.
  TOperacaoSaida v = TController_ItensSaida::GetOperacaoSaida(TM::tmVenda, 5, c.get());
  EXPECT_EQ(v.CodOperacao, 100);
  EXPECT_EQ(v.CodCfop, 3);
  // The column is null. A null run reads as 0, and the write-back below has to turn that 0 into
  // null again.
  EXPECT_EQ(v.CodProducao, 0);
  // On a sale item the two quantities cross over: the field takes quantidadeproduto, not the
  // column that shares its name. Orders and deliveries also fill this field from
  // quantidadeproduto, so after the crossing it holds the same column for the three kinds.
  EXPECT_DOUBLE_EQ(v.QuantidadeBaixar, 2.5);  // column quantidadeproduto
  EXPECT_DOUBLE_EQ(v.QuantidadeProduto, 0.5); // column quantidadebaixar
  EXPECT_EQ(v.CodBaixarNoEstoque, 77);
  EXPECT_EQ(v.TipoProduto, QStringLiteral("Produto Baixar"));
  // One flag changes and the rest goes back as it was read. The write-back must therefore cross
  // the quantities the opposite way: 2.5 returns to quantidadeproduto and 0.5 to quantidadebaixar.
  // Crossing in one direction alone would swap the columns on each read and write.
  v.VoltouEstoque = true;
  TController_ItensSaida::AtualizaDadosEstoque(TM::tmVenda, v, c.get());
  // The count is 1 when the single row meets all the conditions together, including the run that
  // was read as 0 and must be null again.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where sequencia = 5 and voltouestoque and "
                               "quantidadeproduto = 2.5 and quantidadebaixar = 0.5 and codproducao is null")),
            1);

  // The order statement selects no codcfop and no tipoproduto, so those fields keep their start
  // values, 0 and empty, although the record has room for them.
  TOperacaoSaida p = TController_ItensSaida::GetOperacaoSaida(TM::tmPedido, 6, c.get());
  EXPECT_EQ(p.CodOperacao, 200);
  EXPECT_TRUE(p.BaixouEstoque);
  EXPECT_DOUBLE_EQ(p.QuantidadeBaixar, 1.5);
  EXPECT_EQ(p.CodCfop, 0);
  EXPECT_TRUE(p.TipoProduto.isEmpty());
  // The row was inserted without a run, so finding 12 afterwards can come from nothing but the
  // write-back.
  p.CodProducao = 12;
  TController_ItensSaida::AtualizaDadosEstoque(TM::tmPedido, p, c.get());
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codproducao from produtopedido where sequencia = 6")), 12);

  // Here the key is the delivery, not an item: 300 yields its two items, 8 and 9, in the order
  // they were inserted.
  const TOperacoesSaida e = TController_ItensSaida::GetOperacoesSaida(TM::tmEntrega, 300, c.get());
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].Sequencia, 8);
  EXPECT_EQ(e[1].Sequencia, 9);
  // A document without items gives an empty list and no exception.
  EXPECT_TRUE(TController_ItensSaida::GetOperacoesSaida(TM::tmEntrega, 301, c.get()).empty());
  // A missing item is not an error either. The caller gets a blank record, and Sequencia 0 is what
  // sets it apart from an item that was found.
  const TOperacaoSaida nada = TController_ItensSaida::GetOperacaoSaida(TM::tmVenda, 404, c.get());
  EXPECT_EQ(nada.Sequencia, 0);
  EXPECT_EQ(nada.Quantidade, 0);
  EXPECT_FALSE(nada.BaixouEstoque);
  // A purchase brings stock in and has its own controller, so asking this one for it raises an
  // exception instead of returning the blank record that would look like a missing item.
  EXPECT_THROW(TController_ItensSaida::GetOperacaoSaida(TM::tmCompra, 5, c.get()), bv::Exception);
}

// The four columns written back are subiuestoque, codbaixarnoestoque, quantidadebaixar and
// codproducao; everything else on the row belongs to the purchase and must survive.
TEST_F(Operacoes, PurchaseItemsWriteBackFourColumnsOfOneRow)
{
  // Items 1 and 2 belong to purchase 10 and item 3 to purchase 11. Item 2 is the one with a run,
  // 33, and the counts further down depend on that.
  c->ExecSQL(QStringLiteral(
      "insert into produtocompra (codprodutocompra, codcompra, codproduto, codcfop, quantidade, "
      "codproducao, quantidadebaixar) values (1, 10, 7, null, 2.1234, null, null), "
      "(2, 10, 8, 4, 1, 33, 0), (3, 11, 7, null, 5, null, null)"));
  TOperacaoEntrada op = TController_ProdutoCompra::GetOperacaoEntrada(1, c.get());
  EXPECT_EQ(op.CodOperacao, 10);
  EXPECT_EQ(op.CodProduto, 7);
  EXPECT_DOUBLE_EQ(op.Quantidade, 2.1234);
  // The insert does not name subiuestoque, so the value comes from the column's default, false.
  EXPECT_FALSE(op.SubiuEstoque);
  EXPECT_EQ(op.CodProducao, 0);
  const TOperacoesEntrada todas = TController_ProdutoCompra::GetOperacoesEntrada(10, c.get());
  // An assertion that ends the test on failure is needed here, because the next check indexes
  // todas[1] and a shorter list would be read past its end.
  ASSERT_EQ(todas.size(), 2u);
  EXPECT_EQ(todas[1].CodProducao, 33);
  EXPECT_TRUE(TController_ProdutoCompra::GetOperacoesEntrada(0, c.get()).empty());
  EXPECT_EQ(TController_ProdutoCompra::GetOperacaoEntrada(404, c.get()).Sequencia, 0);

  // A copy of item 2 as it was read. Its codbaixarnoestoque is null in the table, so CodBaixar
  // arrives as 0 and is written back as such.
  TOperacaoEntrada w = todas[1];
  w.SubiuEstoque = false;
  w.CodProducao = 0;
  w.Quantidade = 99; // never written
  TController_ProdutoCompra::AtualizaDadosEstoque(w, c.get());
  // The two zeroes are stored differently. CodProducao 0 becomes null, while CodBaixar 0 stays 0
  // even though the column held null before, so one read and write turns that null into 0. The
  // quantity is still 1, not the 99 set on the record.
  EXPECT_EQ(Scalar(*c, QStringLiteral(
                "select count(*) from produtocompra where codprodutocompra = 2 and codproducao is null "
                "and not subiuestoque and codbaixarnoestoque = 0 and quantidadebaixar = 0 and "
                "quantidade = 1")),
            1);
  // Items 1 and 3 had no run from the start and item 2 has just lost its 33, which makes three.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where codproducao is null")), 3);
  // A write-back of an item that is not there changes nothing and raises nothing.
  TOperacaoEntrada fantasma;
  // Key 404 matches no row. The flag and the run are set to values that no row holds at this
  // point, so if the update touched any row the count below would rise above 0.
  fantasma.Sequencia = 404;
  fantasma.SubiuEstoque = true;
  fantasma.CodProducao = 33;
  EXPECT_NO_THROW(TController_ProdutoCompra::AtualizaDadosEstoque(fantasma, c.get()));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtocompra where subiuestoque or codproducao is not null")), 0);

  EXPECT_TRUE(TController_ProdutoCompra::GetOperacoesEntrada(12, c.get()).empty()); // a purchase without items
  // The items of a purchase come as the database hands them over, not by key.
  c->ExecSQL(QStringLiteral("insert into produtocompra (codprodutocompra, codcompra, codproduto, quantidade) values "
                            "(9, 13, 7, 1), (5, 13, 7, 1)"));
  // Item 9 was inserted before item 5 and is expected first. A sort by key added to the read would
  // return 5, 9 and fail here.
  const TOperacoesEntrada lidas = TController_ProdutoCompra::GetOperacoesEntrada(13, c.get());
  ASSERT_EQ(lidas.size(), 2u);
  EXPECT_EQ(lidas[0].Sequencia, 9);
  EXPECT_EQ(lidas[1].Sequencia, 5);
  // The four stock columns are nulled explicitly, since a default such as the one of subiuestoque
  // would otherwise leave a value and the null would go untested.
  c->ExecSQL(QStringLiteral("update produtocompra set codbaixarnoestoque = null, quantidadebaixar = null, "
                            "subiuestoque = null, codproducao = null where codprodutocompra = 3"));
  const TOperacaoEntrada nulos = TController_ProdutoCompra::GetOperacaoEntrada(3, c.get());
  // This check gives the next four their meaning. A blank record would also show false and zeroes,
  // so the key proves that the row was found and that its nulls were converted.
  EXPECT_EQ(nulos.Sequencia, 3);
  EXPECT_FALSE(nulos.SubiuEstoque);
  EXPECT_EQ(nulos.CodBaixar, 0);
  EXPECT_EQ(nulos.QuantidadeBaixar, 0);
  EXPECT_EQ(nulos.CodProducao, 0);

  // One item is read by its key alone, one row at most.
  EXPECT_EQ(bvtest::ComandoExecutado([&] { TController_ProdutoCompra::GetOperacaoEntrada(1, c.get()); },
                                     QStringLiteral("produtocompra"))
                .simplified()
                .toLower(),
            QStringLiteral("select codcompra, codprodutocompra, codproduto, codcfop, quantidade, subiuestoque, "
                           "codbaixarnoestoque, quantidadebaixar, codproducao from produtocompra pc where "
                           "(codprodutocompra = :p_0) limit 1"));

  // The database's failure reaches the caller with the driver's text, on reading and on writing back.
  c->ExecSQL(QStringLiteral("alter table produtocompra rename to produtocompra_fora"));
  // With the table renamed the server rejects each statement before it looks at any row, so the
  // keys used here do not matter.
  const std::function<void()> chamadas[] = {
      [&] { TController_ProdutoCompra::GetOperacaoEntrada(1, c.get()); },
      [&] { TController_ProdutoCompra::GetOperacoesEntrada(10, c.get()); },
      [&] { TController_ProdutoCompra::AtualizaDadosEstoque(w, c.get()); },
  };
  // ADD_FAILURE records the failure and carries on, so the remaining calls still run and the table
  // gets its name back after the loop.
  for (const auto& f : chamadas) {
    try {
      f();
      ADD_FAILURE() << "no failure";
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("relation \"produtocompra\" does not exist")))
          << e.Message().toStdString();
    }
  }
  // The name must be restored before the test ends, because SetUp deletes from produtocompra by
  // that name.
  c->ExecSQL(QStringLiteral("alter table produtocompra_fora rename to produtocompra"));
}

// The database's failure reaches the caller with the driver's text, on reading one item, reading a document's
// items and writing back, for each stock-out table.
TEST_F(Operacoes, TheStockOutTablesPassTheDatabasesFailureOn)
{
  // A key is enough for this record. The statements fail on the absent table, so the other fields
  // are never looked at by the server.
  TOperacaoSaida op;
  op.Sequencia = 1;
  for (const auto& k : std::vector<std::pair<TM, QString>>{
           {TM::tmVenda, "produtovenda"}, {TM::tmPedido, "produtopedido"}, {TM::tmEntrega, "produtoentrega"}}) {
    const TM tipo = k.first;
    const QString& tabela = k.second;
    // The same lambdas run for three tables; the trace adds the table name to a failure message,
    // which otherwise would not say which round it came from.
    SCOPED_TRACE(tabela.toStdString());
    // One argument fills both places, since arg replaces each occurrence of %1: produtovenda is
    // renamed to produtovenda_fora.
    c->ExecSQL(QStringLiteral("alter table %1 rename to %1_fora").arg(tabela));
    // The lambdas capture tipo and op by reference, which holds because they are called within the
    // same round of the loop.
    const std::function<void()> chamadas[] = {
        [&] { TController_ItensSaida::GetOperacaoSaida(tipo, 1, c.get()); },
        [&] { TController_ItensSaida::GetOperacoesSaida(tipo, 1, c.get()); },
        [&] { TController_ItensSaida::AtualizaDadosEstoque(tipo, op, c.get()); },
    };
    for (const auto& f : chamadas) {
      try {
        f();
        ADD_FAILURE() << "no failure";
      } catch (const bv::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("relation \"%1\" does not exist").arg(tabela)))
            << e.Message().toStdString();
      }
    }
    // Restored within the round, so that when the next table is tried it is the one table out of
    // place.
    c->ExecSQL(QStringLiteral("alter table %1_fora rename to %1").arg(tabela));
  }
}

// The purchase item table as the schema update leaves it: the type and default of every column whose type
// it declares, whether a null is taken, and the indexes.
TEST_F(Operacoes, ThePurchaseItemTablesTypesDefaultsAndIndexes)
{
  // Each entry has the form the query below builds: column, type, default if there is one, and
  // "not null" if nulls are refused. Columns left out of the list, such as codcompra or valorst,
  // are not compared at all.
  const QStringList declarados = {
      "codprodutocompra integer default nextval('produtocompra_codprodutocompra_seq'::regclass) not null",
      "quantidade numeric(15,4)",
      "valortotal numeric(15,2) default 0",
      "valorunitario numeric(21,10) default 0",
      "aliquotaipi double precision",
      "descontoitem double precision default 0",
      "datacompra date",
      "valoroutrasdespesas double precision",
      "cstpisentrada varchar(2)",
      "cstcofinsentrada varchar(2)",
      "codcreditoentrada integer",
      "codreceitaentrada integer",
      "codbc varchar(2)",
      "aliquotadiferenciadapisentrada double precision",
      "aliquotadiferenciadacofinsentrada double precision",
      "aliquotaporunidadepisentrada double precision",
      "aliquotaporunidadecofinsentrada double precision",
      "generoentrada varchar(2)",
      "codreceitapagamentopisentrada varchar(11)",
      "codreceitapagamentocofinsentrada varchar(11)",
      "cstipientrada varchar(2)",
      "freterateado double precision default 0",
      "segurorateado double precision default 0",
      "codcreditonaotributado integer",
      "codcreditoexterior integer",
      "codcreditonaotributadoentrada integer",
      "codcreditoexteriorentrada integer",
      "alteracaopreco boolean default false",
      "despesaoperacional double precision default 0",
      "codcupomimportado integer",
      "cstipi varchar(3)",
      "vinculopedido integer",
      "vbcfcpst double precision",
      "pfcpst double precision",
      "vfcpst double precision",
      "vbcfcp double precision",
      "pfcp double precision",
      "vfcp double precision",
      "alteracaocodigobarra boolean default false",
      "marcador boolean default false",
      "porcentagemlucro double precision",
      "codloteprodutoinfadicionalproduto integer",
      "xml_ncm varchar(8)",
      "xml_cest varchar(7)",
      "xml_cfop varchar(4)",
      "xml_cst varchar(5)",
      "xml_aliquota double precision",
      "xml_ignorarcfop boolean default false",
      "codbaixarnoestoque integer",
      "quantidadebaixar double precision",
      "xml_cst_pis varchar(2)",
      "xml_cst_cofins varchar(2)",
      "xml_base_pis double precision default 0",
      "xml_aliq_pis double precision default 0",
      "xml_vpis double precision default 0",
      "xml_base_cofins double precision default 0",
      "xml_aliq_cofins double precision default 0",
      "xml_vcofins double precision default 0",
      "subiuestoque boolean default false",
      "codproducao integer",
  };
  // The first word of an entry is the column name. These names serve twice in the query: as the
  // filter and, by their position, as the sort order.
  QStringList nomes;
  for (const QString& d : declarados)
    nomes << d.section(QLatin1Char(' '), 0, 0);
  // Rebuilds each entry from the catalogue. For quantidade, the type numeric with precision 15 and
  // scale 4 becomes "numeric(15,4)", and nothing follows. The coalesce is essential: joining a
  // null default with || would make the whole line null. Sorting by array_position gives the order
  // of the list above, whatever order the table has its columns in.
  const QStringList colunas = bvtest::Coluna(
      *c, QStringLiteral("select column_name || ' ' || case when data_type = 'character varying' then 'varchar(' || "
                         "character_maximum_length || ')' when data_type = 'numeric' then 'numeric(' || "
                         "numeric_precision || ',' || numeric_scale || ')' else data_type end || coalesce(' default ' "
                         "|| column_default, '') || case when is_nullable = 'NO' then ' not null' else '' end from "
                         "information_schema.columns where table_schema = 'public' and table_name = 'produtocompra' "
                         "and column_name = any(string_to_array(:nomes, ',')) order by array_position("
                         "string_to_array(:nomes, ','), column_name::text)"),
      {{"nomes", nomes.join(QLatin1Char(','))}});
  // A column that does not exist yields no line, so the lists differ in length and the comparison
  // fails for it too.
  EXPECT_EQ(colunas, declarados);
  // The pattern cuts the text up to USING, leaving the method and the columns. Index names and
  // uniqueness are therefore not compared, but an added or lost index shows. The "C" collation
  // sorts by bytes on any server: "(codcompra)" comes before "(codcompra, codproduto, codcfop)"
  // because a closing bracket sorts before a comma.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select regexp_replace(indexdef, '^.* USING ', '') collate \"C\" "
                                              "from pg_indexes where tablename = 'produtocompra' order by 1")),
            (QStringList{"btree (codbaixarnoestoque)", "btree (codcfop)", "btree (codcompra)",
                         "btree (codcompra, codproduto, codcfop)", "btree (codproduto)", "btree (codprodutocompra)"}));
}

// Declared here because the next test uses it before its definition further down.
QString Campos(const TOperacaoSaida& o);

// Follows production-order items through reading, the write-back, whole-row saving and the
// statement texts. The quantity that counts for stock is what was produced, and an item is visible
// to the reads only while its product has a row.
TEST_F(Operacoes, ProductionOrderItemsMoveTheProducedQuantity)
{
  // SetUp emptied unidademedida, so the unit KG finds no match. The items must still be read,
  // which checks the left join.
  c->ExecSQL(
      QStringLiteral("insert into produto (codproduto, descricao, unidademedida) values (7, 'Bolo', 'KG')"));
  // Items 3 and 4 name product 404, which has no row, so the inner join hides them. Item 4 is
  // alone in order 53, which gives an order that has an item in the table and still reads as
  // empty.
  c->ExecSQL(QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, "
      "previsao, produzido, codproducao) values (1, 50, 7, 10, 0, null), (2, 50, 7, 3, 4, 21), "
      "(3, 50, 404, 1, 1, null), (4, 53, 404, 1, 1, null)"));
  TOperacaoSaida op = TController_OrdemProducaoProduto::GetOperacaoSaida(1, c.get());
  EXPECT_EQ(op.CodOperacao, 50);
  EXPECT_EQ(op.Quantidade, 0); // produzido, not previsao
  EXPECT_EQ(op.CodProducao, 0);
  TOperacoesSaida todas = TController_OrdemProducaoProduto::GetOperacoesSaida(50, c.get());
  ASSERT_EQ(todas.size(), 2u); // item 3's product has no row; KG has none in unidademedida, and 1 and 2 count
  // They come in the database's order (the join's); by key for the checks below.
  std::sort(todas.begin(), todas.end(), [](const auto& a, const auto& b) { return a.Sequencia < b.Sequencia; });
  // The fields an item has no column for stay at their start, whatever the item holds.
  for (const TOperacaoSaida& o : {op, todas[0], todas[1]}) {
    EXPECT_EQ(o.CodCfop, 0);
    EXPECT_EQ(o.CodBaixar, 0);
    EXPECT_EQ(o.CodBaixarNoEstoque, 0);
    EXPECT_EQ(o.QuantidadeBaixar, 0.0);
    EXPECT_EQ(o.QuantidadeProduto, 0.0);
    EXPECT_TRUE(o.Status.isEmpty());
    EXPECT_TRUE(o.TipoProduto.isEmpty());
  }
  // Item 2 was planned at 3 and produced at 4, so 4 shows that the read took produzido and not
  // previsao.
  EXPECT_DOUBLE_EQ(todas[1].Quantidade, 4);
  EXPECT_EQ(todas[1].CodProducao, 21);
  // An item hidden by the join and a key of no row: the blank operation, every field.
  for (const int32_t chave : {3, 404})
    EXPECT_EQ(Campos(TController_OrdemProducaoProduto::GetOperacaoSaida(chave, c.get())),
              QStringLiteral("op=0 seq=0 prod=0 cfop=0 qtd=0 baixou=0 codbaixar=0 qtdbaixar=0 producao=0 voltou=0 "
                             "status=[] qtdproduto=0 nobaixar=0 tipo=[]"))
        << chave;

  // An order whose only item is hidden by the join, and one with no items: no operation.
  for (const int32_t ordem : {53, 404})
    EXPECT_TRUE(TController_OrdemProducaoProduto::GetOperacoesSaida(ordem, c.get()).empty()) << ordem;

  // After the sort by key the items are 1 and 2, so position 0 must hold key 1 and position 1 key
  // 2.
  for (size_t i = 0; i < todas.size(); ++i) {
    EXPECT_EQ(todas[i].CodOperacao, 50);
    EXPECT_EQ(todas[i].Sequencia, int(i) + 1);
  }

  // Item 2 again. The flag and the run are stock fields and must reach the row; the quantity and
  // the product are changed as bait and must not.
  TOperacaoSaida w = todas[1];
  w.BaixouEstoque = true;
  w.CodProducao = 0;
  w.Quantidade = 99;
  w.CodProduto = 404;
  TController_OrdemProducaoProduto::AtualizaDadosEstoque(w, c.get());
  // The run went from 21 to null, as a 0 is stored, while produzido is still 4 and the product
  // still 7 despite the 99 and 404 on the record.
  EXPECT_EQ(
      Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 2 and "
                         "baixouestoque and codproducao is null and not voltouestoque and produzido = 4 and "
                         "codproduto = 7")),
      1);
  // Only that one row: the others keep their flags and run.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where baixouestoque")), 1);
  // The give-back flag goes as the operation holds it.
  w.VoltouEstoque = true;
  TController_OrdemProducaoProduto::AtualizaDadosEstoque(w, c.get());
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from ordemproducaoproduto where codordemproducaoproduto = 2 "
                                      "and voltouestoque")),
            1);
  // The row now holds true and the record false. An update that ignored its key would therefore
  // change this row, and the before-and-after comparison below would show it.
  w.VoltouEstoque = false;
  // A key of no row: nothing written, nothing raised.
  const QString linhas = QStringLiteral("select string_agg(concat_ws(':', codordemproducaoproduto, baixouestoque, "
                                        "codproducao, voltouestoque), ' ' order by codordemproducaoproduto) from "
                                        "ordemproducaoproduto");
  // All rows go into one line of text, sorted by key, so a change to any of them alters the
  // string. concat_ws leaves nulls out, so a run of 77 written by mistake to an item without one
  // would add a part to its entry.
  const QString antes = Texto(*c, linhas);
  TOperacaoSaida semLinha = w;
  semLinha.Sequencia = 404;
  semLinha.CodProducao = 77;
  TController_OrdemProducaoProduto::AtualizaDadosEstoque(semLinha, c.get());
  EXPECT_EQ(Texto(*c, linhas), antes);

  // An item written whole has its device text cut to the column's 200 characters.
  TOrdemProducaoProduto novo;
  // A key that is given is kept: no row has 10 yet, so the save inserts the item under it, as the
  // check after the save confirms.
  novo.Codordemproducaoproduto = 10;
  novo.Codordemproducao = 51;
  novo.Codproduto = 7;
  novo.Produzido = 1;
  // 250 characters against the size 200 that the mapping gives Imei. The save has to shorten the
  // text and store the row, not reject it.
  novo.Imei = QString(250, QLatin1Char('i'));
  TController_OrdemProducaoProduto::GetDao(c.get())->InsertOrUpdate(novo);
  EXPECT_EQ(novo.Codordemproducaoproduto, 10);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select length(imei) from ordemproducaoproduto where codordemproducao = 51")),
            200);
  // A new item without a key takes the next of its sequence.
  c->ExecSQL(QStringLiteral(
      "select setval(pg_get_serial_sequence('ordemproducaoproduto', 'codordemproducaoproduto'), 100)"));
  TOrdemProducaoProduto semChave;
  semChave.Codordemproducao = 52;
  semChave.Codproduto = 7;
  TController_OrdemProducaoProduto::GetDao(c.get())->InsertOrUpdate(semChave);
  // setval marks 100 as already used, so the next key is 101. Fixing the sequence first makes the
  // number predictable, because the rows above were inserted with explicit keys and did not
  // advance it. The new key must also be put back into the object that was saved.
  EXPECT_EQ(semChave.Codordemproducaoproduto, 101);

  // The reads ask for the operation's eight columns alone, one item by its key with a limit of one, an
  // order's items by the order without one; the write-back sets the three stock columns.
  const struct {
    // The read to run. Its statement is then checked for the condition and for whether it limits
    // the rows.
    std::function<void()> le;
    const char* condicao;
    bool limite;
  } leituras[] = {
      {[&] { TController_OrdemProducaoProduto::GetOperacaoSaida(1, c.get()); }, "op.codordemproducaoproduto = ", true},
      {[&] { TController_OrdemProducaoProduto::GetOperacoesSaida(50, c.get()); }, "op.codordemproducao = ", false},
  };
  for (const auto& k : leituras) {
    // The lambda is run for the SQL it sends, not for its result; the rows it finds play no part
    // in the checks below.
    const QString sql = bvtest::ComandoExecutado(k.le, QStringLiteral("ordemproducaoproduto"));
    // The part before "from" is compared whole, so an extra column fails as surely as a missing
    // one. previsao, imei and the unit's columns are mapped but must not be asked for here.
    EXPECT_EQ(sql.section(QStringLiteral(" from "), 0, 0, QString::SectionCaseInsensitiveSeps).simplified(),
              QStringLiteral("SELECT op.codordemproducaoproduto, op.codordemproducao, op.codproducao, op.codproduto, "
                             "op.produzido, op.baixouestoque, op.voltouestoque, p.descricao as produto"));
    EXPECT_FALSE(sql.contains(QStringLiteral("order by"), Qt::CaseInsensitive)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QLatin1String(k.condicao), Qt::CaseInsensitive)) << sql.toStdString();
    // Takes what follows "limit ". Without a limit there is no second section and the result is
    // empty, which is what the list read expects; for a single item it is "1".
    EXPECT_EQ(sql.section(QStringLiteral("limit "), 1, 1, QString::SectionCaseInsensitiveSeps).simplified(),
              QLatin1String(k.limite ? "1" : ""))
        << sql.toStdString();
  }
  // The update is compared whole as well, which proves that the operation's quantity and product
  // are not among the assignments and that the key alone picks the row.
  const QString escrita = bvtest::ComandoExecutado(
      [&] { TController_OrdemProducaoProduto::AtualizaDadosEstoque(w, c.get()); }, QStringLiteral("ordemproducaoproduto"));
  EXPECT_EQ(escrita.simplified(), QStringLiteral("UPDATE ordemproducaoproduto SET baixouestoque = :p_0, codproducao = "
                                                ":p_1, voltouestoque = :p_2 WHERE codordemproducaoproduto = :p_3"));

  // The database's failure reaches the caller with the driver's text, on reading and on writing back.
  c->ExecSQL(QStringLiteral("alter table ordemproducaoproduto rename to ordemproducaoproduto_fora"));
  // The same three calls as before, now against the renamed table. The statements are refused by
  // the server, so no row changes.
  const std::function<void()> chamadas[] = {
      [&] { TController_OrdemProducaoProduto::GetOperacaoSaida(1, c.get()); },
      [&] { TController_OrdemProducaoProduto::GetOperacoesSaida(50, c.get()); },
      [&] { TController_OrdemProducaoProduto::AtualizaDadosEstoque(w, c.get()); },
  };
  for (const auto& f : chamadas) {
    try {
      f();
      ADD_FAILURE() << "no failure";
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().contains("ordemproducaoproduto")) << e.Message().toStdString();
    }
  }
  c->ExecSQL(QStringLiteral("alter table ordemproducaoproduto_fora rename to ordemproducaoproduto"));
  // Looks the item up by order 52 and expects key 101. It matches only if the item, saved without
  // a run having been set, was stored with a null and not with a 0. It also shows the table
  // answering to its own name again.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codordemproducaoproduto from ordemproducaoproduto where "
                                      "codordemproducao = 52 and codproducao is null")),
            semChave.Codordemproducaoproduto);
}

// The statements of each item table ask for its stock columns in their fixed order, and the write-back sets
// them in theirs (then what the own product gave, on the stock-out tables).
TEST_F(Operacoes, EachTableReadsAndWritesItsStockColumnsInTheirOrder)
{
  // The sale table has the longest list: next to the columns shared with orders and deliveries it
  // has codcfop, quantidadebaixar, codbaixarnoestoque and tipoproduto.
  const QString venda = QStringLiteral(
      "sequencia, codproduto, codvenda as codoperacao, codcfop, quantidade, baixouestoque, codproducao, "
      "quantidadebaixar, codbaixar, voltouestoque, quantidadeproduto, codbaixarnoestoque, tipoproduto, "
      "quantidadebaixada");
  // Orders have no quantidadebaixar in their list; quantidadeproduto is the quantity they supply.
  const QString pedido = QStringLiteral("sequencia, codproduto, codpedido as codoperacao, quantidade, baixouestoque, "
                                        "codproducao, quantidadeproduto, codbaixar, voltouestoque, quantidadebaixada");
  // Deliveries differ from orders in the document column alone. The copy is needed because replace
  // changes the string it is called on, and pedido is still used below.
  const QString entrega = QString(pedido).replace(QStringLiteral("codpedido"), QStringLiteral("codentrega"));
  // These parameters bear the column names, whereas the purchase write-back numbers its own from
  // :p_0. The texts are compared as they are, so the two styles cannot be mixed.
  const QString setVenda = QStringLiteral(
      "baixouestoque = :baixouestoque, codproducao = :codproducao, quantidadebaixar = :quantidadebaixar, codbaixar = "
      ":codbaixar, voltouestoque = :voltouestoque, quantidadeproduto = :quantidadeproduto, codbaixarnoestoque = "
      ":codbaixarnoestoque, tipoproduto = :tipoproduto, quantidadebaixada = :quantidadebaixada");
  // Shared by orders and deliveries, since the document column in which they differ is not written
  // back.
  const QString setOutros = QStringLiteral(
      "baixouestoque = :baixouestoque, codproducao = :codproducao, quantidadeproduto = :quantidadeproduto, codbaixar "
      "= :codbaixar, voltouestoque = :voltouestoque, quantidadebaixada = :quantidadebaixada");
  // The item tables are empty in this test, so the reads return nothing and the updates hit no
  // row. The statement texts are what is compared.
  TOperacaoSaida op;
  op.Sequencia = 1;
  const struct {
    // Names the case in the failure trace, since the same table appears in three of them.
    const char* caso;
    std::function<void()> chamada;
    const char* tabela;
    QString esperado; // the columns read, or the update's assignments
  } casos[] = {
      {"sale item", [&] { TController_ItensSaida::GetOperacaoSaida(TM::tmVenda, 1, c.get()); }, "produtovenda", venda},
      {"sale items", [&] { TController_ItensSaida::GetOperacoesSaida(TM::tmVenda, 1, c.get()); }, "produtovenda", venda},
      {"sale write-back", [&] { TController_ItensSaida::AtualizaDadosEstoque(TM::tmVenda, op, c.get()); },
       "produtovenda", setVenda},
      {"order item", [&] { TController_ItensSaida::GetOperacaoSaida(TM::tmPedido, 1, c.get()); }, "produtopedido",
       pedido},
      {"order items", [&] { TController_ItensSaida::GetOperacoesSaida(TM::tmPedido, 1, c.get()); }, "produtopedido",
       pedido},
      {"order write-back", [&] { TController_ItensSaida::AtualizaDadosEstoque(TM::tmPedido, op, c.get()); },
       "produtopedido", setOutros},
      {"delivery item", [&] { TController_ItensSaida::GetOperacaoSaida(TM::tmEntrega, 1, c.get()); },
       "produtoentrega", entrega},
      {"delivery items", [&] { TController_ItensSaida::GetOperacoesSaida(TM::tmEntrega, 1, c.get()); },
       "produtoentrega", entrega},
      {"delivery write-back", [&] { TController_ItensSaida::AtualizaDadosEstoque(TM::tmEntrega, op, c.get()); },
       "produtoentrega", setOutros},
      {"purchase item", [&] { TController_ProdutoCompra::GetOperacaoEntrada(1, c.get()); }, "produtocompra",
       QStringLiteral("codcompra, codprodutocompra, codproduto, codcfop, quantidade, subiuestoque, "
                      "codbaixarnoestoque, quantidadebaixar, codproducao")},
      {"purchase items", [&] { TController_ProdutoCompra::GetOperacoesEntrada(1, c.get()); }, "produtocompra",
       QStringLiteral("codcompra, codprodutocompra, codproduto, codcfop, quantidade, subiuestoque, "
                      "codbaixarnoestoque, quantidadebaixar, codproducao")},
      {"purchase write-back", [&] { TController_ProdutoCompra::AtualizaDadosEstoque(TOperacaoEntrada{}, c.get()); },
       "produtocompra",
       QStringLiteral("subiuestoque = :p_0, codbaixarnoestoque = :p_1, quantidadebaixar = :p_2, codproducao = :p_3")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Runs of spaces and line breaks are reduced to single spaces first, so the layout of a
    // statement does not affect the comparison.
    const QString sql = bvtest::ComandoExecutado(k.chamada, QString::fromLatin1(k.tabela)).simplified();
    const auto sep = QString::SectionCaseInsensitiveSeps;
    // Cuts out the part to compare. From "update t set a = :a where k = :k" it keeps "a = :a".
    // From "select a, b from t" it keeps what precedes "from" and then drops the first word,
    // leaving "a, b". The keywords may be in either case, but the column names must match exactly.
    const QString lista = sql.startsWith(QLatin1String("update"), Qt::CaseInsensitive)
                              ? sql.section(QStringLiteral(" set "), 1, 1, sep).section(QStringLiteral(" where "), 0, 0, sep)
                              : sql.section(QStringLiteral(" from "), 0, 0, sep).section(QLatin1Char(' '), 1);
    EXPECT_EQ(lista, k.esperado) << sql.toStdString();
  }
}

// Every field of an operation, in declaration order of the stock record.
QString Campos(const TOperacaoSaida& o)
{
  // One line of text lets a test compare a whole record at once and shows the differing field in
  // the failure message. Flags are printed as 0 or 1, and the brackets around the two texts make
  // an empty one visible.
  return QStringLiteral("op=%1 seq=%2 prod=%3 cfop=%4 qtd=%5 baixou=%6 codbaixar=%7 qtdbaixar=%8 producao=%9 "
                        "voltou=%10 status=[%11] qtdproduto=%12 nobaixar=%13 tipo=[%14]")
      .arg(o.CodOperacao)
      .arg(o.Sequencia)
      .arg(o.CodProduto)
      .arg(o.CodCfop)
      .arg(o.Quantidade)
      .arg(int(o.BaixouEstoque))
      .arg(o.CodBaixar)
      .arg(o.QuantidadeBaixar)
      .arg(o.CodProducao)
      .arg(int(o.VoltouEstoque))
      .arg(o.Status)
      .arg(o.QuantidadeProduto)
      .arg(o.CodBaixarNoEstoque)
      .arg(o.TipoProduto);
}

QString Campos(const TOperacaoEntrada& o)
{
  // The stock-in record has a raised flag in place of the lowered one and lacks the give-back
  // flag, the status, the second quantity and the second product, so it has its own format.
  return QStringLiteral("op=%1 seq=%2 prod=%3 cfop=%4 qtd=%5 subiu=%6 codbaixar=%7 qtdbaixar=%8 producao=%9")
      .arg(o.CodOperacao)
      .arg(o.Sequencia)
      .arg(o.CodProduto)
      .arg(o.CodCfop)
      .arg(o.Quantidade)
      .arg(int(o.SubiuEstoque))
      .arg(o.CodBaixar)
      .arg(o.QuantidadeBaixar)
      .arg(o.CodProducao);
}

// Each kind of item, its row holding a different value in every column: every field read from its own
// column, and every stock field written back to its own column, the other columns left as they were.
TEST_F(Operacoes, EveryFieldComesFromItsColumnAndGoesBackToIt)
{
  // Product 7 is the item itself; 77 and 78 fill the two product columns, so that a mix-up between
  // codbaixar and codbaixarnoestoque shows.
  c->ExecSQL(QStringLiteral("insert into produto (codproduto, descricao) values (7, 'Suco'), (77, 'Polpa'), "
                            "(78, 'Fruta')"));
  c->ExecSQL(QStringLiteral(
      "insert into produtovenda (sequencia, codvenda, codproduto, codcfop, quantidade, baixouestoque, codproducao, "
      "quantidadebaixar, codbaixar, voltouestoque, quantidadeproduto, codbaixarnoestoque, tipoproduto) values "
      "(5, 100, 7, 3, 3, true, 41, 0.5, 77, false, 2.5, 78, 'Produto Baixar')"));
  c->ExecSQL(QStringLiteral(
      "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, baixouestoque, codproducao, "
      "quantidadeproduto, codbaixar, voltouestoque) values (6, 200, 7, 4, false, 42, 1.5, 77, true)"));
  Entrega();
  c->ExecSQL(QStringLiteral(
      "insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, baixouestoque, codproducao, "
      "quantidadeproduto, codbaixar, voltouestoque) values (8, 300, 7, 2, true, 43, 0.25, 78, false)"));
  c->ExecSQL(QStringLiteral(
      "insert into ordemproducaoproduto (codordemproducaoproduto, codordemproducao, codproduto, previsao, "
      "produzido, codproducao, baixouestoque, voltouestoque) values (9, 400, 7, 10, 6, 44, false, true)"));
  c->ExecSQL(QStringLiteral(
      "insert into produtocompra (codprodutocompra, codcompra, codproduto, codcfop, quantidade, subiuestoque, "
      "codbaixarnoestoque, quantidadebaixar, codproducao) values (10, 500, 7, 4, 1.5, true, 77, 0.75, 45)"));

  // What the write-back is given: every stock field differs from the row's value and from each other.
  TOperacaoSaida w;
  // The document, item product, fiscal code and quantity set here do not belong to the stock
  // fields. The numbers 901, 902 and 903 must not turn up in any row, and the item's product must
  // stay 7.
  w.CodOperacao = 901;
  w.CodProduto = 78;
  w.CodCfop = 902;
  w.Quantidade = 903;
  w.BaixouEstoque = true;
  w.CodBaixar = 78;
  w.QuantidadeBaixar = 1.25;
  w.CodProducao = 61;
  w.VoltouEstoque = false;
  w.QuantidadeProduto = 0.125;
  w.CodBaixarNoEstoque = 77;
  w.TipoProduto = QStringLiteral("Outro");
  const struct {
    TTipoMovimentacao tipo;
    int32_t chave;
    // The record expected from the read, in the form Campos gives it.
    const char* lida;
    const char* tabela;
    // The columns to look at after the write-back: first those that must be unchanged, then the
    // stock columns.
    const char* colunas;
    // What those columns must hold, joined by bars. For the sale, QuantidadeBaixar 1.25 lands in
    // quantidadeproduto and QuantidadeProduto 0.125 in quantidadebaixar. Because concat_ws leaves
    // nulls out, the sale's list turns a null give-back into the word null so that it can be seen.
    // Numbers appear as the column's type prints them, hence 1.2500 in one table and 1.25 in
    // another.
    const char* escrita;
  } casos[] = {
      {TM::tmVenda, 5,
       "op=100 seq=5 prod=7 cfop=3 qtd=3 baixou=1 codbaixar=77 qtdbaixar=2.5 producao=41 voltou=0 status=[] "
       "qtdproduto=0.5 nobaixar=78 tipo=[Produto Baixar]",
       "produtovenda",
       "codvenda, codproduto, codcfop, quantidade, baixouestoque, codproducao, quantidadebaixar, codbaixar, "
       "coalesce(voltouestoque::text, 'null'), quantidadeproduto, codbaixarnoestoque, tipoproduto",
       "100|7|3|3.0000|t|61|0.125|78|null|1.2500|77|Outro"}, // a sale item's false give-back is null
      {TM::tmPedido, 6,
       "op=200 seq=6 prod=7 cfop=0 qtd=4 baixou=0 codbaixar=77 qtdbaixar=1.5 producao=42 voltou=1 status=[] "
       "qtdproduto=0 nobaixar=0 tipo=[]",
       "produtopedido",
       "codpedido, codproduto, quantidade, baixouestoque, codproducao, quantidadeproduto, codbaixar, voltouestoque",
       "200|7|4.0000|t|61|1.25|78|f"},
      {TM::tmEntrega, 8,
       "op=300 seq=8 prod=7 cfop=0 qtd=2 baixou=1 codbaixar=78 qtdbaixar=0.25 producao=43 voltou=0 status=[] "
       "qtdproduto=0 nobaixar=0 tipo=[]",
       "produtoentrega",
       "codentrega, codproduto, quantidade, baixouestoque, codproducao, quantidadeproduto, codbaixar, voltouestoque",
       "300|7|2|t|61|1.2500|78|f"},
      {TM::tmOrdemProducao, 9,
       "op=400 seq=9 prod=7 cfop=0 qtd=6 baixou=0 codbaixar=0 qtdbaixar=0 producao=44 voltou=1 status=[] "
       "qtdproduto=0 nobaixar=0 tipo=[]",
       "ordemproducaoproduto",
       "codordemproducao, codproduto, previsao, produzido, baixouestoque, codproducao, voltouestoque",
       "400|7|10|6|t|61|f"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tabela);
    // Production orders go through their own controller, whose methods take no kind, and have a
    // key column of another name. The rest of the round is the same for the four kinds.
    const bool ordem = k.tipo == TM::tmOrdemProducao;
    const TOperacaoSaida lida = ordem ? TController_OrdemProducaoProduto::GetOperacaoSaida(k.chave, c.get())
                                      : TController_ItensSaida::GetOperacaoSaida(k.tipo, k.chave, c.get());
    EXPECT_EQ(Campos(lida), QString::fromUtf8(k.lida));
    // The document number found by the first read is the key of the second. With one item per
    // document, the list must hold that same item, read field by field in the same way.
    const TOperacoesSaida todas =
        ordem ? TController_OrdemProducaoProduto::GetOperacoesSaida(lida.CodOperacao, c.get())
              : TController_ItensSaida::GetOperacoesSaida(k.tipo, lida.CodOperacao, c.get());
    ASSERT_EQ(todas.size(), 1u);
    EXPECT_EQ(Campos(todas[0]), QString::fromUtf8(k.lida));
    // A fresh copy for each round, since the key differs from one kind to the next while the
    // values to write stay the same.
    TOperacaoSaida e = w;
    e.Sequencia = k.chave;
    if (ordem)
      TController_OrdemProducaoProduto::AtualizaDadosEstoque(e, c.get());
    else
      TController_ItensSaida::AtualizaDadosEstoque(k.tipo, e, c.get());
    const QString chave = ordem ? QStringLiteral("codordemproducaoproduto") : QStringLiteral("sequencia");
    // The three strings are put in together and the key afterwards, so %4 is still there to
    // receive it. The row is read with plain SQL, so an error made alike in the controller's read
    // and write cannot cancel itself out.
    EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', %1) from %2 where %3 = %4")
                            .arg(QString::fromLatin1(k.colunas), QString::fromLatin1(k.tabela), chave)
                            .arg(k.chave)),
              QString::fromUtf8(k.escrita));
  }

  // The purchase item is checked apart from the table above, because its record is of another
  // type.
  const TOperacaoEntrada entrada = TController_ProdutoCompra::GetOperacaoEntrada(10, c.get());
  EXPECT_EQ(Campos(entrada), QStringLiteral("op=500 seq=10 prod=7 cfop=4 qtd=1.5 subiu=1 codbaixar=77 "
                                            "qtdbaixar=0.75 producao=45"));
  const TOperacoesEntrada entradas = TController_ProdutoCompra::GetOperacoesEntrada(500, c.get());
  ASSERT_EQ(entradas.size(), 1u);
  EXPECT_EQ(Campos(entradas[0]), Campos(entrada));
  // A key that names no item: every field empty, nothing taken from another row.
  EXPECT_EQ(Campos(TController_ProdutoCompra::GetOperacaoEntrada(404, c.get())),
            QStringLiteral("op=0 seq=0 prod=0 cfop=0 qtd=0 subiu=0 codbaixar=0 qtdbaixar=0 producao=0"));
  // Again the document, product, fiscal code and quantity are set to values the row must not take
  // over; the four stock fields all differ from what the row holds.
  TOperacaoEntrada we;
  we.Sequencia = 10;
  we.CodOperacao = 901;
  we.CodProduto = 78;
  we.CodCfop = 902;
  we.Quantidade = 903;
  we.SubiuEstoque = false;
  we.CodBaixar = 78;
  we.QuantidadeBaixar = 1.25;
  we.CodProducao = 62;
  TController_ProdutoCompra::AtualizaDadosEstoque(we, c.get());
  // The first four values are those of the insert, and the last four come from the record. A false
  // flag is stored as false here, unlike the sale item's give-back, which becomes null.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', codcompra, codproduto, codcfop, quantidade, "
                                     "subiuestoque, codbaixarnoestoque, quantidadebaixar, codproducao) from "
                                     "produtocompra where codprodutocompra = 10")),
            QStringLiteral("500|7|4|1.5000|f|78|1.25|62"));
}

} // namespace

} // namespace test_operacoes
