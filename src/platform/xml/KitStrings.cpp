#include "platform/xml/KitStrings.h"

#include "platform/rtl/BrFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kit {

QString detail::TrimCortando(const QString& s)
{
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= 32)
    ++b;
  while (e > b && s.at(e - 1).unicode() <= 32)
    --e;
  if (b == 0 && e == s.size()) return s;
  return s.mid(b, e - b);
}

QString TrimLeft(const QString& s)
{
  qsizetype b = 0;
  while (b < s.size() && s.at(b).unicode() <= 32)
    ++b;
  return b == 0 ? s : s.mid(b);
}

QString TrimRight(const QString& s)
{
  qsizetype e = s.size();
  while (e > 0 && s.at(e - 1).unicode() <= 32)
    --e;
  return e == s.size() ? s : s.left(e);
}

QString OnlyNumber(const QString& s)
{
  if (StrIsNumber(s)) return s;
  QString r;
  r.reserve(s.size());
  for (QChar c : s)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

QString OnlyAlphaNum(const QString& s)
{
  QString r;
  r.reserve(s.size());
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) r += c;
  }
  return r;
}

bool StrIsNumber(const QString& s)
{
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString TiraAcentos(const QString& s)
{
  return bv::RemoveAccents(s);
}

namespace {
// Length of the XML-allowed character at i (1 or 2 code units), or 0 when it is not allowed.
inline int XmlCharLen(const QString& s, qsizetype i)
{
  const char16_t u = s.at(i).unicode();
  if (u < 0x20) return (u == 0x09 || u == 0x0A || u == 0x0D) ? 1 : 0;
  if (u < 0xD800) return 1;
  if (u <= 0xDBFF) return (i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 0;
  if (u <= 0xDFFF) return 0;
  if (u == 0xFFFE || u == 0xFFFF) return 0;
  return 1;
}
} // namespace

bool TemCaracteresInvalidosXml(const QString& s)
{
  for (qsizetype i = 0; i < s.size();) {
    const int n = XmlCharLen(s, i);
    if (n == 0) return true;
    i += n;
  }
  return false;
}

QString RemoverCaracteresInvalidosXml(const QString& s)
{
  if (!TemCaracteresInvalidosXml(s)) return s;
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size();) {
    const int n = XmlCharLen(s, i);
    if (n == 0) {
      ++i;
      continue;
    }
    r += s.mid(i, n);
    i += n;
  }
  return r;
}

QString PadLeft(const QString& s, int len, QChar ch)
{
  if (s.size() >= len) return s;
  return QString(len - s.size(), ch) + s;
}

QString PadRight(const QString& s, int len, QChar ch)
{
  if (s.size() >= len) return s;
  return s + QString(len - s.size(), ch);
}

namespace {

// The text of a whole number of units of 10^-decimals into out: sign, integer part ("0" at least), separator
// and exactly 'decimals' digits. Its length, or -1 when it needs more than 'capacidade' characters.
qsizetype TextoDeUnidades(bool negativo, uint64_t unidades, int decimals, char decimalSep, char* out,
                          qsizetype capacidade)
{
  // Digits of the units, at least one before the point: the text is laid out from its right end.
  int m = 1;
  for (uint64_t u = unidades / 10; u; u /= 10)
    ++m;
  if (m <= decimals) m = decimals + 1;
  const qsizetype n = int(negativo) + m + int(decimals > 0);
  if (n > capacidade) return -1;
  char* o = out + n;
  for (int k = 0; k < decimals; ++k) {
    *--o = char('0' + unidades % 10);
    unidades /= 10;
  }
  if (decimals > 0) *--o = decimalSep;
  for (int k = decimals; k < m; ++k) {
    *--o = char('0' + unidades % 10);
    unidades /= 10;
  }
  if (negativo) *--o = '-';
  return n;
}

} // namespace

qsizetype FormatFloatFixed(double v, int decimals, char decimalSep, char* out, qsizetype capacidade)
{
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(v)) v = 0;
  // Most values lie well away from a half: v x 10^decimals within 0.49 of a whole number r. The 15 digits
  // below differ from v by at most 5e-15 of it (under 0.006 units here), so they round to r as well. From
  // 10^12 units (a price of 100 with 10 decimals) up to 10^14, the 15 digits lie within 0.05 units of v and
  // the product within 0.008 of v x 10^decimals: within 0.4 of r, they round to r too.
  if (decimals <= 10) {
    static constexpr double kEscala[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    const double x = v * kEscala[decimals];
    const double ax = std::fabs(x);
    if (ax < 1e14) {
      const double r = std::round(x);
      if (std::fabs(x - r) < (ax < 1e12 ? 0.49 : 0.4))
        return TextoDeUnidades(r < 0, uint64_t(std::fabs(r)), decimals, decimalSep, out, capacidade);
    }
  }
  // 15 significant digits: d.dddddddddddddde[+-]x (the form of printf's "%.14e")
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  *res.ptr = '\0';
  char digits[24];
  int nd = 0;
  const char* e = buf;
  for (; *e && *e != 'e'; ++e)
    if (*e >= '0' && *e <= '9') digits[nd++] = *e;
  int exp = *e ? std::atoi(e + 1) : 0; // value = 0.digits x 10^(exp+1)
  int intLen = exp + 1;                // digits before the point (may be <= 0)
  if (v == 0) {
    digits[0] = '0';
    nd = 1;
    intLen = 1;
  }
  // Round to intLen + decimals digits, half away from zero.
  const int keep = intLen + decimals;
  if (keep < 0) {
    digits[0] = '0';
    nd = 1;
    intLen = 1;
  } else if (keep < nd) {
    const bool up = digits[keep] >= '5';
    nd = keep;
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9')
        digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        std::memmove(digits + 1, digits, size_t(nd));
        digits[0] = '1';
        ++nd;
        ++intLen;
      }
    }
    if (nd == 0) {
      digits[0] = '0';
      nd = 1;
      intLen = 1;
    }
  }
  // Lay the digits out around the point: the integer part without leading zeros ("0" at least), then
  // exactly 'decimals' fraction digits.
  auto digito = [&](int pos) { return pos >= 0 && pos < nd ? digits[pos] : '0'; }; // pos: index in digits
  int first = 0;
  while (first < intLen - 1 && digito(first) == '0')
    ++first;
  bool zero = true;
  for (int k = first; k < intLen; ++k)
    if (digito(k) != '0') zero = false;
  for (int k = 0; k < decimals && zero; ++k)
    if (digito(intLen + k) != '0') zero = false;
  const bool negativo = v < 0 && !zero;
  if (qsizetype(negativo) + std::max(intLen - first, 1) + (decimals > 0 ? 1 + decimals : 0) > capacidade)
    return -1;
  qsizetype n = 0;
  if (negativo) out[n++] = '-';
  if (intLen <= 0)
    out[n++] = '0';
  else
    for (int k = first; k < intLen; ++k)
      out[n++] = digito(k);
  if (decimals > 0) {
    out[n++] = decimalSep;
    for (int k = 0; k < decimals; ++k)
      out[n++] = digito(intLen + k);
  }
  return n;
}

QString FormatFloatFixed(double v, int decimals, QChar decimalSep)
{
  // Laid out in ASCII with "." standing for a separator beyond it, which then takes its place.
  const bool sepAscii = decimalSep.unicode() < 0x80;
  const char sep = sepAscii ? char(decimalSep.unicode()) : '.';
  char curto[64];
  qsizetype n = FormatFloatFixed(v, decimals, sep, curto, qsizetype(sizeof curto));
  QString r;
  if (n >= 0) {
    r = QString::fromLatin1(curto, n);
  } else {
    // The largest doubles have 309 digits before the point.
    std::string longo(size_t(std::max(decimals, 0)) + 320, '\0');
    n = FormatFloatFixed(v, decimals, sep, longo.data(), qsizetype(longo.size()));
    r = QString::fromLatin1(longo.data(), n);
  }
  if (!sepAscii && decimals > 0) r[r.size() - decimals - 1] = decimalSep;
  return r;
}

bool TryStringToFloat(const QString& s, double& out)
{
  QString t = Trim(s);
  if (t.isEmpty()) return false;
  const qsizetype last = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
  QString n;
  n.reserve(t.size());
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
      if (i == last) n += QLatin1Char('.');
      continue;
    }
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || u == '-' || u == '+' || u == 'e' || u == 'E')) return false;
    n += c;
  }
  bool ok = false;
  const double d = n.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return false;
  out = d;
  return true;
}

double StringToFloatDef(const QString& s, double def)
{
  double d;
  return TryStringToFloat(s, d) ? d : def;
}

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the single-byte page is Latin-1.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the well-formed UTF-8 sequence at p (no overlong form, no surrogate, nothing above
// U+10FFFF), or 0.
int SequenciaUtf8(const unsigned char* p, qsizetype resta)
{
  const unsigned char c = p[0];
  int n = 0;
  unsigned char min = 0x80, max = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) min = 0xA0;
    if (c == 0xED) max = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) min = 0x90;
    if (c == 0xF4) max = 0x8F;
  } else
    return 0;
  if (resta < n || p[1] < min || p[1] > max) return 0;
  for (int i = 2; i < n; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return n;
}

} // namespace

// A stored file's bytes: UTF-8, where a byte that does not decode is read in Windows-1252.
QString DecodificaArquivo(const QByteArray& bytes)
{
  QString r;
  r.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      r += QChar(c);
      ++i;
    } else if (const int k = SequenciaUtf8(p + i, n - i)) {
      r += QString::fromUtf8(reinterpret_cast<const char*>(p + i), k);
      i += k;
    } else {
      r += QChar(c < 0xA0 ? kWindows1252[c - 0x80] : char16_t(c));
      ++i;
    }
  }
  return r;
}

} // namespace kit
