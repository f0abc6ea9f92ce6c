#pragma once

#include <string>
#include <string_view>

namespace mpcorb::probe {

// A text as the probe prints it: backslash as \\, TAB \t, CR \r, LF \n, NUL \0,
// every other byte below 32, 127 and every byte from 128 on as \xHH.
std::string Escape(std::string_view text);

}  // namespace mpcorb::probe
