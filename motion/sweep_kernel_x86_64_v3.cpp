// The sweep's kernel for x86-64-v3 (AVX2, FMA): its build options are this file's.
#include "motion/sweep_kernel_body.h"

namespace mpcorb {

void SweepBlockX86_64V3(const SweepFrame& frame, const SweepInput& input, std::size_t first,
                        std::size_t count, SweepBlockOutput& output) {
  SweepBlockBody(frame, input, first, count, SweepFigures{}, output);
}

void SweepFiguresX86_64V3(const SweepFrame& frame, const SweepInput& input, std::size_t first,
                          std::size_t count, SweepFigures wanted, SweepBlockOutput& output) {
  SweepBlockBody(frame, input, first, count, wanted, output);
}

void PrepareBlockX86_64V3(const RecordElementsBlock& block, std::size_t count, double cosObliquity,
                          double sinObliquity, double commonEpochTtJulianDate,
                          std::size_t first, const PreparedArrays& into) {
  PrepareBlockBody(block, count, cosObliquity, sinObliquity, commonEpochTtJulianDate, first, into);
}

}  // namespace mpcorb
