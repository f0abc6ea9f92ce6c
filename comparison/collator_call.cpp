#include "comparison/collator_call.h"

#include "text/letter_case.h"

namespace mpcorb {

CollatorCall::CollatorCall(const QLocale& locale) : collator_(locale) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int CollatorCall::Compare(std::string_view a, std::string_view b) {
  return collator_.compare(Widen(a, first_), Widen(b, second_));
}

QStringView CollatorCall::Widen(std::string_view text, std::u16string& buffer) {
  buffer.resize(text.size());
  // The letters that are one letter in every locale reach the collator as one.
  for (std::size_t i = 0; i < text.size(); ++i) {
    buffer[i] = static_cast<unsigned char>(FoldedCase(text[i]));
  }
  return QStringView(buffer.data(), static_cast<qsizetype>(buffer.size()));
}

}  // namespace mpcorb
