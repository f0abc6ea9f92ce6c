/*
 * Picks the pair of key loops once, on first call; both pointers come from the same processor
 * level.
 */
#include "selection/column_keys.h"

#include "text/processor_level.h"

namespace mpcorb {

const KeyLoops& BestKeyLoops() noexcept {
  static const KeyLoops best = RunsX86_64V3()
                                   ? KeyLoops{&MakeKeysX86_64V3, &MarkRangeX86_64V3}
                                   : KeyLoops{&MakeKeysBaseline, &MarkRangeBaseline};
  return best;
}

}  // namespace mpcorb
