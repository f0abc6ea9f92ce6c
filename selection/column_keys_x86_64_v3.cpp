// The keys' loops for x86-64-v3 (AVX2): its build options are this file's.
#include "selection/column_keys.h"
#include "selection/column_keys_body.h"

namespace mpcorb {

MPCORB_KEY_LOOPS_OF_LEVEL(X86_64V3)

}  // namespace mpcorb
