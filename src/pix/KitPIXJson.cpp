#include "pix/KitPIXJson.h"

#include "persistence/jsonbr.builders.h"
#include "pix/KitPIXUtil.h"

#include <cmath>

namespace kit::pix {

// Limits on a provider's answer.
constexpr qsizetype kTamanhoMaximoJson = 8 * 1024 * 1024;

// Texts up to this size are first read directly into the tree.
constexpr qsizetype kTamanhoLeituraDireta = 64 * 1024;
constexpr int kProfundidadeLeituraDireta = 32;

struct ConverteJson {
  // The direct reading of the plain JSON a provider answers, with no tree in between: objects, arrays,
  // texts without escapes, integers of up to 18 digits, true, false and null, by the grammar of RFC 8259.
  // Anything else (an escape, a fraction or exponent, a deep nesting, any fault) gives up, and the text
  // goes to the persistence layer's reader, which reads it to the same tree or tells why not.
  struct Cursor {
    const char16_t* s;
    qsizetype n;
    qsizetype i = 0;
    char16_t Atual() const { return i < n ? s[i] : 0; }
    void Brancos()
    {
      while (i < n && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t'))
        ++i;
    }
  };
  static bool Digito(char16_t c) { return c >= '0' && c <= '9'; }
  // A text from its opening quote.
  static bool TextoDireto(Cursor& c, QString& out)
  {
    const qsizetype de = ++c.i;
    for (; c.i < c.n; ++c.i) {
      const char16_t ch = c.s[c.i];
      if (ch == '"') {
        out = QString(reinterpret_cast<const QChar*>(c.s + de), c.i - de);
        ++c.i;
        return true;
      }
      if (ch == '\\' || ch < 0x20) return false;
    }
    return false;
  }
  static bool Literal(Cursor& c, const char* palavra)
  {
    for (; *palavra; ++palavra, ++c.i)
      if (c.Atual() != char16_t(*palavra)) return false;
    return true;
  }
  static bool InteiroDireto(Cursor& c, TKitJson& v)
  {
    const bool negativo = c.Atual() == '-';
    if (negativo) ++c.i;
    const qsizetype de = c.i;
    if (!Digito(c.Atual())) return false;
    if (c.s[c.i] == '0') {
      ++c.i;
    } else {
      while (Digito(c.Atual()))
        ++c.i;
    }
    const char16_t depois = c.Atual();
    if (Digito(depois) || depois == '.' || depois == 'e' || depois == 'E' || c.i - de > 18) return false;
    int64_t x = 0;
    for (qsizetype k = de; k < c.i; ++k)
      x = x * 10 + (c.s[k] - '0');
    v.tipo_ = TKitJson::Tipo::Inteiro;
    v.inteiro_ = negativo ? -x : x;
    return true;
  }
  static bool ValorDireto(Cursor& c, TKitJson& v, int profundidade)
  {
    c.Brancos();
    switch (c.Atual()) {
    case '"': v.tipo_ = TKitJson::Tipo::Texto; return TextoDireto(c, v.texto_);
    case '{':
    case '[': return ConteinerDireto(c, v, profundidade + 1);
    case 't': v.tipo_ = TKitJson::Tipo::Logico; v.logico_ = true; return Literal(c, "true");
    case 'f': v.tipo_ = TKitJson::Tipo::Logico; return Literal(c, "false");
    case 'n': return Literal(c, "null");
    default: return InteiroDireto(c, v);
    }
  }
  // An object or array from its opening bracket.
  static bool ConteinerDireto(Cursor& c, TKitJson& v, int profundidade)
  {
    if (profundidade > kProfundidadeLeituraDireta) return false;
    const bool objeto = c.s[c.i] == '{';
    const char16_t fim = objeto ? '}' : ']';
    v.tipo_ = objeto ? TKitJson::Tipo::Objeto : TKitJson::Tipo::Lista;
    ++c.i;
    c.Brancos();
    if (c.Atual() == fim) {
      ++c.i;
      return true;
    }
    for (;;) {
      if (objeto) {
        c.Brancos();
        QString nome;
        if (c.Atual() != '"' || !TextoDireto(c, nome)) return false;
        c.Brancos();
        if (c.Atual() != ':') return false;
        ++c.i;
        v.nomes_.append(std::move(nome));
      }
      v.valores_.emplace_back();
      if (!ValorDireto(c, v.valores_.back(), profundidade)) return false;
      c.Brancos();
      if (c.Atual() == fim) {
        ++c.i;
        return true;
      }
      if (c.Atual() != ',') return false;
      ++c.i;
    }
  }
  // The object the whole text holds, read directly; false when the text is left to the reader.
  static bool LeDireto(const QString& texto, TKitJson& r)
  {
    if (texto.size() > kTamanhoLeituraDireta) return false;
    Cursor c{reinterpret_cast<const char16_t*>(texto.constData()), texto.size()};
    c.Brancos();
    if (c.Atual() != '{' || !ConteinerDireto(c, r, 1)) return false;
    c.Brancos();
    return c.i == c.n;
  }

  static TKitJson De(const bv::Value& v, int profundidade)
  {
    if (profundidade > 64) throw EKitPixException(QStringLiteral("JSON inválido: profundidade excessiva"));
    TKitJson r;
    switch (v.Type()) {
    case bv::ValueType::Boolean: r.tipo_ = TKitJson::Tipo::Logico; r.logico_ = v.ToBool(); break;
    case bv::ValueType::Int32:
    case bv::ValueType::Int64: r.tipo_ = TKitJson::Tipo::Inteiro; r.inteiro_ = v.ToInt64(); break;
    case bv::ValueType::Double:
    case bv::ValueType::Currency:
      r.tipo_ = TKitJson::Tipo::Real;
      r.texto_ = QString::number(v.ToDouble(), 'g', 17);
      break;
    case bv::ValueType::String: r.tipo_ = TKitJson::Tipo::Texto; r.texto_ = v.ToString(); break;
    case bv::ValueType::Object:
      if (const bv::TJsonData* d = bv::JsonDataOf(v)) return DeDocumento(*d, profundidade + 1);
      break;
    default: break;
    }
    return r;
  }
  static TKitJson DeDocumento(const bv::TJsonData& d, int profundidade)
  {
    TKitJson r = d.FVKind == bv::TJsonTypeKind::jtkArray ? TKitJson::Lista() : TKitJson::Objeto();
    if (r.EhObjeto()) r.nomes_.reserve(d.FValues.size());
    r.valores_.reserve(size_t(d.FValues.size()));
    for (int i = 0; i < d.FValues.size(); ++i) {
      if (r.EhObjeto()) r.nomes_.append(d.FNames.value(i));
      r.valores_.push_back(De(d.FValues[i], profundidade));
    }
    return r;
  }
};

TKitJson TKitJson::Objeto()
{
  TKitJson r;
  r.tipo_ = Tipo::Objeto;
  return r;
}

TKitJson TKitJson::Lista()
{
  TKitJson r;
  r.tipo_ = Tipo::Lista;
  return r;
}

TKitJson TKitJson::DeTexto(const QString& s)
{
  TKitJson r;
  r.tipo_ = Tipo::Texto;
  r.texto_ = s;
  return r;
}

TKitJson TKitJson::DeInteiro(int64_t v)
{
  TKitJson r;
  r.tipo_ = Tipo::Inteiro;
  r.inteiro_ = v;
  return r;
}

TKitJson TKitJson::DeLogico(bool v)
{
  TKitJson r;
  r.tipo_ = Tipo::Logico;
  r.logico_ = v;
  return r;
}

TKitJson TKitJson::LeObjeto(const QString& texto)
{
  if (texto.size() > kTamanhoMaximoJson) throw EKitPixException(QStringLiteral("JSON inválido: texto grande demais"));
  if (TKitJson direto; ConverteJson::LeDireto(texto, direto)) return direto;
  const bv::TJsonParseResult r = bv::ParseJson(texto);
  if (!r.data || r.data->FVKind != bv::TJsonTypeKind::jtkObject) {
    throw EKitPixException(QStringLiteral("JSON inválido: %1")
                               .arg(r.error.isEmpty() ? QStringLiteral("o texto não é um objeto") : r.error));
  }
  return ConverteJson::DeDocumento(*r.data, 0);
}

const TKitJson* TKitJson::Membro(const QString& nome) const
{
  const qsizetype i = nomes_.indexOf(nome);
  return i < 0 ? nullptr : &valores_[size_t(i)];
}

TKitJson& TKitJson::ObjetoMembro(const QString& nome)
{
  const qsizetype i = nomes_.indexOf(nome);
  if (i >= 0) {
    TKitJson& m = valores_[size_t(i)];
    if (!m.EhObjeto()) m = Objeto();
    return m;
  }
  nomes_.append(nome);
  valores_.push_back(Objeto());
  return valores_.back();
}

void TKitJson::Poe(const QString& nome, TKitJson valor)
{
  const qsizetype i = nomes_.indexOf(nome);
  if (i >= 0) {
    valores_[size_t(i)] = std::move(valor);
  } else {
    nomes_.append(nome);
    valores_.push_back(std::move(valor));
  }
}

QString TKitJson::ComoTexto() const
{
  switch (tipo_) {
  case Tipo::Texto:
  case Tipo::Real: return texto_;
  case Tipo::Inteiro: return QString::number(inteiro_);
  case Tipo::Logico: return logico_ ? QStringLiteral("true") : QStringLiteral("false");
  default: return {};
  }
}

int64_t TKitJson::ComoInteiro() const
{
  switch (tipo_) {
  case Tipo::Inteiro: return inteiro_;
  case Tipo::Real: {
    // A number beyond the 64-bit range (2E92, 1e400) has no integer value: refused, never converted.
    bool ok = false;
    const double d = texto_.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
      throw EKitPixException(QStringLiteral("JSON inválido: número fora do intervalo de um inteiro (%1)").arg(texto_.left(40)));
    return int64_t(d);
  }
  case Tipo::Texto: return texto_.trimmed().toLongLong();
  case Tipo::Logico: return logico_ ? 1 : 0;
  default: return 0;
  }
}

bool TKitJson::ComoLogico() const
{
  switch (tipo_) {
  case Tipo::Logico: return logico_;
  case Tipo::Inteiro: return inteiro_ != 0;
  case Tipo::Texto: return texto_.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  default: return false;
  }
}

QString TKitJson::Texto(const QString& nome) const
{
  const TKitJson* m = Membro(nome);
  return m ? m->ComoTexto() : QString();
}

int64_t TKitJson::Inteiro(const QString& nome) const
{
  const TKitJson* m = Membro(nome);
  return m ? m->ComoInteiro() : 0;
}

bool TKitJson::Logico(const QString& nome) const
{
  const TKitJson* m = Membro(nome);
  return m && m->ComoLogico();
}

QString TKitJson::Compacto() const
{
  QString out;
  Escreve(out);
  return out;
}

void TKitJson::Escreve(QString& out) const
{
  switch (tipo_) {
  case Tipo::Nulo: out += QLatin1String("null"); break;
  case Tipo::Logico: out += logico_ ? QLatin1String("true") : QLatin1String("false"); break;
  case Tipo::Inteiro: out += QString::number(inteiro_); break;
  case Tipo::Real: out += texto_; break;
  case Tipo::Texto: bv::TJsonBrObject::StringToJson(texto_, out); break;
  case Tipo::Objeto:
    out += QLatin1Char('{');
    for (size_t i = 0; i < valores_.size(); ++i) {
      if (i) out += QLatin1Char(',');
      bv::TJsonBrObject::StringToJson(nomes_[qsizetype(i)], out);
      out += QLatin1Char(':');
      valores_[i].Escreve(out);
    }
    out += QLatin1Char('}');
    break;
  case Tipo::Lista:
    out += QLatin1Char('[');
    for (size_t i = 0; i < valores_.size(); ++i) {
      if (i) out += QLatin1Char(',');
      valores_[i].Escreve(out);
    }
    out += QLatin1Char(']');
    break;
  }
}

} // namespace kit::pix
