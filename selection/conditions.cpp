/*
 * Parses typed conditions and a sort order into values that point at fields of the caller's
 * registry, which must outlive them. SplitConditionLine cuts a line into the texts that
 * ReadConditions takes; each goes through ReadCondition, which splits it at the first colon, finds
 * the field and lets the field's kind choose the test. A failure travels up as a Reading without a
 * value, whose error is the message, and the first one ends the reading.
 */
#include "selection/conditions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "decoding/orbit_flags.h"
#include "text/fixed_number.h"
#include "text/letter_case.h"
#include "text/text.h"

namespace mpcorb {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();


template <typename T>
Reading<T> Failure(std::string message) {
  return {std::nullopt, std::move(message)};
}

// Blanks, '-' and '_' are one character in a name typed where a blank would cut it.
char NameCharacter(char c) noexcept { return c == '-' || c == '_' ? ' ' : FoldedCase(c); }

// Compares character by character, so the lengths must agree: jupiter_trojan matches "Jupiter
// Trojan", but two blanks do not match one.
bool SameName(std::string_view typed, std::string_view name) noexcept {
  if (typed.size() != name.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (NameCharacter(typed[i]) != NameCharacter(name[i])) return false;
  }
  return true;
}

Reading<double> ReadNumber(std::string_view text) {
  if (const std::optional<double> value = ReadFixedNumber(text)) return {*value, {}};
  return Failure<double>(Quoted(text) + " is not a number");
}

// Names are tried before numbers, and a number need not belong to a listed type.
Reading<double> ReadOrbitType(std::string_view text) {
  for (const OrbitType& type : OrbitTypes()) {
    if (SameName(text, type.name)) return {type.value, {}};
  }
  if (const std::optional<double> value = ReadFixedNumber(text)) return {*value, {}};
  return Failure<double>("unknown orbit type " + Quoted(text));
}

// One end of a range, or the value itself; an end left out is `open`.
Reading<double> ReadValue(const ObjectField& field, std::string_view text, double open) {
  if (text.empty()) return {open, {}};
  if (field.kind == FieldKind::kOrbitType) return ReadOrbitType(text);
  return ReadNumber(text);
}

// Splits at the first "..": H:..18 gives -infinity to 18, and H:.. gives both infinities. A low
// end above the high one is not refused here.
Reading<Condition> ReadRange(const ObjectField& field, std::string_view value) {
  const std::size_t dots = value.find("..");
  Condition condition{&field, ConditionTest::kRange, 0, 0, 0, {}};
  if (dots == std::string_view::npos) {
    const Reading<double> exact = ReadValue(field, value, 0);
    if (!exact.value) return Failure<Condition>(exact.error);
    condition.low = condition.high = *exact.value;
    return {condition, {}};
  }
  const Reading<double> low = ReadValue(field, Trim(value.substr(0, dots)), -kInfinity);
  if (!low.value) return Failure<Condition>(low.error);
  const Reading<double> high = ReadValue(field, Trim(value.substr(dots + 2)), kInfinity);
  if (!high.value) return Failure<Condition>(high.error);
  condition.low = *low.value;
  condition.high = *high.value;
  return {condition, {}};
}

Reading<Condition> ReadCondition(std::string_view text, const FieldRegistry& fields) {
  text = Trim(text);
  // Later colons stay in the value: text:a:b looks for "a:b".
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    return Failure<Condition>(Quoted(text) + " is not FIELD:VALUE or FIELD:MIN..MAX");
  }
  const std::string_view name = Trim(text.substr(0, colon));
  const std::string_view value = Trim(text.substr(colon + 1));
  const ObjectField* const field = fields.Find(name);
  if (field == nullptr) return Failure<Condition>("unknown field " + Quoted(name));
  // Without this test H: would read as H:0, since ReadValue returns its `open` argument, 0 for an
  // exact value, when the text is empty.
  if (value.empty()) return Failure<Condition>(Quoted(text) + " has no value");
  switch (field->kind) {
    case FieldKind::kText:
      return {Condition{field, ConditionTest::kTextBegins, 0, 0, 0, std::string(value)}, {}};
    case FieldKind::kFlags:
      for (const OrbitFlag& flag : OrbitFlags()) {
        if (SameName(value, flag.name)) {
          return {Condition{field, ConditionTest::kFlagSet, 0, 0, flag.bit, {}}, {}};
        }
      }
      return Failure<Condition>("unknown flag " + Quoted(value));
    case FieldKind::kYesNo:
      if (EqualFolded(value, "yes") || EqualFolded(value, "no")) {
        // The column holds 1 or 0, so yes becomes the range 1 to 1 and no the range 0 to 0; a NaN
        // meets neither.
        const double wanted = EqualFolded(value, "yes") ? 1 : 0;
        return {Condition{field, ConditionTest::kRange, wanted, wanted, 0, {}}, {}};
      }
      return Failure<Condition>(Quoted(value) + " is not yes or no");
    case FieldKind::kNumber:
    case FieldKind::kOrbitType:
    case FieldKind::kUtcTime:
      break;
  }
  return ReadRange(*field, value);
}

}  // namespace

std::optional<double> ReadFigure(std::string_view text) {
  text = Trim(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12x" stops
  // after the 2 and is refused. It also reads "inf" and "nan", which isfinite turns away.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    // Where char is signed, bytes above 127 would be negative and be taken for control characters;
    // unsigned, they pass unchanged and UTF-8 text stays whole. A tab, code 9, becomes \x09.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) {
      quoted += c;
      continue;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    quoted += "\\x";
    quoted += kHex[code >> 4];
    quoted += kHex[code & 15];
  }
  return quoted + "'";
}

Reading<std::vector<Condition>> ReadConditions(std::span<const std::string> texts,
                                               const FieldRegistry& fields) {
  std::vector<Condition> conditions;
  conditions.reserve(texts.size());
  for (const std::string& text : texts) {
    Reading<Condition> condition = ReadCondition(text, fields);
    if (!condition.value) return Failure<std::vector<Condition>>(std::move(condition.error));
    conditions.push_back(std::move(*condition.value));
  }
  return {std::move(conditions), {}};
}

Reading<SortOrder> ReadSortOrder(std::string_view text, const FieldRegistry& fields) {
  text = Trim(text);
  const bool descending = text.starts_with('-');
  // The rest is not trimmed again: "- H" looks up " H", blank included.
  const std::string_view name = descending ? text.substr(1) : text;
  const ObjectField* const field = fields.Find(name);
  if (field == nullptr) return Failure<SortOrder>("unknown field " + Quoted(name));
  // A text field has no column of numbers to order by.
  if (field->kind == FieldKind::kText) {
    return Failure<SortOrder>("field " + Quoted(name) + " cannot be sorted by");
  }
  return {SortOrder{field, descending}, {}};
}

std::vector<std::string> SplitConditionLine(std::string_view line) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  // Kept apart from part.empty() so that "" still yields an empty part, while a run of blanks
  // yields none. A quote left open takes in the rest of the line.
  bool started = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      started = true;
    } else if (!quoted && IsTrimmedAway(c)) {
      if (started) parts.push_back(std::move(part));
      // A moved-from string has an unspecified value, so it is emptied before reuse.
      part.clear();
      started = false;
    } else {
      part += c;
      started = true;
    }
  }
  if (started) parts.push_back(std::move(part));
  return parts;
}

}  // namespace mpcorb
