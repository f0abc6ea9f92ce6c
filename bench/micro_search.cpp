// The search scan over a generated catalogue, for texts that match nothing:
// every line is visited, so the time per item is the scan's cost per line.
#include <benchmark/benchmark.h>

#include <cctype>
#include <string_view>

#include "bench/sample_catalogue.h"
#include "catalogue/record_search.h"

namespace mpcorb::bench {
namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y && std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

void BM_FindRecord(benchmark::State& state, std::string_view text) {
  const RecordList& records = Sample().records();
  const NameComparison comparison = EqualIgnoringAsciiCase;
  for (auto _ : state) benchmark::DoNotOptimize(FindRecord(records, text, comparison));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK_CAPTURE(BM_FindRecord, number_not_found, std::string_view("15000000"));
BENCHMARK_CAPTURE(BM_FindRecord, name_not_found_ascii_comparison, std::string_view("Nosuchname"));

}  // namespace
}  // namespace mpcorb::bench
