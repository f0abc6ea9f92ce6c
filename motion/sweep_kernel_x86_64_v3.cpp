// The sweep's kernel for x86-64-v3 (AVX2, FMA): its build options are this file's.
#include "motion/sweep_kernel_body.h"

namespace mpcorb {

const SweepKernelFunctions& SweepKernelX86_64V3() noexcept { return kThisBuild; }

}  // namespace mpcorb
