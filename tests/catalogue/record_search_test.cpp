#include "catalogue/record_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/catalogue_lines.h"

namespace mpcorb {
namespace {

using testing::AsciiCaseInsensitiveEqual;
using testing::DesignatedLine;
using testing::ObjectLine;

struct SearchCase {
  const char* what;
  std::vector<std::string> lines;
  std::string_view text;
  std::optional<std::size_t> expected;
};

std::optional<std::size_t> Find(const std::vector<std::string>& lines, std::string_view text) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  return FindRecord(RecordList::FromLines(views), text, &AsciiCaseInsensitiveEqual);
}

void ExpectAll(const std::vector<SearchCase>& cases) {
  for (const SearchCase& c : cases) {
    EXPECT_EQ(Find(c.lines, c.text), c.expected)
        << c.what << " (search text \"" << c.text << "\")";
  }
}

const std::string kCeres = ObjectLine("00001", " Ceres");
const std::string kPallas = ObjectLine("00002", " Pallas");
const std::string kEros = ObjectLine("00433", " Eros");
const std::string kBlank = ObjectLine("", " Lost");
const std::string k2007TA = ObjectLine("K07T00A", " 2007 TA");

TEST(FindRecord, SearchesByNumber) {
  ExpectAll({
      {"number 1 on line 0", {kCeres, kPallas}, "1", 0},
      {"a later number", {kCeres, kPallas, kEros}, "433", 2},
      {"leading zeros", {kCeres, kPallas, kEros}, "000433", 2},
      {"a plus sign", {kCeres, kPallas, kEros}, "+433", 2},
      {"blanks before the number", {kCeres, kEros}, "  433", 1},
      {"hexadecimal with $", {kCeres, kEros}, "$1B1", 1},
      {"hexadecimal with 0x", {kCeres, kEros}, "0x1b1", 1},
      {"hexadecimal with X", {kCeres, kEros}, "X1B1", 1},
      {"a number no line has", {kCeres, kPallas, kEros}, "3", std::nullopt},
      {"a number above every number", {kCeres, kPallas, kEros}, "15000000", std::nullopt},
      {"the empty list", {}, "1", std::nullopt},
      {"the first of two lines with the number",
       {kCeres, kEros, ObjectLine("00433", " Again")},
       "433",
       1},
  });
}

// The MPC's subset files are sorted by packed form, so that unnumbered lines
// come before numbered ones: a number search goes on past every line that is
// not numbered, and finds the first line with the number.
TEST(FindRecord, NumberSearchVisitsEveryLine) {
  ExpectAll({
      {"past an unnumbered designation", {kCeres, k2007TA, kEros}, "433", 2},
      {"past number columns of zeros only",
       {kCeres, ObjectLine("0000000", " Zero"), kEros},
       "433",
       2},
      {"past number columns in small letters",
       {kCeres, ObjectLine("k07t00a", " Small"), kEros},
       "433",
       2},
      {"a line before an unnumbered one", {kCeres, kEros, k2007TA}, "433", 1},
      {"past blank number columns", {kCeres, kBlank, kEros}, "433", 2},
      {"past an empty line", {kCeres, "", kEros}, "433", 2},
      {"past a letter-led line that would read as hexadecimal 433",
       {kCeres, ObjectLine("X1B1", " K07T00A"), kEros},
       "433",
       2},
      {"unnumbered lines first, as NEA.txt lists them",
       {k2007TA, ObjectLine("K19A00B", " K19A00B"), ObjectLine("a0191", " 2000 GO"), kEros},
       "a0191",
       2},
      {"the same by its number", {k2007TA, ObjectLine("a0191", " 2000 GO")}, "360191", 1},
      {"a number no line has, past unnumbered lines", {k2007TA, kCeres}, "433", std::nullopt},
  });
}

TEST(FindRecord, FindsPackedNumbersFrom100000On) {
  const std::vector<std::string> lines = {
      kCeres,
      ObjectLine("99999", " Last five digit"),
      ObjectLine("A0345", " Examplia"),
      ObjectLine("a0017", " Small letter"),
      ObjectLine("z9999", " Last letter"),
      ObjectLine("~0000", " First tilde"),
      ObjectLine("~zzzz", " Last tilde"),
      k2007TA,
  };
  ExpectAll({
      {"99999", lines, "99999", 1},
      {"A0345", lines, "100345", 2},
      {"a0017", lines, "360017", 3},
      {"z9999", lines, "619999", 4},
      {"~0000", lines, "620000", 5},
      {"~zzzz", lines, "15396335", 6},
      {"the packed number itself", lines, "A0345", 2},
      {"in small letters, the number it stands for", lines, "a0017", 3},
      {"so the other case is another number", lines, "a0345", std::nullopt},
      {"a tilde number", lines, "~zzzz", 6},
      {"the name of a packed number", lines, "Examplia", 2},
  });
}

TEST(FindRecord, SearchesByName) {
  ExpectAll({
      {"a numbered object by the name it shows", {kCeres, kPallas}, "Ceres", 0},
      {"in other case", {kCeres, kPallas}, "pALLAS", 1},
      {"the designation in the name columns", {kCeres, k2007TA}, "2007 TA", 1},
      {"a packed designation unpacked", {kCeres, ObjectLine("K07T00A", " K07T00A")}, "2007 ta", 1},
      {"and packed as it stands", {kCeres, ObjectLine("K07T00A", " K07T00A")}, "K07T00A", 1},
      {"but not packed in another case",
       {kCeres, ObjectLine("K07T00A", " K07T00A")},
       "k07t00a",
       std::nullopt},
      {"no line of the name", {kCeres, kPallas, k2007TA}, "Vesta", std::nullopt},
      {"the whole name only", {kCeres, kPallas}, "Cere", std::nullopt},
      {"the first of two lines with the name",
       {kCeres, ObjectLine("K07T00A", " Ceres"), kCeres},
       "ceres",
       0},
      {"the empty list", {}, "Ceres", std::nullopt},
      {"a line with blank number columns is passed over",
       {kBlank, ObjectLine("00007", " Lost")},
       "Lost",
       1},
      {"a short line has no name", {kCeres, "00005    3.1"}, "3.1", std::nullopt},
  });
}

TEST(FindRecord, TakesZeroNegativeAndOtherTextsAsNames) {
  ExpectAll({
      {"0", {kCeres, ObjectLine("00002", " 0")}, "0", 1},
      {"-5", {kCeres, ObjectLine("00002", " -5")}, "-5", 1},
      {"a number too large for 32 bits",
       {kCeres, ObjectLine("00002", " 2147483648")},
       "2147483648",
       1},
      {"hexadecimal that is not", {kCeres, ObjectLine("00002", " $1G")}, "$1G", 1},
  });
}

// Every line is compared by the name the window shows: for a letter-led line
// its designation unpacked, or, where the name columns hold no known form, its
// number columns, which are a packed form and compared as one; for any other
// line its name columns as they stand.
TEST(FindRecord, ComparesEveryLineByTheNameItShows) {
  const std::string zeros = ObjectLine("0000000", " J95X00A");
  const std::string small = ObjectLine("k07t00a", " J95X00A");
  const std::string hexadecimal = ObjectLine("X1B1", " K07T00A");
  ExpectAll({
      {"zeros only, by the number columns", {kCeres, zeros}, "0000000", 1},
      {"zeros only, by the name as it stands", {kCeres, zeros}, "j95x00a", 1},
      {"zeros only, not unpacked", {kCeres, zeros}, "1995 XA", std::nullopt},
      {"small letters, by the name as it stands", {kCeres, small}, "J95X00A", 1},
      {"small letters, not unpacked", {kCeres, small}, "1995 xa", std::nullopt},
      {"letter-led, though hexadecimal, unpacked", {kCeres, hexadecimal}, "2007 ta", 1},
      {"a name of no known form gives the number columns",
       {kCeres, ObjectLine("K07T00A", " Zed")},
       "K07T00A",
       1},
      {"which are a packed form",
       {kCeres, ObjectLine("K07T00A", " Zed")},
       "K07t00A",
       std::nullopt},
      {"a survey designation", {kCeres, ObjectLine("PLS2040", " PLS2040")}, "2040 P-L", 1},
  });
}

// Astronomers write an object by its packed form (columns 1-7), exactly, or by
// its readable designation (columns 167-194), in any case.
TEST(FindRecord, FindsLinesByTheirPackedFormAndReadableDesignation) {
  const std::string eros = DesignatedLine("00433", "   (433) Eros");
  const std::string packed = DesignatedLine("A0345", "(100345) 1992 AB");
  const std::string tilde = DesignatedLine("~0000", "(620000) 2013 XA");
  const std::string provisional = DesignatedLine("K07T00A", "         2007 TA");
  const std::string findOrb = DesignatedLine("ALD0012", "ALD0012");
  ExpectAll({
      {"a numbered object's designation", {kCeres, eros}, "(433) eros", 1},
      {"a packed number", {kCeres, eros, packed}, "A0345", 2},
      {"its designation", {kCeres, eros, packed}, "(100345) 1992 ab", 2},
      {"a tilde number", {kCeres, tilde}, "~0000", 1},
      {"a packed provisional designation", {kCeres, provisional}, "K07T00A", 1},
      {"only in its own case", {kCeres, provisional}, "K07t00A", std::nullopt},
      {"a temporary designation of Find_Orb", {kCeres, findOrb}, "ALD0012", 1},
      // Written where the readable designation goes, it is still a packed form.
      {"in its own case only", {kCeres, findOrb}, "ald0012", std::nullopt},
      {"the whole designation only", {kCeres, eros}, "(433)", std::nullopt},
      {"not the designation without its blank", {kCeres, eros}, "(433)Eros", std::nullopt},
      {"the whole packed form only", {kCeres, packed}, "A034", std::nullopt},
      {"blank number columns pass the line over",
       {kCeres, DesignatedLine("", "     (7) Iris")},
       "(7) iris",
       std::nullopt},
      {"the first line that matches by any of the three",
       {kCeres, ObjectLine("00002", " K07T00A"), provisional},
       "k07t00a",
       1},
      {"a text that reads as a number still searches by number",
       {kCeres, DesignatedLine("ALD0012", "x12")},
       "x12",
       std::nullopt},
  });
}

// Each packed form beside its other case: in a packed form the case of a
// letter is part of the value (A0191 is 100191, a0191 is 360191; B3 counts
// cycle 113, b3 cycle 373), and X0001 is 330001, not hexadecimal 1.
TEST(FindRecord, FindsEachPackedFormInItsOwnCase) {
  const std::vector<std::string> lines = {
      DesignatedLine("00001", "     (1) Ceres"),
      DesignatedLine("A0191", "(100191) 1999 RA1"),
      DesignatedLine("X0001", "(330001) 2008 UA2"),
      DesignatedLine("a0191", "(360191) 2008 YA3"),
      DesignatedLine("~0000", "(620000) 2013 XA"),
      DesignatedLine("K12TB3C", "         2012 TC113"),
      // The packed form once more in the name columns, as some programs write it.
      ObjectLine("K12Tb3C", " K12Tb3C"),
      // No name: the number columns stand in for it.
      ObjectLine("K12TB3D", ""),
      ObjectLine("K12Tb3D", ""),
  };
  ExpectAll({
      {"A0191", lines, "A0191", 1},
      {"a0191", lines, "a0191", 3},
      {"X0001", lines, "X0001", 2},
      {"~0000", lines, "~0000", 4},
      {"Ceres", lines, "Ceres", 0},
      {"100191", lines, "100191", 1},
      {"360191", lines, "360191", 3},
      {"K12TB3C", lines, "K12TB3C", 5},
      {"K12Tb3C", lines, "K12Tb3C", 6},
      {"K12TB3D", lines, "K12TB3D", 7},
      {"K12Tb3D", lines, "K12Tb3D", 8},
      {"2012 TC113, any case", lines, "2012 tc113", 5},
      {"2012 TC373, unpacked", lines, "2012 TC373", 6},
      {"a readable designation, any case", lines, "(360191) 2008 ya3", 3},
      {"no line's packed form in these bytes", lines, "k12tb3c", std::nullopt},
      {"nor in these", lines, "K12tB3C", std::nullopt},
  });
}

}  // namespace
}  // namespace mpcorb
