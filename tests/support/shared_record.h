#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace mpcorb::testing {

// The line of the real catalogue excerpt `file` in `folder` that begins with
// `start` (a record's packed number); empty where the excerpt or the line is
// absent, so that the test skips.
inline std::string SharedRecord(const std::filesystem::path& folder, const std::string& file,
                                const std::string& start) {
  std::ifstream in(folder / file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

}  // namespace mpcorb::testing
