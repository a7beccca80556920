#pragma once
#include <cstdint>
#include <string>

namespace backend {

// The one date-time text form every client reads and writes, whatever its culture:
// month/day/year with no leading zeros, a 12-hour clock with two-digit minutes and seconds, AM or PM
// (for example "12/18/2026 3:05:09 PM"). The server's time is given in UTC.
std::string FormatDateTimeText(std::int64_t unixSeconds);

}  // namespace backend
