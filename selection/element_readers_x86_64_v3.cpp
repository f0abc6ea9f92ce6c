// The readers for x86-64-v3 (AVX2, with SSE4.1 below it): its build options
// are this file's.
#include "selection/element_readers_body.h"

namespace mpcorb {

const ElementReaders& ElementReadersX86_64V3() noexcept { return kThisBuild; }

}  // namespace mpcorb
