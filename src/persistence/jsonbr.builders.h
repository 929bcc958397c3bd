#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Value.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace bv {

class TbvEntidade;
class EntityMeta;
class PropertyMeta;

class EJsonBrException : public Exception {
public:
  using Exception::Exception;
};

enum class TJsonTypeKind : uint8_t { jtkUndefined = 0, jtkObject = 1, jtkArray = 2 };

// A parsed JSON object or array. Values are null, Boolean, 64-bit integer, double, text, or a nested
// TJsonData carried as a Value object.
class TJsonData final : public ValueObject {
public:
  TJsonTypeKind FVKind = TJsonTypeKind::jtkUndefined;
  int FVCount = 0;
  QList<QString> FNames;
  QList<Value> FValues;

  QString ToText() const override;

  void AddNameValue(const QString& name, const Value& v);
  void AddNameValue(QString&& name, Value&& v);
  void AddValue(const Value& v);
  void AddValue(Value&& v);
  int NameIndex(const QString& name) const;
  Value GetValueByName(const QString& name) const;
  void SetValueByName(const QString& name, const Value& v);
};

// The nested document a value holds, or nullptr.
const TJsonData* JsonDataOf(const Value& v);

// Limits on documents from outside.
constexpr int kJsonMaxDepth = 128;
constexpr qsizetype kJsonMaxLength = 256LL * 1024 * 1024;

struct TJsonParseResult {
  std::shared_ptr<TJsonData> data; // kind jtkUndefined on error
  QString error;                   // why and where it failed; empty when it parsed
};

// The document must be an object or an array; anything else, or an error anywhere (trailing content
// included), gives an undefined one.
TJsonParseResult ParseJson(const QString& text);

// What reading a document into an object came to.
enum class TJsonFill : uint8_t {
  Filled,    // an object document, every value taken over
  Null,      // the literal null: nothing to do
  NotObject, // valid JSON that is no object
  Malformed  // not JSON (the reason and position are given)
};

// Writes and reads objects as JSON. Member keys are the entities' column names. Documents are read as
// RFC 8259 has them (one value, nothing after it), member names also unquoted ({a:1}, {a=1}).
class TJsonBrObject {
public:
  QString ObjectToJson(const TbvEntidade* AObject, bool AStoreClassName) const;
  // Fills an object from a document (members matched by column name, case-insensitive). All or nothing:
  // the object takes the values over only when the document is valid and every value fits its property;
  // a value that does not fit raises its error naming the property, and leaves the object as it was.
  TJsonFill FillObject(TbvEntidade& AObject, const QString& AJson, QString& AError) const;
  // false for no object, malformed JSON or a document that is no object (the object stays as it was); true
  // for an object document taken over and for the literal null, which applies nothing.
  bool JsonToObject(TbvEntidade* AObject, const QString& AJson) const;
  // Nothing when the text is malformed or no array; an element that is no object, or a value that does
  // not fit, raises.
  std::unique_ptr<std::vector<std::unique_ptr<TbvEntidade>>> JsonToObjectList(const QString& AJson,
                                                                              const EntityMeta& AType) const;

  static QString ValueToJson(const Value& AValue);
  static QString StringToJson(const QString& AText);
  static void StringToJson(const QString& AText, QString& out);
  static QString DynArrayStringToJson(const QList<QString>& AValue);
  static QString DynArrayIntegerToJson(const QList<int32_t>& AValue);
  // Not a number and the infinities have no JSON form: they are written as null.
  static QString DynArrayDoubleToJson(const QList<double>& AValue);
  // The first value of the text: a document for an object or array, a plain value for a scalar.
  static Value JsonVariant(const QString& AJson);
  static Value JsonVariant(const QList<Value>& AValues);
  static QString DataToJson(const TJsonData& d);

private:
  void WriteObject(const TbvEntidade& o, bool AStoreClassName, QString& out) const;
  // The value of one property read and appended as its JSON; a failure names the property. A nested
  // object carries its class name as the object holding it does.
  void ReadPropertyValue(const TbvEntidade& o, const PropertyMeta& p, bool AStoreClassName, QString& out) const;
};

} // namespace bv
