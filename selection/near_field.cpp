#include "selection/near_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "astronomy/epoch.h"
#include "motion/ecliptic_frame.h"
#include "motion/record_elements.h"
#include "motion/sky_sweep.h"
#include "motion/sweep_elements.h"
#include "text/text.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kLightDaysPerAu = 1.0 / 173.1446326742403;
constexpr int kLightTimeIterations = 6;

Vector3 UnitVector(double raDeg, double decDeg) {
  const double ra = raDeg * kRadPerDeg, dec = decDeg * kRadPerDeg;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

double AngleDeg(const Vector3& a, const Vector3& b) {
  return std::atan2(Length(Cross(a, b)), Dot(a, b)) / kRadPerDeg;
}

std::optional<double> Number(std::string_view text) {
  text = Trim(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The integrated astrometric place of the object of `line` (ICRS, degrees),
// from the Earth's centre as SkyPlaceAt gives it, or from the site: the light
// time from the site iterated, the Sun's motion over it taken as straight.
std::optional<std::pair<double, double>> IntegratedPlace(std::string_view line, UtcInstant time,
                                                         const std::optional<Site>& site,
                                                         const SweepFrame& frame) {
  MotionOfRecord motion = MotionFromRecord(line, MotionModel::kWithPlanets);
  if (!motion.motion) return std::nullopt;
  if (!site) {
    const PlaceAt at = SkyPlaceAt(*motion.motion, time, std::nullopt);
    if (!at.place) return std::nullopt;
    return std::pair{at.place->raDeg, at.place->decDeg};
  }
  const Vector3 siteHelio{frame.siteHelio[0], frame.siteHelio[1], frame.siteHelio[2]};
  const Vector3 sunVelocity{frame.sunBaryVelocity[0], frame.sunBaryVelocity[1],
                            frame.sunBaryVelocity[2]};
  double tau = 0;
  Vector3 fromSite;
  for (int iteration = 0; iteration < kLightTimeIterations; ++iteration) {
    const Vector3 object =
        EclipticToIcrs(motion.motion->StateAt(frame.ttJulianDate - tau).positionAu);
    fromSite = object - tau * sunVelocity - siteHelio;
    tau = Length(fromSite) * kLightDaysPerAu;
  }
  double ra = std::atan2(fromSite.y, fromSite.x) / kRadPerDeg;
  if (ra < 0) ra += 360;
  return std::pair{ra, std::atan2(fromSite.z, std::hypot(fromSite.x, fromSite.y)) / kRadPerDeg};
}

thread_local std::unique_ptr<SweepBlockOutput> nearBlock;

// The Earth every kEncounterStepDays over [first, last] (TT), from a grid that
// ends at the time itself.
void FindTheEarth(IntegratedPlaces& places, double first, double last, double tt) {
  std::call_once(places.earthFound, [&] {
    const double start = tt - kEncounterStepDays * std::ceil((tt - first) / kEncounterStepDays);
    places.firstEarthTt = start;
    for (double at = start; at <= last + kEncounterStepDays; at += kEncounterStepDays)
      places.earthEveryStep.push_back(EarthHeliocentricIcrs(at));
  });
}

// Whether the two-body path of `elements` came within the encounter distance,
// and the step's worth of approach, of the Earth between its epoch and tt.
bool CameNearTheEarth(const OrbitalElements& elements, double tt, const IntegratedPlaces& places) {
  const double threshold = kEncounterDistanceAu + kFastestApproachAuPerDay * kEncounterStepDays / 2;
  const double from = std::min(elements.epochTtJulianDate, tt);
  const double to = std::max(elements.epochTtJulianDate, tt);
  const auto steps = static_cast<std::ptrdiff_t>(places.earthEveryStep.size());
  auto step =
      static_cast<std::ptrdiff_t>(std::floor((from - places.firstEarthTt) / kEncounterStepDays));
  for (step = std::max<std::ptrdiff_t>(step, 0); step < steps; ++step) {
    const double at = places.firstEarthTt + step * kEncounterStepDays;
    if (at > to + kEncounterStepDays) break;
    const Vector3 object = EclipticToIcrs(TwoBodyState(elements, at).positionAu);
    if (Length(object - places.earthEveryStep[static_cast<std::size_t>(step)]) < threshold)
      return true;
  }
  return false;
}

}  // namespace

Reading<NearCondition> ReadNear(std::string_view condition) {
  constexpr std::string_view kNear = "near:";
  if (!condition.starts_with(kNear)) return {};
  const std::string_view value = condition.substr(kNear.size());
  const std::size_t first = value.find(','), second = value.find(',', first + 1);
  const auto fail = [&] {
    return Reading<NearCondition>{
        std::nullopt,
        Quoted(condition) + " is not near:RA,DEC,RADIUS in degrees (0..360, -90..90, 0..180)"};
  };
  if (first == std::string_view::npos || second == std::string_view::npos) return fail();
  const auto ra = Number(value.substr(0, first));
  const auto dec = Number(value.substr(first + 1, second - first - 1));
  const auto radius = Number(value.substr(second + 1));
  if (!ra || !dec || !radius || *ra < 0 || *ra > 360 || *dec < -90 || *dec > 90 || !(*radius > 0) ||
      *radius > 180)
    return fail();
  NearCondition near;
  near.place = {*ra, *dec, *radius};
  near.range = "near:.." + std::string(Trim(value.substr(second + 1)));
  return {std::move(near), {}};
}

ObjectField NearField(CatalogueSky& sky, std::shared_ptr<const SweepFrame> frame, UtcInstant time,
                      const std::optional<Site>& site, const NearPlace& place, MotionModel model,
                      std::shared_ptr<IntegratedPlaces> integrated, std::string key) {
  ObjectField field;
  field.name = "near";
  field.kind = FieldKind::kNumber;
  field.decimals = 6;
  field.source.key = std::move(key);
  field.source.fill = [&sky, frame, time, site, place, model, integrated](
                          const RecordList& records, std::size_t begin, std::size_t end,
                          double* values) {
    const SweepElements& elements = sky.Elements();
    const SweepInput in = elements.Input();
    const SweepBlockFunction sweep = SweepBlockOf(BestSweepKernel());
    if (!nearBlock) nearBlock = std::make_unique<SweepBlockOutput>();
    const Vector3 centre = UnitVector(place.raDeg, place.decDeg);
    for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
      const std::size_t count = std::min(kSweepBlockSize, end - first);
      sweep(*frame, in, first, count, *nearBlock);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = first + i;
        double& value = values[k - begin];
        value = std::numeric_limits<double>::quiet_NaN();
        const double raDeg = nearBlock->raDeg[i], decDeg = nearBlock->decDeg[i];
        if (std::isnan(raDeg)) continue;
        const double twoBody = AngleDeg(centre, UnitVector(raDeg, decDeg));
        if (model == MotionModel::kTwoBody) {
          value = twoBody;
          continue;
        }
        const auto epochDay = PackedEpochDayNumber(Trim(Columns(records[k], 21, 5)));
        if (!epochDay) continue;
        const double days = std::abs(frame->ttJulianDate - DayNumberToJulianDate(*epochDay));
        const double delta = nearBlock->deltaAu[i];
        const double margin = kNearMarginLaw * days * days / delta + kNearMarginFloorDeg;
        const double a =
            std::sqrt(in.pax[k] * in.pax[k] + in.pay[k] * in.pay[k] + in.paz[k] * in.paz[k]);
        const bool nearCandidate = twoBody <= place.radiusDeg + margin;
        if (!nearCandidate) {
          if (a * (1 - in.eccentricity[k]) >= kEncounterPerihelionAu) continue;
          const RecordElements read = ReadRecordElements(records[k]);
          if (read.refusal != PlaceRefusal::kNone) continue;
          // The grid spans every epoch and the time itself.
          FindTheEarth(*integrated,
                       std::min(elements.EarliestEpochTtJulianDate(), frame->ttJulianDate),
                       std::max(elements.LatestEpochTtJulianDate(), frame->ttJulianDate),
                       frame->ttJulianDate);
          if (!CameNearTheEarth(read.elements, frame->ttJulianDate, *integrated)) continue;
        }
        std::optional<std::pair<double, double>> found;
        {
          const std::lock_guard lock(integrated->mutex);
          if (const auto at = integrated->raDecDeg.find(k); at != integrated->raDecDeg.end())
            found = at->second;
        }
        if (!found) {
          try {
            found = IntegratedPlace(records[k], time, site, *frame);
            if (!found) continue;
            const std::lock_guard lock(integrated->mutex);
            integrated->raDecDeg.emplace(k, *found);
          } catch (...) {
            // Out of memory for the integration: the object is left without a value.
            continue;
          }
        }
        value = AngleDeg(centre, UnitVector(found->first, found->second));
      }
    }
  };
  return field;
}

}  // namespace mpcorb
