/*
 * Converts between the files' day numbers and Qt's dates, and between seconds and times of day.
 */
#include "qtkit/dates.h"

#include <cmath>

namespace qtkit {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
}  // namespace

QDateTime from_file_date(double days) {
  // NaN compares false with everything and would slip through the range check below.
  if (!std::isfinite(days)) return QDateTime();
  // 1 January 0001 and 31 December 9999 are days -693593 and 2958465.
  if (days <= -693594.0 || days >= 2958466.0) return QDateTime();
  const double whole = std::trunc(days);
  // The fraction's size is taken without its sign: -1.25 gives day -1 and 21600000 ms, which is
  // 6:00.
  qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
  qint64 day = static_cast<qint64>(whole);
  if (ms >= kMsPerDay) {  // rounded up to the next midnight, which is the next day
    ms -= kMsPerDay;
    day += 1;
  }
  const QDate date = kEpoch.addDays(day);
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return QDateTime();
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double to_file_date(const QDateTime& dt) {
  if (!dt.isValid()) return 0;
  const double day = static_cast<double>(kEpoch.daysTo(dt.date()));
  const double frac = static_cast<double>(dt.time().msecsSinceStartOfDay()) / kMsPerDay;
  return day < 0 ? day - frac : day + frac;
}

QTime time_of_seconds(int seconds) {
  // The remainder keeps the sign of its operand, so -60 becomes 86340, which is 23:59:00, and
  // 90000 wraps to 1:00:00.
  int s = seconds % 86400;
  if (s < 0) s += 86400;
  return QTime(0, 0).addSecs(s);
}

int seconds_of_time(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0; }

}  // namespace qtkit
