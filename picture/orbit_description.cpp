/*
 * Turns an orbit scene into the words that go with its picture: a name and a description for
 * screen readers, the caption inside the picture and the lines at its foot. Each function reads
 * only its arguments and returns new text, so there is no shared state or order of calls. The
 * description joins clauses with semicolons, passing its numbers through one rounding helper so
 * that the user's decimal separator is used throughout.
 */
#include "picture/orbit_description.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "motion/planets.h"
#include "motion/vector3.h"

namespace mpcorb {
namespace {

QString PlanetText(std::size_t planet) {
  // The index must be a valid Planet value. The length is passed because a string_view need not
  // end in a null.
  const std::string_view name = PlanetName(static_cast<Planet>(planet));
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Three significant digits, trailing zeros kept ("1.50", "0.387"), none after the point
// from 100 up ("882").
QString Figure(double value, QChar decimalSeparator) {
  // The branches keep log10 away from zero, which comes out as "0.00". 39.5 has two digits before
  // the point, so one decimal; 0.387 has a logarithm whose floor is -1, so three.
  const double magnitude = std::abs(value);
  const int digitsBeforePoint =
      magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
  int decimals = std::max(0, 3 - digitsBeforePoint);
  if (magnitude > 0 && magnitude < 1) {
    decimals = std::max(2, 2 - static_cast<int>(std::floor(std::log10(magnitude))));
  }
  QString text = QString::number(value, 'f', decimals);
  // QString::number writes a point whatever the locale, so this is the one character to replace.
  text.replace(QLatin1Char('.'), decimalSeparator);
  return text;
}

// "Mars", "Venus and Earth", "Venus, Earth and Mars".
QString ListOfNames(const QStringList& names) {
  // The list must not be empty, since back() needs an element.
  if (names.size() == 1) return names.front();
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         names.back();
}

// Where the perihelion lies among the planets' orbits, by their mean distances.
QString PerihelionAmongThePlanets(const OrbitScene& scene, double perihelionAu) {
  // The first larger orbit wins, so the planets must run outwards from the Sun: 1.13 au passes
  // Mercury, Venus and Earth and stops at Mars.
  for (std::size_t planet = 0; planet < scene.planetOrbits.size(); ++planet) {
    if (perihelionAu < scene.planetOrbits[planet].semimajorAxisAu) {
      return QStringLiteral(" inside ") + PlanetText(planet) + QStringLiteral("'s orbit");
    }
  }
  return QStringLiteral(" beyond Neptune's orbit");
}

}  // namespace

QString OrbitAccessibleName(const OrbitScene& scene) {
  return QStringLiteral("Orbit of ") + scene.objectName;
}

QString OrbitDescription(const OrbitScene& scene, QChar decimalSeparator) {
  const double perihelionAu = PerihelionAu(scene.objectOrbit);
  const double aphelionAu = AphelionAu(scene.objectOrbit);
  const auto au = [decimalSeparator](double value) {
    return Figure(value, decimalSeparator) + QStringLiteral(" au");
  };
  QStringList parts;
  parts << QString(scene.barycentricOrbit ? QStringLiteral("barycentric orbit: ") : QString()) +
               QStringLiteral("perihelion ") + au(perihelionAu) +
               PerihelionAmongThePlanets(scene, perihelionAu) + QStringLiteral(", aphelion ") +
               au(aphelionAu);
  // An orbit crosses a planet's where their ranges of distance from the Sun overlap.
  QStringList crossed;
  for (std::size_t planet = 0; planet < scene.planetOrbits.size(); ++planet) {
    const OrbitalElements& orbit = scene.planetOrbits[planet];
    // For 1.13 to 1.78 au, Mars at about 1.38 to 1.67 overlaps, while Earth's aphelion near 1.02
    // falls short. Inclination plays no part.
    if (perihelionAu < AphelionAu(orbit) && aphelionAu > PerihelionAu(orbit)) {
      crossed << PlanetText(planet);
    }
  }
  if (!crossed.isEmpty()) {
    parts << (crossed.size() == 1 ? QStringLiteral("crosses the orbit of ")
                                  : QStringLiteral("crosses the orbits of ")) +
                 ListOfNames(crossed);
  }
  parts << QStringLiteral("inclination ") +
               Figure(scene.objectOrbit.inclinationDeg, decimalSeparator) +
               QStringLiteral(" degrees");
  // Measured from the Sun even when the orbit is barycentric and its perihelion and aphelion are
  // not.
  parts << QStringLiteral("now ") + au(Length(scene.objectPositionAu)) +
               QStringLiteral(" from the Sun");
  return parts.join(QStringLiteral("; "));
}

QString OrbitViewText(OrbitView view) {
  return view == OrbitView::kFromNorth ? QStringLiteral("Seen from the north of the ecliptic")
                                       : QStringLiteral("Edge-on, seen from the equinox's side");
}

QString OrbitKindText(const OrbitScene& scene) {
  return scene.barycentricOrbit ? QStringLiteral("Barycentric osculating orbit")
                                : QStringLiteral("Heliocentric osculating orbit");
}

QStringList OrbitCaptionLines(const OrbitScene& scene, OrbitView view) {
  return {OrbitViewText(view), OrbitKindText(scene)};
}

QStringList OrbitFootLines(const OrbitScene& scene) {
  QStringList lines{scene.objectName +
                    (scene.timeText.isEmpty() ? QString() : QStringLiteral(" at ") + scene.timeText)};
  // An empty basis adds no blank line, so the result has one line or two.
  if (!scene.basisText.isEmpty()) lines << scene.basisText;
  return lines;
}

}  // namespace mpcorb
