// The name comparison's table from ICU's collation data, where QCollator is
// ICU's collator for the locale at secondary strength (case ignored),
// punctuation not ignorable, normalisation on.
//
// ICU turns a text into collation elements and compares their primary weights,
// then their secondary weights. A Latin-1 character is "plain" when it has no
// canonical decomposition (so normalisation leaves it alone), is no expansion
// and maps to at most one collation element, whose primary and secondary
// weights are both zero (ignorable, as control characters are) or both not zero.
// A text of plain characters in which no contraction of the locale can occur
// (Hungarian "cs", Czech "ch", the root's "l" with middle dot; one character of
// each such contraction is taken out of the plain set) maps to one element per
// character that is not ignorable. Two such texts are then equal exactly when,
// ignorable characters left out, they have the same number of characters and
// the characters at each place have the same primary and secondary weights,
// that is, fall into the same class.
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comparison/collation_table.h"

namespace mpcorb {
namespace {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
struct SetCloser {
  void operator()(USet* set) const { uset_close(set); }
};
struct ElementsCloser {
  void operator()(UCollationElements* elements) const { ucol_closeElements(elements); }
};
using CollatorHandle = std::unique_ptr<UCollator, CollatorCloser>;
using SetHandle = std::unique_ptr<USet, SetCloser>;

// ICU's collator for `locale`, opened and set up as QCollator opens and sets up its
// own; none where that fails or a setting that would change equality is on.
CollatorHandle OpenCollatorAsQtDoes(const QLocale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const QByteArray name = locale.bcp47Name().toLatin1().replace('-', '_');
  CollatorHandle collator(ucol_open(name.constData(), &status));
  if (U_FAILURE(status) || !collator) return nullptr;
  ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
  ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
  ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  if (U_FAILURE(status)) return nullptr;
  // A case level would tell case apart even at secondary strength.
  if (ucol_getAttribute(collator.get(), UCOL_CASE_LEVEL, &status) != UCOL_OFF) return nullptr;
  if (U_FAILURE(status)) return nullptr;
  return collator;
}

// Weights no collation element has (primary and secondary take 24 bits).
constexpr std::uint32_t kIgnorableWeights = 0xFFFFFFFF;

// The primary and secondary weights of a character that maps to one collation
// element, kIgnorableWeights for one that maps to none or to one that weighs
// nothing at either level, no value otherwise.
std::optional<std::uint32_t> PlainWeights(const UCollator* collator, const UNormalizer2* nfd,
                                          const USet* expansions, int code) {
  UErrorCode status = U_ZERO_ERROR;
  UChar decomposition[8];
  if (unorm2_getDecomposition(nfd, code, decomposition, 8, &status) >= 0) return std::nullopt;
  if (uset_contains(expansions, code)) return std::nullopt;

  const UChar character = static_cast<UChar>(code);
  status = U_ZERO_ERROR;
  const std::unique_ptr<UCollationElements, ElementsCloser> elements(
      ucol_openElements(collator, &character, 1, &status));
  if (U_FAILURE(status)) return std::nullopt;
  std::vector<std::int32_t> found;
  for (std::int32_t element = ucol_next(elements.get(), &status);
       element != UCOL_NULLORDER && U_SUCCESS(status) && found.size() < 2;
       element = ucol_next(elements.get(), &status)) {
    found.push_back(element);
  }
  if (U_FAILURE(status) || found.size() > 1) return std::nullopt;
  if (found.empty()) return kIgnorableWeights;
  const std::uint32_t primary = ucol_primaryOrder(found[0]);
  const std::uint32_t secondary = ucol_secondaryOrder(found[0]);
  if (primary == 0 && secondary == 0) return kIgnorableWeights;
  if (primary == 0 || secondary == 0) return std::nullopt;
  return primary << 8 | secondary;
}

// Takes characters out of `plain` until no contraction (nor prefix context) of
// `collator` is made of plain characters only, so that none can occur in a text
// of plain characters. One character of each is enough; the one shared by the
// most contractions goes first, letters and digits last.
bool BreakContractions(const USet* contractions, std::array<bool, 256>& plain) {
  std::vector<std::u16string> latin1Contractions;
  const std::int32_t items = uset_getItemCount(contractions);
  for (std::int32_t item = 0; item < items; ++item) {
    UChar32 first = 0;
    UChar32 last = 0;
    std::array<UChar, 64> text{};
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = uset_getItem(contractions, item, &first, &last, text.data(),
                                             static_cast<std::int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return false;
    if (length == 0) {  // a range of code points: none of them is plain
      for (UChar32 code = first; code <= last && code < 256; ++code) plain[code] = false;
      continue;
    }
    const std::u16string contraction(text.data(), static_cast<std::size_t>(length));
    bool latin1 = true;
    for (const char16_t unit : contraction) latin1 = latin1 && unit < 256;
    if (latin1) latin1Contractions.push_back(contraction);
  }

  const auto allPlain = [&plain](const std::u16string& contraction) {
    for (const char16_t unit : contraction) {
      if (!plain[unit]) return false;
    }
    return true;
  };
  for (;;) {
    std::array<int, 256> shared{};
    bool any = false;
    for (const std::u16string& contraction : latin1Contractions) {
      if (!allPlain(contraction)) continue;
      any = true;
      for (const char16_t unit : contraction) ++shared[unit];
    }
    if (!any) return true;
    int chosen = -1;
    const auto rank = [&shared](int code) {
      const QChar character = Latin1Character(code);
      return shared[code] * 2 + (character.isLetterOrNumber() && code < 128 ? 0 : 1);
    };
    for (int code = 0; code < 256; ++code) {
      if (shared[code] > 0 && (chosen < 0 || rank(code) > rank(chosen))) chosen = code;
    }
    plain[chosen] = false;
  }
}

}  // namespace

// The table for an ICU collator, from its weights; none where ICU cannot say.
// (Qt is built on ICU here; were its collator another, the check against it
// would find the table wrong.)
std::optional<ClassTable> CollationDataTable(const QLocale& locale) {
  const CollatorHandle collator = OpenCollatorAsQtDoes(locale);
  if (!collator) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  const SetHandle contractions(uset_openEmpty());
  const SetHandle expansions(uset_openEmpty());
  ucol_getContractionsAndExpansions(collator.get(), contractions.get(), expansions.get(), true,
                                    &status);
  if (U_FAILURE(status)) return std::nullopt;

  std::array<std::optional<std::uint32_t>, 256> weights;
  std::array<bool, 256> plain{};
  for (int code = 0; code < 256; ++code) {
    weights[code] = PlainWeights(collator.get(), nfd, expansions.get(), code);
    plain[code] = weights[code].has_value();
  }
  if (!BreakContractions(contractions.get(), plain)) return std::nullopt;

  ClassTable table;
  table.fill(kNotInTable);
  std::map<std::uint32_t, CharacterClass> classOfWeights;
  for (int code = 0; code < 256; ++code) {
    if (!plain[code]) continue;
    if (*weights[code] == kIgnorableWeights) {
      table[code] = kIgnorable;
      continue;
    }
    const auto next = static_cast<CharacterClass>(classOfWeights.size());
    table[code] = classOfWeights.try_emplace(*weights[code], next).first->second;
  }
  return table;
}

}  // namespace mpcorb
