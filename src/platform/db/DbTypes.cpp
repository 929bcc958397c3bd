/*
 * Sorts field and parameter kinds into groups and gives each enumerator its name as text. The
 * functions depend on their argument alone and share no state. The groups overlap instead of
 * dividing the kinds: memos are both text and blob, ftBlob and ftGraphic are both binary and blob,
 * while ftBoolean and ftUnknown belong to none.
 */
#include "platform/db/DbTypes.h"

namespace bv::db {

const char* FieldTypeName(TFieldType t)
{
  switch (t) {
  case ftUnknown: return "ftUnknown";
  case ftString: return "ftString";
  case ftWideString: return "ftWideString";
  case ftFixedChar: return "ftFixedChar";
  case ftMemo: return "ftMemo";
  case ftWideMemo: return "ftWideMemo";
  case ftSmallint: return "ftSmallint";
  case ftInteger: return "ftInteger";
  case ftLargeint: return "ftLargeint";
  case ftWord: return "ftWord";
  case ftAutoInc: return "ftAutoInc";
  case ftBoolean: return "ftBoolean";
  case ftFloat: return "ftFloat";
  case ftCurrency: return "ftCurrency";
  case ftBCD: return "ftBCD";
  case ftFMTBcd: return "ftFMTBcd";
  case ftDate: return "ftDate";
  case ftTime: return "ftTime";
  case ftDateTime: return "ftDateTime";
  case ftTimeStamp: return "ftTimeStamp";
  case ftBlob: return "ftBlob";
  case ftGraphic: return "ftGraphic";
  case ftBytes: return "ftBytes";
  case ftVarBytes: return "ftVarBytes";
  case ftGuid: return "ftGuid";
  }
  // Reached only when t holds a number that is no enumerator, for instance after a cast. The
  // switch has no default, so compilers can warn when a new enumerator lacks a name.
  return "ftUnknown";
}

bool IsTextType(TFieldType t)
{
  switch (t) {
  case ftString:
  case ftWideString:
  case ftFixedChar:
  case ftMemo:
  case ftWideMemo:
  case ftGuid: return true;
  default: return false;
  }
}

bool IsIntegerType(TFieldType t)
{
  switch (t) {
  case ftSmallint:
  case ftInteger:
  case ftLargeint:
  case ftWord:
  case ftAutoInc: return true;
  default: return false;
  }
}

bool IsFloatType(TFieldType t)
{
  return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd;
}

bool IsDateTimeType(TFieldType t)
{
  return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp;
}

bool IsBinaryType(TFieldType t)
{
  return t == ftBlob || t == ftGraphic || t == ftBytes || t == ftVarBytes;
}

// Differs from IsBinaryType on both sides: ftBytes and ftVarBytes are not blobs, the memos are.
bool IsBlobType(TFieldType t)
{
  return t == ftBlob || t == ftGraphic || t == ftMemo || t == ftWideMemo;
}

} // namespace bv::db
