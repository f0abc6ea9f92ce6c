#pragma once

#include <span>
#include <string>
#include <vector>

#include "selection/conditions.h"

// near: as a person reads a place off a star chart or an image header: RA in
// hours, minutes and seconds and Dec in degrees, arc minutes and arc seconds,
// blanks between, and the radius in arc minutes, marked by a ':
//   near:"05 35 17.3 -05 23 28" 30'
// The line's double quotes keep the place one word (SplitConditionLine); the
// radius is the next word, or stands inside the quotes after the place. The
// degrees form near:RA,DEC,RADIUS is left as it is, for ReadNear.
namespace mpcorb {

// `words`, a line of conditions cut into words, with each near: of the place
// in hours and degrees written as near:RA,DEC,RADIUS in degrees and its radius
// word taken into it; the error names the first that cannot be read
// (RA 00..23 h, Dec -90..+90 deg, minutes and seconds below 60, the radius
// above 0 and at most 10800').
Reading<std::vector<std::string>> NearInDegrees(std::span<const std::string> words);

}  // namespace mpcorb
