/*
 * Looks fields up by scanning in order; the first exact match wins.
 */
#include "selection/field.h"

namespace mpcorb {

const ObjectField* FieldRegistry::Find(std::string_view name) const noexcept {
  for (const ObjectField& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace mpcorb
