#pragma once

#include <stdexcept>

namespace mpcorb {

// A catalogue that could not be read; what() is the message the user is shown
// (before the failure report adds its full stop).
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace mpcorb
