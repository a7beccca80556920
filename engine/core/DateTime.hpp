#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A wall-clock date and time to the second, with no time zone attached: the server's clock is the only
// clock the game compares against, so the zone never matters.
//
// Its one text form is "M/d/yyyy h:mm:ss tt" ("12/18/2026 3:05:09 PM"). Every stored timer and the
// server's time use it, so it is written and read by hand and never through the process locale: a player
// whose phone changes language must not lose his timers.
class DateTime {
 public:
  // 1/1/0001 12:00:00 AM, the value before the first server time arrives.
  static constexpr DateTime MinValue() { return DateTime(0); }
  // 12/31/9999 11:59:59 PM.
  static constexpr DateTime MaxValue() { return DateTime(kMaxSeconds); }

  constexpr DateTime() = default;

  // None when a part is out of range (month 13, February 30, hour 24...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second);

  // Reads the one text form. None, with the reason in *error when given, for anything else.
  static std::optional<DateTime> Parse(std::string_view text, std::string* error = nullptr);
  std::string ToString() const;

  // Rounded to whole seconds and kept between MinValue and MaxValue.
  DateTime AddSeconds(double seconds) const;
  // this - other, in seconds.
  double SecondsSince(DateTime other) const { return static_cast<double>(seconds_ - other.seconds_); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(seconds_ % kSecondsPerDay / 3600); }
  int Minute() const { return static_cast<int>(seconds_ % 3600 / 60); }
  int Second() const { return static_cast<int>(seconds_ % 60); }

  friend constexpr auto operator<=>(DateTime, DateTime) = default;
  friend double operator-(DateTime a, DateTime b) { return a.SecondsSince(b); }

 private:
  static constexpr std::int64_t kSecondsPerDay = 86400;
  // Days from 1/1/0001 to 1/1/10000, times the seconds of a day, minus one second.
  static constexpr std::int64_t kMaxSeconds = 3652059LL * kSecondsPerDay - 1;

  constexpr explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}
  void Civil(int& year, int& month, int& day) const;

  std::int64_t seconds_ = 0;  // since 1/1/0001 12:00:00 AM
};
