#pragma once

#include <span>
#include <string>
#include <string_view>

namespace mpcorb::probe {

// What the probe prints for each text.
enum class MatchTexts {
  kFields,       // `find`: the record found, its index and twelve fields as the window shows them
  kDetails,      // `details`: the same with the seventeen further texts, the epoch as its date
  kSuggestions,  // `suggest`: the index and entry of each suggestion, in list order
};

// What the Search command searches for when `argument` is typed into the
// search field: in UTF-8, its characters as Latin-1 bytes where they all lie in
// Latin-1 (else its bytes), as many as the field holds, without the blanks and
// control characters at either end.
std::string SearchTextOf(std::string_view argument);

// `catalogue-probe find|details|suggest [--time] FILE [TEXT...]`: loads FILE as
// the Load command does, then searches each TEXT as the Search command does, or
// lists what the search field suggests for it as typed; "-" where nothing is
// found. Each TEXT is typed as the window's field takes it: in UTF-8, its
// characters as Latin-1 bytes where they all lie in Latin-1. `find` and
// `details` first print how many lines loaded. `arguments` are those after the
// verb. Returns the process's exit code.
int RunFind(std::span<const std::string_view> arguments, MatchTexts shown = MatchTexts::kFields);

}  // namespace mpcorb::probe
