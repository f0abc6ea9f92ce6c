#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "decoding/record_list.h"
#include "motion/sweep_elements.h"
#include "motion/vector3.h"

// What the sky's fields of one loaded catalogue keep from one list to the
// next: the sweep's arrays, and the integrated places that near has found.
namespace mpcorb {

// The integrated places already found for one time and site, by record, and
// the Earth's heliocentric places (ICRS, au) every kEncounterStepDays over
// the records' epochs and the time, on a grid through the time, found once.
struct IntegratedPlaces {
  std::mutex mutex;
  std::unordered_map<std::size_t, std::pair<double, double>> raDecDeg;
  std::once_flag earthFound;
  double firstEarthTt = 0;
  std::vector<Vector3> earthEveryStep;
};

// The sweep's arrays of one loaded catalogue, read on all cores when a sky
// field is first filled and kept, so that a new time reuses them. The
// RecordList must neither change nor go while this lives.
class CatalogueSky {
 public:
  explicit CatalogueSky(const RecordList& records, unsigned threads = 0)
      : records_(records), threads_(threads) {}

  // The arrays, read on first use. Throws std::bad_alloc where memory runs out:
  // call it before a list is made on other threads, whose column fills must not throw.
  const SweepElements& Elements();
  // The threads its work runs on: those it was made with, or every core the
  // process may use.
  unsigned Threads() const noexcept;
  // The integrated places found so far for the near fields of a time and site
  // (`key`), which a new search there reuses.
  std::shared_ptr<IntegratedPlaces> IntegratedPlacesFor(const std::string& key);

 private:
  std::mutex placesMutex_;
  std::map<std::string, std::shared_ptr<IntegratedPlaces>> places_;
  const RecordList& records_;
  const unsigned threads_;
  std::once_flag read_;
  SweepElements elements_;
};

}  // namespace mpcorb
