// The sweep's kernel for x86-64-v4 (AVX-512): its build options are this file's.
#include "motion/sweep_kernel_body.h"

namespace mpcorb {

void SweepBlockX86_64V4(const SweepFrame& frame, const SweepInput& input, std::size_t first,
                        std::size_t count, SweepBlockOutput& output) {
  SweepBlockBody(frame, input, first, count, output);
}

}  // namespace mpcorb
