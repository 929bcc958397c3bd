// The mappings of the settings entities: their declared shape, and every mapped column present in the
// schema the program's update creates (PostgreSQL) and in the cloud-side table (MySQL).
#include "BancoConfig.h"
#include "entities/config/DTO.Configuracao.h"
#include "entities/config/DTO.Configuracao2.h"
#include "entities/config/DTO.ConfiguracaoNfce.h"
#include "maintenance/bvScript.h"
#include "support/bvTestDb.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace bv;

namespace {

struct Forma {
  std::map<PropKind, int> tipos;
  int ignoreMy = 0, ignorePg = 0, ambos = 0;
};

Forma FormaDe(const EntityMeta& m)
{
  Forma f;
  for (const auto& p : m.Props) {
    ++f.tipos[p.Kind];
    if (p.IsIgnoreMy()) ++f.ignoreMy;
    if (p.IsIgnorePg()) ++f.ignorePg;
    if (!p.IsIgnoreMy() && !p.IsIgnorePg()) ++f.ambos;
  }
  return f;
}

TEST(Mapeamento, DeclaredShapeOfTheThreeEntities)
{
  const EntityMeta& c1 = TConfiguracao::Meta();
  EXPECT_EQ(c1.QualifiedName(), QStringLiteral("DTO.Configuracao.TConfiguracao"));
  EXPECT_EQ(c1.GetTableName(true, true), QStringLiteral("configuracao c"));
  EXPECT_EQ(c1.GetTableName(false, false), QStringLiteral("config_empresas"));
  ASSERT_EQ(c1.Props.size(), 71u);
  Forma f = FormaDe(c1);
  EXPECT_EQ(f.tipos[PropKind::Boolean], 53);
  EXPECT_EQ(f.tipos[PropKind::Integer], 11);
  EXPECT_EQ(f.tipos[PropKind::String], 5);
  EXPECT_EQ(f.tipos[PropKind::Double], 2);
  EXPECT_EQ(f.ignoreMy, 54);
  EXPECT_EQ(f.ignorePg, 1);
  EXPECT_EQ(f.ambos, 16);
  EXPECT_TRUE(c1.Props[1].IsPKPg() && c1.Props[1].IsAutoIncPG() && c1.Props[1].IsIgnoreMy());
  EXPECT_TRUE(c1.Props[0].IsPKMy() && c1.Props[0].IsIgnorePg());

  const EntityMeta& c2 = TConfiguracao2::Meta();
  EXPECT_EQ(c2.GetTableName(true, true), QStringLiteral("configuracao2"));
  ASSERT_EQ(c2.Props.size(), 166u);
  f = FormaDe(c2);
  EXPECT_EQ(f.tipos[PropKind::Boolean], 102);
  EXPECT_EQ(f.tipos[PropKind::Integer], 31);
  EXPECT_EQ(f.tipos[PropKind::String], 24);
  EXPECT_EQ(f.tipos[PropKind::NullableInteger], 5);
  EXPECT_EQ(f.tipos[PropKind::Double], 2);
  EXPECT_EQ(f.tipos[PropKind::DateTime], 1);
  EXPECT_EQ(f.tipos[PropKind::AnsiString], 1);
  EXPECT_EQ(f.ignoreMy, 89);
  EXPECT_EQ(f.ignorePg, 1);
  EXPECT_EQ(f.ambos, 76);
  EXPECT_TRUE(c2.FindProperty(QStringLiteral("App_Logo_Relatorio"))->IsFotoBytea());

  const EntityMeta& c3 = TConfiguracaoNfce::Meta();
  EXPECT_EQ(c3.GetTableName(true, true), QStringLiteral("configuracaonfce c"));
  ASSERT_EQ(c3.Props.size(), 64u);
  f = FormaDe(c3);
  EXPECT_EQ(f.tipos[PropKind::String], 37);
  EXPECT_EQ(f.tipos[PropKind::Boolean], 21);
  EXPECT_EQ(f.tipos[PropKind::Integer], 6);
  EXPECT_EQ(f.ignoreMy + f.ignorePg, 0);
  const struct {
    const char* prop;
    int tamanho;
  } tamanhos[] = {{"Certificadocaminho", 250},
                  {"Senhacertificado", 30},
                  {"Justificativavendasempagamento", 100},
                  {"Senhapfx", 20},
                  {"TokenApiWhatsApp", 255},
                  {"Danftipo", 0},
                  {"Motivopadraocancelamento", 0},
                  {"CertificadoPfx", 0}};
  for (const auto& t : tamanhos)
    EXPECT_EQ(c3.FindProperty(QString::fromLatin1(t.prop))->GetFormatSize(), t.tamanho) << t.prop;
  EXPECT_TRUE(c3.FindProperty(QStringLiteral("CertificadoPfx"))->IsPfxPg());
  for (const auto& p : c3.Props)
    EXPECT_TRUE(p.GetNomeCampoMy().isEmpty()) << p.Name.toStdString();
}

// Column type of the schema that holds a property of the kind.
bool TipoCompativel(PropKind k, const QString& tipo, bool pfxOuFoto)
{
  if (pfxOuFoto) return tipo == u"bytea" || tipo == u"longblob";
  switch (NullableBaseKind(k)) {
  case PropKind::Boolean: return tipo == u"boolean" || tipo == u"tinyint";
  case PropKind::Integer: return tipo == u"integer" || tipo == u"int";
  case PropKind::Double: return tipo == u"numeric" || tipo == u"double";
  case PropKind::DateTime: return tipo.startsWith(u"timestamp") || tipo == u"datetime";
  case PropKind::String: return tipo == u"text" || tipo == u"character varying" || tipo == u"varchar";
  default: return false;
  }
}

void ConfereColunas(const EntityMeta& m, bool pg,
                    const std::function<std::map<QString, std::pair<QString, int>>()>& colunas)
{
  const auto cols = colunas();
  int conferidas = 0;
  for (const auto& p : m.Props) {
    if (p.IsIgnore(pg)) continue;
    const QString nome = p.GetNomeCampo(pg).toLower();
    auto it = cols.find(nome);
    ASSERT_NE(it, cols.end()) << m.QualifiedName().toStdString() << ": falta a coluna " << nome.toStdString()
                              << (pg ? " (PostgreSQL)" : " (MySQL)");
    EXPECT_TRUE(TipoCompativel(p.Kind, it->second.first, p.IsFotoBytea() || p.IsPfx(pg)))
        << nome.toStdString() << " é " << it->second.first.toStdString();
    if (pg && p.GetFormatSize() > 0 && it->second.first == u"character varying") {
      EXPECT_EQ(it->second.second, p.GetFormatSize()) << nome.toStdString();
    }
    ++conferidas;
  }
  EXPECT_GT(conferidas, 0);
}

TEST(Mapeamento, EveryPostgresColumnExistsAfterTheUpdate)
{
  auto colunasPg = [](const QString& tabela) {
    return [tabela] {
      std::map<QString, std::pair<QString, int>> r;
      bv::db::Query q(teste::Dm().GetConn());
      q.SetSQL(
          QStringLiteral("select column_name, data_type, coalesce(character_maximum_length, 0) from "
                         "information_schema.columns where table_schema = 'public' and table_name = :t"));
      q.ParamByName(QStringLiteral("t")).SetAsString(tabela);
      q.Open();
      for (; !q.Eof(); q.Next())
        r[q.Fields(0).AsString()] = {q.Fields(1).AsString(), q.Fields(2).AsInteger()};
      return r;
    };
  };
  ConfereColunas(TConfiguracao::Meta(), true, colunasPg(QStringLiteral("configuracao")));
  ConfereColunas(TConfiguracao2::Meta(), true, colunasPg(QStringLiteral("configuracao2")));
  ConfereColunas(TConfiguracaoNfce::Meta(), true, colunasPg(QStringLiteral("configuracaonfce")));
  // The columns the schema update's own statements and the Parts name beside the mapping.
  EXPECT_EQ(teste::Texto(
                QStringLiteral("select data_type || character_maximum_length from information_schema.columns "
                               "where table_name = 'configuracao' and column_name = 'versaobanco'")),
            QStringLiteral("character varying20"));
  EXPECT_EQ(teste::Texto(QStringLiteral("select data_type from information_schema.columns where table_name = "
                                        "'configuracao' and column_name = 'pdvlogodanfe'")),
            QStringLiteral("bytea"));
}

TEST(Mapeamento, EveryMySqlColumnExistsInConfigEmpresas)
{
  const auto& my = bvtest::My();
  bv::db::Connection c;
  c.SetProviderName(QStringLiteral("MySQL"));
  c.SetServer(my.host);
  c.SetPort(my.port);
  c.SetUsername(my.user);
  c.SetPassword(my.password);
  c.SetDatabase(my.database);
  QFile f(QStringLiteral(BV_SOURCE_DIR "/sql/mysql/config_empresas.sql"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bv::maint::TScriptExecutor script;
  script.SetConnection(&c);
  script.SQL() = QString::fromUtf8(f.readAll()).split(u'\n');
  EXPECT_EQ(script.Execute(), 0);
  auto colunasMy = [&] {
    std::map<QString, std::pair<QString, int>> r;
    bv::db::Query q(&c);
    q.SetSQL(
        QStringLiteral("select column_name, data_type from information_schema.columns where table_schema = "
                       "database() and table_name = 'config_empresas'"));
    q.Open();
    for (; !q.Eof(); q.Next())
      r[q.Fields(0).AsString().toLower()] = {q.Fields(1).AsString().toLower(), 0};
    return r;
  };
  ConfereColunas(TConfiguracao::Meta(), false, colunasMy);
  ConfereColunas(TConfiguracao2::Meta(), false, colunasMy);
  EXPECT_EQ(colunasMy().size(), 93u);
}

} // namespace
