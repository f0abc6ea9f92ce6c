// The keys' loops for x86-64-v3 (AVX2): its build options are this file's.
#include "selection/column_keys.h"
#include "selection/column_keys_body.h"

namespace mpcorb {

bool MakeKeysX86_64V3(const double* values, std::size_t count, int decimals,
                      std::uint32_t* keys) {
  return MakeKeysBody(values, count, decimals, keys);
}

void MarkRangeX86_64V3(const std::uint32_t* keys, std::size_t count, std::uint32_t low,
                       std::uint32_t high, unsigned char* marks) {
  MarkRangeBody(keys, count, low, high, marks);
}

}  // namespace mpcorb
