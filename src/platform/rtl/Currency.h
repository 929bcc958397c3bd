#pragma once
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <compare>
#include <cstdint>

// Fixed point with four decimals in a 64-bit integer: exact sums and differences of money.
class Currency {
public:
  static constexpr int64_t Scale = 10000;

  // The range is symmetric: +-Max raw units; every result outside it raises EOverflow.
  static constexpr int64_t MaxRaw = INT64_MAX;

  constexpr Currency() = default;
  constexpr Currency(int v) : raw_(int64_t(v) * Scale) {}
  constexpr Currency(int64_t v) : raw_(Checked(__int128(v) * Scale)) {}
  // The decimal the double stands for (15 significant digits, at most 10 decimals), rounded half away from
  // zero to four decimals. EInvalidOp for NaN and infinities, EOverflow out of range.
  Currency(double v);

  static constexpr Currency FromRaw(int64_t raw)
  {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  constexpr int64_t Raw() const { return raw_; }
  double ToDouble() const { return double(raw_) / double(Scale); }
  explicit operator double() const { return ToDouble(); }

  // "1234.5" style: "." as separator, no grouping, no trailing zeros.
  QString ToString() const;
  // Accepts "." or "," as decimal separator, optional sign, at most four decimals are kept (rounded).
  static bool TryParse(const QString& text, Currency& out);

  constexpr Currency operator-() const { return FromRaw(Checked(-__int128(raw_))); }
  constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
  constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
  Currency& operator*=(Currency o) { return *this = *this * o; }
  Currency& operator/=(Currency o) { return *this = *this / o; }
  friend constexpr Currency operator+(Currency a, Currency b)
  {
    return FromRaw(Checked(__int128(a.raw_) + b.raw_));
  }
  friend constexpr Currency operator-(Currency a, Currency b)
  {
    return FromRaw(Checked(__int128(a.raw_) - b.raw_));
  }
  // Products and quotients are exact to the fifth decimal, then rounded half away from zero; EOverflow out of
  // range, EZeroDivide for a zero divisor.
  friend Currency operator*(Currency a, Currency b);
  friend Currency operator/(Currency a, Currency b);
  friend constexpr Currency operator*(Currency a, int b) { return FromRaw(Checked(__int128(a.raw_) * b)); }
  friend constexpr Currency operator*(int a, Currency b) { return b * a; }
  friend constexpr bool operator==(Currency a, Currency b) = default;
  friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
  static constexpr int64_t Checked(__int128 raw)
  {
    if (raw > MaxRaw || raw < -__int128(MaxRaw)) throw bv::EOverflow();
    return int64_t(raw);
  }
  int64_t raw_ = 0;
};
