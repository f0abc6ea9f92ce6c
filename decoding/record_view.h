#pragma once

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

}  // namespace mpcorb
