#include "selection/typed_near.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace mpcorb {
namespace {

constexpr std::string_view kNear = "near:";

// The blank-separated parts of `text`.
std::vector<std::string_view> Parts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsTrimmedAway(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !IsTrimmedAway(text[end])) ++end;
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end;
  }
  return parts;
}

// A part's figure, not negative: the place's sign is read apart.
std::optional<double> Number(std::string_view text) {
  const std::optional<double> value = ReadFigure(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// Whole units below `limit`, then minutes, then seconds below 60: in units.
std::optional<double> Sexagesimal(std::string_view units, std::string_view minutes,
                                  std::string_view seconds, double limit) {
  const auto u = Number(units), m = Number(minutes), s = Number(seconds);
  if (!u || !m || !s || *u != std::floor(*u) || *m != std::floor(*m) || *u > limit || *m >= 60 ||
      *s >= 60)
    return std::nullopt;
  return *u + *m / 60 + *s / 3600;
}

// The radius word: arc minutes followed by '.
std::optional<double> RadiusDeg(std::string_view word) {
  if (!word.ends_with('\'')) return std::nullopt;
  const auto minutes = Number(word.substr(0, word.size() - 1));
  if (!minutes || !(*minutes > 0) || *minutes > 180 * 60) return std::nullopt;
  return *minutes / 60;
}

// near:RA,DEC,RADIUS in degrees of the place and radius typed, or none.
std::optional<std::string> InDegrees(std::span<const std::string_view> place,
                                     std::optional<double> radiusDeg) {
  if (place.size() != 6 || !radiusDeg) return std::nullopt;
  const std::optional<double> hours = Sexagesimal(place[0], place[1], place[2], 23);
  std::string_view degrees = place[3];
  const bool south = degrees.starts_with('-');
  if (south || degrees.starts_with('+')) degrees.remove_prefix(1);
  const std::optional<double> dec = Sexagesimal(degrees, place[4], place[5], 90);
  if (!hours || !dec || *dec > 90) return std::nullopt;
  char text[96];
  std::snprintf(text, sizeof text, "near:%.12g,%.12g,%.12g", *hours * 15, south ? -*dec : *dec,
                *radiusDeg);
  return std::string(text);
}

}  // namespace

Reading<std::vector<std::string>> NearInDegrees(std::span<const std::string> words) {
  std::vector<std::string> read;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    // Only the place in hours and degrees has blanks inside its word.
    std::vector<std::string_view> place;
    if (word.starts_with(kNear)) place = Parts(std::string_view(word).substr(kNear.size()));
    if (place.size() < 2) {
      read.push_back(word);
      continue;
    }
    std::optional<double> radius;
    std::string typed = word;
    if (place.size() == 7) {
      radius = RadiusDeg(place.back());
      place.pop_back();
    } else if (at + 1 < words.size()) {
      radius = RadiusDeg(words[at + 1]);
      if (radius) typed += ' ' + words[++at];
    }
    std::optional<std::string> degrees = InDegrees(place, radius);
    if (!degrees) {
      return {std::nullopt, Quoted(typed) +
                                " is not near:\"hh mm ss.s \xB1"
                                "dd mm ss\" R' (R in arc minutes)"};
    }
    read.push_back(std::move(*degrees));
  }
  return {std::move(read), {}};
}

}  // namespace mpcorb
