#pragma once

#include <QString>

#include <string_view>

namespace mpcorb {

// Catalogue bytes as the window shows them: one Latin-1 character a byte.
inline QString Latin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace mpcorb
