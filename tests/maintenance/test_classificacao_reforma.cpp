// The tax-reform classification table and its annexes as the schema steps load them from the data files
// the program carries, and the default classification they give products.
#include "fiscal/tax/Controller.RT_CClasstrib.h"
#include "EtapaTeste.h"
#include "maintenance/uSQLBanco.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Value.h"
#include "support/bvTestConnection.h"

#include <QRegularExpression>
#include <QFile>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace test_classificacao_reforma {

namespace {

using bvtest::Coluna;
using bvtest::Executa;
using bvtest::Linha;
using bvtest::Scalar;
using bvtest::Texto;

// The latest step that loads the classification table.
QString EtapaDaTabela()
{
  QString r;
  // The loop runs on after a match, so the last matching step in the list wins and r stays empty
  // when none matches. The space after the table name in the search text keeps a longer name with
  // the same beginning from matching.
  for (const auto& e : bv::maint::EtapasEmbutidas())
    if (e.Conteudo.contains("\\carrega rt_cclasstrib ")) r = QString::fromUtf8(e.Conteudo);
  return r;
}

// The rows of a CSV file (RFC 4180: quoted fields may hold separators, quotes doubled, line breaks).
std::vector<QStringList> LeCsv(const QString& arquivo)
{
  QFile f(arquivo);
  // A failed open does not stop the function: the text is then empty, the result has no rows, and
  // the caller's assertion on the row count ends the test.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
  const QString t = QString::fromUtf8(f.readAll());
  std::vector<QStringList> r;
  QStringList linha;
  QString campo;
  // True while the scan is inside a quoted field, where commas and line breaks are content and do
  // not end anything.
  bool aspas = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar ch = t.at(i);
    if (aspas) {
      // Has to be tested before the lone quote below. In "a ""b""" the first inner quote sees
      // another after it, adds one quote to the field and skips the second, giving a "b" and
      // staying inside the field.
      if (ch == u'"' && i + 1 < t.size() && t.at(i + 1) == u'"') {
        campo += ch;
        ++i;
      } else if (ch == u'"') {
        aspas = false;
      } else {
        campo += ch;
      }
    } else if (ch == u'"') {
      aspas = true;
    } else if (ch == u',') {
      linha << campo;
      campo.clear();
    } else if (ch == u'\n') {
      // The last field of a row has no comma after it, so the line break closes both the field and
      // the row.
      linha << campo;
      r.push_back(linha);
      linha.clear();
      // The field is emptied here as well, or the next row would begin with this row's last value.
      // A carriage return outside quotes is dropped by the branch below, so CRLF files give the
      // same rows; inside quotes it is kept.
      campo.clear();
    } else if (ch != u'\r') {
      campo += ch;
    }
  }
  // Takes in a last row that has no line break after it. When the text ends in a line break both
  // are empty here, and no blank row is added.
  if (!campo.isEmpty() || !linha.isEmpty()) r.push_back(linha << campo);
  return r;
}

// Runs the step again on c, as the update runs it; returns the statements that failed.
int ExecutaEtapa(bv::db::Connection& c)
{
  return bvtest::ExecutaTextoEtapa(c, EtapaDaTabela());
}

} // namespace

// Checks totals first and then two rows in detail, one with most flags and texts filled and one
// with many empty cells. It reads without changing anything, so it opens no transaction.
TEST(ClassificacaoReforma, TheSchemaHoldsThePublishedTableAndItsAnnexes)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  ASSERT_FALSE(EtapaDaTabela().isEmpty());

  // Rows per CST as the published file has them.
  const QStringList porCst = Coluna(*c, "select cst || ':' || count(*) from rt_cclasstrib group by cst order by cst");
  EXPECT_EQ(porCst, QStringList({"000:6", "010:2", "011:5", "200:56", "220:3", "221:4", "222:1", "400:4", "410:38",
                                 "510:1", "515:1", "550:29", "620:7", "800:2", "810:1", "811:3", "820:9", "830:1"}));
  // The counts per CST above add up to 173 as well, so an equal number of distinct codes means
  // that no code occurs twice, within a CST or across two.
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
  // Dates are compared through their inner value, against the one EncodeDate builds from year,
  // month and day.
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
  // Asserted, not just expected, because the next line reads the value and needs it to be there.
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

// Reads the CSV itself and has the database write its columns in the file's notation, so both
// sides are compared as text. The header row supplies the column names, which makes the query
// follow the file's column order.
TEST(ClassificacaoReforma, TheTableEqualsThePublishedFileCellByCell)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  const QString arquivo = QStringLiteral(BV_SOURCE_DIR "/sql/postgres/data/rt_cclasstrib-2026-10-svrs.csv");
  // Ties the comparison to the file the latest step loads: when a later step loads a file of
  // another name this fails, instead of the table being compared with an outdated file.
  ASSERT_TRUE(EtapaDaTabela().contains(u"'rt_cclasstrib-2026-10-svrs.csv'"));
  const auto linhas = LeCsv(arquivo);
  // The header and 173 rows of data. The assertion also protects linhas[0] below from an empty
  // result.
  ASSERT_EQ(linhas.size(), 174u);
  const QStringList& titulos = linhas[0];
  ASSERT_EQ(titulos.size(), 37);

  // Each column as the file writes it: true/false, YYYY-MM-DD, two decimals, the text itself.
  QStringList expressoes;
  for (const QString& t : titulos) {
    // The column's type in the database decides how its value is written. Left to Linha, a boolean
    // would come out as True and a date as 01/01/2026, neither of which is the file's form.
    const QString tipo = Texto(*c, "select data_type from information_schema.columns where table_name = "
                                   "'rt_cclasstrib' and column_name = :t",
                               {{"t", t}});
    // Neither branch of the case holds for a null boolean, so it stays null and is not taken for
    // false. For numbers, FM removes the padding and the mask keeps two decimals, so 60 becomes
    // 60.00.
    if (tipo == u"boolean")
      expressoes << QStringLiteral("case when %1 then 'true' when not %1 then 'false' end").arg(t);
    else if (tipo == u"date")
      expressoes << QStringLiteral("to_char(%1, 'YYYY-MM-DD')").arg(t);
    else if (tipo == u"numeric")
      expressoes << QStringLiteral("to_char(%1, 'FM99990.00')").arg(t);
    else
      expressoes << t + QStringLiteral("::text");
  }
  // Column expressions cannot be bound as parameters, so they are put into the text; the code is
  // bound as :c. Expression k answers to title k, which the comparison by index below relies on.
  const QString sql = QStringLiteral("select %1 from rt_cclasstrib where cclasstrib = :c").arg(expressoes.join(", "));
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib"), int64_t(linhas.size() - 1));
  int celulas = 0;
  for (size_t i = 1; i < linhas.size(); ++i) {
    const QStringList& l = linhas[i];
    ASSERT_EQ(l.size(), titulos.size()) << "linha " << i;
    // The second cell of a row is its classification code, the key the row is looked up by.
    const QStringList banco = Linha(*c, sql, {{"c", l[1]}});
    ASSERT_EQ(banco.size(), titulos.size()) << l[1].toStdString();
    // For an empty cell the expected text depends on what the database holds: false is accepted as
    // a flag's default, and anything else must be null. A stored 0.00 or true under an empty cell
    // therefore fails.
    for (qsizetype k = 0; k < titulos.size(); ++k) {
      // A cell the table does not give leaves the column at its default.
      const QString esperado = !l[k].isEmpty() ? l[k]
                               : banco[k] == u"false" ? QStringLiteral("false") : QStringLiteral("<null>");
      EXPECT_EQ(banco[k], esperado) << l[1].toStdString() << " " << titulos[k].toStdString();
      if (!l[k].isEmpty()) ++celulas;
    }
  }
  // 173 rows of 37 columns make 6401 cells. Requiring more than 6000 filled ones shows that the
  // loop compared real values and did not pass on empty cells.
  EXPECT_GT(celulas, 6000);
  // In LIKE each underscore stands for any one character, so the pattern finds the word whatever
  // characters the file has in those places.
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib where descricaoclasstrib like "
                       "'%com a e_pecifica__o das respectivas classificações%'"), // the published word
            18);
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib where descricaoclasstrib like '%discriminação%'"), 0);
}

// For each NCM this checks the default function for both documents, then inserts a product and
// reads what the view lists for it. A lone conditional classification, as in the annex XI case,
// gives full taxation and is still listed.
TEST(ClassificacaoReforma, TheDefaultIsTheNcmsOneUnconditionalClassificationElseFullTaxation)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  const struct {
    const char* caso;
    const char* ncm;
    const char* nfce; // the default, and the classifications listed for the shop to choose from ("" when
    const char* nfe;  // the product is not listed), for each document
    const char* listadaNfce;
    const char* listadaNfe;
  } casos[] = {
      {"annex I alone", "02011000", "200003", "200003", "", ""},
      {"written with dots", "0201.10.00", "200003", "200003", "", ""},
      {"annex IV: the NF-e also has the sale to public bodies", "30059090", "200030", "200030", "",
       "200005, 200030"},
      {"annexes VI and VII", "20021000", "000001", "000001", "200033, 200034", "200011, 200033, 200034"},
      {"annexes VI, VII and IX", "15131900", "000001", "000001", "200033, 200034, 200038",
       "200011, 200033, 200034, 200038, 515001"},
      {"annexes I and IX", "02101100", "000001", "000001", "200003, 200038", "200003, 200038, 515001"},
      {"annex VIII and the hygiene list", "96190000", "000001", "000001", "200013, 200035", "200013, 200035"},
      {"annex XI: sales to public bodies", "21069030", "000001", "000001", "", "200043"},
      {"annex X: national productions", "49119100", "000001", "000001", "", "200039"},
      {"annex XV: produce not cooked", "04072100", "000001", "000001", "200014", "200014"},
      {"annexes VII and XV", "08011100", "200034", "200034", "200014, 200034", "200014, 200034"},
      {"in no annex", "22030000", "000001", "000001", "", ""},
      {"no NCM", "", "000001", "000001", "", ""},
  };
  // The products are inserted in this transaction and go with the rollback at the end.
  c->StartTransaction();
  // Cases take consecutive codes from here, and the check after the loop names 990103, the fourth
  // case (annexes VI and VII). Inserting a case before it would point that check at another
  // product.
  int cod = 990100;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const QString ncm = QString::fromUtf8(k.ncm);
    // The second argument picks the document: true for the NFC-e, false for the NF-e.
    EXPECT_EQ(Texto(*c, "select rt_cclasstrib_padrao(:ncm, true)", {{"ncm", ncm}}), QString::fromLatin1(k.nfce));
    EXPECT_EQ(Texto(*c, "select rt_cclasstrib_padrao(:ncm, false)", {{"ncm", ncm}}), QString::fromLatin1(k.nfe));
    Executa(*c, "insert into produto (codproduto, descricao, ncm) values (:cod, 'Produto', :ncm)",
            {{"cod", cod}, {"ncm", ncm}});
    for (const auto& [documento, listada] :
         {std::pair{"NFC-e", k.listadaNfce}, std::pair{"NF-e", k.listadaNfe}}) {
      const QString lista = Texto(*c, "select candidatas from vprodutoaclassificar where codproduto = :cod and "
                                      "documento = :d",
                                  {{"cod", cod}, {"d", QString::fromLatin1(documento)}});
      // An empty expectation means that the view has no row for this product and document, which
      // Texto reports as <vazio>. Otherwise the whole list is compared as one string, so its order
      // and separators count.
      EXPECT_EQ(lista, *listada ? QString::fromLatin1(listada) : QStringLiteral("<vazio>")) << documento;
    }
    ++cod;
  }
  // A product the shop classified is not listed.
  Executa(*c, "update produto set cclasstrib_nfce = '200034', cclasstrib_nfe = '200033' where codproduto = 990103");
  EXPECT_EQ(Scalar(*c, "select count(*) from vprodutoaclassificar where codproduto = 990103"), 0);
  c->Rollback();
}

// Spoils the table in four ways, adds products in the states an earlier load could leave, runs the
// step and checks both. All of it, the step included, happens in one transaction that is rolled
// back.
TEST(ClassificacaoReforma, ALaterLoadReplacesTheTableAndProductsTakeTheDefault)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  c->StartTransaction();
  Executa(*c, R"(
    insert into rt_cclasstrib (cst, cclasstrib, predibs) values ('000', '999999', 10);
    update rt_cclasstrib set predibs = 55 where cclasstrib = '000001';
    update rt_cclasstrib set descricaoclasstrib = 'outra' where cclasstrib = '200004';
    delete from rt_cclasstrib where cclasstrib = '200003';)");

  // Products as the earlier rule left them: without a classification, with its default (the lowest code
  // of the annexes), and with the shop's own.
  const struct {
    // The NF-e comes before the NFC-e here, the reverse of the previous test's table. The last two
    // fields are the values expected after the step.
    const char* ncm;
    const char* nfe;
    const char* nfce;
    const char* nfeDepois;
    const char* nfceDepois;
  } casos[] = {
      {"21069030", "200043", "000001", "000001", "000001"}, // a conditional default is taken back
      {"02101100", "200003", "200003", "000001", "000001"}, // overlapping annexes
      {"15131900", "200033", "200033", "000001", "000001"},
      {"30059090", "200030", "200030", "200030", "200030"},
      {"02101100", "410001", "200038", "410001", "200038"}, // the shop's own stay
      {"22030000", "000001", "000001", "000001", "000001"},
  };
  int cod = 990100;
  for (const auto& k : casos) {
    Executa(*c,
            "insert into produto (codproduto, descricao, ncm, cclasstrib_nfe, cclasstrib_nfce) "
            "values (:cod, 'Produto', :ncm, :nfe, :nfce)",
            {{"cod", cod++},
             {"ncm", QString::fromLatin1(k.ncm)},
             {"nfe", QString::fromLatin1(k.nfe)},
             {"nfce", QString::fromLatin1(k.nfce)}});
  }
  // The trigger is off for this one insert so that the product really stays without a
  // classification. It is on again before the step runs, and the product must end with 200003, the
  // default of its NCM.
  Executa(*c, "alter table produto disable trigger tg_produto_cclasstrib;"
              "insert into produto (codproduto, descricao, ncm) values (990199, 'Sem classificação', '02011000');"
              "alter table produto enable trigger tg_produto_cclasstrib");

  // This is the overload above with one argument, which runs the table's latest step; zero means
  // that no statement failed.
  EXPECT_EQ(ExecutaEtapa(*c), 0);
  // The total alone proves little: with one row added and one deleted it was already 173 before
  // the step. The next two checks show that the extra row went and the missing one returned.
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib"), 173);
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib where cclasstrib in ('999999')"), 0);
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_cclasstrib where cclasstrib = '200003'"), 1);
  EXPECT_EQ(Linha(*c, "select predibs from rt_cclasstrib where cclasstrib = '000001'"), QStringList({"0"}));
  // The dots accept any character where the published word is irregular, while the anchored
  // beginning still rules out the text 'outra' set above.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Fornecimento de dispositivos médicos com a e.pecifica..o "))
                  .match(Texto(*c, "select descricaoclasstrib from rt_cclasstrib where cclasstrib = '200004'"))
                  .hasMatch());
  // 225 NBS and 2246 NCM rows: loading again must replace the annexes, not add a second copy.
  EXPECT_EQ(Scalar(*c, "select count(*) from rt_anexo"), 2471);

  // Starts again at the first code, so that the products pair with the cases in the order they
  // were inserted.
  cod = 990100;
  for (const auto& k : casos) {
    EXPECT_EQ(Linha(*c, "select cclasstrib_nfe, cclasstrib_nfce from produto where codproduto = :cod",
                    {{"cod", cod++}}),
              QStringList({QString::fromLatin1(k.nfeDepois), QString::fromLatin1(k.nfceDepois)}))
        << k.ncm;
  }
  EXPECT_EQ(Linha(*c, "select cclasstrib_nfe, cclasstrib_nfce from produto where codproduto = 990199"),
            QStringList({"200003", "200003"}));
  c->Rollback();
}

// The CST table's step replaces whatever the table held: rows of its own go, changed rows come back as
// delivered, a missing one returns, and the key's sequence stands at the highest delivered id.
TEST(ClassificacaoReforma, TheCstLoadReplacesTheWholeTable)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  c->StartTransaction();
  const auto tabela = [&] {
    // concat_ws leaves nulls out, so a column that turns null shortens the row's string and shows
    // as a difference. Ordering by id makes the two snapshots comparable as lists.
    return Coluna(*c, "select concat_ws('|', id, cst, descricaocst, indibscbs, indredaliq) from rt_cst order by id");
  };
  // Taken before any change, this snapshot is the state the step has to bring back.
  const QStringList entregue = tabela();
  ASSERT_EQ(entregue.size(), 18);
  // Covers an added row above the delivered ids and one at id 20, a changed row, and the loss of
  // the highest id. The sequence is pushed to 950 so that the step has to bring it down;
  // PostgreSQL does not undo setval on rollback.
  Executa(*c, R"(
    insert into rt_cst (id, cst, descricaocst, indibscbs) values (900, '9Z9', 'da loja', true), (20, '000', 'antiga', false);
    update rt_cst set descricaocst = 'outra', indredaliq = true where id = 146;
    delete from rt_cst where id = 163;
    select setval('rt_cst_id_seq', 950);)");

  EXPECT_EQ(bvtest::ExecutaEtapa(*c, QStringLiteral("0010-regras-reforma.sql")), 0);
  EXPECT_EQ(tabela(), entregue);
  EXPECT_EQ(Scalar(*c, "select last_value from rt_cst_id_seq"), 163);
  c->Rollback();
}

} // namespace test_classificacao_reforma
