// Placeholder until the find verb lands.
#include "tools/probe_find.h"

#include <iostream>

namespace mpcorb::probe {
int RunFind(std::span<const std::string_view>) {
  std::cerr << "find: not yet available\n";
  return 2;
}
}  // namespace mpcorb::probe
