// The sweep's kernel for x86-64-v4 (AVX-512): its build options are this file's.
#include "motion/sweep_kernel_body.h"

namespace mpcorb {

const SweepKernelFunctions& SweepKernelX86_64V4() noexcept { return kThisBuild; }

}  // namespace mpcorb
