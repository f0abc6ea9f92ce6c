// The keys' loops for any x86-64: its build options are this file's.
#include "selection/column_keys.h"
#include "selection/column_keys_body.h"

namespace mpcorb {

bool MakeKeysBaseline(const double* values, std::size_t count, int decimals,
                      std::uint32_t* keys) {
  return MakeKeysBody(values, count, decimals, keys);
}

void MarkRangeBaseline(const std::uint32_t* keys, std::size_t count, std::uint32_t low,
                       std::uint32_t high, unsigned char* marks) {
  MarkRangeBody(keys, count, low, high, marks);
}

}  // namespace mpcorb
