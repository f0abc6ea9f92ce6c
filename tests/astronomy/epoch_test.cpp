#include "astronomy/epoch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/date_text_reader.h"

namespace mpcorb {
namespace {

struct EpochCase {
  std::string_view packed;
  std::string_view julianDate;  // empty: no valid date
};

TEST(UnpackEpoch, GivesTheJulianDateOfValidEpochsOnly) {
  const EpochCase cases[] = {
      {"K205V", "2459000.5"},
      {"J9611", "2450083.5"},
      {"k205v", "2459000.5"},
      {"K201A", "2458858.5"},
      {"K20CO", "2459207.5"},
      {"I951V", "2413224.5"},
      {"K202T", "2458908.5"},  // 29 February 2020
      {"K002T", "2451603.5"},  // 2000 is a leap year
      {"J002T", ""},           // 1900 is not
      {"K202U", ""},
      {"K205W", ""},
      {"K200V", ""},
      {"K20D1", ""},
      {"G0011", "2305447.5"},  // the first day that has a day number
      {"F9911", ""},
      {"Z99CV", "3035931.5"},  // the last day five characters can write
      {"0205V", ""},
      {"#205V", ""},
      {"K205 ", ""},
      {"K2O5V", ""},
      {"K 55V", "2453521.5"},  // a blank and a digit read as the year 5
      {"K-55V", "2449868.5"},  // a minus sign and a digit read as the year -5
      {"K$A5V", "2455347.5"},  // "$A" reads as the year 10
      {"K205", ""},
      {"     ", ""},
      {"", ""},
      {"K205V trailing", "2459000.5"},  // only five positions are read
  };
  for (const EpochCase& c : cases) {
    EXPECT_EQ(UnpackEpoch(c.packed), c.julianDate) << "epoch '" << c.packed << "'";
  }
}

TEST(UnpackEpoch, WritesTheGivenDecimalSeparator) {
  EXPECT_EQ(UnpackEpoch("K205V", ','), "2459000,5");
  EXPECT_EQ(UnpackEpoch("K202U", ','), "");
}

TEST(EpochDigitValue, CoversEveryByte) {
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    int expected = -1;
    if (c >= '0' && c <= '9') expected = c - '0';
    if (c >= 'A' && c <= 'Z') expected = c - 'A' + 10;
    if (c >= 'a' && c <= 'z') expected = c - 'a' + 10;
    EXPECT_EQ(EpochDigitValue(c), expected) << "code " << code;
  }
}

// An independent count of days: the Julian day number of Fliegel and Van
// Flandern (Communications of the ACM 11, 1968, p. 657).
std::int64_t FliegelVanFlandernJdn(std::int64_t y, std::int64_t m, std::int64_t d) {
  return d - 32075 + 1461 * (y + 4800 + (m - 14) / 12) / 4 + 367 * (m - 2 - (m - 14) / 12 * 12) / 12 -
         3 * ((y + 4900 + (m - 14) / 12) / 100) / 4;
}

char PackedChar(int value) {
  return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
}

TEST(UnpackEpoch, AgreesWithAnIndependentCalendarOnEveryDayItCanWrite) {
  constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int checked = 0;
  for (int year = 1600; year <= 3599; ++year) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const std::string packed = {PackedChar(year / 100), static_cast<char>('0' + year % 100 / 10),
                                    static_cast<char>('0' + year % 10), PackedChar(month),
                                    PackedChar(day)};
        const bool valid = day <= kDaysInMonth[month - 1] && (month != 2 || day <= 28 || leap);
        std::string expected;
        if (valid) expected = std::to_string(FliegelVanFlandernJdn(year, month, day) - 1) + ".5";
        ASSERT_EQ(UnpackEpoch(packed), expected) << "epoch " << packed;
        // The day number read back as a date, as the epoch's calendar date is written.
        if (valid) {
          ASSERT_EQ(DateOfDayNumber(*PackedEpochDayNumber(packed)),
                    (CalendarDate{year, month, day}))
              << "epoch " << packed;
        }
        checked += valid;
      }
    }
  }
  EXPECT_EQ(checked, 730485);  // every day from 1 January 1600 to 31 December 3599
}

TEST(DateTextToDayNumber, ReadsOnlyTextsThatFitThePicture) {
  struct Case {
    std::string_view picture;
    std::string_view text;
    std::optional<std::int32_t> dayNumber;
  };
  const Case cases[] = {
      {"mm/dd/yyyy", "05/31/2020", 153553},
      {"mm/dd/yyyy", "01/01/1600", 0},
      {"mm/dd/yyyy", "01/01/2000", 146097},
      {"mm/dd/yyyy", "12/31/3999", 876581},
      {"mm/dd/yyyy", "01/01/4000", std::nullopt},
      {"mm/dd/yyyy", "01/01/1599", std::nullopt},
      {"mm/dd/yyyy", "02/29/1900", std::nullopt},
      {"mm/dd/yyyy", "05/31/20", std::nullopt},     // too short for the picture
      {"mm/dd/yyyy", "05/0-1/2020", std::nullopt},  // too long
      {"mm/dd/yyyy", "00/31/2020", std::nullopt},
      {"mm/dd/yyyy", "5/31/2020 ", std::nullopt},
      {"mm/dd/yyyy", "05-31-2020", std::nullopt},
      {"mm/dd/yyyy", "0a/31/2020", std::nullopt},
      // 4294969316 is 2020 modulo 2^32: a year beyond int is no year.
      {"mm/dd/yyyyyyyyyyyy", "05/31/004294969316", std::nullopt},
      {"mm/dd/yyyyyyyyyyyy", "05/31/000000002020", 153553},
      // Short years fall in the hundred years that start with the epoch year 2000.
      {"mm/dd/yy", "05/31/20", 153553},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::DateTextToDayNumber(c.picture, c.text, 2000), c.dayNumber)
        << "text " << c.text;
  }
  EXPECT_EQ(testing::DateTextToDayNumber("mm/dd/yy", "05/31/60", 1950),
            DayNumberOfDate(1960, 5, 31));
}

// The values of an epoch need not be written as a date text and read back: they
// make a date exactly when that text reads as one, and the same date.
TEST(DayNumberOfDate, IsWhatTheDateTextOfTheValuesReadsAs) {
  // Years from century -1 with year -9 to century 35 with year 99; months and
  // days from -1 (a character that is no digit) to two digits, all invalid beyond.
  for (int year = -109; year <= 3599; ++year) {
    for (int month = -1; month <= 13; ++month) {
      for (int day = -1; day <= 32; ++day) {
        const std::string text = testing::DateText(year, month, day);
        ASSERT_EQ(DayNumberOfDate(year, month, day),
                  testing::DateTextToDayNumber("mm/dd/yyyy", text, 2000))
            << "date text " << text;
      }
    }
  }
}

TEST(DayNumberToJulianDate, CountsFromTheJulianDateOf1600) {
  EXPECT_EQ(DayNumberToJulianDate(0), 2305447.5);
  EXPECT_EQ(DayNumberToJulianDate(153553), 2459000.5);
  EXPECT_EQ(DayNumberToJulianDate(730484), 3035931.5);
}

}  // namespace
}  // namespace mpcorb
