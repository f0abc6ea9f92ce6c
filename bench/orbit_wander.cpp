// mpcorb-orbit-wander: how far an object's osculating orbit wanders from 1950
// to 2100 about the Sun and about the barycentre, integrated with the planets
// from each record of the catalogues named, and which of the two the picture
// draws. The measure behind HeliocentricOrbitWanders' rule:
//
//   mpcorb-orbit-wander [--every N] FILE...
//
// Prints for every N-th record with a motion (every one unless told), TAB
// between: its name columns, a, e, the Sun's share of a (HeliocentricWanderShare),
// the half-spread of the heliocentric a and of the barycentric a, each against
// its mean, and "barycentric" or "heliocentric", the orbit drawn; last, a line
// `drawn_steadier<TAB>K<TAB>of<TAB>M`: for how many of the records the orbit
// drawn is the one that wanders less. It runs on the cores at hand.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "motion/barycentric_orbit.h"
#include "motion/object_motion.h"

namespace {

constexpr double kJ2000 = 2451545.0;

struct Spread {
  double least = 1e300, most = 0;
  void Add(double value) {
    least = std::min(least, value);
    most = std::max(most, value);
  }
  double HalfShare() const { return (most - least) / (most + least); }
};

}  // namespace

int main(int argc, char** argv) {
  int every = 1;
  std::vector<std::string> lines;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--every" && i + 1 < argc) {
      every = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    std::ifstream in(argv[i]);
    for (std::string line; std::getline(in, line);) {
      if (line.size() >= 194) lines.push_back(line);
    }
  }
  std::mutex printing;
  int steadier = 0, measured = 0;
  const auto measure = [&](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < lines.size(); i += step) {
      mpcorb::MotionOfRecord motion =
          mpcorb::MotionFromRecord(lines[i], mpcorb::MotionModel::kWithPlanets);
      if (!motion.motion) continue;
      const mpcorb::OrbitalElements& epoch = motion.motion->ElementsAtEpoch();
      // Far enough out that every state is about the barycentre, for the comparison.
      mpcorb::OrbitalElements distant = epoch;
      distant.semimajorAxisAu = 1e9;
      Spread heliocentric, barycentric;
      for (int year = 1950; year <= 2100; ++year) {
        const mpcorb::HeliocentricState state =
            motion.motion->StateAt(kJ2000 + (year - 2000) * 365.25);
        const mpcorb::OrbitalElements about = mpcorb::OsculatingElements(state);
        const mpcorb::OrbitalElements around = mpcorb::OrbitToDraw(state, distant).elements;
        if (!(about.eccentricity < 1) || !(around.eccentricity < 1)) continue;
        heliocentric.Add(about.semimajorAxisAu);
        barycentric.Add(around.semimajorAxisAu);
      }
      const bool drawnBarycentric = mpcorb::HeliocentricOrbitWanders(epoch);
      const bool barycentricSteadier = barycentric.HalfShare() < heliocentric.HalfShare();
      const std::lock_guard lock(printing);
      std::printf("%s\t%.3f\t%.4f\t%.5f\t%.5f\t%.5f\t%s\n", lines[i].substr(166, 28).c_str(),
                  epoch.semimajorAxisAu, epoch.eccentricity,
                  mpcorb::HeliocentricWanderShare(epoch), heliocentric.HalfShare(),
                  barycentric.HalfShare(), drawnBarycentric ? "barycentric" : "heliocentric");
      ++measured;
      if (drawnBarycentric == barycentricSteadier) ++steadier;
    }
  };
  const std::size_t threads = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back(measure, t * static_cast<std::size_t>(every),
                         threads * static_cast<std::size_t>(every));
  }
  for (std::thread& worker : workers) worker.join();
  std::printf("drawn_steadier\t%d\tof\t%d\n", steadier, measured);
  return 0;
}
