#include "platform/db/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace bv::db::detail {
namespace {
constexpr int64_t kMsPerDay = 86400000;
// Days from 1970-01-01 to 1899-12-30.
constexpr int64_t kEpochShift = -25569;

int64_t CivilToUnixDays(int64_t y, unsigned m, unsigned d)
{
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void UnixDaysToCivil(int64_t z, int& y, int& m, int& d)
{
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yy + (m <= 2));
}

bool Digits(const char*& p, const char* e, int count, int& out)
{
  int v = 0;
  for (int i = 0; i < count; ++i) {
    if (p >= e || *p < '0' || *p > '9') return false;
    v = v * 10 + (*p++ - '0');
  }
  out = v;
  return true;
}

// "hh:mm:ss[.ffffff]" into parts; p moves past it.
bool ParseTimeAt(const char*& p, const char* e, DateParts& r)
{
  if (!Digits(p, e, 2, r.hour) || p >= e || *p++ != ':' || !Digits(p, e, 2, r.minute)) return false;
  r.second = 0;
  r.msec = 0;
  if (p < e && *p == ':') {
    ++p;
    if (!Digits(p, e, 2, r.second)) return false;
    if (p < e && *p == '.') {
      ++p;
      // Fraction rounded to milliseconds.
      int64_t frac = 0;
      int digits = 0;
      while (p < e && *p >= '0' && *p <= '9') {
        if (digits < 6) {
          frac = frac * 10 + (*p - '0');
          ++digits;
        }
        ++p;
      }
      while (digits < 6) {
        frac *= 10;
        ++digits;
      }
      r.msec = int((frac + 500) / 1000);
    }
  }
  return r.hour <= 24 && r.minute < 60 && r.second < 61;
}
} // namespace

int64_t DaysFromCivil(int y, int m, int d)
{
  return CivilToUnixDays(y, unsigned(m), unsigned(d)) - kEpochShift;
}

DateParts SplitDayCount(double dt)
{
  DateParts p;
  const int64_t total = std::llround(std::fabs(dt) * double(kMsPerDay));
  int64_t days = total / kMsPerDay;
  int64_t ms = total % kMsPerDay;
  if (dt < 0) days = -days;
  UnixDaysToCivil(days + kEpochShift, p.year, p.month, p.day);
  p.hour = int(ms / 3600000);
  p.minute = int(ms / 60000 % 60);
  p.second = int(ms / 1000 % 60);
  p.msec = int(ms % 1000);
  return p;
}

double MakeDayCount(const DateParts& p)
{
  int64_t days = DaysFromCivil(p.year, p.month, p.day);
  int64_t ms = ((int64_t(p.hour) * 60 + p.minute) * 60 + p.second) * 1000 + p.msec;
  if (ms >= kMsPerDay) {
    days += ms / kMsPerDay;
    ms %= kMsPerDay;
  }
  const double t = double(ms) / double(kMsPerDay);
  return days >= 0 ? double(days) + t : double(days) - t;
}

void AppendWireDateTime(std::string& out, double dt, TFieldType kind)
{
  const DateParts p = SplitDayCount(dt);
  char buf[40];
  char* d = buf;
  auto two = [&d](int v) {
    *d++ = char('0' + v / 10 % 10);
    *d++ = char('0' + v % 10);
  };
  if (kind != ftTime) {
    if (p.year < 0 || p.year > 9999) {
      d += std::snprintf(d, 8, "%04d", p.year);
    } else {
      two(p.year / 100);
      two(p.year % 100);
    }
    *d++ = '-';
    two(p.month);
    *d++ = '-';
    two(p.day);
  }
  if (kind != ftDate) {
    if (kind != ftTime) *d++ = ' ';
    two(p.hour);
    *d++ = ':';
    two(p.minute);
    *d++ = ':';
    two(p.second);
    if (p.msec) {
      *d++ = '.';
      *d++ = char('0' + p.msec / 100);
      two(p.msec % 100);
    }
  }
  out.append(buf, size_t(d - buf));
}

QString DisplayDateTime(double dt, TFieldType kind)
{
  const DateParts p = SplitDayCount(dt);
  char buf[40];
  const bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0 && p.msec == 0;
  if (kind == ftTime) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
  } else if (kind == ftDate || midnight) {
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
  } else {
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute,
                  p.second);
  }
  return QString::fromLatin1(buf);
}

bool ParseDateTimeText(const char* p, int len, double& out)
{
  // Fast path: "yyyy-mm-dd hh:mm:ss[.ffffff]", the common server text.
  if (len >= 19 && len <= 26 && (len == 19 || p[19] == '.') && p[4] == '-' && p[7] == '-' && p[10] == ' ' &&
      p[13] == ':' && p[16] == ':') {
    unsigned d[14];
    static constexpr int at[14] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    bool ok = true;
    for (int i = 0; i < 14; ++i) {
      d[i] = unsigned(p[at[i]] - '0');
      ok &= d[i] <= 9;
    }
    if (ok) {
      DateParts r;
      r.year = int(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3]);
      r.month = int(d[4] * 10 + d[5]);
      r.day = int(d[6] * 10 + d[7]);
      r.hour = int(d[8] * 10 + d[9]);
      r.minute = int(d[10] * 10 + d[11]);
      r.second = int(d[12] * 10 + d[13]);
      int frac = 0, digits = 0;
      for (int i = 20; i < len; ++i, ++digits) {
        const unsigned c = unsigned(p[i] - '0');
        ok &= c <= 9;
        frac = frac * 10 + int(c);
      }
      while (digits++ < 6)
        frac *= 10;
      r.msec = (frac + 500) / 1000;
      if (ok && r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.hour <= 24 && r.minute < 60 &&
          r.second < 61) {
        out = MakeDayCount(r);
        return true;
      }
    }
  }
  const char* e = p + len;
  while (p < e && *p == ' ')
    ++p;
  DateParts r;
  r.year = 1899;
  r.month = 12;
  r.day = 30;
  // A time alone: "hh:mm..." (third character is ':').
  if (e - p >= 3 && p[2] == ':') {
    if (!ParseTimeAt(p, e, r)) return false;
    out = double(((int64_t(r.hour) * 60 + r.minute) * 60 + r.second) * 1000 + r.msec) / double(kMsPerDay);
    return true;
  }
  const char* s = p;
  while (p < e && *p >= '0' && *p <= '9')
    ++p;
  const int ylen = int(p - s);
  if (ylen < 4 || ylen > 6) return false;
  const char* ys = s;
  if (!Digits(ys, p, ylen, r.year)) return false;
  if (p >= e || *p++ != '-' || !Digits(p, e, 2, r.month) || p >= e || *p++ != '-' || !Digits(p, e, 2, r.day))
    return false;
  if (r.year == 0 && r.month == 0 && r.day == 0) return false; // MySQL zero date
  if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31) return false;
  if (p < e && (*p == ' ' || *p == 'T')) {
    const char* q = p + 1;
    if (e - q >= 5 && q[2] == ':') {
      p = q;
      if (!ParseTimeAt(p, e, r)) return false;
    }
  }
  // A zone offset or " BC" may follow; the wall-clock value is kept as it is.
  if (p < e && e - p >= 3 && std::memcmp(e - 3, " BC", 3) == 0) r.year = 1 - r.year;
  out = MakeDayCount(r);
  return true;
}

bool ParseInt64(const char* p, int len, int64_t& out)
{
  const char* e = p + len;
  if (p < e && *p == '+') ++p;
  auto [ptr, ec] = std::from_chars(p, e, out);
  return ec == std::errc() && ptr == e && ptr != p;
}

namespace {

// "[-]digits[.digits]" whose digits make at most 2^53 with at most 22 decimals, as the servers write most
// numbers: the digits and the power of ten are both exact doubles, so one division rounds correctly.
// False for any other text (the general parse takes it).
bool DecimalCurto(const char* p, const char* e, double& out)
{
  static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool neg = p < e && *p == '-';
  if (neg) ++p;
  const char* const inicio = p;
  uint64_t m = 0;
  while (p < e && unsigned(*p - '0') <= 9)
    m = m * 10 + unsigned(*p++ - '0');
  const ptrdiff_t inteiros = p - inicio;
  ptrdiff_t decimais = 0;
  if (p < e && *p == '.') {
    const char* const f = ++p;
    while (p < e && unsigned(*p - '0') <= 9)
      m = m * 10 + unsigned(*p++ - '0');
    decimais = p - f;
    if (decimais == 0) return false;
  }
  // Up to 19 digits cannot overflow the 64 bits.
  if (p != e || inteiros == 0 || inteiros + decimais > 19 || decimais > 22 || m > (uint64_t(1) << 53))
    return false;
  const double v = double(m) / kPotencias[decimais];
  out = neg ? -v : v;
  return true;
}

} // namespace

bool ParseDouble(const char* p, int len, double& out)
{
  const char* e = p + len;
  if (p < e && *p == '+') ++p;
  if (DecimalCurto(p, e, out)) return true;
  auto [ptr, ec] = std::from_chars(p, e, out);
  if (ec == std::errc() && ptr == e && ptr != p) return true;
  // "NaN", "Infinity", "-Infinity" (PostgreSQL).
  std::string s(p, e);
  if (s == "NaN")
    out = std::nan("");
  else if (s == "Infinity")
    out = HUGE_VAL;
  else if (s == "-Infinity")
    out = -HUGE_VAL;
  else
    return false;
  return true;
}

bool TextIsTrue(const char* p, int len, bool& out)
{
  if (len == 0) return false;
  switch (p[0]) {
  case 't':
  case 'T':
  case 'y':
  case 'Y':
  case 's':
  case 'S':
  case '1': out = true; return true;
  case 'f':
  case 'F':
  case 'n':
  case 'N':
  case '0': out = false; return true;
  default: return false;
  }
}

bool ParseCurrency(const char* p, int len, Currency& out)
{
  const char* const begin = p;
  const char* e = p + len;
  bool neg = false;
  if (p < e && (*p == '-' || *p == '+')) neg = *p++ == '-';
  int64_t whole = 0;
  int digits = 0;
  while (p < e && *p >= '0' && *p <= '9') {
    if (whole > (INT64_MAX / 10 - 10) / Currency::Scale) return false;
    whole = whole * 10 + (*p++ - '0');
    ++digits;
  }
  int64_t frac = 0;
  int fd = 0;
  bool roundUp = false;
  if (p < e && *p == '.') {
    ++p;
    while (p < e && *p >= '0' && *p <= '9') {
      if (fd < 4)
        frac = frac * 10 + (*p - '0');
      else if (fd == 4)
        roundUp = *p >= '5';
      ++fd;
      ++p;
      ++digits;
    }
  }
  if (p != e || digits == 0) {
    double d;
    if (!ParseDouble(begin, len, d) || !std::isfinite(d) || std::fabs(d) > 9e14) return false;
    out = Currency(d);
    return true;
  }
  for (int i = fd; i < 4; ++i)
    frac *= 10;
  int64_t raw = whole * Currency::Scale + frac + (roundUp ? 1 : 0);
  out = Currency::FromRaw(neg ? -raw : raw);
  return true;
}

void AppendCurrency(std::string& out, Currency c)
{
  int64_t raw = c.Raw();
  if (raw < 0) out.push_back('-');
  const uint64_t u = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, u / uint64_t(Currency::Scale));
  out.append(buf, r.ptr);
  out.push_back('.');
  const unsigned f = unsigned(u % uint64_t(Currency::Scale));
  out.push_back(char('0' + f / 1000));
  out.push_back(char('0' + f / 100 % 10));
  out.push_back(char('0' + f / 10 % 10));
  out.push_back(char('0' + f % 10));
}

void AppendDouble(std::string& out, double v)
{
  if (std::isnan(v)) {
    out += "NaN";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-Infinity" : "Infinity";
    return;
  }
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

QByteArray DecodeBytea(const char* p, int len)
{
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (len >= 2 && p[0] == '\\' && p[1] == 'x') {
    QByteArray out;
    out.resize((len - 2) / 2);
    char* d = out.data();
    int n = 0;
    for (int i = 2; i + 1 < len; i += 2) {
      const int hi = hex(p[i]), lo = hex(p[i + 1]);
      if (hi < 0 || lo < 0) break;
      d[n++] = char(hi << 4 | lo);
    }
    out.truncate(n);
    return out;
  }
  // Escape form: "\\" is a backslash, "\ooo" an octal byte.
  QByteArray out;
  out.reserve(len);
  for (int i = 0; i < len; ++i) {
    if (p[i] != '\\') {
      out.append(p[i]);
    } else if (i + 1 < len && p[i + 1] == '\\') {
      out.append('\\');
      ++i;
    } else if (i + 3 < len) {
      out.append(char((p[i + 1] - '0') << 6 | (p[i + 2] - '0') << 3 | (p[i + 3] - '0')));
      i += 3;
    }
  }
  return out;
}

} // namespace bv::db::detail
