#include "motion/sweep_kernel.h"

namespace mpcorb {

bool Supports(SweepKernel kernel) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();  // needed where this runs before main
  switch (kernel) {
    case SweepKernel::kBaseline:
      return true;
    case SweepKernel::kX86_64V3:
      return __builtin_cpu_supports("x86-64-v3");
    case SweepKernel::kX86_64V4:
      return __builtin_cpu_supports("x86-64-v4");
  }
  return false;
#else
  return kernel == SweepKernel::kBaseline;
#endif
}

SweepKernel BestSweepKernel() noexcept {
  static const SweepKernel best = Supports(SweepKernel::kX86_64V4)   ? SweepKernel::kX86_64V4
                                  : Supports(SweepKernel::kX86_64V3) ? SweepKernel::kX86_64V3
                                                                     : SweepKernel::kBaseline;
  return best;
}

SweepBlockFunction SweepBlockOf(SweepKernel kernel) noexcept {
  switch (kernel) {
    case SweepKernel::kX86_64V4:
      return &SweepBlockX86_64V4;
    case SweepKernel::kX86_64V3:
      return &SweepBlockX86_64V3;
    case SweepKernel::kBaseline:
      break;
  }
  return &SweepBlockBaseline;
}

}  // namespace mpcorb
