// The name comparison's table on Windows, where QCollator compares with the
// system's own collation (CompareStringEx), whose data the program cannot read:
// the collator itself is asked.
//
// A character is ignorable where it changes nothing inside a text ("a", it,
// "b" equals "ab"). The others fall into classes, each the characters the
// collator finds equal to one another. Left out of the table is every class
// the table cannot express: one that equals a text of two characters (an
// expansion, as "ss" for the sharp s), and one that, after another character,
// sorts out of the order of the second characters (a contraction, as "cs" in
// Hungarian, which sorts after every other text beginning with "c"; both
// characters around the place where the order breaks are left out).
//
// Texts are sorted by the collator to find these with few questions: the
// characters once, then a binary search for each text asked about, and the
// texts of two characters that begin with the same one in a row. That takes it
// on trust that the order is the usual one of collations (a text is sorted by
// its first character first); where it is not, a fault may be missed here, and
// the check against the collator (CheckedTable) is what keeps a wrong table
// from being used.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "comparison/collation_table.h"
#include "comparison/collator_call.h"

namespace mpcorb {
namespace {

class TableLearner {
 public:
  explicit TableLearner(CollatorCall& collator) : collator_(collator) { table_.fill(kNotInTable); }

  ClassTable Learn() {
    FindClasses();
    for (const char c : sorted_) {
      if (IsTwoCharacters(c)) LeaveOut(c);
    }
    for (const char first : sorted_) {
      for (std::size_t i = 0; i + 1 < sorted_.size(); ++i) {
        if (!InTable(first)) break;
        if (Sorts({first, sorted_[i]}, {first, sorted_[i + 1]}) >= 0) {
          LeaveOut(ContractionMember(first, sorted_[i]));
          LeaveOut(ContractionMember(first, sorted_[i + 1]));
        }
      }
    }
    return table_;
  }

 private:
  // The characters that are not ignorable are sorted by the collator (an
  // insertion sort by binary search: whatever the collator answers, it stays
  // within the list); a class is a run of equal ones. That each is equal to
  // every other of its class, and to no other, is for the check to prove.
  void FindClasses() {
    std::vector<char> characters;
    for (int code = 0; code < 256; ++code) {
      const char c = static_cast<char>(code);
      if (collator_.Equal(std::string{'a', c, 'b'}, "ab")) {
        table_[code] = kIgnorable;
        continue;
      }
      const auto at = std::upper_bound(characters.begin(), characters.end(), c,
                                       [&](char a, char b) { return Sorts(a, b) < 0; });
      characters.insert(at, c);
    }
    for (const char c : characters) {
      if (sorted_.empty() || Sorts(sorted_.back(), c) != 0) sorted_.push_back(c);
      table_[static_cast<unsigned char>(c)] = static_cast<CharacterClass>(sorted_.size() - 1);
    }
  }

  // Whether `c` equals a text of two representatives x and y. Texts beginning
  // with x sort by their second character, so the x that can begin one equal
  // to `c` are those between the two searches below, and for each the y is
  // found by a third.
  bool IsTwoCharacters(char c) {
    const std::string single(1, c);
    const char lowest = sorted_.front();
    const char highest = sorted_.back();
    const auto notAbove = [&](char x) { return Sorts({x, lowest}, single) <= 0; };
    const auto below = [&](char x) { return Sorts({x, highest}, single) < 0; };
    const auto from = std::partition_point(sorted_.begin(), sorted_.end(), below);
    const auto to = std::partition_point(sorted_.begin(), sorted_.end(), notAbove);
    for (auto x = from; x < to; ++x) {
      const auto y = std::partition_point(sorted_.begin(), sorted_.end(),
                                          [&](char y) { return Sorts({*x, y}, single) < 0; });
      if (y != sorted_.end() && Sorts({*x, *y}, single) == 0) return true;
    }
    return false;
  }

  // Of a contraction, the character to leave out: a letter or digit of ASCII,
  // which catalogue names are made of, only where both are.
  static char ContractionMember(char first, char second) {
    const auto plain = [](char c) {
      const auto code = static_cast<unsigned char>(c);
      return code < 128 && Latin1Character(code).isLetterOrNumber();
    };
    return plain(second) && !plain(first) ? first : second;
  }

  int Sorts(const std::string& a, const std::string& b) { return collator_.Compare(a, b); }
  int Sorts(char a, char b) { return collator_.Compare({&a, 1}, {&b, 1}); }

  bool InTable(char c) const { return table_[static_cast<unsigned char>(c)] != kNotInTable; }

  // The whole class of `c`.
  void LeaveOut(char c) {
    const CharacterClass cls = table_[static_cast<unsigned char>(c)];
    if (cls == kNotInTable) return;
    for (CharacterClass& entry : table_) {
      if (entry == cls) entry = kNotInTable;
    }
  }

  CollatorCall& collator_;
  ClassTable table_;
  std::vector<char> sorted_;  // one character of each class, in the collator's order
};

}  // namespace

std::optional<ClassTable> CollationDataTable(const QLocale& locale) {
  CollatorCall collator(locale);
  return TableLearner(collator).Learn();
}

}  // namespace mpcorb
