// The night's events against a second route through ERFA: the object's
// barycentric direction and parallax handed to eraAtco13, the chain ERFA gives
// for a star, which adds the site's parallax by itself. Its altitude must cross
// -34' at the rising and setting found, and the hour angle 0 at the transit,
// within a second; its altitude sampled every two minutes must find the same
// pass. The Sun's setting and rising against its altitude sampled the same way.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>
#include <string>

#include "motion/ecliptic_frame.h"
#include "motion/altitude_night.h"
#include "motion/night_events.h"
#include "motion/object_motion.h"
#include "motion/altitude_night.h"
#include "motion/night_events.h"
#include "motion/sky_place.h"
#include "motion/sun_and_moon.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kSecond = 1.0 / 86400.0;

const std::string kCeres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
    "              201909";

struct AltitudeAndHourAngle {
  double altitudeDeg = 0, hourAngleDeg = 0;
};

// The airless observed place by eraAtco13 from the object's barycentric ICRS
// direction and its distance as a parallax. Before 1960 eraAtco13 is told TT
// and UT1 as its interface allows: a UTC whose TT is TtJulianDate's, and the
// UT1-UTC that brings UT1 back to the time given.
AltitudeAndHourAngle StarChainAt(ObjectMotion& motion, UtcInstant time, const Site& site) {
  const PlaceAt geocentric = SkyPlaceAt(motion, time, std::nullopt);
  const double tt = TtJulianDate(time);
  const double lightTimeDays = geocentric.place->deltaAu / ERFA_DC;
  double helio[2][3], bary[2][3];
  eraEpv00(tt, 0.0, helio, bary);
  const Vector3 sunBary{bary[0][0] - helio[0][0], bary[0][1] - helio[0][1],
                        bary[0][2] - helio[0][2]};
  const Vector3 objectBary =
      EclipticToIcrs(motion.StateAt(tt - lightTimeDays).positionAu) + sunBary;
  double p[3] = {objectBary.x, objectBary.y, objectBary.z};
  double ra = 0, dec = 0;
  eraC2s(p, &ra, &dec);
  const double parallaxArcsec = 1 / Length(objectBary) / ERFA_DAS2R;
  const double shiftSeconds = TtBeyondErfaSeconds(time);
  const UtcInstant erfaTime = AddDays(time, shiftSeconds / 86400);
  double azimuth = 0, zenith = 0, hourAngle = 0, dob = 0, rob = 0, eo = 0;
  eraAtco13(eraAnp(ra), dec, 0, 0, parallaxArcsec, 0, erfaTime.jd1, erfaTime.jd2, -shiftSeconds,
            site.longitudeDeg * kRadPerDeg, site.latitudeDeg * kRadPerDeg, site.heightM, 0, 0, 0, 0,
            0, 0, &azimuth, &zenith, &hourAngle, &dob, &rob, &eo);
  return {90 - zenith / kRadPerDeg, hourAngle / kRadPerDeg};
}

double Days(UtcInstant a, UtcInstant b) { return (a.jd1 - b.jd1) + (a.jd2 - b.jd2); }


// The crossings of `above` (a function of days from `time`) sampled every two
// minutes over [fromDays, toDays], each placed at the middle of its interval.
struct SampledCrossings {
  std::vector<double> rises, sets;
};
template <typename F>
SampledCrossings SampleCrossings(F above, double fromDays, double toDays) {
  constexpr double kStep = 2.0 / 1440.0;
  SampledCrossings found;
  double previous = above(fromDays);
  for (double t = fromDays + kStep; t <= toDays; t += kStep) {
    const double next = above(t);
    if ((previous > 0) != (next > 0)) {
      (next > 0 ? found.rises : found.sets).push_back(t - kStep / 2);
    }
    previous = next;
  }
  return found;
}

std::optional<double> LastAtOrBefore(const std::vector<double>& times, double limit) {
  std::optional<double> last;
  for (const double t : times)
    if (t <= limit) last = t;
  return last;
}
std::optional<double> FirstAfter(const std::vector<double>& times, double limit) {
  for (const double t : times)
    if (t > limit) return t;
  return std::nullopt;
}

// `found` at the sampled crossing `sampled` (days from `time`), within one
// sample's half step, or both absent.
void ExpectSameEvent(const char* what, const std::optional<UtcInstant>& found,
                     const std::optional<double>& sampled, UtcInstant time) {
  SCOPED_TRACE(what);
  ASSERT_EQ(found.has_value(), sampled.has_value());
  if (found) {
    EXPECT_NEAR(Days(*found, time), *sampled, 1.01 / 1440.0);
  }
}

enum class Expect { kUp, kDown, kNeverSets, kNeverRises };

TEST(NightEvents, ThePassThatHoldsTheTimeOrTheNextAgainstASampledAltitude) {
  auto motion = MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  const Site munich{11.57, 48.14, 520};
  // Ceres' declination at its transit on 2022-06-20, for a site where it only
  // grazes the horizon: its apparent place of date (precession since J2000
  // some -0.03 degree in Dec) culminates a few hundredths of a degree above
  // -34', up for under half an hour, which samples half an hour apart miss.
  const UtcInstant grazeTime = *ReadUtcTime("2022-06-20 13:12:00");
  const double grazeDec = SkyPlaceAt(*motion, grazeTime, std::nullopt).place->decDeg;
  const Site grazing{0, grazeDec - 90 - 34.0 / 60 + 0.004, 0};
  struct Case {
    const char* name;
    const char* time;
    Site site;
    Expect expect;
  };
  const Case cases[] = {
      {"up at the time, so its own pass", "2022-06-20 12:00:00", munich, Expect::kUp},
      {"set an hour ago, so the next pass", "2022-06-20 21:50:00", munich, Expect::kDown},
      {"up just before its set", "2022-06-20 20:40:00", munich, Expect::kUp},
      {"a second before 0h, the pass in the next UTC day", "2022-06-20 23:59:59", munich,
       Expect::kDown},
      {"a pass of under half an hour, grazing the horizon", "2022-06-20 00:00:00", grazing,
       Expect::kDown},
      {"circumpolar", "2022-06-20 06:00:00", Site{10, 80, 0}, Expect::kNeverSets},
      {"never rises", "2022-06-20 06:00:00", Site{10, -80, 0}, Expect::kNeverRises},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UtcInstant time = *ReadUtcTime(c.time);
    const NightEvents found = EventsOfNight(*motion, time, c.site);
    EXPECT_EQ(found.neverSets, c.expect == Expect::kNeverSets);
    EXPECT_EQ(found.neverRises, c.expect == Expect::kNeverRises);
    const auto above = [&](double days) {
      return StarChainAt(*motion, AddDays(time, days), c.site).altitudeDeg - kRiseAltitudeDeg;
    };
    const bool upNow = above(0) > 0;
    EXPECT_EQ(upNow, c.expect == Expect::kUp || c.expect == Expect::kNeverSets);
    const SampledCrossings sampled = SampleCrossings(above, upNow ? -1.1 : 0, upNow ? 1.1 : 2.2);
    std::optional<double> rises, sets;
    if (c.expect == Expect::kUp) {
      rises = LastAtOrBefore(sampled.rises, 0);
      sets = FirstAfter(sampled.sets, 0);
    } else if (c.expect == Expect::kDown) {
      rises = FirstAfter(sampled.rises, 0);
      ASSERT_TRUE(rises);
      sets = FirstAfter(sampled.sets, *rises);
    }
    ExpectSameEvent("rises", found.rises, rises, time);
    ExpectSameEvent("sets", found.sets, sets, time);
    if (found.rises) {
      EXPECT_LT(above(Days(*found.rises, time) - kSecond), 0);
      EXPECT_GT(above(Days(*found.rises, time) + kSecond), 0);
    }
    if (found.rises && found.sets && c.site.latitudeDeg == grazing.latitudeDeg) {
      EXPECT_LT(Days(*found.sets, *found.rises), 0.5 / 24);
    }
    if (found.sets) {
      EXPECT_GT(above(Days(*found.sets, time) - kSecond), 0);
      EXPECT_LT(above(Days(*found.sets, time) + kSecond), 0);
    }
    // The transit lies within the pass, where the hour angle passes 0.
    ASSERT_EQ(found.transits.has_value(), c.expect != Expect::kNeverRises);
    if (!found.transits) continue;
    if (found.rises) {
      EXPECT_GT(Days(*found.transits, *found.rises), 0);
    }
    if (found.sets) {
      EXPECT_LT(Days(*found.transits, *found.sets), 0);
    }
    if (c.expect == Expect::kNeverSets) {
      EXPECT_GT(Days(*found.transits, time), 0);
    }
    EXPECT_LT(StarChainAt(*motion, AddDays(*found.transits, -kSecond), c.site).hourAngleDeg, 0);
    EXPECT_GT(StarChainAt(*motion, AddDays(*found.transits, kSecond), c.site).hourAngleDeg, 0);
  }
}

TEST(NightEvents, AgreesWithTheHandFiguresAndTheStarChain) {
  auto motion = MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  const Site greenwich{0.0, 51.4779, 46};
  const UtcInstant midnight = *ReadUtcTime("2022-06-20 00:00:00");
  const NightEvents found = EventsOfNight(*motion, midnight, greenwich);
  ASSERT_TRUE(found.rises && found.transits && found.sets);
  // By hand from RA 106.6 and Dec +26.6 degrees and the sidereal time of
  // 17.9 h at 0h UTC: transit at 13.2 h, the hour angle at -34' 8.7 h, so
  // rising at 4.6 h and setting at 21.9 h UTC.
  EXPECT_NEAR(Days(*found.transits, midnight) * 24, 13.2, 0.1);
  EXPECT_NEAR(Days(*found.rises, midnight) * 24, 4.6, 0.1);
  EXPECT_NEAR(Days(*found.sets, midnight) * 24, 21.9, 0.1);
  // The altitude SkyPlaceAt gives from the site is that of the star chain.
  const UtcInstant noon = AddDays(midnight, 0.5);
  const PlaceAt fromSite = SkyPlaceAt(*motion, noon, greenwich);
  ASSERT_TRUE(fromSite.place && fromSite.place->altitudeDeg);
  EXPECT_NEAR(*fromSite.place->altitudeDeg, StarChainAt(*motion, noon, greenwich).altitudeDeg,
              0.1 / 3600);
}

TEST(NightEvents, TheSunsAltitudeAndTheTwilightItMakes) {
  // At the June solstice of 2022 (09:14 UTC) the Sun stands at Dec +23.4365;
  // at Greenwich it culminates at 12:01:42 UTC (the equation of time -1.7 min),
  // 90 - 51.4779 + 23.4365 degrees high, airless.
  EXPECT_NEAR(SunAltitudeDeg(*ReadUtcTime("2022-06-21 12:01:42"), Site{0.0, 51.4779, 46}),
              61.9586, 0.01);
  struct Case {
    double sunAltitudeDeg;
    Twilight twilight;
  };
  const Case cases[] = {
      {30, Twilight::kDay},          {-0.8, Twilight::kDay},
      {-0.9, Twilight::kCivil},      {-6, Twilight::kNautical},
      {-11.9, Twilight::kNautical},  {-12.1, Twilight::kAstronomical},
      {-17.9, Twilight::kAstronomical}, {-18, Twilight::kNight},
      {-60, Twilight::kNight},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwilightOf(c.sunAltitudeDeg), c.twilight) << c.sunAltitudeDeg;
  }
}

TEST(NightEvents, TheNightAroundATimeAgainstTheSunsSampledAltitude) {
  const Site munich{11.57, 48.14, 520};
  const Site tromso{18.96, 69.65, 10};
  struct Case {
    const char* name;
    const char* time;
    Site site;
    bool sunset, sunrise;
  };
  const Case cases[] = {
      {"evening, the Sun down", "2026-12-26 21:00:00", munich, true, true},
      {"after midnight, the Sun down", "2026-12-27 03:00:00", munich, true, true},
      {"noon, the next night", "2026-12-26 11:00:00", munich, true, true},
      {"polar night", "2026-12-26 11:00:00", tromso, false, false},
      {"midnight Sun", "2026-06-21 11:00:00", tromso, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UtcInstant time = *ReadUtcTime(c.time);
    const Night night = NightAround(time, c.site);
    EXPECT_EQ(night.sunset.has_value(), c.sunset);
    EXPECT_EQ(night.sunrise.has_value(), c.sunrise);
    const auto above = [&](double days) {
      return SunAltitudeDeg(AddDays(time, days), c.site) - kSunriseAltitudeDeg;
    };
    const bool downNow = above(0) <= 0;
    const SampledCrossings sampled =
        SampleCrossings(above, downNow ? -1.1 : 0, downNow ? 1.1 : 2.2);
    if (night.sunset) {
      const auto expected = downNow ? LastAtOrBefore(sampled.sets, 0) : FirstAfter(sampled.sets, 0);
      ExpectSameEvent("sunset", night.sunset, expected, time);
    }
    if (night.sunrise) {
      ExpectSameEvent("sunrise", night.sunrise,
                      FirstAfter(sampled.rises, downNow ? 0 : Days(*night.sunset, time)), time);
      EXPECT_GT(Days(*night.sunrise, *night.sunset), 0);
      EXPECT_LT(Days(*night.sunrise, *night.sunset), 1);
    }
  }
}

TEST(NightEvents, TheAltitudesOfAPlotFromSunsetToSunrise) {
  auto motion = MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  const Site munich{11.57, 48.14, 520};
  struct Case {
    const char* name;
    const char* time;
    Site site;
    bool startsAtTheTime, sunsetAndSunrise;
  };
  const Case cases[] = {
      {"in the night", "2022-12-26 21:00:00", munich, false, true},
      {"in the day before it", "2022-12-26 11:00:00", munich, true, true},
      {"polar night", "2022-12-26 11:00:00", Site{18.96, 69.65, 10}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UtcInstant time = *ReadUtcTime(c.time);
    const AltitudeNight night = AltitudesThroughTheNight(*motion, time, c.site);
    ASSERT_GE(night.samples.size(), 2u);
    EXPECT_EQ(night.sunsetAndSunrise, c.sunsetAndSunrise);
    const double span = Days(night.to, night.from);
    EXPECT_NEAR(night.samples.back().offsetDays, span, 1e-9);
    for (std::size_t index = 1; index < night.samples.size(); ++index) {
      EXPECT_LE(night.samples[index].offsetDays - night.samples[index - 1].offsetDays,
                10.0 / 1440 + 1e-9);
    }
    EXPECT_GE(Days(time, night.from), 0);
    EXPECT_LE(Days(time, night.to), 0);
    if (c.startsAtTheTime) {
      EXPECT_NEAR(Days(night.from, time), 0, 1e-9);
    }
    if (c.sunsetAndSunrise) {
      // The plot ends at sunrise, and starts at sunset unless at the time.
      EXPECT_NEAR(night.samples.back().sunDeg, kSunriseAltitudeDeg, 0.01);
      if (!c.startsAtTheTime) {
        EXPECT_NEAR(night.samples.front().sunDeg, kSunriseAltitudeDeg, 0.01);
      }
    } else {
      EXPECT_NEAR(span, 1, 1e-9);
    }
    // Each sample is the object's and the Sun's altitude at its time.
    const AltitudeSample& middle = night.samples[night.samples.size() / 2];
    const UtcInstant at = AddDays(night.from, middle.offsetDays);
    EXPECT_NEAR(middle.objectDeg, StarChainAt(*motion, at, c.site).altitudeDeg, 1.0 / 3600);
    EXPECT_NEAR(middle.sunDeg, SunAltitudeDeg(at, c.site), 1e-9);
  }
}

TEST(NightEvents, BeforeUtcTheSiteSeesTheObjectAtTheTtOfItsPlace) {
  // In 1900 TT-UT was -3 s, not ERFA's 32.184 s: the site's own place in the
  // Earth's orbit must be taken at the TT of the object's, some 1000 km apart.
  auto motion = MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  const Site greenwich{0.0, 51.4779, 46};
  for (const char* text : {"1900-03-10 02:00:00", "1900-03-10 20:00:00"}) {
    SCOPED_TRACE(text);
    const UtcInstant time = *ReadUtcTime(text);
    const PlaceAt fromSite = SkyPlaceAt(*motion, time, greenwich);
    ASSERT_TRUE(fromSite.place && fromSite.place->altitudeDeg);
    EXPECT_NEAR(*fromSite.place->altitudeDeg, StarChainAt(*motion, time, greenwich).altitudeDeg,
                0.1 / 3600);
  }
}

}  // namespace
}  // namespace mpcorb
