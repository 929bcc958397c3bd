#pragma once
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QChar>
#include <QString>
#include <cstdint>

// Number and date texts with Delphi semantics and the Brazilian settings fixed, whatever the machine's
// locale: decimal separator ",", thousands ".", short date "dd/mm/yyyy", long time "hh:nn:ss".
namespace bv {

inline constexpr char16_t DecimalSeparator = u',';
inline constexpr char16_t ThousandSeparator = u'.';
inline constexpr char ShortDateFormat[] = "dd/mm/yyyy";
inline constexpr char LongDateFormat[] = "dddd, d 'de' mmmm 'de' yyyy";
inline constexpr char ShortTimeFormat[] = "hh:nn";
inline constexpr char LongTimeFormat[] = "hh:nn:ss";

// ---- Numbers to text
// ----------------------------------------------------------------------------------------

// Delphi format strings: "0" digit, "#" optional digit, "." decimal point, "," thousands separators,
// "E+"/"E-" exponent (followed by up to four "0"), 'text' or "text" literal, any other character literal,
// up to three sections "positive;negative;zero" (an empty or missing section falls back to the first; a value
// that rounds to zero takes the zero section and loses its sign). An empty format gives FloatToStr.
// The shown digits are rounded half away from zero: from the value's 15 significant digits (FormatFloat:
// 2.675 shows "2,68" with "0.00") or exactly (FormatCurr).
QString FormatFloat(const QString& format, double v);
QString FormatFloat(const QString& format, double v, QChar decimalSep, QChar thousandSep);
QString FormatCurr(const QString& format, Currency v);
QString FormatCurr(const QString& format, Currency v, QChar decimalSep, QChar thousandSep);
// "." decimals and "," thousands, for SQL, XML and other machine texts: FormatFloatDot("0.00", 1234.5) ==
// "1234.50".
QString FormatFloatDot(const QString& format, double v);
QString FormatCurrDot(const QString& format, Currency v);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };
// Delphi's FloatToStrF: 'precision' significant digits (1..15); 'digits' decimals for ffFixed/ffNumber
// (0..18), least exponent digits for ffGeneral/ffExponent (0..4).
QString FloatToStrF(double v, TFloatFormat format, int precision, int digits);

// General form: FloatToStrGeneral with ",": "1234,5", "1E20", "1,5E-7".
QString FloatToStr(double v);
// "1234,5": no grouping, no trailing zeros.
QString CurrToStr(Currency v);
QString IntToStr(int64_t v);

// ---- Text to numbers
// ----------------------------------------------------------------------------------------

// Surrounding blanks, a sign, "," as decimal separator with optional "." grouping ("1.234,56"), an exponent
// ("1,5E3"). Lenient like the till's entry fields: "." is the decimal separator when it is the only separator
// and appears once ("2.5"); several "." alone are grouping ("1.234.567"). Errors raise EConvertError
// "'abc' não é um valor de ponto flutuante válido".
bool TryStrToFloat(const QString& text, double& out);
double StrToFloat(const QString& text);
double StrToFloatDef(const QString& text, double def);
// Same syntax, exact: more than four decimals are rounded half away from zero.
bool TryStrToCurr(const QString& text, Currency& out);
Currency StrToCurr(const QString& text);
Currency StrToCurrDef(const QString& text, Currency def);
// Decimal digits with an optional sign and surrounding blanks; EConvertError "'abc' não é um valor inteiro
// válido" (also out of range).
bool TryStrToInt(const QString& text, int& out);
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int def);
bool TryStrToInt64(const QString& text, int64_t& out);
int64_t StrToInt64(const QString& text);
int64_t StrToInt64Def(const QString& text, int64_t def);

// ---- Dates
// --------------------------------------------------------------------------------------------------

// Delphi tokens (any case): d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm (minutes right
// after an h), yy yyyy, h hh, n nn, s ss, z zzz, t (short time) tt (long time), c (short date, then long time
// unless midnight), am/pm a/p ampm (12-hour clock), "/" and ":" separators, 'text' and "text" literals.
// Portuguese names: "Janeiro" / "jan", "Domingo" / "dom".
QString FormatDateTime(const QString& format, double dt);
QString DateToStr(double dt);     // "31/12/2024"
QString TimeToStr(double dt);     // "23:59:58"
QString DateTimeToStr(double dt); // "31/12/2024 23:59:58", the date alone at midnight

// "d/m/yyyy" ("d/m" for the current year, two-digit years within 50 years of it), time "h:n[:s[.zzz]]",
// date and time separated by blanks; a time alone gives day 0. EConvertError "'x' não é uma data válida",
// "'x' não é uma hora válida", "'x' não é uma data e hora válida".
bool TryStrToDate(const QString& text, TDateTime& out);
bool TryStrToTime(const QString& text, TDateTime& out);
bool TryStrToDateTime(const QString& text, TDateTime& out);
TDate StrToDate(const QString& text);
TTime StrToTime(const QString& text);
TDateTime StrToDateTime(const QString& text);

// 1..12 and 1..7 (1 = Sunday, as Delphi's DayOfWeek); empty out of range.
QString LongMonthName(int month);
QString ShortMonthName(int month);
QString LongDayName(int dayOfWeek);
QString ShortDayName(int dayOfWeek);

// ---- Rounding
// -----------------------------------------------------------------------------------------------

// Rounding works on the decimal a double stands for: its 15 significant digits, cut 9 digits past the last
// decimal asked for, so that 1.005 (stored as 1.00499999999999989...) rounds as 1.005 and a factor rounded to
// 15 decimals keeps them. A negative 'decimals' rounds to tens, hundreds... Negative values round as their
// magnitude.

// ABNT NBR 5891 with the tolerance 0.00001: first discarded digit below 5 keeps, above 5 or 5 followed by more
// than a millionth of the last kept unit rounds up, a 5 otherwise rounds to the even kept digit
// (2.345 -> 2.34, 2.355 -> 2.36, 2.3451 -> 2.35, 2.345000001 -> 2.34).
double RoundABNT(double value, int decimals);
Currency RoundABNT(Currency value, int decimals);
// Half away from zero (Delphi's SimpleRoundTo): 2.345 -> 2.35, -2.345 -> -2.35.
double RoundHalfAwayFromZero(double value, int decimals);
Currency RoundHalfAwayFromZero(Currency value, int decimals);
// Half to even (Delphi's RoundTo, banker's rounding), without tolerance.
double RoundBankers(double value, int decimals);
Currency RoundBankers(Currency value, int decimals);

// ---- Texts
// --------------------------------------------------------------------------------------------------

// "1.234,56" (two decimals, half away from zero), "-1.234,56".
QString FormatMoney(Currency v);
// "R$ 1.234,56", "-R$ 1.234,56".
QString FormatMoneyRS(Currency v);
// One of the ASCII digits 0-9 (other scripts' digits are no digit to a till).
bool IsAsciiDigit(QChar c);
// The ASCII digits 0-9 of the text.
QString OnlyDigits(const QString& text);
// Accented Latin letters to their ASCII base ("Ação" -> "Acao", "ñ" -> "n"); combining accents dropped; other
// characters kept.
QString RemoveAccents(const QString& text);
// Filled on the left (right) up to 'width' characters; a longer text comes back whole.
QString PadLeft(const QString& text, int width, QChar fill = u' ');
QString PadRight(const QString& text, int width, QChar fill = u' ');

} // namespace bv
