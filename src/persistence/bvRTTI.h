#pragma once
#include <QString>

namespace bv {

// Process-wide cache of SQL fragments, keyed "Unit.Class|True|FieldsSelect" (dialect True for PostgreSQL).
// Never cleared; safe from any thread; answers a miss once the process is tearing down.
class TCacheMetaRTTI {
public:
  TCacheMetaRTTI() = delete;
  static bool Obter(const QString& AChave, QString& AValor);
  static void Guardar(const QString& AChave, const QString& AValor);
  // The key of one fragment of an entity in a dialect.
  static QString Chave(const QString& qualifiedName, bool IsPg, const QString& fragmento);
};

} // namespace bv
