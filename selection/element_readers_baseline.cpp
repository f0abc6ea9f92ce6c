// The readers for any x86-64: its build options are this file's.
#include "selection/element_readers_body.h"

namespace mpcorb {

const ElementReaders& ElementReadersBaseline() noexcept { return kThisBuild; }

}  // namespace mpcorb
