#include "persistence/jsonbr.utils.h"

#include "platform/rtl/DateTime.h"

#include <cmath>

namespace bv {

QString DateTimeToIsoText(double v)
{
  if (v == 0) return {};
  // Pure day arithmetic: no time-zone lookup on the way.
  const QDate d = ToQDate(v);
  if (!d.isValid()) return {};
  const int ms = ToQTime(v).msecsSinceStartOfDay();
  const int secs = ms / 1000; // fractions dropped, not rounded
  char16_t buf[19];
  auto put = [&buf](int at, int value, int width) {
    for (int k = width - 1; k >= 0; --k, value /= 10)
      buf[at + k] = char16_t('0' + value % 10);
  };
  put(0, d.year(), 4);
  buf[4] = '-';
  put(5, d.month(), 2);
  buf[7] = '-';
  put(8, d.day(), 2);
  // Only midnight itself is the date alone; half a second past it is 00:00:00.
  if (ms == 0) return QString(reinterpret_cast<const QChar*>(buf), 10);
  buf[10] = ' ';
  put(11, secs / 3600, 2);
  buf[13] = ':';
  put(14, secs / 60 % 60, 2);
  buf[16] = ':';
  put(17, secs % 60, 2);
  return QString(reinterpret_cast<const QChar*>(buf), 19);
}

namespace {
// The field at its fixed place as an integer conversion reads it: leading blanks, a sign, then digits only.
bool Field(QStringView s, int from, int len, int& out)
{
  if (s.size() < from - 1 + len) return false;
  int k = from - 1;
  const int fim = from - 1 + len;
  while (k < fim && s[k] == u' ')
    ++k;
  bool negativo = false;
  if (k < fim && (s[k] == u'+' || s[k] == u'-')) negativo = s[k++] == u'-';
  if (k == fim) return false;
  int v = 0;
  for (; k < fim; ++k) {
    const char16_t c = s[k].unicode();
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = negativo ? -v : v;
  return true;
}

bool Form(QStringView s, int y, int mo, int d, int h, double& out)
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

bool TryIsoTextToDateTime(QStringView s, double& out)
{
  return Form(s, 1, 6, 9, 12, out) || Form(s, 1, 6, 9, 0, out) || Form(s, 7, 4, 1, 12, out) ||
         Form(s, 7, 4, 1, 0, out);
}

double IsoTextToDateTime(const QString& s)
{
  double v = 0;
  return TryIsoTextToDateTime(s, v) ? v : 0;
}

} // namespace bv
