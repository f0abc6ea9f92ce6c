#pragma once

#include <string>
#include <vector>

#include "position/sky_result.h"

// A table of places as text: the header and one line a row, the cells apart.
namespace mpcorb {

// The captions of the table's columns, azimuth and altitude only with a site.
std::vector<std::string> TableCaptions(bool withSite);

// The cells of one row in the captions' order: the time, then the figures
// with `decimalSeparator`; a row without a place has its reason after the time.
std::vector<std::string> TableCells(const TableRow& row, bool withSite, char decimalSeparator);

// The whole table, the header first, a line feed after each line: TAB between
// the cells for a paste into a spreadsheet, the figures with the user's
// decimal separator.
std::string TabSeparatedTable(const PlaceTable& table, char decimalSeparator);

// The same as CSV (RFC 4180): commas between the cells, CR LF after each line,
// figures with a point, cells with a comma or a quote quoted.
std::string CommaSeparatedTable(const PlaceTable& table);

}  // namespace mpcorb
