#pragma once

#include <span>
#include <string_view>

namespace mpcorb::probe {

// What the probe prints for each text.
enum class MatchTexts {
  kFields,       // `find`: the record found, its index and twelve fields as the window shows them
  kDetails,      // `details`: the same with the seventeen further texts, the epoch as its date
  kSuggestions,  // `suggest`: the index and entry of each suggestion, in list order
};

// What the Search command searches for when `typed` is typed into the search
// field: as many characters as it holds, without the blanks and control
// characters at either end.
std::string_view SearchTextOf(std::string_view typed);

// `catalogue-probe find|details|suggest [--time] FILE [TEXT...]`: loads FILE as
// the Load command does, then searches each TEXT as the Search command does, or
// lists what the search field suggests for it as typed; "-" where nothing is
// found. `find` and `details` first print how many lines loaded. `arguments`
// are those after the verb. Returns the process's exit code.
int RunFind(std::span<const std::string_view> arguments, MatchTexts shown = MatchTexts::kFields);

}  // namespace mpcorb::probe
