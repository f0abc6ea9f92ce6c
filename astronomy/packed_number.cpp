#include "astronomy/packed_number.h"

namespace mpcorb {
namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The value of a base-62 character (0-9, A-Z, a-z), or -1.
int Base62Value(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 36;
  return -1;
}

constexpr std::int32_t kFirstTildeNumber = 620000;

}  // namespace

std::optional<std::int32_t> PackedNumberValue(std::string_view text) noexcept {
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

}  // namespace mpcorb
