#include "tools/probe_find.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/record_search.h"
#include "catalogue/record_suggestions.h"
#include "decoding/record_decoder.h"
#include "decoding/record_details.h"
#include "decoding/record_view.h"
#include "fields/field_table.h"
#include "fields/field_text.h"
#include "text/text.h"
#include "tools/probe_escape.h"
#include "tools/probe_load.h"
#include "tools/probe_locale.h"
#include "tools/probe_platform.h"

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

// The field takes Latin-1 characters, one byte each, and the window searches
// those bytes: an argument in UTF-8 whose characters all lie in Latin-1 is
// typed as those characters; any other argument as its bytes.
std::string TypedCharacters(std::string_view argument) {
  std::string latin1;
  latin1.reserve(argument.size());
  for (std::size_t i = 0; i < argument.size(); ++i) {
    const auto lead = static_cast<unsigned char>(argument[i]);
    if (lead < 0x80) {
      latin1 += argument[i];
      continue;
    }
    // U+0080 to U+00FF: the lead byte C2 or C3 and one continuation byte.
    const auto next = i + 1 < argument.size() ? static_cast<unsigned char>(argument[i + 1]) : 0;
    if ((lead != 0xC2 && lead != 0xC3) || (next & 0xC0) != 0x80) return std::string(argument);
    latin1 += static_cast<char>((lead & 0x03) << 6 | (next & 0x3F));
    ++i;
  }
  return latin1;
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
std::string SearchTextOf(std::string_view argument) {
  const std::string typed = TypedCharacters(argument);
  const std::string_view held = std::string_view(typed).substr(0, RuleOf(Field::kSearch).maxLength);
  return std::string(Trim(FieldRead(held)));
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

  const Clock::time_point loadStart = Clock::now();
  std::optional<RecordList> loaded = LoadOrSay(path);
  if (!loaded) return std::cout ? 0 : 1;
  const RecordList records = std::move(*loaded);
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
    const std::string text = SearchTextOf(typed);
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
