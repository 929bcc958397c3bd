#include "jsonbr.utils.h"

#include "DateTime.h"

#include <cmath>

namespace bv {

QString DateTimeToIsoText(double v)
{
  if (v == 0) return {};
  QDateTime q = ToQDateTime(v);
  // Fractions of a second are dropped, not rounded.
  const int secs = q.time().msecsSinceStartOfDay() / 1000;
  QString s = q.date().toString("yyyy-MM-dd");
  if (secs != 0) s += ' ' + QTime::fromMSecsSinceStartOfDay(secs * 1000).toString("hh:mm:ss");
  return s;
}

namespace {
bool Field(const QString& s, int from, int len, int& out)
{
  if (s.size() < from - 1 + len) return false;
  bool ok = false;
  out = s.mid(from - 1, len).toInt(&ok);
  return ok;
}

bool Form(const QString& s, int y, int mo, int d, int h, double& out)
{
  int year, month, day;
  if (!Field(s, y, 4, year) || !Field(s, mo, 2, month) || !Field(s, d, 2, day)) return false;
  double date;
  if (!TryEncodeDate(year, month, day, date)) return false;
  if (h > 0) {
    int hh, nn, ss;
    if (!Field(s, h, 2, hh) || !Field(s, h + 3, 2, nn) || !Field(s, h + 6, 2, ss)) return false;
    double time;
    if (!TryEncodeTime(hh, nn, ss, 0, time)) return false;
    date = date >= 0 ? date + time : date - time;
  }
  out = date;
  return true;
}
} // namespace

double IsoTextToDateTime(const QString& s)
{
  double v = 0;
  if (Form(s, 1, 6, 9, 12, v)) return v;
  if (Form(s, 1, 6, 9, 0, v)) return v;
  if (Form(s, 7, 4, 1, 12, v)) return v;
  if (Form(s, 7, 4, 1, 0, v)) return v;
  return 0;
}

} // namespace bv
