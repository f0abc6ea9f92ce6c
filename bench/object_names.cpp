/*
 * Builds a catalogue name from an object's number: fixed real names for 1 to 10 and 433, otherwise
 * a percentage draw and then random syllables with an ending. The fixed names return before
 * `random` is touched, so they leave its sequence as it was.
 */
#include "bench/object_names.h"

#include <array>
#include <string_view>

namespace mpcorb::bench {
namespace {

constexpr std::array<std::string_view, 10> kFirstNames = {
    "Ceres", "Pallas", "Juno", "Vesta", "Astraea", "Hebe", "Iris", "Flora", "Metis", "Hygiea",
};

constexpr std::array<std::string_view, 56> kSyllables = {
    "ba", "be", "bo", "ca", "ce", "da", "de", "di", "do", "el", "en", "fa", "ga", "ge",
    "ha", "he", "ia", "ka", "ki", "la", "le", "li", "lo", "lu", "ma", "me", "mi", "mo",
    "na", "ne", "ni", "no", "ol", "or", "pa", "pe", "ra", "re", "ri", "ro", "sa", "se",
    "si", "ta", "te", "ti", "to", "tu", "va", "ve", "vi", "an", "ar", "is", "us", "ur",
};

constexpr std::array<std::string_view, 6> kEndings = {"", "a", "ia", "us", "e", "on"};

// Both bounds are inclusive: 20000 gives 92, 20001 gives 10.
unsigned NamedPercent(std::int32_t number) noexcept {
  if (number <= 20'000) return 92;
  if (number <= 200'000) return 10;
  return 2;
}

}  // namespace

ShortText<kLongestName> ObjectName(std::int32_t number, SeededRandom& random) noexcept {
  if (number >= 1 && number <= static_cast<std::int32_t>(kFirstNames.size())) {
    // Numbers start at 1, the array at 0: 10 gives "Hygiea".
    return ShortText<kLongestName>(kFirstNames[static_cast<std::size_t>(number - 1)]);
  }
  if (number == 433) return ShortText<kLongestName>("Eros");
  if (!random.Percent(NamedPercent(number))) return {};

  std::array<char, kLongestName> name{};
  std::size_t size = 0;
  const auto append = [&](std::string_view part) {
    for (const char c : part) {
      // Four two-letter syllables and a two-letter ending make 10 characters, within the 19
      // allowed.
      if (size < name.size()) name[size++] = c;
    }
  };
  const auto syllables = random.Between(2, 4);
  for (std::int64_t i = 0; i < syllables; ++i) append(kSyllables[random.Below(kSyllables.size())]);
  append(kEndings[random.Below(kEndings.size())]);
  // Needs a lower-case ASCII first letter, which every syllable has: "ba" becomes "Ba".
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return ShortText<kLongestName>(std::string_view(name.data(), size));
}

}  // namespace mpcorb::bench
