#pragma once
#include "platform/db/DbTypes.h"
#include "platform/rtl/Value.h"

#include <QByteArray>
#include <QString>

namespace bv::db {

class Query;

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

  bool IsNull() const;
  QString AsString() const;
  int32_t AsInteger() const;
  int64_t AsLargeInt() const;
  double AsFloat() const;
  Currency AsCurrency() const; // exact from numeric text
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  QByteArray AsBytes() const; // raw bytes; text as UTF-8
  // The value in the field's kind; null for a null.
  bv::Value AsValue() const;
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
