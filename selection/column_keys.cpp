#include "selection/column_keys.h"

#include "motion/sweep_kernel.h"

namespace mpcorb {

// The sweep's kernels are built for the same processor levels and know which
// of them this one runs.
KeysMaker BestKeysMaker() noexcept {
  static const KeysMaker best =
      Supports(SweepKernel::kX86_64V3) ? &MakeKeysX86_64V3 : &MakeKeysBaseline;
  return best;
}

}  // namespace mpcorb
