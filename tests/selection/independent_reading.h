#pragma once

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// The fields of a record read again, apart from the engine: the columns of the
// MPC's "Export Format for Minor-Planet Orbits" page, each copied out and read
// by strtod, so that a fault in the engine's readers, its column table or its
// formulas shows as a disagreement.
namespace mpcorb::testing {

inline std::string Cut(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  std::string text(line.substr(first - 1, last - first + 1));
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t lead = 0;
  while (lead < text.size() && blank(text[lead])) ++lead;
  return text.substr(lead);
}

// A plain decimal number filling the whole text: digits, one point at most, a
// leading '-' at most.
inline std::optional<double> Decimal(const std::string& text) {
  std::size_t digits = 0;
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else if (!(c == '-' && i == 0)) {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

inline std::optional<unsigned> HexFlags(std::string_view line) {
  const std::string text(line.size() >= 165 ? line.substr(161, 4) : std::string_view());
  if (text.size() != 4) return std::nullopt;
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
}

// Days from 1 January 1600 by the civil-from-days arithmetic, the epoch's
// packed century, year, month and day spelled out.
inline std::optional<double> EpochJulianDate(std::string_view line) {
  const std::string packed(line.size() >= 25 ? line.substr(20, 5) : std::string_view());
  if (packed.size() != 5) return std::nullopt;
  const auto value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
  };
  const int century = value(packed[0]);
  const int month = value(packed[3]);
  const int day = value(packed[4]);
  if (century < 16 || century > 39 || !std::isdigit(static_cast<unsigned char>(packed[1])) ||
      !std::isdigit(static_cast<unsigned char>(packed[2])) || month < 1 || month > 12 ||
      day < 1) {
    return std::nullopt;
  }
  const int year = century * 100 + (packed[1] - '0') * 10 + (packed[2] - '0');
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day > lengths[month - 1]) return std::nullopt;
  // Julian day number of a Gregorian date (Fliegel and Van Flandern, 1968).
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const long m = month + 12 * a - 3;
  const long jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  return static_cast<double>(jdn) - 0.5;
}

// 1 where columns 1-7 hold a number: digits above 0, or a packed number (a
// letter and four digits from 100000 on, '~' and four base-62 digits from
// 620000 on); 0 for a designation.
inline std::optional<double> IndependentNumbered(std::string_view line) {
  const std::string number = Cut(line, 1, 7);
  if (number.empty()) return std::nullopt;
  const auto all = [&](std::size_t from, const char* set) {
    return number.find_first_not_of(set, from) == std::string::npos;
  };
  const char* const digits = "0123456789";
  const char* const base62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const bool plain = all(0, digits) && number.find_first_not_of('0') != std::string::npos;
  const bool packed = number.size() == 5 && std::isalpha(static_cast<unsigned char>(number[0])) &&
                      all(1, digits);
  const bool tilde = number.size() == 5 && number[0] == '~' && all(1, base62);
  return plain || packed || tilde ? 1 : 0;
}

// The value of field `name` for `line`, or none.
inline std::optional<double> IndependentValue(std::string_view name, std::string_view line) {
  struct Column {
    std::string_view name;
    std::size_t first;
    std::size_t last;
  };
  static constexpr Column kColumns[] = {
      {"H", 9, 13},     {"G", 15, 19},     {"M", 27, 35},     {"peri", 38, 46},
      {"node", 49, 57}, {"incl", 60, 68},  {"e", 71, 79},     {"n", 81, 91},
      {"a", 93, 103},   {"obs", 118, 122}, {"opp", 124, 126}, {"rms", 138, 141},
  };
  for (const Column& column : kColumns) {
    if (column.name == name) return Decimal(Cut(line, column.first, column.last));
  }
  const std::optional<double> a = Decimal(Cut(line, 93, 103));
  const std::optional<double> e = Decimal(Cut(line, 71, 79));
  if (name == "q") {
    if (!a || !e) return std::nullopt;
    return *a * (1 - *e);
  }
  if (name == "Q") {
    if (!a || !e || *e >= 1) return std::nullopt;
    return *a * (1 + *e);
  }
  if (name == "period") {
    if (!a || !e || *e >= 1 || *a <= 0) return std::nullopt;
    return std::pow(*a, 1.5);
  }
  if (name == "U") {
    const std::string u = Cut(line, 106, 106);
    if (u.size() != 1 || u[0] < '0' || u[0] > '9') return std::nullopt;
    return u[0] - '0';
  }
  if (name == "epoch") return EpochJulianDate(line);
  if (name == "lastobs") {
    const std::string text(line.size() >= 202 ? line.substr(194, 8) : std::string_view());
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    return std::strtod(text.c_str(), nullptr);
  }
  if (name == "type") {
    const std::optional<unsigned> flags = HexFlags(line);
    if (!flags || (*flags & 63) == 0) return std::nullopt;
    return *flags & 63;
  }
  if (name == "numbered") return IndependentNumbered(line);
  if (name == "flag") {
    const std::optional<unsigned> flags = HexFlags(line);
    if (!flags) return std::nullopt;
    return *flags & ~63U;
  }
  return std::nullopt;
}

// A line is a record where its columns 1-7 are not blank.
inline bool IsRecord(std::string_view line) { return !Cut(line, 1, 7).empty(); }

}  // namespace mpcorb::testing
