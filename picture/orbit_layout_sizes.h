#pragma once

#include <QString>

// The picture's fixed sizes, in logical pixels, shared by its layout and its painting.
namespace mpcorb {

inline constexpr double kOrbitMarginPx = 24;
// A planet's orbit is drawn where it is wide enough to read apart from the Sun
// and its planet's name has room.
inline constexpr double kLeastNamedOrbitRadiusPx = 18;
inline constexpr double kSunRadiusPx = 5;
inline constexpr double kPlanetRadiusPx = 2.5;
inline constexpr double kObjectRadiusPx = 4.5;
inline constexpr double kMarkPx = 3;
inline constexpr double kScaleBarTickPx = 4;
inline constexpr double kLegendSamplePx = 24;
inline constexpr double kLegendGapPx = 6;
inline constexpr double kEquinoxArrowPx = 28;
inline constexpr double kArrowAheadPx = 40;
inline constexpr double kArrowLengthPx = 18;
inline constexpr double kArrowHeadPx = 9;

inline const QString kLegendNorth = QStringLiteral("north of the ecliptic");
inline const QString kLegendSouth = QStringLiteral("south of the ecliptic");
inline const QString kEquinoxText = QStringLiteral("to the vernal equinox");

}  // namespace mpcorb
