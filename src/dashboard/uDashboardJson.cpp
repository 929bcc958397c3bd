/*
 * Writes JSON text in two ways that share the same string and number helpers. JsonCodificado walks
 * a parsed document recursively, while TExtrasJson appends key by key to a text that begins with
 * its opening brace. Sharing the helpers keeps escapes and number forms alike in both.
 */
#include "dashboard/uDashboardJson.h"

#include "platform/rtl/FloatText.h"

#include <QLocale>

#include <cmath>

namespace bv::dashboard {

namespace {

void Texto(const QString& s, QString& out)
{
  static const char* const kHex = "0123456789ABCDEF";
  out += '"';
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u == '"' || u == '\\') {
      out += '\\';
      out += c;
    } else if (u < 32 || u > 127) {
      out += QLatin1String("\\u");
      out += QChar(kHex[(u >> 12) & 15]);
      out += QChar(kHex[(u >> 8) & 15]);
      out += QChar(kHex[(u >> 4) & 15]);
      out += QChar(kHex[u & 15]);
    } else {
      out += c;
    }
  }
  out += '"';
}

// JSON has no infinity or NaN, so those become null. 10 gives "10" and then "10.0"; a text with an
// exponent, such as 1e+20, stays as it is.
void Numero(double v, QString& out)
{
  if (!std::isfinite(v)) {
    out += QLatin1String("null");
    return;
  }
  QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
  if (!t.contains('.') && !t.contains('e')) t += QLatin1String(".0");
  out += t;
}

void Escreve(const Value& v, QString& out, bool comoDocumento);

void Escreve(const TJsonData& d, QString& out, bool comoDocumento)
{
  const bool objeto = d.FVKind == TJsonTypeKind::jtkObject;
  out += objeto ? '{' : '[';
  for (int i = 0; i < d.FValues.size(); ++i) {
    if (i > 0) out += ',';
    if (objeto) {
      Texto(d.FNames.value(i), out);
      out += ':';
    }
    Escreve(d.FValues[i], out, comoDocumento);
  }
  out += objeto ? '}' : ']';
}

void Escreve(const Value& v, QString& out, bool comoDocumento)
{
  if (v.IsEmpty()) {
    out += QLatin1String("null");
  } else if (const TJsonData* d = JsonDataOf(v)) {
    Escreve(*d, out, comoDocumento);
  } else if (v.Type() == ValueType::Boolean) {
    out += v.ToBool() ? QLatin1String("true") : QLatin1String("false");
  } else if (v.Type() == ValueType::Int32 || v.Type() == ValueType::Int64) {
    // Integers must be caught before the IsNumeric tests, or 10 would come out as 10.0.
    out += QString::number(v.ToInt64());
  } else if (v.IsNumeric() && comoDocumento) {
    out += FloatToStrGeneral(v.ToDouble());
  } else if (v.IsNumeric()) {
    Numero(v.ToDouble(), out);
  } else {
    Texto(v.ToString(), out);
  }
}

} // namespace

QString JsonCodificado(const TJsonData& d, bool numerosDoDocumento)
{
  QString out;
  Escreve(d, out, numerosDoDocumento);
  return out;
}

Value ValorJson(std::shared_ptr<TJsonData> d)
{
  return Value(std::shared_ptr<const ValueObject>(std::move(d)));
}

void TExtrasJson::Chave(const char* chave)
{
  // The text starts as "{", so a length of 1 means that no key is written yet and no comma is due.
  if (texto_.size() > 1) texto_ += ',';
  dashboard::Texto(QString::fromUtf8(chave), texto_);
  texto_ += ':';
}

TExtrasJson& TExtrasJson::Inteiro(const char* chave, int64_t v)
{
  Chave(chave);
  texto_ += QString::number(v);
  return *this;
}

TExtrasJson& TExtrasJson::Logico(const char* chave, bool v)
{
  Chave(chave);
  texto_ += v ? QLatin1String("true") : QLatin1String("false");
  return *this;
}

TExtrasJson& TExtrasJson::Numero(const char* chave, double v)
{
  Chave(chave);
  dashboard::Numero(v, texto_);
  return *this;
}

TExtrasJson& TExtrasJson::Texto(const char* chave, const QString& v)
{
  Chave(chave);
  dashboard::Texto(v, texto_);
  return *this;
}

} // namespace bv::dashboard
