#pragma once
// The compact JSON form of the dashboard's inner texts ("extras") and of re-serialised documents: no white
// space, every character below 32 or above 127 written as \uXXXX (upper-case hex), so the text is pure
// ASCII; whole floating values keep a fraction (10.0).
#include "persistence/jsonbr.builders.h"

#include <QString>

#include <memory>

namespace bv::dashboard {

// A parsed document written in that form; integers as read, floating values as above, or, with
// numerosDoDocumento, in the document's own general form (10, 1E15), so they keep the text it wrote.
QString JsonCodificado(const TJsonData& d, bool numerosDoDocumento = false);
// A nested document as a value of another.
Value ValorJson(std::shared_ptr<TJsonData> d);

// An object written key by key, in the order of the calls.
class TExtrasJson {
public:
  TExtrasJson& Inteiro(const char* chave, int64_t v);
  TExtrasJson& Logico(const char* chave, bool v);
  TExtrasJson& Numero(const char* chave, double v);
  TExtrasJson& Texto(const char* chave, const QString& v);
  QString Json() const { return texto_ + '}'; }

private:
  void Chave(const char* chave);
  QString texto_ = QStringLiteral("{");
};

} // namespace bv::dashboard
