#include "bench/designations.h"

#include <array>

namespace mpcorb::bench {
namespace {

constexpr std::string_view kBase62 =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Writes `value` in decimal at `out`, returns the number of digits.
std::size_t PutDecimal(char* out, std::int32_t value) noexcept {
  std::array<char, 10> reversed{};
  std::size_t size = 0;
  do {
    reversed[size++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t i = 0; i < size; ++i) out[i] = reversed[size - 1 - i];
  return size;
}

}  // namespace

ShortText<5> PackedNumber(std::int32_t number) noexcept {
  std::array<char, 5> text{};
  if (number < 620'000) {
    const std::int32_t low = number % 10'000;
    const std::int32_t high = number / 10'000;  // [0, 61]
    text[0] = high < 10 ? static_cast<char>('0' + high) : kBase62[static_cast<std::size_t>(high)];
    for (std::size_t i = 4, rest = static_cast<std::size_t>(low); i >= 1; --i, rest /= 10) {
      text[i] = static_cast<char>('0' + rest % 10);
    }
  } else {
    text[0] = '~';
    const auto beyond = static_cast<std::size_t>(number - 620'000);
    for (std::size_t i = 4, rest = beyond; i >= 1; --i, rest /= 62) {
      text[i] = kBase62[rest % 62];
    }
  }
  return ShortText<5>(std::string_view(text.data(), text.size()));
}

ShortText<9> ParenthesisedNumber(std::int32_t number) noexcept {
  std::array<char, 12> text{};
  text[0] = '(';
  std::size_t size = 1 + PutDecimal(text.data() + 1, number);
  text[size++] = ')';
  return ShortText<9>(std::string_view(text.data(), size));
}

ShortText<7> ProvisionalDesignation::Packed() const noexcept {
  const int cycle = indexInHalfMonth / 25;
  const std::array<char, 7> text = {
      static_cast<char>('A' + year / 100 - 10),
      static_cast<char>('0' + year / 10 % 10),
      static_cast<char>('0' + year % 10),
      kHalfMonthLetters[static_cast<std::size_t>(halfMonth)],
      kBase62[static_cast<std::size_t>(cycle / 10)],
      static_cast<char>('0' + cycle % 10),
      kOrderLetters[static_cast<std::size_t>(indexInHalfMonth % 25)],
  };
  return ShortText<7>(std::string_view(text.data(), text.size()));
}

ShortText<12> ProvisionalDesignation::Readable() const noexcept {
  std::array<char, 12> text{};
  std::size_t size = PutDecimal(text.data(), year);
  text[size++] = ' ';
  text[size++] = kHalfMonthLetters[static_cast<std::size_t>(halfMonth)];
  text[size++] = kOrderLetters[static_cast<std::size_t>(indexInHalfMonth % 25)];
  const int cycle = indexInHalfMonth / 25;
  if (cycle > 0) size += PutDecimal(text.data() + size, cycle);
  return ShortText<12>(std::string_view(text.data(), size));
}

}  // namespace mpcorb::bench
