#include "tools/probe_find.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/failure_report.h"
#include "catalogue/record_search.h"
#include "catalogue/record_suggestions.h"
#include "decoding/record_decoder.h"
#include "decoding/record_details.h"
#include "decoding/record_view.h"
#include "text/text.h"
#include "tools/probe_escape.h"
#include "tools/probe_locale.h"
#include "tools/probe_platform.h"
#include "viewer/field_table.h"
#include "viewer/field_text.h"

namespace mpcorb::probe {
namespace {

constexpr std::string_view kUsage =
    "usage: catalogue-probe find|details|suggest [--time] FILE [TEXT...]\n";

using Clock = std::chrono::steady_clock;

void PrintSeconds(std::string_view label, Clock::time_point start) {
  const std::chrono::duration<double> seconds = Clock::now() - start;
  std::fprintf(stderr, "%.*s\t%.6f\n", static_cast<int>(label.size()), label.data(),
               seconds.count());
}

std::string MatchLine(const RecordList& records, std::size_t index, char decimalSeparator,
                      MatchTexts shown) {
  std::string line = std::to_string(index);
  if (shown == MatchTexts::kDetails) {
    const RecordDetails details = DecodeDetails(records[index], decimalSeparator);
    for (std::string RecordDetails::*text : kDetailTexts) {
      line += '\t';
      line += Escape(details.*text);
    }
    return line;
  }
  const RecordView view =
      DecodeRecord(records, static_cast<std::int64_t>(index), decimalSeparator);
  for (const FieldRule& rule : kDisplayFieldRules) {
    line += '\t';
    line += Escape(FieldWrite(view.*rule.text, rule.maxLength));
  }
  return line;
}

// The suggestions of `text`, each as its index and entry, TAB-separated.
std::string SuggestionsLine(const RecordList& records, std::string_view text) {
  std::string line;
  for (const Suggestion& suggestion : SuggestRecords(records, text)) {
    if (!line.empty()) line += '\t';
    line += std::to_string(suggestion.index);
    line += '\t';
    line += Escape(suggestion.entry);
  }
  return line.empty() ? std::string("-") : line;
}

}  // namespace

// The field holds as many of the characters typed as it takes and gives them
// back without the blanks at either end; the Search command then trims control
// characters too.
std::string_view SearchTextOf(std::string_view typed) {
  return Trim(FieldRead(typed.substr(0, RuleOf(Field::kSearch).maxLength)));
}

int RunFind(std::span<const std::string_view> arguments, MatchTexts shown) {
  const bool timed = !arguments.empty() && arguments.front() == "--time";
  if (timed) arguments = arguments.subspan(1);
  if (arguments.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::filesystem::path path = ArgumentPath(arguments.front());
  const std::span<const std::string_view> texts = arguments.subspan(1);

  if (!IsRegularFile(path)) {
    std::cout << "nothing\n" << std::flush;
    return std::cout ? 0 : 1;
  }
  RecordList records;
  const Clock::time_point loadStart = Clock::now();
  try {
    MemoryBudget budget(AvailableMemory());
    records = LoadCatalogue(path, budget);
  } catch (const std::exception& failure) {
    std::cout << "error\t" << Escape(FailureReportText(failure)) << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  if (timed) PrintSeconds("load_s", loadStart);
  if (shown == MatchTexts::kSuggestions) {
    for (const std::string_view typed : texts) {
      const Clock::time_point suggestStart = Clock::now();
      const std::string line = SuggestionsLine(records, SearchTextOf(typed));
      if (timed) PrintSeconds("suggest_s", suggestStart);
      std::cout << line << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  std::cout << "lines\t" << records.size() << '\n';

  const ProbeLocale locale = UserLocale();

  for (const std::string_view typed : texts) {
    const std::string_view text = SearchTextOf(typed);
    if (text.empty()) {
      std::cout << "empty\n";
      continue;
    }
    const Clock::time_point searchStart = Clock::now();
    const std::optional<std::size_t> found = FindRecord(records, text, locale.namesEqual);
    if (timed) PrintSeconds("search_s", searchStart);
    std::cout << (found ? MatchLine(records, *found, locale.decimalSeparator, shown)
                        : std::string("-"))
              << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace mpcorb::probe
