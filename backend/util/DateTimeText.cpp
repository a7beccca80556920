/*
 * Turns Unix seconds into UTC date-time text by splitting them into whole days and a second of the
 * day, then converting the days with integer arithmetic alone, without the system's time zone or
 * locale tables.
 */
#include "backend/util/DateTimeText.hpp"

#include <sstream>

namespace backend {
namespace {

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
CivilDate CivilFromDays(std::int64_t z) {
  // Moves day 0 to March 1 of year 0, so a leap day falls at the end of a counted year. Day 0 of
  // 1970 becomes era 4, year 369, day 306, which is January 1.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the shifted year, so they belong to the next calendar year.
  return {m <= 2 ? y + 1 : y, m, d};
}

}  // namespace

std::string FormatDateTimeText(std::int64_t unixSeconds) {
  std::int64_t days = unixSeconds / 86400;
  std::int64_t secondOfDay = unixSeconds % 86400;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 becomes day -1, second
  // 86399, or 12/31/1969 11:59:59 PM.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  const int hour = static_cast<int>(secondOfDay / 3600);
  const int minute = static_cast<int>(secondOfDay / 60 % 60);
  const int second = static_cast<int>(secondOfDay % 60);
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  std::ostringstream out;
  out << date.month << '/' << date.day << '/' << date.year << ' ' << hour12 << ':' << (minute < 10 ? "0" : "")
      << minute << ':' << (second < 10 ? "0" : "") << second << (hour < 12 ? " AM" : " PM");
  return out.str();
}

}  // namespace backend
