// The tax-reform classification table and its annexes as the schema steps load them from the data files
// the program carries, and the default classification they give products.
#include "fiscal/tax/Controller.RT_CClasstrib.h"
#include "maintenance/bvScript.h"
#include "maintenance/uSQLBanco.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Value.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_classificacao_reforma {

namespace {

using bvtest::Coluna;
using bvtest::Executa;
using bvtest::Linha;
using bvtest::Scalar;

// The latest step that loads the classification table.
QString EtapaDaTabela()
{
  QString r;
  for (const auto& e : bv::maint::EtapasEmbutidas())
    if (e.Conteudo.contains("\\carrega rt_cclasstrib ")) r = QString::fromUtf8(e.Conteudo);
  return r;
}

// Runs the step again on c, as the update runs it; returns the statements that failed.
int ExecutaEtapa(bv::db::Connection& c)
{
  bv::maint::TScriptExecutor x;
  x.SetConnection(&c);
  x.Carregadores = &bv::maint::CarregadoresEtapas();
  x.SQL() = EtapaDaTabela().split(u'\n');
  return x.Execute();
}

} // namespace

TEST(ClassificacaoReforma, TheSchemaHoldsThePublishedTableAndItsAnnexes)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  ASSERT_FALSE(EtapaDaTabela().isEmpty());

  // Rows per CST as the published file has them.
  const QStringList porCst = Coluna(*c, "select cst || ':' || count(*) from rt_cclasstrib group by cst order by cst");
  EXPECT_EQ(porCst, QStringList({"000:6", "010:2", "011:5", "200:56", "220:3", "221:4", "222:1", "400:4", "410:38",
                                 "510:1", "515:1", "550:29", "620:7", "800:2", "810:1", "811:3", "820:9", "830:1"}));
  EXPECT_EQ(Scalar(*c, "select count(distinct cclasstrib) from rt_cclasstrib"), 173);
  EXPECT_EQ(Coluna(*c, "select tipo || ':' || count(*) from rt_anexo group by tipo order by tipo"),
            QStringList({"NBS:225", "NCM:2246"}));
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_anexo where nroanexo = 9 and tipo = 'NCM'"), 957);

  // One row field by field, through the entity the tax engine reads.
  const auto r = TController_RT_CClasstrib::Get(QStringLiteral("620002"), c.get());
  EXPECT_EQ(r->Cst, u"620");
  EXPECT_TRUE(r->Descricaoclasstrib.startsWith(u"Tributação monofásica com responsabilidade pela retenção"));
  EXPECT_DOUBLE_EQ(r->Predibs, 0);
  EXPECT_DOUBLE_EQ(r->Predcbs, 0);
  EXPECT_FALSE(r->Indtribregular);
  EXPECT_FALSE(r->Indcredpresoper);
  EXPECT_FALSE(r->Indestornocred);
  EXPECT_TRUE(r->Monofasiasujeitaretencao);
  EXPECT_FALSE(r->Monofasiaretidaant);
  EXPECT_TRUE(r->Monofasiapadrao);
  EXPECT_EQ(r->Publicacao.Val, bv::EncodeDate(2026, 6, 22).Val);
  EXPECT_EQ(r->Iniciovigencia.Val, bv::EncodeDate(2025, 5, 5).Val);
  EXPECT_FALSE(r->Fimvigencia.HasValue());
  EXPECT_EQ(r->Tipoaliquota, u"2 - Padrão");
  EXPECT_TRUE(r->Indnfe);
  EXPECT_FALSE(r->Indnfce);
  EXPECT_FALSE(r->Indnfse);
  EXPECT_FALSE(r->Indpercentualdiferencabiocombustivel);
  EXPECT_FALSE(r->Inddir);
  EXPECT_TRUE(r->Indduimp);
  EXPECT_EQ(r->Tiporeceitabrutasn, u"9 - Fornecimento Incompatível com SN");
  ASSERT_TRUE(r->Anexo.HasValue());
  EXPECT_EQ(r->Anexo.Value(), 91722);
  EXPECT_EQ(r->Link, u"https://www.planalto.gov.br/ccivil_03/leis/lcp/lcp214.htm#art178");
  EXPECT_EQ(Linha(*c, "select monofasiadiferimento from rt_cclasstrib where cclasstrib = '620003'"),
            QStringList({"True"}));

  // Cells the file leaves empty take the column's default: false for a flag, null for the others.
  EXPECT_EQ(Linha(*c, "select indestornocred, monofasiasujeitaretencao, monofasiaretidaant, monofasiapadrao, "
                      "monofasiadiferimento, indpercentualdiferencabiocombustivel, publicacao, "
                      "tiporeceitabrutasn, anexo, fimvigencia, iniciovigencia from rt_cclasstrib "
                      "where cclasstrib = '200055'"),
            QStringList({"False", "False", "False", "False", "False", "False", "<null>", "<null>", "<null>",
                         "<null>", "01/01/2026"}));
}

TEST(ClassificacaoReforma, ALaterLoadReplacesTheTableAndProductsTakeTheirAnnexDefault)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  c->StartTransaction();
  Executa(*c, R"(
    insert into rt_cclasstrib (cst, cclasstrib, predibs) values ('000', '999999', 10);
    update rt_cclasstrib set predibs = 55 where cclasstrib = '000001';
    delete from rt_cclasstrib where cclasstrib = '200003';
    delete from rt_anexo where nroanexo = 4;)");

  const struct {
    const char* ncm;
    const char* nfe;  // as the product stands before the step
    const char* nfce;
    const char* nfeDepois;
    const char* nfceDepois;
  } casos[] = {
      {"02101100", nullptr, nullptr, "200003", "200003"},  // annexes 1 and 9: the food basket's first
      {"0210.11.00", "", " ", "200003", "200003"},           // written with dots, blank codes
      {"30059090", nullptr, nullptr, "200030", "200030"},  // annex 4: the sale valid for both documents
      {"49119100", nullptr, nullptr, "200039", "000001"},  // annex 10: NF-e only
      {"21069030", nullptr, nullptr, "200043", "000001"},  // annex 11: NF-e only
      {"22030000", nullptr, nullptr, "000001", "000001"},  // in no annex: full taxation
      {"", nullptr, nullptr, "000001", "000001"},          // no NCM
      {"02101100", "410001", "200038", "410001", "200038"}, // a classification of the shop's stays
  };
  int cod = 990100;
  for (const auto& k : casos) {
    Executa(*c,
            "insert into produto (codproduto, descricao, ncm, cclasstrib_nfe, cclasstrib_nfce) "
            "values (:cod, 'Produto', :ncm, :nfe, :nfce)",
            {{"cod", cod++},
             {"ncm", QString::fromLatin1(k.ncm)},
             {"nfe", k.nfe ? bv::Value(QString::fromLatin1(k.nfe)) : bv::Value()},
             {"nfce", k.nfce ? bv::Value(QString::fromLatin1(k.nfce)) : bv::Value()}});
  }

  EXPECT_EQ(ExecutaEtapa(*c), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib"), 173);
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib where cclasstrib in ('999999')"), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib where cclasstrib = '200003'"), 1);
  EXPECT_EQ(Linha(*c, "select predibs from rt_cclasstrib where cclasstrib = '000001'"), QStringList({"0"}));
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_anexo"), 2471);

  cod = 990100;
  for (const auto& k : casos) {
    EXPECT_EQ(Linha(*c, "select cclasstrib_nfe, cclasstrib_nfce from produto where codproduto = :cod",
                    {{"cod", cod++}}),
              QStringList({QString::fromLatin1(k.nfeDepois), QString::fromLatin1(k.nfceDepois)}))
        << k.ncm;
  }
  c->Rollback();
}

} // namespace test_classificacao_reforma
