#pragma once
// Conversions between server cells, local values and field kinds (inside of the database layer).
#include "platform/db/Driver.h"

namespace bv::db::detail {

// The cell as a value of the column's kind; null for SQL null.
bv::Value CellValue(const Column& c, const char* p, int len);
// A value converted to a field's kind (unassigned and null become null). Raises EDatabaseError naming the
// field when it does not convert.
bv::Value CoerceTo(const bv::Value& v, TFieldType type, const QString& fieldName);

} // namespace bv::db::detail
