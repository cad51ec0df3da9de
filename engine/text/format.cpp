/*
 * Turns numbers and Unix seconds into text and reads date texts back, with integer arithmetic and
 * no state kept between calls. Signed values are split into a sign and an unsigned magnitude,
 * which are formatted apart. Dates pass through a day count since 1970-01-01: formatting splits
 * the seconds into days and a second of the day and converts the days to a calendar date, while
 * parsing checks layout, digits and ranges before it converts the other way.
 */
#include "engine/text/format.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr long long kSecondsPerDay = 86400;

// |value| without overflow, also for the most negative long long.
unsigned long long magnitude(long long value) {
  // Unsigned subtraction wraps modulo 2^64, so -5, cast to 2^64 - 5, comes out as 5. Negating the
  // signed value would overflow for the lowest one.
  return value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                   : static_cast<unsigned long long>(value);
}

const char* sign(long long value) {
  return value < 0 ? "-" : "";
}

struct CivilDate {
  long long year;
  int month;  // 1-12
  int day;    // 1-31
};

// Howard Hinnant's civil calendar algorithms: proleptic Gregorian, eras of 400 years starting
// on 1 March so the leap day falls at the end of each year.
long long daysFromCivil(CivilDate date) {
  // January and February count as the last months of the year before, since years here start in
  // March.
  const long long y = date.year - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted to round down: -1 gives era -1
  // and year 399 of it.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  // Months count from March = 0, and (153 * m + 2) / 5 is the number of days before month m: 31
  // for April, 61 for May.
  const long long dayOfYear =
      (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long long days) {
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the era's last day, 146096, this gives
  // 145999 / 365 = 399; without it the year would come out as 400.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool isLeapYear(long long year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(long long year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1-12, as it indexes the table unchecked.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Exactly `count` decimal digits at `pos`; no sign, no spaces.
std::optional<int> readDigits(std::string_view text, size_t pos, size_t count) {
  // The caller makes sure that the text reaches pos + count.
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string formatYear(long long year) {
  return year >= 0 && year <= 9999 ? fmt::format("{:04}", year) : fmt::format("{:+05}", year);
}

}  // namespace

std::string formatThousands(long long value) {
  const std::string digits = fmt::format("{}", magnitude(value));
  std::string text = sign(value);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in 1234667 before the 2 (six
    // left) and the 6 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string formatTwoDigits(long long value) {
  return fmt::format("{}{:02}", sign(value), magnitude(value));
}

std::string formatDateTime(UnixSeconds t) {
  // Floor division by hand: days * 86400 could overflow near the ends of the range.
  long long secondOfDay = t % kSecondsPerDay;
  long long days = t / kSecondsPerDay;
  // The remainder takes the sign of t: -1 gives day 0 and second -1, corrected here to day -1 and
  // second 86399, 1969-12-31T23:59:59Z.
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  const CivilDate date = civilFromDays(days);
  return fmt::format("{}-{:02}-{:02}T{:02}:{:02}:{:02}Z", formatYear(date.year), date.month,
                     date.day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
}

std::optional<UnixSeconds> parseDateTime(std::string_view text) {
  constexpr size_t kLength = 19;  // "YYYY-MM-DDThh:mm:ss"
  if (text.size() == kLength + 1 && text.back() == 'Z') text.remove_suffix(1);
  if (text.size() != kLength) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[13] != ':' || text[16] != ':') return std::nullopt;
  if (text[10] != 'T' && text[10] != ' ') return std::nullopt;

  const auto year = readDigits(text, 0, 4);
  const auto month = readDigits(text, 5, 2);
  const auto day = readDigits(text, 8, 2);
  const auto hour = readDigits(text, 11, 2);
  const auto minute = readDigits(text, 14, 2);
  const auto second = readDigits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The month is tested first, so daysInMonth() is not reached with one outside its table.
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) {
    return std::nullopt;
  }
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

  return daysFromCivil({*year, *month, *day}) * kSecondsPerDay + *hour * 3600LL + *minute * 60LL +
         *second;
}

std::string formatDuration(long long seconds) {
  const unsigned long long total = magnitude(seconds);
  return fmt::format("{}{:02}:{:02}:{:02}", sign(seconds), total / 3600 % 24, total / 60 % 60,
                     total % 60);
}

std::string excerpt(std::string_view text) {
  constexpr size_t kMost = 60;
  if (text.size() <= kMost) return std::string(text);
  return std::string(text.substr(0, kMost)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
