#include "astronomy/designation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace mpcorb {
namespace {

using namespace std::string_literals;

struct Case {
  std::string input;
  std::optional<std::string> output;  // no value: the input is of no known form
};

TEST(UnpackDesignation, GivesEachFormItsReadableText) {
  const Case cases[] = {
      // Readable names and designations pass through exactly as given.
      {"A899 OF", "A899 OF"},
      {" A899 OF ", " A899 OF "},
      {"A0345", "A0345"},
      {"1995 XA", "1995 XA"},
      {"2040 P-L", "2040 P-L"},
      {"Examplia", "Examplia"},
      // The century form.
      {"J95X00A", "1995 XA"},
      {"J95X01A", "1995 XA1"},
      {"J95X10A", "1995 XA10"},
      {"J95X99A", "1995 XA99"},
      {"K07TA8A", "2007 TA108"},
      {"K07TZ9A", "2007 TA359"},
      {"K07Ta0A", "2007 TA360"},
      {"K07Tf8A", "2007 TA418"},
      {"K07Tz9A", "2007 TA619"},
      {"I98A00B", "1898 AB"},
      {"L01A00B", "2101 AB"},
      {"J95X00ABC", "1995 XA"},
      {"J95X0XA", "1995 XAX"},
      {"J95X-0A", "1995 X A"},
      {"K95T-1A", "2095 T A"},  // the century form comes before the "T-" rule
      {"J95X", "1995 X \0"s},
      {"J95X1", "1995 X\0"s "1"},
      {"Konnohmaru", "20on nm50h"},  // a real name starting with K reads as a century form
      // The Palomar-Leiden and Trojan surveys.
      {"T1S3138", "3138 T-1"},
      {"t2S1010", "1010 T-2"},
      {"T3S0012", "0012 T-3"},
      {"T1S 3138", "3138 T-1"},
      {"T1", " T-1"},
      {"3138 T-1", "3138 T-1"},
      {" 3138 T-1", "3138 T-1"},
      {"PLS2040", "2040 P-L"},
      {" PLS2040", "2040 P-L"},
      {"PLS 2040", "2040 P-L"},
      {"PLS", " P-L"},
      {"PLST-1", "PLST-1"},  // "T-" is tested before the PLS prefix
      {"6344 P-L", "6344 P-L"},
      // No known form.
      {"T4S1234", std::nullopt},
      {"(1) Examplia", std::nullopt},
      {"", std::nullopt},
      {" \t\r", std::nullopt},
      {"k07T00A", std::nullopt},
      {"Zed", std::nullopt},
      {"_QC0000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnpackDesignation(c.input), c.output) << "input '" << c.input << "'";
  }
}

TEST(UnpackDesignation, LeavesTheOutputAloneForNoKnownForm) {
  std::string output = "A0345";
  EXPECT_FALSE(UnpackDesignation("Zed", output));
  EXPECT_EQ(output, "A0345");
  EXPECT_TRUE(UnpackDesignation("J95X00A", output));
  EXPECT_EQ(output, "1995 XA");
}

TEST(UnpackDesignation, CutsResultsToTheTextLength) {
  // A 255-character survey designation whose position 4 is not blank runs one
  // character over; the cut drops the survey's last mark.
  const std::string trojan = "T1S" + std::string(252, '7');
  EXPECT_EQ(UnpackDesignation(trojan), std::string(252, '7') + " T-");
  const std::string palomar = "PLS" + std::string(252, '7');
  EXPECT_EQ(UnpackDesignation(palomar), std::string(252, '7') + " P-");
  const std::string longName = "A" + std::string(300, 'b');
  EXPECT_EQ(UnpackDesignation(longName)->size(), 255u);
}

}  // namespace
}  // namespace mpcorb
