/*
 * Turns numbers, currency, dates and times into Brazilian text and back, and also rounds numbers
 * and cleans up strings. Numbers bound for a format string become a Decimal, a row of decimal
 * digits, which FormatDecimal rounds and lays over the section chosen by sign or zero. Reading
 * goes the other way: a Try function normalises and checks the text and reports failure as false,
 * and the throwing and defaulting variants are thin wrappers around it. Dates are split once into
 * DateFields, then written token by token, with named formats expanded by recursion. No state is
 * kept between calls.
 */
#include "platform/rtl/BrFormat.h"

#include "platform/rtl/AsciiCaixa.h"
#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"

#include <QDate>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace bv {
using detail::Decimal;
using detail::RoundMode;

namespace {

// ---- Format strings
// -----------------------------------------------------------------------------------------

bool IsQuote(QChar c)
{
  return c == u'"' || c == u'\'';
}

// Index of the closing quote of the literal opened at 'i' (or the end of the text).
qsizetype QuoteEnd(const QString& s, qsizetype i)
{
  // Only the same kind of quote closes the literal, so an apostrophe may stand inside double
  // quotes.
  const qsizetype j = s.indexOf(s[i], i + 1);
  // An unclosed literal runs to the end of the text. Callers assign this to their loop index, so
  // returning the size ends their loop.
  return j < 0 ? s.size() : j;
}

// Splits at each semicolon outside quotes: 0.00;(0.00) gives two sections. The list has at least
// one entry, even for an empty format, so callers may read the first without a check.
QStringList SplitSections(const QString& f)
{
  QStringList out;
  qsizetype start = 0;
  for (qsizetype i = 0; i < f.size(); ++i) {
    if (IsQuote(f[i])) {
      i = QuoteEnd(f, i);
    } else if (f[i] == u';') {
      out << f.mid(start, i - start);
      start = i + 1;
    }
  }
  out << f.mid(start);
  return out;
}

// An E counts as an exponent only with a sign right after it; otherwise it is plain text to be
// copied out.
bool IsExponent(const QString& s, qsizetype i)
{
  return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// What one section asks for, gathered before any output because digits are aligned from the
// decimal point, whose place is known only after a full scan. For #,##0.00 it holds DigitCount 6,
// DecimalIndex 4, MinInt 1, MinFrac 2 and MaxFrac 2.
struct Section {
  int DigitCount = 0;   // "0" and "#" placeholders (not those of the exponent)
  int DecimalIndex = 0; // placeholders before the decimal point
  int MinInt = 0;       // integer digits always shown
  int MinFrac = 0;      // decimals always shown
  int MaxFrac = 0;      // decimals at most
  bool Thousands = false;
  bool Scientific = false;
};

// Must skip and count characters just as ApplyFixed and ApplyScientific do when they walk the same
// section; a difference would put digits under the wrong placeholder.
Section ScanSection(const QString& s)
{
  Section r;
  // firstZero starts huge so that a section without any 0 gets MinInt 0. lastZero is one past the
  // last 0, ready to be subtracted from.
  int firstZero = INT_MAX, lastZero = 0, decimalIndex = -1;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (IsQuote(c)) {
      i = QuoteEnd(s, i);
    } else if (c == u'0' || c == u'#') {
      if (c == u'0') {
        firstZero = std::min(firstZero, r.DigitCount);
        lastZero = r.DigitCount + 1;
      }
      ++r.DigitCount;
    } else if (c == u'.') {
      // Only the first point counts; later ones are ignored here and when the text is written.
      if (decimalIndex < 0) decimalIndex = r.DigitCount;
    } else if (c == u',') {
      // One comma anywhere in the section turns grouping on; its position has no effect.
      r.Thousands = true;
    } else if (!r.Scientific && IsExponent(s, i)) {
      r.Scientific = true;
      // Steps over the sign and the zeros after it, so that the exponent's zeros are not counted
      // as mantissa placeholders.
      ++i;
      while (i + 1 < s.size() && s[i + 1] == u'0')
        ++i;
    }
  }
  r.DecimalIndex = decimalIndex < 0 ? r.DigitCount : decimalIndex;
  // Every integer place from the first 0 to the point must show a digit, even where a # follows
  // that 0: 0## gives 3.
  r.MinInt = firstZero < r.DecimalIndex ? r.DecimalIndex - firstZero : 0;
  r.MaxFrac = r.DigitCount - r.DecimalIndex;
  // Counts decimals up to the last 0, so 0.#0# shows at least two. A last 0 before the point gives
  // a negative difference, hence the floor at zero.
  r.MinFrac = std::max(0, lastZero - r.DecimalIndex);
  return r;
}

// Drops trailing zeros that the format made optional: with 0.0# a fraction of 50 becomes 5, while
// 00 keeps one zero.
void TrimFraction(std::string& frac, int minFrac)
{
  while (int(frac.size()) > minFrac && frac.back() == '0')
    frac.pop_back();
}

// 'd' already rounded to the section's decimals.
QString ApplyFixed(const QString& s, const Section& r, const Decimal& d, QChar dec, QChar th)
{
  std::string ip, fp;
  detail::SplitDecimal(d, r.MaxFrac, ip, fp);
  TrimFraction(fp, r.MinFrac);
  // Fills with zeros on the left up to the mandatory digits: 5 under 000 becomes 005.
  if (int(ip.size()) < r.MinInt) ip.insert(0, size_t(r.MinInt) - ip.size(), '0');
  const int n = int(ip.size());
  const int p = r.DecimalIndex;
  QString out;
  out.reserve(s.size() + n + n / 3 + 2);
  int next = 0;
  // Writes the integer digits not yet written, up to index 'upto'; a value at or below 'next'
  // writes nothing, so calls may overlap. Grouping counts the digits still to come, so 1234567
  // gets a separator where 6 and then 3 are left.
  auto emitInt = [&](int upto) {
    for (; next < upto; ++next) {
      out += QChar(ip[size_t(next)]);
      const int left = n - 1 - next;
      if (r.Thousands && left > 0 && left % 3 == 0) out += th;
    }
  };
  int ph = 0;
  bool pointDone = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (IsQuote(c)) {
      const qsizetype e = QuoteEnd(s, i);
      out += QStringView(s).mid(i + 1, e - i - 1);
      i = e;
    } else if (c == u'0' || c == u'#') {
      if (ph < p) {
        // Right-aligned: the first placeholder also takes the digits that have no placeholder of their own.
        emitInt(n - (p - ph - 1));
      } else {
        emitInt(n);
        const int f = ph - p;
        // A placeholder whose decimal was trimmed writes nothing.
        if (f < int(fp.size())) out += QChar(fp[size_t(f)]);
      }
      ++ph;
    } else if (c == u'.') {
      if (!pointDone) {
        pointDone = true;
        // Writes the integer digits still pending before the separator. A format such as .00 has
        // no integer placeholder, so this is where 12.5 gets its 12.
        emitInt(n);
        // With no decimals left the separator goes too: 3 under 0.## is 3, not 3 followed by a
        // comma.
        if (!fp.empty()) out += dec;
      }
    } else if (c != u',') {
      out += c;
    }
  }
  return out;
}

// 'd' already rounded to the section's significant digits.
QString ApplyScientific(const QString& s, const Section& r, const Decimal& d, QChar dec)
{
  const int p = r.DecimalIndex;
  // At least one digit, matching the rounding FormatDecimal does before the call, so a section
  // with an exponent and no placeholder still works.
  const int total = std::max(r.DigitCount, 1);
  std::string m = d.Digits;
  // Digits may be shorter than the mantissa, as with 5 under 0.00E+00, so zeros complete it before
  // it is indexed by placeholder.
  if (int(m.size()) < total) m.append(size_t(total - int(m.size())), '0');
  std::string fp = m.substr(size_t(std::min(p, total)));
  fp.resize(size_t(std::max(0, r.MaxFrac)), '0');
  TrimFraction(fp, r.MinFrac);
  // Exp places the decimal point as in 0.DIGITS times ten to Exp, so p digits before the point
  // take p off the exponent. 1234.5 under 0.00E+00 has digits 123 and Exp 4, which gives exponent
  // 3 and the text 1,23E+03.
  const int exponent = d.IsZero() ? 0 : d.Exp - p;
  QString out;
  int ph = 0;
  bool pointDone = false, expDone = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (IsQuote(c)) {
      const qsizetype e = QuoteEnd(s, i);
      out += QStringView(s).mid(i + 1, e - i - 1);
      i = e;
    } else if (c == u'0' || c == u'#') {
      if (ph < p) {
        // A non-zero value fills every integer placeholder. For zero, only those from the first 0
        // onwards write a digit.
        if (!d.IsZero() || ph >= p - r.MinInt) out += QChar(m[size_t(ph)]);
      } else {
        const int f = ph - p;
        if (f < int(fp.size())) out += QChar(fp[size_t(f)]);
      }
      ++ph;
    } else if (c == u'.') {
      if (!pointDone) {
        pointDone = true;
        if (!fp.empty()) out += dec;
      }
    } else if (!expDone && IsExponent(s, i)) {
      expDone = true;
      out += c;
      const bool plus = s[i + 1] == u'+';
      ++i;
      int zeros = 0;
      while (i + 1 < s.size() && s[i + 1] == u'0') {
        ++i;
        ++zeros;
      }
      // A negative exponent shows its sign under both E+ and E-; a plus is written only when the
      // format has E+.
      if (exponent < 0)
        out += u'-';
      else if (plus)
        out += u'+';
      // The zeros set a minimum width, capped at four; a longer exponent is not cut, so 12 under
      // E+0 is written E+12.
      out += QString::number(std::abs(exponent)).rightJustified(std::min(zeros, 4), u'0');
    } else if (c != u',') {
      out += c;
    }
  }
  return out;
}

// Sections are for positive, negative and zero values, in that order. 'general' is the text used
// when the first section is empty or the number is too long for a fixed layout.
QString FormatDecimal(const QString& format, const Decimal& value, const QString& general, QChar dec,
                      QChar th)
{
  const QStringList secs = SplitSections(format);
  if (secs[0].isEmpty()) return general;
  // A missing or empty section falls back to the first.
  auto pick = [&](int idx) { return idx < secs.size() && !secs[idx].isEmpty() ? idx : 0; };
  int idx = pick(value.IsZero() ? 2 : value.Neg ? 1 : 0);
  for (int pass = 0;; ++pass) {
    const QString& s = secs[idx];
    const Section r = ScanSection(s);
    // Each pass starts again from the unrounded value, because the zero section may ask for a
    // different number of decimals.
    Decimal d = value;
    if (r.Scientific) {
      detail::RoundAtDigit(d, std::max(r.DigitCount, 1), RoundMode::HalfAwayFromZero);
    } else {
      detail::RoundDecimals(d, r.MaxFrac, RoundMode::HalfAwayFromZero);
      // Tested after rounding, since a carry can add an integer digit. More than 18 integer digits
      // are shown in the general form.
      if (d.Exp > 18) return general;
    }
    // A value that rounds to zero is shown by the zero section: 0.004 under 0.00;-0.00;"nil" gives
    // nil. The change is made once, so the loop ends on the second pass at the latest.
    if (d.IsZero() && !value.IsZero() && pass == 0) {
      idx = pick(2);
      continue;
    }
    QString text = r.Scientific ? ApplyScientific(s, r, d, dec) : ApplyFixed(s, r, d, dec, th);
    // The sign is added only with the first section; a negative section writes its own, such as
    // parentheses. It goes before any leading literal.
    if (d.Neg && idx == 0) text.prepend(u'-');
    return text;
  }
}

QString WithSeparator(QString general, QChar dec)
{
  if (dec != u'.') general.replace(u'.', dec);
  return general;
}

QString GeneralFloat(double v, QChar dec)
{
  return WithSeparator(FloatToStrGeneral(v), dec);
}
QString GeneralCurr(Currency v, QChar dec)
{
  return WithSeparator(v.ToString(), dec);
}

// ---- Parsing
// ------------------------------------------------------------------------------------------------

bool ValidGrouping(const std::string& intPart)
{
  // The first group has one to three characters and each later one exactly three: 1.234.567
  // passes, while 1234.567 and 12.34.567 do not.
  size_t start = 0;
  bool first = true;
  for (;;) {
    const size_t dot = intPart.find('.', start);
    const size_t len = (dot == std::string::npos ? intPart.size() : dot) - start;
    if (first ? (len < 1 || len > 3) : len != 3) return false;
    if (dot == std::string::npos) return true;
    first = false;
    start = dot + 1;
  }
}

// The number in "[-]digits[.digits][e[-]digits]" form, or false.
bool NormalizeNumber(const QString& text, std::string& out)
{
  // A comma, if present, is the decimal mark and points are grouping. Without one, a single point
  // is decimal and several are grouping: 1.234,5 reads as 1234.5, 1.234 as 1.234 and 1.234.567 as
  // 1234567.
  const QString t = text.trimmed();
  const qsizetype n = t.size();
  qsizetype i = 0;
  out.clear();
  if (i < n && (t[i] == u'+' || t[i] == u'-')) {
    // A plus is dropped, as std::from_chars does not take a leading one.
    if (t[i] == u'-') out += '-';
    ++i;
  }
  std::string mant;
  int commas = 0, dots = 0;
  bool anyDigit = false;
  for (; i < n; ++i) {
    const QChar c = t[i];
    if (IsAsciiDigit(c)) {
      anyDigit = true;
    } else if (c == u'.') {
      ++dots;
    } else if (c == u',') {
      ++commas;
    } else {
      break;
    }
    mant += char(c.unicode());
  }
  // Refuses text without a digit, such as a lone sign or comma, and text with two commas.
  if (!anyDigit || commas > 1) return false;
  std::string intPart, fracPart;
  if (commas == 1) {
    const size_t comma = mant.find(',');
    intPart = mant.substr(0, comma);
    fracPart = mant.substr(comma + 1);
  } else if (dots == 1) {
    const size_t dot = mant.find('.');
    intPart = mant.substr(0, dot);
    fracPart = mant.substr(dot + 1);
  } else {
    intPart = mant;
  }
  // Refuses a point after the comma, so 1,234.56 fails instead of being read with the marks
  // swapped.
  if (fracPart.find('.') != std::string::npos) return false;
  if (intPart.find('.') != std::string::npos) {
    if (!ValidGrouping(intPart)) return false;
    std::erase(intPart, '.');
  }
  // A missing integer part becomes 0, so ,5 gives 0.5; a bare trailing mark, as in 5, with nothing
  // after it, is dropped.
  out += intPart.empty() ? "0" : intPart;
  if (!fracPart.empty()) out += '.' + fracPart;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    out += 'e';
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
      if (t[i] == u'-') out += '-';
      ++i;
    }
    const qsizetype start = i;
    for (; i < n && IsAsciiDigit(t[i]); ++i)
      out += char(t[i].unicode());
    // An exponent letter needs at least one digit after it.
    if (i == start) return false;
  }
  // Anything left over, such as a unit or a blank between digits, makes the whole text invalid.
  return i == n;
}

// This and the four functions below share one signature so that ReadOrFault can take any of them
// as a pointer.
[[noreturn]] void InvalidFloat(const QString& text)
{
  throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
}

[[noreturn]] void InvalidInteger(const QString& text)
{
  throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

[[noreturn]] void InvalidDate(const QString& text)
{
  throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

[[noreturn]] void InvalidTime(const QString& text)
{
  throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(text));
}

[[noreturn]] void InvalidDateTime(const QString& text)
{
  throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
}

// What a Try reading gives; a text it does not read raises the fault, or gives the default.
template <class T, bool (*Try)(const QString&, T&)>
T ReadOrFault(const QString& text, void (*fault)(const QString&))
{
  // Returning v after a failed read is never reached with the faults used here, because they all
  // throw.
  T v{};
  if (!Try(text, v)) fault(text);
  return v;
}

// The default is returned for any text that Try refuses, empty text included.
template <class T, bool (*Try)(const QString&, T&)>
T ReadOrDefault(const QString& text, T def)
{
  T v{};
  return Try(text, v) ? v : def;
}

// ---- Dates
// --------------------------------------------------------------------------------------------------

const char16_t* const kLongMonths[12] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                         u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                         u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
const char16_t* const kShortMonths[12] = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                          u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
const char16_t* const kLongDays[7] = {u"Domingo",      u"Segunda-feira", u"Terça-feira", u"Quarta-feira",
                                      u"Quinta-feira", u"Sexta-feira",   u"Sábado"};
const char16_t* const kShortDays[7] = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};

// Indexes count from 1. One out of range, such as the 0 used for a day without a date, gives an
// empty text.
QString Name(const char16_t* const* names, int count, int index)
{
  return index >= 1 && index <= count ? QString::fromUtf16(names[index - 1]) : QString();
}

// The parts of one date and time, decoded once and shared by all levels of AppendDateTime.
struct DateFields {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
  int DayOfWeek = 0; // 1 = Sunday; 0 without a date
  bool HasTime() const { return Hour || Minute || Second || MSec; }
};

DateFields Decode(double dt)
{
  DateFields f;
  DecodeDate(dt, f.Year, f.Month, f.Day);
  DecodeTime(dt, f.Hour, f.Minute, f.Second, f.MSec);
  const QDate d(f.Year, f.Month, f.Day);
  // Qt numbers Monday 1 to Sunday 7, while the name tables begin with Sunday: 7 becomes 1, 1
  // becomes 2 and 6 becomes 7.
  if (d.isValid()) f.DayOfWeek = d.dayOfWeek() % 7 + 1;
  return f;
}

// The width is a minimum; longer numbers are not cut.
QString Num(int v, int width)
{
  return QString::number(v).rightJustified(width, u'0');
}

bool StartsWithNoCase(QStringView s, qsizetype at, QLatin1StringView what)
{
  return s.mid(at).startsWith(what, Qt::CaseInsensitive);
}

// A 12-hour clock when an am/pm token follows the hour before the next hour token.
bool TwelveHour(QStringView f, qsizetype from)
{
  bool quoted = false;
  QChar quote;
  for (qsizetype p = from; p < f.size(); ++p) {
    const QChar c = f[p];
    if (quoted) {
      if (c == quote) quoted = false;
    } else if (IsQuote(c)) {
      quoted = true;
      quote = c;
    } else if (c == u'a' || c == u'A') {
      // The first unquoted A decides: if it does not begin one of these three tokens the clock
      // stays at 24 hours.
      return StartsWithNoCase(f, p, QLatin1StringView("am/pm")) ||
             StartsWithNoCase(f, p, QLatin1StringView("a/p")) ||
             StartsWithNoCase(f, p, QLatin1StringView("ampm"));
    } else if (c == u'h' || c == u'H') {
      return false;
    }
  }
  return false;
}

void AppendDateTime(QString& out, QStringView f, const DateFields& v, int depth)
{
  // A named format expands by calling back here, so the depth limit ends the recursion if one
  // format names another in a circle.
  if (depth > 2) return;
  char16_t lastToken = u' ';
  qsizetype i = 0;
  const qsizetype n = f.size();
  while (i < n) {
    const QChar starter = f[i];
    char16_t token = MaiusculaAscii(starter).unicode();
    if (token >= u'A' && token <= u'Z') {
      // An M whose previous letter token was an hour means minutes: hh:mm gives minutes, dd/mm the
      // month. Separators do not change lastToken, so the colon between them does no harm.
      if (token == u'M' && lastToken == u'H') token = u'N';
      lastToken = token;
    }
    int count = 1;
    // A run joins only identical characters, so Mm is two tokens of one letter.
    while (i + count < n && f[i + count] == starter)
      ++count;
    switch (token) {
    case u'Y':
      out += count <= 2 ? Num(v.Year % 100, 2) : Num(v.Year, 4);
      break;
    case u'M':
      if (count <= 2)
        out += Num(v.Month, count);
      else
        out += count == 3 ? ShortMonthName(v.Month) : LongMonthName(v.Month);
      break;
    case u'D':
      if (count <= 2)
        out += Num(v.Day, count);
      else if (count == 3)
        out += ShortDayName(v.DayOfWeek);
      else if (count == 4)
        out += LongDayName(v.DayOfWeek);
      else
        AppendDateTime(out, QString::fromLatin1(count == 5 ? ShortDateFormat : LongDateFormat), v, depth + 1);
      break;
    case u'H': {
      int h = v.Hour;
      // With an am/pm token ahead, 13 becomes 1, and both 0 and 12 become 12.
      if (TwelveHour(f, i + count)) {
        h %= 12;
        if (h == 0) h = 12;
      }
      out += Num(h, std::min(count, 2));
      break;
    }
    case u'N':
      out += Num(v.Minute, std::min(count, 2));
      break;
    case u'S':
      out += Num(v.Second, std::min(count, 2));
      break;
    case u'Z':
      // One or two letters give the plain number, 7 for instance; three or more pad it to 007.
      out += count < 3 ? QString::number(v.MSec) : Num(v.MSec, 3);
      break;
    case u'T':
      AppendDateTime(out, QString::fromLatin1(count == 1 ? ShortTimeFormat : LongTimeFormat), v, depth + 1);
      break;
    case u'C':
      AppendDateTime(out, QString::fromLatin1(ShortDateFormat), v, depth + 1);
      // A value at exact midnight prints its date alone.
      if (v.HasTime()) {
        out += u' ';
        AppendDateTime(out, QString::fromLatin1(LongTimeFormat), v, depth + 1);
      }
      // Each C expands by itself, even in a run.
      count = 1;
      break;
    case u'A': {
      const bool pm = v.Hour >= 12;
      // A run of A is not a token, so the run length found above is replaced by the length of
      // whichever marker matches.
      count = 1;
      if (StartsWithNoCase(f, i, QLatin1StringView("am/pm"))) {
        // Copies the letters from the format itself, so am/pm gives lower case and AM/PM upper
        // case.
        out += f.mid(pm ? i + 3 : i, 2);
        count = 5;
      } else if (StartsWithNoCase(f, i, QLatin1StringView("a/p"))) {
        out += f[pm ? i + 2 : i];
        count = 3;
      } else if (StartsWithNoCase(f, i, QLatin1StringView("ampm"))) {
        out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
        count = 4;
      } else {
        out += starter;
      }
      break;
    }
    case u'/':
      out += u'/';
      count = 1;
      break;
    case u':':
      out += u':';
      count = 1;
      break;
    case u'"':
    case u'\'': {
      qsizetype e = f.indexOf(starter, i + 1);
      if (e < 0) e = n;
      out += f.mid(i + 1, e - i - 1);
      // Steps over the closing quote too, but stops at the end of the text when the quote was left
      // open.
      count = int(std::min(e, n - 1) - i + 1);
      break;
    }
    default:
      out += starter;
      count = 1;
      break;
    }
    i += count;
  }
}

// Parses 1..maxLen ASCII digits into 'out'.
bool Digits(QStringView s, int maxLen, int& out)
{
  // The length limit also keeps the sum below from overflowing. 'out' may hold a partial value
  // after a failure.
  if (s.isEmpty() || s.size() > maxLen) return false;
  out = 0;
  for (QChar c : s) {
    if (!IsAsciiDigit(c)) return false;
    out = out * 10 + (c.unicode() - u'0');
  }
  return true;
}

// Accepts day/month or day/month/year. Only the shape is checked here; whether the date exists is
// left to TryEncodeDate.
bool ScanDate(QStringView t, double& out)
{
  const auto parts = t.split(u'/');
  if (parts.size() < 2 || parts.size() > 3) return false;
  int day, month, year;
  if (!Digits(parts[0], 2, day) || !Digits(parts[1], 2, month)) return false;
  if (parts.size() == 3) {
    if (!Digits(parts[2], 4, year)) return false;
    if (parts[2].size() <= 2) {
      // Delphi's century window of 50 years around the current year.
      const int century = QDate::currentDate().year() - 50;
      // With a current year of 2030 the window starts at 1980: 85 becomes 1985, while 25 becomes
      // 1925, falls below the start and moves to 2025. Years typed with three or four digits stand
      // as they are.
      year += century / 100 * 100;
      if (year < century) year += 100;
    }
  } else {
    year = QDate::currentDate().year();
  }
  return TryEncodeDate(year, month, day, out);
}

bool ScanTime(QStringView t, double& out)
{
  const auto parts = t.split(u':');
  if (parts.size() < 2 || parts.size() > 3) return false;
  int hour, minute, second = 0, msec = 0;
  if (!Digits(parts[0], 2, hour) || !Digits(parts[1], 2, minute)) return false;
  if (parts.size() == 3) {
    QStringView sec = parts[2];
    // Takes a point or a comma before the milliseconds. If both occur the later one is used, and
    // the other then makes the seconds fail as non-digits.
    const qsizetype point = std::max(sec.indexOf(u'.'), sec.indexOf(u','));
    if (point >= 0) {
      const QStringView frac = sec.mid(point + 1);
      if (!Digits(frac, 3, msec)) return false;
      // The fraction is scaled to thousandths: 5 means 500 and 05 means 50.
      for (qsizetype k = frac.size(); k < 3; ++k)
        msec *= 10;
      sec = sec.left(point);
    }
    if (!Digits(sec, 2, second)) return false;
  }
  return TryEncodeTime(hour, minute, second, msec, out);
}

double Combine(double date, double time)
{
  // In a negative TDateTime the time of day still counts as a positive amount, so it is taken
  // away: day -2 at six in the morning is -2.25.
  return date >= 0 ? date + time : date - time;
}

// ---- Rounding
// -----------------------------------------------------------------------------------------------

double RoundDouble(double value, int decimals, RoundMode mode)
{
  // Zero and non-finite values have no digits to round and are returned unchanged.
  if (!std::isfinite(value) || value == 0) return value;
  Decimal d = detail::DecimalOfDouble(value, decimals);
  detail::RoundDecimals(d, decimals, mode);
  return detail::DecimalToDouble(d);
}

Currency RoundCurrency(Currency value, int decimals, RoundMode mode)
{
  // Currency holds four decimals, so there is nothing to round from there on.
  if (decimals >= 4) return value;
  Decimal d = detail::DecimalFromCurrencyRaw(value.Raw());
  detail::RoundDecimals(d, decimals, mode);
  int64_t raw = 0;
  // Rounding up near the limit can leave the Currency range, and then it raises instead of
  // wrapping.
  if (!detail::DecimalToCurrencyRaw(d, raw)) throw EOverflow();
  return Currency::FromRaw(raw);
}

// Latin-1 letters U+00C0..U+00FF to their base letter; '_' keeps the character.
constexpr char kLatin1Base[] = "AAAAAA_CEEEEIIII_NOOOOO__UUUUY__aaaaaa_ceeeeiiii_nooooo__uuuuy_y";
// 64 characters and the terminator, so each code from U+00C0 to U+00FF has an entry.
static_assert(sizeof kLatin1Base == 65);

} // namespace

// ---- Numbers to text
// ----------------------------------------------------------------------------------------

QString FormatFloat(const QString& format, double v, QChar decimalSep, QChar thousandSep)
{
  // Infinity and NaN have no digits to place in a format, so they take the general text.
  if (!std::isfinite(v)) return GeneralFloat(v, decimalSep);
  return FormatDecimal(format, detail::DecimalFromDouble(v, 15), GeneralFloat(v, decimalSep), decimalSep,
                       thousandSep);
}

QString FormatFloat(const QString& format, double v)
{
  return FormatFloat(format, v, DecimalSeparator, ThousandSeparator);
}

// Fixed marks, whatever DecimalSeparator and ThousandSeparator hold.
QString FormatFloatDot(const QString& format, double v)
{
  return FormatFloat(format, v, u'.', u',');
}

QString FormatCurr(const QString& format, Currency v, QChar decimalSep, QChar thousandSep)
{
  // Goes from the raw integer straight to decimal digits, with no double in between to lose
  // precision.
  return FormatDecimal(format, detail::DecimalFromCurrencyRaw(v.Raw()), GeneralCurr(v, decimalSep),
                       decimalSep, thousandSep);
}

QString FormatCurr(const QString& format, Currency v)
{
  return FormatCurr(format, v, DecimalSeparator, ThousandSeparator);
}

QString FormatCurrDot(const QString& format, Currency v)
{
  return FormatCurr(format, v, u'.', u',');
}

// 'precision' is the number of significant digits. 'digits' is the number of decimals in the fixed
// and number layouts, but concerns the exponent in the general and exponent ones.
QString FloatToStrF(double v, TFloatFormat format, int precision, int digits)
{
  if (!std::isfinite(v)) return FloatToStr(v);
  precision = std::clamp(precision, 1, 15);
  Decimal d = detail::DecimalFromDouble(v, 15);
  detail::RoundAtDigit(d, precision, RoundMode::HalfAwayFromZero);
  if (format == TFloatFormat::ffGeneral)
    return QString::fromLatin1(detail::GeneralText(d, precision, std::clamp(digits, 0, 4), ','));
  // With more integer digits than the precision, a fixed layout would show digits already rounded
  // away, so the general form is used: 12345 at precision 3, for example.
  if (format != TFloatFormat::ffExponent && d.Exp > precision)
    return QString::fromLatin1(detail::GeneralText(d, precision, 0, ','));
  if (format == TFloatFormat::ffExponent) {
    std::string m = d.IsZero() ? std::string("0") : d.Digits;
    // Zeros fill the mantissa up to the precision: 5 at precision 3 becomes 5,00 before its
    // exponent.
    m.resize(size_t(precision), '0');
    QString s = d.Neg ? QStringLiteral("-") : QString();
    s += QChar(m[0]);
    if (precision > 1) s += DecimalSeparator + QString::fromLatin1(m.data() + 1, precision - 1);
    const int e = d.IsZero() ? 0 : d.Exp - 1;
    s += e < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    s += QString::number(std::abs(e)).rightJustified(std::clamp(digits, 0, 4), u'0');
    return s;
  }
  digits = std::clamp(digits, 0, 18);
  detail::RoundDecimals(d, digits, RoundMode::HalfAwayFromZero);
  // Builds a format string and lets FormatDecimal do the layout: two decimals give 0.00, or
  // #,##0.00 for ffNumber.
  QString f = digits > 0 ? QStringLiteral("0.") + QString(digits, u'0') : QStringLiteral("0");
  if (format == TFloatFormat::ffNumber) f.prepend(QStringLiteral("#,##"));
  // The empty general text is not used: f has a first section, and the precision test above keeps
  // the integer digits well under 18.
  return FormatDecimal(f, d, QString(), DecimalSeparator, ThousandSeparator);
}

QString FloatToStr(double v)
{
  return GeneralFloat(v, DecimalSeparator);
}

QString CurrToStr(Currency v)
{
  return GeneralCurr(v, DecimalSeparator);
}

QString IntToStr(int64_t v)
{
  return QString::number(v);
}

// ---- Text to numbers
// ----------------------------------------------------------------------------------------

bool TryStrToFloat(const QString& text, double& out)
{
  std::string s;
  if (!NormalizeNumber(text, s)) return false;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Requires the whole text to be consumed and the value to fit, so 1e999 is refused. 'out' is
  // written only on success.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

double StrToFloat(const QString& text)
{
  return ReadOrFault<double, TryStrToFloat>(text, InvalidFloat);
}

double StrToFloatDef(const QString& text, double def)
{
  return ReadOrDefault<double, TryStrToFloat>(text, def);
}

bool TryStrToCurr(const QString& text, Currency& out)
{
  std::string s;
  Decimal d;
  int64_t raw;
  // The order matters, as each step fills what the next one reads. The digits go to Currency
  // without passing through a double.
  if (!NormalizeNumber(text, s) || !detail::DecimalFromAscii(s, d) || !detail::DecimalToCurrencyRaw(d, raw))
    return false;
  out = Currency::FromRaw(raw);
  return true;
}

Currency StrToCurr(const QString& text)
{
  return ReadOrFault<Currency, TryStrToCurr>(text, InvalidFloat);
}

Currency StrToCurrDef(const QString& text, Currency def)
{
  return ReadOrDefault<Currency, TryStrToCurr>(text, def);
}

bool TryStrToInt64(const QString& text, int64_t& out)
{
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) neg = t[i++] == u'-';
  // Refuses blank text and a sign with no digits. Grouping marks are refused in the loop below.
  if (i == t.size()) return false;
  // The negative side reaches one further, so the lowest int64_t can be read.
  const uint64_t limit =
      neg ? uint64_t(std::numeric_limits<int64_t>::max()) + 1 : uint64_t(std::numeric_limits<int64_t>::max());
  uint64_t acc = 0;
  for (; i < t.size(); ++i) {
    if (!IsAsciiDigit(t[i])) return false;
    const unsigned digit = t[i].unicode() - u'0';
    // Checks before multiplying, so acc never passes the limit. At 922337203685477580 a positive
    // number may still take a 7 but not an 8.
    if (acc > (limit - digit) / 10) return false;
    acc = acc * 10 + digit;
  }
  // Negated as unsigned, because the lowest int64_t has no positive counterpart and a signed
  // negation would overflow.
  out = neg ? int64_t(uint64_t(0) - acc) : int64_t(acc);
  return true;
}

int64_t StrToInt64(const QString& text)
{
  return ReadOrFault<int64_t, TryStrToInt64>(text, InvalidInteger);
}

int64_t StrToInt64Def(const QString& text, int64_t def)
{
  return ReadOrDefault<int64_t, TryStrToInt64>(text, def);
}

bool TryStrToInt(const QString& text, int& out)
{
  int64_t v;
  // v is compared only once the read has succeeded; until then it has no value.
  if (!TryStrToInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  out = int(v);
  return true;
}

int StrToInt(const QString& text)
{
  return ReadOrFault<int, TryStrToInt>(text, InvalidInteger);
}

int StrToIntDef(const QString& text, int def)
{
  return ReadOrDefault<int, TryStrToInt>(text, def);
}

// ---- Dates
// --------------------------------------------------------------------------------------------------

QString FormatDateTime(const QString& format, double dt)
{
  QString out;
  // An empty format means "c": the short date, plus the time unless it is midnight.
  AppendDateTime(out, format.isEmpty() ? QStringView(u"c") : QStringView(format), Decode(dt), 0);
  return out;
}

QString DateToStr(double dt)
{
  return FormatDateTime(QStringLiteral("ddddd"), dt);
}
QString TimeToStr(double dt)
{
  return FormatDateTime(QStringLiteral("tt"), dt);
}
QString DateTimeToStr(double dt)
{
  return FormatDateTime(QStringLiteral("c"), dt);
}

bool TryStrToDate(const QString& text, TDateTime& out)
{
  double v;
  if (!ScanDate(QStringView(text).trimmed(), v)) return false;
  out = v;
  return true;
}

bool TryStrToTime(const QString& text, TDateTime& out)
{
  double v;
  if (!ScanTime(QStringView(text).trimmed(), v)) return false;
  out = v;
  return true;
}

// Reads a date, a date and a time, or a time alone, split at the first blank. A time alone gets
// day 0, and a time before the date is refused.
bool TryStrToDateTime(const QString& text, TDateTime& out)
{
  const QStringView t = QStringView(text).trimmed();
  qsizetype blank = 0;
  while (blank < t.size() && !t[blank].isSpace())
    ++blank;
  const QStringView first = t.left(blank);
  const QStringView rest = t.mid(blank).trimmed();
  double date = 0, time = 0;
  if (first.contains(u'/')) {
    if (!ScanDate(first, date)) return false;
    if (!rest.isEmpty() && !ScanTime(rest, time)) return false;
  } else if (rest.isEmpty()) {
    if (!ScanTime(first, time)) return false;
  } else {
    return false;
  }
  out = Combine(date, time);
  return true;
}

TDate StrToDate(const QString& text)
{
  return ReadOrFault<TDateTime, TryStrToDate>(text, InvalidDate);
}

TTime StrToTime(const QString& text)
{
  return ReadOrFault<TDateTime, TryStrToTime>(text, InvalidTime);
}

TDateTime StrToDateTime(const QString& text)
{
  return ReadOrFault<TDateTime, TryStrToDateTime>(text, InvalidDateTime);
}

QString LongMonthName(int month)
{
  return Name(kLongMonths, 12, month);
}
QString ShortMonthName(int month)
{
  return Name(kShortMonths, 12, month);
}
QString LongDayName(int dayOfWeek)
{
  return Name(kLongDays, 7, dayOfWeek);
}
QString ShortDayName(int dayOfWeek)
{
  return Name(kShortDays, 7, dayOfWeek);
}

// ---- Rounding
// -----------------------------------------------------------------------------------------------

double RoundABNT(double value, int decimals)
{
  // The three public roundings differ only in the mode they pass to RoundDouble or RoundCurrency.
  return RoundDouble(value, decimals, RoundMode::Abnt);
}
Currency RoundABNT(Currency value, int decimals)
{
  return RoundCurrency(value, decimals, RoundMode::Abnt);
}

double RoundHalfAwayFromZero(double value, int decimals)
{
  return RoundDouble(value, decimals, RoundMode::HalfAwayFromZero);
}

Currency RoundHalfAwayFromZero(Currency value, int decimals)
{
  return RoundCurrency(value, decimals, RoundMode::HalfAwayFromZero);
}

double RoundBankers(double value, int decimals)
{
  return RoundDouble(value, decimals, RoundMode::HalfEven);
}
Currency RoundBankers(Currency value, int decimals)
{
  return RoundCurrency(value, decimals, RoundMode::HalfEven);
}

// ---- Texts
// --------------------------------------------------------------------------------------------------

QString FormatMoney(Currency v)
{
  return FormatCurr(QStringLiteral("#,##0.00"), v);
}

QString FormatMoneyRS(Currency v)
{
  const QString m = FormatMoney(v);
  // Moves the minus ahead of the symbol: -5,00 becomes -R$ 5,00.
  return m.startsWith(u'-') ? QStringLiteral("-R$ ") + m.mid(1) : QStringLiteral("R$ ") + m;
}

// Narrower than QChar::isDigit, which accepts digits of other scripts; the parsers subtract '0'
// from what passes here, which holds only for these ten.
bool IsAsciiDigit(QChar c)
{
  return c >= u'0' && c <= u'9';
}

QString OnlyDigits(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (IsAsciiDigit(c)) out += c;
  return out;
}

QString RemoveAccents(const QString& text)
{
  // Laid out once: the text without its accents is never longer.
  QString out(text.size(), Qt::Uninitialized);
  // Writes straight into the uninitialised buffer. Each character read stores at most one, so n
  // cannot pass the size.
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  qsizetype n = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x0300 && u <= 0x036F) continue; // combining accent of a decomposed letter
    // Characters marked '_', such as the sharp s and the multiplication sign, stay as they are, as
    // do those outside this range.
    if (u >= 0x00C0 && u <= 0x00FF && kLatin1Base[u - 0x00C0] != '_')
      o[n++] = char16_t(kLatin1Base[u - 0x00C0]);
    else
      o[n++] = u;
  }
  // Cuts the tail left unwritten when combining accents were dropped.
  out.truncate(n);
  return out;
}

// Text already as long as the width is returned whole, not cut.
QString PadLeft(const QString& text, int width, QChar fill)
{
  return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

QString PadRight(const QString& text, int width, QChar fill)
{
  return text.size() >= width ? text : text + QString(width - text.size(), fill);
}

} // namespace bv
