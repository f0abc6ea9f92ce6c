#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace mpcorb {

// A text of at most Capacity characters held in place, so that a routine run on
// every line of a catalogue can return a computed text without allocating.
template <std::size_t Capacity>
class ShortText {
 public:
  constexpr ShortText() = default;
  // Keeps the first Capacity characters of `text`.
  constexpr explicit ShortText(std::string_view text) noexcept {
    size_ = text.size() < Capacity ? text.size() : Capacity;
    for (std::size_t i = 0; i < size_; ++i) chars_[i] = text[i];
  }

  constexpr std::string_view view() const noexcept { return {chars_.data(), size_}; }
  constexpr operator std::string_view() const noexcept { return view(); }  // NOLINT
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr bool empty() const noexcept { return size_ == 0; }

 private:
  std::array<char, Capacity> chars_{};
  std::size_t size_ = 0;
};

}  // namespace mpcorb
