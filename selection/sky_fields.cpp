#include "selection/sky_fields.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "motion/sky_sweep.h"
#include "selection/element_fields.h"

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
// copy what the first swept.
struct LastBlock {
  std::uint64_t frameId = 0;
  std::size_t begin = 0, end = 0;
  std::unique_ptr<SweepBlockOutput> figures;
};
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

}  // namespace

const SweepElements& CatalogueSky::Elements() {
  std::call_once(read_, [this] { elements_ = SweepElements::FromRecords(records_, threads_); });
  return elements_;
}

FieldsWithSky FieldsAt(CatalogueSky& sky, UtcInstant time, const std::optional<Site>& site) {
  const SweepFrameOrReason frame = SweepFrameAt(time, site);
  std::vector<Field> fields(ElementFields().fields().begin(), ElementFields().fields().end());
  const auto shared = std::make_shared<const SweepFrame>(frame.frame.value_or(SweepFrame{}));
  const bool placed = frame.frame.has_value();
  const std::uint64_t frameId = nextFrameId.fetch_add(1);
  for (std::size_t index = 0; index < std::size(kSkyFieldNames); ++index) {
    Field field;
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
      if (!lastBlock.figures) lastBlock.figures = std::make_unique<SweepBlockOutput>();
      for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
        const std::size_t count = std::min(kSweepBlockSize, end - first);
        const bool swept = lastBlock.frameId == frameId && lastBlock.begin == first &&
                           lastBlock.end == first + count;
        if (!swept) {
          sweep(*shared, elements.Input(), first, count, *lastBlock.figures);
          lastBlock.frameId = frameId;
          lastBlock.begin = first;
          lastBlock.end = first + count;
        }
        const double* figures = FigureOf(*lastBlock.figures, index);
        std::copy(figures, figures + count, values + (first - begin));
      }
    };
    fields.push_back(std::move(field));
  }
  return {FieldRegistry(std::move(fields)), frame.reason};
}

bool IsSkyField(const Field& field) { return field.source.key.find(kKeyMark) != std::string::npos; }

}  // namespace mpcorb
