#include "text/processor_level.h"

namespace mpcorb {

// A processor with these has the rest of its level (LZCNT, MOVBE, F16C with
// AVX2; every x86-64-v4 processor is one of x86-64-v3). The levels' own names
// are GCC's alone.
bool RunsX86_64V3() noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();  // needed where this runs before main
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

bool RunsX86_64V4() noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  return RunsX86_64V3() && __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512cd") &&
         __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
#else
  return false;
#endif
}

}  // namespace mpcorb
