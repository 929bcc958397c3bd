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
  void AddValue(const Value& v);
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

// The document must be an object or an array; anything else, or an error anywhere, gives an undefined one.
TJsonParseResult ParseJson(const QString& text);

// Writes and reads objects as JSON. Member keys are the entities' column names.
class TJsonBrObject {
public:
  QString ObjectToJson(const TbvEntidade* AObject, bool AStoreClassName) const;
  // false for no object or a document that is neither object nor array.
  bool JsonToObject(TbvEntidade* AObject, const QString& AJson) const;
  // Nothing when the text is no array or an element does not fill.
  std::unique_ptr<std::vector<std::unique_ptr<TbvEntidade>>> JsonToObjectList(const QString& AJson,
                                                                              const EntityMeta& AType) const;

  static QString ValueToJson(const Value& AValue);
  static QString StringToJson(const QString& AText);
  static void StringToJson(const QString& AText, QString& out);
  static QString DynArrayStringToJson(const QList<QString>& AValue);
  static QString DynArrayIntegerToJson(const QList<int32_t>& AValue);
  static QString DynArrayDoubleToJson(const QList<double>& AValue);
  // The first value of the text: a document for an object or array, a plain value for a scalar.
  static Value JsonVariant(const QString& AJson);
  static Value JsonVariant(const QList<Value>& AValues);
  static QString DataToJson(const TJsonData& d);

  // Fills an object from a parsed document (members matched by column name, case-insensitive).
  bool JsonDataToObject(const TJsonData& d, TbvEntidade& o) const;

private:
  void WriteObject(const TbvEntidade& o, bool AStoreClassName, QString& out) const;
  void WriteProperty(const TbvEntidade& o, const PropertyMeta& p, QString& out) const;
  void WritePropertyValue(TbvEntidade& o, const PropertyMeta& p, const Value& v) const;
};

} // namespace bv
