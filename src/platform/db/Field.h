#pragma once
#include "platform/db/DbTypes.h"
#include "platform/rtl/Value.h"

#include <QByteArray>
#include <QString>

namespace bv::db {

class Query;

// A cell of a query's current row: a value set locally, or the server's bytes (p null: SQL null).
struct CellRef {
  const bv::Value* val = nullptr;
  const char* p = nullptr;
  int len = 0;
  bool IsNull() const { return val ? val->IsEmpty() : p == nullptr; }
};

// One cell of a column on the current row, found once: a reader that asks whether it is null and then
// reads it looks the row up once. Valid until the query moves or changes.
class FieldValue {
public:
  TFieldType DataType() const;
  bool IsNull() const { return c_.IsNull(); }
  QString AsString() const;
  int32_t AsInteger() const;
  int64_t AsLargeInt() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  QByteArray AsBytes() const;
  bv::Value AsValue() const;

private:
  friend class Field;
  FieldValue(const Query* q, int index, CellRef c) : q_(q), index_(index), c_(c) {}
  const Query* q_;
  int index_;
  CellRef c_;
};

// A column of an open query, read on the query's current row. Values are converted on demand from the
// server's text; a null reads as the empty text, 0, false or the zero date.
class Field {
public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const QString& FieldName() const;
  const QString& Name() const { return FieldName(); }
  TFieldType DataType() const;
  int Size() const;      // characters of a sized text column, 0 otherwise
  int Precision() const; // numeric columns
  int Scale() const;
  int Index() const { return index_; }
  Query& DataSet() const { return *q_; }
  // A field that a Post cannot write: computed, from another table than the one being edited, generated.
  bool ReadOnly() const;
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool IsBlob() const { return IsBlobType(DataType()); }

  // The cell of the current row, for more than one question about it.
  FieldValue Read() const;
  bool IsNull() const;
  QString AsString() const { return Read().AsString(); }
  int32_t AsInteger() const { return Read().AsInteger(); }
  int64_t AsLargeInt() const { return Read().AsLargeInt(); }
  double AsFloat() const { return Read().AsFloat(); }
  Currency AsCurrency() const { return Read().AsCurrency(); } // exact from numeric text
  TDateTime AsDateTime() const { return Read().AsDateTime(); }
  bool AsBoolean() const { return Read().AsBoolean(); }
  QByteArray AsBytes() const { return Read().AsBytes(); } // raw bytes; text as UTF-8
  // The value in the field's kind; null for a null.
  bv::Value AsValue() const { return Read().AsValue(); }
  bv::Value Value() const { return AsValue(); }

  // Setters: only while the query is in edit or insert mode. The value is converted to the field's kind.
  void SetAsString(const QString& v);
  void SetAsInteger(int32_t v);
  void SetAsLargeInt(int64_t v);
  void SetAsFloat(double v);
  void SetAsCurrency(Currency v);
  void SetAsDateTime(TDateTime v);
  void SetAsBoolean(bool v);
  void SetAsBytes(const QByteArray& v);
  void SetValue(const bv::Value& v); // null or unassigned: SQL null
  void Clear();

private:
  friend class Query;
  Field(Query* q, int index) : q_(q), index_(index) {}

  Query* q_;
  int index_;
  bool readOnly_ = false;
};

} // namespace bv::db
