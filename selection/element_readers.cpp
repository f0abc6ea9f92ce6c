#include "selection/element_readers.h"

#include "motion/sweep_kernel.h"

namespace mpcorb {

// The sweep's kernels are built for the same processor levels and know which
// of them this one runs.
const ElementReaders& BestElementReaders() noexcept {
  static const ElementReaders& best =
      Supports(SweepKernel::kX86_64V3) ? ElementReadersX86_64V3() : ElementReadersBaseline();
  return best;
}

}  // namespace mpcorb
