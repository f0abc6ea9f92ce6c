#pragma once

#include <span>
#include <string_view>

namespace mpcorb::probe {

// `catalogue-probe position [--two-body] [--site LON,LAT,HEIGHT] FILE TEXT TIME...`:
// for the record that Search finds for TEXT, one line per TIME (ISO 8601 UTC),
// TAB-separated: the time, RA and Dec (degrees, 6 decimals), delta and r (au, 9
// decimals), elongation and phase angle (degrees, 4 decimals), V (2 decimals,
// "-" without H), and with a site azimuth and altitude (degrees, 4 decimals).
// Where there is no position the line is the time and "-", and the reason goes
// to standard error. `arguments` are those after the verb; returns the exit code.
int RunPosition(std::span<const std::string_view> arguments);

}  // namespace mpcorb::probe
