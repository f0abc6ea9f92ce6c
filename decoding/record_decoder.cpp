#include "decoding/record_decoder.h"

#include <string>

#include "astronomy/designation.h"
#include "astronomy/epoch.h"
#include "decoding/number_text.h"
#include "text/text.h"

namespace mpcorb {
namespace {

std::string TrimmedColumns(std::string_view line, std::size_t start, std::size_t length) {
  return std::string(Trim(Columns(line, start, length)));
}

}  // namespace

RecordView DecodeLine(std::string_view line, char decimalSeparator) {
  RecordView view;
  const NumberTextBuffer numberText = NumberText(line);
  const std::string_view nameColumns = TrimmedNameColumns(line);
  if (IsLetterLed(numberText)) {
    // A designation has no number; its name is the designation unpacked, or,
    // where the name columns hold no known form, the number columns themselves.
    if (!UnpackDesignation(nameColumns, view.name)) view.name = TrimmedNumberColumns(line);
  } else {
    view.number = numberText;
    view.name = nameColumns;
  }
  view.h = TrimmedColumns(line, 9, 5);
  view.g = TrimmedColumns(line, 15, 5);
  view.meanAnom = TrimmedColumns(line, 27, 9);
  view.argPer = TrimmedColumns(line, 38, 9);
  view.ascNode = TrimmedColumns(line, 49, 9);
  view.orbInc = TrimmedColumns(line, 60, 9);
  view.orbEc = TrimmedColumns(line, 71, 9);
  view.dailyMo = TrimmedColumns(line, 81, 11);
  view.smAxis = TrimmedColumns(line, 93, 11);
  view.oscDate = UnpackEpoch(Columns(line, 21, 5), decimalSeparator);
  return view;
}

RecordView DecodeRecord(const RecordList& records, std::int64_t index, char decimalSeparator) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= records.size()) return {};
  return DecodeLine(records[static_cast<std::size_t>(index)], decimalSeparator);
}

}  // namespace mpcorb
