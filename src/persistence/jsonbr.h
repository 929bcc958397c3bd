/*
 * Gives callers static JSON calls with no writer of their own; lists are written here, all else is
 * passed on.
 */
#pragma once
#include "persistence/jsonbr.builders.h"

namespace bv {

// Facade over one shared writer and reader.
class TJsonBr {
public:
  static QString ObjectToJsonString(const TbvEntidade* AObject, bool AStoreClassName = false);
  template <typename List>
  static QString ObjectListToJsonString(const List& AObjectList, bool AStoreClassName = false)
  {
    // An empty list leaves before anything is built.
    if (AObjectList.begin() == AObjectList.end()) return QStringLiteral("[]");
    QString out = QStringLiteral("[");
    bool first = true;
    for (const auto& item : AObjectList) {
      if (!first) out += QLatin1String(", ");
      first = false;
      // List elements must be pointer-like and not null, since each is dereferenced to get the
      // plain address that ObjectToJsonString takes.
      out += ObjectToJsonString(&*item, AStoreClassName);
    }
    return out + ']';
  }
  static void JsonToObject(const QString& AJson, TbvEntidade* AObject);
  static std::unique_ptr<std::vector<std::unique_ptr<TbvEntidade>>> JsonToObjectList(const QString& AJson,
                                                                                     const EntityMeta& AType);
  static const TJsonBrObject& Object();
};

} // namespace bv
