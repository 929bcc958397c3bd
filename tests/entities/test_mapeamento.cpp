// Every registered entity mapping against the schema the program builds: on PostgreSQL the bootstrap and
// every schema step run by the program's own update, on MySQL the cloud-side table scripts. Each mapped
// column of each dialect the entity maps must exist in its table with a type that holds the property.
// Likewise every declared setting key: a column of its configuration table, of a type that holds it.
#include "dashboard/bvLigacaoDashboard.h"
#include "entities/company/RegistroCompany.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "entities/config/RegistroConfig.h"
#include "entities/config/bvChavesConfig.h"
#include "entities/nfce/RegistroNfce.h"
#include "entities/order/RegistroOrder.h"
#include "entities/sale/RegistroSale.h"
#include "entities/till/bvLigacaoVenda.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "tef/RegistroTef.h"
#include "maintenance/bvScript.h"
#include "persistence/bvRTTIHelper.h"
#include "persistence/bvRegistro.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <tuple>
#include <span>

namespace test_mapeamento {

using namespace bv;

namespace {

// The wiring routines of every folder that has records, in the program's order.
void RegistraTodas()
{
  // The mapping test reads EntidadesRegistradas() once these calls are done, so a new folder with
  // records needs its wiring routine added here for its mappings to be compared.
  RegistraEntidadesConfig();
  RegistraEntidadesCompany();
  RegistraEntidadesProduct();
  RegistraEntidadesProduction();
  RegistraEntidadesFiscalTax();
  RegistraEntidadesOrder();
  RegistraEntidadesSale();
  LigaVendaAoCaixa();
  LigaPaymentRecords();
  RegistraEntidadesNfce();
  RegistraEntidadesTef();
  LigaDashboard();
}

struct Coluna {
  QString tipo; // information_schema data_type, lower case
  // Characters the column may hold. LeEsquema stores 0 where the database reports no length, as it
  // does for numbers and dates, and Diferencas then skips the length comparison.
  int tamanho = 0;
};
using Esquema = std::map<QString, std::map<QString, Coluna>>; // table -> column -> type

// Reads the column catalogue of the connected database into nested maps. Both queries return the
// same four columns in the same order, because the loop reads them by position. PostgreSQL is
// narrowed to the public schema, MySQL to the connection's current database, so system tables stay
// out.
Esquema LeEsquema(db::Connection& c, bool pg)
{
  db::Query q(&c);
  q.SetSQL(
      pg ? QStringLiteral("select table_name, column_name, data_type, coalesce(character_maximum_length, 0) "
                          "from information_schema.columns where table_schema = 'public'")
         : QStringLiteral("select table_name, column_name, data_type, coalesce(character_maximum_length, 0) "
                          "from information_schema.columns where table_schema = database()"));
  q.Open();
  Esquema e;
  // Table and column names are folded to lower case, since the lookups use lower-case names. The
  // length is read as 64 bits before it is narrowed: MySQL reports 4294967295 for longtext, which
  // becomes -1 as an int and so counts as no length in Diferencas.
  for (; !q.Eof(); q.Next())
    e[q.Fields(0).AsString().toLower()][q.Fields(1).AsString().toLower()] = {q.Fields(2).AsString().toLower(),
                                                                             int(q.Fields(3).AsLargeInt())};
  return e;
}

// Judges the information_schema type name `t` against the property's kind, for both dialects in
// one list. It compares type families and not ranges: an Integer property also accepts smallint.
bool TipoCompativel(const PropertyMeta& p, bool pg, const QString& t)
{
  // Binary properties are settled before the switch, because the photo and certificate markers
  // decide the column type whatever the property's Kind is. The ending "blob" also takes in
  // MySQL's tinyblob, mediumblob and longblob.
  if (p.IsFotoBytea() || p.IsPfx(pg) || p.Kind == PropKind::Blob || p.Kind == PropKind::Bytes)
    return t == u"bytea" || t.endsWith(u"blob");
  // The ending "text" covers MySQL's tinytext, mediumtext and longtext beside the plain name.
  const bool texto = t == u"text" || t == u"character varying" || t == u"varchar" || t == u"character" ||
                     t == u"char" || t.endsWith(u"text");
  // A nullable property is judged as its base kind, so a nullable integer needs the same column
  // type as a plain one.
  switch (NullableBaseKind(p.Kind)) {
  // MySQL has no boolean type of its own and reports such a column as tinyint.
  case PropKind::Boolean: return t == u"boolean" || t == u"tinyint";
  case PropKind::Integer:
  case PropKind::Enumeration: return t == u"integer" || t == u"int" || t == u"smallint";
  case PropKind::Int64: return t == u"bigint" || t == u"integer" || t == u"int";
  case PropKind::Double:
    return t == u"numeric" || t == u"decimal" || t == u"double precision" || t == u"double";
  // Money needs an exact decimal column; the floating-point types that Double accepts are refused
  // here.
  case PropKind::Currency: return t == u"numeric" || t == u"decimal";
  case PropKind::Date: return t == u"date";
  // PostgreSQL spells these types out, as in "time without time zone", hence the prefix test.
  // "timestamp without time zone" starts with "time" as well and has to be excluded.
  case PropKind::Time: return t.startsWith(u"time") && !t.startsWith(u"timestamp");
  case PropKind::DateTime: return t.startsWith(u"timestamp") || t == u"datetime";
  case PropKind::String:
  case PropKind::AnsiString: return texto;
  case PropKind::Variant: return true;
  // A kind not listed above is reported as a mismatch, so a new PropKind shows up as a failure
  // until its column types are added here.
  default: return false;
  }
}

// What does not match, one line each; `conferidas` counts the columns checked.
QStringList Diferencas(const EntityMeta& m, bool pg, const Esquema& esquema, int& conferidas)
{
  // Looks the entity's table up once, then walks its properties. A missing table ends the
  // comparison with a single line and leaves `conferidas` as it was, instead of listing each
  // column as missing.
  QStringList r;
  const QString dialeto = pg ? QStringLiteral("PostgreSQL") : QStringLiteral("MySQL");
  // The database reads an unquoted name as lower case, blanks around it being no part of it.
  const QString tabela = m.GetTableName(pg, false).trimmed().toLower();
  const auto t = esquema.find(tabela);
  if (t == esquema.end()) return {m.QualifiedName() + ": falta a tabela " + tabela + " (" + dialeto + ")"};
  for (const PropertyMeta& p : m.Props) {
    // Skips properties with no column of their own in this table: those that are no field, those
    // ignored in this dialect and those read through a join.
    if (!p.IsCampo() || p.IsIgnore(pg) || p.IsCampoJoin(pg)) continue;
    const QString nome = p.GetNomeCampo(pg);
    // The name is looked up as it comes while the schema's keys are lower case, so GetNomeCampo
    // has to deliver lower case, as it does for the member Colunaquenaoexiste further down.
    const auto c = t->second.find(nome);
    if (c == t->second.end()) {
      r << m.QualifiedName() + ": falta a coluna " + tabela + "." + nome + " (" + dialeto + ")";
      continue;
    }
    // Counted once the column is found and before its type is judged, so a column of the wrong
    // type still counts and a missing one does not.
    ++conferidas;
    // A column yields at most one line: its length is looked at when the type already fits. Both
    // sizes must be above 0 to be compared, and they must be equal; a column wider than the
    // mapping is a mismatch too.
    if (!TipoCompativel(p, pg, c->second.tipo))
      r << m.QualifiedName() + ": " + tabela + "." + nome + " é " + c->second.tipo + ", não guarda " +
               p.TypeName() + " (" + dialeto + ")";
    else if (p.GetFormatSize() > 0 && c->second.tamanho > 0 && c->second.tamanho != p.GetFormatSize())
      r << m.QualifiedName() + ": " + tabela + "." + nome +
               QStringLiteral(" tem %1 caracteres, o mapeamento %2")
                   .arg(c->second.tamanho)
                   .arg(p.GetFormatSize()) +
               " (" + dialeto + ")";
  }
  return r;
}

// The schema is read on the first call and kept for the rest of the run, so the tests share one
// copy and the returned reference stays valid. A change made to the database after that first call
// is not seen.
const Esquema& EsquemaPg()
{
  static const Esquema e = [] {
    auto c = bvtest::OpenConnection(bvtest::PgSchema());
    return LeEsquema(*c, true);
  }();
  return e;
}

// The first call also builds the MySQL schema by running the scripts, so their failures are
// recorded in whichever test gets here first. Later calls return the stored result without
// touching the database.
const Esquema& EsquemaMy()
{
  static const Esquema e = [] {
    auto c = bvtest::OpenConnection(bvtest::My());
    const QDir pasta(QStringLiteral(BV_SOURCE_DIR "/sql/mysql"));
    // Sorted by file name, because that is the order in which the scripts run: one that alters a
    // table must sort after the one that creates it.
    const QStringList scripts = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // EXPECT and not ASSERT in this lambda: a fatal assertion returns without a value, which does
    // not compile in a function that returns an Esquema.
    EXPECT_FALSE(scripts.isEmpty());
    for (const QString& nome : scripts) {
      QFile f(pasta.filePath(nome));
      EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
      maint::TScriptExecutor script;
      script.SetConnection(c.get());
      script.SQL() = QString::fromUtf8(f.readAll()).split(u'\n');
      // A result other than 0 fails the test under the script's name, and the remaining scripts
      // still run, so one pass shows the trouble of them all.
      EXPECT_EQ(script.Execute(), 0) << nome.toStdString();
    }
    return LeEsquema(*c, false);
  }();
  return e;
}

TEST(Mapeamento, EveryRegisteredMappingMatchesTheSchemaOfBothDialects)
{
  // Has to come before the list is read, as the entities are registered by these calls.
  RegistraTodas();
  const auto entidades = EntidadesRegistradas();
  ASSERT_FALSE(entidades.empty());
  // Both counters are indexed by the bool `pg`: [1] is PostgreSQL and [0] is MySQL.
  int conferidas[2] = {0, 0};
  int tabelas[2] = {0, 0};
  QStringList problemas;
  for (const EntityMeta* m : entidades) {
    for (bool pg : {true, false}) {
      // An empty table name means the entity has no table in that dialect. A record with no cloud
      // table is thus compared with PostgreSQL alone.
      if (!m->IsTabela() || m->GetTableName(pg, false).isEmpty()) continue;
      ++tabelas[pg];
      problemas << Diferencas(*m, pg, pg ? EsquemaPg() : EsquemaMy(), conferidas[pg]);
    }
  }
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
  // Guards against an empty success: if every entity were skipped for one dialect, `problemas`
  // would be empty and the expectation above would pass without a single comparison.
  EXPECT_GT(tabelas[1], 0);
  EXPECT_GT(tabelas[0], 0);
  EXPECT_GT(conferidas[1], 0);
  EXPECT_GT(conferidas[0], 0);
}

// The check itself: a mapping with a misspelt column, a wrong type, a wrong size and a table that does not
// exist is caught, each by name.
class TMapeamentoErrado final : public TbvEntidade {
  BV_ENTIDADE
public:
  // The one correct property. It is counted among the checked columns and must not be reported.
  int32_t CodConfiguracao = 0;
  QString Versaobanco;             // varchar(20) in the schema
  int32_t Contingenciaforcada = 0; // a Boolean column
  bool Colunaquenaoexiste = false;
};

const EntityMeta& TMapeamentoErrado::Meta()
{
  // The first name given to tabela is the PostgreSQL table, the second the MySQL one. The real
  // table on one side and an invented one on the other let a single mapping exercise both the
  // column checks and the missing-table exit.
  static const EntityMeta& m = entity<TMapeamentoErrado>("Teste.TMapeamentoErrado")
                                   .tabela("configuracao", "tabela_inexistente", "")
                                   .prop(BV_MEMBRO(CodConfiguracao), PKPg)
                                   .prop(BV_MEMBRO(Versaobanco), formatField(30, 0))
                                   .prop(BV_MEMBRO(Contingenciaforcada))
                                   .prop(BV_MEMBRO(Colunaquenaoexiste))
                                   .build();
  return m;
}

TEST(Mapeamento, TheCheckNamesEveryMismatch)
{
  int n = 0;
  const QStringList pg = Diferencas(TMapeamentoErrado::Meta(), true, EsquemaPg(), n);
  const QString todos = pg.join(u'\n');
  // Of the four properties CodConfiguracao fits, leaving three lines: one wrong length, one wrong
  // type and one missing column.
  EXPECT_EQ(pg.size(), 3) << todos.toStdString();
  EXPECT_TRUE(todos.contains(u"falta a coluna configuracao.colunaquenaoexiste")) << todos.toStdString();
  EXPECT_TRUE(todos.contains(u"configuracao.contingenciaforcada é boolean")) << todos.toStdString();
  EXPECT_TRUE(todos.contains(u"configuracao.versaobanco tem 20 caracteres, o mapeamento 30"))
      << todos.toStdString();
  // Three columns were found in the table; the misspelt one is not counted, although it is
  // reported.
  EXPECT_EQ(n, 3);
  const QStringList my = Diferencas(TMapeamentoErrado::Meta(), false, EsquemaMy(), n);
  // Fatal, because the next line indexes the list. The missing table gives one line for the whole
  // entity and not one per property.
  ASSERT_EQ(my.size(), 1);
  EXPECT_TRUE(my[0].contains(u"falta a tabela tabela_inexistente")) << my[0].toStdString();
}

// What does not match of the setting keys, one line each (PostgreSQL: the settings are the till's).
QStringList DiferencasChaves(std::span<const config::TChaveConfig> chaves, const Esquema& esquema)
{
  using config::TTipoConfig;
  QStringList r;
  for (const config::TChaveConfig& k : chaves) {
    // Any value other than Configuracao is taken as configuracao2, so a third table in the
    // enumeration needs a change here and in the test of the defaults.
    const QString tabela = k.Tabela == config::TTabelaConfig::Configuracao ? QStringLiteral("configuracao")
                                                                           : QStringLiteral("configuracao2");
    const QString nome = QString::fromLatin1(k.Nome);
    const auto t = esquema.find(tabela);
    // Stays null when the table is missing as well as when the column is, and both cases give the
    // same "falta a coluna" line.
    const Coluna* c = nullptr;
    if (t != esquema.end())
      if (const auto i = t->second.find(nome); i != t->second.end()) c = &i->second;
    if (!c) {
      r << "falta a coluna " + tabela + "." + nome;
      continue;
    }
    const QString& tipo = c->tipo;
    // Starts false and the switch has no default, so a key kind without a case is reported and not
    // passed silently.
    bool ok = false;
    switch (k.Tipo) {
    case TTipoConfig::Logico: ok = tipo == u"boolean"; break;
    case TTipoConfig::Inteiro: ok = tipo == u"integer" || tipo == u"smallint"; break;
    // A numeric key may also rest on a whole-number column, whereas a whole-number key refuses a
    // column with decimals.
    case TTipoConfig::Numero:
      ok = tipo == u"numeric" || tipo == u"double precision" || tipo == u"integer" || tipo == u"smallint";
      break;
    case TTipoConfig::Texto: ok = tipo == u"character varying" || tipo == u"text" || tipo == u"character"; break;
    case TTipoConfig::Binario: ok = tipo == u"bytea"; break;
    }
    if (!ok) r << tabela + "." + nome + " é " + tipo + QStringLiteral(", não do tipo da chave %1").arg(int(k.Tipo));
  }
  return r;
}

TEST(ChavesConfig, EveryDeclaredSettingIsAColumnOfItsTableOfItsType)
{
  ASSERT_GT(std::size(config::ChavesConfig), 0u);
  const QStringList problemas = DiferencasChaves(config::ChavesConfig, EsquemaPg());
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
  // Each name once, so a reader never gets the first of two.
  QStringList nomes;
  // Names are compared across both tables: the same name declared once for configuracao and once
  // for configuracao2 counts as a duplicate.
  for (const config::TChaveConfig& k : config::ChavesConfig)
    nomes << QString::fromLatin1(k.Nome);
  EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), nomes.size());
}

// A settings row made with nothing named holds the defaults the option pages give, and every key reads a
// null as the value such a row holds, so a shop without the column set behaves as a new shop. The settings
// rows are the till's: PostgreSQL only (the cloud side keeps its settings as key/value rows).
TEST(ChavesConfig, ANewSettingsRowHoldsTheDefaultsAndEveryKeyReadsNullAsThem)
{
  struct Padrao {
    const char* tabela;
    const char* coluna;
    double valor; // Booleans: 1 true
  };
  // Written out here rather than taken from ChavesConfig, so the schema's column defaults are held
  // against independent values; the key declarations are compared with the same row further down.
  static const Padrao padroes[] = {
      {"configuracao", "bkpaofecharpdv", 1},
      {"configuracao", "senhaimportaritenspdv", 1},
      {"configuracao", "pdvimportapagamentopedido", 1},
      {"configuracao", "baixarpedidoimportadolc", 1},
      {"configuracao", "pdvexibirdescontoacrescimoitem", 1},
      {"configuracao", "pdvimprimiemumalinha", 1},
      {"configuracao", "descontomaximovendapdv", 0},
      {"configuracao", "pdvtavaentrega", 0},
      {"configuracao", "rel_larguralogo", 200},
      {"configuracao", "rel_algutalogo", 100},
      {"configuracao", "rel_danfcasasdecimais", 3},
      {"configuracao", "rel_largura", 302},
      {"configuracao", "rel_margemtopo", 50},
      {"configuracao", "rel_margemfundo", 400},
      {"configuracao", "rel_margemesquerda", 2},
      {"configuracao", "rel_margemdireita", 2},
      {"configuracao2", "pdvalertamoleveepagueefetivar", 1},
      {"configuracao2", "pdvalertapromoleveepague", 1},
      {"configuracao2", "pdvimprimirguiaentrega", 1},
      {"configuracao2", "pdvrelpedido_exibir_desconto", 1},
      {"configuracao2", "pdvrelpedido_exibir_acrescimo", 1},
      {"configuracao2", "pdvreceberduasvias", 1},
      {"configuracao2", "pdv_senha_adm_visualizarvendas", 1},
      {"configuracao2", "pdv_senhaadm_cancelaritem_importado", 1},
      {"configuracao2", "pdvemailssl", 1},
      {"configuracao2", "pdv_valorficoaberturacaixa", 0},
      {"configuracao2", "pdv_adicionais_colunas", 3},
      {"configuracao2", "pdv_adicionais_linhas", 2},
      {"configuracao2", "pdvtamanhofonteprodutocupom", 7},
      {"configuracao2", "pdv_tempoinatividadecancelarvenda_autoatendimento", 3},
      {"configuracao2", "pdv_tempoexibicaoalerta_autoatendimento", 0},
      {"configuracao2", "pdvtouchcolunasgrupo", 3},
      {"configuracao2", "pdvtouchlinhasgrupo", 3},
      {"configuracao2", "aa_segundos_foto_iniciovenda", 3},
  };
  static const std::tuple<const char*, const char*, const char*> textos[] = {
      {"configuracao", "pdvmsgtrocosolidario", "Obrigado Por Doar Seu Troco Para Campanha Troco Solidário"},
      {"configuracao2", "pdvjustificativacancelamentoautoatendimento",
       "Venda Cancelada Pelo Cliente no Auto Atendimento"},
  };
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  // The rows are inserted just to read the column defaults. The rollback below takes them out
  // again, so the shared test schema keeps no extra settings row.
  c->StartTransaction();
  // table -> column -> the new row's value (null: absent)
  std::map<QString, std::map<QString, QString>> nova;
  // "returning *" hands back the inserted row with its defaults filled in. Null columns are left
  // out of `nova`, so a lookup that finds nothing means null, while an empty text is kept as a
  // value.
  for (const char* tabela : {"configuracao", "configuracao2"}) {
    db::Query q(c.get());
    q.SetSQL(QStringLiteral("insert into %1 default values returning *").arg(QLatin1String(tabela)));
    q.Open();
    ASSERT_FALSE(q.Eof()) << tabela;
    for (int i = 0; i < q.FieldCount(); ++i)
      if (!q.Fields(i).IsNull()) nova[tabela][q.Fields(i).FieldName().toLower()] = q.Fields(i).AsString();
  }
  c->Rollback();
  // Turns a stored text into a number comparable with the lists: "true" or "t" gives 1, "false" or
  // "f" gives 0, and "302" gives 302. A null or unknown column gives nullopt, which keeps it apart
  // from a real 0.
  const auto valor = [&](const QString& tabela, const QString& coluna) -> std::optional<double> {
    const auto& linha = nova[tabela];
    const auto v = linha.find(coluna);
    if (v == linha.end()) return std::nullopt;
    const QString t = v->second.toLower();
    if (t == u"true" || t == u"t") return 1.0;
    if (t == u"false" || t == u"f") return 0.0;
    return v->second.toDouble();
  };
  QStringList problemas;
  for (const Padrao& p : padroes) {
    const auto v = valor(QString::fromLatin1(p.tabela), QString::fromLatin1(p.coluna));
    // Null is a failure even where 0 is expected: pdvtavaentrega must hold a stored 0. The exact
    // comparison of doubles works because the expected values are whole numbers.
    if (!v || *v != p.valor)
      problemas << QStringLiteral("%1.%2: nova linha %3, esperado %4")
                       .arg(QLatin1String(p.tabela), QLatin1String(p.coluna),
                            v ? QString::number(*v) : QStringLiteral("null"), QString::number(p.valor));
  }
  for (const auto& [tabela, coluna, texto] : textos)
    EXPECT_EQ(nova[QString::fromLatin1(tabela)][QString::fromLatin1(coluna)], QString::fromUtf8(texto)) << coluna;
  using config::TTipoConfig;
  for (const config::TChaveConfig& k : config::ChavesConfig) {
    // Padrao is compared as a number, so text and binary keys are passed over.
    if (k.Tipo != TTipoConfig::Logico && k.Tipo != TTipoConfig::Inteiro && k.Tipo != TTipoConfig::Numero) continue;
    const QString tabela = k.Tabela == config::TTabelaConfig::Configuracao ? QStringLiteral("configuracao")
                                                                           : QStringLiteral("configuracao2");
    const auto v = valor(tabela, QString::fromLatin1(k.Nome));
    // When the new row itself holds null there is no stored value to contradict the key's default,
    // so the key is skipped. Otherwise both must agree, or a shop with a null column would behave
    // differently from a new one.
    if (v && *v != k.Padrao)
      problemas << QStringLiteral("chave %1.%2 lê null como %3, a nova linha tem %4")
                       .arg(tabela, QLatin1String(k.Nome), QString::number(k.Padrao), QString::number(*v));
  }
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
}

// The check itself: a misspelt column, a column of the other table and a wrong type are each named.
TEST(ChavesConfig, TheCheckNamesEveryMismatch)
{
  using config::TTabelaConfig;
  using config::TTipoConfig;
  const config::TChaveConfig erradas[] = {
      {TTabelaConfig::Configuracao, "supervisro", TTipoConfig::Logico},
      {TTabelaConfig::Configuracao, "conferenciapdv", TTipoConfig::Logico}, // of configuracao2
      {TTabelaConfig::Configuracao, "pdvtavaentrega", TTipoConfig::Logico}, // a number
      {TTabelaConfig::Configuracao, "supervisor", TTipoConfig::Logico},     // right
  };
  const QStringList r = DiferencasChaves(erradas, EsquemaPg());
  // The lines follow the order of the keys, and the correct fourth key adds none. conferenciapdv
  // is searched in the table its key names and nowhere else, which is why it is missing. The
  // closing 0 is the enumeration value of Logico.
  EXPECT_EQ(r, (QStringList{"falta a coluna configuracao.supervisro", "falta a coluna configuracao.conferenciapdv",
                            "configuracao.pdvtavaentrega é numeric, não do tipo da chave 0"}));
}

} // namespace

} // namespace test_mapeamento
