// The user locale's case-insensitive comparison, made fast without changing its
// answer.
//
// A name search compares the search text with the name of every line of the
// catalogue, so almost every comparison answers "different". The collator takes
// about 25 ns for one; a table of the characters the collator treats one at a
// time answers in a few. The table is built for the locale from the collator's
// own data and checked against the collator before it is trusted
// (CheckedTable). Texts with a character outside the table, and every
// comparison where the check failed, go to the collator itself. An equal answer
// ends a search, so it comes at most once per search; only "different" needs to
// be fast.
#include "comparison/locale_name_comparison.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/checked_collation_table.h"
#include "comparison/collator_call.h"
#include "comparison/short_text_bytes.h"

namespace mpcorb {
namespace {

class LocaleNameComparison {
 public:
  explicit LocaleNameComparison(const QLocale& locale)
      : collator_(locale), table_(CheckedTable(locale, collator_)) {
    asciiInTable_ = true;
    for (int code = 0; code < 256; ++code) {
      inTable_[code] = table_[code] != kNotInTable;
      if (code < 128) asciiInTable_ = asciiInTable_ && inTable_[code];
    }
  }

  bool operator()(std::string_view name, std::string_view text) {
    // QCollator's own rule, before any collation: the empty text equals only itself.
    if (name.empty() || text.empty()) return name.empty() && text.empty();
    if (!IsRemembered(text)) Remember(text);
    if (!textInTable_ || !InTable(name)) return collator_.Equal(name, text);
    std::size_t matched = 0;
    for (const char c : name) {
      const CharacterClass cls = table_[static_cast<unsigned char>(c)];
      if (cls == kIgnorable) continue;
      if (matched == textClasses_.size() || textClasses_[matched] != cls) return false;
      ++matched;
    }
    return matched == textClasses_.size();
  }

 private:
  // Catalogue names are ASCII: where the table holds all of it, one test of the
  // high bits answers for the whole name.
  bool InTable(std::string_view name) const {
    if (asciiInTable_ && IsAscii(name)) return true;
    for (const char c : name) {
      if (!inTable_[static_cast<unsigned char>(c)]) return false;
    }
    return true;
  }

  // Asked at every comparison: a call of memcmp would cost more.
  bool IsRemembered(std::string_view text) const {
    return text.size() == text_.size() && SameBytes(text.data(), text_.data(), text.size());
  }

  // The search text stays the same for a whole search: its classes are worked out once.
  void Remember(std::string_view text) {
    text_.assign(text);
    textClasses_.clear();
    textInTable_ = InTable(text);
    for (const char c : text) {
      const CharacterClass cls = table_[static_cast<unsigned char>(c)];
      if (cls != kIgnorable) textClasses_.push_back(cls);
    }
  }

  CollatorCall collator_;
  const ClassTable table_;
  std::array<bool, 256> inTable_{};
  bool asciiInTable_ = false;
  std::string text_;
  std::vector<CharacterClass> textClasses_;
  bool textInTable_ = false;
};

}  // namespace

NameComparison MakeLocaleNameComparison(const QLocale& locale) {
  auto comparison = std::make_shared<LocaleNameComparison>(locale);
  return [comparison](std::string_view name, std::string_view text) {
    return (*comparison)(name, text);
  };
}

}  // namespace mpcorb
