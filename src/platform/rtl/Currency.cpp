#include "platform/rtl/Currency.h"

#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <limits>

namespace {
int64_t DivRound(__int128 n, __int128 d)
{
  if (d < 0) {
    n = -n;
    d = -d;
  }
  __int128 q = n / d;
  __int128 r = n % d;
  if (r < 0) r = -r;
  if (2 * r >= d) q += (n < 0 ? -1 : 1);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (q > kMax || q < -kMax) throw bv::EOverflow();
  return int64_t(q);
}
} // namespace

Currency::Currency(double v)
{
  if (!std::isfinite(v)) throw bv::EInvalidOp();
  // Rounded from the decimal the double stands for, so that 1.00005 gives 1.0001 and not 1.0000.
  if (!bv::detail::DecimalToCurrencyRaw(bv::detail::DecimalOfDouble(v, 4), raw_)) throw bv::EOverflow();
}

Currency operator*(Currency a, Currency b)
{
  return Currency::FromRaw(DivRound(__int128(a.raw_) * b.raw_, Currency::Scale));
}

Currency operator/(Currency a, Currency b)
{
  if (b.raw_ == 0) throw bv::EZeroDivide();
  return Currency::FromRaw(DivRound(__int128(a.raw_) * Currency::Scale, b.raw_));
}

QString Currency::ToString() const
{
  const bool neg = raw_ < 0;
  const uint64_t a = neg ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
  QString s = QString::number(a / Scale);
  uint64_t frac = a % Scale;
  if (frac) {
    QString f = QString::number(frac).rightJustified(4, '0');
    while (f.endsWith('0'))
      f.chop(1);
    s += '.' + f;
  }
  return neg ? '-' + s : s;
}

bool Currency::TryParse(const QString& text, Currency& out)
{
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  int i = 0;
  bool neg = false;
  if (t[0] == '-' || t[0] == '+') {
    neg = t[0] == '-';
    ++i;
  }
  __int128 whole = 0;
  int digits = 0;
  for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
    whole = whole * 10 + t[i].digitValue();
    if (whole > std::numeric_limits<int64_t>::max() / Currency::Scale + 1) return false;
  }
  int64_t frac = 0;
  int fracDigits = 0;
  int roundDigit = 0;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
      if (fracDigits < 4) {
        frac = frac * 10 + t[i].digitValue();
        ++fracDigits;
      } else if (fracDigits == 4) {
        roundDigit = t[i].digitValue();
        ++fracDigits;
      }
    }
  }
  if (i != t.size() || digits == 0) return false;
  for (int k = std::min(fracDigits, 4); k < 4; ++k)
    frac *= 10;
  const __int128 raw = whole * Currency::Scale + frac + (roundDigit >= 5 ? 1 : 0);
  if (raw > std::numeric_limits<int64_t>::max()) return false;
  out = Currency::FromRaw(neg ? -int64_t(raw) : int64_t(raw));
  return true;
}
