#pragma once

#include <QString>

#include <filesystem>
#include <vector>

class QUrl;

namespace mpcorb {

// Between the names the window shows and the paths the system knows. On POSIX
// systems a path is bytes, which Qt shows as UTF-8: a byte that is no UTF-8
// ("caf\xE9.dat", a Latin-1 name) shows as U+FFFD, and Qt's encodeName cannot
// give the byte back. On Windows a path is UTF-16, as a QString: nothing is
// lost either way. One source for each defines these.

// The path that `name`, as the window shows it, stands for. On POSIX systems
// its UTF-8 bytes; where those name nothing and the name shows U+FFFD, each
// such part of it is looked up among its folder's entries and taken where
// exactly one shows alike.
std::filesystem::path FileSystemPath(const QString& name);

// How the window shows `path`.
QString ShownName(const std::filesystem::path& path);

// The local file a URL names (a dropped file); on POSIX systems its bytes as
// the URL's percent-encoding carries them.
std::filesystem::path LocalFilePath(const QUrl& url);

// The program's arguments once Qt has taken its own options out of them, each
// as the system gave it: on POSIX systems the bytes of argv (as QApplication
// left it), on Windows the UTF-16 command line Qt reads, of which argv holds
// only the ANSI code page's form.
std::vector<std::filesystem::path> ProgramArguments(int argc, const char* const* argv);

}  // namespace mpcorb
