#include "tools/probe_escape.h"

namespace mpcorb::probe {

std::string Escape(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      case '\0': escaped += "\\0"; break;
      default:
        if (code < 32 || code >= 127) {
          escaped += "\\x";
          escaped += kHexDigits[code >> 4];
          escaped += kHexDigits[code & 0xF];
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

}  // namespace mpcorb::probe
