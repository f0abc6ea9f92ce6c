// The figures of the Position part and its table as text: sexagesimal places
// rounded with their carries, and the table copied and saved.
#include <gtest/gtest.h>

#include <string>

#include "position/position_table_text.h"
#include "position/position_text.h"
#include "position/sky_computation_work.h"

namespace mpcorb {
namespace {

// Degrees divide by 15 into hours, and the result stays within one turn: -15 degrees is -1h and
// reads 23h. Rounding comes before the split into fields, so a seconds field of 60.00 never shows.
// 359.99999 degrees lies 0.0024s short of 24h, rounds up to it and wraps to zero.
TEST(PositionText, RightAscensionRoundsAndCarries) {
  struct Case {
    double raDeg;
    const char* shown;
  };
  const Case cases[] = {
      {0.0, "00 00 00.00"},
      {83.633083, "05 34 31.94"},
      // 23h 59m 59.996s rounds to the next day's 0h.
      {(23.0 + 59.0 / 60 + 59.996 / 3600) * 15, "00 00 00.00"},
      // 1h 59m 59.995s carries into the hour.
      {(1.0 + 59.0 / 60 + 59.9951 / 3600) * 15, "02 00 00.00"},
      {-15.0, "23 00 00.00"},
      {359.99999, "00 00 00.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(RightAscensionText(c.raDeg), c.shown) << c.raDeg;
  // The separator replaces the decimal point of the seconds alone; the spaces between the fields
  // stay.
  EXPECT_EQ(RightAscensionText(83.633083, ','), "05 34 31,94");
}

// The sign belongs to the rounded value and not to the degrees field, which is 00 for -0.5 and
// would lose the minus. -0.00001 degrees is -0.036", which rounds to 0.0 and so takes a plus.
// 59.96" rounds to 60.0 and carries through the minutes into the degrees, away from zero.
TEST(PositionText, DeclinationHasItsSignAndCarries) {
  struct Case {
    double decDeg;
    const char* shown;
  };
  const Case cases[] = {
      {22.014500, "+22 00 52.2"},
      {-0.5, "-00 30 00.0"},
      {-0.00001, "+00 00 00.0"},  // rounds to zero: no minus sign
      {-(29.0 + 59.0 / 60 + 59.96 / 3600), "-30 00 00.0"},
      {90.0, "+90 00 00.0"},
      {-90.0, "-90 00 00.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclinationText(c.decDeg), c.shown) << c.decDeg;
}

TEST(PositionText, FiguresCarryTheirUnitsAndSeparator) {
  EXPECT_EQ(AuText(1.23456789, ','), "1,234568 au");
  EXPECT_EQ(DegreesText(123.45), "123.5\xC2\xB0");
  EXPECT_EQ(DegreesText(12.34, '.', true), "+12.3\xC2\xB0");
  // As with declinations, the sign is chosen after rounding: -0.01 becomes 0.0 and shows a plus.
  EXPECT_EQ(DegreesText(-0.01, '.', true), "+0.0\xC2\xB0");
  EXPECT_EQ(DegreesText(-5.0, '.', true), "-5.0\xC2\xB0");
  EXPECT_EQ(MagnitudeText(11.234), "11.23");
  EXPECT_EQ(MagnitudeText(std::nullopt), "no H in the record");
  // The rate comes in already per hour, unlike the field of SkyPlace, which is per minute.
  EXPECT_EQ(MotionText(0.72, 123.46), "0.72\"/h, PA 123.5\xC2\xB0");
  EXPECT_EQ(ElongationText(120.54, true), "120.5\xC2\xB0 east");
  EXPECT_EQ(ElongationText(35, false, ','), "35,0\xC2\xB0 west");
  EXPECT_EQ(SunAltitudeText(-12.34, Twilight::kAstronomical),
            "-12.3\xC2\xB0 (astronomical twilight)");
  EXPECT_EQ(SunAltitudeText(30, Twilight::kDay), "+30.0\xC2\xB0 (day)");
  // The lit part is a fraction from 0 to 1, shown as a whole percentage: 0.874 gives 87%.
  EXPECT_EQ(MoonText(45.62, 0.874), "45.6\xC2\xB0 away, 87% lit");
  EXPECT_EQ(ConstellationText(ConstellationName{"Tau", "Taurus"}), "Taurus (Tau)");
}

TEST(PositionText, TheNightsEventsWithTheirDatesAndWhatTheObjectDoesInstead) {
  // The time to the second, not rounded to a minute that would show 00:00.
  const UtcInstant late = *ReadUtcTime("2026-12-26 23:59:31");
  EXPECT_EQ(EventTimeText(late), "2026-12-26 23:59:31 UTC");
  EXPECT_EQ(EventTimeText(*ReadUtcTime("1959-12-31 23:59:59")), "1959-12-31 23:59:59 UT");
  // NightEventText leaves the wording of each time to the function it is given, so the same events
  // can be shown in another zone.
  const auto utc = [](UtcInstant time) { return EventTimeText(time); };
  struct Case {
    const char* name;
    NightEvents events;
    NightEventTexts texts;
  };
  const UtcInstant rise = *ReadUtcTime("2026-12-26 15:49:02");
  const UtcInstant transit = *ReadUtcTime("2026-12-27 00:27:00");
  // The events are listed as rise, transit, set, then the flags for never rising and never
  // setting. A flag words only the times that are missing: the last case keeps its rise although
  // the object then stays up. Each time is printed as given, with no sorting; in the first case
  // the set is earlier than the transit.
  const Case cases[] = {
      {"a pass",
       {rise, transit, late, false, false},
       {"2026-12-26 15:49:02 UTC", "2026-12-27 00:27:00 UTC", "2026-12-26 23:59:31 UTC"}},
      {"never rises", {std::nullopt, std::nullopt, std::nullopt, true, false},
       {"never rises", "never rises", "never rises"}},
      {"circumpolar", {std::nullopt, transit, std::nullopt, false, true},
       {"never sets", "2026-12-27 00:27:00 UTC", "never sets (circumpolar)"}},
      {"risen, then circumpolar", {rise, transit, std::nullopt, false, true},
       {"2026-12-26 15:49:02 UTC", "2026-12-27 00:27:00 UTC", "never sets (circumpolar)"}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, since the three checks below are shared by all of them.
    SCOPED_TRACE(c.name);
    const NightEventTexts texts = NightEventText(c.events, utc);
    EXPECT_EQ(texts.rises, c.texts.rises);
    EXPECT_EQ(texts.transits, c.texts.transits);
    EXPECT_EQ(texts.sets, c.texts.sets);
  }
}

// The days are the time shown minus the epoch, rounded to whole days, and "before" or "after" says
// where the epoch lies from that time. So 193.2 days gives "193 days before".
TEST(PositionText, BasisSaysTheModelAndTheDistanceFromTheEpoch) {
  // 2019-07-02 is JD 2458666.5.
  EXPECT_EQ(BasisText(MotionModel::kWithPlanets, 2458666.5, 2458666.5 + 193.2),
            "Integrated with the planets from the epoch 2019-07-02, 193 days before");
  EXPECT_EQ(BasisText(MotionModel::kTwoBody, 2458666.5, 2458666.5 - 1.0),
            "Two-body, the Sun alone, from the epoch 2019-07-02, 1 day after");
  // 0.2 of a day rounds to zero, which is worded instead of counted.
  EXPECT_EQ(BasisText(MotionModel::kWithPlanets, 2458666.5, 2458666.7),
            "Integrated with the planets from the epoch 2019-07-02, the same day");
}

PlaceTable ExampleTable(bool withSite) {
  PlaceTable table;
  table.withSite = withSite;
  SkyPlace place;
  place.raDeg = 83.633083;
  place.decDeg = 22.0145;
  place.deltaAu = 1.5;
  place.sunDistanceAu = 2.25;
  place.elongationDeg = 120.5;
  place.phaseAngleDeg = 20.25;
  place.magnitudeV = 11.5;
  // The tables show motion per hour, so this 0.5 per minute appears there as 30.0000.
  place.motionArcsecPerMin = 0.5;
  place.motionPositionAngleDeg = 270;
  // Azimuth and altitude are filled in even when withSite is false, so the copied table below also
  // shows that the flag, not the data, decides on those columns.
  place.azimuthDeg = 180.5;
  place.altitudeDeg = -12.25;
  const UtcInstant start = *ReadUtcTime("2026-12-26 21:30:00");
  table.rows.push_back({start, place, "", ""});
  // A row without a place carries the reason as its third value. The comma and quotes in it force
  // the CSV writer to quote and escape.
  table.rows.push_back({AddDays(start, 1), std::nullopt, "no position: the time, \"odd\"", ""});
  return table;
}

// A row with no place ends after its reason and is not padded to the header's width. Quotes pass
// through unescaped here.
TEST(PositionTableText, CopiedTabSeparatedWithAHeaderRow) {
  EXPECT_EQ(TabSeparatedTable(ExampleTable(false), ','),
            "Time (UTC)\tRA\tDec\tRA (deg)\tDec (deg)\tDistance (au)\tSun distance (au)\t"
            "Elongation (deg)\tPhase angle (deg)\tV\tMotion (\"/h)\tMotion PA (deg)\n"
            "2026-12-26 21:30:00\t05 34 31,94\t+22 00 52,2\t83,633083\t22,014500\t"
            "1,500000000\t2,250000000\t120,5000\t20,2500\t11,50\t30,0000\t270,00\n"
            "2026-12-27 21:30:00\tno position: the time, \"odd\"\n");
}

// Cells holding a comma or a quote are enclosed and their inner quotes doubled, so the reason ends
// in three quotes: two for its own and one that closes the cell. Lines end in CR LF.
TEST(PositionTableText, SavedAsCsvWithPointsAndQuotes) {
  const std::string csv = CommaSeparatedTable(ExampleTable(true));
  EXPECT_EQ(csv,
            "Time (UTC),RA from the site,Dec from the site,RA from the site (deg),"
            "Dec from the site (deg),Distance from the site (au),Sun distance (au),"
            "Elongation (deg),Phase angle (deg),V,\"Motion (\"\"/h)\",Motion PA (deg),"
            "Azimuth (deg),Altitude (deg)\r\n"
            "2026-12-26 21:30:00,05 34 31.94,+22 00 52.2,83.633083,22.014500,1.500000000,"
            "2.250000000,120.5000,20.2500,11.50,30.0000,270.00,180.5000,-12.2500\r\n"
            "2026-12-27 21:30:00,\"no position: the time, \"\"odd\"\"\"\r\n");
}

TEST(PositionTableText, TheScreenShowsSixDecimalsTheLocalTimeAndUtBefore1960) {
  PlaceTable table = ExampleTable(false);
  // With this caption set, the local time becomes the second column and moves the later ones along
  // by one: the distance is at index 6 and the Sun distance at 7.
  table.request.localTimeCaption = "Local time (Europe/Berlin)";
  table.rows[0].localTime = "2026-12-26 22:30:00 CET";
  table.rows[0].place->deltaAu = 1.23456789012;
  // The caption still says UTC, so a time before 1960 has to mark itself as UT in its own cell.
  table.rows[1].time = *ReadUtcTime("1959-06-01 00:00:00");
  const std::vector<std::string> captions = TableCaptions(table);
  ASSERT_GE(captions.size(), 6u);
  EXPECT_EQ(captions[0], "Time (UTC)");
  EXPECT_EQ(captions[1], "Local time (Europe/Berlin)");
  const std::vector<std::string> shown = TableCells(table, 0, '.', TableDigits::kShown);
  const std::vector<std::string> all = TableCells(table, 0, '.', TableDigits::kAll);
  ASSERT_EQ(shown.size(), captions.size());
  EXPECT_EQ(shown[1], "2026-12-26 22:30:00 CET");
  EXPECT_EQ(shown[6], "1.234568");
  EXPECT_EQ(shown[7], "2.250000");
  EXPECT_EQ(all[6], "1.234567890");
  const std::vector<std::string> early = TableCells(table, 1, '.', TableDigits::kShown);
  EXPECT_EQ(early[0], "1959-06-01 00:00:00 UT");
  // The saved file keeps the nine decimals that the screen rounds to six.
  EXPECT_NE(CommaSeparatedTable(table).find("1.234567890"), std::string::npos);
}

}  // namespace
}  // namespace mpcorb
