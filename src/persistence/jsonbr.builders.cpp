#include "persistence/jsonbr.builders.h"

#include "platform/rtl/FloatText.h"
#include "persistence/bvEntidade.h"
#include "persistence/jsonbr.utils.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace bv {

// ---- document

QString TJsonData::ToText() const
{
  return TJsonBrObject::DataToJson(*this);
}

void TJsonData::AddNameValue(const QString& name, const Value& v)
{
  if (FVKind == TJsonTypeKind::jtkUndefined)
    FVKind = TJsonTypeKind::jtkObject;
  else if (FVKind == TJsonTypeKind::jtkArray)
    throw EJsonBrException(QString("AddNameValue(%1) over array").arg(name));
  FNames.append(name);
  FValues.append(v);
  ++FVCount;
}

void TJsonData::AddValue(const Value& v)
{
  if (FVKind == TJsonTypeKind::jtkUndefined)
    FVKind = TJsonTypeKind::jtkArray;
  else if (FVKind == TJsonTypeKind::jtkObject)
    throw EJsonBrException(QStringLiteral("AddValue() over object"));
  FValues.append(v);
  ++FVCount;
}

int TJsonData::NameIndex(const QString& name) const
{
  for (int i = 0; i < FNames.size(); ++i)
    if (FNames[i] == name) return i;
  return -1;
}

Value TJsonData::GetValueByName(const QString& name) const
{
  const int i = NameIndex(name);
  return i < 0 ? Value::Null() : FValues[i];
}

void TJsonData::SetValueByName(const QString& name, const Value& v)
{
  if (name.isEmpty()) throw EJsonBrException(QStringLiteral("Unexpected Value['']"));
  const int i = NameIndex(name);
  if (i < 0)
    AddNameValue(name, v);
  else
    FValues[i] = v;
}

const TJsonData* JsonDataOf(const Value& v)
{
  return dynamic_cast<const TJsonData*>(v.ToObject().get());
}

// ---- parser

namespace {

struct TJsonParser {
  const QChar* FJson;
  qsizetype FIndex = 0;
  qsizetype FJsonLength;
  int depth = 0;
  QString error;

  bool Fail(const QString& why)
  {
    if (error.isEmpty()) error = QString("%1 na posição %2").arg(why).arg(FIndex + 1);
    return false;
  }
  void SkipBlanks()
  {
    while (FIndex < FJsonLength && FJson[FIndex].unicode() <= 32)
      ++FIndex;
  }
  bool AtEnd() const { return FIndex >= FJsonLength; }
  char16_t Peek() const { return FJson[FIndex].unicode(); }

  static int Hex(char16_t c)
  {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool ReadString(QString& out)
  {
    ++FIndex; // opening quote
    out.clear();
    qsizetype start = FIndex;
    for (;;) {
      if (AtEnd()) return Fail("Texto não terminado");
      const char16_t c = Peek();
      if (c == '"') {
        out.append(FJson + start, FIndex - start);
        ++FIndex;
        return true;
      }
      if (c != '\\') {
        ++FIndex;
        continue;
      }
      out.append(FJson + start, FIndex - start);
      ++FIndex;
      if (AtEnd()) return Fail("Texto não terminado");
      const char16_t e = Peek();
      ++FIndex;
      switch (e) {
      case 'b': out += QChar(8); break;
      case 'f': out += QChar(12); break;
      case 'n': out += QChar(10); break;
      case 'r': out += QChar(13); break;
      case 't': out += QChar(9); break;
      case 'u': {
        if (FIndex + 4 > FJsonLength) return Fail("Escape \\u incompleto");
        int code = 0;
        for (int k = 0; k < 4; ++k) {
          const int h = Hex(FJson[FIndex + k].unicode());
          if (h < 0) return Fail("Escape \\u inválido");
          code = code * 16 + h;
        }
        FIndex += 4;
        out += QChar(char16_t(code));
        break;
      }
      default: out += QChar(e); break;
      }
      start = FIndex;
    }
  }

  bool ReadNumber(Value& out)
  {
    const qsizetype start = FIndex;
    while (!AtEnd()) {
      const char16_t c = Peek();
      if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')
        ++FIndex;
      else
        break;
    }
    const QString t(FJson + start, FIndex - start);
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok) {
      out = Value(int64_t(n));
      return true;
    }
    const double d = t.toDouble(&ok);
    if (!ok) return Fail("Número inválido");
    out = Value(d);
    return true;
  }

  bool ReadLiteral(const char* word, const Value& v, Value& out)
  {
    const qsizetype n = qsizetype(strlen(word));
    if (FIndex + n > FJsonLength) return Fail("Valor inválido");
    for (qsizetype k = 0; k < n; ++k)
      if (FJson[FIndex + k].unicode() != char16_t(word[k])) return Fail("Valor inválido");
    FIndex += n;
    out = v;
    return true;
  }

  bool ReadValue(Value& out)
  {
    SkipBlanks();
    if (AtEnd()) return Fail("Fim inesperado");
    const char16_t c = Peek();
    if (c == '"') {
      QString s;
      if (!ReadString(s)) return false;
      out = Value(std::move(s));
      return true;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber(out);
    if (c == '[' || c == '{') {
      auto d = std::make_shared<TJsonData>();
      if (!(c == '[' ? ReadArray(*d) : ReadObject(*d))) return false;
      out = Value(std::shared_ptr<const ValueObject>(std::move(d)));
      return true;
    }
    if (c == 't') return ReadLiteral("true", Value(true), out);
    if (c == 'f') return ReadLiteral("false", Value(false), out);
    if (c == 'n') return ReadLiteral("null", Value::Null(), out);
    return Fail("Caractere inesperado");
  }

  bool Enter()
  {
    if (++depth > kJsonMaxDepth) return Fail(QString("Aninhamento acima de %1 níveis").arg(kJsonMaxDepth));
    return true;
  }

  bool ReadArray(TJsonData& d)
  {
    if (!Enter()) return false;
    ++FIndex;
    d.FVKind = TJsonTypeKind::jtkArray;
    SkipBlanks();
    if (!AtEnd() && Peek() == ']') {
      ++FIndex;
      --depth;
      return true;
    }
    for (;;) {
      Value v;
      if (!ReadValue(v)) return false;
      d.AddValue(v);
      SkipBlanks();
      if (AtEnd()) return Fail("Lista não terminada");
      if (Peek() == ',') {
        ++FIndex;
        continue;
      }
      if (Peek() == ']') {
        ++FIndex;
        --depth;
        return true;
      }
      return Fail("Esperado ',' ou ']'");
    }
  }

  static bool NameStart(char16_t c) { return c == '$' || c == '_' || QChar(c).isLetter(); }
  static bool NamePart(char16_t c) { return c == '_' || QChar(c).isLetterOrNumber(); }

  bool ReadObject(TJsonData& d)
  {
    if (!Enter()) return false;
    ++FIndex;
    d.FVKind = TJsonTypeKind::jtkObject;
    SkipBlanks();
    if (!AtEnd() && Peek() == '}') {
      ++FIndex;
      --depth;
      return true;
    }
    for (;;) {
      SkipBlanks();
      if (AtEnd()) return Fail("Objeto não terminado");
      QString name;
      if (Peek() == '"') {
        if (!ReadString(name)) return false;
        SkipBlanks();
        if (AtEnd() || Peek() != ':') return Fail("Esperado ':'");
        ++FIndex;
      } else if (NameStart(Peek())) {
        const qsizetype start = FIndex;
        while (!AtEnd() && NamePart(Peek()))
          ++FIndex;
        name = QString(FJson + start, FIndex - start);
        if (AtEnd() || (Peek() != ':' && Peek() != '=')) return Fail("Esperado ':'");
        ++FIndex;
      } else {
        return Fail("Nome de membro esperado");
      }
      Value v;
      if (!ReadValue(v)) return false;
      d.AddNameValue(name, v);
      SkipBlanks();
      if (AtEnd()) return Fail("Objeto não terminado");
      if (Peek() == ',') {
        ++FIndex;
        continue;
      }
      if (Peek() == '}') {
        ++FIndex;
        --depth;
        return true;
      }
      return Fail("Esperado ',' ou '}'");
    }
  }
};

int VariantTypeCode(const Value& v)
{
  switch (v.Type()) {
  case ValueType::Unassigned: return 0;
  case ValueType::Null: return 1;
  case ValueType::Int32: return 3;
  case ValueType::Double: return 5;
  case ValueType::Currency: return 6;
  case ValueType::DateTime: return 7;
  case ValueType::Boolean: return 11;
  case ValueType::Int64: return 20;
  case ValueType::String: return 258;
  default: return 256;
  }
}

[[noreturn]] void NotJsonData(const Value& v)
{
  throw EJsonBrException(QString("JSONBrVariantData.Data(%1<>JSONVariant)").arg(VariantTypeCode(v)));
}

} // namespace

TJsonParseResult ParseJson(const QString& text)
{
  TJsonParseResult r;
  r.data = std::make_shared<TJsonData>();
  if (text.size() > kJsonMaxLength) {
    r.error = QString("Documento JSON acima de %1 caracteres").arg(kJsonMaxLength);
    return r;
  }
  TJsonParser p{text.constData(), 0, text.size(), 0, {}};
  p.SkipBlanks();
  bool ok = false;
  if (p.AtEnd())
    p.Fail("Documento vazio");
  else if (p.Peek() == '{')
    ok = p.ReadObject(*r.data);
  else if (p.Peek() == '[')
    ok = p.ReadArray(*r.data);
  else
    p.Fail("O documento não é um objeto nem uma lista");
  if (!ok) {
    r.data = std::make_shared<TJsonData>();
    r.error = p.error;
  }
  return r;
}

// ---- writing

void TJsonBrObject::StringToJson(const QString& AText, QString& out)
{
  const QChar* s = AText.constData();
  const qsizetype n = AText.size();
  qsizetype i = 0;
  while (i < n && s[i].unicode() >= 32 && s[i] != '"' && s[i] != '\\')
    ++i;
  out += '"';
  if (i == n) {
    out += AText;
    out += '"';
    return;
  }
  out.append(s, i);
  static const char hex[] = "0123456789ABCDEF";
  for (; i < n; ++i) {
    const char16_t c = s[i].unicode();
    switch (c) {
    case 8: out += QLatin1String("\\b"); break;
    case 9: out += QLatin1String("\\t"); break;
    case 10: out += QLatin1String("\\n"); break;
    case 12: out += QLatin1String("\\f"); break;
    case 13: out += QLatin1String("\\r"); break;
    case '"': out += QLatin1String("\\\""); break;
    case '\\': out += QLatin1String("\\\\"); break;
    default:
      if (c < 32) {
        out += QLatin1String("\\u00");
        out += QChar(hex[c >> 4]);
        out += QChar(hex[c & 15]);
      } else {
        out += s[i];
      }
    }
  }
  out += '"';
}

QString TJsonBrObject::StringToJson(const QString& AText)
{
  QString out;
  out.reserve(AText.size() + 2);
  StringToJson(AText, out);
  return out;
}

QString TJsonBrObject::DynArrayStringToJson(const QList<QString>& AValue)
{
  QString out = QStringLiteral("[");
  for (int i = 0; i < AValue.size(); ++i) {
    if (i) out += QLatin1String(", ");
    StringToJson(AValue[i], out);
  }
  return out + ']';
}

QString TJsonBrObject::DynArrayIntegerToJson(const QList<int32_t>& AValue)
{
  QString out = QStringLiteral("[");
  for (int i = 0; i < AValue.size(); ++i) {
    if (i) out += QLatin1String(", ");
    out += QString::number(AValue[i]);
  }
  return out + ']';
}

QString TJsonBrObject::DynArrayDoubleToJson(const QList<double>& AValue)
{
  QString out = QStringLiteral("[");
  for (int i = 0; i < AValue.size(); ++i) {
    if (i) out += QLatin1String(", ");
    out += FloatToStrGeneral(AValue[i]);
  }
  return out + ']';
}

QString TJsonBrObject::ValueToJson(const Value& v)
{
  switch (v.Type()) {
  case ValueType::Object: {
    const TJsonData* d = JsonDataOf(v);
    return d ? DataToJson(*d) : StringToJson(v.ToString());
  }
  case ValueType::Unassigned:
  case ValueType::Null: return QStringLiteral("null");
  case ValueType::DateTime: {
    const QString t = DateTimeToIsoText(v.ToDateTime().Val);
    return t.trimmed().isEmpty() ? QStringLiteral("null") : '"' + t + '"';
  }
  case ValueType::Boolean: return v.ToBool() ? QStringLiteral("true") : QStringLiteral("false");
  case ValueType::Int32:
  case ValueType::Int64: return QString::number(v.ToInt64());
  case ValueType::Double: return FloatToStrGeneral(v.ToDouble());
  case ValueType::Currency: return v.ToCurrency().ToString();
  case ValueType::String:
  case ValueType::Bytes: return StringToJson(v.ToString());
  }
  return QStringLiteral("null");
}

QString TJsonBrObject::DataToJson(const TJsonData& d)
{
  switch (d.FVKind) {
  case TJsonTypeKind::jtkObject: {
    if (d.FValues.isEmpty()) return QStringLiteral("{}");
    QString out = QStringLiteral("{");
    for (int i = 0; i < d.FValues.size(); ++i) {
      if (i) out += QLatin1String(", ");
      StringToJson(d.FNames[i], out);
      out += ':';
      out += ValueToJson(d.FValues[i]);
    }
    return out + '}';
  }
  case TJsonTypeKind::jtkArray: {
    if (d.FValues.isEmpty()) return QStringLiteral("[]");
    QString out = QStringLiteral("[");
    for (int i = 0; i < d.FValues.size(); ++i) {
      if (i) out += QLatin1String(", ");
      out += ValueToJson(d.FValues[i]);
    }
    return out + ']';
  }
  default: return QStringLiteral("null");
  }
}

Value TJsonBrObject::JsonVariant(const QString& AJson)
{
  TJsonParser p{AJson.constData(), 0, AJson.size(), 0, {}};
  Value v;
  if (!p.ReadValue(v)) return v.IsUnassigned() ? Value() : v;
  return v;
}

Value TJsonBrObject::JsonVariant(const QList<Value>& AValues)
{
  auto d = std::make_shared<TJsonData>();
  d->FVKind = TJsonTypeKind::jtkArray;
  for (const Value& v : AValues)
    d->AddValue(v);
  return Value(std::shared_ptr<const ValueObject>(std::move(d)));
}

namespace {

struct TPropMeta {
  const PropertyMeta* Prop;
  QString NomeJson; // quoted key and colon
};

// Per class, the writable properties with their ready-made keys; computed once, kept for the process.
const std::vector<TPropMeta>& GetPropMetas(const EntityMeta& meta)
{
  static QMutex lock;
  static QHash<const EntityMeta*, std::shared_ptr<const std::vector<TPropMeta>>> cache;
  {
    QMutexLocker l(&lock);
    auto it = cache.constFind(&meta);
    if (it != cache.constEnd()) return **it;
  }
  auto metas = std::make_shared<std::vector<TPropMeta>>();
  metas->reserve(meta.Props.size());
  for (const PropertyMeta& p : meta.Props)
    metas->push_back({&p, TJsonBrObject::StringToJson(p.GetNomeJson()) + ':'});
  QMutexLocker l(&lock);
  auto& slot = cache[&meta];
  if (!slot) slot = std::move(metas); // the first store wins, so a reference handed out stays valid
  return *slot;
}

void AppendDate(double v, QString& out, bool nullWhenZero)
{
  const QString t = DateTimeToIsoText(v);
  if (t.isEmpty() && nullWhenZero) {
    out += QLatin1String("null");
    return;
  }
  out += '"';
  out += t;
  out += '"';
}

template <typename T>
QList<double> ToDoubles(const QList<T>& l)
{
  QList<double> r;
  r.reserve(l.size());
  for (const T& x : l)
    r.append(double(x));
  return r;
}

} // namespace

void TJsonBrObject::WriteProperty(const TbvEntidade& o, const PropertyMeta& p, QString& out) const
{
  try {
    switch (p.Kind) {
    case PropKind::Integer: out += QString::number(p.Ref<int32_t>(o)); break;
    case PropKind::Enumeration: out += QString::number(p.Ref<int32_t>(o)); break;
    case PropKind::Int64: out += QString::number(p.Ref<int64_t>(o)); break;
    case PropKind::Boolean: out += p.Ref<bool>(o) ? QLatin1String("true") : QLatin1String("false"); break;
    case PropKind::Double: out += FloatToStrGeneral(p.Ref<double>(o)); break;
    case PropKind::Currency: out += p.Ref<Currency>(o).ToString(); break;
    case PropKind::Date: AppendDate(p.Ref<TDate>(o).Val, out, true); break;
    case PropKind::Time: AppendDate(p.Ref<TTime>(o).Val, out, true); break;
    case PropKind::DateTime: AppendDate(p.Ref<TDateTime>(o).Val, out, true); break;
    case PropKind::String: StringToJson(p.Ref<QString>(o), out); break;
    case PropKind::AnsiString: StringToJson(QString::fromLatin1(p.Ref<QByteArray>(o)), out); break;
    case PropKind::Variant: out += ValueToJson(p.Ref<Value>(o)); break;
    case PropKind::NullableDate:
    case PropKind::NullableTime:
    case PropKind::NullableDateTime: {
      const Value n = p.GetValueVariant(o);
      if (n.IsNull())
        out += QLatin1String("null");
      else
        AppendDate(n.ToDateTime().Val, out, false);
      break;
    }
    case PropKind::NullableString:
    case PropKind::NullableBoolean:
    case PropKind::NullableInteger:
    case PropKind::NullableInt64:
    case PropKind::NullableDouble:
    case PropKind::NullableCurrency: out += ValueToJson(p.GetValueVariant(o)); break;
    case PropKind::Blob: StringToJson(p.Ref<TBlob>(o).ToBytesString(), out); break;
    case PropKind::Bytes: {
      const TBytes& b = p.Ref<TBytes>(o);
      QList<double> d;
      d.reserve(b.size());
      for (char c : b)
        d.append(double(uint8_t(c)));
      out += DynArrayDoubleToJson(d);
      break;
    }
    case PropKind::StringArray: out += DynArrayStringToJson(p.Ref<QList<QString>>(o)); break;
    case PropKind::IntegerArray: out += DynArrayIntegerToJson(p.Ref<QList<int32_t>>(o)); break;
    case PropKind::Int64Array: out += DynArrayDoubleToJson(ToDoubles(p.Ref<QList<int64_t>>(o))); break;
    case PropKind::DoubleArray: out += DynArrayDoubleToJson(p.Ref<QList<double>>(o)); break;
    case PropKind::CurrencyArray: {
      QList<double> d;
      for (const Currency& c : p.Ref<QList<Currency>>(o))
        d.append(c.ToDouble());
      out += DynArrayDoubleToJson(d);
      break;
    }
    case PropKind::Object: {
      const TbvEntidade* nested = p.GetObject(const_cast<TbvEntidade&>(o));
      if (nested)
        WriteObject(*nested, false, out);
      else
        out += QLatin1String("null");
      break;
    }
    case PropKind::ObjectList: {
      const TObjectListBase* list = p.GetList(const_cast<TbvEntidade&>(o));
      if (list->Count() == 0) {
        out += QLatin1String("[]");
        break;
      }
      out += '[';
      for (int i = 0; i < list->Count(); ++i) {
        if (i) out += QLatin1String(", ");
        WriteObject(list->ItemAt(i), false, out);
      }
      out += ']';
      break;
    }
    }
  } catch (const std::exception& e) {
    throw Exception("Erro no GetValue() da propriedade [" + p.Name + "]\r\n" + ExceptionMessage(e));
  }
}

void TJsonBrObject::WriteObject(const TbvEntidade& o, bool AStoreClassName, QString& out) const
{
  const EntityMeta& meta = o.ClassMeta();
  const auto& metas = GetPropMetas(meta);
  out += '{';
  if (AStoreClassName) {
    out += QLatin1String("\"ClassName\":");
    StringToJson(meta.ClassName, out);
    out += ',';
  }
  for (const TPropMeta& m : metas) {
    out += m.NomeJson;
    WriteProperty(o, *m.Prop, out);
    out += ',';
  }
  if (out.endsWith(',')) out.chop(1);
  out += '}';
}

QString TJsonBrObject::ObjectToJson(const TbvEntidade* AObject, bool AStoreClassName) const
{
  if (!AObject) return QStringLiteral("null");
  QString out;
  out.reserve(int(AObject->ClassMeta().Props.size()) * 24 + 16);
  WriteObject(*AObject, AStoreClassName, out);
  return out;
}

// ---- reading

namespace {

// Array pieces: brackets and quotes removed, split at commas, leading blanks skipped.
QStringList ArrayPieces(const Value& v)
{
  QString t = v.ToString();
  t.remove('[').remove(']').remove('"');
  QStringList pieces;
  if (t.trimmed().isEmpty()) return pieces;
  for (const QString& s : t.split(',')) {
    qsizetype k = 0;
    while (k < s.size() && s[k].unicode() <= 32)
      ++k;
    pieces.append(s.mid(k));
  }
  return pieces;
}

template <typename T, typename F>
QList<T> ConvertPieces(const QStringList& pieces, F conv)
{
  QList<T> r;
  r.reserve(pieces.size());
  for (const QString& s : pieces)
    r.append(conv(Value(s)));
  return r;
}

} // namespace

void TJsonBrObject::WritePropertyValue(TbvEntidade& o, const PropertyMeta& p, const Value& v) const
{
  try {
    const bool empty = v.IsEmpty();
    switch (p.Kind) {
    case PropKind::Integer:
    case PropKind::Int64:
    case PropKind::Enumeration:
      if (v.ToString().isEmpty()) break;
      if (p.Kind == PropKind::Int64)
        p.Ref<int64_t>(o) = v.ToInt64();
      else
        p.Ref<int32_t>(o) = v.ToInt32();
      break;
    case PropKind::Boolean: p.Ref<bool>(o) = v.ToBool(); break;
    case PropKind::Date:
    case PropKind::Time:
    case PropKind::DateTime: {
      const double d = empty ? 0.0 : IsoTextToDateTime(v.ToString());
      if (p.Kind == PropKind::Date)
        p.Ref<TDate>(o) = d;
      else if (p.Kind == PropKind::Time)
        p.Ref<TTime>(o) = d;
      else
        p.Ref<TDateTime>(o) = d;
      break;
    }
    case PropKind::Double: p.Ref<double>(o) = empty ? 0.0 : v.ToDouble(); break;
    case PropKind::Currency: p.Ref<Currency>(o) = empty ? Currency() : v.ToCurrency(); break;
    case PropKind::String: p.Ref<QString>(o) = empty ? QString() : v.ToString(); break;
    case PropKind::AnsiString: p.Ref<QByteArray>(o) = empty ? QByteArray() : v.ToString().toLatin1(); break;
    case PropKind::Variant: p.Ref<Value>(o) = v; break;
    case PropKind::Blob: {
      TBlob b;
      b.ToStringBytes(v.ToString());
      p.Ref<TBlob>(o) = b;
      break;
    }
    case PropKind::StringArray: {
      const TJsonData* d = JsonDataOf(v);
      if (d && d->FVKind == TJsonTypeKind::jtkArray) {
        QList<QString> r;
        r.reserve(d->FValues.size());
        for (const Value& e : d->FValues)
          r.append(e.Type() == ValueType::String ? e.ToString() : ValueToJson(e));
        p.Ref<QList<QString>>(o) = r;
      } else {
        p.Ref<QList<QString>>(o) = ArrayPieces(v);
      }
      break;
    }
    case PropKind::IntegerArray:
      p.Ref<QList<int32_t>>(o) =
          ConvertPieces<int32_t>(ArrayPieces(v), [](const Value& s) { return s.ToInt32(); });
      break;
    case PropKind::Int64Array:
      p.Ref<QList<int64_t>>(o) =
          ConvertPieces<int64_t>(ArrayPieces(v), [](const Value& s) { return s.ToInt64(); });
      break;
    case PropKind::DoubleArray:
      p.Ref<QList<double>>(o) =
          ConvertPieces<double>(ArrayPieces(v), [](const Value& s) { return s.ToDouble(); });
      break;
    case PropKind::CurrencyArray:
      p.Ref<QList<Currency>>(o) =
          ConvertPieces<Currency>(ArrayPieces(v), [](const Value& s) { return s.ToCurrency(); });
      break;
    case PropKind::Bytes: {
      QByteArray b;
      for (const QString& s : ArrayPieces(v)) {
        const int32_t n = Value(s).ToInt32();
        if (n < 0 || n > 255) throw EConvertError("Byte fora do intervalo: " + s);
        b.append(char(n));
      }
      p.Ref<TBytes>(o) = b;
      break;
    }
    case PropKind::Object: {
      TbvEntidade* nested = p.GetObject(o);
      if (!nested) break;
      const TJsonData* d = JsonDataOf(v);
      if (!d) NotJsonData(v);
      JsonDataToObject(*d, *nested);
      break;
    }
    case PropKind::ObjectList: {
      const TJsonData* d = JsonDataOf(v);
      if (!d) NotJsonData(v);
      if (d->FVKind != TJsonTypeKind::jtkArray) break;
      TObjectListBase* list = p.GetList(o);
      for (const Value& e : d->FValues) {
        const TJsonData* item = JsonDataOf(e);
        if (!item) NotJsonData(e);
        TbvEntidade& added = list->AddNew();
        if (!JsonDataToObject(*item, added)) break;
      }
      break;
    }
    default:
      if (p.IsNullable()) p.SetValueNullable(o, v);
      break;
    }
  } catch (const std::exception& e) {
    throw Exception("Erro no SetValue() da propriedade [" + p.Name + "]\r\n" + ExceptionMessage(e));
  }
}

bool TJsonBrObject::JsonDataToObject(const TJsonData& d, TbvEntidade& o) const
{
  if (d.FVKind != TJsonTypeKind::jtkObject) return false;
  const EntityMeta& meta = o.ClassMeta();
  for (int i = 0; i < d.FValues.size(); ++i) {
    const PropertyMeta* p = meta.GetPropriedadePorCampo(d.FNames[i]);
    if (p) WritePropertyValue(o, *p, d.FValues[i]);
  }
  return true;
}

bool TJsonBrObject::JsonToObject(TbvEntidade* AObject, const QString& AJson) const
{
  if (!AObject) return false;
  TJsonParseResult r = ParseJson(AJson);
  return JsonDataToObject(*r.data, *AObject);
}

std::unique_ptr<std::vector<std::unique_ptr<TbvEntidade>>>
TJsonBrObject::JsonToObjectList(const QString& AJson, const EntityMeta& AType) const
{
  TJsonParseResult r = ParseJson(AJson);
  if (r.data->FVKind != TJsonTypeKind::jtkArray) return nullptr;
  auto list = std::make_unique<std::vector<std::unique_ptr<TbvEntidade>>>();
  for (const Value& e : r.data->FValues) {
    const TJsonData* item = JsonDataOf(e);
    if (!item) NotJsonData(e);
    std::unique_ptr<TbvEntidade> obj = AType.Create();
    if (!JsonDataToObject(*item, *obj)) return nullptr;
    list->push_back(std::move(obj));
  }
  return list;
}

} // namespace bv
