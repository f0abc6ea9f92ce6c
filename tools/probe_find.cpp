#include "tools/probe_find.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/failure_report.h"
#include "catalogue/record_search.h"
#include "decoding/field_text.h"
#include "decoding/record_decoder.h"
#include "decoding/record_view.h"
#include "text/text.h"
#include "tools/probe_escape.h"

// Without Qt (a build without the window) the probe compares names as the C
// locale does; with it, as the window does, in the user's locale.
#if __has_include(<QLocale>)
#include <QLocale>

#include "viewer/locale_name_comparison.h"
#define MPCORB_PROBE_USER_LOCALE 1
#endif

namespace mpcorb::probe {
namespace {

constexpr std::string_view kUsage = "usage: catalogue-probe find [--time] FILE [TEXT...]\n";

using Clock = std::chrono::steady_clock;

void PrintSeconds(std::string_view label, Clock::time_point start) {
  const std::chrono::duration<double> seconds = Clock::now() - start;
  std::fprintf(stderr, "%.*s\t%.6f\n", static_cast<int>(label.size()), label.data(),
               seconds.count());
}

// The field holds the first 20 characters typed and gives them back without the
// blanks at either end; the Search command then trims control characters too.
std::string_view SearchTextOf(std::string_view typed) {
  return Trim(FieldRead(typed.substr(0, kSearchFieldLength)));
}

// What the window's field for `text` holds at most.
std::size_t FieldLengthOf(std::string RecordView::*text) {
  if (text == &RecordView::name) return kNameFieldLength;
  if (text == &RecordView::smAxis) return kSMAxisFieldLength;
  return kDisplayFieldLength;
}

std::string MatchLine(const RecordList& records, std::size_t index, char decimalSeparator) {
  const RecordView view =
      DecodeRecord(records, static_cast<std::int32_t>(index), decimalSeparator);
  std::string line = std::to_string(index);
  for (std::string RecordView::*text : kWindowOrder) {
    line += '\t';
    line += Escape(FieldWrite(view.*text, FieldLengthOf(text)));
  }
  return line;
}

#ifndef MPCORB_PROBE_USER_LOCALE
// Latin-1 letters of either case are equal, as Unicode case folding has them.
char FoldedLatin1(char c) {
  const auto code = static_cast<unsigned char>(c);
  const bool capital =
      (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
  return capital ? static_cast<char>(code + 32) : c;
}

bool CLocaleNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedLatin1(a[i]) != FoldedLatin1(b[i])) return false;
  }
  return true;
}
#endif

}  // namespace

int RunFind(std::span<const std::string_view> arguments) {
  const bool timed = !arguments.empty() && arguments.front() == "--time";
  if (timed) arguments = arguments.subspan(1);
  if (arguments.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string path(arguments.front());
  const std::span<const std::string_view> texts = arguments.subspan(1);

  if (!IsExistingFile(path)) {
    std::cout << "nothing\n" << std::flush;
    return std::cout ? 0 : 1;
  }
  RecordList records;
  const Clock::time_point loadStart = Clock::now();
  try {
    records = LoadCatalogue(path);
  } catch (const std::exception& failure) {
    std::cout << "error\t" << Escape(FailureReportText(failure)) << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  if (timed) PrintSeconds("load_s", loadStart);
  std::cout << "lines\t" << records.size() << '\n';

#ifdef MPCORB_PROBE_USER_LOCALE
  const QLocale locale = QLocale::system();
  const NameComparison namesEqual = MakeLocaleNameComparison(locale);
  const char decimalSeparator = DecimalSeparatorOf(locale);
#else
  const NameComparison namesEqual = &CLocaleNamesEqual;
  const char decimalSeparator = '.';
#endif

  for (const std::string_view typed : texts) {
    const std::string_view text = SearchTextOf(typed);
    if (text.empty()) {
      std::cout << "empty\n";
      continue;
    }
    const Clock::time_point searchStart = Clock::now();
    const std::optional<std::size_t> found = FindRecord(records, text, namesEqual);
    if (timed) PrintSeconds("search_s", searchStart);
    std::cout << (found ? MatchLine(records, *found, decimalSeparator) : std::string("-")) << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace mpcorb::probe
