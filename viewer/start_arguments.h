#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mpcorb {

// The catalogue named on the command line, from the program's arguments once
// Qt has taken its own options out: the first argument that is no option, or
// the one after a "--" that ends the options. Further paths are ignored, and
// so are options the viewer does not know. Empty where no path is given.
std::optional<QString> CataloguePathArgument(const QStringList& arguments);

}  // namespace mpcorb
