#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "decoding/record_list.h"
#include "tests/support/temp_folder.h"

namespace mpcorb::testing {

// The whole content of `path`; empty where it cannot be read.
std::string ReadFile(const std::string& path);

// The lines of `records`, copied.
std::vector<std::string> LinesOf(const RecordList& records);

// The lines of `text` by the catalogue's rules, one byte at a time, as a check on
// the splitter: the first NUL ends the text; CR LF, a lone CR and LF each end a
// line; a break at the very end adds no empty line; a byte order mark at the very
// start is no part of the first line.
std::vector<std::string> ExpectedLines(std::string_view text);

// Runs `body` in a child process and returns the number it returns, or -1 where
// the child did not end normally (a crash, a signal, an exception). For tests
// that change limits or user ids.
int RunInChild(const std::function<int()>& body);

// Whether the tests run under a sanitizer, which reserves more address space than
// any address-space limit a test would set leaves.
bool UnderSanitizer();

// The folder of the real catalogue excerpts.
const std::filesystem::path& RealDataFolder();

}  // namespace mpcorb::testing
