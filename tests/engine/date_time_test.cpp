/*
 * Checks that DateTime writes and reads one fixed text form, month/day/year with a 12-hour clock,
 * and that its arithmetic follows the calendar. Values are built from parts with At, then compared
 * with text, with what Parse returns or with the result of AddSeconds. ToString and Parse must
 * undo each other for that form, whatever locale the process has set.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <ostream>
#include <string>

#include "engine/core/DateTime.hpp"

// Readable failures.
void PrintTo(const DateTime& value, std::ostream* out) {
  *out << value.ToString();
}

namespace {

// Parts that are refused mark the test as failed but do not end it. MinValue then stands in, so
// that an empty optional is never read.
DateTime At(int year, int month, int day, int hour, int minute, int second) {
  std::optional<DateTime> value = DateTime::FromParts(year, month, day, hour, minute, second);
  EXPECT_TRUE(value.has_value());
  return value.value_or(DateTime::MinValue());
}

// The parts use the 24-hour clock, and the text is what they must turn into and be read back from.
struct TextCase {
  int year, month, day, hour, minute, second;
  const char* text;
};

// These rows sit on the edges of the 12-hour clock: hour 0 is 12 AM, hour 12 is 12 PM and hour 15
// is 3 PM. Month, day and hour are written without padding, minutes and seconds with two digits
// and the year with four, so year 1 becomes 0001. The last two rows are the ends of the range.
constexpr TextCase kTexts[] = {
    {2026, 12, 18, 15, 5, 9, "12/18/2026 3:05:09 PM"},  {2026, 1, 1, 0, 0, 0, "1/1/2026 12:00:00 AM"},
    {2026, 7, 4, 12, 0, 0, "7/4/2026 12:00:00 PM"},     {2026, 7, 4, 11, 59, 59, "7/4/2026 11:59:59 AM"},
    {2024, 2, 29, 23, 59, 59, "2/29/2024 11:59:59 PM"}, {2000, 10, 31, 1, 2, 3, "10/31/2000 1:02:03 AM"},
    {1, 1, 1, 0, 0, 0, "1/1/0001 12:00:00 AM"},         {9999, 12, 31, 23, 59, 59, "12/31/9999 11:59:59 PM"},
};

TEST(DateTime, WritesAndReadsTheFixedForm) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.text);
    const DateTime value = At(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(value.ToString(), c.text);
    std::optional<DateTime> parsed = DateTime::Parse(c.text);
    // Ends the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, value);
    EXPECT_EQ(parsed->Year(), c.year);
    EXPECT_EQ(parsed->Month(), c.month);
    EXPECT_EQ(parsed->Day(), c.day);
    EXPECT_EQ(parsed->Hour(), c.hour);
    EXPECT_EQ(parsed->Minute(), c.minute);
    EXPECT_EQ(parsed->Second(), c.second);
  }
  EXPECT_EQ(DateTime::MinValue().ToString(), "1/1/0001 12:00:00 AM");
  EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 11:59:59 PM");
}

TEST(DateTime, EveryDayFollowsTheCalendar) {
  // One day before the first date of the loop, because each pass adds its day before it compares.
  DateTime expected = At(1899, 12, 31, 12, 0, 0);
  for (int year = 1900; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // The range takes in both kinds of century year: 1900 and 2100 are not leap years, 2000 is.
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      const int days = month == 2                                                ? (leap ? 29 : 28)
                       : (month == 4 || month == 6 || month == 9 || month == 11) ? 30
                                                                                 : 31;
      for (int day = 1; day <= days; ++day) {
        // One value is carried through all 201 years, so a single month of the wrong length would
        // put every later day out. The assertions stop at the first difference instead of
        // reporting tens of thousands.
        expected = expected.AddSeconds(86400);
        ASSERT_EQ(At(year, month, day, 12, 0, 0), expected) << year << "-" << month << "-" << day;
        ASSERT_EQ(expected.Year(), year);
        ASSERT_EQ(expected.Month(), month);
        ASSERT_EQ(expected.Day(), day);
      }
      // The day after a month's last is refused and not rolled over into the next month.
      EXPECT_FALSE(DateTime::FromParts(year, month, days + 1, 0, 0, 0).has_value());
    }
  }
}

TEST(DateTime, RefusesEverythingButTheFixedForm) {
  // The hour runs from 1 to 12, so 0 and 13 are refused. Minutes and seconds need two digits and
  // end at 59, spaces must be single and not at the ends, and the year needs four digits and
  // starts at 1. A text such as 2/29/2025 has the right form but names a day that does not exist.
  const char* bad[] = {
      "",
      "12/18/2026",
      "12/18/2026 3:05:09",
      "12/18/2026 3:05 PM",
      "12/18/26 3:05:09 PM",
      "12/18/2026 3:05:09 XM",
      "12/18/2026 3:05:09 PM ",
      " 12/18/2026 3:05:09 PM",
      "12/18/2026  3:05:09 PM",
      "12/18/2026 3:5:09 PM",
      "13/18/2026 3:05:09 PM",
      "0/18/2026 3:05:09 PM",
      "2/29/2025 3:05:09 PM",
      "4/31/2026 3:05:09 PM",
      "12/18/2026 0:05:09 AM",
      "12/18/2026 13:05:09 PM",
      "12/18/2026 3:60:09 PM",
      "12/18/2026 3:05:60 PM",
      "1/1/0000 3:05:09 PM",
      "18.12.2026 15:05:09",
      "2026-12-18T15:05:09Z",
      "123/18/2026 3:05:09 PM",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(DateTime::Parse(text, &error).has_value());
    EXPECT_NE(error.find("date-time"), std::string::npos);
  }
  // Lower-case markers and leading zeros are still the same instant.
  EXPECT_EQ(DateTime::Parse("12/18/2026 03:05:09 pm"), DateTime::Parse("12/18/2026 3:05:09 PM"));
}

TEST(DateTime, AddsAndComparesSeconds) {
  const DateTime newYearsEve = At(2026, 12, 31, 23, 59, 30);
  // 30 of the 45 seconds reach midnight and 15 remain, so one addition carries through minute,
  // hour, day, month and year.
  const DateTime later = newYearsEve.AddSeconds(45);
  EXPECT_EQ(later.ToString(), "1/1/2027 12:00:15 AM");
  // Differences carry a sign: a later value minus an earlier one is positive, and SecondsSince
  // takes its argument away from the value it is called on.
  EXPECT_DOUBLE_EQ(later - newYearsEve, 45.0);
  EXPECT_DOUBLE_EQ(newYearsEve.SecondsSince(later), -45.0);
  EXPECT_LT(newYearsEve, later);
  EXPECT_EQ(later.AddSeconds(-45), newYearsEve);
  // Adding a fraction as small as 0.4 s changes nothing.
  EXPECT_EQ(newYearsEve.AddSeconds(0.4), newYearsEve);
  EXPECT_EQ(newYearsEve.AddSeconds(3.0 * 3600), At(2027, 1, 1, 2, 59, 30));
  // Out of range stays at the ends instead of wrapping.
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1e18), DateTime::MaxValue());
  // A default value is the earliest date, not the current time.
  EXPECT_EQ(DateTime(), DateTime::MinValue());
}

// Grouped thousands and a comma decimal point, the way many phones format numbers.
class GroupedNumbers : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The escape is one character with the value 3, meaning groups of three digits, and not the
  // digit itself. A stream using this locale would write 2026 as 2.026.
  std::string do_grouping() const override { return "\3"; }
};

TEST(DateTime, TextDoesNotFollowTheProcessLocale) {
  const DateTime value = At(2026, 12, 18, 15, 5, 9);
  const std::string text = value.ToString();

  // The new locale owns the facet and deletes it, so there is no delete here. The call returns the
  // old global locale, which is put back below.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupedNumbers));
  EXPECT_EQ(value.ToString(), text);
  EXPECT_EQ(DateTime::Parse(text), value);
  std::locale::global(previous);

  // And under an installed locale of the C library, where there is one besides the default.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const char* names[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "C.UTF-8", "C.utf8"};
  const char* used = nullptr;
  // setlocale returns null for a locale that is not installed and leaves the current one as it
  // was, so the first name that works is the one used.
  for (const char* name : names)
    if (std::setlocale(LC_ALL, name)) {
      used = name;
      break;
    }
  if (used) {
    EXPECT_EQ(value.ToString(), text) << used;
    EXPECT_EQ(DateTime::Parse(text), value) << used;
  }
  // Restored before the skip, which returns from the test at once. The earlier name was copied
  // into a string because a later setlocale call may overwrite the text it pointed to.
  std::setlocale(LC_ALL, before.c_str());
  if (!used) GTEST_SKIP() << "no other C locale installed";
}

}  // namespace
