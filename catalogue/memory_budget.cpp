#include "catalogue/memory_budget.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mpcorb {
namespace {

// AvailableMemory() is the system's: available_memory_linux.cpp and
// available_memory_windows.cpp.
constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// The first line of the small text file at `path`; none where it cannot be read.
std::optional<std::string> FirstLine(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) return std::nullopt;
  return line;
}

// A count of bytes in a cgroup file: a decimal number, or "max" for no limit.
std::uint64_t CgroupBytes(const std::filesystem::path& path) {
  const std::optional<std::string> line = FirstLine(path);
  if (!line || line->empty() || *line == "max") return kUnknown;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(line->c_str(), &end, 10);
  return end == line->c_str() ? kUnknown : value;
}

// The value of `key` in a cgroup's memory.stat ("inactive_file 4096" lines); 0
// where the file or the key is missing.
std::uint64_t StatValue(const std::filesystem::path& path, std::string_view key) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ' ') {
      return std::strtoull(line.c_str() + key.size() + 1, nullptr, 10);
    }
  }
  return 0;
}

// A field of mountinfo as written there: blank, tab, newline and backslash as \ooo.
std::string Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool octal =
        field[i] == '\\' && i + 3 < field.size() &&
        field.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos;
    if (octal) {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

// Whether the comma-separated `list` holds `item`.
bool ListHolds(std::string_view list, std::string_view item) {
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    if (list.substr(start, comma - start) == item) return true;
    start = comma + 1;
  }
  return false;
}

// One cgroup hierarchy that holds the memory controller: where it is mounted and
// which of its groups is mounted there.
struct MemoryHierarchy {
  bool v2;
  std::string mountRoot;
  std::filesystem::path mountPoint;
};

std::vector<MemoryHierarchy> MemoryHierarchies(const std::filesystem::path& mountinfo) {
  std::vector<MemoryHierarchy> found;
  std::ifstream file(mountinfo);
  for (std::string line; std::getline(file, line);) {
    // ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint, word;
    fields >> id >> parent >> device >> root >> mountPoint;
    while (fields >> word && word != "-") {
    }
    std::string type, source, superOptions;
    fields >> type >> source >> superOptions;
    const bool v1Memory = type == "cgroup" && ListHolds(superOptions, "memory");
    if (type == "cgroup2" || v1Memory) {
      found.push_back({type == "cgroup2", Unescaped(root), Unescaped(mountPoint)});
    }
  }
  return found;
}

// The lines of this process's /proc/self/cgroup: ID:CONTROLLERS:PATH, one a hierarchy.
std::vector<std::string> OwnGroupLines(const std::filesystem::path& cgroupFile) {
  std::vector<std::string> lines;
  std::ifstream file(cgroupFile);
  for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
  return lines;
}

// The group of this process in the hierarchy of the memory controller (v1) or in
// the unified one (v2), from the lines of /proc/self/cgroup.
std::optional<std::string> OwnGroup(const std::vector<std::string>& cgroupLines, bool v2) {
  for (const std::string& line : cgroupLines) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string_view controllers =
        std::string_view(line).substr(first + 1, second - first - 1);
    const bool matches = v2 ? line.compare(0, second, "0:") == 0 : ListHolds(controllers, "memory");
    if (matches) return line.substr(second + 1);
  }
  return std::nullopt;
}

// The least a group or one above it, up to the mount point, leaves under its limit.
std::uint64_t LeftInGroups(const MemoryHierarchy& hierarchy, const std::string& group,
                           const std::filesystem::path& root) {
  const std::string& mounted = hierarchy.mountRoot;
  // The group must lie at or under the group mounted there.
  const bool under = mounted == "/" || group == mounted ||
                     (group.starts_with(mounted) && group[mounted.size()] == '/');
  // A group outside this process's cgroup namespace shows as a path up from its root.
  if (!under || group.find("/..") != std::string::npos) return kUnknown;
  const std::filesystem::path top = root / hierarchy.mountPoint.relative_path();
  const std::filesystem::path below =
      std::filesystem::path(group.substr(mounted == "/" ? 0 : mounted.size())).relative_path();
  std::filesystem::path folder = top;
  if (!below.empty()) folder /= below;
  const char* const limitName = hierarchy.v2 ? "memory.max" : "memory.limit_in_bytes";
  const char* const usageName = hierarchy.v2 ? "memory.current" : "memory.usage_in_bytes";
  // The usage counts the page cache too, a catalogue just read or copied
  // included. The kernel takes its inactive part back before it refuses memory,
  // so that part is left to take, as container tools count it.
  const std::string_view reclaimableName = hierarchy.v2 ? "inactive_file" : "total_inactive_file";
  std::uint64_t least = kUnknown;
  for (;;) {
    const std::uint64_t limit = CgroupBytes(folder / limitName);
    if (limit != kUnknown) {
      std::uint64_t usage = CgroupBytes(folder / usageName);
      if (usage != kUnknown) {
        usage -= std::min(usage, StatValue(folder / "memory.stat", reclaimableName));
        least = std::min(least, limit > usage ? limit - usage : 0);
      }
    }
    if (folder == top || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return least;
}

}  // namespace

std::uint64_t CgroupMemoryLeft(const std::filesystem::path& procSelf,
                               const std::filesystem::path& root) noexcept {
  try {
    std::uint64_t least = kUnknown;
    const std::vector<std::string> cgroupLines = OwnGroupLines(procSelf / "cgroup");
    for (const MemoryHierarchy& hierarchy : MemoryHierarchies(procSelf / "mountinfo")) {
      const std::optional<std::string> group = OwnGroup(cgroupLines, hierarchy.v2);
      if (group) least = std::min(least, LeftInGroups(hierarchy, *group, root));
    }
    return least;
  } catch (...) {
    // Reading a few small files can fail only for want of memory: no limit is known then.
    return kUnknown;
  }
}

void MemoryBudget::Take(std::uint64_t bytes) {
  if (bytes > Left()) throw std::bad_alloc();
  taken_ += bytes;
}

}  // namespace mpcorb
