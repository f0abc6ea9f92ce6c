// Times as the user types them, as they are written back, and their TT.
#include "motion/utc_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mpcorb {
namespace {

TEST(UtcTime, ReadsTheFormsTypedAndWritesThemBack) {
  struct Case {
    const char* typed;
    const char* written;
  };
  // The 59.6 row shows that writing rounds to whole seconds and carries: 21:30:59.6 becomes
  // 21:31:00, not 21:30:60.
  const Case cases[] = {
      {"2026-12-26 21:30:00", "2026-12-26 21:30:00"},
      {"2026-12-26T21:30:00", "2026-12-26 21:30:00"},
      {"2026-12-26 21:30", "2026-12-26 21:30:00"},
      {"  2026-12-26 21:30:00 ", "2026-12-26 21:30:00"},
      {"2026-12-26 21:30:59.6", "2026-12-26 21:31:00"},
      {"2016-12-31 23:59:60", "2016-12-31 23:59:60"},  // a leap second
      {"1900-01-01 00:00:00", "1900-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto time = ReadUtcTime(c.typed);
    // A fatal check, since the next line dereferences the result.
    ASSERT_TRUE(time);
    EXPECT_EQ(UtcTimeText(*time), c.written);
  }
  EXPECT_EQ(UtcTimeText(*ReadUtcTime("2026-12-26 21:30:00"), 'T'), "2026-12-26T21:30:00");
}

TEST(UtcTime, RefusesWhatIsNoTime) {
  // Several of these fail on the calendar rather than the form: 2026 has no 29 February, and
  // 2026-12-31 23:59:60 names a second that only a day with a leap second has. Spaces are accepted
  // around a time, but not doubled inside it.
  for (const char* text :
       {"", "now", "2026-12-26", "2026-13-01 00:00:00", "2026-02-29 00:00:00",
        "2026-12-26 24:00:00", "2026-12-26 21:60:00", "2026-12-26 21:30:61", "2026-12-31 23:59:60",
        "2026-12-26 21:30:00Z", "2026-12-26 21:30:00.", "26-12-26 21:30", "2026/12/26 21:30",
        "2026-12-26  21:30", "2026-12-26 21:30:0x"}) {
    EXPECT_FALSE(ReadUtcTime(text)) << text;
  }
}

TEST(UtcTime, TerrestrialTimeRunsAheadByTaiMinusUtcAnd32Point184Seconds) {
  // TAI-UTC is 37 s since 2017 and was 32 s through 1999-2005.
  const auto time2026 = ReadUtcTime("2026-12-26 00:00:00");
  const auto time2000 = ReadUtcTime("2000-01-01 12:00:00");
  ASSERT_TRUE(time2026 && time2000);
  // 37 + 32.184 = 69.184 s. A double holding a present-day Julian date resolves about 4e-5 s,
  // hence the 1e-4 tolerance.
  EXPECT_NEAR((TtJulianDate(*time2026) - (time2026->jd1 + time2026->jd2)) * 86400, 69.184, 1e-4);
  // Noon on 2000-01-01 is JD 2451545.0, and 32 + 32.184 = 64.184 s.
  EXPECT_NEAR(TtJulianDate(*time2000), 2451545.0 + 64.184 / 86400, 1e-9);
  const UtcInstant back = UtcOfTt(TtJulianDate(*time2026));
  EXPECT_EQ(UtcTimeText(back), "2026-12-26 00:00:00");
}

TEST(UtcTime, DatesMidnightsAndSteps) {
  const auto time = ReadUtcTime("2026-12-31 18:00:00");
  ASSERT_TRUE(time);
  EXPECT_EQ(UtcDate(*time), (CalendarDate{2026, 12, 31}));
  EXPECT_NEAR(UtcDayFraction(*time), 0.75, 1e-12);
  EXPECT_EQ(UtcTimeText(*UtcMidnight(UtcDate(*time))), "2026-12-31 00:00:00");
  EXPECT_EQ(UtcTimeText(AddDays(*time, 0.25)), "2027-01-01 00:00:00");
  // 365 days back is 2025-12-31, so 366 gives the 30th.
  EXPECT_EQ(UtcTimeText(AddDays(*time, -366)), "2025-12-30 18:00:00");
  EXPECT_FALSE(UtcMidnight({2026, 2, 30}));
  const UtcInstant now = UtcNow();
  // The clock's value can't be known here, so only the text's length (10 + 1 + 8) and a lowest
  // year are checked.
  EXPECT_EQ(UtcTimeText(now).size(), 19u);
  EXPECT_GE(UtcDate(now).year, 2024);
}

}  // namespace
}  // namespace mpcorb
