#pragma once
#include "persistence/bvBlob.h"
#include "persistence/bvNullable.h"

#include <QString>

class QDateTime;

namespace bv {

class EntityMeta;

// Root of every stored record: JSON, gzip text and file forms for any declared entity.
class TbvEntidade {
public:
  virtual ~TbvEntidade() = default;
  virtual const EntityMeta& ClassMeta() const = 0;

  QString ToJSON() const;
  // Fills the properties from a JSON object. Malformed JSON, a value of the wrong type (in nested objects
  // and list items too) or a document that is no object raise an error and leave the entity as it was,
  // its lists included; the literal null changes nothing.
  void Parse(const QString& psJSON);
  QString ToGzip() const;
  // Plain JSON is accepted too; an empty or blank result changes nothing.
  void ParseGzip(const QString& vGzip);
  // Writes the JSON beside the program as <Nome>_dd_mm_yyyy-hh_nn.json; returns the file name.
  QString SaveToFile(const QString& Nome) const;
  // The same, named after the moment given.
  QString SaveToFile(const QString& Nome, const QDateTime& Momento) const;
  void LoadFromFile(const QString& aFileName);

protected:
  TbvEntidade() = default;
  TbvEntidade(const TbvEntidade&) = default;
  TbvEntidade& operator=(const TbvEntidade&) = default;
};

// The folder the entity files go to: the program's own folder unless set (tests).
QString PastaEntidades();
void SetPastaEntidades(const QString& folder);

} // namespace bv

// Inside an entity class: the mapping declaration and its dynamic access.
#define BV_ENTIDADE                                                                                          \
public:                                                                                                      \
  static const bv::EntityMeta& Meta();                                                                       \
  const bv::EntityMeta& ClassMeta() const override                                                           \
  {                                                                                                          \
    return Meta();                                                                                           \
  }

// The descriptions every entity declaration uses.
#include "persistence/bvRTTIHelper.h"
