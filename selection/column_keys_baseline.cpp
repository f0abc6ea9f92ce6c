// The keys' loops for any x86-64: its build options are this file's.
#include "selection/column_keys.h"
#include "selection/column_keys_body.h"

namespace mpcorb {

bool MakeKeysBaseline(const double* values, std::size_t count, int decimals,
                      std::uint32_t* keys) {
  return MakeKeysBody(values, count, decimals, keys);
}

}  // namespace mpcorb
