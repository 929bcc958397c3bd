#pragma once
#include <QList>
#include <QString>
#include <cstdint>

// The mapping declarations of an entity: its table and joins, and per property its columns, alias,
// format and markers, for PostgreSQL (Pg) and MySQL (My).
namespace bv {

struct Tabela {
  QString NamePg;
  QString NameMy;
  QString Alias;
};

struct RelacionamentoPg {
  QString Join;
};
struct RelacionamentoMy {
  QString Join;
};

struct Campo {
  QString NamePg;
  QString NameMy;
  QString AliasPg;
  QString AliasMy;
  QString JsonName;
};

// An empty MySQL table alias takes the PostgreSQL one.
Campo campo(const QString& aNamePg, const QString& aNameMY, const QString& aAliasPg = {},
            const QString& aAliasMy = {}, const QString& aJsonName = {});

struct AliasCampo {
  QString Alias;
};
inline AliasCampo aliasCampo(const QString& aAlias)
{
  return {aAlias};
}

struct FormatField {
  int MaxSize = 0;
  int Precision = 0;
  QString Mask;
  int MinSize = 0;

  // (MaxSize - Precision) "0", ".", Precision "0".
  QString GetNumericMask() const;
};
inline FormatField formatField(int aSize, int aPrecision)
{
  return {aSize, aPrecision, {}, 0};
}
inline FormatField formatField(const QString& aMask)
{
  return {0, 0, aMask, 0};
}
FormatField formatField(const QList<int>& aRange);

enum Marker : uint32_t {
  NoMarker = 0,
  PKPg = 1u << 0,
  PKMy = 1u << 1,
  FKPg = 1u << 2,
  FKMy = 1u << 3,
  IgnorePg = 1u << 4,
  IgnoreMy = 1u << 5,
  AutoIncPG = 1u << 6,
  AutoIncMy = 1u << 7,
  CampoJoinPg = 1u << 8,
  CampoJoinMy = 1u << 9,
  PfxPg = 1u << 10,
  PfxMy = 1u << 11,
  VazioNull = 1u << 12,
  DoubleZeroNull = 1u << 13,
  BooleanFalseNull = 1u << 14,
  FotoBytea = 1u << 15,
  Segredo = 1u << 16, // a credential: never written to JSON
};
constexpr Marker operator|(Marker a, Marker b)
{
  return Marker(uint32_t(a) | uint32_t(b));
}

const char* MarkerName(Marker m);

} // namespace bv
