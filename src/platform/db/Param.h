#pragma once
#include "platform/db/DbTypes.h"
#include "platform/rtl/Value.h"

#include <QAnyStringView>
#include <QString>
#include <vector>

namespace bv::db {

// One named statement parameter. The statement text refers to it as ":" followed by its name; the value
// is always sent to the server as a bound parameter. A null value binds SQL null; ftUnknown takes the kind
// from the value.
class Param {
public:
  Param() = default;
  explicit Param(const QString& nome, TFieldType type = ftUnknown, bv::Value value = bv::Value::Null())
      : nome_(nome), type_(type), value_(std::move(value))
  {
  }

  const QString& Nome() const { return nome_; }
  const QString& Name() const { return nome_; }
  TFieldType DataType() const { return type_; }
  void SetDataType(TFieldType t) { type_ = t; }
  const bv::Value& Value() const { return value_; }
  // Unassigned is stored as null.
  void SetValue(const bv::Value& v);
  bool IsNull() const { return value_.IsEmpty(); }
  // Null, data type kept.
  void Clear() { value_ = bv::Value::Null(); }

  // Typed setters: the data type becomes the setter's kind.
  void SetAsString(const QString& v) { Set(ftString, v); }
  void SetAsInteger(int32_t v) { Set(ftInteger, v); }
  void SetAsLargeInt(int64_t v) { Set(ftLargeint, v); }
  void SetAsFloat(double v) { Set(ftFloat, v); }
  void SetAsCurrency(Currency v) { Set(ftCurrency, v); }
  void SetAsBoolean(bool v) { Set(ftBoolean, v); }
  void SetAsDate(TDate v) { Set(ftDate, TDateTime(v)); }
  void SetAsTime(TTime v) { Set(ftTime, TDateTime(v)); }
  void SetAsDateTime(TDateTime v) { Set(ftDateTime, v); }
  void SetAsBytes(const QByteArray& v) { Set(ftBlob, v); }

  QString AsString() const { return value_.ToString(); }
  int32_t AsInteger() const { return value_.IsEmpty() ? 0 : value_.ToInt32(); }

private:
  void Set(TFieldType t, bv::Value v)
  {
    type_ = t;
    value_ = std::move(v);
  }

  QString nome_;
  TFieldType type_ = ftUnknown;
  bv::Value value_ = bv::Value::Null();
};

// The parameters of a statement, in order of first appearance in its text. Names compare without regard
// to letter case.
class Params {
public:
  int Count() const { return int(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  Param& operator[](int i) { return items_.at(size_t(i)); }
  const Param& operator[](int i) const { return items_.at(size_t(i)); }
  Param* Find(QAnyStringView name);
  const Param* Find(QAnyStringView name) const;
  int IndexOf(QAnyStringView name) const;
  // Raises EDatabaseError "Parâmetro '<name>' não encontrado" when the statement has none of that name.
  Param& ByName(QAnyStringView name);
  // Every value becomes null; names and types stay.
  void ClearValues();

  std::vector<Param>::iterator begin() { return items_.begin(); }
  std::vector<Param>::iterator end() { return items_.end(); }
  std::vector<Param>::const_iterator begin() const { return items_.begin(); }
  std::vector<Param>::const_iterator end() const { return items_.end(); }

  // Rebuilt from a statement's names, keeping type and value of names that were there before.
  void Rebuild(const QStringList& names);

private:
  std::vector<Param> items_;
};

} // namespace bv::db
