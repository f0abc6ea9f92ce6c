// DecodeLine and DecodeRecord over any line: no text longer than 255
// characters, nothing read past column 194, every value but the unpacked name
// and the date found in its own columns, and the list lookup agreeing with the
// line's decoding. DecodeDetails over the same line: short texts, nothing read
// past column 202, and an aphelion only where there is a perihelion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/epoch.h"
#include "decoding/record_decoder.h"
#include "decoding/record_details.h"
#include "decoding/record_list.h"
#include "decoding/record_view.h"
#include "fuzz/property_check.h"
#include "text/text.h"

namespace {

using mpcorb::fuzz::Require;

constexpr std::size_t kLastColumnRead = 194;
constexpr std::size_t kLastDetailColumn = 202;

// A view's texts joined, for a finding's detail.
std::string Joined(const mpcorb::RecordView& view) {
  std::string joined;
  for (const auto text : mpcorb::kRecordTexts) joined += view.*text + '|';
  return joined;
}

// A value shown as it stands in the catalogue must be found in its columns:
// the viewer never shows what the file does not hold.
void RequireFromColumns(std::string_view line, const std::string& value, std::size_t start,
                        std::size_t length, const char* property) {
  Require(mpcorb::Columns(line, start, length).find(value) != std::string_view::npos, property,
          value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0 || size > 4 * kLastColumnRead) return 0;
  // The first byte is the user's decimal separator; the rest is the line.
  const char separator = static_cast<char>(data[0]);
  const std::string line(mpcorb::fuzz::AsText(data + 1, size - 1));

  const mpcorb::RecordView view = mpcorb::DecodeLine(line, separator);
  for (const auto text : mpcorb::kRecordTexts) {
    Require((view.*text).size() <= mpcorb::kMaxTextLength, "texts of at most 255 characters",
            view.*text);
  }

  RequireFromColumns(line, view.h, 9, 5, "H from columns 9-13");
  RequireFromColumns(line, view.g, 15, 5, "G from columns 15-19");
  RequireFromColumns(line, view.meanAnom, 27, 9, "Mean Anom from columns 27-35");
  RequireFromColumns(line, view.argPer, 38, 9, "Arg Per from columns 38-46");
  RequireFromColumns(line, view.ascNode, 49, 9, "Asc Node from columns 49-57");
  RequireFromColumns(line, view.orbInc, 60, 9, "Orb Inc from columns 60-68");
  RequireFromColumns(line, view.orbEc, 71, 9, "Orb Ec from columns 71-79");
  RequireFromColumns(line, view.dailyMo, 81, 11, "Daily Mo from columns 81-91");
  RequireFromColumns(line, view.smAxis, 93, 11, "SM Axis from columns 93-103");
  if (!view.number.empty()) RequireFromColumns(line, view.name, 175, 20, "Name from 175-194");
  Require(view.oscDate == mpcorb::UnpackEpoch(mpcorb::Columns(line, 21, 5), separator),
          "Osc Date is the epoch of columns 21-25", view.oscDate);

  Require(mpcorb::DecodeLine(line + "        ", separator) == view,
          "trailing blanks change nothing", Joined(view));
  if (line.size() > kLastColumnRead) {
    const std::string cut = line.substr(0, kLastColumnRead) + std::string(9, ' ');
    Require(mpcorb::DecodeLine(cut, separator) == view, "nothing past column 194 is read",
            Joined(view));
  }

  const mpcorb::RecordDetails details = mpcorb::DecodeDetails(line, separator);
  for (const auto text : mpcorb::kDetailTexts) {
    Require((details.*text).size() <= mpcorb::kMaxTextLength,
            "further texts of at most 255 characters", details.*text);
  }
  Require(mpcorb::DecodeDetails(line + "        ", separator) == details,
          "trailing blanks change no further text");
  if (line.size() > kLastDetailColumn) {
    Require(mpcorb::DecodeDetails(line.substr(0, kLastDetailColumn), separator) == details,
            "nothing past column 202 is read");
  }
  Require(details.aphelion.empty() || !details.perihelion.empty(),
          "an aphelion only with a perihelion", details.aphelion);

  // The list holds lines without their breaks.
  if (line.find_first_of("\r\n") != std::string::npos) return 0;
  const mpcorb::RecordList records = mpcorb::RecordList::FromLines({line});
  Require(mpcorb::DecodeRecord(records, 0, separator) == view, "line 0 decodes as the line");
  for (const std::int64_t outside : {std::int64_t{-1}, std::int64_t{1}, std::int64_t{1} << 32,
                                     std::int64_t{INT64_MIN}, std::int64_t{INT64_MAX}}) {
    Require(mpcorb::DecodeRecord(records, outside, separator) == mpcorb::RecordView{},
            "an index outside the list gives the empty view");
  }
  return 0;
}
