/*
 * Turns a PlaceTable into text: the captions, the cells of one row, and the whole table as
 * TAB-separated lines or CSV. TableCells serves both the screen, a row at a time, and TableText,
 * which runs through the rows for the two whole texts. TableCaptions and TableCells choose the
 * optional columns by the same two tests, the request's local time caption and withSite, so a
 * column changed in one needs the same change in the other.
 */
#include "position/position_table_text.h"

#include <string_view>

#include "position/position_text.h"
#include "text/fixed_text.h"

namespace mpcorb {
namespace {

// The figures of a table are for further use: degrees and au as numbers, not
// the sexagesimal texts of the part's fields.
std::vector<std::string> PlaceCells(const SkyPlace& place, bool withSite, char separator,
                                    TableDigits digits) {
  // An au is about 149.6 million km, so nine decimals resolve about 150 m and six about 150 km.
  const int distanceDecimals = digits == TableDigits::kAll ? 9 : 6;
  // The order is that of the captions after the times. A missing magnitude leaves an empty cell,
  // so the figures after it keep their columns. The motion goes from a minute to an hour: 0.5
  // becomes 30.0000.
  std::vector<std::string> cells = {
      RightAscensionText(place.raDeg, separator),
      DeclinationText(place.decDeg, separator),
      FixedText(place.raDeg, 6, separator),
      FixedText(place.decDeg, 6, separator),
      FixedText(place.deltaAu, distanceDecimals, separator),
      FixedText(place.sunDistanceAu, distanceDecimals, separator),
      FixedText(place.elongationDeg, 4, separator),
      FixedText(place.phaseAngleDeg, 4, separator),
      place.magnitudeV ? FixedText(*place.magnitudeV, 2, separator) : std::string(),
      FixedText(place.motionArcsecPerMin * 60, 4, separator),
      FixedText(place.motionPositionAngleDeg, 2, separator),
  };
  if (withSite) {
    cells.push_back(place.azimuthDeg ? FixedText(*place.azimuthDeg, 4, separator) : "");
    cells.push_back(place.altitudeDeg ? FixedText(*place.altitudeDeg, 4, separator) : "");
  }
  return cells;
}

void AppendLine(std::string& text, const std::vector<std::string>& cells, char between,
                std::string_view end, bool quoted) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text += between;
    const std::string& cell = cells[i];
    // A quote inside a quoted cell is doubled: the caption Motion ("/h) becomes "Motion (""/h)" in
    // the CSV and stays as it is in the TAB form.
    if (quoted && cell.find_first_of(",\"\r\n") != std::string::npos) {
      text += '"';
      for (const char c : cell) {
        if (c == '"') text += '"';
        text += c;
      }
      text += '"';
    } else {
      text += cell;
    }
  }
  text += end;
}

std::string TableText(const PlaceTable& table, char between, std::string_view end,
                      char decimalSeparator, bool quoted) {
  std::string text;
  AppendLine(text, TableCaptions(table), between, end, quoted);
  for (std::size_t index = 0; index < table.rows.size(); ++index) {
    AppendLine(text, TableCells(table, index, decimalSeparator, TableDigits::kAll), between, end,
               quoted);
  }
  return text;
}

}  // namespace

std::vector<std::string> TableCaptions(const PlaceTable& table) {
  std::vector<std::string> captions = {"Time (UTC)",
                                       "RA",
                                       "Dec",
                                       "RA (deg)",
                                       "Dec (deg)",
                                       "Distance (au)",
                                       "Sun distance (au)",
                                       "Elongation (deg)",
                                       "Phase angle (deg)",
                                       "V",
                                       "Motion (\"/h)",
                                       "Motion PA (deg)"};
  if (!table.request.localTimeCaption.empty()) {
    captions.insert(captions.begin() + 1, table.request.localTimeCaption);
  }
  if (table.withSite) {
    // Seen from the site, as the part's own captions say.
    const std::size_t ra = table.request.localTimeCaption.empty() ? 1 : 2;
    // These five are renamed by position, after the insertion above: with a local time RA is
    // column 2 and the distance column 6. The Sun distance and what follows keep their captions.
    captions[ra] = "RA from the site";
    captions[ra + 1] = "Dec from the site";
    captions[ra + 2] = "RA from the site (deg)";
    captions[ra + 3] = "Dec from the site (deg)";
    captions[ra + 4] = "Distance from the site (au)";
    captions.emplace_back("Azimuth (deg)");
    captions.emplace_back("Altitude (deg)");
  }
  return captions;
}

// `index` has to be below table.rows.size().
std::vector<std::string> TableCells(const PlaceTable& table, std::size_t index,
                                    char decimalSeparator, TableDigits digits) {
  const TableRow& row = table.rows[index];
  std::vector<std::string> cells = {UtcTimeText(row.time)};
  if (TimeScaleName(row.time) == "UT") cells.front() += " UT";
  // Tests the caption and not the row's own text, so a row whose local time is empty still fills
  // the column.
  if (!table.request.localTimeCaption.empty()) cells.push_back(row.localTime);
  // The reason stands in the RA column and the row ends there, shorter than one with a place.
  if (!row.place) {
    cells.push_back(row.reason);
    return cells;
  }
  for (std::string& cell : PlaceCells(*row.place, table.withSite, decimalSeparator, digits)) {
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::string TabSeparatedTable(const PlaceTable& table, char decimalSeparator) {
  return TableText(table, '\t', "\n", decimalSeparator, false);
}

// The point is fixed because a decimal comma would clash with the comma between the cells.
std::string CommaSeparatedTable(const PlaceTable& table) {
  return TableText(table, ',', "\r\n", '.', true);
}

}  // namespace mpcorb
