// Placeholder until the search lands: finds nothing.
#include "viewer/record_search.h"

namespace mpcorb {
std::optional<std::size_t> FindRecord(const RecordList&, std::string_view, const NameComparison&) {
  return std::nullopt;
}
}  // namespace mpcorb
