/*
 * Reads the sweep's arrays once, on first demand, and hands out one shared store of integrated
 * places per key.
 */
#include "selection/catalogue_sky.h"

#include "selection/parallel_ranges.h"

namespace mpcorb {

const SweepElements& CatalogueSky::Elements() {
  // A throw leaves the flag unset, so the next call reads again.
  std::call_once(read_, [this] { elements_ = SweepElements::FromRecords(records_, threads_); });
  return elements_;
}

unsigned CatalogueSky::Threads() const noexcept {
  return threads_ == 0 ? DefaultThreads() : threads_;
}

std::shared_ptr<IntegratedPlaces> CatalogueSky::IntegratedPlacesFor(const std::string& key) {
  const std::lock_guard lock(placesMutex_);
  auto& places = places_[key];
  if (!places) places = std::make_shared<IntegratedPlaces>();
  return places;
}

}  // namespace mpcorb
