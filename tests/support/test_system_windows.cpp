// Windows has no FIFOs, UNIX socket files, endless devices, user ids to drop
// to, resource limits or fork: what needs them throws Unsupported, and a child
// process is started with CreateProcessW.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <system_error>
#include <thread>
#include <utility>

#include "tests/support/test_system.h"

namespace mpcorb::testing {
namespace {

// A handle, closed when it goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) noexcept : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Handle() { reset(); }
  HANDLE get() const noexcept { return handle_; }
  void reset() noexcept {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

[[noreturn]] void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

// `argument` as CommandLineToArgvW gives it back: quoted where it is empty or
// holds a blank or a quote, backslashes doubled only before a quote.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t character : argument) {
    if (character == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += character;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::wstring UpperName(std::wstring_view variable) {
  std::wstring name(variable.substr(0, variable.find(L'=', 1)));
  std::transform(name.begin(), name.end(), name.begin(), std::towupper);
  return name;
}

// This process's environment with `changes` over it, as CreateProcessW takes it.
std::wstring EnvironmentBlock(const std::vector<std::string>& changes) {
  std::vector<std::wstring> variables;
  for (const std::string& change : changes) variables.push_back(Wide(change));
  const LPWCH block = ::GetEnvironmentStringsW();
  for (const wchar_t* variable = block; *variable != L'\0'; variable += wcslen(variable) + 1) {
    const std::wstring name = UpperName(variable);
    const bool replaced = std::any_of(variables.begin(), variables.end(),
                                      [&](const std::wstring& set) { return UpperName(set) == name; });
    if (!replaced) variables.emplace_back(variable);
  }
  ::FreeEnvironmentStringsW(block);
  std::wstring text;
  for (const std::wstring& variable : variables) text += variable + L'\0';
  return text + L'\0';
}

// The read end of a pipe whose write end the child inherits.
struct ChildPipe {
  Handle read;
  Handle write;
  ChildPipe() {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherited, 0)) ThrowLastError("CreatePipe");
    read = Handle(readEnd);
    write = Handle(writeEnd);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  }
};

// Reads `pipe` to its end on a thread of its own, so that neither pipe fills.
std::thread Drain(const Handle& pipe, std::string& into) {
  return std::thread([&pipe, &into] {
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(pipe.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
      into.append(buffer, got);
    }
  });
}

}  // namespace

void MakeFifo(const std::filesystem::path&) { throw Unsupported("Windows has no FIFOs"); }

void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code failure;
  if (std::filesystem::is_directory(target)) {
    std::filesystem::create_directory_symlink(target, link, failure);
  } else {
    std::filesystem::create_symlink(target, link, failure);
  }
  if (failure) {
    throw Unsupported("no symbolic link made (" + failure.message() +
                      "): Windows lets few users make them, and wine makes none");
  }
}

void MakeSocketFile(const std::filesystem::path&) {
  throw Unsupported("the Windows build makes no UNIX socket files");
}

std::filesystem::path PathOfUtf8(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  const int length =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length == 0 && size > 0) {
    throw Unsupported("Windows names files in UTF-16, which bytes that are no UTF-8 are not");
  }
  return Wide(utf8);
}

void CheckFileNameAllowed(const std::filesystem::path& path) {
  const std::wstring& name = path.native();
  if (std::any_of(name.begin(), name.end(), [](wchar_t unit) { return unit < 32; })) {
    throw Unsupported("Windows allows no control characters in file names");
  }
}

std::filesystem::path Device(std::string_view linuxName) {
  if (linuxName == "null") return L"NUL";
  throw Unsupported("Windows has no device like /dev/" + std::string(linuxName));
}

void TakeAwayReadRight(const std::filesystem::path&) {
  throw Unsupported("Windows keeps the right to read in access lists, which wine does not enforce");
}

int OpenForWritingOnly(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_WRONLY | _O_BINARY);
}

bool RunsAsRoot() { return false; }

bool DropPrivileges() { return false; }

const char* NoLocaleOfTheCallersChoice() {
  return "a Windows program takes the user's locale, whatever its environment says";
}

const char* NoResourceLimits() { return "Windows has no resource limits (rlimit)"; }

bool LimitAddressSpace(std::uint64_t) { return false; }

bool LimitDataSize(std::uint64_t) { return false; }

ChildResult RunInChild(const std::function<std::string()>& job, std::chrono::seconds) {
  ChildResult result;
  result.exited = true;
  try {
    result.output = job();
    result.exitCode = 0;
  } catch (const std::exception& failure) {
    result.output = std::string("uncaught: ") + failure.what();
    result.exitCode = 3;
  }
  return result;
}

ChildResult RunProgram(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments, const ProgramOptions& options) {
  if (options.setUp) throw Unsupported("Windows starts a program without fork and exec");
  std::wstring commandLine = Quoted(std::filesystem::absolute(program).make_preferred().wstring());
  for (const std::string& argument : arguments) commandLine += L' ' + Quoted(Wide(argument));
  std::wstring environment = EnvironmentBlock(options.environment);

  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const Handle input(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inherited, OPEN_EXISTING, 0, nullptr));
  ChildPipe output;
  ChildPipe errors;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.write.get();
  startup.hStdError = errors.write.get();
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &started)) {
    ThrowLastError("CreateProcessW");
  }
  const Handle process(started.hProcess);
  const Handle thread(started.hThread);
  // Only the child holds the write ends now: the pipes end when it does.
  output.write.reset();
  errors.write.reset();

  ChildResult result;
  std::thread outputReader = Drain(output.read, result.output);
  std::thread errorsReader = Drain(errors.read, result.errors);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(options.watchdog).count();
  if (::WaitForSingleObject(process.get(), static_cast<DWORD>(milliseconds)) == WAIT_TIMEOUT) {
    result.timedOut = true;
    ::TerminateProcess(process.get(), 1);
    ::WaitForSingleObject(process.get(), INFINITE);
  }
  outputReader.join();
  errorsReader.join();
  DWORD code = 0;
  if (!result.timedOut && ::GetExitCodeProcess(process.get(), &code)) {
    result.exited = true;
    result.exitCode = static_cast<int>(code);
  }
  return result;
}

}  // namespace mpcorb::testing
