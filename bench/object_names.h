#pragma once

#include <cstdint>

#include "bench/seeded_random.h"
#include "text/short_text.h"

namespace mpcorb::bench {

// The longest name written from column 176 to 194.
inline constexpr std::size_t kLongestName = 19;

// The name of numbered object `number`, or an empty text for one that has only
// its provisional designation. Low numbers are nearly all named, as in the real
// catalogue; the first few carry their real names, the rest made-up ones built
// from a small set of syllables.
ShortText<kLongestName> ObjectName(std::int32_t number, SeededRandom& random) noexcept;

}  // namespace mpcorb::bench
