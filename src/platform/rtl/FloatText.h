#pragma once
#include <QString>

namespace bv {

// General form with "." whatever the locale: at most 15 significant digits, no grouping, no trailing
// zeros, exponent form ("1E20", "1.5E-7") above 15 integer digits or below 0.00001 in magnitude
// (0.00001 stays "0.00001").
QString FloatToStrGeneral(double v);

// Parses "1234.56" or "1234,56" (one separator, optional sign and exponent); false when it is not a number.
bool TryStrToFloatAny(const QString& text, double& out);

} // namespace bv
