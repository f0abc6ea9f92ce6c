#include "tools/probe_orbit.h"

#include <iostream>
#include <optional>
#include <string>

#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "motion/barycentric_orbit.h"
#include "motion/place_years.h"
#include "motion/planets.h"
#include "motion/sky_place.h"
#include "motion/utc_time.h"
#include "tools/probe_escape.h"
#include "tools/probe_motion_arguments.h"
#include "tools/probe_orbit_description.h"
#include "tools/probe_record.h"

namespace mpcorb::probe {
namespace {

constexpr std::string_view kUsage = "usage: catalogue-probe orbit [--two-body] FILE TEXT TIME\n";

std::string PositionLine(std::string_view name, const Vector3& positionAu) {
  std::string line = Escape(name);
  for (const double value : {positionAu.x, positionAu.y, positionAu.z}) {
    line += '\t';
    line += FixedText(value, 9);
  }
  return line;
}

// The readable designation, or the Name where the record has none.
std::string ObjectName(std::string_view line) {
  const std::string_view nameColumns = TrimmedNameColumns(line);
  const std::string_view designation = ReadableDesignation(line, nameColumns);
  if (!designation.empty()) return std::string(designation);
  std::string unpacked;
  return std::string(RecordName(line, ReadNumberColumns(line), unpacked));
}

}  // namespace

int RunOrbit(std::span<const std::string_view> arguments) {
  std::string_view failure;
  const auto read = ReadMotionArguments(arguments, false, failure);
  if (!read || read->rest.size() != 3) {
    std::cerr << failure << kUsage;
    return 2;
  }
  const ProbeRecord record = FindProbeRecord(read->rest[0], read->rest[1]);
  if (!record.line) {
    std::cout << record.missing << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  const std::string name = ObjectName(*record.line);
  const auto time = ReadUtcTime(read->rest[2]);
  if (!time || !InPlaceYears(*time)) {
    std::cout << Escape(name) << "\t-\n" << std::flush;
    std::cerr << Escape(name) << '\t' << (time ? kOutsidePlaceYears : kNotATime) << '\n';
    return std::cout ? 0 : 1;
  }
  const double tt = TtJulianDate(*time);
  MotionOfRecord motion = MotionFromRecord(*record.line, read->model);
  std::optional<HeliocentricState> state;
  if (motion.motion) {
    try {
      state = motion.motion->StateAt(tt);
    } catch (const MotionNotFollowed& notFollowed) {
      motion.reason = notFollowed.what();
    }
  }
  if (state) {
    std::cout << PositionLine(name, state->positionAu) << '\n';
  } else {
    std::cout << Escape(name) << "\t-\n";
    std::cerr << Escape(name) << '\t' << motion.reason << '\n';
  }
  const auto planets = PlanetPositionsAu(tt);
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    std::cout << PositionLine(PlanetName(static_cast<Planet>(planet)), planets[planet]) << '\n';
  }
  if (const std::optional<std::string> description =
          state ? OrbitPictureDescription(name, OrbitOfMotion(*motion.motion, *state), *state,
                                          planets)
                : std::string()) {
    std::cout << "description\t" << Escape(*description) << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace mpcorb::probe
