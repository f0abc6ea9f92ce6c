#include "tools/probe_position.h"

#include <iostream>
#include <string>

#include "motion/sky_place.h"
#include "motion/utc_time.h"
#include "tools/probe_escape.h"
#include "tools/probe_motion_arguments.h"
#include "tools/probe_record.h"

namespace mpcorb::probe {
namespace {

constexpr std::string_view kUsage =
    "usage: catalogue-probe position [--two-body] [--site LON,LAT,HEIGHT] FILE TEXT TIME...\n";

std::string PlaceLine(const SkyPlace& place) {
  std::string line;
  for (const auto& [value, decimals] : {std::pair{place.raDeg, 6},
                                        {place.decDeg, 6},
                                        {place.deltaAu, 9},
                                        {place.sunDistanceAu, 9},
                                        {place.elongationDeg, 4},
                                        {place.phaseAngleDeg, 4}}) {
    line += '\t';
    line += FixedText(value, decimals);
  }
  line += '\t';
  line += place.magnitudeV ? FixedText(*place.magnitudeV, 2) : std::string("-");
  if (place.azimuthDeg && place.altitudeDeg) {
    line += '\t';
    line += FixedText(*place.azimuthDeg, 4);
    line += '\t';
    line += FixedText(*place.altitudeDeg, 4);
  }
  return line;
}

}  // namespace

int RunPosition(std::span<const std::string_view> arguments) {
  std::string_view failure;
  const auto read = ReadMotionArguments(arguments, true, failure);
  if (!read || read->rest.size() < 3) {
    std::cerr << failure << kUsage;
    return 2;
  }
  const ProbeRecord record = FindProbeRecord(read->rest[0], read->rest[1]);
  if (!record.line) {
    std::cout << record.missing << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  MotionOfRecord motion = MotionFromRecord(*record.line, read->model);
  for (const std::string_view timeText : read->rest.subspan(2)) {
    const auto time = ReadUtcTime(timeText);
    const std::string shown = time ? UtcTimeText(*time, 'T') : Escape(timeText);
    std::string_view reason = motion.reason;
    PlaceAt at;
    if (!time) {
      reason = kNotATime;
    } else if (motion.motion) {
      at = SkyPlaceAt(*motion.motion, *time, read->site);
      reason = at.reason;
    }
    if (at.place) {
      std::cout << shown << PlaceLine(*at.place) << '\n';
    } else {
      std::cout << shown << "\t-\n";
      std::cerr << shown << '\t' << reason << '\n';
    }
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace mpcorb::probe
