#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// A failed property is a finding like a crash: it prints what was expected and
// aborts, so libFuzzer keeps the input as a crash artifact and exits non-zero.
namespace mpcorb::fuzz {

// Prints `text` with every byte outside printable ASCII as \xHH, so that a
// finding's detail survives a terminal.
inline void PrintEscaped(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127 && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", code);
    }
  }
}

[[noreturn]] inline void PropertyFailed(const char* property, std::string_view detail) {
  std::fprintf(stderr, "\nproperty failed: %s\n  [", property);
  PrintEscaped(detail);
  std::fprintf(stderr, "]\n");
  std::abort();
}

inline void Require(bool holds, const char* property, std::string_view detail = {}) {
  if (!holds) PropertyFailed(property, detail);
}

inline std::string_view AsText(const unsigned char* data, std::size_t size) noexcept {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace mpcorb::fuzz
