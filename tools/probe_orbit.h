#pragma once

#include <span>
#include <string_view>

namespace mpcorb::probe {

// `catalogue-probe orbit [--two-body] FILE TEXT TIME`: the geometric
// heliocentric ecliptic J2000 position at TIME (no light time; x, y, z in au, 9
// decimals) of the record that Search finds for TEXT and of each of the eight
// planets, one line each, TAB-separated, name first: the object's line first,
// named by its readable designation or else its Name, then Mercury to Neptune.
// Where the object has no position its line is the name and "-", and the reason
// goes to standard error. Where the probe is built with the picture, a last line
// `description<TAB>TEXT` gives the picture's description for screen readers at
// TIME, as the Orbit part would read it, TEXT empty where it draws no orbit.
// `arguments` are those after the verb; returns the exit code.
int RunOrbit(std::span<const std::string_view> arguments);

}  // namespace mpcorb::probe
