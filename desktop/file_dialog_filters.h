#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

// The file dialogs' name filters, Qt's and Windows' alike: what the user reads
// is the caption with the patterns in brackets.
namespace mpcorb {

struct NameFilter {
  const char* caption;
  const char* patterns;  // separated by blanks
};

// What the Open dialog offers.
inline constexpr std::array<NameFilter, 2> kCatalogueNameFilters = {{
    {"MPCORB catalogues", "*.DAT *.dat *.txt *.gz"},
    {"All files", "*"},
}};
// What the orbit picture and the table of places are saved as.
inline constexpr std::array<NameFilter, 2> kPictureNameFilters = {{
    {"PNG pictures", "*.png"},
    {"All files", "*"},
}};
inline constexpr std::array<NameFilter, 2> kTableNameFilters = {{
    {"CSV files", "*.csv"},
    {"All files", "*"},
}};

// The filters as Qt's file dialog takes them.
inline QStringList QtNameFilters(std::span<const NameFilter> filters) {
  QStringList texts;
  for (const NameFilter& filter : filters) {
    texts << QStringLiteral("%1 (%2)").arg(QLatin1StringView(filter.caption),
                                          QLatin1StringView(filter.patterns));
  }
  return texts;
}

}  // namespace mpcorb
