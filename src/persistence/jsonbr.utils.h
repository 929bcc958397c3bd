#pragma once
#include <QString>
#include <QStringView>

namespace bv {

// "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" (no fraction, no zone); 0 gives the empty text.
QString DateTimeToIsoText(double v);
// Fixed-position forms yyyy-mm-dd hh:nn:ss, yyyy-mm-dd, dd/mm/yyyy hh:nn:ss, dd/mm/yyyy, tried in that
// order; 0 when none makes a valid date.
double IsoTextToDateTime(const QString& s);
// The same forms; false when none makes a valid date.
bool TryIsoTextToDateTime(QStringView s, double& out);

} // namespace bv
