#include "bench/catalogue_header.h"

#include <string>

namespace mpcorb::bench {

std::string_view CatalogueHeader() {
  // Forty-three lines, as many as the MPC's own header holds; the last is a rule
  // of 160 dashes.
  static constexpr std::string_view kText =
      "SYNTHETIC MINOR PLANET ORBIT CATALOGUE (MPCORB LAYOUT)\n"
      "\n"
      "This file was written by a program, for measuring how fast software reads\n"
      "catalogues in the layout of the Minor Planet Center's MPCORB file.  Its\n"
      "orbits are made up: they are drawn from a seeded random source so that each\n"
      "size of file comes out the same every time, and they describe no real body.\n"
      "Do not use them for observing or for any other scientific purpose.\n"
      "\n"
      "   The layout follows the published description of the MPC's orbit format\n"
      "   column for column: one object a line, 202 characters, with the packed\n"
      "   number or provisional designation first and the readable designation\n"
      "   near the end.  Numbered objects come first, in order of number; a blank\n"
      "   line separates them from the unnumbered objects that follow, which are\n"
      "   ordered by their packed provisional designations.\n"
      "\n"
      "   Real orbital elements are published by the Minor Planet Center, to whom\n"
      "   the format and the real catalogue are due.  The made-up values here only\n"
      "   keep the widths, decimals and rough ranges of real values, so that text\n"
      "   handling costs what it would on a real file of the same size.\n"
      "\n"
      "The real catalogue, updated daily, is available from the Minor Planet Center:\n"
      "\n"
      "          https://www.minorplanetcenter.net/iau/MPCORB.html\n"
      "\n"
      "The sections of this file are the numbered objects and the unnumbered\n"
      "objects.  Each line holds, in order: the designation, the absolute magnitude\n"
      "and slope parameter, the packed epoch, the mean anomaly, the argument of\n"
      "perihelion, the ascending node and the inclination in degrees, the\n"
      "eccentricity, the mean daily motion, the semimajor axis in AU, the\n"
      "uncertainty, the reference, the observation and opposition counts, the arc,\n"
      "the residual, the perturbers used, the computer, the flags, the readable\n"
      "designation and the date of the last observation.  The format is described\n"
      "at:\n"
      "\n"
      "          https://www.minorplanetcenter.net/iau/info/MPOrbitFormat.html\n"
      "\n"
      "Questions about this synthetic file belong to whoever generated it.\n"
      "\n"
      "The columns, in brief:\n"
      "\n"
      "Des'n     H     G   Epoch    M        Peri.      Node       Incl.       e       "
      "     n            a        Reference #Obs #Opp    Arc    rms  Perts   Computer\n"
      "\n";
  static const std::string kHeader = std::string(kText) + std::string(160, '-') + '\n';
  return kHeader;
}

}  // namespace mpcorb::bench
