/*
 * Turns dates and times into one count of seconds since 1/1/0001 and back, and reads and writes
 * their text form. Parse collects the parts from the text and hands them to FromParts, which
 * checks the ranges before DaysFromCivil makes days of them. Civil undoes that step for ToString
 * and for Year, Month and Day. Both directions count days from 3/1/0000, which puts the leap day
 * at the end of a counted year, and shift by 306 days.
 */
#include "engine/core/DateTime.hpp"

#include <cmath>

namespace {

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; FromParts tests that first.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1/1/0001 of a proleptic Gregorian date (the era algorithm, shifted to start in March).
std::int64_t DaysFromCivil(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;  // y >= 0 for years 1 to 9999
  const int yearOfEra = y - era * 400;
  // The fraction gives the days before a month counted from March: March 0, April 155 / 5 = 31,
  // May 308 / 5 = 61. For 1/1/0001 it gives 1532 / 5 = 306, which the shift below turns into day
  // 0.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 306 days from 3/1/0000 to 1/1/0001.
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 306;
}

// Reads 'minDigits' to 'maxDigits' decimal digits at text[pos]; advances pos.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
  int count = 0;
  value = 0;
  while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  // A digit left over after maxDigits is a failure, so "123" read with a maximum of 2 is refused
  // instead of leaving "3" for the next reader.
  return count >= minDigits && !(pos < text.size() && text[pos] >= '0' && text[pos] <= '9');
}

bool ReadChar(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendNumber(std::string& out, int value, int minDigits) {
  char digits[8];
  int count = 0;
  // Runs at least once, so that 0 still gives a digit. Digits come out lowest first and are pushed
  // in reverse after the padding: 7 with minDigits 2 becomes "07".
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = count; i < minDigits; ++i) out.push_back('0');
  while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return DateTime(DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<DateTime> {
    if (error) {
      *error = "date-time \"";
      // Quotes at most 64 characters, so a long wrong input does not flood the message.
      error->append(text.substr(0, 64));
      error->append("\": ");
      error->append(why);
    }
    return std::nullopt;
  };
  std::size_t pos = 0;
  int month, day, year, hour, minute, second;
  if (!ReadNumber(text, pos, 1, 2, month) || !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 1, 2, day) ||
      !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 4, 4, year) || !ReadChar(text, pos, ' ') ||
      !ReadNumber(text, pos, 1, 2, hour) || !ReadChar(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, minute) || !ReadChar(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, second) || !ReadChar(text, pos, ' '))
    return fail("expected the form M/d/yyyy h:mm:ss AM");
  // The length test comes first: it rejects trailing text and makes the two index reads below
  // valid.
  if (text.size() - pos != 2 || Upper(text[pos + 1]) != 'M' ||
      (Upper(text[pos]) != 'A' && Upper(text[pos]) != 'P'))
    return fail("expected AM or PM at the end");
  if (hour < 1 || hour > 12) return fail("hour out of range");
  const bool pm = Upper(text[pos]) == 'P';
  // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
  hour = hour % 12 + (pm ? 12 : 0);
  std::optional<DateTime> value = FromParts(year, month, day, hour, minute, second);
  if (!value) return fail("no such date or time");
  return value;
}

std::string DateTime::ToString() const {
  int year, month, day;
  Civil(year, month, day);
  const int hour = Hour();
  std::string out;
  // The longest form, such as "12/18/2026 12:05:09 PM", has 22 characters.
  out.reserve(22);
  AppendNumber(out, month, 1);
  out.push_back('/');
  AppendNumber(out, day, 1);
  out.push_back('/');
  AppendNumber(out, year, 4);
  out.push_back(' ');
  AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, 1);
  out.push_back(':');
  AppendNumber(out, Minute(), 2);
  out.push_back(':');
  AppendNumber(out, Second(), 2);
  out.append(hour < 12 ? " AM" : " PM");
  return out;
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  // Limits are tested as doubles, before the cast, because a huge or infinite value does not fit
  // the integer. NaN would pass both tests, hence the early return.
  const double target = static_cast<double>(seconds_) + std::round(seconds);
  if (target <= 0) return MinValue();
  if (target >= static_cast<double>(kMaxSeconds)) return MaxValue();
  return DateTime(static_cast<std::int64_t>(target));
}

int DateTime::Year() const {
  int year, month, day;
  Civil(year, month, day);
  return year;
}

int DateTime::Month() const {
  int year, month, day;
  Civil(year, month, day);
  return month;
}

int DateTime::Day() const {
  int year, month, day;
  Civil(year, month, day);
  return day;
}

void DateTime::Civil(int& year, int& month, int& day) const {
  // Inverse of DaysFromCivil: count from 3/1/0000 in 400-year eras.
  const std::int64_t z = seconds_ / kSecondsPerDay + 306;
  const std::int64_t era = z / 146097;
  const int dayOfEra = static_cast<int>(z - era * 146097);
  // Takes out the leap days so that a plain division by 365 works. On the last day of an era,
  // 146096, it gives (146096 - 100 + 4 - 1) / 365 = 399, where the bare division would give 400.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months from March: 0 is March, while 10 and 11 are January and February, which belong to the
  // next calendar year.
  const int mp = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(era * 400 + yearOfEra) + (month <= 2 ? 1 : 0);
}
