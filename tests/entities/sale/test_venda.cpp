// The sale record on PostgreSQL: loaded with its joins, stored with its total, identifier and version,
// and re-totalled from its active items.
#include "BancoVenda.h"
#include "entities/sale/Controller.CupomDeTroca.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.VTribProdutoPdv.h"
#include "entities/sale/Controller.Venda.h"
#include "platform/db/DbError.h"
#include "support/bvTestComandos.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMapeamento.h"

#include <QRegularExpression>

namespace test_venda {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Numero;
using bvtest::Texto;
using bvtest::Nulo;

using CV = TController_Venda;

// Gives the database tests of the sale a suite name of their own; the mapping and data-access
// tests below use plain TEST and need no fixture. GoogleTest builds a new fixture object for each
// TEST_F, so no member carries over. Several tests count or read venda without a where clause, so
// a test has to start with that table empty.
class RegistroVenda : public BancoVenda {};

// One sale is saved three times: as a new object, again from the same object, and from a copy read
// back. The single row counted at the end shows that the second and third saves updated the first
// row instead of adding one.
TEST_F(RegistroVenda, ANewSaleIsInsertedWithItsTotalIdentifierAndVersionAndReadBackWithItsJoins)
{
  SemeiaBase();
  Executa(*c, QStringLiteral("insert into cliente (codcliente, razaosocialnome, cnpjcpf, email, telefone) values "
                      "(7, 'Maria', '123.456.789-09', 'm@x.br', '119999')"));
  TVenda v;
  // The series is needed for the read back: modeloserie is inner joined, so without a matching row
  // the saved sale could not be read.
  v.Codmodeloserie = 1;
  v.Codcfop = 1;
  v.Codcliente = 7;
  v.Valortotalproduto = 100;
  v.Valorfrete = 10;
  v.DescontoAcrescimoProduto = -15;
  v.Valortotalnf = 1; // recomputed
  v.Dashboard_uuid = QStringLiteral("   ");
  CV::SalvaVenda(v);
  // An assertion that stops the test, since the queries and reads below all go by this key.
  ASSERT_GT(v.Codvenda, 0);
  // 100 of products + 10 of freight - 15 of adjustment = 95; the 1 set beforehand has no part in
  // it.
  EXPECT_DOUBLE_EQ(v.Valortotalnf, 95);
  // The blank identifier was replaced by lower-case hexadecimal in groups of 8, 4, 4, 4 and 12: 32
  // digits and 4 hyphens make 36 characters, just the size the mapping gives the column.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"))
                  .match(v.Dashboard_uuid)
                  .hasMatch())
      << v.Dashboard_uuid.toStdString();
  // The version was left empty above, so the save filled it in on the caller's own object.
  EXPECT_EQ(v.VersaoApp, u"TaliscopePDV : 9.9");
  // The name was not set on v and belongs to the joined cfop table, so it can only be here if
  // SalvaVenda refreshes the object it was given after storing it.
  EXPECT_EQ(v.NomeCfop, u"Venda de mercadoria"); // read back with the joins
  // Empty texts marked so and key references of 0 are stored as null; a plain number of 0 as 0.
  EXPECT_EQ(Texto(*c, QStringLiteral(
                          "select concat_ws(',', situacao is null, capturavideo_arquivo is null, codformapagamento "
                          "is null, codvendedor is null, codcaixa is null, cnfe is null, codvendaorigemcontigencia "
                          "is null, codmovimentoacumulado is null, codoperador is null, codpedido is null, "
                          "codpedidovenda is null, sequenciadiaria is null, codcupomdesconto is null, "
                          "tipooperacao_id is null, codenderecoentrega is null, codfarmaciapopular = 0) from venda "
                          "where codvenda = :v"),
                  {{"v", v.Codvenda}}),
            QStringList(16, QStringLiteral("t")).join(u','));

  // Kept aside to show that a later save leaves an identifier alone once it is set. The version
  // gets the same test: a text other than the running one must survive, because only an empty
  // version is filled.
  const QString uuid = v.Dashboard_uuid;
  v.VersaoApp = QStringLiteral("TaliscopePDV : 1.0");
  CV::SalvaVenda(v);
  const auto lida = CV::GetVenda(v.Codvenda);
  EXPECT_EQ(lida->Dashboard_uuid, uuid);
  EXPECT_EQ(lida->VersaoApp, u"TaliscopePDV : 1.0");
  // Model and series come from the inner join with modeloserie; the Cli_ values come from the left
  // join with cliente.
  EXPECT_EQ(lida->Modelo, u"65");
  EXPECT_EQ(lida->serie, u"1");
  EXPECT_EQ(lida->Cli_RazaoSocialNome, u"Maria");
  // This is the client's document, read under the alias cli_cnpjcpf. The sale has a cnpjcpf column
  // of its own, so without the alias the two would share one name in the result.
  EXPECT_EQ(lida->Cli_CnpjCpf, u"123.456.789-09");
  EXPECT_EQ(lida->Cli_Email, u"m@x.br");
  EXPECT_EQ(lida->Cli_Telefone, u"119999");
  EXPECT_DOUBLE_EQ(lida->Valortotalnf, 95);
  // Only an empty version is filled; a blank one is what the caller set.
  lida->VersaoApp = QStringLiteral(" ");
  // Saves the object that was read, so a loaded sale is shown to be as good a source for an update
  // as the one that was built here.
  CV::SalvaVenda(*lida);
  EXPECT_EQ(lida->VersaoApp, u" ");
  EXPECT_EQ(CV::GetVenda(v.Codvenda)->VersaoApp, u" ");
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 1);
}

// Every sized text of the sale is stored cut to its size.
TEST_F(RegistroVenda, EachSizedTextIsStoredCutToItsSize)
{
  SemeiaBase();
  // Makes a text five characters longer than the size given, so a stored length equal to the size
  // proves a cut; a text that merely fitted would prove nothing.
  const auto longo = [](int tamanho) { return QString(tamanho + 5, u'7'); };
  TVenda v;
  v.Codmodeloserie = 1;
  v.Codcfop = 1;
  v.Finalidade = longo(18);
  v.Ecf = longo(4);
  v.Horaemissao = longo(8);
  v.Horasaida = longo(8);
  // 41 characters that are not blank: the save keeps them as the identifier instead of making a
  // new one, and the store then cuts them to 36.
  v.Dashboard_uuid = longo(36);
  v.Situacao = longo(10);
  v.Pagopor = longo(1);
  v.Presencacomprador = longo(35);
  v.Informacaocomplementaradicional = longo(5000);
  v.Informacaocomplementarfisco = longo(2000);
  v.Dfe_Status = longo(20);
  v.JustificativaCancelamento = longo(255);
  v.InAutorizacaoSolicitacao = longo(30);
  v.Autorizacaofp = longo(15);
  v.Retornoconfirmacaofp = longo(30);
  v.Nuautorizacao = longo(20);
  v.Capturavideo_arquivo = longo(1000);
  // PostgreSQL raises an error when too long a text is put into a varchar(n) column, it does not
  // shorten it. The cut therefore has to be made before the insert reaches such a column.
  CV::SalvaVenda(v);
  // The lengths are listed in the order of the assignments above. concat_ws skips nulls, so a text
  // stored as null would shorten the list and the comparison would fail.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(',', length(finalidade), length(ecf), length(horaemissao), "
                                     "length(horasaida), length(dashboard_uuid), length(situacao), length(pagopor), "
                                     "length(presencacomprador), length(informacaocomplementaradicional), "
                                     "length(informacaocomplementarfisco), length(dfe_status), "
                                     "length(justificativacancelamento), length(inautorizacaosolicitacao), "
                                     "length(autorizacaofp), length(retornoconfirmacaofp), length(nuautorizacao), "
                                     "length(capturavideo_arquivo)) from venda where codvenda = :v"),
                  {{"v", v.Codvenda}}),
            u"18,4,8,8,36,10,1,35,5000,2000,20,255,30,15,30,20,1000");
}

// A store the database refuses reaches the caller as the database's error; the sale in memory already
// holds its recomputed total, identifier and version, and no row is written.
TEST_F(RegistroVenda, ARefusedStoreRaisesTheDatabasesErrorAndKeepsWhatWasCompleted)
{
  SemeiaBase();
  TVenda v;
  v.Codmodeloserie = 1;
  v.Valortotalproduto = 30;
  v.Valorseguro = 2;
  {
    // The refusal is held by a local object in an inner block, so that object is gone before the
    // checks that follow the block. The code given here has to come back from SqlState(), which
    // shows that the database's own error reaches the caller.
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("venda"), QStringLiteral("P0001"));
    try {
      CV::SalvaVenda(v);
      // Reached only if the save returns normally. ADD_FAILURE records the failure without leaving
      // the test, and an exception of an unrelated type would pass the handler below and fail the
      // test by itself.
      ADD_FAILURE() << "a refused insert was taken as stored";
    } catch (const bv::db::EDatabaseError& e) {
      EXPECT_EQ(e.SqlState(), u"P0001");
    }
  }
  // 30 of products + 2 of insurance = 32, worked out before the insert was tried and not undone by
  // its failure.
  EXPECT_DOUBLE_EQ(v.Valortotalnf, 32);
  EXPECT_EQ(v.Dashboard_uuid.size(), 36);
  EXPECT_EQ(v.VersaoApp, u"TaliscopePDV : 9.9");
  // No key was given, so the object still stands for a sale that is not stored.
  EXPECT_EQ(v.Codvenda, 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 0);
}

// The sale's read qualifies its own columns by "v" but for those it names bare, the pharmacy, operator,
// order, version and tax-reform total columns among them.
TEST_F(RegistroVenda, TheReadNamesTheUnqualifiedColumnsBare)
{
  SemeiaBase();
  const int v = Venda();
  // Takes the text of the statement that GetVenda runs, picked out by its from clause, so the test
  // looks at the SQL as built and not at the mapping it is built from.
  const QString sql = bvtest::ComandoExecutado([v] { CV::GetVenda(v); }, QStringLiteral("FROM venda v"));
  // simplified() turns each run of white space into one space, so line breaks in the statement do
  // not matter. What stands before the first " FROM " is the column list.
  const QString lista = sql.simplified().section(QStringLiteral(" FROM "), 0, 0);
  // The comma and space in front and the comma behind pin the whole name: ", v.codoperador," does
  // not contain ", codoperador,". This works only for a column that is neither first nor last in
  // the list.
  for (const char* bare : {", autorizacaofp,", ", codoperador,", ", codpedido,", ", versaoapp,", ", numeronfmodelo0,",
                           ", tipooperacao_id,", ", istot_vis,", ", vnftot,", ", vendaestornocreditoregimeespecial,"})
    EXPECT_TRUE(lista.contains(QLatin1String(bare))) << bare << " in " << lista.toStdString();
  // The last name is looked for without a comma because it is the last mapped property and so ends
  // the list.
  for (const char* qualificada : {"v.codvenda,", "v.cnfe,", "cf.nomecfop,", "v.trocosolidario,", "v.codenderecoentrega"})
    EXPECT_TRUE(lista.contains(QLatin1String(qualificada))) << qualificada << " in " << lista.toStdString();
  // Finding the bare name above would not rule out a second, qualified mention of the same column.
  EXPECT_FALSE(lista.contains(QLatin1String("v.versaoapp"))) << lista.toStdString();
  // The statement also has to run. PostgreSQL refuses a bare name that exists in more than one
  // joined table, so a column may stand bare only while venda alone has it among the tables joined
  // here; cnpjcpf, which cliente has too, could not.
  EXPECT_EQ(CV::GetVenda(v)->Codvenda, v);
}

// The kinds of join decide the outcome. modeloserie is inner joined, so a sale with an unknown
// series drops out of the read just like a sale that does not exist. cliente is left joined, so a
// missing client only leaves the Cli_ texts empty.
TEST_F(RegistroVenda, AMissingSaleOrModelSeriesGivesAnEmptySale)
{
  SemeiaBase();
  const int sem = Venda(QStringLiteral("codcliente"), QStringLiteral("null"));
  // No modeloserie row has the key 99, so the inner join finds no partner for this sale although
  // its own row is there.
  Executa(*c, QStringLiteral("update venda set codmodeloserie = 99 where codvenda = :sem"), {{"sem", sem}});
  const int seguinte = Venda(); // a sale after the one not found: only the one asked for is read
  for (int cod : {sem, 404}) {
    const auto v = CV::GetVenda(cod);
    // A sale that is not found comes back as an empty object, not as a null pointer. Callers have
    // to look at Codvenda, where 0 means not found.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Codvenda, 0) << cod;
  }
  const auto semCliente = CV::GetVenda(seguinte);
  EXPECT_GT(semCliente->Codvenda, 0);
  EXPECT_TRUE(semCliente->Cli_RazaoSocialNome.isEmpty());
}

// Runs one sale through its cases in turn: two active items beside a cancelled one, then all
// cancelled, then an unknown key, a second sale that must stay untouched, and last an update the
// database refuses. Each stage starts from the row the one before left, so their order matters.
TEST_F(RegistroVenda, TotalsComeFromTheActiveItemsAndHoldTheIdentities)
{
  SemeiaBase();
  Produto(1);
  // The sale's own values add up to 1 + 2 + 3 + 4 - 5 = 5. That is what remains of the document
  // total once no item counts.
  const int v = Venda(QStringLiteral("valorst, valoripi, valorfrete, valorseguro, descontoacrescimoproduto"),
                      QStringLiteral("1, 2, 3, 4, -5"));
  // The numbers after the product are quantity, unit value and total. The null in vicmsmono is
  // deliberate: it must count as 0 and not make the sum null.
  Item(v, 1, 1, 10, 10,
       QStringLiteral("descontoitem, acrescimoitem, baseicms, valoricms, valorpis, valorimpostoibpt, "
                      "ibscbs_gibscbs_vibs, ibscbs_gibscbs_gcbs_vcbs, vicmsmono"),
       QStringLiteral("1, 0.5, 10, 1.8, 0.17, 1.3, 0.01, 0.09, null"));
  // A null valorpis beside the 0.17 of the first item, so the sum must still be 0.17.
  Item(v, 1, 2, 5, 10, QStringLiteral("valorpis, ibscbs_gibscbs_vibs, ibscbs_gibscbs_gcbs_vcbs"),
       QStringLiteral("null, 0.01, 0.09"));
  // A cancelled item, marked by statusatualizado. Its 100 and its 5 are large enough to show in
  // the totals if it were counted.
  Item(v, 1, 1, 100, 100, QStringLiteral("statusatualizado, ibscbs_gibscbs_vibs"), QStringLiteral("true, 5"));
  CV::RecalculaTotais(v);
  const auto s = CV::GetVenda(v);
  EXPECT_DOUBLE_EQ(s->Valortotalproduto, 20);
  // The items' own discount and surcharge are summed for the record but do not enter the document
  // total below, which is 25 and not 24.5: the item totals already stand for what is charged.
  EXPECT_DOUBLE_EQ(s->DescontoItens, 1);
  EXPECT_DOUBLE_EQ(s->AcrescimoItens, 0.5);
  EXPECT_DOUBLE_EQ(s->Basecalculoicms, 10);
  EXPECT_DOUBLE_EQ(s->Valoricms, 1.8);
  EXPECT_DOUBLE_EQ(s->ValorPis, 0.17);
  EXPECT_DOUBLE_EQ(s->TotalIbpt, 1.3);
  // 20 from the two active items and 5 from the sale itself, 25 in all.
  EXPECT_DOUBLE_EQ(s->Valortotalnf, 20 + 1 + 2 + 3 + 4 - 5);
  EXPECT_DOUBLE_EQ(s->Ibscbstot_gibs_vibs, 0.02);
  EXPECT_DOUBLE_EQ(s->Ibscbstot_gcbs_vcbs, 0.18);
  // The reform total puts IBS and CBS on top of the document total: 25 + 0.02 + 0.18 = 25.20.
  EXPECT_DOUBLE_EQ(s->Vnftot, s->Valortotalnf + 0.02 + 0.18);
  EXPECT_DOUBLE_EQ(s->vICMSMono, 0);
  EXPECT_DOUBLE_EQ(s->Istot_vis, 0);
  // An active item's null counts as 0: with active items no monophasic or reform total is left null.
  EXPECT_EQ(Scalar(*c, QStringLiteral(
                "select num_nulls(vicmsmono, vicmsmonoreten, vicmsmonoret, qbcmono, qbcmonoret, ibscbstot_vbcibscbs, "
                "ibscbstot_gibs_gibsuftot_vdif, ibscbstot_gibs_gibsuftot_vdevtrib, ibscbstot_gibs_gibsuftot_vibsuf, "
                "ibscbstot_gibs_gibsmuntot_vdif, ibscbstot_gibs_gibsmuntot_vdevtrib, ibscbstot_gibs_gibsmuntot_vibsmun, "
                "ibscbstot_gibs_vibs, ibscbstot_gibs_vcredpres, ibscbstot_gibs_vcredprescondsus, ibscbstot_gcbs_vdif, "
                "ibscbstot_gcbs_vdevtrib, ibscbstot_gcbs_vcbs, ibscbstot_gcbs_vcredpres, "
                "ibscbstot_gcbs_vcredprescondsus, ibscbstot_gmono_vibsmono, ibscbstot_gmono_vcbsmono, "
                "ibscbstot_gmono_vibsmonoreten, ibscbstot_gmono_vcbsmonoreten, ibscbstot_gmono_vibsmonoret, "
                "ibscbstot_gmono_vcbsmonoret, ibscbstot_gestornocred_vibsestcred, "
                "ibscbstot_gestornocred_vcbsestcred) from venda")),
            0);

  // Every item cancelled: item sums 0, the monophasic and reform totals null, the sale's own values kept.
  Executa(*c, QStringLiteral("update produtovenda set statusatualizado = true"));
  // With no active item the two groups of totals part: the plain item sums fall to 0, while the
  // monophasic and reform sums become null.
  CV::RecalculaTotais(v);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda where valortotalproduto = 0 and descontoitens = 0 "
                                      "and acrescimoitens = 0 and basecalculoicms = 0 and valoricms = 0 and "
                                      "valorpis = 0 and valorcofins = 0 and totalibpt = 0")),
            1);
  // 0 of products + 1 + 2 + 3 + 4 - 5 = 5: the sale's own values still count when no item does.
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select valortotalnf from venda")), 5);
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select vicmsmono from venda")));
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select ibscbstot_gibs_vibs from venda")));
  // IBS and CBS are null in this row, and in SQL a number plus null is null. The result of 5 shows
  // that the statement counts them as 0 when it adds them up.
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select vnftot from venda")), 5);

  CV::RecalculaTotais(404); // no row: nothing changes, nothing fails
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 1);

  // Only the row of the sale named is re-totalled.
  const int outra = Venda(QStringLiteral("valortotalproduto, valortotalnf"), QStringLiteral("77, 77"));
  // Called with a missing key and with another sale's key. The second sale has no items, so a
  // statement that reached its row would turn the 77 of products into 0.
  CV::RecalculaTotais(404);
  CV::RecalculaTotais(v);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda where codvenda = :o and valortotalproduto = 77 "
                                      "and valortotalnf = 77 and vicmsmono is null"),
                   {{"o", outra}}),
            1);
  // Removed because the reads below have no where clause and expect a single row.
  Executa(*c, QStringLiteral("delete from venda where codvenda = :o"), {{"o", outra}});

  // A total statement the database refuses: its error reaches the caller and the row keeps its totals.
  Executa(*c, QStringLiteral("update produtovenda set statusatualizado = null"));
  // The trigger raises an error for every update of a venda row. The items were made active again
  // just before, so a re-total that went through would move valortotalproduto away from 0.
  Executa(*c, QStringLiteral(
      "create function recusa_total() returns trigger language plpgsql as $$ begin raise exception 'total "
      "recusado'; end $$; create trigger recusa_total before update on venda for each row execute function "
      "recusa_total()"));
  try {
    CV::RecalculaTotais(v);
    ADD_FAILURE() << "the refused total was not reported";
  } catch (const std::exception& e) {
    // The text is the one raised in the trigger, so the database's message has to survive on the
    // way to the caller.
    EXPECT_TRUE(bv::ExceptionMessage(e).contains(u"total recusado")) << bv::ExceptionMessage(e).toStdString();
  }
  // The trigger goes first, because PostgreSQL does not drop a function that a trigger still uses.
  Executa(*c, QStringLiteral("drop trigger recusa_total on venda; drop function recusa_total()"));
  // Still the values from the stage with all items cancelled: the refused update left nothing
  // behind.
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select valortotalproduto from venda")), 0);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select valortotalnf from venda")), 5);
}

// Each summed total with its item column.
const char* const pares[][2] = {
    {"valorcofins", "valorcofins"},
    {"vicmsmono", "vicmsmono"},
    {"vicmsmonoreten", "vicmsmonoreten"},
    {"vicmsmonoret", "vicmsmonoret"},
    {"qbcmono", "qbcmono"},
    {"qbcmonoret", "qbcmonoret"},
    {"ibscbstot_vbcibscbs", "ibscbs_gibscbs_vbc"},
    {"ibscbstot_gibs_gibsuftot_vdif", "ibscbs_gibscbs_gibsuf_gdif_vdif"},
    {"ibscbstot_gibs_gibsuftot_vdevtrib", "ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib"},
    {"ibscbstot_gibs_gibsuftot_vibsuf", "ibscbs_gibscbs_gibsuf_vibsuf"},
    {"ibscbstot_gibs_gibsmuntot_vdif", "ibscbs_gibscbs_gibsmun_gdif_vdif"},
    {"ibscbstot_gibs_gibsmuntot_vdevtrib", "ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib"},
    {"ibscbstot_gibs_gibsmuntot_vibsmun", "ibscbs_gibscbs_gibsmun_vibsmun"},
    {"ibscbstot_gibs_vibs", "ibscbs_gibscbs_vibs"},
    {"ibscbstot_gibs_vcredpres", "ibscbs_gcredpresoper_gibscredpres_vcredpres"},
    {"ibscbstot_gibs_vcredprescondsus", "ibscbs_gcredpresoper_gibscredpres_vcredprescondsus"},
    {"ibscbstot_gcbs_vdif", "ibscbs_gibscbs_gcbs_gdif_vdif"},
    {"ibscbstot_gcbs_vdevtrib", "ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib"},
    {"ibscbstot_gcbs_vcbs", "ibscbs_gibscbs_gcbs_vcbs"},
    {"ibscbstot_gcbs_vcredpres", "ibscbs_gcredpresoper_gcbscredpres_vcredpres"},
    {"ibscbstot_gcbs_vcredprescondsus", "ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus"},
    {"ibscbstot_gmono_vibsmono", "ibscbs_gibscbsmono_gmonopadrao_vibsmono"},
    {"ibscbstot_gmono_vcbsmono", "ibscbs_gibscbsmono_gmonopadrao_vcbsmono"},
    {"ibscbstot_gmono_vibsmonoreten", "ibscbs_gibscbsmono_gmonoreten_vibsmonoreten"},
    {"ibscbstot_gmono_vcbsmonoreten", "ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten"},
    {"ibscbstot_gmono_vibsmonoret", "ibscbs_gibscbsmono_gmonoret_vibsmonoret"},
    {"ibscbstot_gmono_vcbsmonoret", "ibscbs_gibscbsmono_gmonoret_vcbsmonoret"},
    {"ibscbstot_gestornocred_vibsestcred", "ibscbs_gestornocred_vibsestcred"},
    {"ibscbstot_gestornocred_vcbsestcred", "ibscbs_gestornocred_vcbsestcred"},
    {"descontoitens", "descontoitem"},
    {"acrescimoitens", "acrescimoitem"},
    {"basecalculoicms", "baseicms"},
    {"valoricms", "valoricms"},
    {"valorpis", "valorpis"},
    {"totalibpt", "valorimpostoibpt"},
};

// Each summed total takes its own item column, over the items that are not cancelled.
TEST_F(RegistroVenda, EachTotalSumsItsOwnItemColumn)
{
  SemeiaBase();
  Produto(1);
  // Item column k holds k, 100 k in the second item and 10000 k in a cancelled one: each total is 101 k.
  QStringList colunas;
  // One list of values for each item: two active ones and a cancelled one, all in the order of the
  // column names.
  QStringList valores[3];
  // The values use k + 1, so no column holds 0 and no two columns of an item hold the same number.
  // A total that summed a neighbour's column would therefore be wrong. For vicmsmono, the second
  // pair, the items hold 2, 200 and 20000 and the total must be 202.
  for (size_t k = 0; k < std::size(pares); ++k) {
    colunas << QString::fromLatin1(pares[k][1]);
    valores[0] << QString::number(k + 1);
    valores[1] << QString::number(100 * (k + 1));
    valores[2] << QString::number(10000 * (k + 1));
  }
  const int v = Venda();
  Item(v, 1, 1, 10, 10, colunas.join(u','), valores[0].join(u','));
  Item(v, 1, 1, 10, 10, colunas.join(u','), valores[1].join(u','));
  Item(v, 1, 1, 10, 10, colunas.join(u',') + QStringLiteral(", statusatualizado"),
       valores[2].join(u',') + QStringLiteral(", true"));
  CV::RecalculaTotais(v);
  // A column name cannot be a bound parameter, so arg() puts it into the text, while the key is
  // bound.
  for (size_t k = 0; k < std::size(pares); ++k)
    EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select %1 from venda where codvenda = :v").arg(QLatin1String(pares[k][0])),
                            {{"v", v}}),
                     101.0 * double(k + 1))
        << pares[k][0];
  // Depends on the order of pares: counted from 1, ibscbstot_gibs_vibs is the 14th pair and
  // ibscbstot_gcbs_vcbs the 19th, so the difference is 101 * 33 = 3333. A pair put in before them
  // changes both numbers.
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select vnftot - valortotalnf from venda where codvenda = :v"), {{"v", v}}),
                   101.0 * (14 + 19));
  // A loaded sale takes each of them back.
  TVenda carregada;
  // The key is all that is set: it finds the sale, and the totals are filled into this otherwise
  // empty object.
  carregada.Codvenda = v;
  CV::AtualizaValoresProdutos(carregada);
  for (size_t k = 0; k < std::size(pares); ++k) {
    // Looked up by column, because property names differ from the columns in their letters' case.
    // An unknown column gives null, so the pointer is checked before use.
    const bv::PropertyMeta* p = TVenda::Meta().GetPropriedadePorCampo(QString::fromLatin1(pares[k][0]));
    ASSERT_NE(p, nullptr) << pares[k][0];
    EXPECT_DOUBLE_EQ(p->GetValue(carregada).ToDouble(), 101.0 * double(k + 1)) << pares[k][0];
  }

  // Every item cancelled: the sums of the item values 0, each monophasic and reform total null.
  Executa(*c, QStringLiteral("update produtovenda set statusatualizado = true where codvenda = :v"), {{"v", v}});
  CV::RecalculaTotais(v);
  // These seven become 0 when no item is active; the other 28 of the 35 pairs become null.
  const QStringList zeros = {"valorcofins", "descontoitens", "acrescimoitens", "basecalculoicms",
                             "valoricms",   "valorpis",      "totalibpt"};
  for (const auto& par : pares) {
    const QString coluna = QString::fromLatin1(par[0]);
    // Any zero is reduced to '0', since a numeric zero may come out as text with decimals, such as
    // 0.00. Any other value appears as it is, so a failure shows what was stored. arg() fills all
    // the places marked %1.
    EXPECT_EQ(Texto(*c, QStringLiteral("select case when %1 is null then 'null' when %1 = 0 then '0' else %1::text end "
                                       "from venda where codvenda = :v")
                            .arg(coluna),
                    {{"v", v}}),
              zeros.contains(coluna) ? u"0" : u"null")
        << par[0];
  }
}

// The sale's mapping whole: every property in its order with its columns, table alias, markers and size
// (every column under the table's alias, as the records write them).
TEST(VendaMapeamento, EveryPropertyWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TVenda::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("venda v"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  // The join text is compared character by character, its spaces included. The alias cli is joined
  // with left join and ms with inner join, which is what the test of missing sales rests on.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" left join cfop cf on cf.codcfop=v.codcfop  inner join modeloserie ms on "
                                            "ms.codmodeloserie = v.codmodeloserie  left join cliente cli on "
                                            "cli.codcliente = v.codcliente "));
  EXPECT_EQ(m.GetJoin(false), QString());
  // A row gives the property, its column and a second column name, then table alias, markers,
  // select alias, size and decimals. Other tests show the effect: an empty table alias makes the
  // read name the column bare, FKPg stores a 0 as null, VazioNull does so for an empty text, and
  // the size is where a text is cut. Codfarmaciapopular has no FKPg and so keeps its 0.
  const bvtest::PropEsperada props[] = {
      {"Codvenda", "codvenda", "", "v", "PKPg AutoIncPG", "", 0, 0},
      {"Codcliente", "codcliente", "", "v", "FKPg", "", 0, 0},
      {"Codmodeloserie", "codmodeloserie", "", "v", "FKPg", "", 0, 0},
      {"Codformapagamento", "codformapagamento", "", "v", "FKPg", "", 0, 0},
      {"Codvendedor", "codvendedor", "", "v", "FKPg", "", 0, 0},
      {"Codcfop", "codcfop", "", "v", "FKPg", "", 0, 0},
      {"Finalidade", "finalidade", "", "v", "", "", 18, 0},
      {"Numeronf", "numeronf", "", "v", "", "", 0, 0},
      {"Ecf", "ecf", "", "v", "", "", 4, 0},
      {"Dataemisao", "dataemisao", "", "v", "", "", 0, 0},
      {"Horaemissao", "horaemissao", "", "v", "", "", 8, 0},
      {"Datasaida", "datasaida", "", "v", "", "", 0, 0},
      {"Horasaida", "horasaida", "", "v", "", "", 8, 0},
      {"Dashboard_uuid", "dashboard_uuid", "", "v", "", "", 36, 0},
      {"Situacao", "situacao", "", "v", "VazioNull", "", 10, 0},
      {"Basecalculoicms", "basecalculoicms", "", "v", "", "", 0, 0},
      {"Valoricms", "valoricms", "", "v", "", "", 0, 0},
      {"Basecalculost", "basecalculost", "", "v", "", "", 0, 0},
      {"Valorst", "valorst", "", "v", "", "", 0, 0},
      {"Valoriss", "valoriss", "", "v", "", "", 0, 0},
      {"Valorfrete", "valorfrete", "", "v", "", "", 0, 0},
      {"Valorseguro", "valorseguro", "", "v", "", "", 0, 0},
      {"Valoripi", "valoripi", "", "v", "", "", 0, 0},
      {"Valortotalnf", "valortotalnf", "", "v", "", "", 0, 0},
      {"DescontoAcrescimoProduto", "descontoacrescimoproduto", "", "v", "", "", 0, 0},
      {"Valortotalproduto", "valortotalproduto", "", "v", "", "", 0, 0},
      {"Pagopor", "pagopor", "", "v", "", "", 1, 0},
      {"Presencacomprador", "presencacomprador", "", "v", "", "", 35, 0},
      {"Informacaocomplementaradicional", "informacaocomplementaradicional", "", "v", "", "", 5000, 0},
      {"Informacaocomplementarfisco", "informacaocomplementarfisco", "", "v", "", "", 2000, 0},
      {"AcrescimoItens", "acrescimoitens", "", "v", "", "", 13, 2},
      {"DescontoItens", "descontoitens", "", "v", "", "", 13, 2},
      {"CodCaixa", "codcaixa", "", "v", "FKPg", "", 0, 0},
      {"ValorPis", "valorpis", "", "v", "", "", 13, 2},
      {"ValorCofins", "valorcofins", "", "v", "", "", 13, 2},
      {"TotalIbpt", "totalibpt", "", "v", "", "", 13, 2},
      {"Cnfe", "cnfe", "", "v", "FKPg", "", 0, 0},
      {"NomeCfop", "nomecfop", "", "cf", "CampoJoinPg", "", 0, 0},
      {"Modelo", "modelo", "", "ms", "CampoJoinPg", "", 0, 0},
      {"serie", "serie", "", "ms", "CampoJoinPg", "", 0, 0},
      {"CnpjCpf", "cnpjcpf", "", "v", "", "", 0, 0},
      {"Nome", "nome", "", "v", "", "", 0, 0},
      {"Entrega", "entrega", "", "v", "", "", 0, 0},
      {"Sincronizado", "sincronizado", "", "v", "", "", 0, 0},
      {"Dfe_Status", "dfe_status", "", "v", "", "", 20, 0},
      {"JustificativaCancelamento", "justificativacancelamento", "", "v", "", "", 255, 0},
      {"CodVendaOrigemContigencia", "codvendaorigemcontigencia", "", "v", "FKPg", "", 0, 0},
      {"VendaEmContigencia", "vendaemcontigencia", "", "v", "", "", 0, 0},
      {"DataHoraEntradaContigencia", "datahoraentradacontigencia", "", "v", "", "", 0, 0},
      {"InAutorizacaoSolicitacao", "inautorizacaosolicitacao", "", "v", "", "", 30, 0},
      {"Autorizacaofp", "autorizacaofp", "", "", "", "", 15, 0},
      {"Retornoconfirmacaofp", "retornoconfirmacaofp", "", "", "", "", 30, 0},
      {"Cupomvinculadofp", "cupomvinculadofp", "", "", "", "", 0, 0},
      {"Nuautorizacao", "nuautorizacao", "", "", "", "", 20, 0},
      {"Mensagemretornofp", "mensagemretornofp", "", "", "", "", 0, 0},
      {"Codfarmaciapopular", "codfarmaciapopular", "", "", "", "", 0, 0},
      {"CodMovimentoAcumulado", "codmovimentoacumulado", "", "", "FKPg", "", 0, 0},
      {"CodOperador", "codoperador", "", "", "FKPg", "", 0, 0},
      {"CodPedido", "codpedido", "", "", "FKPg", "", 0, 0},
      {"TrocoSolidario", "trocosolidario", "", "v", "", "", 0, 0},
      {"CodPedidoVenda", "codpedidovenda", "", "v", "FKPg", "", 0, 0},
      {"SequenciaDiaria", "sequenciadiaria", "", "v", "FKPg", "", 0, 0},
      {"CodCupomDesconto", "codcupomdesconto", "", "v", "FKPg IgnoreMy", "", 0, 0},
      {"ValorCupomDesconto", "valorcupomdesconto", "", "v", "IgnoreMy", "", 0, 0},
      {"Capturavideo_arquivo", "capturavideo_arquivo", "", "v", "VazioNull IgnoreMy", "", 1000, 0},
      {"VersaoApp", "versaoapp", "", "", "", "", 0, 0},
      {"NumeroNfModelo0", "numeronfmodelo0", "", "", "", "", 0, 0},
      {"Cli_RazaoSocialNome", "razaosocialnome", "", "cli", "CampoJoinPg CampoJoinMy", "cli_razaosocialnome", 0, 0},
      {"Cli_CnpjCpf", "cnpjcpf", "", "cli", "CampoJoinPg CampoJoinMy", "cli_cnpjcpf", 0, 0},
      {"Cli_Email", "email", "", "cli", "CampoJoinPg CampoJoinMy", "cli_email", 0, 0},
      {"Cli_Telefone", "telefone", "", "cli", "CampoJoinPg CampoJoinMy", "cli_telefone", 0, 0},
      {"vICMSMono", "vicmsmono", "", "v", "IgnoreMy", "", 0, 0},
      {"vICMSMonoReten", "vicmsmonoreten", "", "v", "IgnoreMy", "", 0, 0},
      {"vICMSMonoRet", "vicmsmonoret", "", "v", "IgnoreMy", "", 0, 0},
      {"qbcmono", "qbcmono", "", "v", "IgnoreMy", "", 0, 0},
      {"qbcmonoret", "qbcmonoret", "", "v", "IgnoreMy", "", 0, 0},
      {"ValorOutrasDespesas", "valoroutrasdespesas", "", "v", "IgnoreMy", "", 0, 0},
      {"Entrega_Obs", "entrega_obs", "entrega_obs", "v", "IgnoreMy", "", 0, 0},
      {"Entrega_Volumes", "entrega_volumes", "entrega_volumes", "v", "IgnoreMy", "", 0, 0},
      {"vFcp", "vfcp", "", "v", "IgnoreMy", "", 0, 0},
      {"Irrf", "irrf", "", "v", "IgnoreMy", "", 0, 0},
      {"vICMSDeson", "vicmsdeson", "", "v", "IgnoreMy", "", 0, 0},
      {"vFUNTTEL", "vfunttel", "", "v", "IgnoreMy", "", 0, 0},
      {"vFUST", "vfust", "", "v", "IgnoreMy", "", 0, 0},
      {"vRetPIS", "vretpis", "", "v", "IgnoreMy", "", 0, 0},
      {"vRetCOFINS", "vretcofins", "", "v", "IgnoreMy", "", 0, 0},
      {"vRetCSLL", "vretcsll", "", "v", "IgnoreMy", "", 0, 0},
      {"TipoOperacao_Id", "tipooperacao_id", "", "", "FKPg", "", 0, 0},
      {"Istot_vis", "istot_vis", "", "", "", "", 0, 0},
      {"Ibscbstot_vbcibscbs", "ibscbstot_vbcibscbs", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_gibsuftot_vdif", "ibscbstot_gibs_gibsuftot_vdif", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_gibsuftot_vdevtrib", "ibscbstot_gibs_gibsuftot_vdevtrib", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_gibsuftot_vibsuf", "ibscbstot_gibs_gibsuftot_vibsuf", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_gibsmuntot_vdif", "ibscbstot_gibs_gibsmuntot_vdif", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_gibsmuntot_vdevtrib", "ibscbstot_gibs_gibsmuntot_vdevtrib", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_gibsmuntot_vibsmun", "ibscbstot_gibs_gibsmuntot_vibsmun", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_vibs", "ibscbstot_gibs_vibs", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_vcredpres", "ibscbstot_gibs_vcredpres", "", "", "", "", 0, 0},
      {"Ibscbstot_gibs_vcredprescondsus", "ibscbstot_gibs_vcredprescondsus", "", "", "", "", 0, 0},
      {"Ibscbstot_gcbs_vdif", "ibscbstot_gcbs_vdif", "", "", "", "", 0, 0},
      {"Ibscbstot_gcbs_vdevtrib", "ibscbstot_gcbs_vdevtrib", "", "", "", "", 0, 0},
      {"Ibscbstot_gcbs_vcbs", "ibscbstot_gcbs_vcbs", "", "", "", "", 0, 0},
      {"Ibscbstot_gcbs_vcredpres", "ibscbstot_gcbs_vcredpres", "", "", "", "", 0, 0},
      {"Ibscbstot_gcbs_vcredprescondsus", "ibscbstot_gcbs_vcredprescondsus", "", "", "", "", 0, 0},
      {"Ibscbstot_gmono_vibsmono", "ibscbstot_gmono_vibsmono", "", "", "", "", 0, 0},
      {"Ibscbstot_gmono_vcbsmono", "ibscbstot_gmono_vcbsmono", "", "", "", "", 0, 0},
      {"Ibscbstot_gmono_vibsmonoreten", "ibscbstot_gmono_vibsmonoreten", "", "", "", "", 0, 0},
      {"Ibscbstot_gmono_vcbsmonoreten", "ibscbstot_gmono_vcbsmonoreten", "", "", "", "", 0, 0},
      {"Ibscbstot_gmono_vibsmonoret", "ibscbstot_gmono_vibsmonoret", "", "", "", "", 0, 0},
      {"Ibscbstot_gmono_vcbsmonoret", "ibscbstot_gmono_vcbsmonoret", "", "", "", "", 0, 0},
      {"Ibscbstot_gestornocred_vibsestcred", "ibscbstot_gestornocred_vibsestcred", "", "", "", "", 0, 0},
      {"Ibscbstot_gestornocred_vcbsestcred", "ibscbstot_gestornocred_vcbsestcred", "", "", "", "", 0, 0},
      {"Vnftot", "vnftot", "", "", "", "", 0, 0},
      {"vendaestornocreditoregimeespecial", "vendaestornocreditoregimeespecial", "", "", "", "", 0, 0},
      {"CodEnderecoEntrega", "codenderecoentrega", "", "v", "FKPg IgnoreMy", "", 0, 0},
  };
  // The whole list is compared in its order, so a property added to TVenda needs its row here at
  // the same position.
  bvtest::ConfereProps(m, props);
}

// On MySQL every data-access object of the sale records works on a connection of its own, a new one on
// each call; on PostgreSQL it shares the caller's.
TEST(VendaDao, EachSaleRecordsDaoOpensItsOwnMySqlConnection)
{
  // The controllers are template arguments, so a further controller of the sale records is covered
  // only once it is added to this list.
  bvtest::ConfereDaoPropriaNoMySql<TController_Venda, TController_ProdutoVenda, TController_VTribProdutoPdv,
                                   TController_PgtoVenda, TController_CupomDeTroca>();
}

// AtualizaValoresProdutos works out the totals in the database and copies them into the object. It
// neither saves the object's other fields nor loads them again.
TEST_F(RegistroVenda, ReTotallingALoadedSaleChangesOnlyItsTotals)
{
  SemeiaBase();
  Produto(1);
  const int v = Venda();
  Item(v, 1, 2, 5, 10);
  auto s = CV::GetVenda(v);
  s->Nome = QStringLiteral("Alterado em memória");
  // Wrong totals put in memory only. They must be replaced by the 10 of the single item and the 0
  // of the selective tax, not written to the row.
  s->Valortotalproduto = 999;
  s->Istot_vis = 7;
  CV::AtualizaValoresProdutos(*s);
  EXPECT_DOUBLE_EQ(s->Valortotalproduto, 10);
  EXPECT_DOUBLE_EQ(s->Istot_vis, 0);
  EXPECT_DOUBLE_EQ(s->Valortotalnf, 10);
  EXPECT_DOUBLE_EQ(s->Vnftot, 10);
  // The changed name stays in memory, and the next check shows that it did not reach the row. A
  // caller who wants it stored still has to save the sale.
  EXPECT_EQ(s->Nome, u"Alterado em memória");
  EXPECT_TRUE(Texto(*c, QStringLiteral("select coalesce(nome, '') from venda")).isEmpty());
}

// A selective-tax total left in the row is not counted in the document total the statement works out: the
// statement sets it to 0 and the document total holds the products, the sale's own values, IBS and CBS.
TEST_F(RegistroVenda, AStaleSelectiveTaxIsNotCountedInTheDocumentTotal)
{
  SemeiaBase();
  Produto(1);
  // The 7 is in the row before the statement runs. In an SQL update the right-hand sides read the
  // old row, so adding istot_vis there would still add 7 although the same statement sets it to 0.
  const int v = Venda(QStringLiteral("istot_vis"), QStringLiteral("7"));
  Item(v, 1, 1, 10, 10, QStringLiteral("ibscbs_gibscbs_vibs, ibscbs_gibscbs_gcbs_vcbs"), QStringLiteral("0.01, 0.09"));
  CV::RecalculaTotais(v);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select istot_vis from venda where codvenda = :v"), {{"v", v}}), 0);
  // 0.01 of IBS + 0.09 of CBS = 0.10; with the old 7 the difference would be 7.10. A tolerance is
  // used because the result is compared as a binary double.
  EXPECT_NEAR(Numero(*c, QStringLiteral("select vnftot - valortotalnf from venda where codvenda = :v"), {{"v", v}}),
              0.1, 1e-9);
}

// Totals held back to the end of a batch of item changes: inside it the sale's re-totalling waits and a
// loaded sale takes the totals as stored; at its end, and also when the batch fails, the sale is re-totalled
// once and the failure goes on.
TEST_F(RegistroVenda, TotalsHeldBackToTheEndOfABatchAreWorkedOutAlsoWhenItFails)
{
  SemeiaBase();
  Produto(1);
  const int v = Venda();
  const int item = Item(v, 1, 1, 10, 10);
  // Brings the stored total to 10 before the first batch, so the checks inside it have a known
  // value to hold on to.
  CV::RecalculaTotais(v);
  const auto total = [&] { return Numero(*c, QStringLiteral("select valortotalproduto from venda where codvenda = :v"), {{"v", v}}); };
  // Changes the item directly in the table, past the controllers, so the sale's total moves only
  // when something re-totals it.
  const auto muda = [&](double valor) {
    Executa(*c, QStringLiteral("update produtovenda set valortotal = :valor where sequencia = :s"),
            {{"valor", valor}, {"s", item}});
  };
  const struct {
    const char* nome;
    double valor;
    bool falha;
  } casos[] = {{"ends", 25, false}, {"fails", 30, true}};
  // The second case starts where the first ended: the total before the batch is 10 in the first
  // and 25 in the second.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    const double antes = total();
    const auto lote = [&] {
      CV::TotalizaAoFim(v, [&] {
        muda(k.valor);
        // Inside the batch this call leaves the row as it is. The check after it still finds 10 in
        // the first case, although the item already holds 25.
        CV::RecalculaTotais(v);
        EXPECT_DOUBLE_EQ(total(), antes) << "held back";
        TVenda carregada;
        carregada.Codvenda = v;
        CV::AtualizaValoresProdutos(carregada);
        EXPECT_DOUBLE_EQ(carregada.Valortotalproduto, antes) << "the totals as stored";
        // Thrown after the item was changed, so there is something to re-total on the way out.
        if (k.falha) throw bv::Exception(QStringLiteral("lote recusado"));
      });
    };
    // EXPECT_THROW shows that the exception leaves TotalizaAoFim after the re-totalling and is not
    // swallowed by it.
    if (k.falha)
      EXPECT_THROW(lote(), bv::Exception);
    else
      lote();
    // In the failing case the total is 30: the change made to the item before the failure is kept
    // and counted, as the batch does not roll it back.
    EXPECT_DOUBLE_EQ(total(), k.valor);
  }
  // Held back, a loaded sale takes each of the 39 totals as stored, its own and not another sale's.
  const int outra = Venda(QStringLiteral("valortotalproduto, vnftot"), QStringLiteral("77, 77"));
  ASSERT_NE(outra, v);
  // These four have no single item column in pares; with its 35 they make the 39 totals.
  QStringList totais = {"valortotalproduto", "valortotalnf", "istot_vis", "vnftot"};
  for (const auto& par : pares)
    totais << QString::fromLatin1(par[0]);
  QStringList valores;
  // Gives each total a number of its own, from 1 to 39, so a total copied into the wrong property
  // shows.
  for (qsizetype k = 0; k < totais.size(); ++k)
    valores << QStringLiteral("%1 = %2").arg(totais[k]).arg(k + 1);
  CV::TotalizaAoFim(v, [&] {
    // The numbers are written straight into the row and match no items. Reading them back proves
    // that the held-back call copies what is stored and works nothing out.
    Executa(*c, QStringLiteral("update venda set %1 where codvenda = :v").arg(valores.join(u',')), {{"v", v}});
    TVenda carregada;
    carregada.Codvenda = v;
    CV::AtualizaValoresProdutos(carregada);
    for (qsizetype k = 0; k < totais.size(); ++k) {
      const bv::PropertyMeta* p = TVenda::Meta().GetPropriedadePorCampo(totais[k]);
      // Inside the lambda a failed assertion returns from the lambda alone, so the batch still
      // ends in the normal way.
      ASSERT_NE(p, nullptr) << totais[k].toStdString();
      EXPECT_DOUBLE_EQ(p->GetValue(carregada).ToDouble(), double(k + 1)) << totais[k].toStdString();
    }
  });
  // No longer held back once the batch is over.
  muda(40);
  // The same call that had no effect inside the batch now works at once and takes up the item's
  // 40, so the holding back does not outlast the batch, even after one that failed.
  CV::RecalculaTotais(v);
  EXPECT_DOUBLE_EQ(total(), 40);
}

} // namespace

} // namespace test_venda
