#include "catalogue/path_text.h"

namespace mpcorb {

std::string PathText(const std::filesystem::path& path) {
#if defined(_WIN32)
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.native();
#endif
}

}  // namespace mpcorb
