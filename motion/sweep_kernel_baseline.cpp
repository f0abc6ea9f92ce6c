// The sweep's kernel for any x86-64 processor.
#include "motion/sweep_kernel_body.h"

namespace mpcorb {

const SweepKernelFunctions& SweepKernelBaseline() noexcept { return kThisBuild; }

}  // namespace mpcorb
