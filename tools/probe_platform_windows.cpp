// On Windows `argv` is in the ANSI code page, where most names cannot be
// written: the arguments are read from the wide command line instead and
// carried as UTF-8. The C runtime's text mode would turn LF into CR LF on
// output and drop CR on input: the standard streams are set to binary.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>

#include "tools/probe_platform.h"

namespace mpcorb::probe {
namespace {

struct LocalFreer {
  void operator()(LPWSTR* block) const noexcept { ::LocalFree(block); }
};

std::string Utf8(const wchar_t* wide) {
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string text(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
  text.pop_back();  // the terminating NUL
  return text;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int, char**) {
  for (FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreer> wide(
      ::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  for (int i = 1; wide && i < count; ++i) arguments.push_back(Utf8(wide.get()[i]));
  return arguments;
}

std::filesystem::path ArgumentPath(std::string_view argument) {
  return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

}  // namespace mpcorb::probe
