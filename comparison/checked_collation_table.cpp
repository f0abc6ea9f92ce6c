#include "comparison/checked_collation_table.h"

#include <QChar>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/letter_case.h"

namespace mpcorb {
namespace {

// In the C locale QCollator folds case code unit by code unit as FoldedCase
// does; nothing is ignorable.
ClassTable CLocaleTable() {
  ClassTable table{};
  for (int code = 0; code < 256; ++code) table[code] = static_cast<CharacterClass>(code);
  return table;
}

// The collator sees every text folded (CollatorCall): a character has the class
// of its folded form.
ClassTable FoldedTable(const ClassTable& table) {
  ClassTable folded{};
  for (int code = 0; code < 256; ++code) {
    folded[code] = table[static_cast<unsigned char>(FoldedCase(static_cast<char>(code)))];
  }
  return folded;
}

bool TableEqual(const ClassTable& table, std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && table[static_cast<unsigned char>(a[i])] == kIgnorable) ++i;
    while (j < b.size() && table[static_cast<unsigned char>(b[j])] == kIgnorable) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (table[static_cast<unsigned char>(a[i++])] != table[static_cast<unsigned char>(b[j++])])
      return false;
  }
}

}  // namespace

// Besides every pair and every ignorable character, the sample: texts with
// their case changed and a character put in. A wrong table found here is never
// used.
bool AgreesWithCollator(const ClassTable& table, CollatorCall& collator) {
  std::vector<char> inTable;
  std::vector<char> ignorable;
  for (int code = 0; code < 256; ++code) {
    if (table[code] == kIgnorable)
      ignorable.push_back(static_cast<char>(code));
    else if (table[code] != kNotInTable)
      inTable.push_back(static_cast<char>(code));
  }
  for (std::size_t i = 0; i < inTable.size(); ++i) {
    for (std::size_t j = i; j < inTable.size(); ++j) {
      const std::string_view a(&inTable[i], 1);
      const std::string_view b(&inTable[j], 1);
      if (collator.Equal(a, b) != TableEqual(table, a, b)) return false;
    }
  }
  for (const char c : ignorable) {
    const std::string inside = std::string("a") + c + "b";
    if (!collator.Equal(inside, "ab") || !TableEqual(table, inside, "ab")) return false;
  }

  std::vector<char> alphabet = inTable;
  alphabet.insert(alphabet.end(), ignorable.begin(), ignorable.end());
  if (alphabet.empty()) return true;
  std::mt19937 random(20070);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 8);
  for (int sample = 0; sample < 2000; ++sample) {
    std::string a;
    for (int n = length(random); n > 0; --n) a += alphabet[pick(random)];
    std::string b = a;
    for (char& c : b) {
      const QChar other = Latin1Character(static_cast<unsigned char>(c));
      const QChar flipped = other.isUpper() ? other.toLower() : other.toUpper();
      const bool flippedInTable =
          flipped.unicode() < 256 && table[flipped.unicode()] != kNotInTable;
      if (flippedInTable && random() % 2 == 0) c = static_cast<char>(flipped.unicode());
    }
    if (sample % 3 == 0)
      b.insert(b.begin() + static_cast<long>(random() % (b.size() + 1)), alphabet[pick(random)]);
    if (collator.Equal(a, b) != TableEqual(table, a, b)) return false;
  }
  return true;
}

ClassTable CheckedTable(const QLocale& locale, CollatorCall& collator) {
  // QCollator takes the C locale's language, and no other, for its own comparison.
  const std::optional<ClassTable> table =
      locale.language() == QLocale::C ? CLocaleTable() : CollationDataTable(locale);
  if (table && AgreesWithCollator(FoldedTable(*table), collator)) return FoldedTable(*table);
  ClassTable none;
  none.fill(kNotInTable);
  return none;
}

}  // namespace mpcorb
