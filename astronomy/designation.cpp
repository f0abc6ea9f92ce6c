#include "astronomy/designation.h"

#include <algorithm>
#include <string>

#include "text/text.h"

namespace mpcorb {
namespace {

constexpr std::size_t kMaxLength = kMaxTextLength;

// The characters of positions `from` (1-based) onwards, as far as the text reaches.
std::string_view From(std::string_view text, std::size_t from) noexcept {
  return from - 1 < text.size() ? text.substr(from - 1) : std::string_view();
}

// Short designations are read as if the text went on with NUL characters.
char At(std::string_view text, std::size_t position) noexcept {
  return position - 1 < text.size() ? text[position - 1] : '\0';
}

void Assign(std::string& output, std::string_view text) {
  output.assign(text.substr(0, kMaxLength));
}

void AppendNumber(std::string& output, int value) {
  if (value >= 10) output += static_cast<char>('0' + value / 10);
  output += static_cast<char>('0' + value % 10);
}

// J95X00A gives 1995 XA: the century letter and two year digits, the half-month
// letter, then the second letter and the cycle count written in positions 5 and 6.
void UnpackCenturyForm(std::string_view w, std::string& output) {
  static constexpr std::string_view kCenturies[] = {"18", "19", "20", "21"};
  output.assign(kCenturies[At(w, 1) - 'I']);
  output += From(w, 2).substr(0, 2);
  output += ' ';
  output += At(w, 4);

  const char c5 = At(w, 5);
  const char c6 = At(w, 6);
  const char c7 = At(w, 7);
  if (c5 >= 'A' && c5 <= 'Z') {
    output += c7;
    AppendNumber(output, c5 - 'A' + 10);  // [10, 35]
    output += c6;
  } else if (c5 >= 'a' && c5 <= 'z') {
    output += c7;
    AppendNumber(output, c5 - 'a' + 36);  // [36, 61]
    output += c6;
  } else if (c5 == '0') {
    output += c7;
    if (c6 != '0') output += c6;
  } else if (c5 >= '1' && c5 <= '9') {
    output += c7;
    output += From(w, 5).substr(0, 2);
  } else {
    output += ' ';
    output += c7;
  }
  output.resize(std::min(output.size(), kMaxLength));
}

// T1S3138 gives 3138 T-1, PLS2040 gives 2040 P-L: the number after the survey
// prefix, then the survey's own mark.
void UnpackSurveyForm(std::string_view w, std::string_view mark, std::string& output) {
  output.assign(Trim(From(w, 4)));
  output += mark;
  output.resize(std::min(output.size(), kMaxLength));
}

}  // namespace

bool UnpackDesignation(std::string_view input, std::string& output) {
  input = input.substr(0, kMaxLength);
  const std::string_view w = Trim(input);
  const char c1 = At(w, 1);
  const char c2 = At(w, 2);

  if (IsReadableDesignation(w)) {
    Assign(output, input);  // already readable: passed on exactly, blanks included
  } else if (c1 >= 'I' && c1 <= 'L') {
    UnpackCenturyForm(w, output);
  } else if ((c1 == 'T' || c1 == 't') && c2 >= '1' && c2 <= '3') {
    const char mark[] = {' ', 'T', '-', c2};
    UnpackSurveyForm(w, std::string_view(mark, sizeof mark), output);
  } else if (w.find("T-") != std::string_view::npos) {
    Assign(output, w);
  } else if (w.starts_with("PLS")) {
    UnpackSurveyForm(w, " P-L", output);
  } else if (w.find("P-L") != std::string_view::npos) {
    Assign(output, w);
  } else {
    return false;
  }
  return true;
}

std::optional<std::string> UnpackDesignation(std::string_view input) {
  std::string output;
  if (!UnpackDesignation(input, output)) return std::nullopt;
  return output;
}

}  // namespace mpcorb
