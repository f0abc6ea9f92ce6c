#pragma once

#include <span>
#include <string_view>

namespace mpcorb::probe {

// What the probe prints of each record found, after its index.
enum class MatchTexts {
  kFields,   // `find`: the twelve fields, as the window shows them
  kDetails,  // `details`: the seventeen further texts, the epoch as its date alone
};

// `catalogue-probe find|details [--time] FILE [TEXT...]`: loads FILE as the Load
// command does and searches each TEXT as the Search command does. `arguments`
// are those after the verb. Returns the process's exit code.
int RunFind(std::span<const std::string_view> arguments, MatchTexts shown = MatchTexts::kFields);

}  // namespace mpcorb::probe
