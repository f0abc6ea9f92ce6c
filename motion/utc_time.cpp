#include "motion/utc_time.h"

#include <erfa.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace mpcorb {
namespace {

// ERFA keeps its table of leap seconds in two plain statics that its first
// eraDat fills, unguarded. Filled here, before main, no two threads race to
// fill them: a worker's first place against the window's first time read.
[[maybe_unused]] const bool kLeapSecondTableFilled = [] {
  double taiMinusUtcSeconds = 0;
  eraDat(2000, 1, 1, 0.0, &taiMinusUtcSeconds);
  return true;
}();

// Reads exactly `digits` decimal digits at `pos`, advancing it.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t digits) {
  if (pos + digits > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += digits;
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The UTC calendar day that holds `time`, and how far into it `time` lies.
struct DayAndFraction {
  CalendarDate date;
  double fraction = 0;  // [0, 1)
};

DayAndFraction CalendarDayOf(UtcInstant time) {
  DayAndFraction day;
  eraJd2cal(time.jd1, time.jd2, &day.date.year, &day.date.month, &day.date.day, &day.fraction);
  return day;
}

}  // namespace

std::optional<UtcInstant> ReadUtcTime(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t pos = 0;
  const auto year = ReadDigits(text, pos, 4);
  if (!year || !Expect(text, pos, '-')) return std::nullopt;
  const auto month = ReadDigits(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  const auto day = ReadDigits(text, pos, 2);
  if (!day || pos >= text.size() || (text[pos] != ' ' && text[pos] != 'T')) return std::nullopt;
  ++pos;
  const auto hour = ReadDigits(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const auto minute = ReadDigits(text, pos, 2);
  if (!minute) return std::nullopt;
  double second = 0;
  if (pos < text.size()) {
    if (!Expect(text, pos, ':')) return std::nullopt;
    const auto whole = ReadDigits(text, pos, 2);
    if (!whole) return std::nullopt;
    second = *whole;
    if (pos < text.size()) {
      // A fraction of a second: '.' and at least one digit, and nothing after.
      if (text[pos] != '.' || pos + 1 >= text.size()) return std::nullopt;
      const std::string_view fraction = text.substr(pos);
      double value = 0;
      const auto [end, error] =
          std::from_chars(fraction.data(), fraction.data() + fraction.size(), value);
      if (error != std::errc() || end != fraction.data() + fraction.size()) return std::nullopt;
      for (char c : fraction.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
      }
      second += value;
    }
  }
  if (*year < 1000) return std::nullopt;
  UtcInstant instant;
  // eraDtf2d: 0 fine, +1 a year beyond its table of leap seconds (a warning),
  // +2/+3 a second beyond the day's end, negative a field out of range.
  const int status =
      eraDtf2d("UTC", *year, *month, *day, *hour, *minute, second, &instant.jd1, &instant.jd2);
  if (status < 0 || status >= 2) return std::nullopt;
  return instant;
}

std::string UtcTimeText(UtcInstant time, char between) {
  int year = 0, month = 0, day = 0, hmsf[4] = {0, 0, 0, 0};
  if (eraD2dtf("UTC", 0, time.jd1, time.jd2, &year, &month, &day, hmsf) < 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", year, month, day, between,
                hmsf[0], hmsf[1], hmsf[2]);
  return text;
}

UtcInstant UtcNow() {
  // The system clock counts days of 86400 s from 1970-01-01 0h UTC, as the
  // quasi Julian date does.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const auto days = seconds / 86400;
  const auto secondOfDay = seconds % 86400;
  return {2440587.5 + static_cast<double>(days), static_cast<double>(secondOfDay) / 86400.0};
}

UtcInstant AddDays(UtcInstant time, double days) {
  const double whole = std::floor(days);
  return {time.jd1 + whole, time.jd2 + (days - whole)};
}

double TtBeyondErfaSeconds(UtcInstant time) {
  const CalendarDate date = UtcDate(time);
  if (date.year < 1900 || date.year >= 1960) return 0;
  const double year = date.year + (date.month - 0.5) / 12;  // the Canon's argument
  double ttMinusUtSeconds = 0;
  if (year < 1920) {
    const double t = year - 1900;  // [0, 20)
    ttMinusUtSeconds = -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  } else if (year < 1941) {
    const double t = year - 1920;  // [0, 21)
    ttMinusUtSeconds = 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  } else {
    const double t = year - 1950;  // [-9, 10)
    ttMinusUtSeconds = 29.07 + t * (0.407 + t * (-1 / 233.0 + t / 2547.0));
  }
  return ttMinusUtSeconds - 32.184;
}

double TtJulianDate(UtcInstant time) {
  double tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
  if (eraUtctai(time.jd1, time.jd2, &tai1, &tai2) < 0) {
    // ERFA refuses years it cannot serve; TAI-UTC is then taken as 0.
    tai1 = time.jd1;
    tai2 = time.jd2;
  }
  eraTaitt(tai1, tai2, &tt1, &tt2);
  return tt1 + tt2 + TtBeyondErfaSeconds(time) / 86400.0;
}

UtcInstant UtcOfTt(double ttJulianDate) {
  const double whole = std::floor(ttJulianDate);
  double tai1 = 0, tai2 = 0;
  eraTttai(whole, ttJulianDate - whole, &tai1, &tai2);
  UtcInstant utc;
  if (eraTaiutc(tai1, tai2, &utc.jd1, &utc.jd2) < 0) utc = {tai1, tai2};
  // Before 1960 the first guess lies within 35 s of the answer, so that its
  // month's TT-UT is the one TtJulianDate took (but for 0.1 s at a month's turn).
  return AddDays(utc, -TtBeyondErfaSeconds(utc) / 86400.0);
}

CalendarDate UtcDate(UtcInstant time) { return CalendarDayOf(time).date; }

std::optional<UtcInstant> UtcMidnight(CalendarDate date) {
  UtcInstant instant;
  const int status =
      eraDtf2d("UTC", date.year, date.month, date.day, 0, 0, 0.0, &instant.jd1, &instant.jd2);
  if (status < 0) return std::nullopt;
  return instant;
}

double UtcDayFraction(UtcInstant time) { return CalendarDayOf(time).fraction; }

}  // namespace mpcorb
