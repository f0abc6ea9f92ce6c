#include "picture/scale_bar.h"

#include <cmath>

namespace mpcorb {

double ScaleBarLengthAu(double pixelsPerAu, double longestPx) {
  const double longestAu = longestPx / pixelsPerAu;
  const double decade = std::pow(10.0, std::floor(std::log10(longestAu)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * decade <= longestAu) return step * decade;
  }
  return decade;
}

QString ScaleBarText(double lengthAu) {
  // Lengths are round: the shortest form that reads the length back.
  return QString::number(lengthAu, 'g', 12) + QStringLiteral(" au");
}

}  // namespace mpcorb
