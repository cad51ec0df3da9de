/*
 * Checks the number, date and duration formatting against tables of known texts. Dates are also
 * parsed back, and over two long ranges each day is compared with the calendar of std::chrono.
 * Several tables go as far as LLONG_MIN, where negating the value would overflow.
 */
#include "engine/text/format.h"

#include <chrono>
#include <climits>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// A value and the exact text expected for it; the duration test reads the value as seconds.
struct NumberCase {
  long long value;
  const char* text;
};

TEST(FormatNumbers, ThousandsGroupsByThreeWithCommas) {
  // The cases sit on both sides of a group boundary, 999 and 1,000, and a minus sign must not
  // count as a digit: -999 gets no comma.
  const NumberCase cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {123456, "123,456"},
      {1234667, "1,234,667"},
      {1000000, "1,000,000"},
      {-1, "-1"},
      {-999, "-999"},
      {-1234, "-1,234"},
      {-123456, "-123,456"},
      {LLONG_MAX, "9,223,372,036,854,775,807"},
      {LLONG_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatThousands(c.value), c.text) << c.value;
}

TEST(FormatNumbers, TwoDigitsPadsTheMagnitude) {
  // The width of two applies to the digits without the sign, so -5 becomes -05, and longer numbers
  // are not cut.
  const NumberCase cases[] = {
      {0, "00"},    {5, "05"},      {10, "10"},
      {99, "99"},   {123, "123"},   {-5, "-05"},
      {-10, "-10"}, {-123, "-123"}, {LLONG_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatTwoDigits(c.value), c.text) << c.value;
}

// An instant in seconds from the start of 1970, negative before it, with its UTC text.
struct InstantCase {
  UnixSeconds t;
  const char* text;
};

// Seconds from `date -u -d ... +%s`.
constexpr InstantCase kInstants[] = {
    {0, "1970-01-01T00:00:00Z"},
    {-1, "1969-12-31T23:59:59Z"},
    {946684799, "1999-12-31T23:59:59Z"},
    {946684800, "2000-01-01T00:00:00Z"},
    {951827696, "2000-02-29T12:34:56Z"},
    {1709164800, "2024-02-29T00:00:00Z"},
    {1709251199, "2024-02-29T23:59:59Z"},
    {1767225600, "2026-01-01T00:00:00Z"},
    {1772366400, "2026-03-01T12:00:00Z"},
    {4107542400, "2100-03-01T00:00:00Z"},
    {-2203891200, "1900-03-01T00:00:00Z"},
    {-11670976372, "1600-02-29T06:07:08Z"},
    {-62167219200, "0000-01-01T00:00:00Z"},
    {253402300799, "9999-12-31T23:59:59Z"},
};

TEST(FormatDateTime, FormatsKnownInstants) {
  for (const auto& c : kInstants) EXPECT_EQ(formatDateTime(c.t), c.text) << c.t;
}

TEST(FormatDateTime, ParsesKnownInstantsInEveryAcceptedForm) {
  for (const auto& c : kInstants) {
    const std::string iso = c.text;
    // Takes off the closing Z. A text without a zone must give the same instant as one with it, so
    // it is read as UTC.
    const std::string noZone = iso.substr(0, iso.size() - 1);
    std::string spaced = noZone;
    // Index 10 is the T after the ten characters of the date, which holds because the years in the
    // table all have four digits.
    spaced[10] = ' ';
    for (const auto& text : {iso, noZone, spaced, spaced + "Z"}) {
      EXPECT_EQ(parseDateTime(text), c.t) << text;
    }
  }
}

TEST(FormatDateTime, YearsBeyondFourDigitsTakeTheExpandedForm) {
  // One second before year 0 and one second after year 9999 are the nearest instants that need a
  // signed year. The parser does not take this form back: the +10000 text is among the rejected
  // ones below.
  EXPECT_EQ(formatDateTime(-62167219201), "-0001-12-31T23:59:59Z");
  EXPECT_EQ(formatDateTime(253402300800), "+10000-01-01T00:00:00Z");
  EXPECT_EQ(formatDateTime(LLONG_MAX), "+292277026596-12-04T15:30:07Z");
  EXPECT_EQ(formatDateTime(LLONG_MIN), "-292277022657-01-27T08:29:52Z");
}

// Each day of [from, to) against the standard library's calendar, and back through parse.
void checkEveryDay(std::chrono::year_month_day from, std::chrono::year_month_day to) {
  using namespace std::chrono;
  // Days counted from 1970-01-01, negative for earlier dates; the end day itself is not checked.
  const long long first = sys_days{from}.time_since_epoch().count();
  const long long end = sys_days{to}.time_since_epoch().count();
  for (long long day = first; day < end; ++day) {
    const year_month_day date{sys_days{days{day}}};
    // The time moves on by one second a day, so day 3661 of the range is tested at 01:01:01.
    // Counting from first keeps the remainder from going negative, which would move t into the day
    // before.
    const UnixSeconds t = day * 86400 + (day - first) % 86400;  // a varied time of day
    const std::string text = formatDateTime(t);
    const std::string expected = fmt::format("{:04}-{:02}-{:02}", int{date.year()},
                                             unsigned{date.month()}, unsigned{date.day()});
    // Stops at the first wrong day, where an EXPECT could report many thousands. Ten characters
    // cover the date because both ranges stay within four-digit years.
    ASSERT_EQ(text.substr(0, 10), expected) << t;
    ASSERT_EQ(parseDateTime(text), t) << text;
  }
}

TEST(FormatDateTime, AgreesWithChronoAndRoundTripsOverEveryDay) {
  using namespace std::chrono;
  // The calendar repeats every 400 years; year 0 also crosses the algorithm's era boundary.
  checkEveryDay(year{0} / January / 1, year{401} / January / 1);
  checkEveryDay(year{1900} / January / 1, year{2101} / January / 1);  // both sides of the epoch
}

TEST(FormatDateTime, RejectsMalformedTexts) {
  // A refused text must give nullopt, not a date moved to the nearest valid one, such as 1 March
  // for 30 February. Seconds are required, and signs or spaces may not stand in for digits.
  const char* bad[] = {
      "",
      "garbage",
      "2026-03-01",
      "2026-03-01T12:00",
      "2026-13-01T00:00:00Z",  // month 13
      "2026-00-10T00:00:00Z",
      "2026-01-00T00:00:00Z",
      "2026-02-30T00:00:00Z",
      "2026-04-31T00:00:00Z",
      "2025-02-29T00:00:00Z",  // not a leap year
      "2100-02-29T00:00:00Z",  // centuries leap only every 400 years
      "2026-03-01T24:00:00Z",
      "2026-03-01T12:60:00Z",
      "2026-03-01T12:00:60Z",  // no leap seconds in Unix time
      "2026-03-01T12:00:00ZZ",
      "2026-03-01T12:00:00Z ",
      " 2026-03-01T12:00:00Z",
      "2026-03-01T12:00:00.5Z",
      "2026-03-01T12:00:00+01:00",
      "2026-03-01t12:00:00z",
      "2026/03/01T12:00:00Z",
      "2026-03-01X12:00:00Z",
      "2026-3-01T12:00:00Z",
      "+026-03-01T12:00:00Z",
      "2026-03-0-T12:00:00Z",
      "2026-03-01T1 :00:00Z",
      "+10000-01-01T00:00:00Z",
  };
  // The quotes make an empty text or a stray space visible in the failure message.
  for (const char* text : bad) EXPECT_EQ(parseDateTime(text), std::nullopt) << '"' << text << '"';
}

TEST(FormatDuration, ShowsHoursOfTheDayMinutesAndSeconds) {
  // The sign stands before the whole text and the remainder is taken from the magnitude: 100 hours
  // and 61 seconds are 360061, less four days of 86400 leaves 14461, which is 04:01:01.
  const NumberCase cases[] = {
      {0, "00:00:00"},
      {9, "00:00:09"},
      {2 * 3600 + 5 * 60 + 9, "02:05:09"},
      {86399, "23:59:59"},
      {86400, "00:00:00"},  // whole days drop out
      {26 * 3600, "02:00:00"},
      {100 * 3600 + 61, "04:01:01"},
      {-3661, "-01:01:01"},
      {-86399, "-23:59:59"},
      {LLONG_MIN, "-15:30:08"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDuration(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace engine
