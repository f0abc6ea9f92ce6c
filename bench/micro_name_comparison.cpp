// The user locale's name comparison, alone and inside a full name scan.
#include <benchmark/benchmark.h>

#include <QLocale>
#include <string>
#include <string_view>
#include <vector>

#include "bench/sample_catalogue.h"
#include "catalogue/record_search.h"
#include "comparison/locale_name_comparison.h"
#include "decoding/record_decoder.h"

namespace mpcorb::bench {
namespace {

// The names of the sample's numbered objects against one search text, as the
// full scan of a name that matches nothing meets them.
void BM_LocaleNameComparison(benchmark::State& state, std::string_view searchText) {
  std::vector<std::string_view> names;
  for (const std::string_view line : Sample().numberedLines()) {
    names.push_back(TrimmedNameColumns(line));
  }
  const NameComparison namesEqual = MakeLocaleNameComparison(QLocale::system());
  Cycle recordNames(names);
  for (auto _ : state) benchmark::DoNotOptimize(namesEqual(recordNames.Next(), searchText));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_LocaleNameComparison, differs, std::string_view("Nosuchname"));

// Pairs that are equal for the user, and pairs beyond ASCII (Latin-1 bytes).
void BM_LocaleNameComparisonPair(benchmark::State& state, std::string_view recordName,
                                 std::string_view searchText) {
  const NameComparison namesEqual = MakeLocaleNameComparison(QLocale::system());
  for (auto _ : state) benchmark::DoNotOptimize(namesEqual(recordName, searchText));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_LocaleNameComparisonPair, equal_ignoring_case, std::string_view("Ceres"),
                  std::string_view("cERES"));
BENCHMARK_CAPTURE(BM_LocaleNameComparisonPair, latin1_equal_ignoring_case,
                  std::string_view("\xC5ngstr\xF6m"), std::string_view("\xE5ngstr\xD6m"));
BENCHMARK_CAPTURE(BM_LocaleNameComparisonPair, latin1_differs, std::string_view("G\xE9za"),
                  std::string_view("Nosuchname"));

void BM_FindRecordLocale(benchmark::State& state) {
  const RecordList& records = Sample().records();
  const NameComparison namesEqual = MakeLocaleNameComparison(QLocale::system());
  for (auto _ : state) benchmark::DoNotOptimize(FindRecord(records, "Nosuchname", namesEqual));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_FindRecordLocale)->Name("BM_FindRecord/name_not_found_locale_comparison");

}  // namespace
}  // namespace mpcorb::bench
