#pragma once

#include <span>
#include <string_view>

namespace mpcorb::probe {

// `catalogue-probe find [--time] FILE [TEXT...]`: loads FILE as the Load command
// does and searches each TEXT as the Search command does. `arguments` are those
// after the verb. Returns the process's exit code.
int RunFind(std::span<const std::string_view> arguments);

}  // namespace mpcorb::probe
