#include "selection/near_field.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <vector>

#include "motion/ecliptic_frame.h"
#include "motion/sky_sweep.h"
#include "selection/near_angle.h"
#include "selection/parallel_ranges.h"
#include "text/text.h"

namespace mpcorb {
namespace {

constexpr double kLightDaysPerAu = 1.0 / 173.1446326742403;
constexpr int kLightTimeIterations = 6;
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// One near search with the planets: its candidates, in catalogue order, and
// the integrated place of each (NaN where it has none), found once.
class NearSearch {
 public:
  NearSearch(CatalogueSky& sky, std::shared_ptr<const SweepFrame> frame, UtcInstant time,
             const std::optional<Site>& site, const NearPlace& place,
             std::shared_ptr<IntegratedPlaces> integrated)
      : sky_(sky),
        frame_(std::move(frame)),
        time_(time),
        site_(site),
        place_(place),
        integrated_(std::move(integrated)) {}

  // values[i] for the record begin + i: the candidates' `figure` of their
  // integrated place, the rest left as they are.
  enum class Figure { kAngle, kRa, kDec };
  void Put(const RecordList& records, std::size_t begin, std::size_t end, Figure figure,
           double* values) {
    Find(records, {});
    const auto first = std::lower_bound(records_.begin(), records_.end(), begin);
    for (auto at = first; at != records_.end() && *at < end; ++at) {
      const auto i = static_cast<std::size_t>(at - records_.begin());
      values[*at - begin] = figure == Figure::kRa    ? raDeg_[i]
                            : figure == Figure::kDec ? decDeg_[i]
                                                     : angleDeg_[i];
    }
  }

  // The candidates and their integrated places, found once; false where `stop`
  // was requested first. The places integrated by then are kept with the
  // time's and site's others, so that the search asked again takes them up.
  bool Find(const RecordList& records, std::stop_token stop) {
    const std::lock_guard lock(findMutex_);
    if (found_) return true;
    try {
      found_ = Integrate(records, stop);
    } catch (const std::bad_alloc&) {
      // Out of memory for the candidates: the search finds none.
      records_.clear();
      found_ = true;
    }
    return found_;
  }

 private:
  // The candidates, each integrated once on whichever of the sky's threads
  // is free, so that a few slow integrations do not hold up one thread's
  // range while the others wait.
  bool Integrate(const RecordList& records, std::stop_token stop) {
    const unsigned threads = sky_.Threads();
    const std::vector<NearCandidate> candidates =
        FindNearCandidates(records, sky_.Elements(), *frame_, place_, *integrated_, threads);
    const std::size_t count = candidates.size();
    records_.resize(count);
    raDeg_.assign(count, kNoValue);
    decDeg_.assign(count, kNoValue);
    angleDeg_.assign(count, kNoValue);
    std::vector<std::uint8_t> known(count, 0);
    {
      const std::lock_guard lock(integrated_->mutex);
      for (std::size_t i = 0; i < count; ++i) {
        records_[i] = candidates[i].record;
        const auto at = integrated_->raDecDeg.find(records_[i]);
        if (at == integrated_->raDecDeg.end()) continue;
        known[i] = 1;
        raDeg_[i] = at->second.first;
        decDeg_[i] = at->second.second;
      }
    }
    std::atomic<std::size_t> next = 0;
    ForEachRange(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
      for (std::size_t i; (i = next.fetch_add(1)) < count;) {
        if (known[i]) continue;
        if (stop.stop_requested()) return;
        try {
          if (const auto place = IntegratedNearPlace(records[records_[i]], time_, site_, *frame_)) {
            raDeg_[i] = place->raDeg;
            decDeg_[i] = place->decDeg;
          }
        } catch (...) {
          // Out of memory for the integration: the object is left without a place.
        }
      }
    });
    const Vector3 centre = UnitVector(place_.raDeg, place_.decDeg);
    const std::lock_guard lock(integrated_->mutex);
    for (std::size_t i = 0; i < count; ++i) {
      if (std::isnan(raDeg_[i])) continue;
      angleDeg_[i] = AngleDeg(centre, UnitVector(raDeg_[i], decDeg_[i]));
      if (!known[i]) integrated_->raDecDeg.emplace(records_[i], std::pair{raDeg_[i], decDeg_[i]});
    }
    return !stop.stop_requested();
  }

  CatalogueSky& sky_;
  const std::shared_ptr<const SweepFrame> frame_;
  const UtcInstant time_;
  const std::optional<Site> site_;
  const NearPlace place_;
  const std::shared_ptr<IntegratedPlaces> integrated_;
  std::mutex findMutex_;
  bool found_ = false;
  std::vector<std::uint32_t> records_;
  std::vector<double> raDeg_, decDeg_, angleDeg_;
};

// Held in the thread's storage itself: a thread_local with a destructor is a
// fault in the Windows build (mingw-w64 frees a thread's storage first).
static_assert(std::is_trivially_destructible_v<SweepBlockOutput>);
thread_local SweepBlockOutput nearBlock;

// The two-body angle of every placed record of [begin, end) from `place`.
void TwoBodyAngles(CatalogueSky& sky, const SweepFrame& frame, const NearPlace& place,
                   std::size_t begin, std::size_t end, double* values) {
  const SweepInput in = sky.Elements().Input();
  const SweepFiguresFunction sweep = SweepFiguresOf(BestSweepKernel());
  const Vector3 centre = UnitVector(place.raDeg, place.decDeg);
  for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
    const std::size_t count = std::min(kSweepBlockSize, end - first);
    sweep(frame, in, first, count, kSweepPlaceAlone, nearBlock);
    for (std::size_t i = 0; i < count; ++i) {
      const double raDeg = nearBlock.raDeg[i], decDeg = nearBlock.decDeg[i];
      values[first + i - begin] =
          std::isnan(raDeg) ? kNoValue : AngleDeg(centre, UnitVector(raDeg, decDeg));
    }
  }
}

// `twoBody` with each candidate's integrated `figure` in place of its own.
ObjectField IntegratedWhereCandidate(const ObjectField& twoBody, std::shared_ptr<NearSearch> search,
                                     NearSearch::Figure figure, const std::string& key) {
  ObjectField field = twoBody;
  field.source.key += key;
  field.source.prepare = [search](const RecordList& records, std::stop_token stop) {
    return search->Find(records, stop);
  };
  field.source.fill = [fill = twoBody.source.fill, search, figure](
                          const RecordList& records, std::size_t begin, std::size_t end,
                          double* values) {
    fill(records, begin, end, values);
    search->Put(records, begin, end, figure, values);
  };
  return field;
}

}  // namespace

std::optional<RaDec> IntegratedNearPlace(std::string_view line, UtcInstant time,
                                         const std::optional<Site>& site, const SweepFrame& frame) {
  MotionOfRecord motion = MotionFromRecord(line, MotionModel::kWithPlanets);
  if (!motion.motion) return std::nullopt;
  if (!site) {
    const PlaceAt at = SkyPlaceAt(*motion.motion, time, std::nullopt);
    if (!at.place) return std::nullopt;
    return RaDec{at.place->raDeg, at.place->decDeg};
  }
  // From the site: the light time from the site iterated, the Sun's motion
  // over it taken as straight.
  const Vector3 siteHelio{frame.siteHelio[0], frame.siteHelio[1], frame.siteHelio[2]};
  const Vector3 sunVelocity{frame.sunBaryVelocity[0], frame.sunBaryVelocity[1],
                            frame.sunBaryVelocity[2]};
  double tau = 0;
  Vector3 fromSite;
  try {
    for (int iteration = 0; iteration < kLightTimeIterations; ++iteration) {
      const Vector3 object =
          EclipticToIcrs(motion.motion->StateAt(frame.ttJulianDate - tau).positionAu);
      fromSite = object - tau * sunVelocity - siteHelio;
      tau = Length(fromSite) * kLightDaysPerAu;
    }
  } catch (const MotionNotFollowed&) {
    return std::nullopt;
  }
  double ra = std::atan2(fromSite.y, fromSite.x) / kRadPerDeg;
  if (ra < 0) ra += 360;
  return RaDec{ra, std::atan2(fromSite.z, std::hypot(fromSite.x, fromSite.y)) / kRadPerDeg};
}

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
  const auto ra = ReadFigure(value.substr(0, first));
  const auto dec = ReadFigure(value.substr(first + 1, second - first - 1));
  const auto radius = ReadFigure(value.substr(second + 1));
  if (!ra || !dec || !radius || *ra < 0 || *ra > 360 || *dec < -90 || *dec > 90 || !(*radius > 0) ||
      *radius > 180)
    return fail();
  NearCondition near;
  near.place = {*ra, *dec, *radius};
  near.range = "near:.." + std::string(Trim(value.substr(second + 1)));
  return {std::move(near), {}};
}

NearFields MakeNearFields(CatalogueSky& sky, std::shared_ptr<const SweepFrame> frame,
                          UtcInstant time, const std::optional<Site>& site, const NearPlace& place,
                          MotionModel model, std::shared_ptr<IntegratedPlaces> integrated,
                          const std::string& key, const ObjectField& twoBodyRa,
                          const ObjectField& twoBodyDec) {
  NearFields fields;
  ObjectField& near = fields.near;
  near.name = "near";
  near.kind = FieldKind::kNumber;
  near.decimals = 6;
  near.source.key = "near" + key;
  if (model == MotionModel::kTwoBody) {
    near.source.fill = [&sky, frame, place](const RecordList&, std::size_t begin, std::size_t end,
                                            double* values) {
      TwoBodyAngles(sky, *frame, place, begin, end, values);
    };
    return fields;
  }
  const auto search =
      std::make_shared<NearSearch>(sky, frame, time, site, place, std::move(integrated));
  near.source.prepare = [search](const RecordList& records, std::stop_token stop) {
    return search->Find(records, stop);
  };
  near.source.fill = [search](const RecordList& records, std::size_t begin, std::size_t end,
                              double* values) {
    std::fill(values, values + (end - begin), kNoValue);
    search->Put(records, begin, end, NearSearch::Figure::kAngle, values);
  };
  fields.ra = IntegratedWhereCandidate(twoBodyRa, search, NearSearch::Figure::kRa, key);
  fields.dec = IntegratedWhereCandidate(twoBodyDec, search, NearSearch::Figure::kDec, key);
  return fields;
}

}  // namespace mpcorb
