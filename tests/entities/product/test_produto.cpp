// The product record: its joins and views on PostgreSQL, the cloud mapping on MySQL, what a write keeps
// and what it leaves to the joins, and the empty record of a missing product.
#include "entities/product/Controller.Cfop.h"
#include "entities/product/Controller.CodigoBarra.h"
#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "entities/product/Controller.Produto.h"
#include "entities/product/Controller.ProdutoGrupoAdicionais.h"
#include "entities/product/Controller.SaldoProduto.h"
#include "entities/product/RegistroProduct.h"
#include "persistence/bvConexao.h"
#include "persistence/bvSQL.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"
#include "support/bvTestSchema.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>


namespace test_produto {

using CP = TController_Produto;

namespace {

using bvtest::Executa;
using bvtest::Scalar;

// The tests of this fixture share one connection, opened once for the suite and registered as the
// default. That is why they can call GetProduto and GetDao without a connection and still see the
// rows they insert through c. What a test leaves in the tables is still there when the next one
// starts, so SetUp has to bring back a known state.
class ProdutoPg : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    bv::RegistraEntidadesProduct();
    // release() hands the connection over from its unique_ptr, so it stays open after this
    // function ends; the static pointer and the default registration both refer to it from then
    // on.
    c = bvtest::OpenConnection(bvtest::PgSchema()).release();
    bv::SetConexaoPadrao(c);
  }
  // The tables are emptied before each test, because some tests count the whole table: the storing
  // test expects exactly one row in produto after two stores. Within the list, detail rows go
  // before the rows they hang from, such as produtocompra before compra and loteprodutovendanf
  // before loteproduto. A test that writes to a further table has to add it here.
  void SetUp() override
  {
    for (const char* t : {"loteprodutovendanf", "loteproduto", "produto", "grupo", "unidademedida", "codigobarra",
                          "produtocompra", "compra",
                          "vendadevolucaoproduto", "vendadevolucao"})
      Executa(*c, QStringLiteral("delete from ") + QString::fromLatin1(t));
    // The two groups carry opposite flags, so a product that reads exibirgrupotablet true and
    // ingresso false can only have been joined to group 1, and the reverse to group 2.
    Executa(*c, QStringLiteral("insert into grupo (codgrupo, descricao, exibirgrupotablet, ingresso) values "
                        "(1, 'Bebidas', true, false), (2, 'Shows', false, true)"));
    // Only KG sells in fractions. UN gives a known false, and a unit outside these two, like the
    // XX used below, has no row to join.
    Executa(*c, QStringLiteral("insert into unidademedida (nomenclatura, vendafracionada) values ('KG', true), "
                        "('UN', false)"));
  }

  // Null until SetUpTestSuite has run, so it must not be used while static objects are being
  // initialised.
  static bv::db::Connection* c;
};
bv::db::Connection* ProdutoPg::c = nullptr;

// One product has data in every joined view and one has none. Together they show that the left
// joins add their values when there are rows and do not drop the product when there are none.
TEST_F(ProdutoPg, ReadsTheRowWithItsViewsUnitAndGroup)
{
  // The three prices of product 10 differ from each other, so two columns swapped in the mapping
  // would show up. Product 11 names a unit that does not exist and leaves validade and evento_data
  // null.
  Executa(*c, QStringLiteral(
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, precorevenda, "
      "precorevista, codgrupo, tipo, codalternativoa, codalternativob, cstpis, validade, evento_data) values "
      "(10, 'Queijo minas', 'KG', 12.5, 39.9, 35, 42.1, 1, 'Normal', 'QM-1', 'B10', '01', 30, '2026-03-01'), "
      "(11, 'Ingresso pista', 'XX', 0, 80, 0, 0, 2, 'Normal', '', '', '', null, null)"));
  // Product 10 gets a repeated code and an empty one among its five rows, so only three codes may
  // come back. Product 11 has a single null code, which must read as no bar code at all.
  Executa(*c, QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (10, '7891000100103'), "
                      "(10, '7891000100110'), (10, '7891000100103'), (10, ''), (10, '2000000000015'), "
                      "(11, null)"));
  // The transit flag takes all three states. Only purchase 1 counts, since a null flag is treated
  // like false.
  Executa(*c, QStringLiteral("insert into compra (codcompra, emtransito) values (1, true), (2, false), (3, null)"));
  // Two lines of the same purchase have to add up: 4 + 1.5 = 5.5 in transit. The 100 and the 200
  // are large enough to stand out if purchase 2 or 3 were counted by mistake.
  Executa(*c, QStringLiteral("insert into produtocompra (codcompra, codproduto, quantidade) values (1, 10, 4), "
                      "(1, 10, 1.5), (2, 10, 100), (3, 10, 200)"));
  // Each exit type feeds its own total, and only open documents count. Documents 1 and 5 are open
  // losses, document 4 is a closed one.
  Executa(*c, QStringLiteral("insert into vendadevolucao (codvendadevolucao, status, tiposaida) values "
                      "(1, 'Aberta', 'Perda'), (2, 'Aberta', 'Devolução'), (3, 'Aberta', 'Uso/Consumo'), "
                      "(4, 'Fechada', 'Perda'), (5, 'Aberta', 'Perda')"));
  // Losses come to 2 + 1 = 3 from documents 1 and 5, while the 50 of the closed document 4 stays
  // out. The return gives 4 and the own use 0.25, each from one document.
  Executa(*c, QStringLiteral("insert into vendadevolucaoproduto (codvendadevolucao, codproduto, quantidade) values "
                      "(1, 10, 2), (2, 10, 4), (3, 10, 0.25), (4, 10, 50), (5, 10, 1)"));

  // No connection is passed, so the read goes through the default one set for the suite.
  auto p = CP::GetProduto(10);
  EXPECT_EQ(p->Codproduto, 10);
  EXPECT_EQ(p->Descricao, u"Queijo minas");
  EXPECT_TRUE(p->Vendafracionada);
  EXPECT_DOUBLE_EQ(p->Quantidade, 12.5);
  EXPECT_DOUBLE_EQ(p->Preco, 39.9);
  EXPECT_DOUBLE_EQ(p->Precorevenda, 35);
  EXPECT_DOUBLE_EQ(p->Precorevista, 42.1);
  EXPECT_EQ(p->Tipo, u"Normal");
  EXPECT_EQ(p->Codalternativoa, u"QM-1");
  EXPECT_EQ(p->CodAlternativoB, u"B10");
  EXPECT_EQ(p->Cstpis, u"01");
  EXPECT_DOUBLE_EQ(p->Emtransito, 5.5);
  EXPECT_DOUBLE_EQ(p->Perda, 3);
  EXPECT_DOUBLE_EQ(p->Devolucao, 4);
  EXPECT_DOUBLE_EQ(p->Uso, 0.25);
  EXPECT_TRUE(p->ExibirGrupoTablet);
  EXPECT_FALSE(p->Ingresso);
  // An assertion and not an expectation, because the next line takes the value and makes sense
  // only if there is one.
  ASSERT_TRUE(p->Validade.HasValue());
  EXPECT_EQ(p->Validade.Value(), 30);
  EXPECT_TRUE(p->Evento_Data.HasValue());
  // The insert never mentions qtdficha, so the column is null; the record keeps that apart from a
  // stored 0.
  EXPECT_FALSE(p->QtdFicha.HasValue());
  // Distinct, non-empty, each followed by a blank, joined by ", "; the order is the database's.
  QStringList codigos = p->CodBarras.split(QStringLiteral(", "));
  // Splitting on comma and blank uses up just the separator, so the blank that belongs to each
  // code must still be at its end.
  for (const QString& s : codigos)
    EXPECT_TRUE(s.endsWith(u' ')) << s.toStdString();
  // Sorting takes the database's order out of the comparison. The codes sort as text, so the one
  // starting with 2 comes before those starting with 7.
  codigos.sort();
  EXPECT_EQ(codigos, (QStringList{QStringLiteral("2000000000015 "), QStringLiteral("7891000100103 "),
                                  QStringLiteral("7891000100110 ")}));

  // A unit missing from unidademedida, no bar codes, no transit and no exit documents: all empty.
  auto q = CP::GetProduto(11);
  EXPECT_EQ(q->Codproduto, 11);
  // Unit XX finds no row in unidademedida. The left join keeps the product and the flag reads as
  // false.
  EXPECT_FALSE(q->Vendafracionada);
  EXPECT_TRUE(q->CodBarras.isEmpty());
  EXPECT_EQ(q->Emtransito, 0);
  EXPECT_EQ(q->Perda + q->Devolucao + q->Uso, 0);
  // This comes from group 2 through the inner join, the one join that product 11 does satisfy
  // fully.
  EXPECT_TRUE(q->Ingresso);
  EXPECT_FALSE(q->Validade.HasValue());
  EXPECT_FALSE(q->Evento_Data.HasValue());

  // A row of code 0 never shows the bar codes kept under code 0.
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, unidademedida, codgrupo) values "
                             "(0, 'Avulso', 'UN', 1)"));
  Executa(*c, QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (0, '555')"));
  auto avulso = CP::GetProduto(0);
  // The description is what proves the row was found: its code is 0, the same as in the empty
  // record of a missing product, so checking the code would tell nothing.
  EXPECT_EQ(avulso->Descricao, u"Avulso");
  EXPECT_TRUE(avulso->CodBarras.isEmpty()) << avulso->CodBarras.toStdString();
}

// The join to grupo is an inner one, so a product whose group is missing or null drops out of the
// result just like a code that was never stored. The caller gets an empty record with code 0 and
// not a null pointer, so callers have to test Codproduto.
TEST_F(ProdutoPg, AMissingProductOrOneWithoutItsGroupReadsAsCodeZero)
{
  // Both rows carry a description and a price of 5, so any part of a dropped row that leaked into
  // the empty record would be noticed.
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, codgrupo, preco) values "
                      "(20, 'Sem grupo', 99, 5), (21, 'Grupo nulo', null, 5)"));
  for (int cod : {20, 21, 404}) {
    auto p = CP::GetProduto(cod);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Codproduto, 0) << cod;
    EXPECT_TRUE(p->Descricao.isEmpty()) << cod;
    EXPECT_EQ(p->Preco + p->Precorevenda + p->Precorevista, 0) << cod;
  }
}

// Follows one record through insert, read back and update. InsertOrUpdate changes the record it is
// given: it fills in the new code and replaces the join members with what the database holds.
TEST_F(ProdutoPg, StoringTakesTheSerialWritesNullsAndLeavesTheJoinsAlone)
{
  // This bar code sits under code 0, the code of a record that has not been stored yet. The new
  // product must not pick it up when its joins are read back.
  Executa(*c, QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (0, '123')"));
  TProduto p;
  // This text has 63 characters and the mapping gives Descricao a size of 50, so the store has to
  // cut it for the length check below to hold.
  p.Descricao = QStringLiteral("Água mineral 500 ml com gás, garrafa de vidro retornável, fardo");
  p.Unidademedida = QStringLiteral("UN");
  p.Codgrupo = 1;
  p.Preco = 3.5;
  // Codmarca is mapped with the FKPg marker, and a foreign key of 0 is written as null. Without
  // that the row would point to a brand of code 0.
  p.Codmarca = 0;
  p.Vendafracionada = true; // a join column: not written, read back from the unit
  p.CodBarras = QStringLiteral("999 ");
  // A transit quantity belongs to a view over purchases. The 7 must vanish, because no purchase
  // backs it.
  p.Emtransito = 7;
  CP::GetDao()->InsertOrUpdate(p);

  // Everything below looks the row up by this code, so the test stops here if the serial was not
  // taken over.
  ASSERT_GT(p.Codproduto, 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produto where codproduto = :Codproduto and codmarca is null "
                                  "and codtamanho is null and validade is null"), {{"Codproduto", p.Codproduto}}),
            1);
  // PostgreSQL's length counts characters and not bytes, so the accented letters do not disturb
  // the 50.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select length(descricao) from produto where codproduto = :Codproduto"), {{"Codproduto", p.Codproduto}}),
            50);
  // The true set above is gone from the record itself, not only from the table: the unit UN is not
  // fractional, and the store read that back into p.
  EXPECT_FALSE(p.Vendafracionada);
  EXPECT_TRUE(p.CodBarras.isEmpty());
  auto lido = CP::GetProduto(p.Codproduto);
  EXPECT_FALSE(lido->Vendafracionada);
  EXPECT_TRUE(lido->CodBarras.isEmpty());
  EXPECT_EQ(lido->Emtransito, 0);

  // The picture keeps its bytes both ways.
  Executa(*c, QStringLiteral("update produto set fotonobanco = '\\x000102ff'::bytea where codproduto = :Codproduto"), {{"Codproduto", p.Codproduto}});
  // The member holds Base64 text while the column holds raw bytes. The sample contains a zero byte
  // and a byte above 127, which would be damaged if the picture passed through as plain text.
  auto foto = CP::GetProduto(p.Codproduto);
  EXPECT_EQ(foto->FotoNoBanco, QByteArray::fromHex("000102ff").toBase64());
  foto->FotoNoBanco = QByteArray::fromHex("ff00fe").toBase64();
  CP::GetDao()->InsertOrUpdate(*foto);
  // get_byte counts from 0, so index 2 is the third byte of ff 00 fe, and fe is 254.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select get_byte(fotonobanco, 2) from produto where codproduto = :Codproduto"), {{"Codproduto", p.Codproduto}}),
            254);

  // A second store of the same record edits the row.
  p.Preco = 4;
  // p now carries the code it was given by the first store, which is what turns this call into an
  // update. With a second insert the count below would be 2.
  CP::GetDao()->InsertOrUpdate(p);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produto")), 1);
  EXPECT_DOUBLE_EQ(CP::GetProduto(p.Codproduto)->Preco, 4);
}

// The classification is filled in by the database whenever a product row is written, whichever
// path writes it. The steps build on one another, products 20, 21 and 23 being changed several
// times, so their order matters.
TEST_F(ProdutoPg, EveryProductCarriesTheDefaultClassificationOfItsNcm)
{
  // The first value is cclasstrib_nfce and the second cclasstrib_nfe. The order matters in the
  // expectations where the two differ.
  const auto classificacao = [](int32_t cod) {
    return bvtest::Linha(*c, QStringLiteral("select cclasstrib_nfce, cclasstrib_nfe from produto where codproduto = :c"),
                         {{"c", cod}});
  };

  // Registered through the record, which carries no NCM: full taxation.
  TProduto p;
  p.Descricao = QStringLiteral("Cerveja");
  p.Unidademedida = QStringLiteral("UN");
  p.Codgrupo = 1;
  CP::GetDao()->InsertOrUpdate(p);
  EXPECT_EQ(classificacao(p.Codproduto), QStringList({"000001", "000001"}));

  // Imported with their NCMs, as a load from the back office writes the rows.
  Executa(*c, QStringLiteral(
      "insert into produto (codproduto, descricao, ncm, cclasstrib_nfce, cclasstrib_nfe) values "
      "(20, 'Carne', '02011000', null, null), (21, 'Curativo', '3005.90.90', '', ' '), "
      "(22, 'Suplemento', '21069030', null, null), (23, 'Carne da loja', '02011000', '410001', '200038')"));
  // Both columns came in null, and the NCM 02011000 decides both.
  EXPECT_EQ(classificacao(20), QStringList({"200003", "200003"}));
  // An empty text and a single blank count as no classification, just like null, and an NCM
  // written with dots finds its default as well.
  EXPECT_EQ(classificacao(21), QStringList({"200030", "200030"}));
  EXPECT_EQ(classificacao(22), QStringList({"000001", "000001"}));   // never the sale to public bodies
  EXPECT_EQ(classificacao(23), QStringList({"410001", "200038"}));   // the shop's own classification

  // Re-classified when its NCM changes, unless the same save chooses the classification.
  Executa(*c, QStringLiteral("update produto set ncm = '30059090' where codproduto in (20, 23)"));
  EXPECT_EQ(classificacao(20), QStringList({"200030", "200030"}));
  // Product 23 had its own classification, yet it is replaced too: a new NCM without a new
  // classification in the same statement resets both columns, whoever set them before.
  EXPECT_EQ(classificacao(23), QStringList({"200030", "200030"}));
  // The NCM changes and only one of the two columns is chosen. Each column is judged on its own:
  // nfce keeps the 200034 given here, while nfe falls back to the 200003 of the new NCM.
  Executa(*c, QStringLiteral("update produto set ncm = '02011000', cclasstrib_nfce = '200034' where codproduto = 20"));
  EXPECT_EQ(classificacao(20), QStringList({"200034", "200003"}));
  // Only the dots differ from the stored 02011000, so this does not count as a change of NCM. If
  // it did, the chosen 200034 would be lost.
  Executa(*c, QStringLiteral("update produto set ncm = '0201.10.00', preco = 9 where codproduto = 20"));
  EXPECT_EQ(classificacao(20), QStringList({"200034", "200003"})); // the same NCM written otherwise

  // The record saved again keeps what the row holds; a classification cleared gives the default again.
  Executa(*c, QStringLiteral("update produto set cclasstrib_nfce = '200034' where codproduto = 21"));
  // The record does not carry the NCM, but it does carry both classification columns. Reading
  // before saving is what brings the 200034 along, so the update writes back the value the row
  // already has.
  auto lido = CP::GetProduto(21);
  lido->Preco = 12;
  CP::GetDao()->InsertOrUpdate(*lido);
  EXPECT_EQ(classificacao(21), QStringList({"200034", "200030"}));
  Executa(*c, QStringLiteral("update produto set cclasstrib_nfce = ' ' where codproduto = 21"));
  // Clearing one column refills that one from the NCM, here 30059090, so 200034 gives way to
  // 200030.
  EXPECT_EQ(classificacao(21), QStringList({"200030", "200030"}));
}

// Pins the mapping down as plain data. A property added, moved or renamed in TProduto has to be
// changed here as well, and the column counts of the next test shift with it.
TEST(ProdutoMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TProduto::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produto p"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("produtos"));
  // The join text is compared character by character, blanks included. Its kinds matter: the four
  // left joins keep a product without transit, exits, bar codes or unit, while the inner join to
  // grupo drops one without a group.
  EXPECT_EQ(m.GetJoin(true),
            QStringLiteral("left join prod_em_transito    pe on pe.codproduto=p.codproduto                   "
                           "left join prod_controle_saida ps on ps.codproduto=p.codproduto                   "
                           "left join prod_barras         pb on pb.codproduto=p.codproduto                   "
                           "left join unidademedida       un on un.nomenclatura=p.unidademedida             "
                           "inner join grupo         g on g.codgrupo=p.codgrupo                   "));
  // The cloud side joins only stock and category. A product without a stock row stays; one without
  // a category is dropped.
  EXPECT_EQ(
      m.GetJoin(false),
      QStringLiteral(
          " left join estoques e on e.produto_id = p.id  inner join categorias g on g.id = p.categoria_id "));
  // Each row gives the member, its PostgreSQL column, its MySQL column, the PostgreSQL qualifier
  // and the markers, with the size further on. Descricao, for example, is descricao on one side
  // and nome on the other, cut at 50. The Ignore markers take a column out of one side altogether,
  // while the CampoJoin markers let it be read there but not written.
  const bvtest::PropEsperada props[] = {
      {"ID", "id", "id", "p", "PKMy AutoIncMy IgnorePg", "", 0, 0},
      {"Codproduto", "codproduto", "codproduto", "p", "PKPg PKMy", "", 0, 0},
      {"Codalternativoa", "codalternativoa", "referencia", "p", "", "", 25, 0},
      {"Descricao", "descricao", "nome", "p", "", "", 50, 0},
      {"Unidademedida", "unidademedida", "unidade_venda", "p", "", "", 10, 0},
      {"Vendafracionada", "vendafracionada", "vendafracionada", "un", "CampoJoinPg", "", 0, 0},
      {"Quantidade", "quantidade", "quantidade", "p", "CampoJoinMy", "", 0, 0},
      {"Preco", "preco", "valor_venda", "p", "", "", 0, 0},
      {"Codgrupo", "codgrupo", "categoria_id", "p", "", "", 0, 0},
      {"Ficha", "ficha", "ficha", "p", "", "", 0, 0},
      {"Exibirtablet", "exibirtablet", "exibirtablet", "p", "", "", 0, 0},
      {"Inativo", "inativo", "inativo", "p", "", "", 0, 0},
      {"Tipo", "tipo", "tipo", "p", "IgnoreMy", "", 20, 0},
      {"Aplicacao", "aplicacao", "aplicacao", "p", "", "", 255, 0},
      {"Emtransito", "emtransito", "emtransito", "pe", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"Devolucao", "devolucao", "devolucao", "ps", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"Perda", "perda", "perda", "ps", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"Uso", "uso", "uso", "ps", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"CodBarras", "codbarras", "codbarras", "pb", "CampoJoinPg", "", 0, 0},
      {"Exibirnoappcliente", "exibirnoappcliente", "exibirnoappcliente", "p", "", "", 0, 0},
      {"Precorevenda", "precorevenda", "precorevenda", "p", "", "", 0, 0},
      {"Precorevista", "precorevista", "precorevista", "p", "", "", 0, 0},
      {"Promocao", "promocao", "promocao", "p", "", "", 0, 0},
      {"Codmarca", "codmarca", "marca_id", "p", "FKPg FKMy", "", 0, 0},
      {"CST", "cst", "cst", "p", "", "", 0, 0},
      {"Csosn", "csosn", "cst_csosn", "p", "", "", 0, 0},
      {"Aliquotaicms", "aliquotaicms", "perc_icms", "p", "", "", 0, 0},
      {"Cstpis", "cstpis", "cst_pis", "p", "", "", 3, 0},
      {"Cstcofins", "cstcofins", "cst_cofins", "p", "", "", 3, 0},
      {"Codbeneficiolc224", "codbeneficiolc224", "codbeneficiolc224", "p", "IgnoreMy", "", 0, 0},
      {"Referencia_grade", "referencia_grade", "referencia_grade", "p", "IgnorePg", "", 0, 0},
      {"Nomeimagemapi", "nomeimagemapi", "imagem", "p", "", "", 0, 0},
      {"Created_at", "created_at", "created_at", "p", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "p", "", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "p", "IgnorePg PKMy", "", 0, 0},
      {"Aliquota_Por_Estado", "aliquota_por_estado", "aliquota_por_estado", "p", "IgnorePg", "", 0, 0},
      {"Codbalanca", "codbalanca", "codbalanca", "p", "IgnorePg", "", 0, 0},
      {"Enviarbalanca", "enviarbalanca", "enviarbalanca", "p", "IgnorePg", "", 0, 0},
      {"Exportar", "exportar", "exportar", "p", "IgnoreMy", "", 0, 0},
      {"Peso", "peso", "peso_liquido", "p", "", "", 0, 0},
      {"Pesobruto", "pesobruto", "peso_bruto", "p", "", "", 0, 0},
      {"Altura", "altura", "altura", "p", "", "", 0, 0},
      {"Largura", "largura", "largura", "p", "", "", 0, 0},
      {"Profundidade", "profundidade", "comprimento", "p", "", "", 0, 0},
      {"FotoNoBanco", "fotonobanco", "fotonobanco", "p", "IgnoreMy", "", 0, 0},
      {"IndicadorRodizio", "indicadorrodizio", "indicadorrodizio", "p", "", "", 0, 0},
      {"QtdOpcoes", "qtdopcoes", "qtdopcoes", "p", "", "", 0, 0},
      {"Rodizio", "rodizio", "rodizio", "p", "", "", 0, 0},
      {"OferecerAcrescimo", "ofereceracrescimo", "ofereceracrescimo", "p", "", "", 0, 0},
      {"OferecerObs", "oferecerobs", "oferecerobs", "p", "", "", 0, 0},
      {"CodGrupoOpcoes", "codgrupoopcoes", "grupoopcoes_id", "p", "FKPg FKMy", "", 0, 0},
      {"Locacao01", "locacao01", "localizacao_produto", "p", "", "", 15, 0},
      {"Locacao02", "locacao02", "locacao02", "p", "", "", 15, 0},
      {"ExibirGrupoTablet", "exibirgrupotablet", "exibirgrupotablet", "g", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"Ingresso", "ingresso", "ingresso", "g", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"CodigoOriginal", "codigooriginal", "codigooriginal", "p", "IgnoreMy", "", 20, 0},
      {"Classe", "classe", "classe", "p", "IgnoreMy", "", 30, 0},
      {"ClassificacaoServico", "classificacaoservico", "classificacaoservico", "p", "IgnoreMy", "", 4, 0},
      {"Mva", "mva", "mva", "p", "IgnoreMy", "", 0, 0},
      {"Ipi", "ipi", "ipi", "p", "IgnoreMy", "", 0, 0},
      {"IpiPorUnidade", "ipiporunidade", "ipiporunidade", "p", "IgnoreMy", "", 0, 0},
      {"CodAlternativoB", "codalternativob", "codalternativob", "p", "IgnoreMy", "", 50, 0},
      {"CodAlternativoC", "codalternativoc", "codalternativoc", "p", "IgnoreMy", "", 50, 0},
      {"Validade", "validade", "validade", "p", "", "", 0, 0},
      {"ProporcaoCalculoPreco", "proporcaocalculopreco", "proporcaocalculopreco", "p", "", "", 0, 0},
      {"UnidadeProporcional", "unidadeproporcional", "unidadeproporcional", "p", "", "", 0, 0},
      {"QtdFicha", "qtdficha", "qtdficha", "p", "", "", 0, 0},
      {"CClassTrib_Nfce", "cclasstrib_nfce", "cclasstrib_nfce", "p", "", "", 0, 0},
      {"CclassTrib_Nfe", "cclasstrib_nfe", "cclasstrib_nfe", "p", "", "", 0, 0},
      {"CclassTrib_Nfcom", "cclasstrib_nfcom", "cclasstrib_nfcom", "p", "IgnoreMy", "", 0, 0},
      {"App_Pdv_SolicitarTotal", "app_pdv_solicitartotal", "app_pdv_solicitartotal", "p", "IgnoreMy", "", 0,
       0},
      {"app_perc_desconto_maximo", "app_perc_desconto_maximo", "app_perc_desconto_maximo", "p", "", "", 0, 0},
      {"app_perc_acrescimo_maximo", "app_perc_acrescimo_maximo", "app_perc_acrescimo_maximo", "p", "", "", 0,
       0},
      {"app_fracao_incrementar_preco", "app_fracao_incrementar_preco", "app_fracao_incrementar_preco", "p",
       "", "", 0, 0},
      {"app_ingresso_dt_inicial", "app_ingresso_dt_inicial", "app_ingresso_dt_inicial", "p", "", "", 0, 0},
      {"app_ingresso_dt_final", "app_ingresso_dt_final", "app_ingresso_dt_final", "p", "", "", 0, 0},
      {"app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "p", "",
       "", 0, 0},
      {"Evento_Local", "evento_local", "evento_local", "p", "", "", 80, 0},
      {"Evento_Horario", "evento_horario", "evento_horario", "p", "", "", 20, 0},
      {"Evento_Setor", "evento_setor", "evento_setor", "p", "", "", 60, 0},
      {"Evento_Codigo_Prefixo", "evento_codigo_prefixo", "evento_codigo_prefixo", "p", "", "", 8, 0},
      {"Evento_Data", "evento_data", "evento_data", "p", "", "", 0, 0},
      {"tem_adicionais", "tem_adicionais", "tem_adicionais", "p", "", "", 0, 0},
      {"Eh_fachada", "eh_fachada", "eh_fachada", "p", "", "", 0, 0},
      {"Codproduto_fachada", "codproduto_fachada", "codproduto_fachada", "p", "FKPg FKMy", "", 0, 0},
      {"Codtamanho", "codtamanho", "codtamanho", "p", "FKPg FKMy", "", 0, 0},
      {"Posicao", "posicao", "posicao", "p", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  // The MySQL qualifier where it is not the PostgreSQL one.
  const bvtest::AliasMy aliasMy[] = {
      {"Vendafracionada", "p"}, {"Quantidade", "e"}, {"CodBarras", "p"}};
  // The member whose column holds raw bytes, exchanged as Base64 in the record.
  const char* const fotos[] = {"FotoNoBanco"};
  bvtest::ConfereAliasMyEFotos(m, props, aliasMy, fotos);
}

// What the mapping gives each side's statements: the columns selected, inserted and set, the key a row's
// update is narrowed by, and the company condition (on MySQL only).
TEST(ProdutoMapeamento, TheStatementsOfEachSide)
{
  bv::RegistraEntidadesProduct();
  // Counts the commas and adds one, with a blank list giving 0. This holds only while no item of
  // the list has a comma of its own, such as a function call with two arguments.
  const auto itens = [](const QString& lista) { return lista.trimmed().isEmpty() ? 0 : int(lista.count(u',')) + 1; };
  // The counts follow from the markers of the 87 members. PostgreSQL ignores 6, so 81 are
  // selected; 8 are join columns, so 73 are inserted; without the key, 72 are set. MySQL ignores
  // 19, giving 68; 2 are join columns, giving 66; 65 without the automatic id, and 63 without the
  // three key columns. Parameters are numbered from 0 with the key last, so 72 set columns take
  // p_0 to p_71 and the key is p_72.
  const struct {
    bool pg;
    int selecionadas, inseridas, semAutoInc, alteradas;
    const char* tabela;
    const char* chave;
  } casos[] = {
      {true, 81, 73, 73, 72, "produto", "codproduto = :p_72"},
      {false, 68, 66, 65, 63, "produtos", "id = :p_63 and codproduto = :p_64 and empresa_id = :p_65"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pg ? "PostgreSQL" : "MySQL");
    bv::TbvSQL sql(TProduto::Meta(), c.pg);
    QString s;
    sql.Select(s);
    // Runs of blanks and line breaks become single blanks, so the positions searched for below do
    // not depend on how the statement is laid out.
    s = s.simplified();
    ASSERT_TRUE(s.startsWith(u"SELECT ")) << s.toStdString();
    // The 7 skips "SELECT " with its blank, leaving just the column list up to FROM.
    const QString lista = s.mid(7, s.indexOf(u" FROM ") - 7);
    EXPECT_EQ(itens(lista), c.selecionadas) << lista.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral(" FROM %1 p ").arg(QLatin1String(c.tabela)))) << s.toStdString();

    TProduto e;
    e.Codproduto = 5;
    e.ID = 9;
    e.Empresa_id = 2;
    // With the flag on, the automatic id is left out of the insert. PostgreSQL gives 73 either
    // way, since the id is ignored on that side.
    for (bool semAuto : {false, true}) {
      bv::TbvParams ps;
      QString ins;
      sql.InsertItem(semAuto, e, ins, &ps);
      ins = ins.simplified();
      // The first pair of parentheses encloses the column list; the values come after it.
      const qsizetype a = ins.indexOf(u'('), b = ins.indexOf(u')');
      ASSERT_GT(b, a) << ins.toStdString();
      EXPECT_EQ(itens(ins.mid(a + 1, b - a - 1)), semAuto ? c.semAutoInc : c.inseridas) << ins.toStdString();
      // The id leads the list only on MySQL, and only while the automatic column is included. In
      // the other cases codproduto is first.
      EXPECT_EQ(ins.mid(a + 1, b - a - 1).split(u',').first().trimmed(), c.pg || semAuto ? u"codproduto" : u"id");
    }
    bv::TbvParams ps;
    QString upd;
    sql.Update(e, upd, &ps);
    upd = upd.simplified();
    const qsizetype set = upd.indexOf(u" SET "), where = upd.indexOf(u" WHERE ");
    ASSERT_GT(where, set) << upd.toStdString();
    // The 5 skips " SET " with both its blanks, so only the assignments are counted.
    EXPECT_EQ(itens(upd.mid(set + 5, where - set - 5)), c.alteradas) << upd.toStdString();
    EXPECT_EQ(upd.mid(where + 7), QLatin1String(c.chave));
  }
}

// On MySQL the product records' data-access objects work on a connection of their own; on PostgreSQL they
// share the caller's.
TEST(ProdutoDao, EachProductRecordsDaoOpensItsOwnMySqlConnection)
{
  // Only the controllers named here are checked, so one added to the product entities has to be
  // added to this list too.
  bvtest::ConfereDaoPropriaNoMySql<TController_LoteProdutoVendaNF, TController_SaldoProduto, TController_Produto,
                                   TController_CFOP, TController_CodigoBarra, TController_ProdutoGrupoAdicionais>();
}

// Reads through the MySQL side of the mapping, where the same members come from other tables and
// column names, and checks that the JSON does not show the difference.
TEST(ProdutoMy, ReadsTheCloudRowWithItsStockAndCategoryAndKeepsPostgresNamesInJson)
{
  bv::RegistraEntidadesProduct();
  auto c = bvtest::OpenConnection(bvtest::My());
  // QStringLiteral takes only literals, so BV_SOURCE_DIR has to be a macro for a quoted path,
  // which the compiler joins to the rest of the file name.
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/produtos.sql"),
                        {QStringLiteral("produtos"), QStringLiteral("estoques"), QStringLiteral("categorias")});
  c->ExecSQL(QStringLiteral("insert into categorias (id, nome, ingresso) values (3, 'Shows', 1)"));
  // Code 30 exists in companies 2 and 3, so a read that forgets the company finds two rows. Row 8
  // points to category 99, which does not exist.
  c->ExecSQL(QStringLiteral("insert into produtos (id, codproduto, empresa_id, nome, valor_venda, "
                            "categoria_id, vendafracionada, codbarras, cst_csosn, referencia) values "
                            "(7, 30, 2, 'Camarote', 150, 3, 1, '111 , 222 ', '102', 'CAM'), "
                            "(8, 31, 2, 'Sem categoria', 1, 99, 0, '', '', ''), "
                            "(9, 30, 3, 'Camarote de outra loja', 90, 3, 0, '', '', '')"));
  c->ExecSQL(QStringLiteral("insert into estoques (produto_id, quantidade) values (7, 42.5)"));

  auto dao = CP::GetDao(c.get());
  // Both conditions are needed: the code alone would match rows 7 and 9.
  dao->AddEmpresaID(2).AddWhere(&TProduto::Codproduto, 30);
  dao->Find(0);
  ASSERT_EQ(dao->Itens().Count(), 1) << "the company's row only";
  auto p = dao->First();
  EXPECT_EQ(p->ID, 7);
  EXPECT_EQ(p->Codproduto, 30);
  EXPECT_EQ(p->Empresa_id, 2);
  EXPECT_EQ(p->Descricao, u"Camarote");
  EXPECT_DOUBLE_EQ(p->Preco, 150);
  // Quantidade comes from estoques here, whereas on PostgreSQL it is a column of the product
  // itself.
  EXPECT_DOUBLE_EQ(p->Quantidade, 42.5);
  // On this side the flag and the bar codes are columns of produtos, not values joined from a unit
  // table or a view.
  EXPECT_TRUE(p->Vendafracionada);
  EXPECT_TRUE(p->Ingresso);
  EXPECT_EQ(p->CodBarras, u"111 , 222 ");
  EXPECT_EQ(p->Csosn, u"102");
  EXPECT_EQ(p->Codalternativoa, u"CAM");
  // Tipo is marked IgnoreMy, so it is not selected and keeps its empty start value.
  EXPECT_TRUE(p->Tipo.isEmpty());
  const QString json = p->ToJSON();
  EXPECT_TRUE(json.contains(u"\"preco\"")) << json.toStdString();
  EXPECT_FALSE(json.contains(u"valor_venda")) << json.toStdString();
  // Every one of the 87 members, also those mapped on PostgreSQL only, each under its PostgreSQL name.
  const QJsonObject membros = QJsonDocument::fromJson(json.toUtf8()).object();
  // The 68 columns selected on MySQL plus the 19 ignored there make 87, so members that were never
  // read are written out too.
  EXPECT_EQ(membros.size(), 87);
  for (const char* nome : {"tipo", "emtransito", "codalternativoa", "descricao", "unidademedida", "csosn"})
    EXPECT_TRUE(membros.contains(QLatin1String(nome))) << nome;
  // These are the MySQL column names of members listed above; none may leak into the JSON.
  for (const char* nome : {"referencia", "nome", "unidade_venda", "cst_csosn"})
    EXPECT_FALSE(membros.contains(QLatin1String(nome))) << nome;

  // The inner join to categorias drops row 8, so the look-up answers with the empty record.
  auto semCategoria = CP::GetProduto(31, 2, c.get());
  EXPECT_EQ(semCategoria->Codproduto, 0);
  // The look-up by code takes the company's row of a code two companies share.
  EXPECT_EQ(CP::GetProduto(30, 2, c.get())->ID, 7);
  EXPECT_EQ(CP::GetProduto(30, 3, c.get())->ID, 9);
}

// Stored on MySQL, a new product takes the id its row was given and is read back with the category's flag;
// the stock is the stock table's, never written; a second store changes the same row.
TEST(ProdutoMy, StoringTakesTheRowsIdAndReadsTheJoinsBack)
{
  bv::RegistraEntidadesProduct();
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/produtos.sql"),
                        {QStringLiteral("produtos"), QStringLiteral("estoques"), QStringLiteral("categorias")});
  c->ExecSQL(QStringLiteral("insert into categorias (id, nome, ingresso) values (3, 'Shows', 1)"));
  // With id 7 taken, the next automatic id is 8, which the checks below count on.
  c->ExecSQL(QStringLiteral("insert into produtos (id, codproduto, empresa_id, nome, categoria_id) values "
                            "(7, 30, 2, 'Camarote', 3)"));
  TProduto p;
  p.Codproduto = 40;
  p.Empresa_id = 2;
  p.Descricao = QStringLiteral("Pista");
  p.Preco = 60;
  p.Codgrupo = 3;
  p.Vendafracionada = true;
  p.CodBarras = QStringLiteral("333 ");
  // A stock of 9 is set only to show that it goes nowhere: Quantidade is a join column on MySQL.
  p.Quantidade = 9;
  CP::GetDao(c.get())->InsertOrUpdate(p);
  EXPECT_EQ(p.ID, 8);
  EXPECT_TRUE(p.Ingresso) << "the category's flag, read back";
  // Unlike on PostgreSQL, vendafracionada and codbarras are stored as given, since here they
  // belong to the row.
  EXPECT_EQ(bvtest::Linha(*c, QStringLiteral("select id, nome, valor_venda, vendafracionada, codbarras from produtos "
                                             "where codproduto = 40 and empresa_id = 2")),
            QStringList({"8", "Pista", "60", "True", "333 "}));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from estoques")), 0) << "the stock is never written";
  const auto lido = CP::GetProduto(40, 2, c.get());
  EXPECT_EQ(lido->ID, 8);
  // No stock row exists for the new product, and the left join's null reads as 0.
  EXPECT_EQ(lido->Quantidade, 0);
  EXPECT_TRUE(lido->Vendafracionada);
  EXPECT_EQ(lido->CodBarras, u"333 ");

  p.Preco = 70;
  // The update finds its row by id, codproduto and empresa_id together. The id was put into p by
  // the first store, so p has to be the same record and not a fresh one.
  CP::GetDao(c.get())->InsertOrUpdate(p);
  EXPECT_EQ(p.ID, 8);
  // The row inserted at the start and the new one; a third would mean that the second store had
  // inserted again.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtos")), 2);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select valor_venda from produtos where id = 8")), 70);
}

} // namespace

} // namespace test_produto
