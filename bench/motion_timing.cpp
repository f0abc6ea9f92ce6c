// What a place in the sky costs: one two-body place against one call of
// ERFA's Earth (eraEpv00), which every place needs, and a daily table of a
// year, from an epoch a year away, integrated with the planets against the
// same table by two-body motion. Each table starts from a fresh motion, so the
// integration is in its time. And what a site adds to a place in the Position
// part, the night's events, the altitudes of its plot and the Sun and Moon
// beside the place, against the place from the site alone, both of a motion
// already integrated over the days they need.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <string_view>

#include "motion/altitude_night.h"
#include "motion/night_events.h"
#include "motion/object_motion.h"
#include "motion/observing_conditions.h"
#include "motion/sky_place.h"

namespace mpcorb::bench {
namespace {

// Ceres, epoch 2020-05-31.
constexpr std::string_view kCeres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
    "              201909";
// A year after the epoch, and the days of the year that follows.
constexpr double kTableStartUtc = 2459000.5 + 365;
constexpr int kTableRows = 366;

void BM_Epv00(benchmark::State& state) {
  double day = 0;
  for (auto _ : state) {
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(kTableStartUtc, day, heliocentric, barycentric);
    benchmark::DoNotOptimize(heliocentric);
    day = day < 365 ? day + 1 : 0;
  }
}
BENCHMARK(BM_Epv00);

void BM_TwoBodyPlace(benchmark::State& state) {
  ObjectMotion motion = *MotionFromRecord(kCeres, MotionModel::kTwoBody).motion;
  double day = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SkyPlaceAt(motion, {kTableStartUtc, day}, std::nullopt));
    day = day < 365 ? day + 1 : 0;
  }
}
BENCHMARK(BM_TwoBodyPlace);

void Table(benchmark::State& state, MotionModel model) {
  const ObjectMotion fresh = *MotionFromRecord(kCeres, model).motion;
  for (auto _ : state) {
    ObjectMotion motion = fresh;
    for (int row = 0; row < kTableRows; ++row) {
      benchmark::DoNotOptimize(SkyPlaceAt(motion, {kTableStartUtc, double(row)}, std::nullopt));
    }
  }
}
void BM_TableTwoBody(benchmark::State& state) { Table(state, MotionModel::kTwoBody); }
void BM_TableWithPlanets(benchmark::State& state) { Table(state, MotionModel::kWithPlanets); }
BENCHMARK(BM_TableTwoBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableWithPlanets)->Unit(benchmark::kMillisecond);

constexpr Site kMunich{11.57, 48.14, 520};

// The motion integrated over the days around the table's start that the
// night's events look at.
ObjectMotion WarmMotion() {
  ObjectMotion motion = *MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  for (int day = -2; day <= 3; ++day) {
    static_cast<void>(SkyPlaceAt(motion, {kTableStartUtc, double(day)}, std::nullopt));
  }
  return motion;
}

void BM_PlaceFromASite(benchmark::State& state) {
  ObjectMotion motion = WarmMotion();
  const std::optional<Site> site = kMunich;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SkyPlaceAt(motion, {kTableStartUtc, 0.9}, site));
  }
}
BENCHMARK(BM_PlaceFromASite)->Unit(benchmark::kMicrosecond);

void BM_NightAtASite(benchmark::State& state) {
  ObjectMotion motion = WarmMotion();
  const UtcInstant time{kTableStartUtc, 0.9};
  const SkyPlace place = *SkyPlaceAt(motion, time, kMunich).place;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EventsOfNight(motion, time, kMunich));
    benchmark::DoNotOptimize(AltitudesThroughTheNight(motion, time, kMunich));
    benchmark::DoNotOptimize(ObservingConditionsAt(time, place, kMunich));
  }
}
BENCHMARK(BM_NightAtASite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mpcorb::bench
