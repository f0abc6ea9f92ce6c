#include "selection/column_keys.h"

#include "motion/sweep_kernel.h"

namespace mpcorb {

// The sweep's kernels are built for the same processor levels and know which
// of them this one runs.
const KeyLoops& BestKeyLoops() noexcept {
  static const KeyLoops best = Supports(SweepKernel::kX86_64V3)
                                   ? KeyLoops{&MakeKeysX86_64V3, &MarkRangeX86_64V3}
                                   : KeyLoops{&MakeKeysBaseline, &MarkRangeBaseline};
  return best;
}

}  // namespace mpcorb
