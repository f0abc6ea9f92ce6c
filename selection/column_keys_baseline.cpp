// The keys' loops for any x86-64: its build options are this file's.
#include "selection/column_keys.h"
#include "selection/column_keys_body.h"

namespace mpcorb {

MPCORB_KEY_LOOPS_OF_LEVEL(Baseline)

}  // namespace mpcorb
