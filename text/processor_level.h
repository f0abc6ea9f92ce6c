#pragma once

// Which x86-64 levels this processor runs, for the loops built once for each
// (the columns read in vectors here, the keys' loops and the sweep's kernels
// above): the features each level's build may use, as clang names them too.
// False for every level on other processors.
namespace mpcorb {

bool RunsX86_64V3() noexcept;  // AVX2, FMA, BMI, BMI2
bool RunsX86_64V4() noexcept;  // x86-64-v3 and AVX-512 F, BW, CD, DQ, VL

}  // namespace mpcorb
