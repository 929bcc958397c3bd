#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

// Text, number and date routines of the component layer.
namespace kit {

namespace detail {
QString TrimCortando(const QString& s);
} // namespace detail

// Blanks and control characters (code <= 32) cut at both ends, or at one end.
inline QString Trim(const QString& s)
{
  // Most texts have nothing to cut.
  if (s.isEmpty() || (s.front().unicode() > 32 && s.back().unicode() > 32)) return s;
  return detail::TrimCortando(s);
}
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// Only the digits "0" to "9".
QString OnlyNumber(const QString& s);
// Only the ASCII letters and digits.
QString OnlyAlphaNum(const QString& s);
// True when s is not empty and made of "0" to "9" only.
bool StrIsNumber(const QString& s);

// A stored file's bytes as text: UTF-8, where a byte that does not decode is read in Windows-1252 (so a
// Latin-1 file keeps its accents).
QString DecodificaArquivo(const QByteArray& bytes);

// Latin letters without their accents ("ç" -> "c", "Ã" -> "A"), as bv::RemoveAccents; every other character
// unchanged.
QString TiraAcentos(const QString& s);

// Removes what XML 1.0 does not allow in a document: control characters other than tab, line feed and
// carriage return, U+FFFE, U+FFFF and unpaired surrogates.
QString RemoverCaracteresInvalidosXml(const QString& s);
bool TemCaracteresInvalidosXml(const QString& s);

// s filled on the left with ch up to len characters; a longer s is returned whole.
QString PadLeft(const QString& s, int len, QChar ch = QLatin1Char('0'));
QString PadRight(const QString& s, int len, QChar ch = QLatin1Char(' '));

// Fixed decimals, rounded half away from zero on the decimal the double stands for (15 significant digits),
// no thousands separator. NaN and infinities give "0" with the decimals.
QString FormatFloatFixed(double v, int decimals, QChar decimalSep = QLatin1Char('.'));
// The same text in ASCII into out, with an ASCII separator; its length, or -1 when it needs more than
// 'capacidade' characters.
qsizetype FormatFloatFixed(double v, int decimals, char decimalSep, char* out, qsizetype capacidade);

// Reads a number with "." or "," as decimal separator; with several separators all but the last are
// dropped ("1.234,56" -> 1234.56). False when it is not a number.
bool TryStringToFloat(const QString& s, double& out);
double StringToFloatDef(const QString& s, double def);

} // namespace kit
