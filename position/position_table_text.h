#pragma once

#include <string>
#include <vector>

#include "position/sky_result.h"

// A table of places as text: the header and one line a row, the cells apart.
namespace mpcorb {

// The captions of the table's columns: the local time only where the table
// has one, azimuth and altitude only with a site.
std::vector<std::string> TableCaptions(const PlaceTable& table);

// How many decimals the distances get: all the table holds, as the copy and
// the CSV give them, or the six the screen shows.
enum class TableDigits { kAll, kShown };

// The cells of row `index` in the captions' order: the time (" UT" after it
// before 1960), then the figures with `decimalSeparator`; a row without a
// place has its reason after the time.
std::vector<std::string> TableCells(const PlaceTable& table, std::size_t index,
                                    char decimalSeparator, TableDigits digits);

// The whole table, the header first, a line feed after each line: TAB between
// the cells for a paste into a spreadsheet, the figures with the user's
// decimal separator.
std::string TabSeparatedTable(const PlaceTable& table, char decimalSeparator);

// The same as CSV (RFC 4180): commas between the cells, CR LF after each line,
// figures with a point, cells with a comma or a quote quoted.
std::string CommaSeparatedTable(const PlaceTable& table);

}  // namespace mpcorb
