// catalogue-probe: a developer tool that shows what the viewer's core makes of
// catalogue text, for outside checks and benchmarks. The viewer itself has no
// command line.
//
//   catalogue-probe decode                    twelve texts for each line of stdin
//   catalogue-probe find [--time] FILE [TEXT...]   load FILE, then search each TEXT
//   catalogue-probe details [--time] FILE [TEXT...]  the same, with the further texts
//   catalogue-probe suggest [--time] FILE [TEXT...]  what the search field offers as TEXT is typed
//   catalogue-probe select [--time] [--sort [-]FIELD] [--first N] [--columns F,F,...] FILE
//                          [CONDITION...]  the records that meet every CONDITION
//   catalogue-probe position [--two-body] [--site LON,LAT,HEIGHT] FILE TEXT TIME...
//                                             the place in the sky of TEXT's object at each TIME
//   catalogue-probe orbit [--two-body] FILE TEXT TIME  where it and the planets are at TIME,
//                                                   and the orbit picture's description
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decoding/record_decoder.h"
#include "decoding/record_view.h"
#include "tools/probe_escape.h"
#include "tools/probe_find.h"
#include "tools/probe_orbit.h"
#include "tools/probe_position.h"
#include "tools/probe_select.h"
#include "tools/probe_platform.h"

namespace {

constexpr std::string_view kUsage =
    "usage: catalogue-probe decode < LINES\n"
    "       catalogue-probe find [--time] FILE [TEXT...]\n"
    "       catalogue-probe details [--time] FILE [TEXT...]\n"
    "       catalogue-probe suggest [--time] FILE [TEXT...]\n"
    "       catalogue-probe select [--time] [--sort [-]FIELD] [--first N] [--columns F,F,...]"
    " FILE [CONDITION...]\n"
    "       catalogue-probe position [--two-body] [--site LON,LAT,HEIGHT] FILE TEXT TIME...\n"
    "       catalogue-probe orbit [--two-body] FILE TEXT TIME\n";

// A line ends at LF; everything before it, a CR included, is the line.
int RunDecode() {
  std::string line;
  std::string out;
  while (std::getline(std::cin, line)) {
    const mpcorb::RecordView view = mpcorb::DecodeLine(line);
    out.clear();
    for (const auto text : mpcorb::kRecordTexts) {
      if (text != mpcorb::kRecordTexts.front()) out += '\t';
      out += mpcorb::probe::Escape(view.*text);
    }
    out += '\n';
    std::cout << out;
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> given = mpcorb::probe::CommandLineArguments(argc, argv);
  const std::vector<std::string_view> arguments(given.begin(), given.end());
  if (!arguments.empty() && arguments[0] == "decode" && arguments.size() == 1) return RunDecode();
  if (!arguments.empty() && arguments[0] == "find") {
    return mpcorb::probe::RunFind(std::span(arguments).subspan(1));
  }
  if (!arguments.empty() && arguments[0] == "details") {
    return mpcorb::probe::RunFind(std::span(arguments).subspan(1),
                                  mpcorb::probe::MatchTexts::kDetails);
  }
  if (!arguments.empty() && arguments[0] == "suggest") {
    return mpcorb::probe::RunFind(std::span(arguments).subspan(1),
                                  mpcorb::probe::MatchTexts::kSuggestions);
  }
  if (!arguments.empty() && arguments[0] == "select") {
    return mpcorb::probe::RunSelect(std::span(arguments).subspan(1));
  }
  if (!arguments.empty() && arguments[0] == "position") {
    return mpcorb::probe::RunPosition(std::span(arguments).subspan(1));
  }
  if (!arguments.empty() && arguments[0] == "orbit") {
    return mpcorb::probe::RunOrbit(std::span(arguments).subspan(1));
  }
  std::cerr << kUsage;
  return 2;
}
