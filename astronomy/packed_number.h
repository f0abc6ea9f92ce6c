#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/text.h"

// Minor-planet numbers as the Minor Planet Center packs them into five
// characters: a letter for the ten thousands from 100000 on (A0345 is 100345,
// a0345 is 360345), and '~' with four base-62 characters from 620000 on.
namespace mpcorb {
namespace packed_number_detail {

// The value of a base-62 character (0-9, A-Z, a-z), or -1.
constexpr int Base62Value(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 36;
  return -1;
}

}  // namespace packed_number_detail

// The value of a packed number: a letter ('A'-'Z' = 10-35, 'a'-'z' = 36-61) and
// four digits (A0345 = 100345), or '~' and four base-62 characters counted from
// 620000 (~0000 = 620000, ~zzzz = 15396335). The case of a letter is part of the
// value. No value for any other text, the plain digits of numbers below 100000
// included. Inline, as a scan reads the number columns of every line.
constexpr std::optional<std::int32_t> PackedNumberValue(std::string_view text) noexcept {
  using packed_number_detail::Base62Value;
  constexpr std::int32_t kFirstTildeNumber = 620000;
  if (text.size() != 5) return std::nullopt;
  if (text[0] == '~') {
    std::int32_t value = 0;
    for (const char c : text.substr(1)) {
      const int digit = Base62Value(c);
      if (digit < 0) return std::nullopt;
      value = value * 62 + digit;
    }
    return kFirstTildeNumber + value;
  }
  // The leading letter counts the ten thousands from 10 ('A') to 61 ('z').
  const int tenThousands = IsDigit(text[0]) ? -1 : Base62Value(text[0]);
  if (tenThousands < 0) return std::nullopt;
  std::int32_t value = tenThousands;
  for (const char c : text.substr(1)) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

static_assert(PackedNumberValue("A0345") == 100345);
static_assert(PackedNumberValue("~zzzz") == 15396335);

}  // namespace mpcorb
