#pragma once

#include <QString>
#include <QStringList>

namespace mpcorb {

// What the command line asks for before any window is made: to start, or the
// help or the version on standard output and an end with 0, or a fault on
// standard error and an end with 2. Qt's own options (-platform, -style ...)
// are known and left to Qt.
struct StartRequest {
  enum class Kind { kStart, kHelp, kVersion, kFault };
  Kind kind = Kind::kStart;
  QString text;  // what to print, ending in a line break; empty to start
};

// Reads `arguments`, the program's name first, as QCommandLineParser does.
StartRequest ReadStartOptions(const QStringList& arguments);

}  // namespace mpcorb
