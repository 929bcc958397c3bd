#pragma once
// A record's declared mapping compared property by property, in declaration order, with the table that
// describes it: each dialect's column, the PostgreSQL table alias, the field alias, the markers and the
// format size and decimals.
#include "persistence/bvRTTIHelper.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

namespace bvtest {

struct PropEsperada {
  const char *nome, *pg, *my, *alias, *marcas, *aliasCampo;
  int tamanho, casas;
};

inline void ConfereProps(const bv::EntityMeta& m, std::span<const PropEsperada> props)
{
  ASSERT_EQ(std::size_t(m.Props.size()), props.size());
  static const std::pair<const char*, bv::Marker> nomes[] = {
      {"PKPg", bv::PKPg},
      {"PKMy", bv::PKMy},
      {"AutoIncMy", bv::AutoIncMy},
      {"AutoIncPG", bv::AutoIncPG},
      {"FKPg", bv::FKPg},
      {"FKMy", bv::FKMy},
      {"IgnorePg", bv::IgnorePg},
      {"IgnoreMy", bv::IgnoreMy},
      {"CampoJoinPg", bv::CampoJoinPg},
      {"CampoJoinMy", bv::CampoJoinMy},
      {"VazioNull", bv::VazioNull},
      {"DoubleZeroNull", bv::DoubleZeroNull},
      {"BooleanFalseNull", bv::BooleanFalseNull}};
  for (std::size_t i = 0; i < props.size(); ++i) {
    const PropEsperada& e = props[i];
    const auto& p = m.Props[int(i)];
    SCOPED_TRACE(e.nome);
    EXPECT_EQ(p.Name, QLatin1String(e.nome));
    EXPECT_EQ(p.GetNomeCampoPg(), QLatin1String(e.pg));
    EXPECT_EQ(p.GetNomeCampoMy(), QLatin1String(e.my));
    EXPECT_EQ(p.GetAliasTabelaPg(), QLatin1String(e.alias));
    EXPECT_EQ(p.GetAliasCampo(), QLatin1String(e.aliasCampo));
    const QStringList marcas = QString::fromLatin1(e.marcas).split(u' ', Qt::SkipEmptyParts);
    for (const auto& [nome, marca] : nomes)
      EXPECT_EQ(p.Has(marca), marcas.contains(QLatin1String(nome))) << nome;
    EXPECT_EQ(p.GetFormatSize(), e.tamanho);
    EXPECT_EQ(p.GetFormatPrecision(), e.casas);
  }
}

using AliasMy = std::pair<const char*, const char*>; // property, its MySQL table alias

// The MySQL side's table alias of each property, the row's own but for those named in `outros`, and the
// properties stored as pictures in the database: exactly those named in `fotos`.
inline void ConfereAliasMyEFotos(const bv::EntityMeta& m, std::span<const PropEsperada> props,
                                 std::span<const AliasMy> outros = {}, std::span<const char* const> fotos = {})
{
  for (std::size_t i = 0; i < std::min(std::size_t(m.Props.size()), props.size()); ++i) {
    const auto& p = m.Props[int(i)];
    QLatin1String esperado(props[i].alias);
    for (const auto& [nome, alias] : outros)
      if (p.Name == QLatin1String(nome)) esperado = QLatin1String(alias);
    EXPECT_EQ(p.GetAliasTabelaMy(), esperado) << p.Name.toStdString();
  }
  for (const auto& p : m.Props) {
    bool foto = false;
    for (const char* f : fotos) foto = foto || p.Name == QLatin1String(f);
    EXPECT_EQ(p.IsFotoBytea(), foto) << p.Name.toStdString();
  }
}

} // namespace bvtest
