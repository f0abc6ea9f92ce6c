#pragma once

#include <QCollator>
#include <QLocale>
#include <QStringView>

#include <string>
#include <string_view>

namespace mpcorb {

// QCollator's case-insensitive comparison of texts of bytes, each byte a
// Latin-1 character, their case folded first (FoldedCase), so that the
// letters of the names' one case rule are equal in every locale. The UTF-16
// copies live in buffers kept from call to call, so a comparison allocates
// nothing once the buffers have grown to the longest text.
class CollatorCall {
 public:
  explicit CollatorCall(const QLocale& locale);

  bool Equal(std::string_view a, std::string_view b) { return Compare(a, b) == 0; }
  // Below zero where `a` sorts before `b`, zero where they are equal, else above.
  int Compare(std::string_view a, std::string_view b);

 private:
  static QStringView Widen(std::string_view text, std::u16string& buffer);

  QCollator collator_;
  std::u16string first_;
  std::u16string second_;
};

}  // namespace mpcorb
