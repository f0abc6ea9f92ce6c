#include "selection/sky_fields.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "motion/sky_sweep.h"
#include "selection/element_fields.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// The decimals each is shown with, as `position` prints them.
constexpr int kDecimals[] = {2, 6, 6, 9, 9, 4, 4, 4, 4, 4};
constexpr const char* kKeyMark = "@sky";

const double* FigureOf(const SweepBlockOutput& block, std::size_t field) {
  const double* figures[] = {block.magnitudeV,    block.raDeg,
                             block.decDeg,        block.deltaAu,
                             block.sunDistanceAu, block.elongationDeg,
                             block.phaseAngleDeg, block.altitudeDeg,
                             block.azimuthDeg,    block.motionArcsecPerHour};
  return figures[field];
}

// The block a thread swept last: a list fills its fields one after another for
// the same lines on the same thread, so that the sky's fields after the first
// copy what the first swept. Its figures are held in it, not on the heap: a
// thread_local with a destructor is a fault in the Windows build, whose runtime
// (mingw-w64) frees a thread's storage before it runs their destructors.
struct LastBlock {
  std::uint64_t frameId = 0;
  std::size_t begin = 0, end = 0;
  SweepBlockOutput figures;
};
static_assert(std::is_trivially_destructible_v<LastBlock>);
thread_local LastBlock lastBlock;

std::atomic<std::uint64_t> nextFrameId{1};

// The key of a column: the field, the time (TT, to the last bit) and the site.
std::string ColumnKey(const char* name, const SweepFrame& frame, const std::optional<Site>& site) {
  char key[160];
  const int length = std::snprintf(
      key, sizeof key, "%s%s:%a:%s%a,%a,%a", name, kKeyMark, frame.ttJulianDate, site ? "" : "-",
      site ? site->longitudeDeg : 0, site ? site->latitudeDeg : 0, site ? site->heightM : 0);
  return std::string(key, static_cast<std::size_t>(std::max(length, 0)));
}

// The night's dark samples, found when a night field is first filled.
struct Night {
  UtcInstant time;
  Site site;
  std::once_flag found;
  std::vector<SweepFrame> darkFrames;
  std::vector<double> darkTimes;  // UTC, jd1 + jd2
  std::uint64_t id = 0;

  void Find() {
    std::call_once(found, [this] {
      for (const UtcInstant sample : NightSamples(time, site)) {
        const SweepFrameOrReason frame = SweepFrameAt(sample, site);
        if (!frame.frame || SunAltitudeDeg(*frame.frame) >= kDarkSunAltitudeDeg) continue;
        darkFrames.push_back(*frame.frame);
        darkTimes.push_back(sample.jd1 + sample.jd2);
      }
    });
  }
};

// The highest altitude of each object of a block over the night's dark
// samples, and the time of it; kept for the block a thread did last, as for
// the sky's fields.
struct LastNightBlock {
  std::uint64_t nightId = 0;
  std::size_t begin = 0, end = 0;
  double highest[kSweepBlockSize], best[kSweepBlockSize];
  SweepBlockOutput figures;
};
static_assert(std::is_trivially_destructible_v<LastNightBlock>);
thread_local LastNightBlock lastNightBlock;

const LastNightBlock& NightBlock(CatalogueSky& sky, Night& night, std::size_t first,
                                 std::size_t count) {
  LastNightBlock& block = lastNightBlock;
  if (block.nightId == night.id && block.begin == first && block.end == first + count) return block;
  night.Find();
  const SweepElements& elements = sky.Elements();
  const SweepBlockFunction sweep = SweepBlockOf(BestSweepKernel());
  std::fill(block.highest, block.highest + count, std::numeric_limits<double>::quiet_NaN());
  std::fill(block.best, block.best + count, std::numeric_limits<double>::quiet_NaN());
  for (std::size_t sample = 0; sample < night.darkFrames.size(); ++sample) {
    sweep(night.darkFrames[sample], elements.Input(), first, count, block.figures);
    for (std::size_t i = 0; i < count; ++i) {
      const double altitude = block.figures.altitudeDeg[i];
      // NaN, the refused record's altitude and the first one's highest, is never higher.
      if (!(altitude <= block.highest[i])) {
        block.highest[i] = altitude;
        block.best[i] = night.darkTimes[sample];
      }
    }
  }
  block.nightId = night.id;
  block.begin = first;
  block.end = first + count;
  return block;
}

}  // namespace

std::vector<UtcInstant> NightSamples(UtcInstant time, const Site& site) {
  // Local mean noon in UTC, as a fraction of the UTC day.
  double noon = 0.5 - site.longitudeDeg / 360.0;
  noon -= std::floor(noon);
  double start = UtcDayFraction(time) >= noon ? noon : noon - 1;
  const std::optional<UtcInstant> midnight = UtcMidnight(UtcDate(time));
  std::vector<UtcInstant> samples;
  if (!midnight) return samples;
  const int count = static_cast<int>(24 * 60 / kNightStepMinutes);
  for (int sample = 0; sample <= count; ++sample)
    samples.push_back(AddDays(*midnight, start + sample * kNightStepMinutes / 1440.0));
  return samples;
}

Reading<std::string> DarkAsRange(std::string_view condition) {
  constexpr std::string_view kDark = "dark:";
  if (!condition.starts_with(kDark)) return {};
  const std::string altitude(Trim(condition.substr(kDark.size())));
  const std::optional<double> value = ReadFigure(altitude);
  if (!value || !(*value >= -90 && *value <= 90)) {
    return {std::nullopt, Quoted(condition) + " is not dark:ALT, ALT in -90..90"};
  }
  return {"maxalt:" + altitude + "..", {}};
}

FieldsWithSky FieldsAt(CatalogueSky& sky, UtcInstant time, const std::optional<Site>& site,
                       const std::optional<NearPlace>& near, MotionModel nearModel) {
  const SweepFrameOrReason frame = SweepFrameAt(time, site);
  std::vector<ObjectField> fields(ElementFields().fields().begin(), ElementFields().fields().end());
  const auto shared = std::make_shared<const SweepFrame>(frame.frame.value_or(SweepFrame{}));
  const bool placed = frame.frame.has_value();
  const std::uint64_t frameId = nextFrameId.fetch_add(1);
  for (std::size_t index = 0; index < std::size(kSkyFieldNames); ++index) {
    ObjectField field;
    field.name = kSkyFieldNames[index];
    field.kind = FieldKind::kNumber;
    field.decimals = kDecimals[index];
    field.source.key =
        placed ? ColumnKey(field.name.c_str(), *shared, site) : field.name + kKeyMark + ":refused";
    field.source.fill = [&sky, shared, placed, frameId, index](const RecordList&, std::size_t begin,
                                                               std::size_t end, double* values) {
      if (!placed) {
        std::fill(values, values + (end - begin), std::numeric_limits<double>::quiet_NaN());
        return;
      }
      const SweepElements& elements = sky.Elements();
      const SweepBlockFunction sweep = SweepBlockOf(BestSweepKernel());
      for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
        const std::size_t count = std::min(kSweepBlockSize, end - first);
        const bool swept = lastBlock.frameId == frameId && lastBlock.begin == first &&
                           lastBlock.end == first + count;
        if (!swept) {
          sweep(*shared, elements.Input(), first, count, lastBlock.figures);
          lastBlock.frameId = frameId;
          lastBlock.begin = first;
          lastBlock.end = first + count;
        }
        const double* figures = FigureOf(lastBlock.figures, index);
        std::copy(figures, figures + count, values + (first - begin));
      }
    };
    fields.push_back(std::move(field));
  }
  if (site && placed) {
    const auto night = std::make_shared<Night>();
    night->time = time;
    night->site = *site;
    night->id = nextFrameId.fetch_add(1);
    for (std::size_t index = 0; index < std::size(kNightFieldNames); ++index) {
      ObjectField field;
      field.name = kNightFieldNames[index];
      field.kind = index == 0 ? FieldKind::kNumber : FieldKind::kUtcTime;
      field.decimals = 4;
      field.source.key = ColumnKey(field.name.c_str(), *shared, site);
      field.source.fill = [&sky, night, index](const RecordList&, std::size_t begin,
                                               std::size_t end, double* values) {
        for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
          const std::size_t count = std::min(kSweepBlockSize, end - first);
          const LastNightBlock& block = NightBlock(sky, *night, first, count);
          const double* figures = index == 0 ? block.highest : block.best;
          std::copy(figures, figures + count, values + (first - begin));
        }
      };
      fields.push_back(std::move(field));
    }
  }
  if (near && placed) {
    const std::string placesKey = ColumnKey("", *shared, site);
    char centre[96];
    std::snprintf(centre, sizeof centre, ":%a,%a:%d", near->raDeg, near->decDeg,
                  nearModel == MotionModel::kTwoBody ? 2 : 9);
    const auto named = [&](std::string_view name) {
      return std::find_if(fields.begin(), fields.end(),
                          [&](const ObjectField& field) { return field.name == name; });
    };
    const auto ra = named("ra"), dec = named("dec");
    NearFields nearFields =
        MakeNearFields(sky, shared, time, site, *near, nearModel,
                       sky.IntegratedPlacesFor(placesKey), placesKey + centre, *ra, *dec);
    if (nearFields.ra) *ra = std::move(*nearFields.ra);
    if (nearFields.dec) *dec = std::move(*nearFields.dec);
    fields.push_back(std::move(nearFields.near));
  }
  return {FieldRegistry(std::move(fields)), frame.reason};
}

bool IsSkyField(const ObjectField& field) {
  return field.source.key.find(kKeyMark) != std::string::npos;
}

}  // namespace mpcorb
