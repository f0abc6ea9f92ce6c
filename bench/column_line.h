#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mpcorb::bench {

// One catalogue line of fixed width being filled column by column. Positions are
// 1-based, as in the MPC's own description of the format; writes never run past
// the line's end.
class ColumnLine {
 public:
  static constexpr std::size_t kWidth = 202;

  ColumnLine() noexcept { Clear(); }

  void Clear() noexcept { chars_.fill(' '); }

  // `text` from column `start` on.
  void Put(std::size_t start, std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size() && start - 1 + i < kWidth; ++i) {
      chars_[start - 1 + i] = text[i];
    }
  }

  // `text` ending at column `last`.
  void PutRightAligned(std::size_t last, std::string_view text) noexcept {
    Put(last + 1 - text.size(), text);
  }

  // scaled / 10^decimals with exactly `decimals` decimals, right-aligned in
  // columns start .. start + width - 1 (PutFixed(9, 5, 334, 2) gives " 3.34").
  void PutFixed(std::size_t start, std::size_t width, std::int64_t scaled, int decimals) noexcept {
    std::array<char, 24> digits{};
    std::size_t size = 0;
    const bool negative = scaled < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(scaled);
    if (negative) magnitude = 0 - magnitude;
    // Digits come out last first; the point goes in after `decimals` of them, and
    // at least one digit stands before it.
    for (int written = 0; magnitude != 0 || written <= decimals; ++written) {
      if (written == decimals && decimals > 0) digits[size++] = '.';
      digits[size++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    }
    if (negative) digits[size++] = '-';
    std::array<char, 24> text{};
    for (std::size_t i = 0; i < size; ++i) text[i] = digits[size - 1 - i];
    PutRightAligned(start + width - 1, std::string_view(text.data(), size));
  }

  // A whole number right-aligned in columns start .. start + width - 1.
  void PutInteger(std::size_t start, std::size_t width, std::int64_t value) noexcept {
    PutFixed(start, width, value, 0);
  }

  // A non-negative whole number with leading zeros in `width` columns (20241101).
  void PutZeroPadded(std::size_t start, std::size_t width, std::uint64_t value) noexcept {
    for (std::size_t i = width; i > 0; --i) {
      Put(start + i - 1, std::string_view(&"0123456789"[value % 10], 1));
      value /= 10;
    }
  }

  std::string_view view() const noexcept { return {chars_.data(), kWidth}; }

 private:
  std::array<char, kWidth> chars_{};
};

}  // namespace mpcorb::bench
