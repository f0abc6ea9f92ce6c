#include "decoding/record_decoder.h"

#include <string>

#include "astronomy/epoch.h"
#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "text/text.h"

namespace mpcorb {
namespace {

std::string TrimmedColumns(std::string_view line, std::size_t start, std::size_t length) {
  return std::string(Trim(Columns(line, start, length)));
}

}  // namespace

RecordView DecodeLine(std::string_view line, char decimalSeparator) {
  RecordView view;
  const NumberColumns columns = ReadNumberColumns(line);
  std::string unpacked;
  view.name = RecordName(line, columns, unpacked);
  // A designation has no number.
  if (!columns.letterLed) view.number = NumberText(line);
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

std::optional<std::string_view> LineAt(const RecordList& records, std::int64_t index) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= records.size()) return std::nullopt;
  return records[static_cast<std::size_t>(index)];
}

RecordView DecodeRecord(const RecordList& records, std::int64_t index, char decimalSeparator) {
  const std::optional<std::string_view> line = LineAt(records, index);
  return line ? DecodeLine(*line, decimalSeparator) : RecordView{};
}

}  // namespace mpcorb
