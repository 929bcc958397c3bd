#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace bv::detail {

// A decimal number as sign, digits and point position: value = 0.d1d2d3... x 10^Exp.
// Digits holds no leading or trailing zeros and is empty for zero (then Neg is false and Exp 0).
struct Decimal {
  bool Neg = false;
  std::string Digits;
  int Exp = 0;
  bool IsZero() const { return Digits.empty(); }
  // Digits after the point.
  int Decimals() const { return Digits.empty() ? 0 : std::max(0, int(Digits.size()) - Exp); }
};

// Abnt: NBR 5891 with the tolerance 0.00001: the value is first rounded half up 9 digits past the last kept one;
// a discarded half keeps an even last digit unless what follows the half exceeds one millionth of the last
// kept unit.
enum class RoundMode { HalfAwayFromZero, HalfEven, Abnt };

// The double with 'significant' digits (1..17), rounded to nearest; finite values only.
Decimal DecimalFromDouble(double v, int significant = 15);
// The decimal a double stands for when rounded to 'decimals' places: 15 significant digits and at most
// decimals + 9 decimals, so that binary artefacts (2.675 stored as 2.67499999...) are read as the decimal that
// was meant.
Decimal DecimalOfDouble(double v, int decimals);
Decimal DecimalFromCurrencyRaw(int64_t raw);
// "[+-]digits[.digits][(e|E)[+-]digits]", at least one digit; false for anything else.
bool DecimalFromAscii(std::string_view text, Decimal& out);

// Keeps the first 'keep' digits counted from the first significant one (keep <= 0 rounds to zero or to a
// single unit at position Exp - keep).
void RoundAtDigit(Decimal& d, int keep, RoundMode mode);
void RoundDecimals(Decimal& d, int decimals, RoundMode mode);

// Nearest double.
double DecimalToDouble(const Decimal& d);
// Four-decimal raw value, rounded half away from zero; false when it does not fit in 64 bits.
bool DecimalToCurrencyRaw(const Decimal& d, int64_t& raw);
// Integer digits without leading zeros ("" below one) and exactly 'decimals' fraction digits (cut, not
// rounded: round first).
void SplitDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart);
// General form: fixed unless the integer digits exceed 'precision' or the value is below 0.0001, then
// "d.dddE[-]x" with at least 'expDigits' exponent digits. The value must already hold at most 'precision'
// digits.
// Exponent form above `precision` integer digits or when the decimal exponent is below minExp (-3: below
// 0.0001, -4: below 0.00001).
std::string GeneralText(const Decimal& d, int precision, int expDigits, char decimalSep, int minExp = -3);

} // namespace bv::detail
