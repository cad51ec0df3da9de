#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number, date and duration texts of one fixed English culture. They never consult the process
// locale, so a save file or log reads the same on every machine.
namespace engine {

// Universal time, whole seconds since the Unix epoch (no leap seconds, as in POSIX time).
using UnixSeconds = long long;

// Digits grouped by three with commas: 1234667 -> "1,234,667", -1234 -> "-1,234".
[[nodiscard]] std::string formatThousands(long long value);

// At least two digits, the sign outside the padding: 5 -> "05", 123 -> "123", -5 -> "-05".
[[nodiscard]] std::string formatTwoDigits(long long value);

// ISO 8601 in UTC to the second: "2026-03-01T12:00:00Z". Years outside 0000-9999 take the
// expanded form, a sign and at least four digits ("+10000", "-0001").
[[nodiscard]] std::string formatDateTime(UnixSeconds t);

// Reads "YYYY-MM-DDThh:mm:ss" with an optional trailing "Z", or a space in place of the "T".
// Only four-digit years; any other text, an impossible date or time (month 13, Feb 30, 24:00:00,
// a leap second) or trailing characters give nullopt.
[[nodiscard]] std::optional<UnixSeconds> parseDateTime(std::string_view text);

// "hh:mm:ss" of the hours within the day, minutes and seconds: 26 h -> "02:00:00". A negative
// duration gets one leading minus over the components of its magnitude: -3661 -> "-01:01:01".
[[nodiscard]] std::string formatDuration(long long seconds);

// A text as a log line may quote it: past a few dozen characters, its start and its length, so a
// huge saved value never makes a huge line.
[[nodiscard]] std::string excerpt(std::string_view text);

}  // namespace engine
