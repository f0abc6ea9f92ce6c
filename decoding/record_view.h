#pragma once

#include <array>
#include <string>

namespace mpcorb {

// The twelve display texts of one record. Any of them may be empty; a
// default-constructed RecordView is the empty one, which clears the window.
struct RecordView {
  std::string number;
  std::string name;
  std::string h;
  std::string g;
  std::string meanAnom;
  std::string argPer;
  std::string ascNode;
  std::string orbInc;
  std::string orbEc;
  std::string smAxis;
  std::string dailyMo;
  std::string oscDate;

  bool operator==(const RecordView&) const = default;
};

// The twelve texts in the order above, for code that treats them all alike.
inline constexpr std::array<std::string RecordView::*, 12> kRecordTexts = {
    &RecordView::number,  &RecordView::name,   &RecordView::h,       &RecordView::g,
    &RecordView::meanAnom, &RecordView::argPer, &RecordView::ascNode, &RecordView::orbInc,
    &RecordView::orbEc,   &RecordView::smAxis, &RecordView::dailyMo, &RecordView::oscDate,
};

}  // namespace mpcorb
