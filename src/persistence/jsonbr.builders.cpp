/*
 * Turns JSON text into document values or directly into entities, and writes both back as JSON.
 * One cursor-based parser serves all readers: ParseJson and JsonVariant build TJsonData trees from
 * it, while FillObject and JsonToObjectList drive it through an entity reader that converts each
 * member straight into its mapped property. Syntax errors stay in the parser and value errors in
 * the entity reader; the methods that fill entities let a syntax error go first. Writing runs the
 * other way, appending to one string with keys cached per class.
 */
#include "persistence/jsonbr.builders.h"

#include "persistence/bvEntidade.h"
#include "persistence/jsonbr.utils.h"
#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/FloatText.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace bv {

// ---- document

QString TJsonData::ToText() const
{
  return TJsonBrObject::DataToJson(*this);
}

void TJsonData::AddNameValue(const QString& name, const Value& v)
{
  AddNameValue(QString(name), Value(v));
}

// The first member fixes an undefined document as an object. Over an array it raises before
// anything is stored, which keeps FNames and FValues the same length. Repeated names are not
// checked: {"a":1,"a":2} keeps both members.
void TJsonData::AddNameValue(QString&& name, Value&& v)
{
  if (FVKind == TJsonTypeKind::jtkUndefined)
    FVKind = TJsonTypeKind::jtkObject;
  else if (FVKind == TJsonTypeKind::jtkArray)
    throw EJsonBrException(QString("AddNameValue(%1) over array").arg(name));
  FNames.append(std::move(name));
  FValues.append(std::move(v));
  ++FVCount;
}

void TJsonData::AddValue(const Value& v)
{
  AddValue(Value(v));
}

// Values of an array get no name, so FNames stays empty. Adding to an object is refused because a
// value without a name would put the two lists out of step.
void TJsonData::AddValue(Value&& v)
{
  if (FVKind == TJsonTypeKind::jtkUndefined)
    FVKind = TJsonTypeKind::jtkArray;
  else if (FVKind == TJsonTypeKind::jtkObject)
    throw EJsonBrException(QStringLiteral("AddValue() over object"));
  FValues.append(std::move(v));
  ++FVCount;
}

// Linear search with an exact, case-sensitive match, where the first of several equal names wins.
// In {"a":1,"a":2} the name a gives index 0, though both members are written out again.
int TJsonData::NameIndex(const QString& name) const
{
  for (int i = 0; i < FNames.size(); ++i)
    if (FNames[i] == name) return i;
  return -1;
}

// A missing name and a member that holds null give the same result; NameIndex tells them apart.
Value TJsonData::GetValueByName(const QString& name) const
{
  const int i = NameIndex(name);
  return i < 0 ? Value::Null() : FValues[i];
}

// Replaces the first member of that name in place, which keeps its position in the text, and
// appends otherwise. On an array the look-up finds nothing, so AddNameValue raises.
void TJsonData::SetValueByName(const QString& name, const Value& v)
{
  if (name.isEmpty()) throw EJsonBrException(QStringLiteral("Unexpected Value['']"));
  const int i = NameIndex(name);
  if (i < 0)
    AddNameValue(name, v);
  else
    FValues[i] = v;
}

// The pointer is borrowed from the object the value shares: use it while the value lives. An
// object of another class gives nullptr.
const TJsonData* JsonDataOf(const Value& v)
{
  return dynamic_cast<const TJsonData*>(v.ToObject().get());
}

// ---- parser

namespace {

// The grammar of RFC 8259, token by token: blanks are space, tab, line feed and carriage return; a
// member's name is quoted and followed by ":", or unquoted and directly followed by ":" or "="; numbers have no leading zeros and digits on both sides of the point; strings hold no raw
// control characters and only the escapes the grammar names. An error keeps the first reason with the
// 1-based position of the character that broke the grammar.
class TJsonParser {
public:
  // Keeps a pointer into the caller's text and copies nothing, so the text must outlive the parser
  // and the views it hands out.
  TJsonParser(const QString& text) : s_(reinterpret_cast<const char16_t*>(text.constData())), n_(text.size())
  {
  }

  const QString& Error() const { return error_; }
  bool Failed() const { return !error_.isEmpty(); }

  // The constant false lets callers fail and return in one step. An outer level that fails again
  // on the way out cannot overwrite the first reason. i_ counts from 0, so a break at the first
  // character is reported as position 1.
  bool Fail(const QString& why)
  {
    if (error_.isEmpty()) error_ = QString("%1 na posição %2").arg(why).arg(i_ + 1);
    return false;
  }

  void SkipBlanks()
  {
    while (i_ < n_ && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  bool AtEnd() const { return i_ >= n_; }
  // The next character after blanks, 0 at the end.
  char16_t Next()
  {
    SkipBlanks();
    // A NUL character in the text gives 0 as well, so a caller that must recognise the end asks
    // AtEnd().
    return i_ < n_ ? s_[i_] : 0;
  }
  // After the document: nothing but blanks may follow.
  bool End()
  {
    SkipBlanks();
    return AtEnd() || Fail(QStringLiteral("Conteúdo após o fim do documento"));
  }

  // ---- objects and arrays: Open at the bracket, then Member/Element until 'more' is false.

  bool Open(char16_t bracket)
  {
    if (Next() != bracket) return Fail(QStringLiteral("Caractere inesperado"));
    // The limit bounds the recursion of ReadValue and SkipValue, which go one call deeper for each
    // bracket. Close gives the level back.
    if (++depth_ > kJsonMaxDepth) return Fail(QString("Aninhamento acima de %1 níveis").arg(kJsonMaxDepth));
    ++i_;
    first_ = true;
    return true;
  }

  // Before each member of an object: 'more' tells whether one follows; its name is read here.
  bool Member(bool& more, QStringView& name, QString& buffer)
  {
    char16_t c = Next();
    if (c == '}') return Close(more);
    // A comma is demanded only between entries, and a name must follow it: {"a":1,} fails at the
    // closing brace for want of a name.
    if (!first_) {
      if (c != ',')
        return Fail(AtEnd() ? QStringLiteral("Objeto não terminado") : QStringLiteral("Esperado ',' ou '}'"));
      ++i_;
      c = Next();
    }
    if (c != '"') {
      // An unquoted name: "$", a letter or "_", then letters, digits or "_", directly followed by ":"
      // or "=".
      const auto inicio = [](char16_t u) { return u == '$' || u == '_' || QChar::isLetter(u); };
      const auto segue = [](char16_t u) { return u == '_' || QChar::isLetterOrNumber(u); };
      if (!inicio(c))
        return Fail(AtEnd() ? QStringLiteral("Objeto não terminado") : QStringLiteral("Nome de membro esperado"));
      // Next() has skipped the blanks, so i_ stands on the first character of the name. No blank
      // may come before the separator: {a:1} and {a=1} pass, {a :1} fails at the blank. The name
      // is a view on the text and the buffer stays unused.
      const qsizetype de = i_++;
      while (i_ < n_ && segue(s_[i_]))
        ++i_;
      if (i_ >= n_ || (s_[i_] != ':' && s_[i_] != '='))
        return Fail(AtEnd() ? QStringLiteral("Objeto não terminado") : QStringLiteral("Esperado ':'"));
      name = QStringView(s_ + de, i_ - de);
      ++i_;
      first_ = false;
      more = true;
      return true;
    }
    first_ = false;
    if (!ReadStringView(name, buffer)) return false;
    // After a quoted name blanks may precede the colon, and "=" is refused.
    if (Next() != ':') return Fail(QStringLiteral("Esperado ':'"));
    ++i_;
    more = true;
    return true;
  }

  // Before each element of an array.
  bool Element(bool& more)
  {
    const char16_t c = Next();
    if (c == ']') return Close(more);
    // Only the comma is consumed here, not the element. In [1,] the method that reads the next
    // value meets the bracket and fails there.
    if (!first_) {
      if (c != ',')
        return Fail(AtEnd() ? QStringLiteral("Lista não terminada") : QStringLiteral("Esperado ',' ou ']'"));
      ++i_;
    }
    first_ = false;
    more = true;
    return true;
  }

  // ---- scalars

  // A string at the next position, decoded.
  bool ReadString(QString& out)
  {
    QStringView view;
    if (!ReadStringView(view, out)) return false;
    // A string with escapes was decoded into out itself and the view lies on it. Without escapes
    // the view lies on the document text and is copied here.
    if (view.data() != out.constData()) out = view.toString();
    return true;
  }

  // A string as a view of the text when it holds no escape, else decoded into the buffer (and the view on
  // it).
  bool ReadStringView(QStringView& view, QString& buffer)
  {
    if (Next() != '"') return Fail(QStringLiteral("Texto esperado"));
    const qsizetype start = ++i_;
    while (i_ < n_) {
      const char16_t c = s_[i_];
      if (c == '"') {
        view = QStringView(s_ + start, i_ - start);
        ++i_;
        return true;
      }
      if (c == '\\') break;
      if (c < 0x20) return Fail(QStringLiteral("Caractere de controle em texto"));
      ++i_;
    }
    if (i_ >= n_) return Fail(QStringLiteral("Texto não terminado"));
    // Reached only at a backslash: the part already passed goes into the buffer and Unescape
    // carries on from the cursor. The view then lasts only until the buffer changes.
    buffer.clear();
    buffer.reserve(i_ - start + 16);
    buffer.append(reinterpret_cast<const QChar*>(s_ + start), i_ - start);
    if (!Unescape(buffer)) return false;
    view = QStringView(buffer);
    return true;
  }

  // Expects i_ on the opening quote. It applies the checks of the decoding path, but Escape gets
  // no target and stores nothing, so a skipped string must be as well formed as one that is used.
  bool SkipString()
  {
    ++i_;
    while (i_ < n_) {
      const char16_t c = s_[i_];
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return Fail(QStringLiteral("Caractere de controle em texto"));
      if (c == '\\') {
        ++i_;
        if (!Escape(nullptr)) return false;
        continue;
      }
      ++i_;
    }
    return Fail(QStringLiteral("Texto não terminado"));
  }

  // A number at the next position: its text, and whether it has neither fraction nor exponent.
  bool ScanNumber(QStringView& text, bool& integral)
  {
    SkipBlanks();
    const qsizetype start = i_;
    if (i_ < n_ && s_[i_] == '-') ++i_;
    if (i_ >= n_ || !Digit(s_[i_])) return Fail(QStringLiteral("Número inválido"));
    // A leading zero must stand alone: 0 and 0.5 pass, while 01 is refused at the 1.
    if (s_[i_] == '0') {
      ++i_;
      if (i_ < n_ && Digit(s_[i_])) return Fail(QStringLiteral("Número com zero à esquerda"));
    } else {
      while (i_ < n_ && Digit(s_[i_]))
        ++i_;
    }
    integral = true;
    if (i_ < n_ && s_[i_] == '.') {
      ++i_;
      if (i_ >= n_ || !Digit(s_[i_])) return Fail(QStringLiteral("Número inválido"));
      while (i_ < n_ && Digit(s_[i_]))
        ++i_;
      integral = false;
    }
    if (i_ < n_ && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < n_ && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (i_ >= n_ || !Digit(s_[i_])) return Fail(QStringLiteral("Número inválido"));
      while (i_ < n_ && Digit(s_[i_]))
        ++i_;
      integral = false;
      text = QStringView(s_ + start, i_ - start);
      // With an exponent even a short text such as 1e999 can overflow, so the range is checked at
      // once. The cursor goes back so that the error names the start of the number and not its
      // end.
      if (!std::isfinite(DoubleOf(text))) {
        i_ = start;
        return Fail(QStringLiteral("Número fora do intervalo"));
      }
      return true;
    }
    text = QStringView(s_ + start, i_ - start);
    // The largest double has 309 digits before the point, so a plain number of up to 300
    // characters is finite and needs no trial conversion.
    if (text.size() > 300 && !std::isfinite(DoubleOf(text))) {
      i_ = start;
      return Fail(QStringLiteral("Número fora do intervalo"));
    }
    return true;
  }

  // "true", "false" or "null" at the next position.
  bool ReadLiteral(const char* word)
  {
    SkipBlanks();
    for (qsizetype k = 0; word[k]; ++k) {
      // The cursor moves only on a mismatch or after the whole word. For trux it stops at the x,
      // which is the position reported.
      if (i_ + k >= n_ || s_[i_ + k] != char16_t(word[k])) {
        i_ += k;
        return Fail(QStringLiteral("Valor inválido"));
      }
    }
    i_ += qsizetype(strlen(word));
    return true;
  }

  // Any value, checked and dropped.
  bool SkipValue()
  {
    // Walks containers by recursion with the same Member and Element calls as the reading methods,
    // so a skipped part obeys the same grammar and depth limit.
    const char16_t c = Next();
    switch (c) {
    case '"': return SkipString();
    case '{': {
      if (!Open('{')) return false;
      bool more;
      QStringView name;
      QString buffer;
      for (;;) {
        if (!Member(more, name, buffer)) return false;
        if (!more) return true;
        if (!SkipValue()) return false;
      }
    }
    case '[': {
      if (!Open('[')) return false;
      bool more;
      for (;;) {
        if (!Element(more)) return false;
        if (!more) return true;
        if (!SkipValue()) return false;
      }
    }
    case 't': return ReadLiteral("true");
    case 'f': return ReadLiteral("false");
    case 'n': return ReadLiteral("null");
    default:
      if (c == '-' || Digit(c)) {
        QStringView t;
        bool integral;
        return ScanNumber(t, integral);
      }
      return AtEnd() ? Fail(QStringLiteral("Fim inesperado")) : Fail(QStringLiteral("Caractere inesperado"));
    }
  }

  // Any value as a document value: objects and arrays as nested TJsonData, integers that fit as 64-bit
  // integers, other numbers as doubles.
  bool ReadValue(Value& out)
  {
    const char16_t c = Next();
    switch (c) {
    case '"': {
      QString s;
      if (!ReadString(s)) return false;
      out = Value(std::move(s));
      return true;
    }
    case '{':
    case '[': {
      // What was read before a break stays in out (JsonVariant gives it); the caller sees the failure.
      auto d = std::make_shared<TJsonData>();
      const bool lido = ReadData(*d);
      out = Value(std::shared_ptr<const ValueObject>(std::move(d)));
      return lido;
    }
    case 't':
      if (!ReadLiteral("true")) return false;
      out = Value(true);
      return true;
    case 'f':
      if (!ReadLiteral("false")) return false;
      out = Value(false);
      return true;
    case 'n':
      if (!ReadLiteral("null")) return false;
      out = Value::Null();
      return true;
    default:
      if (c == '-' || Digit(c)) {
        QStringView t;
        bool integral;
        if (!ScanNumber(t, integral)) return false;
        out = NumberValue(t, integral);
        return true;
      }
      return AtEnd() ? Fail(QStringLiteral("Fim inesperado")) : Fail(QStringLiteral("Caractere inesperado"));
    }
  }

  // An object or array at the next position.
  bool ReadData(TJsonData& d)
  {
    bool more;
    if (Next() == '{') {
      if (!Open('{')) return false;
      // The kind is set before the first member, so an empty object is written back as {} and not
      // as null, the text of an undefined document.
      d.FVKind = TJsonTypeKind::jtkObject;
      QStringView name;
      QString buffer;
      for (;;) {
        if (!Member(more, name, buffer)) return false;
        if (!more) return true;
        // The name is only a view, on the text or on the buffer that the next Member call reuses,
        // so it is copied before it is stored.
        QString key = name.toString();
        Value v;
        // A member whose value breaks off is not added, even when v holds a part of it, so a
        // partial document ends with its last complete member.
        if (!ReadValue(v)) return false;
        d.AddNameValue(std::move(key), std::move(v));
      }
    }
    if (!Open('[')) return false;
    d.FVKind = TJsonTypeKind::jtkArray;
    for (;;) {
      if (!Element(more)) return false;
      if (!more) return true;
      Value v;
      if (!ReadValue(v)) return false;
      d.AddValue(std::move(v));
    }
  }

  static bool Digit(char16_t c) { return c >= '0' && c <= '9'; }

  // The number text as a 64-bit integer when it is one and fits.
  static bool IntegerOf(QStringView t, int64_t& out)
  {
    // Expects a text that ScanNumber reported as integral: after an optional sign there are only
    // digits.
    const bool neg = t[0] == '-';
    uint64_t v = 0;
    for (qsizetype k = neg ? 1 : 0; k < t.size(); ++k) {
      const uint64_t d = t[k].unicode() - '0';
      // Tests before multiplying: v * 10 + d fits in 64 bits exactly when v is at most (UINT64_MAX
      // - d) / 10.
      if (v > (UINT64_MAX - d) / 10) return false;
      v = v * 10 + d;
    }
    if (neg) {
      // The negative range reaches one further: -9223372036854775808 has the magnitude INT64_MAX +
      // 1, and 0 - v wraps to the bit pattern of INT64_MIN.
      if (v > uint64_t(INT64_MAX) + 1) return false;
      out = int64_t(0 - v);
    } else {
      if (v > uint64_t(INT64_MAX)) return false;
      out = int64_t(v);
    }
    return true;
  }

  // The nearest double; a number beyond the range of doubles is refused by the caller.
  static double DoubleOf(QStringView t)
  {
    // Texts of up to 63 characters fit on the stack with room for the terminating zero that
    // strtod_l needs. Longer ones go to the heap, sized one larger for the same reason.
    char small[64];
    std::string large;
    char* p = small;
    if (t.size() >= qsizetype(sizeof small)) {
      large.resize(size_t(t.size()) + 1);
      p = large.data();
    }
    // The number grammar admits only ASCII characters, so narrowing them to char loses nothing.
    for (qsizetype k = 0; k < t.size(); ++k)
      p[k] = char(t[k].unicode());
    double v = 0;
    // from_chars ignores the locale and leaves v at 0 when the result is out of range, without
    // telling which way. The second conversion decides: 1e999 becomes infinity and is refused by
    // ScanNumber, 1e-999 becomes 0 and is accepted.
    const auto r = std::from_chars(p, p + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
      // strtod tells overflow (infinity) from underflow (zero); in the C locale, whatever the station's
      static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
      p[t.size()] = 0;
      v = strtod_l(p, nullptr, c);
    }
    return v;
  }

  static Value NumberValue(QStringView t, bool integral)
  {
    int64_t n;
    // A whole number too large for 64 bits is no error: 9223372036854775808 fails IntegerOf and
    // becomes a double.
    if (integral && IntegerOf(t, n)) return Value(n);
    return Value(DoubleOf(t));
  }

private:
  bool Close(bool& more)
  {
    ++i_;
    --depth_;
    // One flag serves all levels, because a container that closes is itself an entry of the one
    // around it. In [[],1] the inner bracket sets first_, its close clears it, and the outer list
    // then insists on the comma.
    first_ = false;
    more = false;
    return true;
  }

  // After a backslash: one escape, appended to out when given.
  bool Escape(QString* out)
  {
    if (i_ >= n_) return Fail(QStringLiteral("Texto não terminado"));
    const char16_t e = s_[i_];
    char16_t c;
    switch (e) {
    case '"': c = '"'; break;
    case '\\': c = '\\'; break;
    case '/': c = '/'; break;
    case 'b': c = 8; break;
    case 'f': c = 12; break;
    case 'n': c = 10; break;
    case 'r': c = 13; break;
    case 't': c = 9; break;
    case 'u': {
      // i_ is on the u and four digits must follow, the last at i_ + 4. In a text of 10 characters
      // the u can stand at index 5 at the latest.
      if (i_ + 5 > n_) return Fail(QStringLiteral("Escape \\u incompleto"));
      int code = 0;
      for (int k = 1; k <= 4; ++k) {
        const int h = Hex(s_[i_ + k]);
        if (h < 0) {
          // Moves the cursor to the offending digit so that the error gives its position.
          i_ += k;
          return Fail(QStringLiteral("Escape \\u inválido"));
        }
        // Each digit shifts the code by four bits: 00E9 runs through 0, 0, 14 and 14 * 16 + 9 =
        // 233.
        code = code * 16 + h;
      }
      // Leaves i_ on the last digit; the common step after the switch passes it, just as it passes
      // the letter of a short escape. One escape gives one UTF-16 unit, so a surrogate pair comes
      // from two escapes in a row.
      i_ += 4;
      c = char16_t(code);
      break;
    }
    default: return Fail(QStringLiteral("Escape inválido"));
    }
    ++i_;
    if (out) out->append(QChar(c));
    return true;
  }

  // Decodes from a backslash to the closing quote, appending to out.
  bool Unescape(QString& out)
  {
    while (i_ < n_) {
      const char16_t c = s_[i_];
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return Fail(QStringLiteral("Caractere de controle em texto"));
      if (c == '\\') {
        ++i_;
        if (!Escape(&out)) return false;
        continue;
      }
      // Copies plain characters in runs instead of one by one. A run stops at a quote, a backslash
      // or a control character, which the next turn of the loop judges.
      const qsizetype run = i_;
      while (i_ < n_ && s_[i_] != '"' && s_[i_] != '\\' && s_[i_] >= 0x20)
        ++i_;
      out.append(reinterpret_cast<const QChar*>(s_ + run), i_ - run);
    }
    return Fail(QStringLiteral("Texto não terminado"));
  }

  static int Hex(char16_t c)
  {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  const char16_t* s_;
  qsizetype n_;
  qsizetype i_ = 0;
  int depth_ = 0;
  bool first_ = false; // the container just opened has no entry yet
  // Fail appends the position to each reason, so after a failure this is never empty, and Failed()
  // can rely on that.
  QString error_;
};

// The codes go into the message of NotJsonData and decide nothing else. Types without a case,
// among them objects and bytes, share 256.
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

QString TooLong()
{
  return QString("Documento JSON acima de %1 caracteres").arg(kJsonMaxLength);
}

} // namespace

TJsonParseResult ParseJson(const QString& text)
{
  TJsonParseResult r;
  r.data = std::make_shared<TJsonData>();
  if (text.size() > kJsonMaxLength) {
    r.error = TooLong();
    return r;
  }
  TJsonParser p(text);
  const char16_t c = p.Next();
  bool ok = false;
  if (p.AtEnd())
    p.Fail(QStringLiteral("Documento vazio"));
  else if (c == '{' || c == '[')
    ok = p.ReadData(*r.data) && p.End();
  else
    p.Fail(QStringLiteral("O documento não é um objeto nem uma lista"));
  if (!ok) {
    // A failed read leaves the members parsed so far in the document. A fresh one takes its place,
    // so the caller gets either the whole document or an empty one with the reason, and data is
    // not null in either case.
    r.data = std::make_shared<TJsonData>();
    r.error = p.Error();
  }
  return r;
}

// ---- writing

namespace {
// Not a number and the infinities have no JSON form: they are written as null.
void AppendFloat(double v, QString& out)
{
  if (std::isfinite(v))
    out += FloatToStrGeneral(v);
  else
    out += QLatin1String("null");
}
} // namespace

// Appends to out, which lets the writers build a document in a single string. The first loop
// measures the prefix that needs no escape; a text that consists of it alone is copied in one
// piece.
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
  // Only the rest goes character by character: for a"b the prefix a is already copied and the loop
  // starts at the quote.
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
    // An element that is not finite becomes null, so the positions of the others are kept.
    // ReadArray turns such a null into NaN, also where it was an infinity.
    AppendFloat(AValue[i], out);
  }
  return out + ']';
}

QString TJsonBrObject::ValueToJson(const Value& v)
{
  switch (v.Type()) {
  case ValueType::Object: {
    const TJsonData* d = JsonDataOf(v);
    // An object that is not a JSON document has no members to write, so its text is written as a
    // JSON string.
    return d ? DataToJson(*d) : StringToJson(v.ToString());
  }
  case ValueType::Unassigned:
  case ValueType::Null: return QStringLiteral("null");
  case ValueType::DateTime: {
    const QString t = DateTimeToIsoText(v.ToDateTime().Val);
    // A date whose text is blank is written as null, not as an empty string.
    return t.trimmed().isEmpty() ? QStringLiteral("null") : '"' + t + '"';
  }
  case ValueType::Boolean: return v.ToBool() ? QStringLiteral("true") : QStringLiteral("false");
  case ValueType::Int32:
  case ValueType::Int64: return QString::number(v.ToInt64());
  case ValueType::Double: {
    QString out;
    AppendFloat(v.ToDouble(), out);
    return out;
  }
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
      // Relies on FNames and FValues running in parallel, as AddNameValue keeps them.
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
  // A document that received neither a member nor a value has no kind and is written as null.
  default: return QStringLiteral("null");
  }
}

namespace {

// One entry per property, in the order of EntityMeta::Props. Find depends on this order when it
// turns the index of a property into its next hint.
struct TPropMeta {
  // Points into the Props of the class description, which must therefore stay in place as long as
  // the cache.
  const PropertyMeta* Prop;
  QString NomeJson; // quoted key and colon
  QString Chave;    // a name the mapping's lookup by column finds this property by (lower case); empty
                    // when there is none
};

// Per class, the writable properties with their ready-made keys; computed once, kept for the process.
const std::vector<TPropMeta>& GetPropMetas(const EntityMeta& meta)
{
  static QMutex lock;
  static QHash<const EntityMeta*, std::shared_ptr<const std::vector<TPropMeta>>> cache;
  {
    // The lock covers the look-up but not the building. Two threads may thus build the same table
    // at once, and the copy that comes second is dropped below.
    QMutexLocker l(&lock);
    auto it = cache.constFind(&meta);
    if (it != cache.constEnd()) return **it;
  }
  auto metas = std::make_shared<std::vector<TPropMeta>>();
  metas->reserve(meta.Props.size());
  for (const PropertyMeta& p : meta.Props) {
    QString chave;
    for (const QString& nome : {p.GetAliasCampo(), p.GetNomeCampoPg(), p.GetNomeCampoMy(), p.Name}) {
      // A name counts only if the look-up leads back to this very property. With a name that
      // another property answers to, the shortcut in Find would pick the wrong one. The first
      // candidate that passes is kept.
      if (!nome.isEmpty() && meta.GetPropriedadePorCampo(nome.toLower()) == &p) {
        chave = nome.toLower();
        break;
      }
    }
    metas->push_back({&p, TJsonBrObject::StringToJson(p.GetNomeJson()) + ':', chave});
  }
  QMutexLocker l(&lock);
  auto& slot = cache[&meta];
  if (!slot) slot = std::move(metas); // the first store wins, so a reference handed out stays valid
  return *slot;
}

void AppendDate(double v, QString& out, bool nullWhenZero)
{
  // An empty date text becomes null for the plain date kinds. For the nullable kinds it becomes
  // "", because the caller has already written null for those without a value.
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

// Appends the property's value to out as JSON. Kind decides the type given to Ref<T>, so each case
// must name the type in which the property is stored. An error is wrapped with the property's name
// on each nesting level, so the message leads from the outer object down to the property that
// failed.
void TJsonBrObject::ReadPropertyValue(const TbvEntidade& o, const PropertyMeta& p, bool AStoreClassName,
                                      QString& out) const
{
  try {
    switch (p.Kind) {
    case PropKind::Integer: out += QString::number(p.Ref<int32_t>(o)); break;
    case PropKind::Enumeration: out += QString::number(p.Ref<int32_t>(o)); break;
    case PropKind::Int64: out += QString::number(p.Ref<int64_t>(o)); break;
    case PropKind::Boolean: out += p.Ref<bool>(o) ? QLatin1String("true") : QLatin1String("false"); break;
    case PropKind::Double: AppendFloat(p.Ref<double>(o), out); break;
    case PropKind::Currency: out += p.Ref<Currency>(o).ToString(); break;
    case PropKind::Date: AppendDate(p.Ref<TDate>(o).Val, out, true); break;
    case PropKind::Time: AppendDate(p.Ref<TTime>(o).Val, out, true); break;
    case PropKind::DateTime: AppendDate(p.Ref<TDateTime>(o).Val, out, true); break;
    case PropKind::String: StringToJson(p.Ref<QString>(o), out); break;
    // Latin-1 maps each byte to the character of the same number, so no byte is lost on the way
    // into the text.
    case PropKind::AnsiString: StringToJson(QString::fromLatin1(p.Ref<QByteArray>(o)), out); break;
    case PropKind::Variant: out += ValueToJson(p.Ref<Value>(o)); break;
    case PropKind::NullableDate:
    case PropKind::NullableTime:
    case PropKind::NullableDateTime:
    case PropKind::QtDate:
    case PropKind::QtDateTime: {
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
      // Goes through uint8_t because char may be signed: the byte 0xFF must come out as 255 and
      // not as -1, which the reader would refuse.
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
      // GetObject asks for a non-const entity, hence the cast; nothing is changed through it here.
      const TbvEntidade* nested = p.GetObject(const_cast<TbvEntidade&>(o));
      if (nested)
        WriteObject(*nested, AStoreClassName, out);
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
        // List items are written without their class name even when the caller asked for it, while
        // a single nested object passes the wish on.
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
    // A property flagged Segredo is left out together with its key, not written as null.
    if (m.Prop->Has(Segredo)) continue;
    out += m.NomeJson;
    ReadPropertyValue(o, *m.Prop, AStoreClassName, out);
    out += ',';
  }
  // Each entry adds its own comma, so the last one is cut off. When nothing was written the text
  // ends in the opening brace and stays as it is.
  if (out.endsWith(',')) out.chop(1);
  out += '}';
}

QString TJsonBrObject::ObjectToJson(const TbvEntidade* AObject, bool AStoreClassName) const
{
  if (!AObject) return QStringLiteral("null");
  QString out;
  // Reserves a guess of 24 characters per property to save reallocations, so 10 properties give
  // 256. A longer text still grows as needed.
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
  // Serves array properties whose value came as a text: the string [1, 2] gives the pieces 1 and
  // 2. A JSON array proper is read by ReadArray.
  t.remove('[').remove(']').remove('"');
  QStringList pieces;
  // split() would return one empty piece for an empty text, so a blank text is answered with an
  // empty list first.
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

// A date text: the empty text is no date (0); anything else must be one of the date texts.
double DateOfText(QStringView t)
{
  if (t.isEmpty()) return 0;
  double d;
  if (!TryIsoTextToDateTime(t, d)) throw EConvertError(QString("\"%1\" não é uma data válida").arg(t));
  return d;
}

double DateOfValue(const Value& v)
{
  if (v.IsEmpty()) return 0;
  // Only texts can be dates: a number such as 45000 raises an error that quotes it.
  if (v.Type() != ValueType::String)
    throw EConvertError(QString("%1 não é uma data válida").arg(TJsonBrObject::ValueToJson(v)));
  return DateOfText(v.ToString());
}

// A JSON number as currency, read from its digits: four decimals kept, the fifth rounds half away from
// zero; EOverflow out of range.
Currency CurrencyOfNumber(QStringView t)
{
  const bool neg = t[0] == '-';
  qsizetype k = neg ? 1 : 0;
  constexpr __int128 kMaxWhole = Currency::MaxRaw / Currency::Scale + 1;
  __int128 whole = 0;
  for (; k < t.size() && t[k] >= u'0' && t[k] <= u'9'; ++k) {
    whole = whole * 10 + (t[k].unicode() - '0');
    // Stops as soon as the whole part is too large, so even hundreds of digits cannot overflow the
    // 128-bit sum. The exact limit is tested at the end with the decimals included.
    if (whole > kMaxWhole) throw EOverflow();
  }
  int64_t frac = 0;
  int fracDigits = 0, next = 0;
  if (k < t.size() && t[k] == u'.') {
    for (++k; k < t.size() && t[k] >= u'0' && t[k] <= u'9'; ++k) {
      // 12.34567 gives whole 12, frac 3456 and next 7. Digits after the fifth are passed over, as
      // the fifth alone decides the rounding.
      if (fracDigits < 4)
        frac = frac * 10 + (t[k].unicode() - '0');
      else if (fracDigits == 4)
        next = t[k].unicode() - '0';
      ++fracDigits;
    }
  }
  if (k < t.size()) { // an exponent: through the decimal digits
    // 1.5e2 stops the loops above at the e, so it is converted anew from its whole text instead of
    // from whole and frac.
    std::string ascii(size_t(t.size()), '\0');
    for (qsizetype i = 0; i < t.size(); ++i)
      ascii[size_t(i)] = char(t[i].unicode());
    detail::Decimal d;
    int64_t raw;
    if (!detail::DecimalFromAscii(ascii, d)) throw EConvertError(QString("Número inválido: %1").arg(t));
    if (!detail::DecimalToCurrencyRaw(d, raw)) throw EOverflow();
    return Currency::FromRaw(raw);
  }
  // Fills up to four decimals: 0.5 leaves frac at 5 after one digit, and three more steps make it
  // 5000.
  for (int z = std::min(fracDigits, 4); z < 4; ++z)
    frac *= 10;
  // Rounds the magnitude and sets the sign last, which is what moves halves away from zero:
  // -0.00005 has next 5, so raw is 1 and the result is -0.0001.
  const __int128 raw = whole * Currency::Scale + frac + (next >= 5 ? 1 : 0);
  if (raw > Currency::MaxRaw) throw EOverflow();
  return Currency::FromRaw(neg ? -int64_t(raw) : int64_t(raw));
}

// Stores a document value into a property that holds no object: the text, number, Boolean and null rules of
// the reader. Raises the conversion's own error; false when the value leaves the property as it is.
bool WritePropertyValue(TbvEntidade& o, const PropertyMeta& p, const Value& v)
{
  const bool empty = v.IsEmpty();
  switch (p.Kind) {
  case PropKind::Integer:
  case PropKind::Int64:
  case PropKind::Enumeration:
    // An empty string leaves the integer as it was. The result false tells ReadProperty not to
    // mark the property as read.
    if (v.ToString().isEmpty()) return false;
    if (p.Kind == PropKind::Int64)
      p.Ref<int64_t>(o) = v.ToInt64();
    else
      p.Ref<int32_t>(o) = v.ToInt32();
    break;
  case PropKind::Boolean: p.Ref<bool>(o) = v.ToBool(); break;
  case PropKind::Date: p.Ref<TDate>(o) = DateOfValue(v); break;
  case PropKind::Time: p.Ref<TTime>(o) = DateOfValue(v); break;
  case PropKind::DateTime: p.Ref<TDateTime>(o) = DateOfValue(v); break;
  case PropKind::Double: p.Ref<double>(o) = empty ? 0.0 : v.ToDouble(); break;
  case PropKind::Currency: p.Ref<Currency>(o) = empty ? Currency() : v.ToCurrency(); break;
  case PropKind::String: p.Ref<QString>(o) = empty ? QString() : v.ToString(); break;
  case PropKind::AnsiString: // a picture's Base64 is kept in its standard form
    p.Ref<QByteArray>(o) = empty             ? QByteArray()
                           : p.IsFotoBytea() ? Base64Lenient(v.ToString()).toBase64()
                                             : v.ToString().toLatin1();
    break;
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
        r.append(e.Type() == ValueType::String ? e.ToString() : TJsonBrObject::ValueToJson(e));
      p.Ref<QList<QString>>(o) = r;
    } else {
      p.Ref<QList<QString>>(o) = ArrayPieces(v);
    }
    break;
  }
  case PropKind::IntegerArray:
    // The list is converted in full before it is assigned, so a piece that does not convert raises
    // with the property still unchanged. The other number lists work the same way.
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
      // Tested before the cast to char, which would silently turn 256 into 0.
      if (n < 0 || n > 255) throw EConvertError("Byte fora do intervalo: " + s);
      b.append(char(n));
    }
    p.Ref<TBytes>(o) = b;
    break;
  }
  case PropKind::NullableDate:
    // An empty value clears a nullable date, while the plain date kinds above store 0 for it.
    p.Ref<Nullable<TDate>>(o) = empty ? Nullable<TDate>() : Nullable<TDate>(TDate(DateOfValue(v)));
    break;
  case PropKind::NullableTime:
    p.Ref<Nullable<TTime>>(o) = empty ? Nullable<TTime>() : Nullable<TTime>(TTime(DateOfValue(v)));
    break;
  case PropKind::NullableDateTime:
    p.Ref<Nullable<TDateTime>>(o) =
        empty ? Nullable<TDateTime>() : Nullable<TDateTime>(TDateTime(DateOfValue(v)));
    break;
  case PropKind::QtDate: p.Ref<QDate>(o) = empty ? QDate() : ToQDate(DateOfValue(v)); break;
  case PropKind::QtDateTime: p.Ref<QDateTime>(o) = empty ? QDateTime() : ToQDateTime(DateOfValue(v)); break;
  case PropKind::Object:
  case PropKind::ObjectList: return false; // read by the entity reader itself
  default:
    // Nullable kinds without a case of their own go to the mapping's setter. For other kinds false
    // reports that nothing was stored.
    if (!p.IsNullable()) return false;
    p.SetValueNullable(o, v);
    break;
  }
  return true;
}

template <typename T>
void MoveAs(const PropertyMeta& p, TbvEntidade& from, TbvEntidade& to)
{
  // T must be the type in which the property is stored. The source keeps a moved-from value, which
  // does not matter for a scratch instance that is about to be dropped.
  p.Ref<T>(to) = std::move(p.Ref<T>(from));
}

// Moves the value of a property that holds no object from one entity to another of the same class.
void MoveProperty(const PropertyMeta& p, TbvEntidade& from, TbvEntidade& to)
{
  // Commit depends on this list: a kind without a case would be read into the scratch instance and
  // never reach the real entity. Nothing is moved for objects and lists, because nested objects
  // have fills of their own and list items are added to the real list directly.
  switch (p.Kind) {
  case PropKind::Integer:
  case PropKind::Enumeration: MoveAs<int32_t>(p, from, to); break;
  case PropKind::Int64: MoveAs<int64_t>(p, from, to); break;
  case PropKind::Boolean: MoveAs<bool>(p, from, to); break;
  case PropKind::Double: MoveAs<double>(p, from, to); break;
  case PropKind::Currency: MoveAs<Currency>(p, from, to); break;
  case PropKind::Date: MoveAs<TDate>(p, from, to); break;
  case PropKind::Time: MoveAs<TTime>(p, from, to); break;
  case PropKind::DateTime: MoveAs<TDateTime>(p, from, to); break;
  case PropKind::String: MoveAs<QString>(p, from, to); break;
  case PropKind::AnsiString: MoveAs<QByteArray>(p, from, to); break;
  case PropKind::Variant: MoveAs<Value>(p, from, to); break;
  case PropKind::NullableString: MoveAs<Nullable<QString>>(p, from, to); break;
  case PropKind::NullableBoolean: MoveAs<Nullable<bool>>(p, from, to); break;
  case PropKind::NullableInteger: MoveAs<Nullable<int32_t>>(p, from, to); break;
  case PropKind::NullableInt64: MoveAs<Nullable<int64_t>>(p, from, to); break;
  case PropKind::NullableDouble: MoveAs<Nullable<double>>(p, from, to); break;
  case PropKind::NullableCurrency: MoveAs<Nullable<Currency>>(p, from, to); break;
  case PropKind::NullableDate: MoveAs<Nullable<TDate>>(p, from, to); break;
  case PropKind::NullableTime: MoveAs<Nullable<TTime>>(p, from, to); break;
  case PropKind::NullableDateTime: MoveAs<Nullable<TDateTime>>(p, from, to); break;
  case PropKind::QtDate: MoveAs<QDate>(p, from, to); break;
  case PropKind::QtDateTime: MoveAs<QDateTime>(p, from, to); break;
  case PropKind::Blob: MoveAs<TBlob>(p, from, to); break;
  case PropKind::Bytes: MoveAs<TBytes>(p, from, to); break;
  case PropKind::StringArray: MoveAs<QList<QString>>(p, from, to); break;
  case PropKind::IntegerArray: MoveAs<QList<int32_t>>(p, from, to); break;
  case PropKind::Int64Array: MoveAs<QList<int64_t>>(p, from, to); break;
  case PropKind::DoubleArray: MoveAs<QList<double>>(p, from, to); break;
  case PropKind::CurrencyArray: MoveAs<QList<Currency>>(p, from, to); break;
  case PropKind::Object:
  case PropKind::ObjectList: break;
  }
}

// One scalar token of the document, or a whole object or array as a document value.
struct TToken {
  enum Kind : uint8_t { Null, True, False, Number, String, Composite } kind = Null;
  bool integral = false;
  QStringView text; // a number's text, a string's characters
  QString buffer;   // a string with escapes, decoded
  Value composite;

  // Moves the decoded buffer out when the view lies on it and copies from the document otherwise.
  // After the move the view no longer has its text behind it, so take the string once per token.
  QString TakeString()
  {
    if (!buffer.isEmpty() && text.data() == buffer.constData()) return std::move(buffer);
    return text.toString();
  }
  Value ToValue()
  {
    switch (kind) {
    case Null: return Value::Null();
    case True: return Value(true);
    case False: return Value(false);
    case Number: return TJsonParser::NumberValue(text, integral);
    case String: return Value(TakeString());
    case Composite: return composite;
    }
    return {};
  }
  // 1.0 is not integral for ScanNumber and gives false although its value is whole. Use n only
  // after true.
  bool IsInt(int64_t& n) const { return kind == Number && integral && TJsonParser::IntegerOf(text, n); }
};

// Reads object documents into entities, as one transaction: an entity that existed before is filled
// through a scratch instance of its class (its nested objects through scratch instances of theirs) and
// takes the values over only when the whole document has been read without an error; entities new to the
// document (list items, the entities of a list document) are filled directly, and the items a failed
// read added to existing lists are taken out again. After the first value that does not fit, the rest of
// the document is still checked, so a syntax error anywhere is reported before it.
class TEntityReader {
public:
  // State of one object being read. Plain values go to write, while nested objects and lists are
  // looked up in real; Commit brings the two together.
  struct Fill {
    TbvEntidade* real = nullptr;               // the entity filled
    TbvEntidade* write = nullptr;              // where values go: the scratch instance, or real when new
    std::unique_ptr<TbvEntidade> scratch;      // empty for a new entity
    // Has a slot per property for an existing entity and stays empty for a new one, so it may be
    // indexed only when there is a scratch instance.
    std::vector<uint8_t> touched;              // per property, once its value was read
    std::vector<const PropertyMeta*> order;    // the properties read, first reading order
    std::vector<std::unique_ptr<Fill>> nested; // fills of nested objects, document order
  };

  explicit TEntityReader(TJsonParser& p) : p_(p) {}

  // Speaks of value errors only. Reading goes on after one of these, whereas a syntax error, kept
  // in the parser, ends it.
  bool Failed() const { return error_ != nullptr; }
  [[noreturn]] void Raise() const { std::rethrow_exception(error_); }

  static void Existing(Fill& f, TbvEntidade& o)
  {
    f.real = &o;
    // The scratch instance starts as Create() makes it and not with the values of the real entity.
    // This is why only properties actually read may be moved across.
    f.scratch = o.ClassMeta().Create();
    f.write = f.scratch.get();
    f.touched.assign(o.ClassMeta().Props.size(), 0);
  }
  // A new entity is written in place: after a failure it is dropped as a whole or taken out of its
  // list.
  static void New(Fill& f, TbvEntidade& o) { f.real = f.write = &o; }

  // At '{': the members into the fill.
  void ReadObject(Fill& f)
  {
    const EntityMeta& meta = f.real->ClassMeta();
    const std::vector<TPropMeta>& metas = GetPropMetas(meta);
    if (!p_.Open('{')) return;
    size_t hint = 0;
    bool more;
    QStringView name;
    QString buffer;
    for (;;) {
      // A syntax error and the end of the object both leave the loop here; callers tell them apart
      // by asking the parser.
      if (!p_.Member(more, name, buffer) || !more) return;
      // After a value error names are no longer looked up and the values are merely skipped, which
      // still checks their syntax. Unknown names take the same way and are no error.
      const PropertyMeta* prop = Failed() ? nullptr : Find(meta, metas, name, hint);
      if (!prop) {
        if (!p_.SkipValue()) return;
        continue;
      }
      ReadProperty(f, *prop);
      if (p_.Failed()) return;
    }
  }

  // At '[': a list document, each element a new entity of the class.
  void ReadList(const EntityMeta& type, std::vector<std::unique_ptr<TbvEntidade>>& out)
  {
    if (!p_.Open('[')) return;
    bool more;
    for (;;) {
      if (!p_.Element(more) || !more) return;
      // After an earlier error NotAnObject only consumes the element. Otherwise it records one,
      // also for a null in the list.
      if (Failed() || p_.Next() != '{') {
        NotAnObject(nullptr);
        if (p_.Failed()) return;
        continue;
      }
      std::unique_ptr<TbvEntidade> item = type.Create();
      Fill f;
      New(f, *item);
      ReadObject(f);
      if (p_.Failed()) return;
      // An item with a value error gets in too; JsonToObjectList then raises and the whole list
      // goes away.
      out.push_back(std::move(item));
    }
  }

  // Moves what was read into the entities that existed before.
  static void Commit(Fill& f)
  {
    // Order settles repeated names. A property read twice is moved once, with its last value. Two
    // fills of one nested object are moved in document order, so the later wins where both set a
    // property.
    if (f.scratch)
      for (const PropertyMeta* p : f.order)
        MoveProperty(*p, *f.write, *f.real);
    for (auto& n : f.nested)
      Commit(*n);
  }

  // Takes out the items added to lists of entities that existed before.
  void Rollback()
  {
    // added_ has one entry per item, so a list that received three items stands in it three times
    // and loses its last three.
    for (auto it = added_.rbegin(); it != added_.rend(); ++it)
      (*it)->RemoveLast();
    added_.clear();
  }

private:
  static const PropertyMeta* Find(const EntityMeta& meta, const std::vector<TPropMeta>& metas,
                                  QStringView name, size_t& hint)
  {
    // Members mostly come in the order of the properties: try the one after the last found first.
    if (hint < metas.size()) {
      const QString& chave = metas[hint].Chave;
      // Equal length comes first as a cheap filter, then an exact comparison, then one that
      // ignores case. An empty Chave never matches and leaves the name to the look-up.
      if (chave.size() == name.size() && !chave.isEmpty() &&
          (QStringView(chave) == name || QStringView(chave).compare(name, Qt::CaseInsensitive) == 0))
        return metas[hint++].Prop;
    }
    const PropertyMeta* p = meta.GetPropriedadePorCampo(name.toString());
    // The index in Props is also the index in metas. Finding the property at index 4 sets the hint
    // to 5, while an unknown name leaves it where it was.
    if (p) hint = size_t(p - meta.Props.data()) + 1;
    return p;
  }

  bool ReadToken(TToken& t)
  {
    // Numbers and strings without escapes stay views on the document; only objects and arrays are
    // built as document values. After false the token must not be used, as the reason is in the
    // parser.
    const char16_t c = p_.Next();
    switch (c) {
    case '"': t.kind = TToken::String; return p_.ReadStringView(t.text, t.buffer);
    case '{':
    case '[': t.kind = TToken::Composite; return p_.ReadValue(t.composite);
    case 't': t.kind = TToken::True; return p_.ReadLiteral("true");
    case 'f': t.kind = TToken::False; return p_.ReadLiteral("false");
    case 'n': t.kind = TToken::Null; return p_.ReadLiteral("null");
    default:
      if (c == '-' || TJsonParser::Digit(c)) {
        t.kind = TToken::Number;
        return p_.ScanNumber(t.text, t.integral);
      }
      return p_.SkipValue(); // fails with the reason
    }
  }

  void Touch(Fill& f, const PropertyMeta& p)
  {
    if (!f.scratch) return;
    // The pointer difference gives the slot, so p must be an element of the class's own Props and
    // not a copy.
    const size_t i = size_t(&p - f.real->ClassMeta().Props.data());
    if (!f.touched[i]) {
      f.touched[i] = 1;
      f.order.push_back(&p);
    }
  }

  // The first value that does not fit: its error, named by the property and the properties holding it.
  void Record(const PropertyMeta* p, const std::exception& e)
  {
    // Must run inside a catch block, since current_exception() needs the exception being handled.
    // Errors after the first are dropped.
    if (Failed()) return;
    // A wrong element directly in a list document has no property to name, so its exception is
    // kept as it is, type included. The others become an Exception with the extended text.
    if (!p && path_.empty()) {
      error_ = std::current_exception();
      return;
    }
    QString m = ExceptionMessage(e);
    if (p) m = "Erro no SetValue() da propriedade [" + p->Name + "]\r\n" + m;
    // Wraps from the inside out: for c inside b inside a, path_ holds a and b, and the message
    // names a, then b, then c and then the reason.
    for (auto it = path_.rbegin(); it != path_.rend(); ++it)
      m = "Erro no SetValue() da propriedade [" + (*it)->Name + "]\r\n" + m;
    error_ = std::make_exception_ptr(Exception(m));
  }

  // A value where an object was expected: an error for the property (nullptr: a list document's element).
  void NotAnObject(const PropertyMeta* p)
  {
    TToken t;
    // The token is read even after an earlier error, because the cursor has to get past it.
    if (!ReadToken(t) || Failed()) return;
    try {
      // Raised and caught on the spot so that Record has an exception to hold. A true where an
      // object is due puts the code 11 into the message.
      NotJsonData(t.ToValue());
    } catch (const std::exception& e) {
      Record(p, e);
    }
  }

  void ReadProperty(Fill& f, const PropertyMeta& p)
  {
    switch (p.Kind) {
    case PropKind::Object: ReadNested(f, p); return;
    case PropKind::ObjectList: ReadItems(f, p); return;
    case PropKind::StringArray:
    case PropKind::IntegerArray:
    case PropKind::Int64Array:
    case PropKind::DoubleArray:
    case PropKind::CurrencyArray:
    case PropKind::Bytes:
      // Only a JSON array is read element by element. A text such as "1,2" goes on to Assign and
      // ends up in ArrayPieces.
      if (p_.Next() == '[') {
        ReadArray(f, p);
        return;
      }
      break;
    default: break;
    }
    TToken t;
    if (!ReadToken(t) || Failed()) return;
    try {
      // A value that left the property alone must not be marked, or Commit would overwrite the
      // real value with the one from the scratch instance.
      if (Assign(*f.write, p, t)) Touch(f, p);
    } catch (const std::exception& e) {
      Record(&p, e);
    }
  }

  // The common pairs of property kind and token without going through a document value; false when the
  // token leaves the property as it is.
  static bool Assign(TbvEntidade& o, const PropertyMeta& p, TToken& t)
  {
    int64_t n;
    switch (p.Kind) {
    case PropKind::Integer:
    case PropKind::Enumeration:
      // Only integers that fit take the short way. 1.0, the string "7" or a number beyond 32 bits
      // go to WritePropertyValue, whose conversion accepts or refuses them.
      if (t.IsInt(n) && n >= INT32_MIN && n <= INT32_MAX) {
        p.Ref<int32_t>(o) = int32_t(n);
        return true;
      }
      break;
    case PropKind::Int64:
      if (t.IsInt(n)) {
        p.Ref<int64_t>(o) = n;
        return true;
      }
      break;
    case PropKind::Boolean:
      if (t.kind == TToken::True || t.kind == TToken::False) {
        p.Ref<bool>(o) = t.kind == TToken::True;
        return true;
      }
      break;
    case PropKind::Double:
      if (t.kind == TToken::Number) {
        p.Ref<double>(o) = TJsonParser::DoubleOf(t.text);
        return true;
      }
      break;
    case PropKind::Currency:
      if (t.kind == TToken::Number) {
        // Taken from the digits and not through a double, so an amount such as 0.1 arrives
        // exactly.
        p.Ref<Currency>(o) = CurrencyOfNumber(t.text);
        return true;
      }
      break;
    case PropKind::Date:
    case PropKind::Time:
    case PropKind::DateTime:
      if (t.kind == TToken::String) {
        const double d = DateOfText(t.text);
        if (p.Kind == PropKind::Date)
          p.Ref<TDate>(o) = d;
        else if (p.Kind == PropKind::Time)
          p.Ref<TTime>(o) = d;
        else
          p.Ref<TDateTime>(o) = d;
        return true;
      }
      break;
    case PropKind::String:
      if (t.kind == TToken::String) {
        p.Ref<QString>(o) = t.TakeString();
        return true;
      }
      break;
    case PropKind::NullableInteger:
      if (t.IsInt(n) && n >= INT32_MIN && n <= INT32_MAX) {
        p.Ref<Nullable<int32_t>>(o) = int32_t(n);
        return true;
      }
      if (t.kind == TToken::Null) {
        p.Ref<Nullable<int32_t>>(o) = Nullable<int32_t>();
        return true;
      }
      break;
    case PropKind::NullableCurrency:
      if (t.kind == TToken::Number) {
        p.Ref<Nullable<Currency>>(o) = CurrencyOfNumber(t.text);
        return true;
      }
      break;
    case PropKind::NullableString:
      if (t.kind == TToken::String) {
        p.Ref<Nullable<QString>>(o) = t.TakeString();
        return true;
      }
      break;
    default: break;
    }
    // ToValue() may move the string out of the token. That works here because the cases above
    // return as soon as they have taken it.
    return WritePropertyValue(o, p, t.ToValue());
  }

  template <typename T, typename F>
  void ReadElements(Fill& f, const PropertyMeta& p, F conv)
  {
    // Elements gather in r and reach the property in one step after the closing bracket, so an
    // array with a bad element leaves the property as it was.
    T r;
    bool more;
    if (!p_.Open('[')) return;
    for (;;) {
      if (!p_.Element(more)) return;
      if (!more) break;
      TToken t;
      if (!ReadToken(t)) return;
      // After an error the remaining elements are read for their syntax only.
      if (Failed()) continue;
      try {
        conv(t, r);
      } catch (const std::exception& e) {
        Record(&p, e);
      }
    }
    if (Failed()) return;
    p.Ref<T>(*f.write) = std::move(r);
    Touch(f, p);
  }

  // At '[': an array property, element by element.
  void ReadArray(Fill& f, const PropertyMeta& p)
  {
    switch (p.Kind) {
    case PropKind::StringArray:
      ReadElements<QList<QString>>(f, p, [](TToken& t, QList<QString>& r) {
        // Elements that are not strings are kept as their JSON text: [1,"a",null] gives the three
        // texts 1, a and null.
        r.append(t.kind == TToken::String ? t.TakeString() : TJsonBrObject::ValueToJson(t.ToValue()));
      });
      break;
    case PropKind::IntegerArray:
      ReadElements<QList<int32_t>>(f, p, [](TToken& t, QList<int32_t>& r) {
        int64_t n;
        r.append(t.IsInt(n) && n >= INT32_MIN && n <= INT32_MAX ? int32_t(n) : t.ToValue().ToInt32());
      });
      break;
    case PropKind::Int64Array:
      ReadElements<QList<int64_t>>(f, p, [](TToken& t, QList<int64_t>& r) {
        int64_t n;
        r.append(t.IsInt(n) ? n : t.ToValue().ToInt64());
      });
      break;
    case PropKind::DoubleArray:
      // null stands for a value without a number (what the writer makes of NaN and the infinities)
      ReadElements<QList<double>>(f, p, [](TToken& t, QList<double>& r) {
        r.append(t.kind == TToken::Number ? TJsonParser::DoubleOf(t.text)
                 : t.kind == TToken::Null ? std::numeric_limits<double>::quiet_NaN()
                                          : t.ToValue().ToDouble());
      });
      break;
    case PropKind::CurrencyArray:
      ReadElements<QList<Currency>>(f, p, [](TToken& t, QList<Currency>& r) {
        r.append(t.kind == TToken::Number ? CurrencyOfNumber(t.text) : t.ToValue().ToCurrency());
      });
      break;
    case PropKind::Bytes:
      ReadElements<TBytes>(f, p, [](TToken& t, TBytes& r) {
        const Value v = t.ToValue();
        const int32_t n = v.ToInt32();
        // The same range rule as for bytes given as a text, tested before the cast to char.
        if (n < 0 || n > 255) throw EConvertError("Byte fora do intervalo: " + v.ToString());
        r.append(char(n));
      });
      break;
    default: p_.SkipValue(); break;
    }
  }

  // A nested object: filled when the entity holds one (never created here); an array fills nothing.
  void ReadNested(Fill& f, const PropertyMeta& p)
  {
    // Taken from the real entity and not from the scratch instance, because Commit must reach the
    // object the entity really holds.
    TbvEntidade* nested = p.GetObject(*f.real);
    const char16_t c = p_.Next();
    // A null is skipped when the entity holds no object, but recorded as an error further down
    // when it holds one.
    if (!nested || Failed() || c == '[') {
      p_.SkipValue();
      return;
    }
    if (c != '{') {
      NotAnObject(&p);
      return;
    }
    auto n = std::make_unique<Fill>();
    // The nested object of an existing entity also existed before and needs a scratch instance of
    // its own; inside a new entity it is new too.
    if (f.scratch)
      Existing(*n, *nested);
    else
      New(*n, *nested);
    path_.push_back(&p);
    ReadObject(*n);
    path_.pop_back();
    // The fill has to live until Commit, since its scratch instance holds the values read.
    f.nested.push_back(std::move(n));
  }

  // A list of objects: each element a new item appended to the list; an object adds nothing.
  void ReadItems(Fill& f, const PropertyMeta& p)
  {
    TObjectListBase* list = p.GetList(*f.real);
    const char16_t c = p_.Next();
    if (Failed() || c == '{') {
      p_.SkipValue();
      return;
    }
    // A null is no list either and is recorded as an error.
    if (c != '[') {
      NotAnObject(&p);
      return;
    }
    // Items already in the list stay: [] changes nothing, and reading the same document twice adds
    // its items twice.
    if (!p_.Open('[')) return;
    bool more;
    for (;;) {
      if (!p_.Element(more) || !more) return;
      if (Failed() || p_.Next() != '{') {
        if (Failed())
          p_.SkipValue();
        else
          NotAnObject(&p);
        if (p_.Failed()) return;
        continue;
      }
      TbvEntidade& item = list->AddNew();
      // Only lists of existing entities are noted for Rollback. An item inside a new entity goes
      // away with that entity.
      if (f.scratch) added_.push_back(list);
      // The fill may end with this turn of the loop: everything in a new item is written in place
      // and nothing waits for Commit.
      Fill n;
      New(n, item);
      path_.push_back(&p);
      ReadObject(n);
      path_.pop_back();
      if (p_.Failed()) return;
    }
  }

  TJsonParser& p_;
  // The properties that lead to the object being read, outermost first; Record puts their names
  // into the message.
  std::vector<const PropertyMeta*> path_;
  std::vector<TObjectListBase*> added_;
  std::exception_ptr error_;
};

} // namespace

// The entity takes the document over only when the result is Filled. Malformed comes with a reason
// in AError, whereas a value that does not fit raises its own error and leaves AError alone.
TJsonFill TJsonBrObject::FillObject(TbvEntidade& AObject, const QString& AJson, QString& AError) const
{
  if (AJson.size() > kJsonMaxLength) {
    AError = TooLong();
    return TJsonFill::Malformed;
  }
  TJsonParser p(AJson);
  const char16_t c = p.Next();
  if (c != '{') {
    // A document of another kind is still checked to its end, so the text true x is Malformed and
    // not NotObject.
    if (p.AtEnd())
      p.Fail(QStringLiteral("Documento vazio"));
    else if (p.SkipValue() && p.End())
      return c == 'n' ? TJsonFill::Null : TJsonFill::NotObject;
    AError = p.Error();
    return TJsonFill::Malformed;
  }
  TEntityReader r(p);
  TEntityReader::Fill f;
  TEntityReader::Existing(f, AObject);
  r.ReadObject(f);
  // Also asked after a value error: text behind the document is a syntax error and is reported in
  // its place.
  if (!p.Failed()) p.End();
  if (p.Failed() || r.Failed()) {
    // Added items go out before anything is raised or returned. The scratch instances need no
    // undoing, as they end with f.
    r.Rollback();
    if (!p.Failed()) r.Raise();
    AError = p.Error();
    return TJsonFill::Malformed;
  }
  TEntityReader::Commit(f);
  return TJsonFill::Filled;
}

// A null document counts as success and changes nothing. The reason for a malformed one is
// dropped, while the error of a value that does not fit still reaches the caller.
bool TJsonBrObject::JsonToObject(TbvEntidade* AObject, const QString& AJson) const
{
  if (!AObject) return false;
  QString error;
  const TJsonFill f = FillObject(*AObject, AJson, error);
  return f == TJsonFill::Filled || f == TJsonFill::Null;
}

// A null pointer stands for a text that is too long, does not start with a bracket or has broken
// syntax. An empty array gives an empty list. A value that does not fit raises, which also frees
// the items read so far.
std::unique_ptr<std::vector<std::unique_ptr<TbvEntidade>>>
TJsonBrObject::JsonToObjectList(const QString& AJson, const EntityMeta& AType) const
{
  if (AJson.size() > kJsonMaxLength) return nullptr;
  TJsonParser p(AJson);
  if (p.Next() != '[') return nullptr;
  auto list = std::make_unique<std::vector<std::unique_ptr<TbvEntidade>>>();
  TEntityReader r(p);
  r.ReadList(AType, *list);
  if (!p.Failed()) p.End();
  if (p.Failed()) return nullptr;
  if (r.Failed()) r.Raise();
  return list;
}

Value TJsonBrObject::JsonVariant(const QString& AJson)
{
  // Accepts a scalar at the top, unlike ParseJson, and does not look at what follows the first
  // value. When the text breaks off, the part already read is returned: {"a":1,"b": gives an
  // object that holds only a.
  TJsonParser p(AJson);
  Value v;
  if (!p.ReadValue(v)) return v.IsUnassigned() ? Value() : v;
  return v;
}

Value TJsonBrObject::JsonVariant(const QList<Value>& AValues)
{
  auto d = std::make_shared<TJsonData>();
  // Set before the loop so that an empty list is written as [] and not as null.
  d->FVKind = TJsonTypeKind::jtkArray;
  for (const Value& v : AValues)
    d->AddValue(v);
  return Value(std::shared_ptr<const ValueObject>(std::move(d)));
}

} // namespace bv
