#include "laid_out_vector.h"

namespace mpcorb {

// The features of x86-64-v3 as the sweep's kernels ask for them.
bool RunsLaidOutVectorBuild() noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

}  // namespace mpcorb
