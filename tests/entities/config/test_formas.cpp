// The declared shape of the settings entities: kinds, markers and sizes of their properties.
#include "entities/config/DTO.Configuracao.h"
#include "entities/config/DTO.Configuracao2.h"
#include "entities/config/DTO.ConfiguracaoNfce.h"

#include <gtest/gtest.h>
#include <map>

namespace test_formas {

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
  // The cloud's row is the company's row of the shared table; each dialect has its own key.
  EXPECT_EQ(c2.GetTableName(false, false), QStringLiteral("config_empresas"));
  EXPECT_EQ(c2.Props[0].GetNomeCampoPg(), QStringLiteral("codconfiguracao"));
  EXPECT_TRUE(c2.Props[0].IsPKPg() && c2.Props[0].IsIgnoreMy() && !c2.Props[0].IsPKMy());
  EXPECT_EQ(c2.Props[1].GetNomeCampoMy(), QStringLiteral("empresa_id"));
  EXPECT_TRUE(c2.Props[1].IsPKMy() && c2.Props[1].IsIgnorePg() && !c2.Props[1].IsPKPg());
  // The MySQL column is the PostgreSQL one, except for the four table settings and the one of the
  // app's table exit, which have none; no property turns empty or zero values into nulls.
  for (size_t i = 0; i < c2.Props.size(); ++i) {
    const auto& p = c2.Props[i];
    SCOPED_TRACE(p.Name.toStdString());
    const bool semMy = i == 2 || i == 3 || i == 4 || i == 5 || i == 9;
    EXPECT_EQ(p.GetNomeCampoMy(), semMy ? QString() : p.GetNomeCampoPg());
    if (semMy) EXPECT_TRUE(p.IsIgnoreMy());
    EXPECT_FALSE(p.IsVazioNull() || p.IsDoubleZeroNull() || p.IsBooleanFalseNull() || p.IsAutoIncPG() ||
                 p.IsAutoIncMy() || p.IsFKPg() || p.IsFKMy());
  }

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

} // namespace

} // namespace test_formas
