/*
 * Passes each static call on to one shared TJsonBrObject.
 */
#include "persistence/jsonbr.h"

#include "persistence/bvEntidade.h"

namespace bv {

const TJsonBrObject& TJsonBr::Object()
{
  // Built on the first call; C++ guards that first construction across threads.
  static const TJsonBrObject shared;
  return shared;
}

QString TJsonBr::ObjectToJsonString(const TbvEntidade* AObject, bool AStoreClassName)
{
  return Object().ObjectToJson(AObject, AStoreClassName);
}

void TJsonBr::JsonToObject(const QString& AJson, TbvEntidade* AObject)
{
  // The bool result is dropped here; a value that does not fit still raises.
  Object().JsonToObject(AObject, AJson);
}

std::unique_ptr<std::vector<std::unique_ptr<TbvEntidade>>> TJsonBr::JsonToObjectList(const QString& AJson,
                                                                                     const EntityMeta& AType)
{
  return Object().JsonToObjectList(AJson, AType);
}

} // namespace bv
