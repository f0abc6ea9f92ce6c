#include "motion/sweep_kernel.h"

namespace mpcorb {

bool Supports(SweepKernel kernel) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();  // needed where this runs before main
  switch (kernel) {
    case SweepKernel::kBaseline:
      return true;
    // The levels' own names are GCC's alone: clang asks for the features. A
    // processor with these has the rest of its level (LZCNT, MOVBE, F16C with
    // AVX2; every x86-64-v4 processor is one of x86-64-v3).
    case SweepKernel::kX86_64V3:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
             __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    case SweepKernel::kX86_64V4:
      return Supports(SweepKernel::kX86_64V3) && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512cd") &&
             __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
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

namespace {

const SweepKernelFunctions& FunctionsOf(SweepKernel kernel) noexcept {
  switch (kernel) {
    case SweepKernel::kX86_64V4:
      return SweepKernelX86_64V4();
    case SweepKernel::kX86_64V3:
      return SweepKernelX86_64V3();
    case SweepKernel::kBaseline:
      break;
  }
  return SweepKernelBaseline();
}

}  // namespace

SweepBlockFunction SweepBlockOf(SweepKernel kernel) noexcept { return FunctionsOf(kernel).block; }

SweepFiguresFunction SweepFiguresOf(SweepKernel kernel) noexcept {
  return FunctionsOf(kernel).figures;
}

PrepareBlockFunction PrepareBlockOf(SweepKernel kernel) noexcept {
  return FunctionsOf(kernel).prepare;
}

ReadBlockFunction ReadBlockOf(SweepKernel kernel) noexcept { return FunctionsOf(kernel).read; }

}  // namespace mpcorb
