#include "persistence/bvAtributo.h"

namespace bv {

Campo campo(const QString& aNamePg, const QString& aNameMY, const QString& aAliasPg, const QString& aAliasMy,
            const QString& aJsonName)
{
  Campo c{aNamePg, aNameMY, aAliasPg, aAliasMy, aJsonName};
  if (!aAliasPg.isEmpty() && aAliasMy.isEmpty()) c.AliasMy = aAliasPg;
  return c;
}

FormatField formatField(const QList<int>& aRange)
{
  FormatField f;
  if (!aRange.isEmpty()) {
    f.MinSize = aRange.first();
    f.MaxSize = aRange.last();
  }
  return f;
}

QString FormatField::GetNumericMask() const
{
  return QString(qMax(0, MaxSize - Precision), '0') + '.' + QString(qMax(0, Precision), '0');
}

const char* MarkerName(Marker m)
{
  switch (m) {
  case PKPg: return "PKPg";
  case PKMy: return "PKMy";
  case FKPg: return "FKPg";
  case FKMy: return "FKMy";
  case IgnorePg: return "IgnorePg";
  case IgnoreMy: return "IgnoreMy";
  case AutoIncPG: return "AutoIncPG";
  case AutoIncMy: return "AutoIncMy";
  case CampoJoinPg: return "CampoJoinPg";
  case CampoJoinMy: return "CampoJoinMy";
  case PfxPg: return "PfxPg";
  case PfxMy: return "PfxMy";
  case VazioNull: return "VazioNull";
  case DoubleZeroNull: return "DoubleZeroNull";
  case BooleanFalseNull: return "BooleanFalseNull";
  case FotoBytea: return "FotoBytea";
  case Segredo: return "Segredo";
  default: return "?";
  }
}

} // namespace bv
