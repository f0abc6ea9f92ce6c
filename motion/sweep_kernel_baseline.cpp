// The sweep's kernel for any x86-64 processor.
#include "motion/sweep_kernel_body.h"

namespace mpcorb {

void SweepBlockBaseline(const SweepFrame& frame, const SweepInput& input, std::size_t first,
                        std::size_t count, SweepBlockOutput& output) {
  SweepBlockBody(frame, input, first, count, SweepFigures{}, output);
}

void SweepFiguresBaseline(const SweepFrame& frame, const SweepInput& input, std::size_t first,
                          std::size_t count, SweepFigures wanted, SweepBlockOutput& output) {
  SweepBlockBody(frame, input, first, count, wanted, output);
}

void PrepareBlockBaseline(const RecordElementsBlock& block, std::size_t count, double cosObliquity,
                          double sinObliquity, double commonEpochTtJulianDate,
                          std::size_t first, const PreparedArrays& into) {
  PrepareBlockBody(block, count, cosObliquity, sinObliquity, commonEpochTtJulianDate, first, into);
}

}  // namespace mpcorb
