// The key/value settings store: the Boolean rule, a window's seven bound controls saved and loaded, one
// row per key, a failed load that blocks the save, and the cloud table on MariaDB.
#include "entities/config/Controller.Config.h"
#include "entities/config/RegistroConfig.h"
#include "entities/config/uHelperConfig.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"
#include "support/bvTestSchema.h"

#include <QFile>
#include <mutex>
#include <thread>
#include <gtest/gtest.h>

namespace test_config {

using namespace bv;
using bvtest::banco::Exec;
using bvtest::banco::Texto;

namespace {

// A bound control: a check box (values "True"/"False") or an edit box (text as is).
class Controle : public IconfComponenteC {
public:
  // The key is copied, so the Set_ overrides below change this control alone and not the shared
  // cfg constant it was built from.
  Controle(const TConfigChave& k, bool caixa) : k_(k), caixa_(caixa) {}
  // A box goes through the store's own Boolean rule, so "1" or "-1" written by another program
  // ticks it as well as "True". An edit box keeps the text untouched, spaces included.
  void SetConteudo(const QString& v) override
  {
    if (caixa_)
      marcado = ConfigTextoVerdadeiro(v);
    else
      texto = v;
  }
  // A box gives back just the two words "True" and "False", whatever spelling it was loaded from:
  // "0" goes in as unticked and comes out as "False".
  QString GetConteudo() const override
  {
    return caixa_ ? (marcado ? QStringLiteral("True") : QStringLiteral("False")) : texto;
  }
  QString Get_01_Chave() const override { return k_.Chave; }
  QString Get_02_Nome() const override { return k_.Nome; }
  QString Get_03_Identificador() const override { return k_.Identificador; }
  void Set_01_Chave(const QString& v) override { k_.Chave = v; }
  void Set_02_Nome(const QString& v) override { k_.Nome = v; }
  void Set_03_Identificador(const QString& v) override { k_.Identificador = v; }

  // A box uses marcado and an edit box uses texto; the other field keeps its initial value.
  bool marcado = false;
  QString texto;

private:
  TConfigChave k_;
  bool caixa_;
};

// The seven controls of the configuration window's options tab.
struct Janela {
  Controle seleciona{cfgSelecionaPrecoProduto, true};
  Controle texto1{cfgSelecionaPrecoProdutoTexto1, false};
  Controle texto2{cfgSelecionaPrecoProdutoTexto2, false};
  Controle texto3{cfgSelecionaPrecoProdutoTexto3, false};
  Controle f8{cfgProduto3PrecosF8, true};
  Controle tres{cfgPrincipalPesquisaProduto3Precos, true};
  Controle titulo{cfgPrincipalPesquisaProduto3PrecosComTitulo, true};
  // Declared last, so the controls it points to are built before it and destroyed after it. It
  // keeps their addresses, so a copied Janela would have its form bound to the controls of the
  // original.
  TConfigFormulario formulario{{&seleciona, &texto1, &texto2, &texto3, &f8, &tres, &titulo}};
};

class Config : public testing::Test {
protected:
  // Entities are registered before the connection is used, and this runs again around each test,
  // so both calls must bear repetition. Only the 'pdv' rows go: the row seeded under 'nuvem' has
  // to stay for the test that looks for it.
  void SetUp() override
  {
    bv::RegistraEntidadesConfig();
    bvtest::banco::Conexao();
    Exec(QStringLiteral("delete from config where chave = 'pdv'"));
  }
  void TearDown() override { SetUp(); }
  // Counts rows and not distinct keys, so duplicates and rows with a null sub-item count too. The
  // result is text, hence the comparisons with "7" or "3".
  static QString Linhas() { return Texto(QStringLiteral("select count(*) from config where chave = 'pdv'")); }
};

TEST(ConfigBooleano, TextsThatReadAsTrue)
{
  // True is the word "true" in upper, lower or mixed case, or a number other than zero: "-1" and
  // "2.5" pass, "0.0" does not. Nothing is trimmed, so " True" and "True " are false, and so are
  // other words such as "Sim" and "yes".
  struct Caso {
    const char* texto;
    bool valor;
  };
  const Caso casos[] = {{"True", true},   {"TRUE", true},   {"true", true}, {"1", true},
                        {"-1", true},     {"2.5", true},    {"0", false},   {"0.0", false},
                        {"false", false}, {"False", false}, {"Sim", false}, {" True", false},
                        {"True ", false}, {"", false},      {"yes", false}};
  // The quotes in the message make a leading or trailing space visible when a case fails.
  for (const Caso& c : casos)
    EXPECT_EQ(ConfigTextoVerdadeiro(QString::fromUtf8(c.texto)), c.valor) << '"' << c.texto << '"';
}

// The seven settings the till reads, each by its three key parts.
TEST(ConfigChaves, TheSevenSettingsOfTheTill)
{
  // The check box and its three texts share one name and differ in the identifier alone, so a
  // lookup that left the identifier out would mix the four up. These strings are also the keys of
  // rows already stored: changing one would orphan its saved value.
  const struct {
    const TConfigChave& chave;
    const char *grupo, *nome, *identificador;
  } casos[] = {
      {cfgSelecionaPrecoProduto, "pdv", "selecionaprecoproduto", ""},
      {cfgSelecionaPrecoProdutoTexto1, "pdv", "selecionaprecoproduto", "texto_1"},
      {cfgSelecionaPrecoProdutoTexto2, "pdv", "selecionaprecoproduto", "texto_2"},
      {cfgSelecionaPrecoProdutoTexto3, "pdv", "selecionaprecoproduto", "texto_3"},
      {cfgProduto3PrecosF8, "pdv", "produto_3_precos_f8", ""},
      {cfgPrincipalPesquisaProduto3Precos, "pdv", "principal_pesquisa_produto_3_precos", ""},
      {cfgPrincipalPesquisaProduto3PrecosComTitulo, "pdv", "principal_pesquisa_produto_3_precos_com_titulo", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.chave.Chave, QString::fromLatin1(c.grupo)) << c.nome;
    EXPECT_EQ(c.chave.Nome, QString::fromLatin1(c.nome));
    EXPECT_EQ(c.chave.Identificador, QString::fromLatin1(c.identificador)) << c.nome;
  }
}

TEST_F(Config, SevenBoundControlsSavedChangedElsewhereAndLoaded)
{
  Janela a;
  // The load has to come first, because a form that was never loaded refuses to save. With no
  // 'pdv' rows in the table, each missing key reads as empty text, which leaves boxes unticked and
  // edits blank.
  a.formulario.Carrega();
  EXPECT_FALSE(a.seleciona.marcado);
  EXPECT_TRUE(a.texto1.texto.isEmpty());
  EXPECT_FALSE(LerConfigBoolean(cfgProduto3PrecosF8));
  EXPECT_TRUE(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1).isEmpty());

  a.seleciona.marcado = true;
  // The outer spaces are deliberate: the value must come back exactly as typed, both from the
  // reader and in the second window.
  a.texto1.texto = QStringLiteral("  Varejo ");
  a.texto2.texto = QStringLiteral("Atacado");
  a.texto3.texto = QStringLiteral("PMC");
  a.titulo.marcado = true;
  a.formulario.Grava();
  // The second save finds the rows of the first and rewrites them. If it inserted again, the count
  // below would be 14 instead of 7.
  a.formulario.Grava();
  EXPECT_EQ(Linhas(), "7");
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1), "  Varejo ");
  // This box was never ticked, yet it has a row: a save writes every control, not just those that
  // were changed or filled in.
  EXPECT_EQ(LerConfigTexto(cfgProduto3PrecosF8), "False");
  EXPECT_TRUE(LerConfigBoolean(cfgPrincipalPesquisaProduto3PrecosComTitulo));

  // Another till changes two settings.
  Exec(QStringLiteral(
      "update config set conteudo = '0' where nome = 'selecionaprecoproduto' and identificador = ''"));
  Exec(QStringLiteral("update config set conteudo = 'Revenda' where identificador = 'texto_2'"));
  // A new window starts with blank controls, so what it shows after the load can come only from
  // the table and not from what the first window still holds in memory.
  Janela b;
  b.formulario.Carrega();
  // The first window stored "True" here and the other till replaced it with '0', which the Boolean
  // rule reads as false.
  EXPECT_FALSE(b.seleciona.marcado);
  EXPECT_EQ(b.texto1.texto, "  Varejo ");
  EXPECT_EQ(b.texto2.texto, "Revenda");
  EXPECT_EQ(b.texto3.texto, "PMC");
  EXPECT_FALSE(b.f8.marcado);
  EXPECT_FALSE(b.tres.marcado);
  EXPECT_TRUE(b.titulo.marcado);
  // Saving from a window other than the one that created the rows still updates them by key, so
  // the count stays at 7.
  b.formulario.Grava();
  EXPECT_EQ(Linhas(), "7");
}

// Other programs of the shop may keep several rows of one key: the store keeps them and writes them all;
// two tills writing a new key at once add one row.
TEST_F(Config, RowsOfOtherProgramsStayAndTwoWritersAddOneRow)
{
  // Two identical rows with an empty sub-item and a third with a null one, all under the same
  // group and name. The table accepts this because no unique index covers the key.
  Exec(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values ('pdv', 'x', '', 'A'), "
                      "('pdv', 'x', '', 'A'), ('pdv', 'x', null, 'N')"));
  // The {} is a default-built QString, which Qt treats as null, yet it stands for the empty
  // sub-item: the write reaches the two rows holding '' and leaves the null one with its N.
  TController_Config::SetConfigConteudo(0, QStringLiteral("pdv"), QStringLiteral("x"), {},
                                        QStringLiteral("B"));
  // Two rows match this key. The answer does not depend on which one is fetched, because the write
  // changed both.
  EXPECT_EQ(TController_Config::GetConfigConteudo(QStringLiteral("pdv"), QStringLiteral("x"), {}), "B");
  EXPECT_EQ(Linhas(), "3");
  // A null sub-item is another key than the empty one.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(coalesce(identificador, '<null>') || '=' || conteudo, ',' "
                                 "order by conteudo) from config where chave = 'pdv'")),
            "=B,=B,<null>=N");

  std::vector<std::string> erros;
  std::mutex mu;
  // Both threads walk the names novo0 to novo19 in the same order, so they tend to meet on a key
  // that neither has inserted yet. That is the moment when a plain look-then-insert could add the
  // row twice.
  auto grava = [&](const char* valor) {
    // An exception that left a std::thread function would end the whole test program, so it is
    // caught here and its text is kept for the main thread to report.
    try {
      // Each writer opens its own connection, which makes the two separate database sessions, as
      // two tills would be.
      auto c = bvtest::OpenConnection(bvtest::PgSchema());
      for (int i = 0; i < 20; ++i)
        TController_Config::SetConfigConteudo(0, QStringLiteral("pdv"), QStringLiteral("novo%1").arg(i), {},
                                              QString::fromLatin1(valor), c.get());
    } catch (const std::exception& e) {
      std::lock_guard l(mu);
      erros.emplace_back(e.what());
    }
  };
  std::thread t1(grava, "1"), t2(grava, "2");
  t1.join();
  t2.join();
  // Both threads are joined by now, so the list is read without the mutex. front() is evaluated
  // only when the assertion fails, that is, when there is at least one error.
  ASSERT_TRUE(erros.empty()) << erros.front();
  // Forty writes on twenty keys must leave twenty rows. Which value won is not checked, since it
  // depends on the order in which the two threads ran.
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from config where chave = 'pdv' and nome like 'novo%'")),
            "20");
}

// A row whose sub-item is null is not the key with an empty one: it is not read, and a write adds a row of
// its own that is read from then on.
TEST_F(Config, ANullSubItemIsNotTheEmptyOne)
{
  Exec(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values ('pdv', 'y', null, 'N')"));
  EXPECT_EQ(TController_Config::GetConfigConteudo(QStringLiteral("pdv"), QStringLiteral("y"), {}), "");
  TController_Config::SetConfigConteudo(0, QStringLiteral("pdv"), QStringLiteral("y"), {}, QStringLiteral("V"));
  EXPECT_EQ(TController_Config::GetConfigConteudo(QStringLiteral("pdv"), QStringLiteral("y"), {}), "V");
  // The old row still has both its null sub-item and its N, so the write neither took it over nor
  // filled in its key.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(coalesce(identificador, '<null>') || '=' || conteudo, ',' "
                                 "order by conteudo) from config where chave = 'pdv'")),
            "<null>=N,=V");
}

// A row another program left with a null value reads as the empty text, and so as false.
TEST_F(Config, ANullValueReadsAsEmpty)
{
  Exec(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                      "('pdv', 'produto_3_precos_f8', '', null)"));
  // QString compares a null and an empty string as equal, so this check accepts either form.
  EXPECT_EQ(LerConfigTexto(cfgProduto3PrecosF8), QString());
  EXPECT_FALSE(LerConfigBoolean(cfgProduto3PrecosF8));
}

// A window that could not be loaded shows blanks. Saving those blanks would wipe the shop's stored
// settings, so the form has to refuse until a load has succeeded.
TEST_F(Config, AFailedLoadBlocksTheSave)
{
  TController_Config::SetConfigConteudo(0, QStringLiteral("pdv"), QStringLiteral("selecionaprecoproduto"),
                                        QStringLiteral("texto_1"), QStringLiteral("Guardado"));
  Janela j;
  EXPECT_THROW(j.formulario.Grava(), Exception); // never loaded
  bvtest::DbInfo ruim = bvtest::PgSchema();
  // Only the name in this copy of the settings is changed, to a database that is not there, so the
  // load has something to fail on.
  ruim.database = QStringLiteral("nao_existe_i13a");
  // This call has to return normally; the error is expected from the load on the next line.
  auto c = bvtest::OpenConnection(ruim, false);
  EXPECT_ANY_THROW(j.formulario.Carrega(c.get()));
  EXPECT_FALSE(j.formulario.Carregado());
  // The exception type alone would not tell this refusal from another error, so the message is
  // checked as well.
  try {
    j.formulario.Grava();
    ADD_FAILURE() << "saved after a failed load";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("não foram carregadas"))) << e.Message().toStdString();
  }
  // The window's first text is still blank. Had the save gone through, "Guardado" would now be
  // empty and the count below would be 7 instead of 1.
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1), "Guardado");
  EXPECT_EQ(Linhas(), "1");
}

// A read is one row's value, found by the three parts (and, on MySQL, the company), unordered.
TEST_F(Config, AReadFetchesOneValueByItsKey)
{
  const QString pg = bvtest::ComandoExecutado([] { LerConfigTexto(cfgSelecionaPrecoProdutoTexto2); },
                                              QStringLiteral("config"));
  // The whole text is compared, so an added order by, a join or a further column would fail here.
  // simplified() folds runs of white space, which leaves line breaks out of the comparison. The
  // limit keeps the read to one row even where other programs left duplicates.
  EXPECT_EQ(pg.simplified(), QStringLiteral("SELECT c.conteudo FROM config c where (c.chave = :p_0) and (c.nome = "
                                            ":p_1) and (c.identificador = :p_2) limit 1"));
  auto my = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*my, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/configs.sql"), {"configs"});
  const QString sqlMy = bvtest::ComandoExecutado(
      [&] { TController_Config::GetConfigConteudo(3, "pdv", "selecionaprecoproduto", "texto_2", my.get()); },
      QStringLiteral("configs"));
  // The company is the first condition, so each later parameter moves up by one: the group is p_0
  // on PostgreSQL and p_1 here.
  EXPECT_EQ(sqlMy.simplified(), QStringLiteral("SELECT c.conteudo FROM configs c where (c.empresa_id = :p_0) and "
                                               "(c.chave = :p_1) and (c.nome = :p_2) and (c.identificador = :p_3) "
                                               "limit 1"));
}

// The row's mapping, property by property, and the columns each side selects, in their order.
TEST_F(Config, EveryColumnInItsOrderOnBothSides)
{
  const EntityMeta& m = TConfig::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("config c"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("configs"));
  EXPECT_EQ(m.GetJoin(true), QString());
  EXPECT_EQ(m.GetJoin(false), QString());
  // The markers decide what each side selects. Of the nine properties, PostgreSQL skips Id and
  // Empresa_id and reads seven columns, while MariaDB skips Codconfig and reads eight; the two
  // selects below confirm it. The size 255 on the key parts is the one they are cut to when
  // written.
  const bvtest::PropEsperada props[] = {
      {"Id", "id", "id", "c", "IgnorePg PKMy AutoIncMy", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "c", "IgnorePg PKMy", "", 0, 0},
      {"Codconfig", "codconfig", "codconfig", "c", "PKPg IgnoreMy", "", 0, 0},
      {"Chave", "chave", "chave", "c", "PKMy", "", 255, 0},
      {"Nome", "nome", "nome", "c", "PKMy", "", 255, 0},
      {"Identificador", "identificador", "identificador", "c", "PKMy", "", 255, 0},
      {"Conteudo", "conteudo", "conteudo", "c", "", "", 0, 0},
      {"Created_at", "created_at", "created_at", "c", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "c", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  bvtest::ConfereAliasMyEFotos(m, props);

  // Find is called just to make the DAO issue a select; whether a row 1 exists does not matter.
  // Only the start of the command is compared, up to the table and its alias.
  const QString pg = bvtest::ComandoExecutado([] { TController_Config::GetDaoConfig()->Find(1); },
                                              QStringLiteral("config"));
  EXPECT_TRUE(pg.simplified().startsWith(QStringLiteral(
      "SELECT c.codconfig, c.chave, c.nome, c.identificador, c.conteudo, c.created_at, c.updated_at FROM config c ")))
      << pg.toStdString();
  auto my = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*my, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/configs.sql"), {"configs"});
  const QString sqlMy =
      bvtest::ComandoExecutado([&] { TController_Config::GetDaoConfig(my.get())->Find(1); }, QStringLiteral("configs"));
  EXPECT_TRUE(sqlMy.simplified().startsWith(QStringLiteral("SELECT c.id, c.empresa_id, c.chave, c.nome, c.identificador, "
                                                           "c.conteudo, c.created_at, c.updated_at FROM configs c ")))
      << sqlMy.toStdString();
}

// The table as the schema builds it: columns, defaults, the three plain indexes, the trigger on update and
// the seeded cloud row.
TEST_F(Config, TheTableItsIndexesTriggerAndSeededRow)
{
  // The catalogue is folded into one string in column order, so a column added, dropped, moved or
  // given another default changes the text. The key columns and the value accept null, which is
  // why nulls need rules of their own in the tests above.
  EXPECT_EQ(Texto(QStringLiteral(
                "select string_agg(column_name || ' ' || data_type || coalesce('(' || character_maximum_length || ')', "
                "'') || ' ' || is_nullable || ' ' || coalesce(column_default, '-'), '; ' order by ordinal_position) "
                "from information_schema.columns where table_schema = current_schema() and table_name = 'config'")),
            QStringLiteral("codconfig integer NO nextval('config_codconfig_seq'::regclass); "
                           "chave character varying(255) YES ''::character varying; "
                           "nome character varying(255) YES ''::character varying; "
                           "identificador character varying(255) YES ''::character varying; "
                           "conteudo text YES ''::text; "
                           "created_at timestamp without time zone YES date_trunc('second'::text, LOCALTIMESTAMP); "
                           "updated_at timestamp without time zone YES date_trunc('second'::text, LOCALTIMESTAMP)"));
  // Only the primary key is unique. The three indexes on the key parts allow duplicates, so
  // keeping one row per key is the task of the code that writes, not of the table. PostgreSQL puts
  // the schema name into each definition, so it is filled in from the current schema.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(indexname || ' ' || indexdef, '; ' order by indexname) from "
                                 "pg_indexes where schemaname = current_schema() and tablename = 'config'")),
            QStringLiteral("idx_config_chave CREATE INDEX idx_config_chave ON %1.config USING btree (chave); "
                           "idx_config_chave_nome CREATE INDEX idx_config_chave_nome ON %1.config USING btree (chave, "
                           "nome); idx_config_chave_nome_identificador CREATE INDEX "
                           "idx_config_chave_nome_identificador ON %1.config USING btree (chave, nome, identificador); "
                           "pkconfig CREATE UNIQUE INDEX pkconfig ON %1.config USING btree (codconfig)")
                .arg(Texto(QStringLiteral("select current_schema()"))));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from config where chave = 'nuvem' and nome = "
                                 "'permitir_importar_nuvem' and identificador = '' and conteudo = 'True'")),
            "1");

  // An update stamps updated_at, to the whole second, whatever the statement set.
  Exec(QStringLiteral("insert into config (chave, nome, identificador, conteudo, created_at, updated_at) values "
                      "('pdv', 'carimbo', '', 'a', '2001-01-01 10:00:00', '2001-01-01 10:00:00')"));
  // The statement itself asks for the old stamp, so the later date expected below can come only
  // from the trigger.
  Exec(QStringLiteral("update config set conteudo = 'b', updated_at = '2001-01-01 10:00:00' where nome = 'carimbo'"));
  // The three answers, in order: created_at was left alone, updated_at moved past 2020, and it has
  // no fraction of a second, since truncating it changes nothing.
  EXPECT_EQ(Texto(QStringLiteral("select (created_at = '2001-01-01 10:00:00')::text || ' ' || (updated_at > "
                                 "'2020-01-01')::text || ' ' || (updated_at = date_trunc('second', updated_at))::text "
                                 "from config where nome = 'carimbo'")),
            "true true true");
}

// A key part longer than the column is cut to its 255 characters, and the same long key finds the row again.
TEST_F(Config, LongKeyPartsAreCutTo255)
{
  // Each part is longer than its column: 270, 300 and 260 characters against 255.
  const QString chave = QString(270, u'c'), nome = QString(300, u'n');
  TController_Config::SetConfigConteudo(0, chave, nome, QString(260, u'i'), QStringLiteral("v1"));
  // The key must be cut before the search as well as before the insert. Otherwise this second
  // write would not find the row of the first and would add another.
  TController_Config::SetConfigConteudo(0, chave, nome, QString(260, u'i'), QStringLiteral("v2"));
  EXPECT_EQ(TController_Config::GetConfigConteudo(chave, nome, QString(260, u'i')), "v2");
  // One group of lengths means one row; a second row would show up after a comma.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(length(chave) || ' ' || length(nome) || ' ' || "
                                 "length(identificador), ',') from config where chave like 'ccc%'")),
            "255 255 255");
}

// Runs without the fixture, since its rows live on MariaDB: the script prepares the table and each
// call is given that connection explicitly.
TEST(ConfigMy, SettingsRoundTripByCompany)
{
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/configs.sql"), {"configs"});
  bv::RegistraEntidadesConfig();
  bvtest::banco::Conexao();
  const QString k = QStringLiteral("pdv"), n = QStringLiteral("produto_3_precos_f8");
  TController_Config::SetConfigConteudo(3, k, n, {}, QStringLiteral("True"), c.get());
  TController_Config::SetConfigConteudo(4, k, n, {}, QStringLiteral("1"), c.get());
  // Company 3 is written twice and company 4 once, so three writes leave two rows. Both companies
  // use the same three key parts and differ in the company number alone.
  TController_Config::SetConfigConteudo(3, k, n, {}, QStringLiteral("False"), c.get());
  EXPECT_EQ(TController_Config::GetConfigConteudo(3, k, n, {}, c.get()), "False");
  EXPECT_EQ(TController_Config::GetConfigConteudo(4, k, n, {}, c.get()), "1");
  // No row was written for company 5. It reads as empty and does not fall back to the value of
  // another company.
  EXPECT_TRUE(TController_Config::GetConfigConteudo(5, k, n, {}, c.get()).isEmpty());
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from configs")), 2);
  // The value helpers read the company they are given.
  EXPECT_EQ(LerConfigTexto(cfgProduto3PrecosF8, 4, c.get()), "1");
  EXPECT_TRUE(LerConfigBoolean(cfgProduto3PrecosF8, 4, c.get()));
  // The same setting is true for company 4, stored as "1", and false for company 3, stored as
  // "False".
  EXPECT_FALSE(LerConfigBoolean(cfgProduto3PrecosF8, 3, c.get()));

  // A window's controls are the shop's own settings: loaded from and saved to company 0 only.
  TController_Config::SetConfigConteudo(0, k, n, {}, QStringLiteral("True"), c.get());
  // This row is there to be ignored: if the window read across companies, its first text would
  // show this value instead of an empty one.
  TController_Config::SetConfigConteudo(3, k, QStringLiteral("selecionaprecoproduto"), QStringLiteral("texto_1"),
                                        QStringLiteral("outra empresa"), c.get());
  Janela j;
  j.formulario.Carrega(c.get());
  EXPECT_TRUE(j.f8.marcado);
  EXPECT_EQ(j.texto1.texto, "");
  j.texto1.texto = QStringLiteral("Varejo");
  j.formulario.Grava(c.get());
  EXPECT_EQ(TController_Config::GetConfigConteudo(0, k, QStringLiteral("selecionaprecoproduto"),
                                                  QStringLiteral("texto_1"), c.get()),
            "Varejo");
  // Checked together with company 0 above: the save wrote its own company's row and did not touch
  // the same key under company 3.
  EXPECT_EQ(TController_Config::GetConfigConteudo(3, k, QStringLiteral("selecionaprecoproduto"),
                                                  QStringLiteral("texto_1"), c.get()),
            "outra empresa");
}

} // namespace

} // namespace test_config
