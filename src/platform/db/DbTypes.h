#pragma once
// Enumerations shared by connections, queries, fields and parameters.
#include <QString>
#include <cstdint>

namespace bv::db {

// Kind of a field or parameter value.
enum TFieldType {
  ftUnknown,
  ftString,
  ftWideString,
  ftFixedChar,
  ftMemo,
  ftWideMemo,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftWord,
  ftAutoInc,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftFMTBcd,
  ftDate,
  ftTime,
  ftDateTime,
  ftTimeStamp,
  ftBlob,
  ftGraphic,
  ftBytes,
  ftVarBytes,
  ftGuid,
};

const char* FieldTypeName(TFieldType t);
bool IsTextType(TFieldType t);     // strings, memos, GUID
bool IsIntegerType(TFieldType t);  // small, integer, large, word, auto-increment
bool IsFloatType(TFieldType t);    // float, currency, BCD
bool IsDateTimeType(TFieldType t); // date, time, date-time, timestamp
bool IsBinaryType(TFieldType t);   // blob, graphic, bytes
bool IsBlobType(TFieldType t);     // memos and binary large objects

// Kinds of statement-monitor events, in this order.
enum TTraceFlag {
  tfQPrepare,
  tfQExecute,
  tfQFetch,
  tfError,
  tfStmt,
  tfConnect,
  tfTransact,
  tfBlob,
  tfService,
  tfMisc,
  tfParams,
  tfObjDestroy,
  tfPool,
  tfQPipelined, // a statement sent in the round trip of the one traced before it
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// Options of Locate.
enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// Events that a dataset reports to its listeners (grids, data-aware edits).
enum class TDataEvent {
  DataSetChange, // opened, closed, refreshed, rows added or removed, order or filter changed
  Scroll,        // another row became current
  RecordChange,  // the current row's values changed (post, cancel)
  FieldChange,   // a field of the row being edited was set
  StateChange,   // browse, edit, insert, inactive
};

} // namespace bv::db
