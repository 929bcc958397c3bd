#pragma once
// Wire texts of values: dates and numbers as the servers write and read them. No time-zone shift
// anywhere: a day count is a wall-clock value.
#include "platform/db/DbTypes.h"
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>

namespace bv::db::detail {

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, msec = 0;
};

// Day count (days since 1899-12-30, fraction the time of day, the time part of a negative count taken as
// its absolute fraction) to and from calendar parts.
DateParts SplitDayCount(double dt);
double MakeDayCount(const DateParts& p);
int64_t DaysFromCivil(int y, int m, int d);

// "yyyy-mm-dd", "hh:mm:ss[.zzz]" or "yyyy-mm-dd hh:mm:ss[.zzz]" appended to out.
void AppendWireDateTime(std::string& out, double dt, TFieldType kind);
// "dd/mm/yyyy", "hh:mm:ss", "dd/mm/yyyy hh:mm:ss" (date alone at midnight).
QString DisplayDateTime(double dt, TFieldType kind);

// PostgreSQL and MySQL date, time and timestamp texts; a zone suffix and microseconds past the
// millisecond are ignored (rounded). False for "infinity" and for texts that are not dates.
bool ParseDateTimeText(const char* p, int len, double& out);

bool ParseInt64(const char* p, int len, int64_t& out);
// A truth value's text: t/f, y/n, s/n (either case), 1/0 by the first character; false when none.
bool TextIsTrue(const char* p, int len, bool& out);
bool ParseDouble(const char* p, int len, double& out);
// Exact: at most four decimals kept, the rest rounded half away from zero.
bool ParseCurrency(const char* p, int len, Currency& out);
void AppendCurrency(std::string& out, Currency c); // "-12.3400"
void AppendDouble(std::string& out, double v);     // shortest exact text; NaN, Infinity, -Infinity

// bytea text output ("\x..." or the escape form) to bytes.
QByteArray DecodeBytea(const char* p, int len);

} // namespace bv::db::detail
