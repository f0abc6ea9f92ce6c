#include "desktop/file_system_path.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string>
#include <system_error>

namespace mpcorb {
namespace {

std::filesystem::path FromBytes(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool NamesSomething(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

// The one entry of `folder` that shows as `shown`; none where no entry or more
// than one does.
std::optional<std::filesystem::path> EntryShownAs(const std::filesystem::path& folder,
                                                  const QString& shown) {
  std::optional<std::filesystem::path> found;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (ShownName(entry->path().filename()) != shown) continue;
    if (found) return std::nullopt;
    found = entry->path().filename();
  }
  return found;
}

// `name` part by part, the parts that show U+FFFD looked up in the folder reached so far.
std::optional<std::filesystem::path> LookedUp(const QString& name) {
  std::filesystem::path path = name.startsWith(u'/') ? "/" : ".";
  for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
    if (!part.contains(QChar::ReplacementCharacter)) {
      path /= FromBytes(QFile::encodeName(part));
      continue;
    }
    const std::optional<std::filesystem::path> entry = EntryShownAs(path, part);
    if (!entry) return std::nullopt;
    path /= *entry;
  }
  return name.startsWith(u'/') ? path : path.lexically_relative(".");
}

}  // namespace

std::filesystem::path FileSystemPath(const QString& name) {
  std::filesystem::path path = FromBytes(QFile::encodeName(name));
  if (NamesSomething(path) || !name.contains(QChar::ReplacementCharacter)) return path;
  return LookedUp(name).value_or(std::move(path));
}

QString ShownName(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path LocalFilePath(const QUrl& url) {
  // A file on another machine's share is named as Qt names it.
  if (!url.host().isEmpty()) return FileSystemPath(url.toLocalFile());
  return FromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

std::vector<std::filesystem::path> ProgramArguments(int argc, const char* const* argv) {
  return std::vector<std::filesystem::path>(argv, argv + argc);
}

}  // namespace mpcorb
