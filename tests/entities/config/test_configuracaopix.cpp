// The PIX settings row on both servers: blank without a row, NULLs as defaults, round trip, cuts of the
// texts, secrets kept out of JSON and certificate files kept inside their folder.
#include "entities/config/Controller.ConfiguracaoPix.h"
#include "entities/config/RegistroConfig.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"
#include "support/bvTestSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace test_configuracaopix {

using namespace bv;
using C = TController_ConfiguracaoPix;

namespace {

// Fixture of the tests that need a database. The bool parameter picks the server, true for MySQL
// and false for PostgreSQL, so each TEST_P body runs once against either and uses GetParam()
// wherever the two tables differ.
class ConfiguracaoPix : public testing::TestWithParam<bool> {
protected:
  // Runs before each test, so none sees rows left by another. The branches differ: MySQL runs the
  // table's own script, while PostgreSQL deletes the rows of a table that has to be there already.
  void SetUp() override
  {
    bv::RegistraEntidadesConfig();
    bvtest::banco::Conexao();
    if (GetParam()) {
      c = bvtest::OpenConnection(bvtest::My());
      bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/configuracaopixes.sql"),
                            {"configuracaopixes"});
    } else {
      c = bvtest::OpenConnection(bvtest::PgSchema());
      c->ExecSQL(QStringLiteral("delete from configuracaopix"));
    }
  }
  // The table is plural on MySQL and singular on PostgreSQL, so any SQL shared by both servers has
  // to take its name from here.
  QString Tabela() const { return GetParam() ? "configuracaopixes" : "configuracaopix"; }
  // Owned by the fixture; the tests only lend it out through get(), so it outlives the objects
  // they create on it.
  std::unique_ptr<db::Connection> c;
};

TEST_P(ConfiguracaoPix, NoRowOrNullColumnsGiveTheDefaults)
{
  // The properties that differ from a new entity's, the keys left out when `semChaves`.
  const auto diferentes = [](const TConfiguracaoPix& lido, bool semChaves) {
    // A fresh entity is the yardstick, and the loop walks the mapping itself, so a property added
    // later is compared without touching this test. The values are compared as text, and the names
    // returned show in a failure which ones differ.
    const TConfiguracaoPix novo;
    QStringList outros;
    for (const PropertyMeta& p : TConfiguracaoPix::Meta().Props) {
      // With a row in the table the keys hold its own numbers (4, and 9 for the company on MySQL),
      // which are no defaults. Without a row they are compared like the rest.
      if (semChaves && (p.IsPKPg() || p.IsPKMy())) continue;
      if (p.GetValue(lido).ToString() != p.GetValue(novo).ToString()) outros << p.Name;
    }
    return outros;
  };
  auto e = C::GetConfiguracao(c.get());
  EXPECT_FALSE(e->Ativo);
  EXPECT_EQ(e->Timeout, 0);
  EXPECT_TRUE(e->Psp.isEmpty());
  EXPECT_EQ(diferentes(*e, false), QStringList());

  QStringList colunas;
  // Collects the columns to fill with NULL from the mapping: the keys get real values below, and a
  // property the dialect ignores has no column to name. That leaves 15 columns on MySQL and 16 on
  // PostgreSQL, which also has accesstoken. The PostgreSQL names serve both servers because the
  // two sides spell them alike.
  for (const PropertyMeta& p : TConfiguracaoPix::Meta().Props)
    if (!p.IsPKPg() && !p.IsPKMy() && !(GetParam() ? p.IsIgnoreMy() : p.IsIgnorePg())) colunas << p.GetNomeCampoPg();
  // Each repeated ", null" brings its own comma, which is why %5 follows the 4 directly. On MySQL
  // the text becomes "insert into configuracaopixes (empresa_id, codconfiguracaopix, ativo, ...)
  // values (9, 4, null, ...)".
  c->ExecSQL(QStringLiteral("insert into %1 (%2 codconfiguracaopix, %4) values (%3 4%5)")
                 .arg(Tabela(), GetParam() ? "empresa_id," : "", GetParam() ? "9," : "", colunas.join(", "),
                      QStringLiteral(", null").repeated(colunas.size())));
  e = C::GetConfiguracao(c.get());
  EXPECT_EQ(diferentes(*e, true), QStringList()) << "every NULL column reads as the default";
  EXPECT_EQ(e->Codconfiguracaopix, 4);
  EXPECT_FALSE(e->Ativo);
  EXPECT_EQ(e->Timeout, 0);
  EXPECT_EQ(e->Expiracaocobranca, 0);
  EXPECT_TRUE(e->Psp.isEmpty());
  // The company has a column on MySQL only; on PostgreSQL the property keeps its default 0.
  EXPECT_EQ(e->Empresa_id, GetParam() ? 9 : 0);
}

// The row is read with the dialect's seventeen columns, in the declared order, a blank after the list,
// no condition, no ordering and one row only.
TEST_P(ConfiguracaoPix, ReadsTheSeventeenColumnsOfItsDialect)
{
  // The command is captured while the read runs and compared to the letter, so the two blanks
  // before FROM and the one after "limit 1" count too.
  const QString sql = bvtest::ComandoExecutado([&] { C::GetConfiguracao(c.get()); }, Tabela());
  // The sixteen columns both tables have. The seventeenth is empresa_id in front on MySQL and
  // accesstoken at the end on PostgreSQL.
  const QString comum = QStringLiteral(
      "codconfiguracaopix, ativo, psp, expiracaocobranca, timeout, arqcertificado, arqchaveprivada, certificadocsr, "
      "arqpfx, senhapfx, chavepix, clientid, clientsecret, consumerkey, consumersecret, developerapplicationkey");
  const QString esperado = (GetParam() ? "SELECT empresa_id, " + comum + "  FROM configuracaopixes"
                                       : "SELECT " + comum + ", accesstoken  FROM configuracaopix") +
                           QStringLiteral(" limit 1 ");
  EXPECT_EQ(sql, esperado);
}

// Of two rows the one the database returns first is read (on PostgreSQL the one written first, though its
// key is the higher).
TEST_P(ConfiguracaoPix, TwoRowsGiveTheFirstTheDatabaseReturns)
{
  // The higher key is written first so that insertion order and key order disagree. On MySQL the
  // company takes the same number as the code, because the company is the key there and two rows
  // could not share it.
  for (const auto& [chave, psp] : {std::pair{7, "Inter"}, std::pair{3, "Sicredi"}})
    c->ExecSQL(QStringLiteral("insert into %1 (%2 codconfiguracaopix, psp) values (%3 %4, '%5')")
                   .arg(Tabela(), GetParam() ? "empresa_id," : "", GetParam() ? QString::number(chave) + "," : "")
                   .arg(chave)
                   .arg(QString::fromUtf8(psp)));
  // Without an ORDER BY, SQL promises no order, so the expected row is asked of the database with
  // the same kind of query instead of being fixed in the test.
  const int primeira = bvtest::Scalar(*c, "select codconfiguracaopix from " + Tabela() + " limit 1");
  auto e = C::GetConfiguracao(c.get());
  EXPECT_EQ(e->Codconfiguracaopix, primeira);
  EXPECT_EQ(e->Psp, primeira == 7 ? "Inter" : "Sicredi");
}

// On MySQL the settings are read on a connection of their own: a row the caller's open work has not
// committed is not seen there. On PostgreSQL the read shares the caller's connection and sees it.
TEST_P(ConfiguracaoPix, OnMySqlTheReadRunsOnAConnectionOfItsOwn)
{
  // The transaction has to be open before the insert, otherwise the row would be committed at once
  // and both servers would see it.
  c->StartTransaction();
  c->ExecSQL(QStringLiteral("insert into %1 (%2 codconfiguracaopix, psp) values (%3 4, 'Inter')")
                 .arg(Tabela(), GetParam() ? "empresa_id," : "", GetParam() ? "4," : ""));
  const auto e = C::GetConfiguracao(c.get());
  // Noted before the Rollback, which ends the transaction and would make the answer false. The
  // rollback in turn comes ahead of the checks, so the row is gone whatever they find.
  const bool emTransacao = c->InTransaction();
  c->Rollback();
  // On MySQL the other connection finds no row, hence the blank entity; on PostgreSQL the
  // uncommitted row is read.
  EXPECT_EQ(e->Psp, GetParam() ? "" : "Inter");
  EXPECT_TRUE(emTransacao) << "the caller's work left open";
}

// Writes an entity, reads it back as a new object, changes that object and writes it again, so
// that the insert and the update each have to cut the password to its 30 characters.
TEST_P(ConfiguracaoPix, RoundTripWithTextsCutToTheirColumns)
{
  TConfiguracaoPix e;
  e.Ativo = true;
  e.Psp = QStringLiteral("Itaú");
  e.Expiracaocobranca = 3600;
  e.Timeout = 30;
  e.Arqpfx = QStringLiteral("loja.pfx");
  // Ten characters more than the 30 the mapping gives this column; the read further down expects
  // exactly the first 30.
  e.Senhapfx = QString(40, u's');
  e.Chavepix = QStringLiteral("pix@loja.com.br");
  // The apostrophe would end a quoted SQL literal, so it only comes back intact if the value is
  // passed on correctly.
  e.Clientid = QStringLiteral("cli'ente");
  e.Clientsecret = QStringLiteral("segredo");
  e.AccessToken = QStringLiteral("token-mp");
  e.CertificadoBase64 = QStringLiteral("UEZYAQ=="); // the PFX's content stays in memory
  // The company goes in as the last argument, 5, and not through the entity: e.Empresa_id is never
  // set here, yet the MySQL row is read back with 5.
  C::GetDao(c.get())->Insert(false, std::vector<TConfiguracaoPix*>{&e}, 5);

  auto lido = C::GetConfiguracao(c.get());
  EXPECT_TRUE(lido->Ativo);
  EXPECT_EQ(lido->Psp, "Itaú");
  EXPECT_EQ(lido->Expiracaocobranca, 3600);
  EXPECT_EQ(lido->Timeout, 30);
  EXPECT_EQ(lido->Arqpfx, "loja.pfx");
  EXPECT_EQ(lido->Senhapfx, QString(30, u's'));
  EXPECT_EQ(lido->Clientid, "cli'ente");
  EXPECT_EQ(lido->Clientsecret, "segredo");
  EXPECT_EQ(lido->AccessToken, GetParam() ? "" : "token-mp"); // no column on the cloud side
  EXPECT_EQ(lido->Empresa_id, GetParam() ? 5 : 0);
  EXPECT_TRUE(lido->CertificadoBase64.isEmpty());

  // The update starts from the entity just read, because that one carries the key of the stored
  // row. The count of 1 at the end shows that the row was changed and no second one added.
  lido->Psp = QStringLiteral("Sicoob");
  lido->Senhapfx = QString(35, u'x');
  C::GetDao(c.get())->Update(*lido);
  auto depois = C::GetConfiguracao(c.get());
  EXPECT_EQ(depois->Psp, "Sicoob");
  EXPECT_EQ(depois->Senhapfx, QString(30, u'x'));
  EXPECT_EQ(bvtest::Scalar(*c, "select count(*) from " + Tabela()), 1);
}

// A long list is bound like a short one, never written as literals: the apostrophe stays, the cuts apply.
TEST_P(ConfiguracaoPix, ALongListKeepsTheApostropheAndTheCuts)
{
  // Sized once and never grown, because lista keeps pointers into it and a reallocation would
  // leave them dangling.
  std::vector<TConfiguracaoPix> linhas(3530);
  std::vector<TConfiguracaoPix*> lista;
  for (size_t i = 0; i < linhas.size(); ++i) {
    // Both numbers run from 1 to 3530, so no two rows share a key whichever of the two is the key
    // on the server.
    linhas[i].Codconfiguracaopix = linhas[i].Empresa_id = int32_t(i) + 1;
    linhas[i].Psp = QStringLiteral("Banco d'Oeste");
    linhas[i].Senhapfx = QString(40, u's');
    lista.push_back(&linhas[i]);
  }
  C::GetDao(c.get())->Insert(false, lista, 0);
  EXPECT_EQ(bvtest::Scalar(*c, "select count(*) from " + Tabela()), 3530);
  // The doubled apostrophe is SQL's way of writing a single one. A row counts only if its name is
  // whole and its password was cut from 40 characters to 30, so a total of 3530 proves both for
  // the entire list.
  EXPECT_EQ(bvtest::Scalar(*c, "select count(*) from " + Tabela() +
                                   " where psp = 'Banco d''Oeste' and senhapfx = '" + QString(30, u's') + "'"),
            3530);
}

// Written as one row: a new key from the sequence on PostgreSQL, the company as the key on MySQL; the
// second write of the same key changes that row, every column of it.
TEST_P(ConfiguracaoPix, InsertOrUpdateWritesOneRow)
{
  // Three writes of the same entity object: the first creates the row, and the next two must find
  // it again through the key that the first one left in the object.
  TConfiguracaoPix e;
  e.Psp = QStringLiteral("Inter");
  e.Timeout = 10;
  C::GetDao(c.get())->InsertOrUpdate(e, 5);
  // The company passed to the call is written back into the entity on MySQL; on PostgreSQL it
  // stays 0.
  EXPECT_EQ(e.Empresa_id, GetParam() ? 5 : 0);
  // The inner query gives the name of the sequence behind the key column and the outer one reads
  // its last number. Equality shows that the key came from the sequence and was handed back in the
  // entity.
  if (!GetParam())
    EXPECT_EQ(e.Codconfiguracaopix,
              bvtest::Scalar(*c, "select last_value from " + bvtest::Texto(*c, QStringLiteral(
                                     "select pg_get_serial_sequence('configuracaopix', 'codconfiguracaopix')"))))
        << "the next number of the key's sequence";
  const int32_t chave = e.Codconfiguracaopix;

  e.Psp = QStringLiteral("Santander");
  e.Ativo = true;
  e.Timeout = 20;
  e.Consumerkey = QStringLiteral("ck");
  if (GetParam()) e.Senhapfx = QString(40, u'p');
  C::GetDao(c.get())->InsertOrUpdate(e, 5);
  EXPECT_EQ(e.Codconfiguracaopix, chave);
  EXPECT_EQ(bvtest::Scalar(*c, "select count(*) from " + Tabela()), 1);
  auto lido = C::GetConfiguracao(c.get());
  EXPECT_EQ(lido->Codconfiguracaopix, chave);
  EXPECT_EQ(lido->Psp, "Santander");
  EXPECT_TRUE(lido->Ativo);
  EXPECT_EQ(lido->Timeout, 20);
  EXPECT_EQ(lido->Consumerkey, "ck");
  if (GetParam()) EXPECT_EQ(lido->Senhapfx, QString(30, u'p')); // the upsert cuts it to its column

  // A third write with every column changed rewrites every column of the row.
  const auto colunas = [](const TConfiguracaoPix& x) {
    // Flattens the row into texts so that one comparison covers it and a failure prints both
    // lists. Empresa_id and CertificadoBase64 are left out.
    return QStringList{QString::number(x.Codconfiguracaopix), x.Ativo ? "1" : "0", x.Psp,
                       QString::number(x.Expiracaocobranca), QString::number(x.Timeout), x.Arqcertificado,
                       x.Arqchaveprivada, x.Certificadocsr, x.Arqpfx, x.Senhapfx, x.Chavepix, x.Clientid,
                       x.Clientsecret, x.Consumerkey, x.Consumersecret, x.Developerapplicationkey, x.AccessToken};
  };
  e.Ativo = false;
  e.Expiracaocobranca = 600;
  e.Timeout = 45;
  QString* textos[] = {&e.Psp,    &e.Arqcertificado, &e.Arqchaveprivada, &e.Certificadocsr, &e.Arqpfx,
                       &e.Senhapfx, &e.Chavepix,     &e.Clientid,        &e.Clientsecret,   &e.Consumerkey,
                       &e.Consumersecret, &e.Developerapplicationkey, &e.AccessToken};
  // Gives each text its own value, novo-0 for Psp up to novo-12 for AccessToken, so two columns
  // swapped in the statement would show. All of them fit in 30 characters, so no cut disturbs the
  // comparison.
  for (size_t i = 0; i < std::size(textos); ++i) *textos[i] = QStringLiteral("novo-%1").arg(i);
  // On PostgreSQL this number is the key, and changing it would address another row instead of
  // rewriting this one.
  if (GetParam()) e.Codconfiguracaopix = chave + 10; // a plain column there: the upsert rewrites it too
  C::GetDao(c.get())->InsertOrUpdate(e, 5);
  if (GetParam()) e.AccessToken.clear(); // no such column on MySQL
  EXPECT_EQ(colunas(*C::GetConfiguracao(c.get())), colunas(e));
  EXPECT_EQ(bvtest::Scalar(*c, "select count(*) from " + Tabela()), 1);
}

// The company narrows a delete and a read on MySQL only, where the row carries it.
TEST_P(ConfiguracaoPix, TheCompanyScopesDeletesAndReadsOnMySqlOnly)
{
  const bool my = GetParam();
  // On MySQL code 3 exists in companies 7 and 8, so a command that ignored the company would reach
  // one row too many. PostgreSQL has no company column and gets one row per code.
  c->ExecSQL(my ? QStringLiteral("insert into configuracaopixes (empresa_id, codconfiguracaopix, psp) "
                                 "values (7, 3, 'Inter'), (8, 3, 'Sicoob'), (9, 4, 'Sicredi')")
                : QStringLiteral("insert into configuracaopix (codconfiguracaopix, psp) "
                                 "values (3, 'Inter'), (4, 'Sicredi')"));
  auto daoLido = C::GetDao(c.get());
  // Company 8 owns only the Sicoob row on MySQL; on PostgreSQL the company is disregarded and both
  // rows come back.
  daoLido->AddEmpresaID(8).Find();
  EXPECT_EQ(daoLido->Itens().Count(), my ? 1 : 2);
  auto daoCondicao = C::GetDao(c.get());
  daoCondicao->AddWhere(QStringLiteral("empresa_id"), 8).Find(); // no such column on PostgreSQL: dropped
  EXPECT_EQ(daoCondicao->Itens().Count(), my ? 1 : 2);

  // Code 3 of company 7 is only the Inter row on MySQL, so Sicoob, also code 3, must survive. On
  // PostgreSQL the 7 has no effect and the only row with code 3 goes.
  C::GetDao(c.get())->Delete(QStringLiteral("codconfiguracaopix"), 3, 7);
  auto dao = C::GetDao(c.get());
  // The sort makes the list below predictable: Sicoob comes before Sicredi.
  dao->Order(&TConfiguracaoPix::Psp).Find();
  QStringList ficaram;
  for (const auto& e : dao->Itens()) ficaram << e->Psp;
  EXPECT_EQ(ficaram, my ? QStringList({"Sicoob", "Sicredi"}) : QStringList({"Sicredi"}));
}

// testing::Bool() supplies false and true, so each TEST_P above is run for PostgreSQL and for
// MySQL, with ServerName supplying the name of each run.
INSTANTIATE_TEST_SUITE_P(Servidores, ConfiguracaoPix, testing::Bool(), bvtest::ServerName);

// Pins the mapping on which the database tests rest; it needs no connection and therefore stands
// outside the fixture.
TEST(ConfiguracaoPixMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const EntityMeta& m = TConfiguracaoPix::Meta();
  EXPECT_EQ(m.QualifiedName(), QStringLiteral("DTO.ConfiguracaoPix.TConfiguracaoPix"));
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("configuracaopix"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("configuracaopixes"));
  EXPECT_EQ(m.GetJoin(true), QString());
  EXPECT_EQ(m.GetJoin(false), QString());
  // The order matters, since the SELECT lists its columns in it. The markers explain the dialects:
  // Empresa_id is the key on MySQL and ignored on PostgreSQL, while Codconfiguracaopix is the key
  // on PostgreSQL and a plain column on MySQL. The 30 on Senhapfx is the length the round trip
  // sees its password cut to.
  const bvtest::PropEsperada props[] = {
      {"Empresa_id", "empresa_id", "empresa_id", "", "IgnorePg PKMy", "", 0, 0},
      {"Codconfiguracaopix", "codconfiguracaopix", "codconfiguracaopix", "", "PKPg", "", 0, 0},
      {"Ativo", "ativo", "ativo", "", "", "", 0, 0},
      {"Psp", "psp", "psp", "", "", "", 150, 0},
      {"Expiracaocobranca", "expiracaocobranca", "expiracaocobranca", "", "", "", 0, 0},
      {"Timeout", "timeout", "timeout", "", "", "", 0, 0},
      {"Arqcertificado", "arqcertificado", "arqcertificado", "", "", "", 1000, 0},
      {"Arqchaveprivada", "arqchaveprivada", "arqchaveprivada", "", "", "", 1000, 0},
      {"Certificadocsr", "certificadocsr", "certificadocsr", "", "", "", 1000, 0},
      {"Arqpfx", "arqpfx", "arqpfx", "", "", "", 1000, 0},
      {"Senhapfx", "senhapfx", "senhapfx", "", "", "", 30, 0},
      {"Chavepix", "chavepix", "chavepix", "", "", "", 150, 0},
      {"Clientid", "clientid", "clientid", "", "", "", 150, 0},
      {"Clientsecret", "clientsecret", "clientsecret", "", "", "", 150, 0},
      {"Consumerkey", "consumerkey", "consumerkey", "", "", "", 150, 0},
      {"Consumersecret", "consumersecret", "consumersecret", "", "", "", 150, 0},
      {"Developerapplicationkey", "developerapplicationkey", "developerapplicationkey", "", "", "", 150, 0},
      {"CertificadoBase64", "certificadobase64", "certificadobase64", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"AccessToken", "accesstoken", "accesstoken", "", "IgnoreMy", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

TEST(ConfiguracaoPixJson, SecretsNeverGoIntoJson)
{
  // Each of the six secrets begins with "S-" and no other value does, so a single search of the
  // JSON text finds a leak of any of them.
  TConfiguracaoPix e;
  e.Psp = QStringLiteral("Inter");
  e.Senhapfx = QStringLiteral("S-pfx");
  e.Clientsecret = QStringLiteral("S-client");
  e.Consumersecret = QStringLiteral("S-consumer");
  e.Developerapplicationkey = QStringLiteral("S-dev");
  e.AccessToken = QStringLiteral("S-token");
  e.CertificadoBase64 = QStringLiteral("S-cert");
  const QString json = e.ToJSON();
  EXPECT_TRUE(json.contains(QStringLiteral("\"psp\":\"Inter\""))) << json.toStdString();
  EXPECT_FALSE(json.contains(QStringLiteral("S-"))) << json.toStdString();
  // Every other property under its lower-case column name, the company's included.
  QStringList membros = QJsonDocument::fromJson(json.toUtf8()).object().keys();
  membros.sort();
  // Thirteen names, the nineteen mapped properties less the six secrets. Most were never set in
  // this entity, so blank values have to be written as well. Both lists are sorted because only
  // the names are compared, not their positions.
  QStringList esperados{"empresa_id", "codconfiguracaopix", "ativo",          "psp",      "expiracaocobranca",
                        "timeout",    "arqcertificado",     "arqchaveprivada", "certificadocsr", "arqpfx",
                        "chavepix",   "clientid",           "consumerkey"};
  esperados.sort();
  EXPECT_EQ(membros, esperados) << json.toStdString();
}

TEST(ConfiguracaoPixArquivos, CertificateFilesStayInTheirFolder)
{
  const QString pasta = bvtest::TempDir();
  // One file name as it might stand in the settings, and whether a path may be built from it.
  struct Caso {
    const char* nome;
    bool aceito;
  };
  // Only a bare file name is accepted, blanks and the empty name included. A separator of either
  // kind, the parent folder and a drive prefix are refused, because each could lead out of the
  // folder.
  const Caso casos[] = {{"loja.pfx", true},
                        {"chave privada.pem", true},
                        {"  loja.pfx", true},
                        {"", true},
                        {"../segredo.pfx", false},
                        {"/etc/passwd", false},
                        {"sub/loja.pfx", false},
                        {"..\\..\\loja.pfx", false},
                        {"..", false},
                        {"C:loja.pfx", false}};
  for (const Caso& c : casos) {
    TConfiguracaoPix e;
    // The three path methods each read their own field, so all three get the name and must apply
    // the same rule.
    e.Arqpfx = e.Arqchaveprivada = e.Arqcertificado = QString::fromUtf8(c.nome);
    // Pointers to the methods let one loop cover all three. A call through such a pointer gets no
    // default argument, so the folder is always passed; the default one is checked further down.
    for (const auto& caminho : {&TConfiguracaoPix::CaminhoPFX, &TConfiguracaoPix::CaminhoChavePrivada,
                                &TConfiguracaoPix::CaminhoCertificado_Pem_Cer}) {
      // An accepted name is joined unchanged, not trimmed: "  loja.pfx" keeps its two blanks and
      // the empty name gives the folder followed by "/".
      if (c.aceito)
        EXPECT_EQ((e.*caminho)(pasta), QDir(pasta).path() + u'/' + QString::fromUtf8(c.nome)) << c.nome;
      else
        EXPECT_THROW((e.*caminho)(pasta), Exception) << c.nome;
    }
  }

  // By default the folder is CertificadosPix beside the program.
  TConfiguracaoPix d;
  d.Arqpfx = QStringLiteral("loja.pfx");
  d.Arqchaveprivada = QStringLiteral("loja.key");
  d.Arqcertificado = QStringLiteral(" loja.pem");
  const QString junto = QCoreApplication::applicationDirPath() + QStringLiteral("/CertificadosPix/");
  EXPECT_EQ(d.CaminhoPFX(), junto + QStringLiteral("loja.pfx"));
  EXPECT_EQ(d.CaminhoChavePrivada(), junto + QStringLiteral("loja.key"));
  EXPECT_EQ(d.CaminhoCertificado_Pem_Cer(), junto + QStringLiteral(" loja.pem"));

  TConfiguracaoPix e;
  // A leftover value, so that an empty result proves the load cleared it and did not merely do
  // nothing.
  e.CertificadoBase64 = QStringLiteral("velho");
  e.CarregaCertificadoPix(pasta); // no file named: the folder is no certificate
  EXPECT_TRUE(e.CertificadoBase64.isEmpty());
  e.Arqpfx = QStringLiteral("loja.pfx");
  // The file does not exist yet: that gives an empty certificate and no exception, unlike the
  // unreadable files at the end.
  e.CarregaCertificadoPix(pasta);
  EXPECT_TRUE(e.CertificadoBase64.isEmpty());
  QFile f(QDir(pasta).filePath(QStringLiteral("loja.pfx")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Four bytes, 50 46 58 01 in hexadecimal: the first three encode to "UEZY" and the last one,
  // padded, to "AQ==".
  f.write("PFX\x01");
  f.close();
  e.CarregaCertificadoPix(pasta);
  EXPECT_EQ(e.CertificadoBase64, "UEZYAQ==");
  // The standard alphabet, "+" and "/" included.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The bits of FB FF BF split into the six-bit values 62, 63, 62, 63, which the standard alphabet
  // writes as "+/+/"; the URL variant would give "-_-_".
  f.write("\xfb\xff\xbf");
  f.close();
  e.CarregaCertificadoPix(pasta);
  EXPECT_EQ(e.CertificadoBase64, "+/+/");
  // Opening with Truncate and writing nothing leaves a file of zero bytes. It loads as an empty
  // text without an exception and replaces the "+/+/" of the load before.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.close();
  e.CarregaCertificadoPix(pasta);
  EXPECT_TRUE(e.CertificadoBase64.isEmpty());

  // A file that is there but cannot be opened, or opens and then fails to read (this process's memory from
  // address 0), is an error, never an empty certificate.
  ASSERT_TRUE(QDir(pasta).mkpath(QStringLiteral("pasta.pfx")));
  // The link opens like an ordinary file and fails only on the read, since nothing is mapped at
  // address 0. It needs Linux's /proc. The folder pasta.pfx covers the other case, a path that
  // exists but cannot be opened as a file.
  ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), QDir(pasta).filePath(QStringLiteral("memoria.pfx"))));
  for (const char* nome : {"pasta.pfx", "memoria.pfx"}) {
    // Set anew for each file, so the last check shows that the old certificate is gone even though
    // the load ended in an exception.
    e.CertificadoBase64 = QStringLiteral("velho");
    e.Arqpfx = QString::fromLatin1(nome);
    EXPECT_THROW(e.CarregaCertificadoPix(pasta), Exception) << nome;
    EXPECT_TRUE(e.CertificadoBase64.isEmpty()) << nome;
  }
}

} // namespace

} // namespace test_configuracaopix
