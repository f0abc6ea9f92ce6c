// The per-line routines of decoding, one call an iteration, over generated
// catalogue lines of every kind.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/designation.h"
#include "astronomy/epoch.h"
#include "bench/sample_catalogue.h"
#include "decoding/number_text.h"
#include "decoding/record_decoder.h"
#include "text/text.h"

namespace mpcorb::bench {
namespace {

std::vector<std::string_view> ColumnsOf(const std::vector<std::string_view>& lines,
                                        std::size_t start, std::size_t length) {
  std::vector<std::string_view> columns;
  columns.reserve(lines.size());
  for (const std::string_view line : lines) columns.push_back(Trim(Columns(line, start, length)));
  return columns;
}

void BM_NumberText(benchmark::State& state) {
  Cycle lines(Sample().objectLines());
  for (auto _ : state) benchmark::DoNotOptimize(NumberText(lines.Next()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

void BM_RecordNumber(benchmark::State& state) {
  Cycle lines(Sample().objectLines());
  for (auto _ : state) benchmark::DoNotOptimize(RecordNumber(lines.Next()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordNumber);

// Packed provisional designations (K07T00A), the readable ones of the name
// columns (2007 TA, passed through) and names (Ceres, of no known form).
enum class DesignationKind { kPacked, kReadable, kName };

std::vector<std::string_view> DesignationsOf(DesignationKind kind) {
  const SampleCatalogue& sample = Sample();
  switch (kind) {
    case DesignationKind::kPacked:
      return ColumnsOf(sample.unnumberedLines(), 1, 7);
    case DesignationKind::kReadable:
      return ColumnsOf(sample.unnumberedLines(), 175, 20);
    case DesignationKind::kName:
      break;
  }
  return ColumnsOf(sample.numberedLines(), 175, 20);
}

void BM_UnpackDesignation(benchmark::State& state, DesignationKind kind) {
  const std::vector<std::string_view> inputs = DesignationsOf(kind);
  Cycle designations(inputs);
  std::string output;
  output.reserve(kMaxTextLength);
  for (auto _ : state) {
    benchmark::DoNotOptimize(UnpackDesignation(designations.Next(), output));
    benchmark::DoNotOptimize(output.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_UnpackDesignation, packed, DesignationKind::kPacked);
BENCHMARK_CAPTURE(BM_UnpackDesignation, readable, DesignationKind::kReadable);
BENCHMARK_CAPTURE(BM_UnpackDesignation, name, DesignationKind::kName);

// Columns 21-25 untrimmed, as decoding passes them: mostly the standard epoch,
// with the epochs of one-opposition orbits among them.
void BM_UnpackEpoch(benchmark::State& state) {
  std::vector<std::string_view> epochs;
  for (const std::string_view line : Sample().objectLines())
    epochs.push_back(Columns(line, 21, 5));
  Cycle packed(epochs);
  for (auto _ : state) benchmark::DoNotOptimize(UnpackEpoch(packed.Next()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackEpoch);

void BM_DecodeLine(benchmark::State& state) {
  Cycle lines(Sample().objectLines());
  for (auto _ : state) benchmark::DoNotOptimize(DecodeLine(lines.Next()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeLine);

void BM_DecodeRecord(benchmark::State& state) {
  const RecordList& records = Sample().records();
  const auto count = static_cast<std::int32_t>(records.size());
  std::int32_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodeRecord(records, index));
    if (++index == count) index = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeRecord);

}  // namespace
}  // namespace mpcorb::bench
