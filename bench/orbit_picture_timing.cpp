// mpcorb-orbit-timing: what drawing the orbit picture costs. Once a run it
// draws the picture of a near-Earth orbit and of a distant one, every body
// placed, into an image of 720 x 540 at a pixel ratio of 2 (a large window on
// a high-density screen): the first drawing, which makes the orbits' curves;
// a repaint of the same scene; and a drawing at a new time, the bodies moved
// and the scene made afresh, as when the time is changed in the Position part.
//
//   QT_QPA_PLATFORM=offscreen mpcorb-orbit-timing RUNS
//
// Prints, once a run and an orbit (near, far), first_s.ORBIT, repaint_s.ORBIT
// and new_time_s.ORBIT, each <TAB>SECONDS.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "motion/orbital_elements.h"
#include "motion/planets.h"
#include "picture/orbit_picture.h"
#include "picture/orbit_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Elements of the MPC's kind: 433 Eros and 90377 Sedna, rounded.
constexpr mpcorb::OrbitalElements kNear{2458600.5, 84.1719,   178.8355,  304.3042,
                                        10.8286,   0.2227385, 1.4581823, 0.55973997};
constexpr mpcorb::OrbitalElements kFar{2458600.5, 358.0353,  311.5184,    144.3259,
                                       11.9299,   0.8409536, 478.8783135, 0.00009405};
constexpr double kFirstTtJulianDate = 2461400.5;

mpcorb::OrbitScene SceneAt(const mpcorb::OrbitalElements& orbit, double ttJulianDate) {
  const mpcorb::HeliocentricState state = mpcorb::TwoBodyState(orbit, ttJulianDate);
  return mpcorb::MakeOrbitScene(QStringLiteral("(433) Eros"), {orbit, {}, false}, state.positionAu,
                                mpcorb::PlanetPositionsAu(ttJulianDate), ttJulianDate);
}

// One drawing into `image`, in seconds.
double Draw(mpcorb::OrbitPicture& picture, QImage& image, const mpcorb::OrbitScene& scene,
            const mpcorb::OrbitColours& colours) {
  const Clock::time_point start = Clock::now();
  QPainter painter(&image);
  picture.Paint(painter, QSizeF(image.deviceIndependentSize()), scene, mpcorb::OrbitFraming{},
                colours);
  painter.end();
  return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  const mpcorb::OrbitColours colours = mpcorb::OrbitColoursOf(QPalette());
  QImage image(1440, 1080, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  for (int run = 0; run < runs; ++run) {
    for (const auto& [name, orbit] : {std::pair{"near", kNear}, std::pair{"far", kFar}}) {
      mpcorb::OrbitPicture picture;
      double ttJulianDate = kFirstTtJulianDate + run;
      const mpcorb::OrbitScene scene = SceneAt(orbit, ttJulianDate);
      std::printf("first_s.%s\t%.6f\n", name, Draw(picture, image, scene, colours));
      std::printf("repaint_s.%s\t%.6f\n", name, Draw(picture, image, scene, colours));
      // A day later: the scene made at the new time is part of what the change costs.
      ttJulianDate += 1;
      const Clock::time_point start = Clock::now();
      const mpcorb::OrbitScene moved = SceneAt(orbit, ttJulianDate);
      const double made = SecondsSince(start);
      std::printf("new_time_s.%s\t%.6f\n", name, made + Draw(picture, image, moved, colours));
    }
  }
  return 0;
}
