/*
 * Chooses the set of line readers once, on first call, and returns that same set afterwards.
 */
#include "selection/element_readers.h"

#include "text/processor_level.h"

namespace mpcorb {

const ElementReaders& BestElementReaders() noexcept {
  static const ElementReaders& best =
      RunsX86_64V3() ? ElementReadersX86_64V3() : ElementReadersBaseline();
  return best;
}

}  // namespace mpcorb
