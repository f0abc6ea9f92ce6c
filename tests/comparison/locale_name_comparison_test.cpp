// The name comparison must give the collator's answer for every pair of texts
// once the names' case rule has folded them; its table of characters only
// saves time. The C locale's comparison, which the probe uses where no window
// is built, must give it too.
#include "comparison/locale_name_comparison.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "comparison/checked_collation_table.h"
#include "comparison/collator_call.h"
#include "comparison/decimal_separator.h"
#include "text/letter_case.h"

namespace mpcorb {
namespace {

// Qt on Linux compares with ICU's collation; on Windows with the system's own
// (CompareStringEx), whose answers differ and whose data the comparison cannot
// read: there its table is learned by asking the collator.
#if defined(Q_OS_WIN)
constexpr bool kCollatorIsIcu = false;
#else
constexpr bool kCollatorIsIcu = true;
#endif

// A text of Latin-1 bytes, its case folded by the names' rule.
QString Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldedCase(c);
  return QString::fromLatin1(folded.data(), static_cast<qsizetype>(folded.size()));
}

// The answer of QCollator itself, case-insensitive, for texts of Latin-1 bytes
// folded by the names' case rule.
bool CollatorEqual(const QLocale& locale, std::string_view a, std::string_view b) {
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator.compare(Folded(a), Folded(b)) == 0;
}

// The Latin-1 characters (as bytes) that the comparison for `locale` compares by
// its table; a text holding any other goes to the collator.
std::string CharactersComparedDirectly(const QLocale& locale) {
  CollatorCall collator(locale);
  const ClassTable table = CheckedTable(locale, collator);
  std::string characters;
  for (int code = 0; code < 256; ++code) {
    if (table[code] != kNotInTable) characters += static_cast<char>(code);
  }
  return characters;
}

struct PairCase {
  const char* locale;
  std::string_view name;
  std::string_view text;
  bool equal;
};

// Pairs where a comparison of ASCII letters alone would answer wrongly, or where
// the C locale and ICU differ.
TEST(LocaleNameComparison, GivesTheLocalesAnswer) {
  using namespace std::string_view_literals;
  const PairCase cases[] = {
      {"C", "Ceres", "cERES", true},
      {"C", "Ceres", "Ceres ", false},
      {"C", "Ceres\x01", "Ceres", false},  // no character is ignorable in the C locale
      {"C", "\xC5sa", "\xE5SA", true},     // Latin-1 letters fold too: Åsa, åSA
      {"C", "\xDF", "ss", false},          // ß
      {"C", "Ceres\0"sv, "Ceres", false},
      {"en_US", "Ceres", "cERES", true},
      {"en_US", "Ceres\x01", "Ceres", true},  // control characters are ignorable
      {"en_US", "Ce\x7Fres", "Ceres", true},
      {"en_US", "Ceres\0"sv, "Ceres", true},
      {"en_US", "\xC5sa", "\xE5SA", true},
      {"en_US", "\xC5sa", "Asa", false},  // an accent is a secondary difference
      {"en_US", "\xDF", "ss", false},     // ß expands to ss, with a secondary difference
      {"en_US", "2007 TA", "2007 ta", true},
      {"en_US", "2007 TA", "2007TA", false},
      {"en_US", "l\xB7l", "ll", false},  // l·l is a contraction of the root collation
      {"hu_HU", "ccs", "cscs", true},    // a contraction and an expansion
      {"hu_HU", "cs", "cS", true},       // the case rule holds before the contraction cs
      {"hu_HU", "Cs", "cs", true},
      {"cs_CZ", "ch", "CH", true},
      {"cs_CZ", "ch", "cH", true},
      {"cs_CZ", "Chrysa", "chrysa", true},
      // Catalogue names are no Turkish words: I and i are one letter, as
      // everywhere, whatever the dotted and dotless i of Turkish make of them.
      {"tr_TR", "i", "I", true},
      {"tr_TR", "Ida", "IDA", true},
      {"tr_TR", "Iris", "iris", true},
      {"tr_TR", "Iris", "IRIS", true},
      {"tr_TR", "Hygiea", "HYGIEA", true},
      {"tr_TR", "(7) Iris", "(7) iris", true},
      {"tr_TR", "Iris", "\xCDris", false},  // Í keeps its accent
      {"az_AZ", "Iris", "iris", true},
      {"az_AZ", "Hygiea", "HYGIEA", true},
      {"de_DE", "Iris", "IRIS", true},
      {"de_DE", "M\xFCller", "M\xDCLLER", true},  // Müller, MÜLLER
      {"de_DE", "M\xFCller", "Muller", false},
      {"fr_FR", "\xC9ros", "\xE9ROS", true},  // Éros, éROS
      {"da_DK", "aa", "\xE5", true},  // aa sorts as å
      {"cy_GB", "Ng", "nG", true},  // as in Hungarian
  };
  for (const PairCase& c : cases) {
    const QLocale locale(QString::fromLatin1(c.locale));
    const NameComparison namesEqual = MakeLocaleNameComparison(locale);
    // The rows say what ICU answers; another collator is the answer itself.
    const bool expected =
        kCollatorIsIcu || locale.language() == QLocale::C ? c.equal
                                                          : CollatorEqual(locale, c.name, c.text);
    ASSERT_EQ(CollatorEqual(locale, c.name, c.text), expected)
        << "the expectation itself, " << c.locale << ": " << c.name << " / " << c.text;
    EXPECT_EQ(namesEqual(c.name, c.text), expected)
        << c.locale << ": " << c.name << " / " << c.text;
    EXPECT_EQ(namesEqual(c.text, c.name), expected)
        << c.locale << ": " << c.text << " / " << c.name;
  }
}

TEST(LocaleNameComparison, TheEmptyTextEqualsOnlyItself) {
  for (const char* name : {"C", "en_US"}) {
    const NameComparison namesEqual = MakeLocaleNameComparison(QLocale(QString::fromLatin1(name)));
    EXPECT_TRUE(namesEqual("", "")) << name;
    EXPECT_FALSE(namesEqual("", "Ceres")) << name;
    EXPECT_FALSE(namesEqual("\x01", "")) << name;  // though the control character is ignorable
  }
}

// The comparison keeps what it worked out for the last search text; a new text
// must not be answered with the old one's.
TEST(LocaleNameComparison, FollowsAChangingSearchText) {
  const NameComparison namesEqual = MakeLocaleNameComparison(QLocale(QStringLiteral("en_US")));
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(namesEqual("Ceres", "ceres"));
    EXPECT_FALSE(namesEqual("Ceres", "pallas"));
    EXPECT_TRUE(namesEqual("Pallas", "pallas"));
    EXPECT_FALSE(namesEqual("Pallas", "\xC5sa"));  // a text outside the table
    EXPECT_TRUE(namesEqual("\xE5sa", "\xC5sa"));
  }
}

// Names and search texts are read a word at a time: a byte that differs, or
// one beyond ASCII, counts at every place of a text of any length.
TEST(LocaleNameComparison, ReadsEveryByteOfTextsOfAnyLength) {
  const NameComparison namesEqual = MakeLocaleNameComparison(QLocale(QStringLiteral("en_US")));
  for (std::size_t length = 1; length <= 24; ++length) {
    const std::string plain(length, 'a');
    const std::string capitals(length, 'A');
    for (std::size_t at = 0; at < length; ++at) {
      std::string name = capitals;
      std::string text = plain;
      name[at] = '\xC5';  // Å and å: equal, and only the collator can say so
      text[at] = '\xE5';
      EXPECT_TRUE(namesEqual(name, text)) << length << " " << at;
      EXPECT_TRUE(namesEqual(capitals, plain)) << length << " " << at;
      std::string other = plain;
      other[at] = 'b';  // the last text's length, one byte changed
      EXPECT_FALSE(namesEqual(capitals, other)) << length << " " << at;
      name = capitals;
      name[at] = '\xC9';  // É against a: an accent differs
      EXPECT_FALSE(namesEqual(name, plain)) << length << " " << at;
    }
  }
}

// Random texts near one another (case changed, a character put in or changed,
// control and accented characters among them) in locales with and without
// tailorings: the comparison and the collator, given the texts folded, agree
// on every pair.
TEST(LocaleNameComparison, AgreesWithTheCollatorOnASample) {
  const std::string alphabet =
      "aAbBcCdDgGhHiIlLnNsSyYzZ0129 -'()."
      "\x01\x09\x7F\x85\xA0\xAD\xB7\xC5\xE5\xC6\xE6\xD6\xF6\xDF\xE9\xC9\xFF\xB5";
  for (const char* name : {"C", "en_US", "de_DE", "sv_SE", "da_DK", "hu_HU", "cs_CZ", "tr_TR",
                           "cy_GB", "es_ES", "ja_JP"}) {
    const QLocale locale(QString::fromLatin1(name));
    const NameComparison namesEqual = MakeLocaleNameComparison(locale);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::mt19937 random(175);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 6);
    int disagreements = 0;
    for (int sample = 0; sample < 4000 && disagreements < 5; ++sample) {
      std::string text;
      for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
      std::string name = text;
      for (char& c : name) {
        const char32_t upper =
            QChar::toUpper(static_cast<char32_t>(static_cast<unsigned char>(c)));
        if (upper < 256 && random() % 3 == 0) c = static_cast<char>(upper);
      }
      if (random() % 2 == 0) name[random() % name.size()] = alphabet[pick(random)];
      if (random() % 3 == 0) name.insert(random() % (name.size() + 1), 1, alphabet[pick(random)]);
      const bool expected = collator.compare(Folded(name), Folded(text)) == 0;
      if (namesEqual(name, text) != expected) {
        ++disagreements;
        ADD_FAILURE() << name << ": \"" << name << "\" / \"" << text << "\", collator says "
                      << expected;
      }
    }
  }
}

TEST(LocaleNameComparison, ComparesCatalogueNamesByItsTable) {
  const std::string catalogueCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -'().";
  EXPECT_EQ(CharactersComparedDirectly(QLocale::c()).size(), 256u);
  const std::string rootTable = CharactersComparedDirectly(QLocale(QStringLiteral("en_US")));
  for (const char c : catalogueCharacters) {
    EXPECT_NE(rootTable.find(c), std::string::npos)
        << "en_US leaves '" << c << "' to the collator";
  }
  if (!kCollatorIsIcu) return;
  EXPECT_EQ(rootTable.find('\xB7'), std::string::npos) << "the middle dot of l·l";
  EXPECT_EQ(rootTable.find('\xC5'), std::string::npos) << "Å, an expansion";
  const std::string hungarian = CharactersComparedDirectly(QLocale(QStringLiteral("hu_HU")));
  EXPECT_TRUE(hungarian.find('c') == std::string::npos || hungarian.find('s') == std::string::npos)
      << "c and s make the contraction cs";
}

// Every pair of single characters, and every character against every text of
// two, gets the collator's answer: a class that is wrong, or a character that
// equals two (ß and ss), would show here.
TEST(LocaleNameComparison, AgreesWithTheCollatorOnEveryPairOfCharacters) {
  for (const char* name : {"en_US", "de_DE", "da_DK", "hu_HU"}) {
    const QLocale locale(QString::fromLatin1(name));
    const NameComparison namesEqual = MakeLocaleNameComparison(locale);
    const std::string inTable = CharactersComparedDirectly(locale);
    CollatorCall collator(locale);
    // One character of each case for the texts of two: fewer questions to wine.
    std::string alphabet;
    for (const char c : inTable) {
      if (!Latin1Character(static_cast<unsigned char>(c)).isUpper()) alphabet += c;
    }
    for (const char a : inTable) {
      for (int second = 0; second < 256; ++second) {
        const char b = static_cast<char>(second);
        ASSERT_EQ(namesEqual({&a, 1}, {&b, 1}), collator.Equal({&a, 1}, {&b, 1}))
            << name << ": " << int(static_cast<unsigned char>(a)) << " / " << second;
      }
      for (const char x : alphabet) {
        for (const char y : alphabet) {
          const std::string two{x, y};
          ASSERT_EQ(namesEqual({&a, 1}, two), collator.Equal({&a, 1}, two))
              << name << ": " << int(static_cast<unsigned char>(a)) << " / " << two;
        }
      }
    }
  }
}

// The check trusts no table: one wrong in any way the collator can show is refused.
TEST(AgreesWithCollator, RefusesAWrongTable) {
  using namespace std::string_view_literals;
  const QLocale locale(QStringLiteral("en_US"));
  CollatorCall collator(locale);
  const ClassTable learned = CheckedTable(locale, collator);
  ASSERT_TRUE(AgreesWithCollator(learned, collator));
  const auto classOf = [&](char c) { return learned[static_cast<unsigned char>(c)]; };
  ASSERT_NE(classOf('e'), kNotInTable);
  ASSERT_EQ(classOf('\0'), kIgnorable);
  struct Fault {
    const char* what;
    std::string_view characters;  // given the class of `like`
    CharacterClass like;
  };
  const Fault faults[] = {
      {"two letters in one class", "fF", classOf('e')},
      {"a letter ignorable", "xX", kIgnorable},
      {"an ignorable character compared", "\0"sv, classOf('e')},
      {"case told apart", "q", 500},
      {"sharp s as s", "\xDF", classOf('s')},
  };
  for (const Fault& fault : faults) {
    ClassTable wrong = learned;
    for (const char c : fault.characters) wrong[static_cast<unsigned char>(c)] = fault.like;
    EXPECT_FALSE(AgreesWithCollator(wrong, collator)) << fault.what;
  }
}

// The C locale's folding stands in for QCollator in the C locale: every pair of
// Latin-1 characters, and texts of them that differ in length, case or one
// character, get the collator's answer.
TEST(CLocaleNamesEqual, GivesTheCollatorsAnswerInTheCLocale) {
  CollatorCall collator(QLocale::c());
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char a = static_cast<char>(first);
      const char b = static_cast<char>(second);
      ASSERT_EQ(CLocaleNamesEqual({&a, 1}, {&b, 1}), collator.Equal({&a, 1}, {&b, 1}))
          << first << " / " << second;
    }
  }
  std::mt19937 random(433);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 6);
  for (int sample = 0; sample < 20000; ++sample) {
    std::string a;
    for (int n = length(random); n > 0; --n) a += static_cast<char>(byte(random));
    std::string b = a;
    for (char& c : b) {
      const char32_t upper = QChar::toUpper(static_cast<char32_t>(static_cast<unsigned char>(c)));
      if (upper < 256 && random() % 2 == 0) c = static_cast<char>(upper);
    }
    if (!b.empty() && random() % 3 == 0) b[random() % b.size()] = static_cast<char>(byte(random));
    if (random() % 5 == 0) b.push_back(static_cast<char>(byte(random)));
    ASSERT_EQ(CLocaleNamesEqual(a, b), collator.Equal(a, b)) << a << " / " << b;
  }
}

TEST(DecimalSeparatorOf, TakesTheLocalesDecimalPointWhereItIsOneLatin1Character) {
  EXPECT_EQ(DecimalSeparatorOf(QLocale::c()), '.');
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QStringLiteral("en_US"))), '.');
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QStringLiteral("de_DE"))), ',');
  for (const char* name : {"ar_EG", "fa_IR"}) {
    const QLocale locale{QString::fromLatin1(name)};
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.front().unicode() <= 0xFF) continue;
    EXPECT_EQ(DecimalSeparatorOf(locale), '.') << name << " writes " << point.toStdString();
  }
}

}  // namespace
}  // namespace mpcorb
