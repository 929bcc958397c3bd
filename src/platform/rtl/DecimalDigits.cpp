#include "platform/rtl/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bv::detail {
namespace {
void Normalize(Decimal& d)
{
  const size_t lead = d.Digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d = Decimal{};
    return;
  }
  if (lead) {
    d.Digits.erase(0, lead);
    d.Exp -= int(lead);
  }
  d.Digits.resize(d.Digits.find_last_not_of('0') + 1);
}
} // namespace

Decimal DecimalFromDouble(double v, int significant)
{
  Decimal d;
  if (v == 0 || !std::isfinite(v)) return d;
  significant = std::clamp(significant, 1, 17);
  char buf[64];
  // to_chars ignores the C locale, unlike printf: "d.ddde-xx".
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, significant - 1);
  const std::string_view s(buf, size_t(r.ptr - buf));
  const size_t e = s.find('e');
  d.Digits.reserve(size_t(significant));
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.Digits += s[i];
  size_t expStart = e + 1;
  if (s[expStart] == '+') ++expStart;
  int exp = 0;
  std::from_chars(s.data() + expStart, s.data() + s.size(), exp);
  d.Exp = exp + 1;
  d.Neg = v < 0;
  Normalize(d);
  return d;
}

Decimal DecimalOfDouble(double v, int decimals)
{
  Decimal d = DecimalFromDouble(v, 15);
  const int cut = decimals + 9;
  if (d.Decimals() <= cut) return d;
  if (cut < 0) {
    RoundAtDigit(d, d.Exp + cut, RoundMode::HalfAwayFromZero);
    return d;
  }
  // Cut there instead, straight from the binary value.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, cut);
  if (r.ec != std::errc()) return d;
  Decimal f;
  DecimalFromAscii(std::string_view(buf, size_t(r.ptr - buf)), f);
  if (!f.IsZero()) f.Neg = v < 0;
  return f;
}

Decimal DecimalFromCurrencyRaw(int64_t raw)
{
  Decimal d;
  if (raw == 0) return d;
  const uint64_t a = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
  d.Digits = std::to_string(a);
  d.Exp = int(d.Digits.size()) - 4;
  d.Neg = raw < 0;
  Normalize(d);
  return d;
}

bool DecimalFromAscii(std::string_view s, Decimal& out)
{
  size_t i = 0;
  const size_t n = s.size();
  bool neg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  std::string digits;
  long point = -1;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c == '.' && point < 0)
      point = long(digits.size());
    else
      break;
  }
  if (digits.empty()) return false;
  if (point < 0) point = long(digits.size());
  long exp = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNeg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) expNeg = s[i++] == '-';
    const size_t start = i;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
      if (exp < 1000000) exp = exp * 10 + (s[i] - '0');
    if (i == start) return false;
    if (expNeg) exp = -exp;
  }
  if (i != n) return false;
  Decimal d;
  d.Digits = std::move(digits);
  d.Exp = int(std::clamp(point + exp, -2000000L, 2000000L));
  d.Neg = neg;
  Normalize(d);
  out = std::move(d);
  return true;
}

void RoundAtDigit(Decimal& d, int keep, RoundMode mode)
{
  if (d.IsZero() || keep >= int(d.Digits.size())) return;
  if (keep < 0) {
    // The first discarded digit is one of the zeros in front of the first significant digit.
    d = Decimal{};
    return;
  }
  const int first = d.Digits[size_t(keep)] - '0';
  bool up;
  if (mode == RoundMode::HalfAwayFromZero) {
    up = first >= 5;
  } else if (mode == RoundMode::Abnt) {
    const int last = keep > 0 ? d.Digits[size_t(keep) - 1] - '0' : 0;
    if (first != 5) {
      up = first > 5;
    } else {
      // The 8 digits after the half, in units of 10^-9 of the last kept digit.
      std::string rest = d.Digits.substr(size_t(keep) + 1, 8);
      rest.resize(8, '0');
      up = (last & 1) || std::stoi(rest) > 1000;
    }
  } else {
    const bool rest = d.Digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
    const int last = keep > 0 ? d.Digits[size_t(keep) - 1] - '0' : 0;
    up = first > 5 || (first == 5 && (rest || (last & 1)));
  }
  d.Digits.resize(size_t(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[size_t(i)] == '9')
      d.Digits[size_t(i--)] = '0';
    if (i >= 0) {
      ++d.Digits[size_t(i)];
    } else {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exp;
    }
  }
  Normalize(d);
}

void RoundDecimals(Decimal& d, int decimals, RoundMode mode)
{
  if (mode == RoundMode::Abnt) RoundAtDigit(d, d.Exp + decimals + 9, RoundMode::HalfAwayFromZero);
  RoundAtDigit(d, d.Exp + decimals, mode);
}

double DecimalToDouble(const Decimal& d)
{
  if (d.IsZero()) return 0.0;
  const std::string s = "0." + d.Digits + 'e' + std::to_string(d.Exp);
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) v = d.Exp > 0 ? HUGE_VAL : 0.0;
  return d.Neg ? -v : v;
}

bool DecimalToCurrencyRaw(const Decimal& d, int64_t& raw)
{
  Decimal r = d;
  RoundDecimals(r, 4, RoundMode::HalfAwayFromZero);
  if (r.IsZero()) {
    raw = 0;
    return true;
  }
  const int len = int(r.Digits.size());
  const int shift = r.Exp + 4 - len; // never negative once rounded to four decimals
  if (len + shift > 19) return false;
  unsigned __int128 acc = 0;
  for (char c : r.Digits)
    acc = acc * 10 + unsigned(c - '0');
  for (int k = 0; k < shift; ++k)
    acc *= 10;
  if (acc > uint64_t(std::numeric_limits<int64_t>::max())) return false;
  raw = r.Neg ? -int64_t(acc) : int64_t(acc);
  return true;
}

void SplitDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart)
{
  intPart.clear();
  fracPart.assign(size_t(std::max(decimals, 0)), '0');
  if (d.IsZero()) return;
  const int n = int(d.Digits.size());
  for (int i = 0; i < d.Exp; ++i)
    intPart += i < n ? d.Digits[size_t(i)] : '0';
  for (int k = 0; k < decimals; ++k) {
    const int i = d.Exp + k;
    if (i >= 0 && i < n) fracPart[size_t(k)] = d.Digits[size_t(i)];
  }
}

std::string GeneralText(const Decimal& d, int precision, int expDigits, char decimalSep, int minExp)
{
  if (d.IsZero()) return "0";
  std::string s = d.Neg ? "-" : "";
  if (d.Exp > precision || d.Exp < minExp) {
    s += d.Digits[0];
    if (d.Digits.size() > 1) {
      s += decimalSep;
      s.append(d.Digits, 1);
    }
    s += 'E';
    int e = d.Exp - 1;
    if (e < 0) {
      s += '-';
      e = -e;
    }
    const std::string es = std::to_string(e);
    if (int(es.size()) < expDigits) s.append(size_t(expDigits) - es.size(), '0');
    s += es;
    return s;
  }
  std::string ip, fp;
  SplitDecimal(d, d.Decimals(), ip, fp);
  s += ip.empty() ? "0" : ip;
  if (!fp.empty()) {
    s += decimalSep;
    s += fp;
  }
  return s;
}

} // namespace bv::detail
