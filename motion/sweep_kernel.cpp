/*
 * Picks the build of the sweep's functions that a processor can run and hands out its members one
 * at a time.
 */
#include "motion/sweep_kernel.h"

#include "text/processor_level.h"

namespace mpcorb {

bool Supports(SweepKernel kernel) noexcept {
  switch (kernel) {
    case SweepKernel::kBaseline:
      return true;
    case SweepKernel::kX86_64V3:
      return RunsX86_64V3();
    case SweepKernel::kX86_64V4:
      return RunsX86_64V4();
  }
  return false;
}

SweepKernel BestSweepKernel() noexcept {
  // Tried from the most demanding level down. The static is initialised once, even when several
  // threads call first.
  static const SweepKernel best = Supports(SweepKernel::kX86_64V4)   ? SweepKernel::kX86_64V4
                                  : Supports(SweepKernel::kX86_64V3) ? SweepKernel::kX86_64V3
                                                                     : SweepKernel::kBaseline;
  return best;
}

namespace {

// Does not ask whether the processor supports `kernel`: a caller must pass BestSweepKernel() or
// check Supports first, or it may get instructions the processor cannot execute. Baseline also
// serves a value outside the enumerators.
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
