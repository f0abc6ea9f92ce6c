#include "motion/constellation.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

struct B1875Precession {
  double matrix[3][3];
  B1875Precession() {
    double jd1 = 0, jd2 = 0;
    eraEpb2jd(1875.0, &jd1, &jd2);
    eraPmat06(jd1, jd2, matrix);
  }
};

}  // namespace

const ConstellationName& ConstellationAt(double raDeg, double decDeg) {
  // ERFA takes its matrix without const; the copy keeps the shared one unchanged.
  static const B1875Precession precession;
  B1875Precession matrix = precession;
  double icrs[3], b1875[3];
  eraS2c(raDeg * kRadPerDeg, decDeg * kRadPerDeg, icrs);
  eraRxp(matrix.matrix, icrs, b1875);
  double ra = 0, dec = 0;
  eraC2s(b1875, &ra, &dec);
  const double raHours = eraAnp(ra) / kRadPerDeg / 15.0;
  const double decDegB1875 = dec / kRadPerDeg;
  for (const ConstellationZone& zone : kConstellationZones) {
    if (decDegB1875 >= zone.decLowDeg && raHours >= zone.raLowHours && raHours < zone.raHighHours)
      return kConstellationNames[zone.name];
  }
  // The last zone is the south pole's (Octans, from -90 degrees all round).
  return kConstellationNames[kConstellationZones.back().name];
}

}  // namespace mpcorb
