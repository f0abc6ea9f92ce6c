#include "loading_test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "tests/support/test_system.h"

namespace mpcorb::testing {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> LinesOf(const RecordList& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) lines.emplace_back(records[i]);
  return lines;
}

std::vector<std::string> ExpectedLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    if (byte == '\r' || byte == '\n') {
      lines.push_back(line);
      line.clear();
      if (byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    } else {
      line += byte;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int RunInChild(const std::function<int()>& body) {
  const ChildResult child = RunInChild([&body] { return std::to_string(body()); });
  return child.exited && child.exitCode == 0 ? std::stoi(child.output) : -1;
}

bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

const std::filesystem::path& RealDataFolder() {
  static const std::filesystem::path folder = MPCORB_SHARED_DATA_DIR;
  return folder;
}

}  // namespace mpcorb::testing
