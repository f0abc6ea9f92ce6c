/*
 * Reads a typed site into degrees east, degrees north and metres, or gives a reason for refusing
 * it. A comma anywhere selects the form of three plain numbers; other text is taken token by token
 * as two coordinates with hemisphere letters and an optional height. Both ways end in the same
 * range check. Tokens holds the text still unread, and each successful read shortens it, so the
 * order of the calls is the grammar.
 */
#include "motion/site_text.h"

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <string>

#include "motion/decimal_text.h"

namespace mpcorb {
namespace {

// The reason given for empty text and for a coordinate that does not begin with a number.
constexpr std::string_view kForms =
    "a site is LON,LAT,HEIGHT or like 48.14N 11.57E 520m or 48 08 24N 11 34 12E 520m";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

SiteReading Refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

// The bounds themselves are allowed. Longitude takes both customs, so -10 and 350 both pass and
// stay as typed.
std::optional<std::string> RangeProblem(const Site& site) {
  if (site.latitudeDeg < -90 || site.latitudeDeg > 90) return "the latitude lies outside -90..90";
  if (site.longitudeDeg < -180 || site.longitudeDeg > 360)
    return "the longitude lies outside -180..360";
  if (site.heightM < -500 || site.heightM > 10000)
    return "the height lies outside -500..10000 m";
  return std::nullopt;
}

SiteReading Checked(const Site& site) {
  if (auto problem = RangeProblem(site)) return Refused(std::move(*problem));
  return {site, {}};
}

SiteReading ReadCommaSeparated(std::string_view text) {
  const std::size_t first = text.find(',');
  // Exactly two commas are needed: with one, second is npos; a third is looked for behind it.
  const std::size_t second = text.find(',', first + 1);
  if (second == std::string_view::npos || text.find(',', second + 1) != std::string_view::npos)
    return Refused("LON,LAT,HEIGHT needs three numbers");
  const auto longitude = ReadDecimal(text.substr(0, first));
  const auto latitude = ReadDecimal(text.substr(first + 1, second - first - 1));
  const auto height = ReadDecimal(text.substr(second + 1));
  if (!longitude || !latitude || !height) return Refused("LON,LAT,HEIGHT needs three numbers");
  return Checked(Site{*longitude, *latitude, *height});
}

// The text read from the front, one token at a time: numbers, the unit marks
// that may follow them, and the hemisphere letters.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (!text_.empty() && text_.front() == ' ') text_.remove_prefix(1);
  }
  bool AtEnd() {
    SkipBlanks();
    return text_.empty();
  }
  // A number without a sign: digits with an optional fraction.
  std::optional<double> Number() {
    SkipBlanks();
    std::size_t length = 0;
    while (length < text_.size() &&
           ((text_[length] >= '0' && text_[length] <= '9') || text_[length] == '.'))
      ++length;
    if (length == 0) return std::nullopt;
    double value = 0;
    // The run stops before any letter, so the E of "11.57E" is left as a hemisphere and not taken
    // for an exponent. A run that is not one number, as "1.2.3", gives none and leaves the text as
    // it was.
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + length, value);
    if (error != std::errc() || end != text_.data() + length) return std::nullopt;
    text_.remove_prefix(length);
    return value;
  }
  // One of `marks` (each a string, so that ° in UTF-8 counts as one) next.
  bool Mark(std::initializer_list<std::string_view> marks) {
    SkipBlanks();
    for (const std::string_view mark : marks) {
      if (text_.starts_with(mark)) {
        text_.remove_prefix(mark.size());
        return true;
      }
    }
    return false;
  }
  // The next hemisphere letter in upper case, typed in either case; 0 leaves the letter in place
  // for another reader.
  char Letter() {
    SkipBlanks();
    if (text_.empty()) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text_.front())));
    if (letter != 'N' && letter != 'S' && letter != 'E' && letter != 'W') return 0;
    text_.remove_prefix(1);
    return letter;
  }

 private:
  std::string_view text_;
};

// One coordinate: degrees, then optionally minutes and seconds, then its
// hemisphere letter. Returns the degrees with the letter, or a reason.
struct Coordinate {
  // Not negative, as Number takes no sign; the hemisphere decides the sign later.
  double degrees = 0;
  char hemisphere = 0;
  // Empty where the coordinate was read; the caller tests this before using the rest.
  std::string reason;
};
Coordinate ReadCoordinate(Tokens& tokens) {
  Coordinate coordinate;
  // Degrees, minutes and seconds may each carry their mark.
  static constexpr std::string_view kMarks[3][3] = {
      {"\xC2\xB0", "d", "\xC2\xBA"}, {"'", "\xE2\x80\xB2", "m"}, {"\"", "\xE2\x80\xB3", "s"}};
  double parts[3] = {0, 0, 0};
  int count = 0;
  for (; count < 3; ++count) {
    const auto number = tokens.Number();
    if (!number) break;
    parts[count] = *number;
    // The mark is optional and is tried before the letter. A small s after the third number is
    // therefore the seconds' mark, while after degrees or minutes it is read as south.
    tokens.Mark({kMarks[count][0], kMarks[count][1], kMarks[count][2]});
    if (const char letter = tokens.Letter()) {
      coordinate.hemisphere = letter;
      // The break skips the loop's own increment, so the number just read is counted here:
      // "48.14N" gives 1.
      ++count;
      break;
    }
  }
  if (count == 0) {
    coordinate.reason = std::string(kForms);
    return coordinate;
  }
  if (!coordinate.hemisphere) coordinate.hemisphere = tokens.Letter();
  if (!coordinate.hemisphere) {
    coordinate.reason = "each of latitude and longitude ends in N, S, E or W";
    return coordinate;
  }
  // Parts that were not typed are still 0 and pass.
  if (parts[1] >= 60 || parts[2] >= 60) {
    coordinate.reason = "minutes and seconds lie below 60";
    return coordinate;
  }
  // "48.5N" and "48 08.4N" are taken, "48.5 08N" is refused.
  const bool fractionBeforeLast = (count > 1 && parts[0] != std::floor(parts[0])) ||
                                  (count > 2 && parts[1] != std::floor(parts[1]));
  if (fractionBeforeLast) {
    coordinate.reason = "only the last of degrees, minutes and seconds has a fraction";
    return coordinate;
  }
  // 48 08 24 gives 48 + 0.13333 + 0.00667 = 48.14.
  coordinate.degrees = parts[0] + parts[1] / 60 + parts[2] / 3600;
  return coordinate;
}

SiteReading ReadWithHemispheres(std::string_view text) {
  Tokens tokens(text);
  const Coordinate first = ReadCoordinate(tokens);
  if (!first.reason.empty()) return Refused(first.reason);
  const Coordinate second = ReadCoordinate(tokens);
  if (!second.reason.empty()) return Refused(second.reason);
  const auto isLatitude = [](char letter) { return letter == 'N' || letter == 'S'; };
  // Equal means two latitudes or two longitudes; otherwise either order will do.
  if (isLatitude(first.hemisphere) == isLatitude(second.hemisphere))
    return Refused("a site needs one latitude (N or S) and one longitude (E or W)");
  const Coordinate& latitude = isLatitude(first.hemisphere) ? first : second;
  const Coordinate& longitude = isLatitude(first.hemisphere) ? second : first;
  if (latitude.degrees > 90) return Refused("the latitude lies outside 0..90 N or S");
  // Checked lets longitudes run to 360, so "200E" has to be refused here, before the sign is
  // applied.
  if (longitude.degrees > 180) return Refused("the longitude lies outside 0..180 E or W");
  Site site;
  site.latitudeDeg = latitude.hemisphere == 'S' ? -latitude.degrees : latitude.degrees;
  site.longitudeDeg = longitude.hemisphere == 'W' ? -longitude.degrees : longitude.degrees;
  // Without a height the site keeps its default of 0 m.
  if (!tokens.AtEnd()) {
    // Number reads no sign, so it is taken off first: "-20m" gives -20.
    const bool below = tokens.Mark({"-"});
    if (!below) tokens.Mark({"+"});
    const auto height = tokens.Number();
    tokens.Mark({"m"});
    // Anything left behind the height refuses the whole text.
    if (!height || !tokens.AtEnd()) return Refused("the height is a number of metres, as 520m");
    site.heightM = below ? -*height : *height;
  }
  return Checked(site);
}

}  // namespace

SiteReading ReadSite(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return Refused(std::string(kForms));
  if (text.find(',') != std::string_view::npos) return ReadCommaSeparated(text);
  return ReadWithHemispheres(text);
}

}  // namespace mpcorb
