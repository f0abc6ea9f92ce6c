// The user locale's case-insensitive comparison, made fast without changing its
// answer.
//
// A name search compares the search text with the name of every line of the
// catalogue, so almost every comparison answers "different". The collator takes
// about 25 ns for one; a table of the characters the collator treats one at a
// time answers in a few. The table is built for the locale from the collator's
// own data and checked against the collator before it is trusted:
//
// - In the C locale QCollator compares the UTF-16 code units one by one after
//   Unicode case folding, and the lengths; the table holds each Latin-1
//   character's folded form, and two texts are equal exactly when their folded
//   forms are.
// - Otherwise the table comes from the data of the collator Qt is built on
//   (collation_table_*.cpp, one for each platform), where the program can read
//   that data.
//
// Texts with a character outside the table, and every comparison where the
// check failed, go to the collator itself. An equal answer ends a search, so it
// comes at most once per search; only "different" needs to be fast.
#include "viewer/locale_name_comparison.h"

#include <QChar>
#include <QCollator>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "viewer/collation_table.h"

namespace mpcorb {
namespace {

// QCollator on texts of bytes, each byte a Latin-1 character. The UTF-16 copies
// live in buffers kept from call to call, so a comparison allocates nothing once
// the buffers have grown to the longest text.
class CollatorCall {
 public:
  explicit CollatorCall(const QLocale& locale) : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
  }

  bool Equal(std::string_view a, std::string_view b) {
    return collator_.compare(Widen(a, first_), Widen(b, second_)) == 0;
  }

 private:
  static QStringView Widen(std::string_view text, std::u16string& buffer) {
    buffer.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<unsigned char>(text[i]);
    return QStringView(buffer.data(), static_cast<qsizetype>(buffer.size()));
  }

  QCollator collator_;
  std::u16string first_;
  std::u16string second_;
};

// In the C locale QCollator folds case code unit by code unit; nothing is ignorable.
ClassTable CLocaleTable() {
  ClassTable table{};
  for (int code = 0; code < 256; ++code) {
    table[code] = static_cast<unsigned char>(FoldedLatin1(static_cast<char>(code)));
  }
  return table;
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

// Whether the table says what the collator says. Every pair of single characters
// in it is asked, every ignorable character inside a text, and a sample of short
// texts made to be near one another (case changed, ignorable characters put in).
// A wrong table found here is never used.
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
      const QChar other = Latin1(static_cast<unsigned char>(c));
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

// The table for `locale` once the collator has confirmed it; otherwise a table
// that leaves every comparison to the collator.
ClassTable CheckedTable(const QLocale& locale, CollatorCall& collator) {
  // QCollator takes the C locale's language, and no other, for its own comparison.
  const std::optional<ClassTable> table =
      locale.language() == QLocale::C ? CLocaleTable() : CollationDataTable(locale);
  if (table && AgreesWithCollator(*table, collator)) return *table;
  ClassTable none;
  none.fill(kNotInTable);
  return none;
}

// Reads of short texts a word at a time: a text of 4 to 8 bytes is two 4-byte
// words that may overlap, a longer one 8-byte words of which the last may
// overlap the one before. Names and search texts are a few to 28 bytes, and a
// byte loop of varying length costs more than the words.
std::uint64_t Word8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}
std::uint32_t Word4(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

// Whether every byte of `text` is below 128.
bool IsAscii(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  if (size >= 8) {
    std::uint64_t bits = Word8(data + size - 8);
    for (std::size_t at = 0; at + 8 <= size; at += 8) bits |= Word8(data + at);
    return (bits & 0x8080808080808080u) == 0;
  }
  if (size >= 4) return ((Word4(data) | Word4(data + size - 4)) & 0x80808080u) == 0;
  unsigned bits = 0;
  for (std::size_t at = 0; at < size; ++at) bits |= static_cast<unsigned char>(data[at]);
  return (bits & 0x80u) == 0;
}

// Whether two texts of the same length hold the same bytes.
bool SameBytes(const char* a, const char* b, std::size_t size) {
  if (size >= 8) {
    if (Word8(a + size - 8) != Word8(b + size - 8)) return false;
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      if (Word8(a + at) != Word8(b + at)) return false;
    }
    return true;
  }
  if (size >= 4) return Word4(a) == Word4(b) && Word4(a + size - 4) == Word4(b + size - 4);
  for (std::size_t at = 0; at < size; ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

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

std::string CharactersComparedDirectly(const QLocale& locale) {
  CollatorCall collator(locale);
  const ClassTable table = CheckedTable(locale, collator);
  std::string characters;
  for (int code = 0; code < 256; ++code) {
    if (table[code] != kNotInTable) characters += static_cast<char>(code);
  }
  return characters;
}

char DecimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  if (point.size() == 1 && point.front().unicode() <= 0xFF) {
    return static_cast<char>(point.front().unicode());
  }
  return '.';
}

}  // namespace mpcorb
