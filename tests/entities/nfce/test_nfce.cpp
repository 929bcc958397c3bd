// The NFC-e row and the stored XML documents of a sale: one row per sale, the status mirrored onto the
// sale, the newest document by time of insertion, exact bytes, and the copy folder.
#include "entities/config/Controller.Configuracao2.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/Controller.XmlVenda.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace test_nfce {

using namespace bvtest::banco;
using N = TController_NFce;
using X = TController_XmlVenda;

namespace {

// Fixture for the tests that need the database: each one starts with no sales, payments, NFC-e
// rows or stored documents, and with a single configuration row whose copy folder is null. The
// tests create a sale with Venda(), act through the two controllers, and mostly check the outcome
// with plain SQL, so a mistake in a controller's own reading cannot hide a mistake in its writing.
class Nfce : public testing::Test {
protected:
  void SetUp() override
  {
    // The order matters: xmlvenda and nfce hold foreign keys to venda.codvenda, so their rows must
    // go before the sales. The configuration row is recreated because Pasta() only updates; with
    // no row there, the folder would silently stay unset.
    Exec("delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; delete from venda;"
         "delete from configuracao2; insert into configuracao2 (caminhocopiaxmlnfce) values (null)");
  }
  // Stores a minimal sale with one payment and returns the key the database generated. The payment
  // is there for the status mirror, which also writes to pgtomovimentoecf. No NFC-e row or
  // document is created, so a look-up on a fresh sale finds nothing.
  static int32_t Venda()
  {
    const auto v = int32_t(Numero("insert into venda (dataemisao) values (current_date) returning codvenda"));
    Exec(QStringLiteral("insert into pgtomovimentoecf (codvenda, valorpago, troco) values (:v, 10, 0)"),
         {{"v", v}});
    return v;
  }
  // The update has no where clause and relies on the single row made by SetUp. The text is passed
  // on as given, blanks included, which the folder test uses.
  static void Pasta(const QString& p)
  {
    Exec(QStringLiteral("update configuracao2 set caminhocopiaxmlnfce = :p"), {{"p", p}});
  }
};

TEST(NFceMapeamento, TheNfceRowPropertyByProperty)
{
  const bv::EntityMeta& m = TNFce::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("nfce n"));
  // Comparing with QString() accepts a null string and an empty one alike, so this only asks that
  // no table name comes back.
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codnfce", "codnfce", "", "n", "PKPg AutoIncPG", "", 0, 0},
      {"Codvenda", "codvenda", "", "n", "FKPg", "", 0, 0},
      {"Nprot", "nprot", "", "n", "", "", 20, 0},
      {"Recibo", "recibo", "", "n", "", "", 20, 0},
      {"Chnfe", "chnfe", "", "n", "", "", 44, 0},
      {"Status", "status", "", "n", "", "", 20, 0},
      {"Cstat", "cstat", "", "n", "", "", 5, 0},
      {"Xmotivo", "xmotivo", "", "n", "", "", 255, 0},
      {"Dhrecibo", "dhrecibo", "", "n", "", "", 0, 0},
      {"Dthoraretransmissao", "dthoraretransmissao", "", "n", "", "", 0, 0},
      {"Datanfce", "datanfce", "", "n", "", "", 0, 0},
      {"Statusanterior", "statusanterior", "", "n", "", "", 20, 0},
      {"Naoconfirmada", "naoconfirmada", "", "n", "", "", 0, 0},
      {"Xmotivoanterior", "xmotivoanterior", "", "n", "", "", 255, 0},
      {"Cont_dhcont", "cont_dhcont", "", "n", "", "", 0, 0},
      {"Cont_xjust", "cont_xjust", "", "n", "", "", 50, 0},
      {"Cont_iddest", "cont_iddest", "", "n", "", "", 15, 0},
      {"Cont_tpemis", "cont_tpemis", "", "n", "", "", 15, 0},
      {"Cont_finnfe", "cont_finnfe", "", "n", "", "", 13, 0},
      {"Cont_indfinal", "cont_indfinal", "", "n", "", "", 20, 0},
      {"Cont_indpres", "cont_indpres", "", "n", "", "", 12, 0},
  };
  // The table has three more columns, xmlnfc, xmlcancelamento and xmlinutilizacao, all bytea, that
  // the list leaves out. The GetNFce statement checked further down does not name them either, so
  // loading the row brings no document bytes with it.
  bvtest::ConfereProps(m, props);
}

TEST(NFceMapeamento, TheStoredXmlRowPropertyByProperty)
{
  const bv::EntityMeta& m = TXmlVenda::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("xmlvenda x"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codxmlvenda", "codxmlvenda", "", "x", "PKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "x", "FKPg", "", 0, 0},
      {"Venda_Id", "venda_id", "venda_id", "x", "FKMy IgnorePg", "", 0, 0},
      {"Data", "data", "", "x", "", "", 0, 0},
      {"Cstat", "cstat", "", "x", "", "", 5, 0},
      {"Status", "status", "", "x", "", "", 20, 0},
      {"Xmotivo", "xmotivo", "", "x", "", "", 255, 0},
      {"Valido", "valido", "", "x", "", "", 0, 0},
      {"Ambiente", "ambiente", "", "x", "", "", 20, 0},
      {"ArquivoXml", "arquivoxml", "", "x", "", "", 0, 0},
  };
  // Venda_Id carries IgnorePg: it is a mapped property, yet the PostgreSQL table has no such
  // column and the GetXmlVenda statement checked further down does not name it.
  bvtest::ConfereProps(m, props);
}

// On MySQL each controller's data-access object works on a connection of its own; on PostgreSQL it shares
// the caller's.
TEST(NFceMapeamento, EachDaoOpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_NFce, TController_XmlVenda>();
}

// The tables as the database holds them: each column's type, length, null rule and default, and the indexes
// the look-ups by sale rest on.
TEST_F(Nfce, TheTablesColumnsDefaultsAndIndexes)
{
  // Folds a table's columns into one text, sorted by name, so the physical column order does not
  // matter but an added, dropped or altered column does. A null part makes its whole concatenation
  // null and coalesce then drops it: chnfe has a length and gives "character varying(44)", while
  // codvenda has none and gives plain "integer not null".
  const auto colunas = [](const char* tabela) {
    return Texto(QStringLiteral(
                     "select string_agg(column_name || ' ' || data_type || coalesce('(' || character_maximum_length "
                     "|| ')', '') || case when is_nullable = 'NO' then ' not null' else '' end || coalesce(' "
                     "default ' || column_default, ''), ', ' order by column_name) from information_schema.columns "
                     "where table_schema = current_schema() and table_name = :t"),
                 {{"t", QString::fromLatin1(tabela)}});
  };
  EXPECT_EQ(colunas("nfce"),
            "chnfe character varying(44), codnfce integer not null default nextval('nfce_codnfce_seq'::regclass), "
            "codvenda integer not null, cont_dhcont timestamp without time zone, cont_finnfe character varying(13), "
            "cont_iddest character varying(15), cont_indfinal character varying(20), cont_indpres character "
            "varying(12), cont_tpemis character varying(15), cont_xjust character varying(50), cstat character "
            "varying(5), datanfce date default CURRENT_DATE, dhrecibo timestamp without time zone, "
            "dthoraretransmissao timestamp without time zone, naoconfirmada boolean default false, nprot character "
            "varying(20), recibo character varying(20), status character varying(20), statusanterior character "
            "varying(20), xmlcancelamento bytea, xmlinutilizacao bytea, xmlnfc bytea, xmotivo character "
            "varying(255), xmotivoanterior character varying(255)");
  EXPECT_EQ(colunas("xmlvenda"),
            "ambiente character varying(20), arquivoxml bytea, codvenda integer, codxmlvenda integer not null "
            "default nextval('xmlvenda_codxmlvenda_seq'::regclass), cstat character varying(5), data timestamp "
            "without time zone default now(), status character varying(20), valido boolean default false, xmotivo "
            "character varying(255)");
  // Each index by the columns it covers.
  const auto indices = [](const char* tabela) {
    // Unnesting with ordinality keeps each column's position inside its index, so an index on
    // codvenda and then data reads "codvenda,data" and would read differently if the two were
    // swapped. The outer aggregate sorts the indexes by that text, which makes the result
    // independent of index names and creation order.
    return Texto(QStringLiteral(
                     "select string_agg(c, ' | ' order by c) from (select string_agg(a.attname, ',' order by "
                     "k.ord) as c from pg_index i join pg_class t on t.oid = i.indrelid cross join lateral "
                     "unnest(i.indkey) with ordinality k(att, ord) join pg_attribute a on a.attrelid = t.oid and "
                     "a.attnum = k.att where t.relname = :t and t.relnamespace = current_schema()::regnamespace "
                     "group by i.indexrelid) s"),
                 {{"t", QString::fromLatin1(tabela)}});
  };
  // Only the index on codvenda is required here; others may exist. The separators added at both
  // ends let the search match a whole entry, even the first or last, and keep "codvenda" from
  // matching inside something like "codvenda,data". For xmlvenda the full list is compared
  // instead.
  EXPECT_TRUE((" | " + indices("nfce") + " | ").contains(" | codvenda | ")) << indices("nfce").toStdString();
  EXPECT_EQ(indices("xmlvenda"), "codvenda | codvenda,data | codxmlvenda | data | status | valido");
  // The referenced columns are joined with a blank, so a second foreign key would lengthen the
  // text and fail the check, just as a missing one would.
  for (const char* tabela : {"nfce", "xmlvenda"})
    EXPECT_EQ(Texto(QStringLiteral("select string_agg(ccu.table_name || '.' || ccu.column_name, ' ') from "
                                   "information_schema.table_constraints tc join "
                                   "information_schema.constraint_column_usage ccu on ccu.constraint_name = "
                                   "tc.constraint_name where tc.table_name = :t and tc.constraint_type = 'FOREIGN KEY'"),
                    {{"t", QString::fromLatin1(tabela)}}),
              "venda.codvenda")
        << tabela;
}

// Every look-up by sale reads one row; the key, status and document look-ups read only their own column, so
// the stored document is fetched only when it is wanted.
TEST_F(Nfce, EachLookUpBySaleReadsOneRowAndTheSingleOnesOnlyTheirColumn)
{
  // This sale has neither an NFC-e row nor a document, so the single trip to the database is also
  // shown for a look-up that finds nothing.
  const int32_t v = Venda();
  const struct {
    const char* nome;
    std::function<void()> consulta;
    // Expected statement in lower case with single blanks, the form the captured text is brought
    // to before the comparison.
    const char* comando;
  } casos[] = {
      {"GetChave", [v] { N::GetChave(v); }, "select n.chnfe from nfce n where (n.codvenda = :p_0) limit 1"},
      {"GetStatus", [v] { N::GetStatus(v); }, "select n.status from nfce n where (n.codvenda = :p_0) limit 1"},
      {"GetArquivoXml", [v] { X::GetArquivoXml(v); },
       "select x.arquivoxml from xmlvenda x where (x.codvenda = :p_0) order by x.data desc, x.codxmlvenda desc "
       "limit 1"},
      {"GetNFce", [v] { N::GetNFce(v); },
       "select n.codnfce, n.codvenda, n.nprot, n.recibo, n.chnfe, n.status, n.cstat, n.xmotivo, n.dhrecibo, "
       "n.dthoraretransmissao, n.datanfce, n.statusanterior, n.naoconfirmada, n.xmotivoanterior, n.cont_dhcont, "
       "n.cont_xjust, n.cont_iddest, n.cont_tpemis, n.cont_finnfe, n.cont_indfinal, n.cont_indpres from nfce n where "
       "(n.codvenda = :p_0) limit 1"},
      {"GetXmlVenda", [v] { X::GetXmlVenda(v); },
       "select x.codxmlvenda, x.codvenda, x.data, x.cstat, x.status, x.xmotivo, x.valido, x.ambiente, x.arquivoxml "
       "from xmlvenda x where (x.codvenda = :p_0) order by x.data desc, x.codxmlvenda desc limit 1"},
  };
  for (const auto& c : casos) {
    QStringList textos;
    EXPECT_EQ(bvtest::IdasAoBanco(c.consulta, &textos), 1) << c.nome;
    // Stops before last() is called, which must not be done on an empty list.
    ASSERT_FALSE(textos.isEmpty()) << c.nome;
    // simplified() and toLower() remove differences of spacing and letter case, so what is
    // compared is the columns, their order, the filter, the sorting and the limit.
    EXPECT_EQ(textos.last().simplified().toLower(), QLatin1String(c.comando)) << c.nome;
  }
}

TEST_F(Nfce, OneRowPerSaleCreatedByTheFirstSave)
{
  const int32_t v = Venda();
  // With no row stored, the look-up still returns an object: its key is 0 and Codvenda is already
  // filled in. The caller can therefore set the remaining fields and save without linking the row
  // to the sale itself.
  auto n = N::GetNFce(v);
  EXPECT_EQ(n->Codnfce, 0);
  EXPECT_EQ(n->Codvenda, v);
  EXPECT_EQ(N::GetStatus(v), "");
  EXPECT_EQ(N::GetChave(v), "");
  n->Status = nfcestatus::Transmitida;
  n->Chnfe = "35251212345678000199650010000012341000012345";
  n->Dhrecibo = bv::Now();
  // The key was 0, so this save inserts, and the generated key is written back into the object.
  // The next look-up must return that same key.
  N::Salvar(*n);
  ASSERT_GT(n->Codnfce, 0);
  EXPECT_EQ(N::GetNFce(v)->Codnfce, n->Codnfce);
  EXPECT_EQ(N::GetChave(v), n->Chnfe);
  EXPECT_EQ(N::GetStatus(v), "Transmitida");

  // A second row for the same sale is refused, the first stays as it was.
  TNFce outra;
  // Codnfce is not set on this object, so the save asks for a new row instead of updating the one
  // the sale already has.
  outra.Codvenda = v;
  outra.Status = nfcestatus::Contingencia;
  EXPECT_THROW(N::Salvar(outra), bv::Exception);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from nfce where codvenda = :v"), {{"v", v}}), 1);
  EXPECT_EQ(N::GetStatus(v), "Transmitida");
}

TEST_F(Nfce, ColumnsTheTillNeverSetsTravelUnchanged)
{
  const int32_t v = Venda();
  // The row is written by SQL so that it holds values no controller call in this test has set. The
  // code below loads it, changes two fields and saves, and the other values must survive that
  // round trip.
  Exec(QStringLiteral("insert into nfce (codvenda, status, statusanterior, naoconfirmada, xmotivoanterior, "
                      "datanfce, dthoraretransmissao) values (:v, 'Contingência', 'Fechado', true, 'antes', "
                      "'2026-01-02', '2026-01-02 03:04:05')"),
       {{"v", v}});
  auto n = N::GetNFce(v);
  n->Status = nfcestatus::Transmitida;
  n->Cstat = "100";
  N::Salvar(*n);
  // concat_ws skips nulls, so a column lost to null would shorten the text, and one reset to a
  // default would change it. The boolean prints as "t".
  EXPECT_EQ(
      Texto(QStringLiteral("select concat_ws('|', status, cstat, statusanterior, naoconfirmada, "
                           "xmotivoanterior, datanfce, dthoraretransmissao) from nfce where codvenda = :v"),
            {{"v", v}}),
      "Transmitida|100|Fechado|t|antes|2026-01-02|2026-01-02 03:04:05");
}

TEST_F(Nfce, TheStatusIsMirroredOntoTheSaleAndItsPayments)
{
  struct Caso {
    const char* status;
    const char* situacao;
  };
  // Pairs each status with the situacao expected on the sale, where "<null>" is how Texto shows an
  // SQL null. The order counts: the empty status comes after the cancelling ones, so it proves
  // that situacao is cleared again and not merely left unset.
  const Caso casos[] = {{"Transmitida", "<null>"},      {"Contingência", "<null>"},
                        {"Cancelada", "Cancelado"},     {"Cancelado", "Cancelado"},
                        {"Inutilizada", "Cancelado"},   {"Contingência Inut.", "Cancelado"},
                        {"", "<null>"}};
  const int32_t v = Venda();
  auto n = N::GetNFce(v);
  for (const auto& c : casos) {
    // The same object is saved in every round: the first save inserts the row and the later ones
    // update it, so each status replaces the one before.
    n->Status = QString::fromUtf8(c.status);
    N::Salvar(*n);
    EXPECT_EQ(Texto(QStringLiteral("select dfe_status from venda where codvenda = :v"), {{"v", v}}),
              n->Status)
        << c.status;
    EXPECT_EQ(Texto(QStringLiteral("select situacao from venda where codvenda = :v"), {{"v", v}}), c.situacao)
        << c.status;
    // The payment is compared only for a status with text; for the empty status this loop makes no
    // statement about it.
    if (!n->Status.isEmpty()) {
      EXPECT_EQ(Texto(QStringLiteral("select status from pgtomovimentoecf where codvenda = :v"), {{"v", v}}),
                n->Status);
    }
  }
  // The last case left the sale with an empty status and no situacao. Cancelling it again gives
  // ExcluirPorVenda something to undo; otherwise the checks after it would pass even if it never
  // touched the sale.
  n->Status = nfcestatus::Cancelada;
  N::Salvar(*n);
  // Only the sale's own row goes: another sale's row whose key is this sale's number stays.
  const int32_t outra = Venda();
  // Moves this sale's row to a distant key so that its sale number is free to serve as the key of
  // another sale's row. With v = 7, the row inserted next has codnfce 7 but belongs to the other
  // sale, and a delete that matched 7 against codnfce would take the wrong one.
  Exec(QStringLiteral("update nfce set codnfce = codnfce + 100000 where codvenda = :v"), {{"v", v}});
  Exec(QStringLiteral("insert into nfce (codnfce, codvenda, status) values (:v, :o, 'Transmitida')"),
       {{"v", v}, {"o", outra}});
  N::ExcluirPorVenda(v);
  EXPECT_EQ(N::GetNFce(v)->Codnfce, 0);
  EXPECT_EQ(N::GetStatus(outra), "Transmitida");
  // dfe_status must end as an empty string and not as null: a null would turn the whole
  // concatenation into null. Only situacao goes back to null, hence the coalesce on it.
  EXPECT_EQ(Texto(QStringLiteral("select dfe_status || '|' || coalesce(situacao, 'null') from venda where "
                                 "codvenda = :v"),
                  {{"v", v}}),
            "|null");
  EXPECT_EQ(Texto(QStringLiteral("select status from pgtomovimentoecf where codvenda = :v"), {{"v", v}}), "");
}

TEST_F(Nfce, TheNewestDocumentIsTheLastStoredEvenWithinOneSecond)
{
  const int32_t v = Venda();
  const int32_t outra = Venda();
  // Non-ASCII text, CR LF and a byte that is no valid UTF-8: every byte comes back as it was given.
  const QByteArray primeiro = QByteArray("<NFe>Pão\r\n</NFe>");
  // The byte 0xFF never occurs in valid UTF-8, so a detour through QString on the way in or out
  // would replace it and the comparison with the stored bytes would fail.
  const QByteArray segundo = QByteArray("<procNFe>Caf\xc3\xa9 \xff</procNFe>");
  // The two documents are stored one right after the other. The look-up sorts by data and then by
  // codxmlvenda, both descending, so even with equal times the second document wins through its
  // higher key.
  auto a = X::GravarXml(v, primeiro, "100", nfcestatus::Transmitida, "Autorizado");
  auto b = X::GravarXml(v, segundo, "101", nfcestatus::Cancelada, "Cancelado");
  X::GravarXml(outra, "<outra/>", "100", nfcestatus::Transmitida, "");
  ASSERT_GT(a->Codxmlvenda, 0);
  ASSERT_GT(b->Codxmlvenda, a->Codxmlvenda);
  EXPECT_NE(a->Data.Val, 0.0); // the database's time of insertion
  EXPECT_EQ(Numero("select count(*) from xmlvenda where data is null"), 0);

  auto atual = X::GetXmlVenda(v);
  EXPECT_EQ(atual->Codxmlvenda, b->Codxmlvenda);
  EXPECT_EQ(atual->ArquivoXml, segundo);
  EXPECT_EQ(atual->Status, "Cancelada");
  EXPECT_EQ(X::GetArquivoXml(v), segundo);
  // The view vxmlvenda must settle on the same row as the controller, so that SQL reading the view
  // sees the same current document.
  EXPECT_EQ(Numero(QStringLiteral("select codxmlvenda from vxmlvenda where codvenda = :v"), {{"v", v}}),
            b->Codxmlvenda);
  // An unknown sale gives an object with key 0, and GetArquivoXml gives an empty byte array, so
  // neither case needs a null check or a catch.
  EXPECT_EQ(X::GetXmlVenda(999999)->Codxmlvenda, 0);
  EXPECT_TRUE(X::GetArquivoXml(999999).isEmpty());

  // Sets the flag on every row first, so a false afterwards can only come from InvalidaUltimoXml.
  // In key order the expected "true,false" means the older document keeps its flag and only the
  // newest loses it.
  Exec("update xmlvenda set valido = true");
  X::InvalidaUltimoXml(v);
  EXPECT_EQ(
      Texto(QStringLiteral("select string_agg(valido::text, ',' order by codxmlvenda) from xmlvenda where "
                           "codvenda = :v"),
            {{"v", v}}),
      "true,false");
  X::InvalidaUltimoXml(999999); // no row: nothing

  // Keeps the older document, so the row deleted here is newer than the one kept. The first
  // document then becomes the current one again. The opposite direction is covered at the end of
  // the test.
  X::ExcluirOutrosXml(v, a->Codxmlvenda);
  EXPECT_EQ(X::GetXmlVenda(v)->Codxmlvenda, a->Codxmlvenda);
  EXPECT_EQ(X::GetArquivoXml(v), primeiro);
  X::ExcluirOutrosXml(v, a->Codxmlvenda); // the only row stays
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from xmlvenda where codvenda = :v"), {{"v", v}}), 1);
  // This call takes the key of the document row, whereas ExcluirOutrosXml takes the sale number
  // followed by the key to keep.
  X::ExcluirXml(a->Codxmlvenda);
  EXPECT_EQ(Numero("select count(*) from xmlvenda"), 1); // the other sale's row
  // The row kept may be the newest: the older rows of the sale go.
  auto nova = X::GravarXml(outra, "<nova/>", "101", nfcestatus::Cancelada, "");
  // The first sale has no documents left by now, so the query after this call can read the whole
  // table without a filter and must find exactly one key.
  X::ExcluirOutrosXml(outra, nova->Codxmlvenda);
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(codxmlvenda::text, ',') from xmlvenda")),
            QString::number(nova->Codxmlvenda));
}

// A stored document starts unvalidated and with no environment; saving it again updates its own row.
TEST_F(Nfce, AStoredDocumentStartsUnvalidatedAndIsUpdatedInItsRow)
{
  const int32_t v = Venda();
  auto x = X::GravarXml(v, "<NFe/>", "100", nfcestatus::Transmitida, "Autorizado");
  ASSERT_GT(x->Codxmlvenda, 0);
  EXPECT_FALSE(x->Valido);
  EXPECT_TRUE(x->Ambiente.isEmpty());
  // concat_ws drops nulls, so the environment goes through coalesce to keep its place, which shows
  // as the empty field in "f||<NFe/>". encode() turns the stored bytes into text, and plain ASCII
  // such as this document comes through unchanged.
  const QString linha = QStringLiteral("select concat_ws('|', codvenda, cstat, status, xmotivo, valido, "
                                       "coalesce(ambiente, ''), encode(arquivoxml, 'escape')) from xmlvenda "
                                       "where codxmlvenda = :x");
  EXPECT_EQ(Texto(linha, {{"x", x->Codxmlvenda}}),
            QStringLiteral("%1|100|Transmitida|Autorizado|f||<NFe/>").arg(v));

  // Every field other than the key, the sale and the time is changed, so the single row read back
  // shows that each of them is written, the document bytes included.
  x->Valido = true;
  x->Ambiente = QStringLiteral("Homologação");
  x->Cstat = "135";
  x->Status = nfcestatus::Cancelada;
  x->Xmotivo = "Cancelado";
  x->ArquivoXml = "<procEvento/>";
  const int32_t cod = x->Codxmlvenda;
  X::Salvar(*x);
  // An unchanged key together with a row count of one shows that the save updated the row and did
  // not insert a second.
  EXPECT_EQ(x->Codxmlvenda, cod);
  EXPECT_EQ(Numero("select count(*) from xmlvenda"), 1);
  EXPECT_EQ(Texto(linha, {{"x", cod}}),
            QStringLiteral("%1|135|Cancelada|Cancelado|t|Homologação|<procEvento/>").arg(v));
}

TEST_F(Nfce, CopyAndLimpar)
{
  // Works on an object in memory and stores nothing. The three integer keys get different values,
  // 3, 4 and 5, so a copy that mixed up two of them would be noticed.
  TXmlVenda x;
  x.Codxmlvenda = 3;
  x.Codvenda = 4;
  x.Valido = true;
  x.Ambiente = "Produção";
  x.ArquivoXml = "<a/>";
  x.Venda_Id = 5;
  // The fraction stands for half a day, so a copy that kept only the date would fail the
  // comparison.
  x.Data = TDateTime(45000.5);
  x.Cstat = "100";
  x.Status = nfcestatus::Transmitida;
  x.Xmotivo = "Autorizado";
  auto c = x.Copia();
  EXPECT_EQ(c->Codvenda, 4);
  EXPECT_EQ(c->ArquivoXml, "<a/>");
  EXPECT_TRUE(c->Valido);
  // Every mapped property, each its own.
  EXPECT_EQ(c->Codxmlvenda, 3);
  EXPECT_EQ(c->Venda_Id, 5);
  EXPECT_EQ(c->Data, TDateTime(45000.5));
  EXPECT_EQ(c->Cstat, "100");
  EXPECT_EQ(c->Status, nfcestatus::Transmitida);
  EXPECT_EQ(c->Xmotivo, "Autorizado");
  EXPECT_EQ(c->Ambiente, "Produção");
  // Clearing puts the keys back to 0, the value the look-ups return when no row exists, and the
  // date back to 0.
  x.LimparDados();
  EXPECT_EQ(x.Codxmlvenda, 0);
  EXPECT_TRUE(x.ArquivoXml.isEmpty());
  EXPECT_FALSE(x.Valido);
  EXPECT_TRUE(x.Ambiente.isEmpty());
  EXPECT_EQ(x.Codvenda, 0);
  EXPECT_EQ(x.Venda_Id, 0);
  EXPECT_EQ(x.Data, TDateTime(0));
  EXPECT_TRUE(x.Cstat.isEmpty());
  EXPECT_TRUE(x.Status.isEmpty());
  EXPECT_TRUE(x.Xmotivo.isEmpty());
}

TEST_F(Nfce, OnlySentCancelledOrVoidedDocumentsAreCopiedToAnExistingFolder)
{
  // The folder and the copies in it are deleted when this object goes out of scope, so it has to
  // live until the end of the test.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Caso {
    QString status;
    bool copia;
  };
  // The status is matched exactly: "transmitida" in lower case is not copied. ContingenciaInut is
  // not copied either, even though a voided contingency marks the sale as cancelled just as
  // Inutilizada does.
  const Caso casos[] = {{nfcestatus::Transmitida, true},  {nfcestatus::Cancelada, true},
                        {nfcestatus::Inutilizada, true},  {nfcestatus::Contingencia, false},
                        {nfcestatus::ContingenciaInut, false}, {QString(), false},
                        {QStringLiteral("transmitida"), false}};
  Pasta(dir.path());
  for (const auto& c : casos) {
    // The copy is named after the sale, for example 12.xml for sale 12. A new sale in each round
    // keeps a file from an earlier case from being taken for this one's.
    const int32_t v = Venda();
    X::GravarXml(v, "<a/>", "100", c.status, "");
    EXPECT_EQ(QFile::exists(QDir(dir.path()).filePath(QString::number(v) + ".xml")), c.copia) << c.status.toStdString();
  }
  // A row without a document: nothing to copy, whatever its status.
  const int32_t vazio = Venda();
  // The status is one that is copied, so the missing file can only be due to the empty document.
  X::GravarXml(vazio, QByteArray(), "100", nfcestatus::Transmitida, "");
  EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QString::number(vazio) + ".xml")));

  // The cancellation replaces the sale's authorised copy; lines end with CR LF; the bytes stay UTF-8.
  const int32_t v = Venda();
  // Both documents stored below go to this one name, since it depends on the sale and not on the
  // document row.
  const QString arquivo = QDir(dir.path()).filePath(QString::number(v) + ".xml");
  X::GravarXml(v, "<NFe>autorizada</NFe>", "100", nfcestatus::Transmitida, "");
  X::GravarXml(v, "<procEvento>\nCancelamento Pão\n</procEvento>\n", "135", nfcestatus::Cancelada, "");
  QFile f(arquivo);
  // Opened without the Text flag, so the line ends are compared exactly as they are on disk; in
  // text mode Qt would turn CR LF into LF.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("<procEvento>\r\nCancelamento Pão\r\n</procEvento>\r\n"));
  // Closed before the next document is stored, so that the file can be replaced and the second
  // reading starts at its beginning.
  f.close();
  // A document whose last line has no line break gets one too; CR LF already there is kept single.
  X::GravarXml(v, "<procEvento>\r\n<a/></procEvento>", "135", nfcestatus::Cancelada, "");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("<procEvento>\r\n<a/></procEvento>\r\n"));

  // A row the database refuses (no such sale) is not copied either.
  const int32_t semVenda = Venda() + 1000;
  // The number lies 1000 above the newest sale, so the foreign key to venda refuses the insert.
  // The missing file afterwards shows that no copy is left behind when the row is not stored.
  EXPECT_THROW(X::GravarXml(semVenda, "<a/>", "100", nfcestatus::Transmitida, ""), bv::Exception);
  EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QString::number(semVenda) + ".xml")));

  // A folder that is set but missing: no file, no error, the row stored.
  Pasta(dir.path() + "/nao-existe");
  const int32_t w = Venda();
  EXPECT_NO_THROW(X::GravarXml(w, "<a/>", "100", nfcestatus::Transmitida, ""));
  // The missing folder is not created on the way either; the document is kept only in the
  // database.
  EXPECT_FALSE(QDir(dir.path() + "/nao-existe").exists());
  EXPECT_EQ(X::GetArquivoXml(w), "<a/>");

  // A setting of blanks only names no folder (the working folder gets nothing); blanks around one are dropped.
  const int32_t b = Venda();
  const QString nome = QString::number(b) + ".xml";
  // An empty path given to QDir means the working folder, so a setting trimmed to nothing has to
  // be caught before a path is built from it. That is why the check looks in the current folder.
  Pasta(QStringLiteral("   "));
  X::GravarXml(b, "<a/>", "100", nfcestatus::Transmitida, "");
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(nome)));
  Pasta(QStringLiteral("  ") + dir.path() + QStringLiteral(" "));
  // Stores the document of the same sale again. Only the setting has changed since the previous
  // call, so the file that now appears is owed to the folder name with its blanks removed.
  X::GravarXml(b, "<a/>", "100", nfcestatus::Transmitida, "");
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(nome)));

  // A setting that cannot be read: no file, no error, the row stored.
  {
    // Renaming the table makes any read of the setting fail. The stored setting still names the
    // existing folder, so the missing file below comes from the failed read and not from a missing
    // path.
    Exec("alter table configuracao2 rename to configuracao2_bv_falha");
    // Gives the table its name back when the block ends, even if an exception leaves it early.
    // Without this, the delete from configuracao2 in the next SetUp would fail, and the tests
    // after it as well.
    struct Volta {
      ~Volta() { Exec("alter table configuracao2_bv_falha rename to configuracao2"); }
    } volta;
    const int32_t u = Venda();
    EXPECT_NO_THROW(X::GravarXml(u, "<a/>", "100", nfcestatus::Transmitida, ""));
    EXPECT_EQ(X::GetArquivoXml(u), "<a/>");
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QString::number(u) + ".xml")));
  }
}

} // namespace

} // namespace test_nfce
