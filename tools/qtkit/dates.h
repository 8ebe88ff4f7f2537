// Dates in the files: a Double of days since 30 December 1899 00:00 (local time), the
// whole part the day and the fraction the time of day. Before that day the whole part is
// negative and the fraction still counts forward from midnight: -1.25 is 29 December
// 1899, 6:00.
#pragma once
#include <QDateTime>
#include <QTime>

namespace qtkit {

// Years 1..9999 are representable; others (and values that are not numbers) give an
// invalid QDateTime. Times are rounded to the millisecond.
QDateTime from_file_date(double days);
// The stored value of a date and time; an invalid one gives 0 (30 December 1899).
double to_file_date(const QDateTime& dt);

// A time of day (0:00:00..23:59:59) from and to a number of seconds.
QTime time_of_seconds(int seconds);
int seconds_of_time(const QTime& t);

}  // namespace qtkit
