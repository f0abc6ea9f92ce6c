#include "tools/probe_record.h"

#include <charconv>
#include <exception>
#include <filesystem>

#include "catalogue/catalogue_loader.h"
#include "catalogue/failure_report.h"
#include "catalogue/memory_budget.h"
#include "catalogue/record_search.h"
#include "tools/probe_escape.h"
#include "tools/probe_find.h"
#include "tools/probe_locale.h"
#include "tools/probe_platform.h"

namespace mpcorb::probe {

ProbeRecord FindProbeRecord(std::string_view fileArgument, std::string_view typed) {
  const std::filesystem::path path = ArgumentPath(fileArgument);
  if (!IsRegularFile(path)) return {std::nullopt, "nothing"};
  RecordList records;
  try {
    MemoryBudget budget(AvailableMemory());
    records = LoadCatalogue(path, budget);
  } catch (const std::exception& failure) {
    return {std::nullopt, "error\t" + Escape(FailureReportText(failure))};
  }
  const std::string text = SearchTextOf(typed);
  const std::optional<std::size_t> found =
      text.empty() ? std::nullopt : FindRecord(records, text, UserLocale().namesEqual);
  if (!found) return {std::nullopt, "-"};
  return {std::string(records[*found]), {}};
}

std::string FixedText(double value, int decimals) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

}  // namespace mpcorb::probe
