#pragma once

#include <QString>

#include <filesystem>

class QUrl;

namespace mpcorb {

// Between the names the window shows and the paths the file system knows. On
// POSIX systems a path is bytes, which Qt shows as UTF-8: a byte that is no
// UTF-8 ("caf\xE9.dat", a Latin-1 name) shows as U+FFFD, and Qt's encodeName
// cannot give the byte back.

// The path that `name`, as the window shows it, stands for: its UTF-8 bytes;
// where those name nothing and the name shows U+FFFD, each such part of it is
// looked up among its folder's entries and taken where exactly one shows alike.
std::filesystem::path FileSystemPath(const QString& name);

// How the window shows `path`.
QString ShownName(const std::filesystem::path& path);

// The local file a URL names (a dropped file), its bytes kept as the URL's
// percent-encoding carries them.
std::filesystem::path LocalFilePath(const QUrl& url);

}  // namespace mpcorb
