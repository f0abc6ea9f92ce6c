#include "desktop/file_system_path.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

namespace mpcorb {

std::filesystem::path FileSystemPath(const QString& name) {
  return std::filesystem::path(name.toStdWString());
}

QString ShownName(const std::filesystem::path& path) {
  return QString::fromStdWString(path.native());
}

std::filesystem::path LocalFilePath(const QUrl& url) { return FileSystemPath(url.toLocalFile()); }

std::vector<std::filesystem::path> ProgramArguments(int, const char* const*) {
  std::vector<std::filesystem::path> arguments;
  for (const QString& argument : QCoreApplication::arguments()) {
    arguments.push_back(FileSystemPath(argument));
  }
  return arguments;
}

}  // namespace mpcorb
