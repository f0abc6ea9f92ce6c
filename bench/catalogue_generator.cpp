#include "bench/catalogue_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bench/catalogue_header.h"
#include "bench/column_line.h"
#include "bench/designations.h"
#include "bench/object_names.h"
#include "bench/seeded_random.h"

namespace mpcorb::bench {
namespace {

constexpr int kHalfMonths = 24;
constexpr int kEarliestFirstYear = 1826;
constexpr int kFewestYears = 31;
constexpr std::size_t kChunkBytes = std::size_t{4} << 20;

// Each line draws from its own stream, so a line's values depend on the seed and
// on its place alone.
SeededRandom StreamFor(std::uint64_t seed, std::uint64_t section, std::uint64_t index) noexcept {
  SeededRandom mixer(seed ^ (section * 0xD1B54A32D192ED03ULL));
  return SeededRandom(mixer.Next() ^ (index * 0x9E3779B97F4A7C15ULL));
}

// Half-month slots are weighted 1, 2, ... by year, so recent years hold the most
// designations, as in the real catalogue. Slot `slot` counts from January of
// firstYear; the weight of all slots before it:
std::uint64_t WeightBefore(std::uint64_t slot) noexcept {
  const std::uint64_t years = slot / kHalfMonths;
  return kHalfMonths * (years * (years + 1) / 2) + (slot % kHalfMonths) * (years + 1);
}

enum class OrbitKind { kNearEarth, kHungaria, kMainBelt, kTrojan, kDistant };

OrbitKind DrawOrbitKind(SeededRandom& random, bool numbered) noexcept {
  const auto roll = random.Below(100);
  const std::uint64_t nearEarth = numbered ? 3 : 10;
  if (roll < nearEarth) return OrbitKind::kNearEarth;
  if (roll < nearEarth + 4) return OrbitKind::kHungaria;
  if (roll < nearEarth + 6) return OrbitKind::kTrojan;
  if (roll < nearEarth + 8) return OrbitKind::kDistant;
  return OrbitKind::kMainBelt;
}

// Semimajor axis (1e-7 AU), eccentricity (1e-7) and inclination (1e-5 degrees).
struct OrbitShape {
  std::int64_t axis;
  std::int64_t eccentricity;
  std::int64_t inclination;
};

OrbitShape DrawOrbitShape(SeededRandom& random, OrbitKind kind) noexcept {
  constexpr std::int64_t kAu = 10'000'000;
  constexpr std::int64_t kDegree = 100'000;
  switch (kind) {
    case OrbitKind::kNearEarth:
      return {random.Between(6 * kAu / 10, 3 * kAu), random.Between(kAu / 10, 8 * kAu / 10),
              random.Between(0, 40 * kDegree)};
    case OrbitKind::kHungaria:
      return {random.Between(178 * kAu / 100, 2 * kAu), random.Between(kAu / 50, 18 * kAu / 100),
              random.Between(16 * kDegree, 34 * kDegree)};
    case OrbitKind::kTrojan:
      return {random.Between(505 * kAu / 100, 535 * kAu / 100), random.Between(0, kAu / 5),
              random.Between(0, 35 * kDegree)};
    case OrbitKind::kDistant:
      return {random.Between(30 * kAu, 60 * kAu), random.Between(0, 4 * kAu / 10),
              random.Between(0, 40 * kDegree)};
    case OrbitKind::kMainBelt:
      break;
  }
  return {random.Between(21 * kAu / 10, 35 * kAu / 10), random.Between(0, 3 * kAu / 10),
          random.Between(0, 30 * kDegree)};
}

// Gauss's constant in degrees a day: n = k / a^1.5 for a in AU.
std::int64_t DailyMotion(std::int64_t axis) noexcept {
  const double au = static_cast<double>(axis) / 1e7;
  return std::llround(0.9856076686 / (au * std::sqrt(au)) * 1e8);
}

// A packed date of the years 1800-2099 such as K25BL (2025 November 21); days up
// to 28 keep every month valid.
std::array<char, 5> PackedDate(int year, int month, int day) noexcept {
  constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  return {static_cast<char>('A' + year / 100 - 10), static_cast<char>('0' + year / 10 % 10),
          static_cast<char>('0' + year % 10), kDigits[static_cast<std::size_t>(month)],
          kDigits[static_cast<std::size_t>(day)]};
}

template <std::size_t N>
std::string_view Pick(SeededRandom& random,
                      const std::array<std::string_view, N>& choices) noexcept {
  return choices[random.Below(N)];
}

constexpr std::array<std::string_view, 8> kComputers = {
    "MPCLINUX", "MPCLINUX", "MPCORBFIT", "MPCORBFIT", "Pan", "MPCW", "Veres", "Williams"};
constexpr std::array<std::string_view, 6> kPreciseUsed = {"3Ek", "3Ek", "30k",
                                                          "38h", "3Eh", "28k"};
constexpr std::array<std::string_view, 8> kFlags = {"0803", "0804", "8803", "1803",
                                                    "0802", "2802", "4000", "0000"};

// Everything from column 9 to 165 and the last observation date, for an object
// observed at `oppositions` oppositions (1: a one-opposition orbit, with its arc
// in days and its own epoch), first seen in `discoveryYear` where that is known
// (not 0).
void PutOrbit(ColumnLine& line, SeededRandom& random, bool numbered, int oppositions,
              int discoveryYear, std::int64_t magnitude) {
  const OrbitShape orbit = DrawOrbitShape(random, DrawOrbitKind(random, numbered));
  const bool oneOpposition = oppositions == 1;
  const int earliestLast = std::max(discoveryYear, 2015);
  const int lastYear =
      oneOpposition ? discoveryYear : static_cast<int>(random.Between(earliestLast, 2026));
  const int lastMonth = static_cast<int>(random.Between(1, 12));
  const int lastDay = static_cast<int>(random.Between(1, 28));

  line.PutFixed(9, 5, magnitude, 2);
  line.PutFixed(15, 5, random.Percent(95) ? 15 : random.Between(5, 40), 2);
  if (oneOpposition) {
    const std::array<char, 5> epoch = PackedDate(lastYear, lastMonth, lastDay);
    line.Put(21, std::string_view(epoch.data(), epoch.size()));
  } else {
    line.Put(21, "K25BL");
  }
  line.PutFixed(27, 9, random.Between(0, 35'999'999), 5);
  line.PutFixed(38, 9, random.Between(0, 35'999'999), 5);
  line.PutFixed(49, 9, random.Between(0, 35'999'999), 5);
  line.PutFixed(60, 9, orbit.inclination, 5);
  line.PutFixed(71, 9, orbit.eccentricity, 7);
  line.PutFixed(81, 11, DailyMotion(orbit.axis), 8);
  line.PutFixed(93, 11, orbit.axis, 7);

  line.PutInteger(106, 1, oneOpposition ? random.Between(5, 9) : random.Between(0, 3));
  const auto referenceKind = random.Below(10);
  if (referenceKind < 7) {
    line.Put(108, "MPO");
    line.PutZeroPadded(111, 6, static_cast<std::uint64_t>(random.Between(100'000, 999'999)));
  } else if (referenceKind < 9) {  // E2024-V47: a Daily Orbit Update circular
    line.Put(108, "E");
    line.PutZeroPadded(109, 4, static_cast<std::uint64_t>(random.Between(2020, 2025)));
    line.Put(113, "-");
    line.Put(114, kHalfMonthLetters.substr(random.Below(kHalfMonthLetters.size()), 1));
    line.PutZeroPadded(115, 2, static_cast<std::uint64_t>(random.Between(1, 99)));
  } else {
    line.Put(108, "MPC");
    line.PutInteger(112, 5, random.Between(10'000, 99'999));
  }

  const std::int64_t observations =
      oneOpposition ? random.Between(5, 60) : oppositions * random.Between(8, 60);
  line.PutInteger(118, 5, std::min<std::int64_t>(observations, 99'999));
  line.PutInteger(124, 3, oppositions);
  if (oneOpposition) {
    line.PutInteger(128, 4, random.Between(1, 120));
    line.Put(133, "days");
  } else {
    const int span = oppositions + static_cast<int>(random.Below(20));
    int firstYear = std::max(1801, lastYear - span);
    if (discoveryYear != 0) firstYear = std::min(firstYear, discoveryYear);
    line.PutZeroPadded(128, 4, static_cast<std::uint64_t>(firstYear));
    line.Put(132, "-");
    line.PutZeroPadded(133, 4, static_cast<std::uint64_t>(lastYear));
  }
  line.PutFixed(138, 4, random.Between(15, 99), 2);
  line.Put(143, random.Percent(90) ? "M-v" : "M-c");
  line.Put(147, Pick(random, kPreciseUsed));
  line.Put(151, Pick(random, kComputers));
  line.Put(162, Pick(random, kFlags));
  line.PutZeroPadded(195, 8,
                     static_cast<std::uint64_t>(lastYear * 10'000 + lastMonth * 100 + lastDay));
}

// Brighter (smaller H) for the first numbered objects, as discovery order makes it.
std::int64_t NumberedMagnitude(std::int32_t number, SeededRandom& random) noexcept {
  const double h =
      3.0 + 2.6 * std::log10(static_cast<double>(number)) + (random.Unit() - 0.5) * 3.0;
  return std::llround(std::clamp(h, 1.0, 24.0) * 100.0);
}

class ChunkWriter {
 public:
  explicit ChunkWriter(const ByteSink& sink) : sink_(sink) { chunk_.reserve(kChunkBytes); }

  void Append(std::string_view bytes) {
    chunk_.append(bytes);
    if (chunk_.size() >= kChunkBytes - 256) Flush();
  }

  void Flush() {
    if (!chunk_.empty()) sink_(chunk_);
    chunk_.clear();
  }

 private:
  const ByteSink& sink_;
  std::string chunk_;
};

void AppendLine(ChunkWriter& out, const ColumnLine& line) {
  out.Append(line.view());
  out.Append("\n");
}

void WriteNumbered(ChunkWriter& out, std::int32_t numbered, std::uint64_t seed) {
  ColumnLine line;
  for (std::int32_t number = 1; number <= numbered; ++number) {
    SeededRandom random = StreamFor(seed, 1, static_cast<std::uint64_t>(number));
    line.Clear();
    line.Put(1, PackedNumber(number));
    const int oppositions =
        static_cast<int>(number < 10'000 ? random.Between(10, 120) : random.Between(2, 30));
    PutOrbit(line, random, true, oppositions, 0, NumberedMagnitude(number, random));
    line.PutRightAligned(174, ParenthesisedNumber(number));
    const ShortText<kLongestName> name = ObjectName(number, random);
    if (!name.empty()) {
      line.Put(176, name);
    } else {
      const ProvisionalDesignation designation{static_cast<int>(random.Between(1990, 2020)),
                                               static_cast<int>(random.Below(kHalfMonths)),
                                               static_cast<int>(random.Below(2'000))};
      line.Put(176, designation.Readable());
    }
    AppendLine(out, line);
  }
}

void WriteUnnumbered(ChunkWriter& out, const CatalogueShape& shape, std::uint64_t seed) {
  const std::uint64_t unnumbered = shape.unnumbered();
  const auto slots =
      static_cast<std::uint64_t>(kLastProvisionalYear - shape.firstYear + 1) * kHalfMonths;
  const std::uint64_t totalWeight = WeightBefore(slots);
  std::uint64_t index = 0;
  ColumnLine line;
  for (std::uint64_t slot = 0; slot < slots; ++slot) {
    // Cumulative rounding: the counts add up to `unnumbered` exactly.
    const std::uint64_t begin = unnumbered * WeightBefore(slot) / totalWeight;
    const std::uint64_t end = unnumbered * WeightBefore(slot + 1) / totalWeight;
    for (std::uint64_t inSlot = 0; inSlot < end - begin; ++inSlot, ++index) {
      SeededRandom random = StreamFor(seed, 2, index);
      const ProvisionalDesignation designation{
          shape.firstYear + static_cast<int>(slot / kHalfMonths),
          static_cast<int>(slot % kHalfMonths), static_cast<int>(inSlot)};
      line.Clear();
      line.Put(1, designation.Packed());
      const int oppositions = random.Percent(35) ? 1 : static_cast<int>(random.Between(2, 9));
      PutOrbit(line, random, false, oppositions, designation.year, random.Between(1'400, 2'500));
      line.Put(176, designation.Readable());
      AppendLine(out, line);
    }
  }
}

}  // namespace

CatalogueShape ShapeFor(std::uint64_t records) {
  CatalogueShape shape;
  shape.records = records;
  const std::uint64_t wanted =
      records == 0 ? 0 : std::max<std::uint64_t>(1, (records * 55 + 50) / 100);
  shape.numbered = static_cast<std::int32_t>(std::min<std::uint64_t>(wanted, kLargestNumber));
  // The busiest slot, the last, holds about unnumbered / (12 (years + 1)) designations.
  const std::uint64_t unnumbered = shape.unnumbered();
  const std::uint64_t perSlot = kDesignationsPerHalfMonth - 1;
  const std::uint64_t years = std::max<std::uint64_t>(kFewestYears, unnumbered / (12 * perSlot));
  if (years > static_cast<std::uint64_t>(kLastProvisionalYear - kEarliestFirstYear + 1)) {
    throw std::invalid_argument("too many records for distinct provisional designations");
  }
  shape.firstYear = kLastProvisionalYear - static_cast<int>(years) + 1;
  return shape;
}

void GenerateCatalogue(const CatalogueShape& shape, std::uint64_t seed, const ByteSink& sink) {
  ChunkWriter out(sink);
  out.Append(CatalogueHeader());
  WriteNumbered(out, shape.numbered, seed);
  if (shape.unnumbered() > 0) {
    out.Append("\n");
    WriteUnnumbered(out, shape, seed);
  }
  out.Flush();
}

}  // namespace mpcorb::bench
