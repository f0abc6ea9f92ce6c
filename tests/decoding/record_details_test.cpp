// The further texts of a record: real lines of the MPC and of Find_Orb with
// the texts expected of them, and the formulas and column rules at their edges.
#include "decoding/record_details.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;

std::vector<std::string> Texts(const RecordDetails& details) {
  std::vector<std::string> texts;
  for (std::string RecordDetails::*text : kDetailTexts) texts.push_back(details.*text);
  return texts;
}

// Line `number` (1-based) of a real excerpt, without its line break; empty where
// the file or the line is missing.
std::string RealLine(const std::string& file, std::size_t number) {
  std::ifstream in(kDataDir / file, std::ios::binary);
  std::string line;
  for (std::size_t at = 0; at < number && std::getline(in, line); ++at) {
  }
  return in ? line : std::string();
}

struct RealCase {
  const char* what;
  const char* file;
  std::size_t line;
  std::size_t keep;  // how many of its characters the test keeps
  std::vector<std::string> texts;
};

// The texts worked out by hand from the MPC's format page: the formulas in
// double precision, the epochs and the flag words read by the page's tables.
const RealCase kRealCases[] = {
    {"numbered Amor, 1-km NEO", "NEA_2019-07_cut.txt", 1, 202,
     {"(433) Eros", "00433", "0", "MPO467611", "8406", "52", "1893-2019", "0.69", "M-v 38h",
      "MPCLINUX", "Amor", "NEO, 1-km NEO", "2019-05-09", "1.1333890", "1.7829756",
      "1.76 y (643.2 d)", "2019-07-02"}},
    {"numbered PHA", "NEA_2019-07_cut.txt", 27, 202,
     {"(2101) Adonis", "02101", "1", "MPO445277", "102", "10", "1936-2018", "0.90", "M-v 3Eh",
      "MPCLINUX", "Apollo", "NEO, PHA", "2018-04-11", "0.4417267", "3.3069461",
      "2.57 y (937.3 d)", "2019-07-02"}},
    {"packed number on the critical list", "NEA_2019-07_cut.txt", 405, 202,
     {"(100004) 1983 VA", "A0004", "0", "MPO453454", "334", "6", "1983-2018", "0.40",
      "M-v 3Eh", "MPCLINUX", "Apollo", "NEO, 1-km NEO, critical list", "2018-06-18",
      "0.7729526", "4.4262544", "4.19 y (1530.9 d)", "2019-07-02"}},
    {"TNO", "Distant_2019-05.txt", 23, 202,
     {"(20000) Varuna", "20000", "1", "MPO439232", "395", "23", "1954-2018", "0.34", "M-v 38h",
      "MPCLINUX", "Cubewano", "", "2018-03-19", "40.4646780", "45.0955030",
      "279.82 y (102202.5 d)", "2019-04-27"}},
    {"one opposition, arc in days", "NEA_2019-07_cut.txt", 891, 202,
     {"1990 UN", "J90U00N", "8", "MPO 77350", "22", "1", "15 days", "0.51", "M-v 3Eh", "MPCW",
      "Apollo", "NEO, one-opposition seen earlier", "1990-11-06", "0.8059048", "2.6152434",
      "2.24 y (817.2 d)", "2019-07-02"}},
    {"Find_Orb, RMS ****", "astrometrica_findorb_MPCORB.DAT", 4, 202,
     {"ASG0001", "ASG0001", "", "FO 161023", "8", "1", "54.6 min", "****", "", "Find_Orb", "",
      "", "2016-03-31", "2.8488425", "3.1659489", "5.22 y (1905.0 d)", "2016-03-31"}},
    {"line ending at column 161", "skyfield_MPCORB.excerpt.DAT", 1, 161,
     {"", "00001", "0", "MPO492748", "6751", "115", "1801-2019", "0.60", "M-v 30h", "Williams",
      "", "", "", "2.5530055", "2.9823083", "4.60 y (1681.8 d)", "2020-05-31"}},
    {"blank H and G", "mpcreader/MissingMagnitude.txt", 1, 202,
     {"2010 AV83", "K10A83V", "6", "MPO278009", "20", "1", "182 days", "0.31", "M-v 38h", "MPCS",
      "", "one-opposition seen earlier", "2010-07-08", "2.1651856", "3.3472102",
      "4.58 y (1671.3 d)", "2014-05-23"}},
    {"U blank, SM Axis in all 11 columns", "mpcreader/MissingUncertaintyParameter.txt", 1, 202,
     {"(308933) 2006 SQ372", "U8933", "", "MPO212676", "65", "5", "2005-2010", "0.17",
      "M-v 38h", "MPCW", "Scattered disk", "", "2010-09-17", "24.1768862", "1536.1758992",
      "21791.43 y (7959319.0 d)", "2013-11-04"}},
    {"U E, last observation 19960000", "mpcreader/LetterUncertaintyParameter.txt", 1, 202,
     {"1995 YY3", "J95Y03Y", "E", "MPC 27920", "21", "2", "1995-1996", "0.91", "M-v 38h",
      "Marsden", "Plutino", "", "1996", "30.7575178", "48.4043942", "249.02 y (90955.3 d)",
      "2014-05-23"}},
};

TEST(RecordDetails, RealLinesGiveTheTextsOfTheMpcsFormat) {
  if (!std::filesystem::exists(kDataDir / "NEA_2019-07_cut.txt")) {
    GTEST_SKIP() << "no real catalogue excerpts at " << kDataDir;
  }
  for (const RealCase& c : kRealCases) {
    const std::string line = RealLine(c.file, c.line).substr(0, c.keep);
    ASSERT_EQ(line.size(), c.keep) << c.file << " line " << c.line;
    EXPECT_EQ(Texts(DecodeDetails(line)), c.texts) << c.what;
  }
}

// A line of blanks with `text` written from the 1-based column `start` on.
std::string Put(std::string line, std::size_t start, std::string_view text) {
  if (line.size() < start - 1 + text.size()) line.resize(start - 1 + text.size(), ' ');
  line.replace(start - 1, text.size(), text);
  return line;
}

// Orb Ec, Daily Mo and SM Axis as they stand in columns 71-79, 81-91 and 93-103.
std::string Elements(std::string_view e, std::string_view n, std::string_view a) {
  return Put(Put(Put(std::string(103, ' '), 71, e), 81, n), 93, a);
}

struct OrbitCase {
  std::string_view e, n, a;
  std::string_view perihelion, aphelion, period;
};

TEST(RecordDetails, OrbitSizeAndPeriodFollowTheFormulasToTheirEdges) {
  const OrbitCase cases[] = {
      {"0.0000000", " 0.98560767", "  1.0000000", "1.0000000", "1.0000000", "1.00 y (365.3 d)"},
      {"0", "1", "2", "2.0000000", "2.0000000", "0.99 y (360.0 d)"},  // unpadded
      {"1.0000000", "0.00100000", "  3.0000000", "0.0000000", "", "985.63 y (360000.0 d)"},
      {"1.2000000", "0.00000000", " 10.0000000", "-2.0000000", "", ""},  // open orbit, n 0
      {"0.5", "-0.1", "4", "2.0000000", "6.0000000", ""},                // n below 0
      {"0.1234567", "360", "1", "0.8765433", "1.1234567", "0.00 y (1.0 d)"},
      {"", "", "", "", "", ""},
      {"abc", "1,5", "2.5.1", "", "", ""},
      {"1e-1", "1e2", " 0x1", "", "", ""},  // fixed notation only
      {"nan", "inf", "1", "", "", ""},
      {"0.1", "+1", "+2", "", "", ""},
      {"0.1 0.2", "1", "2", "", "", "0.99 y (360.0 d)"},  // a blank inside
  };
  for (const OrbitCase& c : cases) {
    const RecordDetails details = DecodeDetails(Elements(c.e, c.n, c.a));
    const std::string shown =
        "e '" + std::string(c.e) + "' n '" + std::string(c.n) + "' a '" + std::string(c.a) + "'";
    EXPECT_EQ(details.perihelion, c.perihelion) << shown;
    EXPECT_EQ(details.aphelion, c.aphelion) << shown;
    EXPECT_EQ(details.period, c.period) << shown;
  }
}

TEST(RecordDetails, NumbersAreWrittenWithTheGivenDecimalSeparator) {
  const RecordDetails details = DecodeDetails(Elements("0.5", "0.25", "2.5"), ',');
  EXPECT_EQ(details.perihelion, "1,2500000");
  EXPECT_EQ(details.aphelion, "3,7500000");
  EXPECT_EQ(details.period, "3,94 y (1440,0 d)");
}

struct FlagCase {
  std::string_view columns;  // 162-165
  std::string_view orbitType;
  std::string_view flags;
};

TEST(RecordDetails, OrbitTypeAndFlagsComeFromFourHexadecimalDigits) {
  const FlagCase cases[] = {
      {"0009", "Jupiter Trojan", ""},
      {"0001", "Atira", ""},
      {"000a", "Distant object", ""},
      {"0007", "type 7", ""},  // unused or for the MPC's own use
      {"0011", "Scattered disk", ""},
      {"003F", "type 63", ""},
      {"07C0", "", ""},  // bits 6-10 are the MPC's own
      {"F800", "", "NEO, 1-km NEO, one-opposition seen earlier, critical list, PHA"},
      {"abcd", "type 13", "NEO, one-opposition seen earlier, PHA"},
      {"0000", "", ""},
      {"  12", "", ""},
      {"+012", "", ""},
      {"-012", "", ""},
      {"00G1", "", ""},
      {"080", "", ""},  // the line ends inside the columns
  };
  for (const FlagCase& c : cases) {
    const RecordDetails details = DecodeDetails(Put(std::string(161, ' '), 162, c.columns));
    EXPECT_EQ(details.orbitType, c.orbitType) << "'" << c.columns << "'";
    EXPECT_EQ(details.flags, c.flags) << "'" << c.columns << "'";
  }
}

TEST(RecordDetails, DatesAreWrittenOnlyWhereTheyAreValid) {
  const std::pair<std::string_view, std::string_view> lastObservations[] = {
      {"20190509", "2019-05-09"}, {"16000101", "1600-01-01"}, {"20000229", "2000-02-29"},
      {"19000229", ""},           {"2019 509", ""},           {"-0190509", ""},
      {"2019050", ""},            {"        ", ""},
      // 00 where the MPC knows no day, or no month and day.
      {"19960000", "1996"},       {"19960500", "1996-05"},    {"19960005", ""},
      {"19961300", ""},           {"15990000", ""},           {"35991200", "3599-12"},
  };
  for (const auto& [columns, text] : lastObservations) {
    EXPECT_EQ(DecodeDetails(Put(std::string(194, ' '), 195, columns)).lastObs, text) << columns;
  }
  const RecordDetails valid = DecodeDetails(Put("", 21, "K205V"));
  EXPECT_EQ(valid.epoch, "2020-05-31");
  EXPECT_EQ(valid.epochDayNumber, 153553);
  const RecordDetails last = DecodeDetails(Put("", 21, "Z99CV"));
  EXPECT_EQ(last.epoch, "3599-12-31");
  const RecordDetails invalid = DecodeDetails(Put("", 21, "K202U"));
  EXPECT_EQ(invalid.epoch, "");
  EXPECT_EQ(invalid.epochDayNumber, std::nullopt);
}

TEST(RecordDetails, PerturbersJoinWhatIsThere) {
  EXPECT_EQ(DecodeDetails(Put(Put("", 143, "M-v"), 147, "38h")).perturbers, "M-v 38h");
  EXPECT_EQ(DecodeDetails(Put("", 143, "M-v")).perturbers, "M-v");
  EXPECT_EQ(DecodeDetails(Put("", 147, "38h")).perturbers, "38h");
  EXPECT_EQ(DecodeDetails(std::string(202, ' ')).perturbers, "");
}

TEST(RecordDetails, AnEmptyLineGivesNoText) {
  EXPECT_EQ(DecodeDetails(""), RecordDetails());
}

TEST(UncertaintyMeaning, ExplainsEveryCodeOfTheFormat) {
  EXPECT_EQ(UncertaintyMeaning(""), "");
  EXPECT_EQ(UncertaintyMeaning("0"),
            "Uncertainty 0 of 0 (very small) to 9 (extremely large): the orbit's longitude "
            "runs off by less than 1.0\" a decade");
  EXPECT_TRUE(UncertaintyMeaning("5").ends_with(": the orbit's longitude runs off by less than "
                                                "1692\" a decade"));
  EXPECT_TRUE(UncertaintyMeaning("9").ends_with("runs off by 146502 or more\" a decade"));
  EXPECT_EQ(UncertaintyMeaning("10"), "Not one of the MPC's codes for the uncertainty");
  EXPECT_EQ(UncertaintyMeaning("E"), "The orbital eccentricity was assumed");
  EXPECT_EQ(UncertaintyMeaning("D"), "A double (or multiple) designation is involved");
  EXPECT_EQ(UncertaintyMeaning("F"),
            "The eccentricity was assumed, and a double (or multiple) designation is involved");
  EXPECT_EQ(UncertaintyMeaning("X"), "Not one of the MPC's codes for the uncertainty");
}

}  // namespace
}  // namespace mpcorb
