#pragma once

#include <QChar>
#include <QLocale>
#include <array>
#include <cstdint>
#include <optional>

namespace mpcorb {

// The name comparison's table: for each Latin-1 character, its class. Two texts
// of characters in the table are equal when their sequences of classes,
// kIgnorable left out, are equal.
using CharacterClass = std::uint16_t;
constexpr CharacterClass kIgnorable = 0xFFFE;   // left out of the comparison altogether
constexpr CharacterClass kNotInTable = 0xFFFF;  // only the collator can say
using ClassTable = std::array<CharacterClass, 256>;

// The Latin-1 character of code `code`.
inline QChar Latin1Character(int code) { return QChar(static_cast<char16_t>(code)); }

// The table for `locale` (other than C) learned from the collator QCollator is
// built on: from its collation data where the program can read it, else by
// asking the collator; none where neither can say. The caller checks it
// against QCollator before it uses it. One source for each platform defines it.
std::optional<ClassTable> CollationDataTable(const QLocale& locale);

}  // namespace mpcorb
