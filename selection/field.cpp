#include "selection/field.h"

namespace mpcorb {

const Field* FieldRegistry::Find(std::string_view name) const noexcept {
  for (const Field& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace mpcorb
