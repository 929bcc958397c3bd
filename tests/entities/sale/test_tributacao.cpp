// The taxes of sale items: the product tax view, the copy into a new item, the ICMS, PIS and COFINS
// statements by the emitter's regime, and the IBS/CBS data of an item.
#include "BancoVenda.h"
#include "entities/product/Controller.Produto.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.VTribProdutoPdv.h"
#include "fiscal/nfe/model/KitDFe.RTC.Classes.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMapeamento.h"

namespace test_tributacao {

namespace {

using bvtest::Executa;
using bvtest::Numero;
using bvtest::Texto;

using CPV = TController_ProdutoVenda;

// The tests here write products, emitters and sale items into the test database, run the tax code
// and read the stored rows back. The mapping test and the tax reform tests need no rows and work
// on objects in memory. This fixture adds nothing to its base, so a test on it seeds what it needs
// itself. TributacaoVenda also opens a sale, and its tests go through CPV::AtualizaTributacao,
// which rewrites the taxes of all the active items of one sale. Expected figures are worked by
// hand from the rates the products, the seed and the settings hold.
class Tributacao : public BancoVenda {};

// The test first rebuilds the database once per regime, then goes on with the rows the last pass
// left, adding products for the trimming, the empty rate and the lookups. A product without a row
// in the view still gives an object, with its defaults, so absence shows as a Codproduto or
// Codcfopsaida of 0 and not as a null.
TEST_F(Tributacao, TheTaxViewFollowsTheEmittersRegimeAndNeedsAKnownOutputCfop)
{
  // CRT 3, 1, 4 (MEI) and 2 (over the sub-limit): only 1 and 4 carry the CSOSN and no ICMS rate. The
  // regime's name is matched in its own case, wherever it holds "Simples", and a Simples emitter with both
  // flags is CRT 3.
  const struct {
    // SemeiaBase takes the name as the emitter's regime. The lower-case "simples nacional" expects
    // the normal treatment, which pins the match as one that heeds letter case.
    const char* regime;
    // The text is pasted after "set" in an update of emitente, so it must be a valid assignment
    // list. Empty means both flags stay as seeded.
    const char* flags;
    // True expects CSOSN 102 and rate 0 from the view, false expects CST 000 and rate 18. The last
    // entry has to stay a false one: the rest of the test runs on its emitter, and the two
    // distinct codes counted near the end come from that 000 beside the 102 of the emitter added
    // there.
    bool simples;
  } regimes[] = {{"Normal", "", false},
                 {"Simples Nacional", "", true},
                 {"Simples Nacional", "mei = true", true},
                 {"Simples Nacional", "excessofaturamento = true", false},
                 {"simples nacional", "", false},
                 {"Optante pelo Simples", "", true},
                 {"Optante pelo Simples", "mei = true", true},
                 {"Simples Nacional", "mei = true, excessofaturamento = true", false}};
  // Each pass starts from an emptied database, which is why the same product keys can be inserted
  // again. Nothing is emptied after the last pass, and products 1 to 4 are used again below.
  for (const auto& [regime, flags, simples] : regimes) {
    Limpa();
    SemeiaBase(regime);
    // With empty flags the statement would end at "set" and be refused, so it is skipped.
    if (*flags) Executa(*c, QStringLiteral("update emitente set %1").arg(QString::fromLatin1(flags)));
    Executa(*c, QStringLiteral("insert into ncm (ncm) values ('22030000')"));
    // The blank before the CEST is deliberate: the view must answer "030010" without it.
    Produto(1, QStringLiteral("cest = ' 030010', cti = 'TTT', cclasstrib_nfce = '000001'"));
    // The CTI XXX has no ECF row, so the product is in the view only through its own CFOP. Its NCM
    // is not in the ncm table, hence the empty Ncmcorreto expected below.
    Produto(2, QStringLiteral("ncm = '99999999', codcfop = 1, cti = 'XXX'"));
    Produto(3, QStringLiteral("cti = 'XXX'"));  // no ECF row, no own CFOP
    Produto(4, QStringLiteral("codcfop = 77")); // a CFOP key without a row
    const auto t1 = TController_VTribProdutoPdv::GetPorProduto(1);
    EXPECT_EQ(t1->Codproduto, 1) << regime;
    EXPECT_EQ(t1->Cstcsosn, simples ? u"102" : u"000") << regime << flags;
    EXPECT_DOUBLE_EQ(t1->Aliquotaicms, simples ? 0 : 18) << regime << flags;
    EXPECT_EQ(t1->Codcfopsaida, 1);
    EXPECT_EQ(t1->Cest, u"030010");
    EXPECT_EQ(t1->Ncmcorreto, u"22030000");
    EXPECT_EQ(t1->CClassTrib_Nfce, u"000001");
    EXPECT_EQ(t1->UnidadeMedida, u"UN");
    const auto t2 = TController_VTribProdutoPdv::GetPorProduto(2);
    EXPECT_EQ(t2->Codcfopsaida, 1);
    EXPECT_TRUE(t2->Ncmcorreto.isEmpty());
    // Product 3 has no CFOP from either source, product 4 has a key that leads to no CFOP, and
    // product 5 was never inserted. All three must look the same to the caller.
    for (int sem : {3, 4, 5}) {
      const auto t = TController_VTribProdutoPdv::GetPorProduto(sem);
      EXPECT_EQ(t->Codcfopsaida, 0) << sem;
      EXPECT_TRUE(t->Cti.isEmpty()) << sem;
    }
  }
  // The product's texts trimmed (the NCM table is matched on the stored NCM), an empty rate read as 0 and
  // the shop's forced contingency on every row; a product without a row answers the defaults.
  Produto(6, QStringLiteral("ncm = ' 22030000 ', aliquotaicms = null"));
  // The own CFOP gives this product its row without an ECF rate. Its two padded texts part ways:
  // the CTI comes out trimmed, the classification with its blanks.
  Produto(7, QStringLiteral("cti = ' FF', codcfop = 1, cclasstrib_nfce = ' 000002 '"));
  // Set only after products 6 and 7 exist, but the view reads the setting when it is queried, so
  // both show it. Product 3, which has no row, still answers false because its object is made of
  // defaults.
  Executa(*c, QStringLiteral("update configuracao set contingenciaforcada = true"));
  const auto t6 = TController_VTribProdutoPdv::GetPorProduto(6);
  EXPECT_EQ(t6->Codcfopsaida, 1) << "the ECF row of rate 0";
  EXPECT_DOUBLE_EQ(t6->Aliquotaicms, 0);
  EXPECT_EQ(t6->Ncm, u"22030000");
  // The stored NCM has blanks round it and the ncm table holds "22030000", so the lookup finds
  // nothing although the Ncm answered just above is trimmed. Product 8 below shows the opposite:
  // both tables hold the same padded text, and the row is found.
  EXPECT_TRUE(t6->Ncmcorreto.isEmpty());
  EXPECT_TRUE(t6->ContingenciaForcada);
  const auto t7 = TController_VTribProdutoPdv::GetPorProduto(7);
  EXPECT_EQ(t7->Cti, u"FF");
  EXPECT_EQ(t7->CClassTrib_Nfce, u" 000002 ") << "the classification as stored";
  EXPECT_EQ(t7->Ncm, u"22030000");
  EXPECT_TRUE(t7->ContingenciaForcada);
  EXPECT_FALSE(TController_VTribProdutoPdv::GetPorProduto(3)->ContingenciaForcada);
  // The ECF rate is found by the CTI as stored: one with blanks finds none, and without a CFOP of its own the
  // product has no row.
  Executa(*c, QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('FF', 18, 1)"));
  // The ECF row just inserted is for 'FF'. The leading blank alone keeps the product out of the
  // view, and the update that removes it brings the product in with the CFOP of that ECF row.
  Produto(9, QStringLiteral("cti = ' FF'"));
  EXPECT_EQ(TController_VTribProdutoPdv::GetPorProduto(9)->Codproduto, 0);
  Executa(*c, QStringLiteral("update produto set cti = 'FF' where codproduto = 9"));
  EXPECT_EQ(TController_VTribProdutoPdv::GetPorProduto(9)->Codcfopsaida, 1);
  // An own CFOP of 0 is none: the ECF row's is taken.
  Produto(10, QStringLiteral("codcfop = 0"));
  EXPECT_EQ(TController_VTribProdutoPdv::GetPorProduto(10)->Codcfopsaida, 1);
  // The NCM as the NCM table holds it, trimmed.
  Executa(*c, QStringLiteral("insert into ncm (ncm) values (' 22030001 ')"));
  Produto(8, QStringLiteral("ncm = ' 22030001 ', codcfop = 1"));
  EXPECT_EQ(TController_VTribProdutoPdv::GetPorProduto(8)->Ncmcorreto, u"22030001");

  // A second emitter (CRT 1 beside the last one's 2): one row of the view per emitter, and the product's
  // read takes one of them.
  Executa(*c, QStringLiteral("insert into regimetributario (codregime, nomeregime) values (91, 'Simples Nacional');"
                             "insert into emitente (codemitente, codregime) values (92, 91)"));
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from vtribprodutopdv where codproduto = 1")), 2);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(distinct cstcsosn) from vtribprodutopdv "
                                              "where codproduto = 1")), 2);
  // Which emitter's row comes back is not fixed, so either code is accepted. Only the product has
  // to be right.
  const auto t = TController_VTribProdutoPdv::GetPorProduto(1);
  EXPECT_EQ(t->Codproduto, 1);
  EXPECT_TRUE(t->Cstcsosn == u"102" || t->Cstcsosn == u"000") << t->Cstcsosn;

  // The view's eleven columns, in their order.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(column_name, ',' order by ordinal_position) from "
                                     "information_schema.columns where table_name = 'vtribprodutopdv'")),
            u"codproduto,cstcsosn,aliquotaicms,codcfopsaida,ncm,cti,cest,ncmcorreto,contingenciaforcada,"
            u"unidademedida,cclasstrib_nfce");
}

// The view's object is filled by hand and no product is read, which leaves SetTributacao as the
// only thing measured. It works on the item's Valortotal, so the total is set before the call. The
// approximate tax needs the ibpt table, the one table the test fills.
TEST_F(Tributacao, ANewItemTakesTheProductsTaxView)
{
  Executa(*c, QStringLiteral("insert into ibpt (ncm, aliqnacional) values ('22030000', 13.45), ('11112222', 12.5)"));
  const struct {
    // In the first case the base is the total of 10.55, the ICMS is 10.55 x 18% = 1.899, stored as
    // 1.90, and the approximate tax 10.55 x 13.45% = 1.418975, stored as 1.42. A rate of 0 or
    // below gives neither base nor value.
    double aliquota, total, base, valor, ibpt;
    // The approximate tax depends on this code alone and not on the ICMS: "11112222" is charged
    // 12.5% of the total even at an ICMS rate of 0. A code without a row in ibpt gives 0.
    const char* ncm;
    const char* cclass;
    // The CST is cut from the first three characters of the classification as they stand: "
    // 200032" gives " 20", with its blank, and "01" gives "01". A classification of blanks only
    // gives an empty CST.
    const char* cst;
  } casos[] = {
      {18, 10.55, 10.55, 1.90, 1.42, "22030000", "000001", "000"},
      {0, 10, 0, 0, 0, "11111111", "", ""},
      {-1, 10, 0, 0, 0, "", "   ", ""},
      {12, 100, 100, 12, 13.45, "22030000", "01", "01"},
      {7, 3, 3, 0.21, 0.40, "22030000", " 200032", " 20"},
      {1, 12.5, 12.5, 0.12, 0, "11111111", "", ""}, // 0.125: an exact half keeps the even digit
      {0, 1, 0, 0, 0.12, "11112222", "", ""},        // so does the approximate tax's
  };
  // Both objects are new in each pass, so no value of one case can satisfy the next.
  for (const auto& k : casos) {
    TVTribProdutoPdv t;
    t.Cstcsosn = QStringLiteral("020");
    t.Aliquotaicms = k.aliquota;
    t.Codcfopsaida = 4;
    t.Ncm = QString::fromLatin1(k.ncm);
    t.Cti = QStringLiteral("TTT");
    t.Cest = QStringLiteral("0300100");
    t.CClassTrib_Nfce = QString::fromLatin1(k.cclass);
    t.Codproduto = 99; // the view's product, unit and checks are not the item's to take
    t.UnidadeMedida = QStringLiteral("KG");
    t.Ncmcorreto = QStringLiteral("22030000");
    t.ContingenciaForcada = true;
    TProdutoVenda p;
    p.Codproduto = 5;
    p.UnidadeMedidaVenda = QStringLiteral("UN");
    p.Valortotal = k.total;
    p.SetTributacao(t);
    EXPECT_EQ(p.Codproduto, 5);
    EXPECT_EQ(p.UnidadeMedidaVenda, u"UN");
    EXPECT_EQ(p.Cti, u"TTT");
    EXPECT_EQ(p.Cst, u"020");
    EXPECT_DOUBLE_EQ(p.Aliquotaicms, k.aliquota);
    EXPECT_DOUBLE_EQ(p.Baseicms, k.base) << k.aliquota;
    EXPECT_DOUBLE_EQ(p.Valoricms, k.valor) << k.aliquota;
    EXPECT_DOUBLE_EQ(p.ValorImpostoIbpt, k.ibpt) << k.aliquota;
    EXPECT_EQ(p.Ibscbs_cclasstrib, QString::fromLatin1(k.cclass));
    EXPECT_EQ(p.Ibscbs_cst, QString::fromLatin1(k.cst)) << k.cclass;
    EXPECT_EQ(p.Codcfop, 4);
    EXPECT_EQ(p.NcmVenda, QString::fromLatin1(k.ncm));
    EXPECT_EQ(p.CestVenda, u"0300100");
  }
  // The IBPT table that cannot be read: its error reaches the caller.
  TVTribProdutoPdv t;
  t.Ncm = QStringLiteral("22030000");
  TProdutoVenda p;
  p.Valortotal = 10;
  // The result is kept in a named local so that it lives on through the call below. A bare
  // temporary would be destroyed at the end of its own statement.
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("ibpt"), QStringLiteral("table"));
  EXPECT_THROW(p.SetTributacao(t), std::exception);
}

// The mapping is compared as text, without a connection. Table name and join are each asked for
// with their flags on and off, and off must give an empty string, not a name without its alias.
TEST(TributacaoMapeamento, TheTaxViewReadPropertyByProperty)
{
  const bv::EntityMeta& m = TVTribProdutoPdv::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("vtribprodutopdv tp"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  // The product's IBPT row comes with the view's row.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" left join lateral (select i.codibpt, i.aliqnacional from ibpt i where "
                                            "i.ncm = tp.ncm limit 1) ib on true "));
  EXPECT_EQ(m.GetJoin(false), QString());
  // Every column of the view under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codproduto", "codproduto", "", "tp", "", "", 0, 0},
      {"Cstcsosn", "cstcsosn", "", "tp", "", "", 0, 0},
      {"Aliquotaicms", "aliquotaicms", "", "tp", "", "", 0, 0},
      {"Codcfopsaida", "codcfopsaida", "", "tp", "", "", 0, 0},
      {"Ncm", "ncm", "", "tp", "", "", 0, 0},
      {"Cti", "cti", "", "tp", "", "", 0, 0},
      {"Cest", "cest", "", "tp", "", "", 0, 0},
      {"Ncmcorreto", "ncmcorreto", "", "tp", "", "", 0, 0},
      {"ContingenciaForcada", "contingenciaforcada", "", "tp", "", "", 0, 0},
      {"UnidadeMedida", "unidademedida", "", "tp", "", "", 0, 0},
      {"CClassTrib_Nfce", "cclasstrib_nfce", "", "tp", "", "", 0, 0},
      {"Codibpt", "codibpt", "", "ib", "CampoJoinPg", "", 0, 0},
      {"AliqNacionalIbpt", "aliqnacional", "", "ib", "CampoJoinPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// Gives each test a seeded base and one sale without items, and reads single columns of an item
// back by its key. Tests that need a fresh sale for each case open further ones with Venda().
class TributacaoVenda : public BancoVenda {
protected:
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    venda = Venda();
  }
  // An empty column is read as -1, so in these tests an expected -1 means "never written" and an
  // expected 0 means that a zero was stored. The column name goes in by text, since a name cannot
  // be a bound parameter; the key is bound.
  double Col(int seq, const char* col)
  {
    return Numero(*c,
                  QStringLiteral("select coalesce(%1, -1) from produtovenda where sequencia = :seq")
                      .arg(QString::fromLatin1(col)),
                  {{"seq", seq}});
  }
  // Here an empty column and an empty text both read as "", so unlike Col it cannot tell a column
  // never written from one that was emptied.
  QString Txt(int seq, const char* col)
  {
    return Texto(*c,
                 QStringLiteral("select coalesce(%1, '') from produtovenda where sequencia = :seq")
                     .arg(QString::fromLatin1(col)),
                 {{"seq", seq}});
  }
  // GoogleTest makes a new fixture object for each test, and SetUp then stores the key of that
  // test's own sale here.
  int venda = 0;
};

TEST_F(TributacaoVenda, NormalRegimeIcmsWithReductionAndPisCofinsByTheirCodes)
{
  // Each product leads to a different branch: a reduced base, a per-unit PIS beside a COFINS of
  // code 05, a CTI without an ECF rate, and a fuel taxed by quantity. The one call below has to
  // treat them all in the same sale.
  Produto(1, QStringLiteral("cst = '020', reducaoicms = 33.33"));
  Produto(2, QStringLiteral("cst = '020', cstpis = '03', cstcofins = '05', aliquotaporunidadepis = 0.5"));
  Produto(3, QStringLiteral("cti = 'FFF', cstpis = '02', aliquotadiferenciadapis = 2, cstcofins = '49'"));
  Produto(4, QStringLiteral("cst = '002', adremicms = 1.5, qtdtribporunitario = 2, aliquotaicms = 0"));
  // The gross value is 100 + 5 - 10 = 95. The CST goes in empty, so the 020 read back can only
  // have come from the product.
  const int exemplo =
      Item(venda, 1, 1, 100, 100, QStringLiteral("valorfrete, desconto, cst"), QStringLiteral("5, 10, ''"));
  const int porUnidade = Item(venda, 2, 3, 10, 30);
  // The item brings its own code, rate and an ICMS value of 2 that does not fit them. The code and
  // rate must survive while the value is worked out again as 50 x 1% = 0.50.
  const int semEcf = Item(venda, 3, 1, 50, 50, QStringLiteral("cst, aliquotaicms, valoricms"),
                          QStringLiteral("'999', 1, 2"));
  const int combustivel = Item(venda, 4, 10, 6, 60);
  // It has the same product and amounts as an active item, so only statusatualizado can keep it
  // out. Its tax columns are never filled, and must still read as -1 at the end.
  const int cancelado =
      Item(venda, 1, 1, 100, 100, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  // The arguments are the regime code, the sale and whether the ICMS is wanted. With 3 and true
  // the normal regime's ICMS statements run along with those for PIS and COFINS.
  CPV::AtualizaTributacao(3, venda, true);

  // The reduction of 33.33% leaves 95 x 0.6667 = 63.3365, stored as 63.34, and 18% of that is
  // 11.4012, stored as 11.40. PIS and COFINS below keep the unreduced 95.
  EXPECT_DOUBLE_EQ(Col(exemplo, "baseicms"), 63.34);
  EXPECT_DOUBLE_EQ(Col(exemplo, "valoricms"), 11.40);
  EXPECT_EQ(Txt(exemplo, "cst"), u"020");
  EXPECT_EQ(Txt(exemplo, "ncmvenda"), u"22030000");
  EXPECT_DOUBLE_EQ(Col(exemplo, "aliquotapis"), 1.65);
  EXPECT_DOUBLE_EQ(Col(exemplo, "basepis"), 95);
  EXPECT_DOUBLE_EQ(Col(exemplo, "valorpis"), 1.57);    // 95 x 1.65% = 1.5675
  EXPECT_DOUBLE_EQ(Col(exemplo, "valorcofins"), 7.22); // 95 x 7.6% = 7.22

  EXPECT_DOUBLE_EQ(Col(porUnidade, "baseicms"), 30); // a CST 20 without reduction keeps the gross base
  EXPECT_DOUBLE_EQ(Col(porUnidade, "basepis"), 3);
  EXPECT_DOUBLE_EQ(Col(porUnidade, "valorpis"), 0.02); // 3 x 0.5 / 100 = 0.015
  EXPECT_DOUBLE_EQ(Col(porUnidade, "aliquotacofins"), 3);
  // Both columns must hold a stored 0. Left empty they would read as -1 each and add up to -2.
  EXPECT_DOUBLE_EQ(Col(porUnidade, "basecofins") + Col(porUnidade, "valorcofins"), 0);

  EXPECT_EQ(Txt(semEcf, "cst"), u"999"); // no ECF rate row: its codes and rate stay, its base and value
  EXPECT_DOUBLE_EQ(Col(semEcf, "aliquotaicms"), 1); // follow its own rate
  EXPECT_DOUBLE_EQ(Col(semEcf, "valoricms"), 0.5);
  EXPECT_DOUBLE_EQ(Col(semEcf, "valorpis"), 1); // 50 x 2%
  EXPECT_DOUBLE_EQ(Col(semEcf, "valorcofins"), 3.8);

  // The quantity of 10 times the product's 2 taxed units gives 20, and 20 x 1.5 per unit gives the
  // 30 of ICMS.
  EXPECT_DOUBLE_EQ(Col(combustivel, "qtrib"), 20);
  EXPECT_DOUBLE_EQ(Col(combustivel, "vicmsmono"), 30);
  EXPECT_DOUBLE_EQ(Col(combustivel, "qbcmono"), 20);
  EXPECT_DOUBLE_EQ(Col(combustivel, "baseicms"), 0); // no rate, no base
  EXPECT_DOUBLE_EQ(Col(combustivel, "valoricms"), 0);

  EXPECT_DOUBLE_EQ(Col(cancelado, "baseicms"), -1);
  EXPECT_DOUBLE_EQ(Col(cancelado, "valorpis"), -1);
}

// An item's gross value is its total plus its freight share, less its discount share, plus its surcharge
// share (an empty share counts as 0): the ICMS base, whole or reduced, and the PIS and COFINS bases.
TEST_F(TributacaoVenda, TheGrossValueTakesTheItemsFreightDiscountAndSurchargeShares)
{
  // The shares go into the insert as SQL text, so "null" there makes a truly empty column. In the
  // first case 100 + 5 - 10 + 3 = 98. Were an empty share not read as 0, the sum in SQL would be
  // null and the base with it.
  const struct {
    const char* cst;
    const char* partes; // valorfrete, desconto, acrescimo
    double baseicms, basepis;
  } casos[] = {
      {"000", "5, 10, 3", 98, 98},
      {"020", "5, 10, 3", 65.34, 98}, // 98 x 0.6667 = 65.3366
      {"000", "null, null, 2.5", 102.5, 102.5},
      {"020", "null, 4, null", 64, 96}, // 96 x 0.6667 = 64.0032
  };
  // The CST and the reduction belong to the product, so each case needs a product of its own. The
  // counter supplies the keys from 1 up.
  int produto = 0;
  std::vector<int> itens;
  for (const auto& k : casos) {
    Produto(++produto, QStringLiteral("cst = '%1', reducaoicms = 33.33").arg(QLatin1String(k.cst)));
    itens.push_back(Item(venda, produto, 1, 100, 100, QStringLiteral("valorfrete, desconto, acrescimo"),
                         QString::fromLatin1(k.partes)));
  }
  CPV::AtualizaTributacao(3, venda, true);
  for (size_t i = 0; i < itens.size(); ++i) {
    SCOPED_TRACE(casos[i].partes);
    EXPECT_DOUBLE_EQ(Col(itens[i], "baseicms"), casos[i].baseicms) << casos[i].cst;
    EXPECT_DOUBLE_EQ(Col(itens[i], "basepis"), casos[i].basepis);
    EXPECT_DOUBLE_EQ(Col(itens[i], "basecofins"), casos[i].basepis);
  }
}

// A discount share above the item's total leaves a base below zero, which bears no ICMS.
TEST_F(TributacaoVenda, ABaseBelowZeroBearsNoIcms)
{
  Produto(1, QStringLiteral("cst = '000'"));
  // The base is 100 - 110 = -10, and it is stored as it comes, not raised to 0. Only the tax stops
  // at 0: 18% of that base would otherwise be -1.80.
  const int item = Item(venda, 1, 1, 100, 100, QStringLiteral("desconto"), QStringLiteral("110"));
  CPV::AtualizaTributacao(3, venda, true);
  EXPECT_DOUBLE_EQ(Col(item, "baseicms"), -10);
  EXPECT_DOUBLE_EQ(Col(item, "valoricms"), 0);
}

// The base is reduced only under the codes whose ICMS group carries a base reduction (20, 51, 70, 90); every
// other code charges the gross value, whatever reduction the product holds.
TEST_F(TributacaoVenda, OnlyTheCodesWithABaseReductionChargeTheReducedBase)
{
  // All the products hold the same 33.33% reduction, so the code alone decides between the two
  // results: 95 x 0.6667 = 63.34 with 11.40 of ICMS, or the whole 95 with 17.10. The entry "20 "
  // has two characters once trimmed, without the leading digit of the others, and must still count
  // as 20.
  const struct {
    const char* cst;
    double base, valor;
  } casos[] = {
      {"020", 63.34, 11.40}, {"051", 63.34, 11.40}, {"070", 63.34, 11.40}, {"090", 63.34, 11.40},
      {"000", 95, 17.10},    {"010", 95, 17.10},    {"060", 95, 17.10},    {"102", 95, 17.10},
      {"20 ", 63.34, 11.40}, // the code is read trimmed
  };
  int produto = 0;
  std::vector<int> itens;
  for (const auto& k : casos) {
    Produto(++produto, QStringLiteral("cst = '%1', reducaoicms = 33.33").arg(QLatin1String(k.cst)));
    itens.push_back(Item(venda, produto, 1, 100, 100, QStringLiteral("valorfrete, desconto"), QStringLiteral("5, 10")));
  }
  CPV::AtualizaTributacao(3, venda, true);
  for (size_t i = 0; i < itens.size(); ++i) {
    SCOPED_TRACE(casos[i].cst);
    EXPECT_DOUBLE_EQ(Col(itens[i], "baseicms"), casos[i].base);
    EXPECT_DOUBLE_EQ(Col(itens[i], "valoricms"), casos[i].valor);
  }
}

// Each PIS/COFINS code gives its rate, base and value: the settings' rates (here other than the usual ones),
// the product's own or per-unit one, the fixed rates of 05, the gross value or the quantity as base, and no
// value where the code bears none.
TEST_F(TributacaoVenda, EachPisCofinsCodeGivesItsRateBaseAndValue)
{
  // Rates unlike the 1.65 and 7.6 met in the other tests show that codes 01 and 49 read the
  // settings and hold no fixed figures.
  Executa(*c, QStringLiteral("update configuracao set pis = 1.2, cofins = 5.5"));
  const struct {
    const char* cst;
    // One base column serves both taxes, as each product carries the same code for the two. Code
    // 03 takes the quantity of 4 as its base: 4 x 0.5 / 100 = 0.02, and 4 x 0.8 / 100 = 0.032,
    // stored as 0.03. Codes 04 and 06 keep the base of 100 at rate 0, while 05 shows its rates
    // with neither base nor value.
    double aliqPis, aliqCofins, base, valorPis, valorCofins;
  } casos[] = {
      {"01", 1.2, 5.5, 100, 1.2, 5.5},   {"49", 1.2, 5.5, 100, 1.2, 5.5},     {"02", 2, 3, 100, 2, 3},
      {"03", 0.5, 0.8, 4, 0.02, 0.03},   {"04", 0, 0, 100, 0, 0},            {"05", 0.65, 3, 0, 0, 0},
      {"06", 0, 0, 100, 0, 0},           {"07", 0, 0, 0, 0, 0},              {"99", 0, 0, 0, 0, 0},
  };
  std::vector<int> itens;
  int produto = 0;
  for (const auto& k : casos) {
    // Every product carries the differentiated and the per-unit rates together. A code that read
    // the wrong one would show a different number, for instance 2 in place of 0.5 for PIS.
    Produto(++produto, QStringLiteral("cstpis = '%1', cstcofins = '%1', aliquotadiferenciadapis = 2, "
                                      "aliquotadiferenciadacofins = 3, aliquotaporunidadepis = 0.5, "
                                      "aliquotaporunidadecofisn = 0.8")
                           .arg(QString::fromLatin1(k.cst)));
    itens.push_back(Item(venda, produto, 4, 25, 100));
  }
  // Regime 0 matches no ICMS statement, so the figures checked below come from the PIS and COFINS
  // statements alone.
  CPV::AtualizaTributacao(0, venda, true);
  for (size_t i = 0; i < itens.size(); ++i) {
    const auto& k = casos[i];
    SCOPED_TRACE(k.cst);
    EXPECT_EQ(Txt(itens[i], "cstpisvenda"), QString::fromLatin1(k.cst));
    EXPECT_EQ(Txt(itens[i], "cstcofinsvenda"), QString::fromLatin1(k.cst));
    EXPECT_DOUBLE_EQ(Col(itens[i], "aliquotapis"), k.aliqPis);
    EXPECT_DOUBLE_EQ(Col(itens[i], "aliquotacofins"), k.aliqCofins);
    EXPECT_DOUBLE_EQ(Col(itens[i], "basepis"), k.base);
    EXPECT_DOUBLE_EQ(Col(itens[i], "basecofins"), k.base);
    EXPECT_DOUBLE_EQ(Col(itens[i], "valorpis"), k.valorPis);
    EXPECT_DOUBLE_EQ(Col(itens[i], "valorcofins"), k.valorCofins);
  }
}

// PIS and COFINS each follow their own code: a base-bearing PIS beside a COFINS without one, and the other way
// round, give the base and value to that tax alone.
TEST_F(TributacaoVenda, PisAndCofinsTakeTheirBasesByTheirOwnCodes)
{
  // At the seeded rates 100 x 1.65% = 1.65 and 100 x 7.6% = 7.60. The two cases mirror each other,
  // so a statement that tested one tax's code to fill the other's base would fail in both.
  const struct {
    const char *cstPis, *cstCofins;
    double basePis, valorPis, baseCofins, valorCofins;
  } casos[] = {
      {"01", "07", 100, 1.65, 0, 0},
      {"07", "01", 0, 0, 100, 7.6},
  };
  std::vector<int> itens;
  int produto = 0;
  for (const auto& k : casos) {
    Produto(++produto, QStringLiteral("cstpis = '%1', cstcofins = '%2'").arg(QLatin1String(k.cstPis), QLatin1String(k.cstCofins)));
    itens.push_back(Item(venda, produto, 4, 25, 100));
  }
  CPV::AtualizaTributacao(0, venda, true);
  for (size_t i = 0; i < itens.size(); ++i) {
    const auto& k = casos[i];
    SCOPED_TRACE(std::string(k.cstPis) + "/" + k.cstCofins);
    EXPECT_DOUBLE_EQ(Col(itens[i], "basepis"), k.basePis);
    EXPECT_DOUBLE_EQ(Col(itens[i], "valorpis"), k.valorPis);
    EXPECT_DOUBLE_EQ(Col(itens[i], "basecofins"), k.baseCofins);
    EXPECT_DOUBLE_EQ(Col(itens[i], "valorcofins"), k.valorCofins);
  }
}

// A statement the database refuses reaches the caller with the server's message, and the sale's items keep
// the taxes they had: the steps before it are undone with it.
TEST_F(TributacaoVenda, ARefusedStepReachesTheCallerAndChangesNoItem)
{
  Produto(1, QStringLiteral("cstpis = '02', aliquotadiferenciadapis = 2"));
  // The item starts with codes unlike the product's. They would be overwritten if the steps that
  // ran before the refused one were kept.
  const int i = Item(venda, 1, 1, 100, 100, QStringLiteral("cst, cstpisvenda"), QStringLiteral("'999', '99'"));
  // The trigger lets through the updates that leave basepis alone and refuses the first one that
  // changes it. "is distinct from" also compares nulls, which matters because the item's basepis
  // starts out empty and a plain <> would give null and never raise.
  Executa(*c, QStringLiteral(
      "create function recusa_base() returns trigger language plpgsql as $$ begin if new.basepis is distinct from "
      "old.basepis then raise exception 'base recusada'; end if; return new; end $$; "
      "create trigger recusa_base before update on produtovenda for each row execute function recusa_base()"));
  // The destructor removes the trigger however the test ends, so later tests can update
  // produtovenda. The trigger is dropped before the function, because PostgreSQL does not drop a
  // function that a trigger still depends on.
  struct Remove {
    bv::db::Connection& c;
    ~Remove() { Executa(c, QStringLiteral("drop trigger recusa_base on produtovenda; drop function recusa_base()")); }
  } remove{*c};
  // EXPECT_THROW would show only that something was thrown. Catching by hand lets the server's own
  // text be checked as well, and ADD_FAILURE covers the case where nothing is thrown.
  try {
    CPV::AtualizaTributacao(3, venda, true);
    ADD_FAILURE() << "the refused step was not reported";
  } catch (const std::exception& e) {
    EXPECT_TRUE(bv::ExceptionMessage(e).contains(u"base recusada")) << bv::ExceptionMessage(e).toStdString();
  }
  // The transaction must be closed by the time the error arrives. The item then shows its old
  // codes and a PIS rate still empty, read as -1.
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(Txt(i, "cst"), u"999");
  EXPECT_EQ(Txt(i, "cstpisvenda"), u"99");
  EXPECT_DOUBLE_EQ(Col(i, "aliquotapis"), -1);
}

// The order of the calls matters: first the simplified regime, then the setting switched on with
// the normal regime, then the simplified one again on the same items. The last call shows that the
// bases are worked out anew from the gross value, and that a reduction does not stay behind or
// pile up.
TEST_F(TributacaoVenda, SimplifiedRegimeTakesTheCsosnAndTheReductionOfThePisBaseIsASetting)
{
  Produto(1);
  Produto(2, QStringLiteral("cstpis = '07', cstcofins = '08'"));
  const int a = Item(venda, 1, 2, 50, 100);
  const int semBase = Item(venda, 2, 2, 50, 100); // ICMS but no PIS/COFINS base: nothing to reduce
  // A per-unit PIS beside a COFINS without base: each base is reduced on its own, and the per-unit value
  // still comes from the quantity.
  Produto(3, QStringLiteral("cstpis = '03', aliquotaporunidadepis = 0.5, cstcofins = '07'"));
  const int porUnidade = Item(venda, 3, 40, 2.5, 100);
  // The same the other way round: a per-unit COFINS takes its value from the quantity, not the reduced base.
  Produto(4, QStringLiteral("cstpis = '07', cstcofins = '03', aliquotaporunidadecofisn = 0.8"));
  const int cofinsPorUnidade = Item(venda, 4, 40, 2.5, 100);
  // A cancelled item keeps what it had through every statement of both regimes and of the reduction.
  const int cancelado = Item(venda, 1, 2, 50, 100, QStringLiteral("statusatualizado, basepis, basecofins, valoricms"),
                             QStringLiteral("true, 50, 50, 5"));
  // The whole row is taken as JSON text, so one comparison covers every column of the cancelled
  // item, including those no line here names.
  const auto linha = [&] {
    return Texto(*c, QStringLiteral("select row_to_json(p)::text from produtovenda p where sequencia = :s"),
                 {{"s", cancelado}});
  };
  const QString canceladoAntes = linha();
  CPV::AtualizaTributacao(1, venda, true);
  EXPECT_EQ(Txt(a, "cst"), u"102");
  // All three columns are expected to hold a stored zero; had the statements left them empty, the
  // sum would be -3.
  EXPECT_DOUBLE_EQ(Col(a, "aliquotaicms") + Col(a, "baseicms") + Col(a, "valoricms"), 0);
  EXPECT_DOUBLE_EQ(Col(a, "valorpis"), 1.65);

  Executa(*c, QStringLiteral("update configuracao set reduziricmsbasepiscofins = true"));
  CPV::AtualizaTributacao(3, venda, true);
  EXPECT_DOUBLE_EQ(Col(a, "valoricms"), 18);
  // The ICMS of 18 comes off the gross value of 100, for PIS and COFINS alike.
  EXPECT_DOUBLE_EQ(Col(a, "basepis"), 82);
  EXPECT_DOUBLE_EQ(Col(a, "basecofins"), 82);
  EXPECT_DOUBLE_EQ(Col(a, "valorpis"), 1.35);    // 82 x 1.65% = 1.353: the values follow the reduced bases
  EXPECT_DOUBLE_EQ(Col(a, "valorcofins"), 6.23); // 82 x 7.6% = 6.232
  EXPECT_DOUBLE_EQ(Col(semBase, "valoricms"), 18);
  // The item bears 18 of ICMS too, but a base of 0 must stay 0 and not turn into -18.
  EXPECT_DOUBLE_EQ(Col(semBase, "basepis"), 0);
  EXPECT_DOUBLE_EQ(Col(semBase, "basecofins"), 0);
  EXPECT_DOUBLE_EQ(Col(porUnidade, "basepis"), 22);    // 40 less the ICMS of 18
  // Worked from the reduced base of 22 the value would be 0.11. The same slip on the COFINS side
  // below would give 0.18 in place of 0.32.
  EXPECT_DOUBLE_EQ(Col(porUnidade, "valorpis"), 0.2);  // 40 x 0.5 / 100
  EXPECT_DOUBLE_EQ(Col(porUnidade, "basecofins"), 0);
  EXPECT_DOUBLE_EQ(Col(cofinsPorUnidade, "basecofins"), 22);
  EXPECT_DOUBLE_EQ(Col(cofinsPorUnidade, "valorcofins"), 0.32); // 40 x 0.8 / 100
  EXPECT_DOUBLE_EQ(Col(cofinsPorUnidade, "basepis"), 0);
  CPV::AtualizaTributacao(1, venda, true); // no ICMS: the bases stay gross
  EXPECT_DOUBLE_EQ(Col(a, "basepis"), 100);
  EXPECT_EQ(linha(), canceladoAntes);
}

// Every statement reaches the items of its own sale only: an item of another sale keeps every column, under
// both regimes and with the ICMS taken off the PIS/COFINS bases.
TEST_F(TributacaoVenda, AnotherSalesItemsKeepTheirTaxes)
{
  // The reduction and the fuel rate are there to give the ICMS statements of the normal regime
  // something to write on this product.
  Produto(1, QStringLiteral("cst = '020', reducaoicms = 10, adremicms = 1.5"));
  Executa(*c, QStringLiteral("update configuracao set reduziricmsbasepiscofins = true"));
  const int outra = Venda();
  // The values fit no result for this product, so a statement that forgot to filter by sale would
  // change them. Both sales use the same product, which leaves the sale's key as the only
  // difference that can protect the item.
  const int alheio = Item(outra, 1, 2, 50, 100, QStringLiteral("cst, valoricms, basepis, valorpis"),
                          QStringLiteral("'999', 7, 9, 9"));
  const int proprio = Item(venda, 1, 2, 50, 100);
  const auto linha = [&](int seq) {
    return Texto(*c, QStringLiteral("select row_to_json(p)::text from produtovenda p where sequencia = :s"),
                 {{"s", seq}});
  };
  const QString antes = linha(alheio);
  for (int crt : {1, 3}) {
    // Taken again in each pass, because the first regime has already changed the row. Seeing the
    // sale's own item change shows that the statements did run, without which the other item's
    // unchanged row would prove nothing.
    const QString proprioAntes = linha(proprio);
    CPV::AtualizaTributacao(crt, venda, true);
    EXPECT_NE(linha(proprio), proprioAntes) << crt;
    EXPECT_EQ(linha(alheio), antes) << crt;
  }
}

// Both regimes' ICMS statements copy the product's codes into the item: its CTI, the NCM and unit cut to 8
// and 3 characters, the product's CFOP or else its ECF rate's, the taxed quantity by the product's factor. An
// item whose product has no ECF rate row keeps what it had, also where its CTI has rows at other rates.
TEST_F(TributacaoVenda, TheIcmsStatementsCopyTheProductsCodesWhereItsEcfRateExists)
{
  // Keys 2 and 3 give the products and the items CFOPs unlike key 1, which the seeded ECF rate
  // supplies, so the source of the CFOP read back can be told from its key.
  Executa(*c, QStringLiteral("insert into cfop (codcfop, codigo, nomecfop) values (2, 5405, 'ST'), (3, 5101, 'Producao')"));
  Produto(1, QStringLiteral("codcfop = null, unidademedida = 'UNIDADE', ncm = '2203000099', cest = '0300100'"));
  Produto(2, QStringLiteral("codcfop = 2, qtdtribporunitario = 6, unidademedida = 'CX', cest = '0100100'"));
  Produto(3, QStringLiteral("cti = 'FFF', codcfop = 2, unidademedida = 'KG', cest = '0100100'"));
  // An empty rate is read as 0, as the tax view reads it: the ECF row of rate 0 is the product's.
  Produto(4, QStringLiteral("aliquotaicms = null, codcfop = null, unidademedida = 'LT', cest = '0600100'"));
  // The CTI is the seeded TTT, but no ECF row has it at a rate of 5. The lookup goes by CTI and
  // rate together, so the item keeps its old codes.
  Produto(5, QStringLiteral("aliquotaicms = 5, codcfop = null, unidademedida = 'KG', cest = '0100100'"));
  // Products 3 and 5 expect the old values planted in the loop, the others the product's. The
  // taxed quantity is the item's 2 times the product's factor: 2 x 6 = 12 for product 2.
  const struct {
    int produto;
    const char *ncm, *unidade, *cest, *cti;
    int cfop;
    double qtrib;
  } casos[] = {
      {1, "22030000", "UNI", "0300100", "TTT", 1, 2},
      {2, "22030000", "CX", "0100100", "TTT", 2, 12},
      {3, "ANTIGO01", "PC", "9999999", "XXX", 3, 9},
      {4, "22030000", "LT", "0600100", "TTT", 1, 2},
      {5, "ANTIGO01", "PC", "9999999", "XXX", 3, 9},
  };
  for (int crt : {1, 3}) {
    // A new sale for each regime, so that the second pass does not start from codes the first has
    // already copied.
    const int v = Venda();
    std::vector<int> itens;
    for (const auto& k : casos)
      itens.push_back(Item(v, k.produto, 2, 10, 20));
    // Written after the insert to put a recognisable old value in each column. "Copied" and "kept"
    // then give different texts whatever Item() itself fills in.
    Executa(*c, QStringLiteral("update produtovenda set codcfop = 3, ncmvenda = 'ANTIGO01', unidademedidavenda = 'PC', "
                               "cestvenda = '9999999', qtrib = 9, cti = 'XXX' where codvenda = :v"),
            {{"v", v}});
    CPV::AtualizaTributacao(crt, v, true);
    for (size_t i = 0; i < itens.size(); ++i) {
      const auto& k = casos[i];
      EXPECT_EQ(Txt(itens[i], "ncmvenda"), QString::fromLatin1(k.ncm)) << crt << k.produto;
      EXPECT_EQ(Txt(itens[i], "unidademedidavenda"), QString::fromLatin1(k.unidade)) << crt << k.produto;
      EXPECT_EQ(Txt(itens[i], "cestvenda"), QString::fromLatin1(k.cest)) << crt << k.produto;
      EXPECT_EQ(Txt(itens[i], "cti"), QString::fromLatin1(k.cti)) << crt << k.produto;
      EXPECT_DOUBLE_EQ(Col(itens[i], "codcfop"), k.cfop) << crt << k.produto;
      EXPECT_DOUBLE_EQ(Col(itens[i], "qtrib"), k.qtrib) << crt << k.produto;
    }
  }
}

// A product's code longer than the item's column is cut to it, and the PIS/COFINS rates follow the code the
// item keeps.
TEST_F(TributacaoVenda, AProductsLongerCodesAreCutToTheItemsColumns)
{
  // Each code is one character too long: "1021" is kept as "102", "011" as "01" and "499" as "49".
  // The rates of 1.65 and 7.6 belong to the shortened codes 01 and 49, so they must be chosen
  // after the cut.
  Produto(1, QStringLiteral("csosn = '1021', cstpis = '011', cstcofins = '499'"));
  const int i = Item(venda, 1, 1, 100, 100);
  CPV::AtualizaTributacao(1, venda, true);
  EXPECT_EQ(Txt(i, "cst"), u"102");
  EXPECT_EQ(Txt(i, "cstpisvenda"), u"01");
  EXPECT_EQ(Txt(i, "cstcofinsvenda"), u"49");
  EXPECT_DOUBLE_EQ(Col(i, "aliquotapis"), 1.65);
  EXPECT_DOUBLE_EQ(Col(i, "aliquotacofins"), 7.6);
  EXPECT_DOUBLE_EQ(Col(i, "valorpis"), 1.65);
  EXPECT_DOUBLE_EQ(Col(i, "valorcofins"), 7.6);
}

// The regime picks the ICMS statements (none for an unknown one or when the ICMS is not asked for); the
// PIS/COFINS ones always run. A CST 61 item declares its retained monophase quantity and value.
TEST_F(TributacaoVenda, TheRegimeChoosesTheIcmsStatementsAndPisCofinsAlwaysRun)
{
  Produto(1, QStringLiteral("cst = '061', adremicmsret = 1.2"));
  // The item starts with 999, 7, 9 and 9, and reading these back means that no statement touched
  // it. Regimes 1 and 4 set the CSOSN and clear the ICMS but leave the retained fuel columns at 9.
  // Regimes 2 and 3 fill them: a quantity of 10 at 1.2 per unit gives 12.
  const struct {
    int crt;
    bool icms;
    const char* cst;
    double valoricms, qbcmonoret, vicmsmonoret;
  } casos[] = {
      {0, true, "999", 7, 9, 9},     {1, true, "102", 0, 9, 9},  {4, true, "102", 0, 9, 9},
      {2, true, "061", 18, 10, 12}, {3, true, "061", 18, 10, 12}, {3, false, "999", 7, 9, 9},
  };
  for (const auto& k : casos) {
    const int v = Venda();
    const int i = Item(v, 1, 10, 10, 100, QStringLiteral("cst, valoricms, qbcmonoret, vicmsmonoret"),
                       QStringLiteral("'999', 7, 9, 9"));
    CPV::AtualizaTributacao(k.crt, v, k.icms);
    EXPECT_EQ(Txt(i, "cst"), QString::fromLatin1(k.cst)) << k.crt << k.icms;
    EXPECT_DOUBLE_EQ(Col(i, "valoricms"), k.valoricms) << k.crt << k.icms;
    EXPECT_DOUBLE_EQ(Col(i, "qbcmonoret"), k.qbcmonoret) << k.crt << k.icms;
    EXPECT_DOUBLE_EQ(Col(i, "vicmsmonoret"), k.vicmsmonoret) << k.crt << k.icms;
    // The same in every case, also where the ICMS part was skipped: 100 x 1.65%.
    EXPECT_DOUBLE_EQ(Col(i, "valorpis"), 1.65) << k.crt << k.icms;
    EXPECT_DOUBLE_EQ(Col(i, "valorcofins"), 7.6) << k.crt << k.icms;
  }
}

// The monophase fuel columns by the CST's second and third characters: the own rate and value for 02 and
// 15, the retained ones beside them for 15, the retained-before ones for 61; any other code clears all ten.
TEST_F(TributacaoVenda, EachFuelCstFillsItsOwnMonophaseColumns)
{
  // The order is that of the figures in each case below, which are matched to the columns by
  // position alone. A column added here needs a figure in every case, and the loop's bound of 10
  // changed with it.
  const char* const colunas[] = {"adremicms",    "vicmsmono",    "adremicmsreten", "vicmsmonoreten", "adremicmsdif",
                                 "vicmsmonodif", "adremicmsret", "vicmsmonoret",   "qbcmono",        "qbcmonoret"};
  // The quantity is 10 and the product's rates are 1.5, 0.7, 0.4 and 1.2. For 015 that gives 15 of
  // its own and 7 retained; for 053 the 15 less the deferred 4 leaves 11. Code 060 shares its
  // middle digit with 061 and must still clear everything.
  const struct {
    const char* cst;
    double valores[10];
  } casos[] = {
      {"002", {1.5, 15, 0, 0, 0, 0, 0, 0, 10, 0}},
      {"015", {1.5, 15, 0.7, 7, 0, 0, 0, 0, 10, 0}},
      {"061", {0, 0, 0, 0, 0, 0, 1.2, 12, 0, 10}},
      // Deferred: the operation's ICMS less the deferred part, as the document's group carries it.
      {"053", {1.5, 11, 0, 0, 0.4, 4, 0, 0, 10, 0}},
      {"000", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"060", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Builds one assignment list that sets all ten columns to 9. A 0 read back later was therefore
  // written by the tax statements and was not simply there from the start.
  QString antes;
  for (const char* col : colunas)
    antes += QStringLiteral("%1%2 = 9").arg(antes.isEmpty() ? "" : ", ", QLatin1String(col));
  int produto = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.cst);
    // All four fuel rates are present on every product, so only the code can decide which of them
    // reach the item. The ICMS rate of 0 still has its ECF row, without which the item would be
    // passed over.
    Produto(++produto, QStringLiteral("cst = '%1', aliquotaicms = 0, adremicms = 1.5, adremicmsreten = 0.7, "
                                      "adremicmsdif = 0.4, adremicmsret = 1.2")
                           .arg(QLatin1String(k.cst)));
    const int v = Venda();
    const int i = Item(v, produto, 10, 6, 60);
    Executa(*c, QStringLiteral("update produtovenda set %1 where sequencia = :s").arg(antes), {{"s", i}});
    CPV::AtualizaTributacao(3, v, true);
    for (int n = 0; n < 10; ++n)
      EXPECT_DOUBLE_EQ(Col(i, colunas[n]), k.valores[n]) << colunas[n];
  }
}

// The monophase fuel values are the rate times the taxed quantity as they come, below the cent too.
TEST_F(TributacaoVenda, TheFuelValuesKeepWhatIsBelowTheCent)
{
  // With a quantity of 3 the values are 3 x 1.2345 = 3.7035, 3 x 0.3333 = 0.9999 and 3 x 0.0101 =
  // 0.0303. Rounded to the cent they would be 3.70, 1.00 and 0.03.
  Produto(1, QStringLiteral("cst = '015', aliquotaicms = 0, adremicms = 1.2345, adremicmsreten = 0.3333"));
  Produto(2, QStringLiteral("cst = '061', aliquotaicms = 0, adremicmsret = 0.0101"));
  const int proprio = Item(venda, 1, 3, 6, 18);
  const int retido = Item(venda, 2, 3, 6, 18);
  CPV::AtualizaTributacao(3, venda, true);
  EXPECT_DOUBLE_EQ(Col(proprio, "vicmsmono"), 3.7035);
  EXPECT_DOUBLE_EQ(Col(proprio, "vicmsmonoreten"), 0.9999);
  EXPECT_DOUBLE_EQ(Col(retido, "vicmsmonoret"), 0.0303);
}

// An NFC-e item trades its product's NF-e code for the NFC-e one, in the code and in the regular-taxation
// code independently; nothing moves without a distinct NFC-e code for the product.
TEST(DadosRT, AnNfceItemTakesItsProductsDistinctNfceCode)
{
  // Each entry holds the product's NF-e code and then its NFC-e code. Product 1's second code has
  // blanks round it and must reach the item trimmed. Product 2's differs from the first only by a
  // blank and so counts as the same, and product 3 has none.
  const QHash<int32_t, TCClassTribProduto> dicionario{{1, {QStringLiteral("000001"), QStringLiteral(" 200001 ")}},
                                                      {2, {QStringLiteral("000001"), QStringLiteral("000001 ")}},
                                                      {3, {QStringLiteral("000001"), QString()}},
                                                      {4, {QStringLiteral("abc001"), QStringLiteral("200001")}}};
  // A blank classification on the item stops both trades, even where the regular-taxation code
  // would match. The reverse does not hold: an empty regular code leaves the classification free
  // to change, and a classification that does not match leaves the regular one free. Product 9 is
  // not in the dictionary.
  const struct {
    int produto;
    bool comDicionario;
    const char *cclass, *reg, *cclassDepois, *regDepois;
  } casos[] = {
      {1, true, "000001", "000001", "200001", "200001"}, {1, true, " 000001", "", "200001", ""},
      {1, true, "000002", "000001 ", "000002", "200001"}, {1, true, "  ", "000001", "  ", "000001"},
      {2, true, "000001", "000001", "000001", "000001"},  {3, true, "000001", "000001", "000001", "000001"},
      {9, true, "000001", "000001", "000001", "000001"},  {1, false, "000001", "000001", "000001", "000001"},
      // Equal codes: the item's own text stays as stored, blanks and all.
      {2, true, " 000001", "000001 ", " 000001", "000001 "},
      // The codes are compared with regard to letter case.
      {4, true, "ABC001", "ABC001", "ABC001", "ABC001"},
  };
  for (const auto& k : casos) {
    TProdutoVenda item;
    item.Codproduto = k.produto;
    item.Ibscbs_cclasstrib = QString::fromLatin1(k.cclass);
    item.Ibscbs_gibscbs_gtribregular_cclasstribreg = QString::fromLatin1(k.reg);
    // The dictionary may be null, and the item then has to come back as it was.
    CPV::AjustaCClassTribNFCe(item, k.comDicionario ? &dicionario : nullptr);
    EXPECT_EQ(item.Ibscbs_cclasstrib, QString::fromLatin1(k.cclassDepois)) << k.produto << k.cclass;
    EXPECT_EQ(item.Ibscbs_gibscbs_gtribregular_cclasstribreg.GetValueOrDefault(), QString::fromLatin1(k.regDepois))
        << k.produto << k.reg;
  }
}

// Follows one item through clearing, a copy from a filled group and a second copy from the same
// group with two fields emptied. It shows the two meanings of "empty" in use: the regular-taxation
// texts become present but empty strings, while the competence dates lose their value altogether.
TEST(DadosRT, CodesAndClearingOfTheTaxReformData)
{
  TProdutoVenda p;
  p.Ibscbs_cst = QStringLiteral("000");
  p.Ibscbs_cclasstrib = QStringLiteral("000001");
  p.Ibscbs_gibscbs_vbc = 90;
  p.Ibscbs_gibscbs_gcbs_vcbs = 0.81;
  p.Ibscbs_gajustecompet_vibs = 3;
  // Of the amounts set here, this one and the next outlive the clearing; the others go back to 0.
  p.Ibscbs_gibscbsmono_gmonoreten_adremcbsreten = 1.5;
  p.Ibscbs_gibscbsmono_gmonoret_adremcbsret = 2.5;
  p.Ibscbs_gajustecompet_competapur = bv::EncodeDate(2026, 3, 1);
  p.Ibscbs_inddoacao = 1;
  p.Vitem = 100;
  p.LimparDadosRT();
  EXPECT_EQ(p.Ibscbs_cst, u"000");
  EXPECT_EQ(p.Ibscbs_cclasstrib, u"000001");
  // None of the three was given a negative value, so a sum of 0 means each of them was cleared.
  EXPECT_EQ(p.Ibscbs_gibscbs_vbc + p.Ibscbs_gibscbs_gcbs_vcbs + p.Ibscbs_gajustecompet_vibs, 0);
  EXPECT_EQ(p.Ibscbs_gibscbsmono_gmonoreten_adremcbsreten, 1.5);
  EXPECT_EQ(p.Ibscbs_gibscbsmono_gmonoret_adremcbsret, 2.5);
  EXPECT_TRUE(p.Ibscbs_gibscbs_gtribregular_cstreg.HasValue());
  EXPECT_TRUE(p.Ibscbs_gibscbs_gtribregular_cstreg.Value().isEmpty());
  EXPECT_TRUE(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.HasValue());
  EXPECT_FALSE(p.Ibscbs_gajustecompet_competapur.HasValue());
  EXPECT_EQ(p.Ibscbs_inddoacao.GetValueOrDefault(), 1);
  EXPECT_EQ(p.Vitem, 100);

  kit::TIBSCBS g;
  g.gIBSCBS.vBC = 90;
  g.gIBSCBS.gIBSUF.pIBSUF = 0.1;
  g.gIBSCBS.gIBSUF.vIBSUF = 0.09;
  g.gIBSCBS.vIBS = 0.09;
  g.gIBSCBS.gCBS.vCBS = 0.81;
  // The code is an enumeration in the group and a text in the item: cst550 must arrive as "550",
  // and cstNenhum further down as an empty string that still counts as a value.
  g.gIBSCBS.gTribRegular.CSTReg = kit::cst550;
  g.gIBSCBS.gTribRegular.cClassTribReg = QStringLiteral("550001");
  g.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.qBCMono = 7;
  g.gIBSCBSMono.gCBSMonoAdRem.gMonoPadrao.vCBSMono = 4;
  g.gIBSCBSMono.gCBSMonoAdRem.gMonoRet.vCBSMonoRet = 6;
  g.gAjusteCompet.competApur = TDateTime(bv::EncodeDate(2026, 3, 1).Val);
  g.gCredPresOper.gCBSCredPres.vCredPres = 1.25;
  p.CarregaTributosRtCalculado(g);
  // The group was given no code of its own, and the item's stays. The copy brings amounts and
  // never replaces the classification they were worked out from.
  EXPECT_EQ(p.Ibscbs_cst, u"000");
  EXPECT_EQ(p.Ibscbs_gibscbs_vbc, 90);
  EXPECT_EQ(p.Ibscbs_gibscbs_gibsuf_vibsuf, 0.09);
  EXPECT_EQ(p.Ibscbs_gibscbs_vibs, 0.09);
  EXPECT_EQ(p.Ibscbs_gibscbs_gcbs_vcbs, 0.81);
  EXPECT_EQ(p.Ibscbs_gibscbs_gtribregular_cstreg.GetValueOrDefault(), u"550");
  EXPECT_EQ(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.GetValueOrDefault(), u"550001");
  EXPECT_EQ(p.Ibscbs_gibscbsmono_gmonopadrao_qbcmono, 7);
  EXPECT_EQ(p.Ibscbs_gibscbsmono_gmonopadrao_vcbsmono, 4);
  EXPECT_EQ(p.Ibscbs_gibscbsmono_gmonoret_vcbsmonoret, 6);
  // The clearing above left 2.5 here; the copy is what sets it to 0.
  EXPECT_EQ(p.Ibscbs_gibscbsmono_gmonoret_adremcbsret, 0);
  EXPECT_EQ(p.Ibscbs_gcredpresoper_gcbscredpres_vcredpres, 1.25);
  EXPECT_EQ(p.Ibscbs_gajustecompet_competapur.GetValueOrDefault().Val, bv::EncodeDate(2026, 3, 1).Val);
  EXPECT_FALSE(p.Ibscbs_gcredpresibszfm_competapur.HasValue());
  g.gIBSCBS.gTribRegular.CSTReg = kit::cstNenhum;
  g.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.qBCMono = 0;
  p.CarregaTributosRtCalculado(g);
  EXPECT_TRUE(p.Ibscbs_gibscbs_gtribregular_cstreg.HasValue());
  EXPECT_TRUE(p.Ibscbs_gibscbs_gtribregular_cstreg.Value().isEmpty());
  EXPECT_EQ(p.Ibscbs_gibscbsmono_gmonodif_vcbsmonodif, 0);
}

// One table drives three steps: fill the group through origem, copy it and compare through
// destino, then clear and compare again. A new amount in the group needs one entry here to be
// covered by all three.
TEST(DadosRT, EveryValueOfTheGroupLandsInItsOwnPropertyAndIsCleared)
{
  const struct {
    const char* nome;
    // It returns a reference, so the same function that names the field can also write to it. A
    // lambda without captures converts to this plain function pointer.
    double& (*origem)(kit::TIBSCBS&);
    double TProdutoVenda::*destino;
    // True for a single entry, the amount per unit that LimparDadosRT leaves in place. The copy
    // still overwrites it like the rest.
    bool mantidoAoLimpar;
  } campos[] = {
      {"Ibscbs_gibscbs_vbc", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.vBC; }, &TProdutoVenda::Ibscbs_gibscbs_vbc, false},
      {"Ibscbs_gibscbs_gibsuf_pibsuf", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSUF.pIBSUF; }, &TProdutoVenda::Ibscbs_gibscbs_gibsuf_pibsuf, false},
      {"Ibscbs_gibscbs_gibsuf_gdif_pdif", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSUF.gDif.pDif; }, &TProdutoVenda::Ibscbs_gibscbs_gibsuf_gdif_pdif, false},
      {"Ibscbs_gibscbs_gibsuf_gdif_vdif", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSUF.gDif.vDif; }, &TProdutoVenda::Ibscbs_gibscbs_gibsuf_gdif_vdif, false},
      {"Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSUF.gDevTrib.vDevTrib; }, &TProdutoVenda::Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib, false},
      {"Ibscbs_gibscbs_gibsuf_gred_predaliq", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSUF.gRed.pRedAliq; }, &TProdutoVenda::Ibscbs_gibscbs_gibsuf_gred_predaliq, false},
      {"Ibscbs_gibscbs_gibsuf_gred_paliqefet", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSUF.gRed.pAliqEfet; }, &TProdutoVenda::Ibscbs_gibscbs_gibsuf_gred_paliqefet, false},
      {"Ibscbs_gibscbs_gibsuf_vibsuf", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSUF.vIBSUF; }, &TProdutoVenda::Ibscbs_gibscbs_gibsuf_vibsuf, false},
      {"Ibscbs_gibscbs_gibsmun_pibsmun", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSMun.pIBSMun; }, &TProdutoVenda::Ibscbs_gibscbs_gibsmun_pibsmun, false},
      {"Ibscbs_gibscbs_gibsmun_gdif_pdif", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSMun.gDif.pDif; }, &TProdutoVenda::Ibscbs_gibscbs_gibsmun_gdif_pdif, false},
      {"Ibscbs_gibscbs_gibsmun_gdif_vdif", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSMun.gDif.vDif; }, &TProdutoVenda::Ibscbs_gibscbs_gibsmun_gdif_vdif, false},
      {"Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSMun.gDevTrib.vDevTrib; }, &TProdutoVenda::Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib, false},
      {"Ibscbs_gibscbs_gibsmun_gred_predaliq", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSMun.gRed.pRedAliq; }, &TProdutoVenda::Ibscbs_gibscbs_gibsmun_gred_predaliq, false},
      {"Ibscbs_gibscbs_gibsmun_gred_paliqefet", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSMun.gRed.pAliqEfet; }, &TProdutoVenda::Ibscbs_gibscbs_gibsmun_gred_paliqefet, false},
      {"Ibscbs_gibscbs_gibsmun_vibsmun", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gIBSMun.vIBSMun; }, &TProdutoVenda::Ibscbs_gibscbs_gibsmun_vibsmun, false},
      {"Ibscbs_gibscbs_vibs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.vIBS; }, &TProdutoVenda::Ibscbs_gibscbs_vibs, false},
      {"Ibscbs_gibscbs_gcbs_pcbs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gCBS.pCBS; }, &TProdutoVenda::Ibscbs_gibscbs_gcbs_pcbs, false},
      {"Ibscbs_gibscbs_gcbs_gdif_pdif", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gCBS.gDif.pDif; }, &TProdutoVenda::Ibscbs_gibscbs_gcbs_gdif_pdif, false},
      {"Ibscbs_gibscbs_gcbs_gdif_vdif", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gCBS.gDif.vDif; }, &TProdutoVenda::Ibscbs_gibscbs_gcbs_gdif_vdif, false},
      {"Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gCBS.gDevTrib.vDevTrib; }, &TProdutoVenda::Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib, false},
      {"Ibscbs_gibscbs_gcbs_gred_predaliq", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gCBS.gRed.pRedAliq; }, &TProdutoVenda::Ibscbs_gibscbs_gcbs_gred_predaliq, false},
      {"Ibscbs_gibscbs_gcbs_gred_paliqefet", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gCBS.gRed.pAliqEfet; }, &TProdutoVenda::Ibscbs_gibscbs_gcbs_gred_paliqefet, false},
      {"Ibscbs_gibscbs_gcbs_vcbs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gCBS.vCBS; }, &TProdutoVenda::Ibscbs_gibscbs_gcbs_vcbs, false},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregibsuf", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribRegular.pAliqEfetRegIBSUF; }, &TProdutoVenda::Ibscbs_gibscbs_gtribregular_paliqefetregibsuf, false},
      {"Ibscbs_gibscbs_gtribregular_vtribregibsuf", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribRegular.vTribRegIBSUF; }, &TProdutoVenda::Ibscbs_gibscbs_gtribregular_vtribregibsuf, false},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregibsmun", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribRegular.pAliqEfetRegIBSMun; }, &TProdutoVenda::Ibscbs_gibscbs_gtribregular_paliqefetregibsmun, false},
      {"Ibscbs_gibscbs_gtribregular_vtribregibsmun", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribRegular.vTribRegIBSMun; }, &TProdutoVenda::Ibscbs_gibscbs_gtribregular_vtribregibsmun, false},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregcbs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribRegular.pAliqEfetRegCBS; }, &TProdutoVenda::Ibscbs_gibscbs_gtribregular_paliqefetregcbs, false},
      {"Ibscbs_gibscbs_gtribregular_vtribregcbs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribRegular.vTribRegCBS; }, &TProdutoVenda::Ibscbs_gibscbs_gtribregular_vtribregcbs, false},
      {"Ibscbs_gibscbs_gtribcompragov_paliqibsuf", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribCompraGov.pAliqIBSUF; }, &TProdutoVenda::Ibscbs_gibscbs_gtribcompragov_paliqibsuf, false},
      {"Ibscbs_gibscbs_gtribcompragov_vtribibsuf", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribCompraGov.vTribIBSUF; }, &TProdutoVenda::Ibscbs_gibscbs_gtribcompragov_vtribibsuf, false},
      {"Ibscbs_gibscbs_gtribcompragov_paliqibsmun", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribCompraGov.pAliqIBSMun; }, &TProdutoVenda::Ibscbs_gibscbs_gtribcompragov_paliqibsmun, false},
      {"Ibscbs_gibscbs_gtribcompragov_vtribibsmun", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribCompraGov.vTribIBSMun; }, &TProdutoVenda::Ibscbs_gibscbs_gtribcompragov_vtribibsmun, false},
      {"Ibscbs_gibscbs_gtribcompragov_paliqcbs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribCompraGov.pAliqCBS; }, &TProdutoVenda::Ibscbs_gibscbs_gtribcompragov_paliqcbs, false},
      {"Ibscbs_gibscbs_gtribcompragov_vtribcbs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBS.gTribCompraGov.vTribCBS; }, &TProdutoVenda::Ibscbs_gibscbs_gtribcompragov_vtribcbs, false},
      {"Ibscbs_gibscbsmono_gmonopadrao_qbcmono", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.qBCMono; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonopadrao_qbcmono, false},
      {"Ibscbs_gibscbsmono_gmonopadrao_adremibs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.adRemIBS; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonopadrao_adremibs, false},
      {"Ibscbs_gibscbsmono_gmonopadrao_adremcbs", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gCBSMonoAdRem.gMonoPadrao.adRemCBS; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonopadrao_adremcbs, false},
      {"Ibscbs_gibscbsmono_gmonopadrao_vibsmono", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gIBSMonoAdRem.gMonoPadrao.vIBSMono; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonopadrao_vibsmono, false},
      {"Ibscbs_gibscbsmono_gmonopadrao_vcbsmono", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gCBSMonoAdRem.gMonoPadrao.vCBSMono; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonopadrao_vcbsmono, false},
      {"Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gIBSMonoAdRem.gMonoReten.qBCMonoReten; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten, false},
      {"Ibscbs_gibscbsmono_gmonoreten_adremibsreten", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gIBSMonoAdRem.gMonoReten.adRemIBSReten; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoreten_adremibsreten, false},
      {"Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gIBSMonoAdRem.gMonoReten.vIBSMonoReten; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten, false},
      {"Ibscbs_gibscbsmono_gmonoreten_adremcbsreten", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gCBSMonoAdRem.gMonoReten.adRemCBSReten; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoreten_adremcbsreten, true},
      {"Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gCBSMonoAdRem.gMonoReten.vCBSMonoReten; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten, false},
      {"Ibscbs_gibscbsmono_gmonoret_vibsmonoret", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gIBSMonoAdRem.gMonoRet.vIBSMonoRet; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoret_vibsmonoret, false},
      {"Ibscbs_gibscbsmono_gmonoret_vcbsmonoret", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.gCBSMonoAdRem.gMonoRet.vCBSMonoRet; }, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoret_vcbsmonoret, false},
      {"Ibscbs_gibscbsmono_vtotibsmonoitem", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.vTotIBSMonoItem; }, &TProdutoVenda::Ibscbs_gibscbsmono_vtotibsmonoitem, false},
      {"Ibscbs_gibscbsmono_vtotcbsmonoitem", [](kit::TIBSCBS& g) -> double& { return g.gIBSCBSMono.vTotCBSMonoItem; }, &TProdutoVenda::Ibscbs_gibscbsmono_vtotcbsmonoitem, false},
      {"Ibscbs_gtransfcred_vibs", [](kit::TIBSCBS& g) -> double& { return g.gTransfCred.vIBS; }, &TProdutoVenda::Ibscbs_gtransfcred_vibs, false},
      {"Ibscbs_gtransfcred_vcbs", [](kit::TIBSCBS& g) -> double& { return g.gTransfCred.vCBS; }, &TProdutoVenda::Ibscbs_gtransfcred_vcbs, false},
      {"Ibscbs_gajustecompet_vibs", [](kit::TIBSCBS& g) -> double& { return g.gAjusteCompet.vIBS; }, &TProdutoVenda::Ibscbs_gajustecompet_vibs, false},
      {"Ibscbs_gajustecompet_vcbs", [](kit::TIBSCBS& g) -> double& { return g.gAjusteCompet.vCBS; }, &TProdutoVenda::Ibscbs_gajustecompet_vcbs, false},
      {"Ibscbs_gestornocred_vibsestcred", [](kit::TIBSCBS& g) -> double& { return g.gEstornoCred.vIBSEstCred; }, &TProdutoVenda::Ibscbs_gestornocred_vibsestcred, false},
      {"Ibscbs_gestornocred_vcbsestcred", [](kit::TIBSCBS& g) -> double& { return g.gEstornoCred.vCBSEstCred; }, &TProdutoVenda::Ibscbs_gestornocred_vcbsestcred, false},
      {"Ibscbs_gcredpresoper_vbccredpres", [](kit::TIBSCBS& g) -> double& { return g.gCredPresOper.vBCCredPres; }, &TProdutoVenda::Ibscbs_gcredpresoper_vbccredpres, false},
      {"Ibscbs_gcredpresoper_gibscredpres_pcredpres", [](kit::TIBSCBS& g) -> double& { return g.gCredPresOper.gIBSCredPres.pCredPres; }, &TProdutoVenda::Ibscbs_gcredpresoper_gibscredpres_pcredpres, false},
      {"Ibscbs_gcredpresoper_gibscredpres_vcredpres", [](kit::TIBSCBS& g) -> double& { return g.gCredPresOper.gIBSCredPres.vCredPres; }, &TProdutoVenda::Ibscbs_gcredpresoper_gibscredpres_vcredpres, false},
      {"Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus", [](kit::TIBSCBS& g) -> double& { return g.gCredPresOper.gIBSCredPres.vCredPresCondSus; }, &TProdutoVenda::Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus, false},
      {"Ibscbs_gcredpresoper_gcbscredpres_pcredpres", [](kit::TIBSCBS& g) -> double& { return g.gCredPresOper.gCBSCredPres.pCredPres; }, &TProdutoVenda::Ibscbs_gcredpresoper_gcbscredpres_pcredpres, false},
      {"Ibscbs_gcredpresoper_gcbscredpres_vcredpres", [](kit::TIBSCBS& g) -> double& { return g.gCredPresOper.gCBSCredPres.vCredPres; }, &TProdutoVenda::Ibscbs_gcredpresoper_gcbscredpres_vcredpres, false},
      {"Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus", [](kit::TIBSCBS& g) -> double& { return g.gCredPresOper.gCBSCredPres.vCredPresCondSus; }, &TProdutoVenda::Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus, false},
      {"Ibscbs_gcredpresibszfm_vcredpresibszfm", [](kit::TIBSCBS& g) -> double& { return g.gCredPresIBSZFM.vCredPresIBSZFM; }, &TProdutoVenda::Ibscbs_gcredpresibszfm_vcredpresibszfm, false},
  };
  kit::TIBSCBS g;
  double v = 1;
  // Every field gets a value of its own, from 1.25 up in steps of 0.25, so two swapped fields are
  // found out. Quarters are exact in binary, which lets the checks use plain equality.
  for (const auto& k : campos)
    k.origem(g) = (v += 0.25);
  // Fields the item has no place for, or always 0.
  auto& mono = g.gIBSCBSMono;
  // 77, 88 and 99 lie far above the last value of the run, so if one of these fields were copied
  // by mistake the number would tell which kind it was.
  mono.gMonoDif.pDifIBS = mono.gMonoDif.vIBSMonoDif = mono.gMonoDif.pDifCBS = mono.gMonoDif.vCBSMonoDif = 77;
  mono.gCBSMonoAdRem.gMonoPadrao.qBCMono = 88;
  mono.gIBSMonoAdValorem.gMonoPadrao.vIBSMono = 99;
  mono.gCBSMonoAdValorem.gMonoPadrao.vCBSMono = 99;
  TProdutoVenda p;
  // Filled beforehand so that the 0 expected after the copy has to be written by it and is not
  // just the starting value.
  p.Ibscbs_gibscbsmono_gmonoret_qbcmonoret = p.Ibscbs_gibscbsmono_gmonoret_adremibsret = 5;
  p.Ibscbs_gibscbsmono_gmonoret_adremcbsret = 5;
  p.Vitem = 12;
  p.CarregaTributosRtCalculado(g);
  // The run starts again, and walking the table in the same order gives each entry the number it
  // was filled with.
  v = 1;
  for (const auto& k : campos)
    EXPECT_EQ(p.*k.destino, (v += 0.25)) << k.nome;
  // Item properties that the copy sets or leaves at 0 whatever the group holds, the deferred ones
  // among them although the group has 77 there.
  double TProdutoVenda::* const semOrigem[] = {
      &TProdutoVenda::Ibscbs_gibscbsmono_gmonoret_qbcmonoret, &TProdutoVenda::Ibscbs_gibscbsmono_gmonoret_adremibsret,
      &TProdutoVenda::Ibscbs_gibscbsmono_gmonoret_adremcbsret, &TProdutoVenda::Ibscbs_gibscbsmono_gmonodif_pdifibs,
      &TProdutoVenda::Ibscbs_gibscbsmono_gmonodif_vibsmonodif, &TProdutoVenda::Ibscbs_gibscbsmono_gmonodif_pdifcbs,
      &TProdutoVenda::Ibscbs_gibscbsmono_gmonodif_vcbsmonodif};
  for (double TProdutoVenda::*zero : semOrigem)
    EXPECT_EQ(p.*zero, 0);
  EXPECT_EQ(p.Vitem, 12);

  // The clearing also empties those the copy leaves 0, all but the withheld-earlier CBS amount per unit.
  int n = 0;
  // Numbered from 1 so that none is 0 before the clearing; the property that is kept must
  // afterwards show its own number, 3.
  for (double TProdutoVenda::*m : semOrigem)
    p.*m = ++n;
  p.LimparDadosRT();
  v = 1;
  for (const auto& k : campos) {
    // Advanced for every entry, also those expecting 0, or the kept one would be compared with
    // another field's number.
    v += 0.25;
    EXPECT_EQ(p.*k.destino, k.mantidoAoLimpar ? v : 0) << k.nome;
  }
  n = 0;
  for (double TProdutoVenda::*m : semOrigem) {
    ++n;
    EXPECT_EQ(p.*m, m == &TProdutoVenda::Ibscbs_gibscbsmono_gmonoret_adremcbsret ? n : 0) << n;
  }
  EXPECT_EQ(p.Vitem, 12);
}

// Neither the clearing nor the copy touches the codes, the indicators, the item value or the referenced
// document; both competence dates and both regular-taxation texts follow their own group.
TEST(DadosRT, CodesIndicatorsAndTheReferencedDocumentStayThroughClearingAndCopy)
{
  TProdutoVenda p;
  p.Ibscbs_cst = QStringLiteral("200");
  p.Ibscbs_cclasstrib = QStringLiteral("200001");
  p.Ibscbs_inddoacao = 1;
  p.Indbemmovelusado = 2;
  p.Ibscbs_gcredpresoper_ccredpres = 3;
  p.Ibscbs_gcredpresibszfm_tpcredpresibszfm = 4;
  p.Vitem = 5;
  p.Dfereferenciado_chaveacesso = QStringLiteral("35260112345678000190650010000000011000000010");
  p.Dfereferenciado_nitem = 6;
  p.Ibscbs_gajustecompet_competapur = bv::EncodeDate(2026, 1, 1);
  p.Ibscbs_gcredpresibszfm_competapur = bv::EncodeDate(2026, 2, 1);
  p.Ibscbs_gibscbs_gtribregular_cclasstribreg = QStringLiteral("550001");
  // Takes the item by reference, so each call sees it as it is at that moment. The label passed in
  // is added to any failure and tells the two calls apart.
  const auto intactos = [&p](const char* quando) {
    SCOPED_TRACE(quando);
    EXPECT_EQ(p.Ibscbs_cst, u"200");
    EXPECT_EQ(p.Ibscbs_cclasstrib, u"200001");
    EXPECT_EQ(p.Ibscbs_inddoacao.GetValueOrDefault(), 1);
    EXPECT_EQ(p.Indbemmovelusado.GetValueOrDefault(), 2);
    EXPECT_EQ(p.Ibscbs_gcredpresoper_ccredpres.GetValueOrDefault(), 3);
    EXPECT_EQ(p.Ibscbs_gcredpresibszfm_tpcredpresibszfm.GetValueOrDefault(), 4);
    EXPECT_EQ(p.Vitem, 5);
    EXPECT_EQ(p.Dfereferenciado_chaveacesso.GetValueOrDefault(), u"35260112345678000190650010000000011000000010");
    EXPECT_EQ(p.Dfereferenciado_nitem.GetValueOrDefault(), 6);
  };
  p.LimparDadosRT();
  intactos("LimparDadosRT");
  EXPECT_FALSE(p.Ibscbs_gcredpresibszfm_competapur.HasValue());
  EXPECT_FALSE(p.Ibscbs_gajustecompet_competapur.HasValue());
  // An assertion and not an expectation, so the test stops here if the text is null and the line
  // below does not ask for a value that is not there.
  ASSERT_TRUE(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.HasValue());
  EXPECT_EQ(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.Value(), u"");

  kit::TIBSCBS g;
  g.gCredPresIBSZFM.competApur = TDateTime(bv::EncodeDate(2026, 3, 1).Val);
  // A date of -1 stands for no date, and the item must show none. The other competence date is
  // filled in the same group, so each is seen to follow its own source.
  g.gAjusteCompet.competApur = TDateTime(-1);
  // The code 000 is a real one and must arrive as "000", not be taken for an absent code.
  g.gIBSCBS.gTribRegular.CSTReg = kit::cst000;
  // Made null on purpose: the group has no regular classification, and the copy has to turn the
  // null into an empty text, not leave it alone.
  p.Ibscbs_gibscbs_gtribregular_cclasstribreg.Clear();
  p.CarregaTributosRtCalculado(g);
  intactos("CarregaTributosRtCalculado");
  EXPECT_EQ(p.Ibscbs_gcredpresibszfm_competapur.GetValueOrDefault().Val, bv::EncodeDate(2026, 3, 1).Val);
  EXPECT_FALSE(p.Ibscbs_gajustecompet_competapur.HasValue());
  EXPECT_EQ(p.Ibscbs_gibscbs_gtribregular_cstreg.GetValueOrDefault(), u"000");
  ASSERT_TRUE(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.HasValue());
  EXPECT_EQ(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.Value(), u"");
}

// Takes the two codes apart once more, with blanks on both sides of the item's code and with a
// regular code that matches nothing: " 000001 " becomes "200001" while "999999" stays. The reverse
// pair, 410001 with 000001, changes only the regular one.
TEST(DadosRT, TheNfeCodeOfAProductBecomesItsNfceCode)
{
  const QHash<int32_t, TCClassTribProduto> dic{{1, {QStringLiteral("000001"), QStringLiteral("200001")}},
                                               {2, {QStringLiteral("000001"), QStringLiteral("000001")}},
                                               {3, {QStringLiteral("000001"), QString()}}};
  const struct {
    int produto;
    const char* cclass;
    const char* reg;
    bool comDicionario;
    const char* cclassDepois;
    const char* regDepois;
  } casos[] = {
      {1, "000001", "000001", true, "200001", "200001"}, {1, " 000001 ", "999999", true, "200001", "999999"},
      {1, "410001", "000001", true, "410001", "200001"}, {1, "", "000001", true, "", "000001"},
      {2, "000001", "000001", true, "000001", "000001"}, {3, "000001", "000001", true, "000001", "000001"},
      {9, "000001", "000001", true, "000001", "000001"}, {1, "000001", "000001", false, "000001", "000001"},
  };
  for (const auto& k : casos) {
    TProdutoVenda p;
    p.Codproduto = k.produto;
    p.Ibscbs_cclasstrib = QString::fromLatin1(k.cclass);
    p.Ibscbs_gibscbs_gtribregular_cclasstribreg = QString::fromLatin1(k.reg);
    // Works on the item in place and finds the entry by Codproduto, which is why the product's key
    // is set before the call.
    CPV::AjustaCClassTribNFCe(p, k.comDicionario ? &dic : nullptr);
    EXPECT_EQ(p.Ibscbs_cclasstrib, QString::fromLatin1(k.cclassDepois)) << k.produto << " " << k.cclass;
    EXPECT_EQ(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.GetValueOrDefault(),
              QString::fromLatin1(k.regDepois))
        << k.produto << " " << k.cclass;
  }
}

} // namespace

} // namespace test_tributacao
