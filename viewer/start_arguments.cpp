#include "viewer/start_arguments.h"

namespace mpcorb {

std::optional<QString> CataloguePathArgument(const QStringList& arguments) {
  bool optionsEnded = false;
  // The first argument is the program's own name.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded && argument == u"--") {
      optionsEnded = true;
    } else if (optionsEnded || !argument.startsWith(u'-')) {
      return argument;
    }
  }
  return std::nullopt;
}

}  // namespace mpcorb
