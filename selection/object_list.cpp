#include "selection/object_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "selection/column_keys.h"
#include "selection/order_keys.h"
#include "selection/parallel_ranges.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// Rows tested at a time: their marks stay in the core's first cache while each
// condition goes over them.
constexpr std::size_t kRowsAtOnce = 2048;
// Rows that make a thread worth starting.
constexpr std::size_t kRowsAPart = std::size_t{1} << 17;

// A condition on a column's keys. A row whose key lies outside
// [lowKey, highKey] never meets it; one inside meets it, but where its key is
// an end that is checked, whose values are not all on one side of the
// condition's: there the value decides.
struct NumberTest {
  const std::uint32_t* keys = nullptr;
  ConditionTest test = ConditionTest::kRange;
  std::uint32_t lowKey = 0;
  std::uint32_t highKey = 0;
  bool checkLow = false;
  bool checkHigh = false;
  double low = 0;
  double high = 0;
  unsigned flag = 0;
  // The value of a row where its key does not say enough.
  const CatalogueColumns* columns = nullptr;
  const ObjectField* field = nullptr;
  const CatalogueColumns::Column* column = nullptr;

  double Value(std::size_t row) const {
    return columns->Value(*field, *column, static_cast<std::uint32_t>(row));
  }
};

NumberTest MakeTest(const Condition& condition, const CatalogueColumns& columns,
                    const CatalogueColumns::Column& column) {
  NumberTest test;
  test.keys = column.keys.data();
  test.test = condition.test;
  test.low = condition.low;
  test.high = condition.high;
  test.flag = condition.flag;
  test.columns = &columns;
  test.field = condition.field;
  test.column = &column;
  if (condition.test != ConditionTest::kRange) return test;
  if (std::isnan(condition.low) || std::isnan(condition.high)) {
    test.lowKey = kHighestKey;  // no key at all
    test.highKey = kLowestKey;
    return test;
  }
  const int decimals = column.keyDecimals;
  // Keys never decrease with the values, so every value at least `low` has a
  // key at least lowKey; likewise for `high`.
  test.lowKey = OrderKey(condition.low, decimals);
  test.highKey = OrderKey(condition.high, decimals);
  // Where the values of an end's key are that key's value, the end becomes
  // the key of the first value at least `low` (or the last at most `high`),
  // and no value is needed.
  test.checkLow = !CatalogueColumns::KeyIsValue(column, test.lowKey);
  test.checkHigh = !CatalogueColumns::KeyIsValue(column, test.highKey);
  if (!test.checkLow && KeyValue(test.lowKey, decimals) < condition.low) ++test.lowKey;
  if (!test.checkHigh && KeyValue(test.highKey, decimals) > condition.high) --test.highKey;
  return test;
}

// The marks of rows [first, first + count) and'ed with one condition; loops the
// compiler vectorises, and the value of the few rows at an end.
void Mark(const NumberTest& condition, std::size_t first, std::size_t count,
          unsigned char* marks) {
  const std::uint32_t* const keys = condition.keys + first;
  if (condition.test == ConditionTest::kRange) {
    const std::uint32_t low = condition.lowKey;
    const std::uint32_t high = condition.highKey;
    BestKeyLoops().markRange(keys, count, low, high, marks);
    if (!condition.checkLow && !condition.checkHigh) return;
    // 0, below kLowestKey, is no row's key.
    const std::uint32_t checkedLow = condition.checkLow ? low : 0;
    const std::uint32_t checkedHigh = condition.checkHigh ? high : 0;
    std::size_t atEnds = 0;
    for (std::size_t j = 0; j < count; ++j) {
      atEnds += (keys[j] == checkedLow) | (keys[j] == checkedHigh);
    }
    for (std::size_t j = 0; atEnds > 0 && j < count; ++j) {
      if (marks[j] == 0 || (keys[j] != checkedLow && keys[j] != checkedHigh)) continue;
      const double value = condition.Value(first + j);
      marks[j] = value >= condition.low && value <= condition.high;
    }
    return;
  }
  const unsigned flag = condition.flag;
  // Flags are integers, whose keys are their values but where a line holds
  // something else.
  if (!condition.column->keysExact || condition.column->keyDecimals != 0) {
    for (std::size_t j = 0; j < count; ++j) {
      const double value = condition.Value(first + j);
      const bool known = value == value;
      const auto bits = static_cast<unsigned>(known ? value : 0);
      marks[j] &= static_cast<unsigned char>(known & ((bits & flag) != 0));
    }
    return;
  }
  const int decimals = condition.column->keyDecimals;
  for (std::size_t j = 0; j < count; ++j) {
    const bool known = keys[j] != kBlankKey;
    const auto bits = static_cast<unsigned>(known ? KeyValue(keys[j], decimals) : 0);
    marks[j] &= static_cast<unsigned char>(known & ((bits & flag) != 0));
  }
}

// Marks the rows of [begin, end) that meet every test, 1 or 0 in
// marks[begin...], and returns how many do; `nonRecords` are never met.
std::size_t MarkMeeting(std::span<const NumberTest> tests,
                        std::span<const std::uint32_t> nonRecords, std::size_t begin,
                        std::size_t end, unsigned char* marks, const std::stop_token& stop) {
  std::size_t meeting = 0;
  for (std::size_t first = begin; first < end; first += kRowsAtOnce) {
    if (stop.stop_requested()) return 0;
    const std::size_t count = std::min(kRowsAtOnce, end - first);
    unsigned char* const block = marks + first;
    std::fill_n(block, count, static_cast<unsigned char>(1));
    for (const NumberTest& test : tests) Mark(test, first, count, block);
    for (std::size_t j = 0; j < count; ++j) meeting += block[j];
  }
  for (const std::uint32_t line : nonRecords) {
    if (line < begin || line >= end) continue;
    meeting -= marks[line];
    marks[line] = 0;
  }
  return meeting;
}

// The rows marked in [begin, end), in order, from rows[0] on. Each row is
// written whether marked or not, the next one over it where not: no branch to
// mispredict. A block's rows go through a buffer with room for the one written
// past its last, as `rows` has none.
void WriteMarked(const unsigned char* marks, std::size_t begin, std::size_t end,
                 std::uint32_t* rows) noexcept {
  std::array<std::uint32_t, kRowsAtOnce + 1> block;
  for (std::size_t first = begin; first < end; first += kRowsAtOnce) {
    const std::size_t count = std::min(kRowsAtOnce, end - first);
    std::size_t kept = 0;
    for (std::size_t j = 0; j < count; ++j) {
      block[kept] = static_cast<std::uint32_t>(first + j);
      kept += marks[first + j];
    }
    rows = std::copy_n(block.begin(), kept, rows);
  }
}

bool BeginsWith(std::string_view name, std::string_view text, const NameComparison& namesEqual) {
  return name.size() >= text.size() && namesEqual(name.substr(0, text.size()), text);
}

// Keeps the rows whose record meets every text condition; once `stop` is
// requested, no more are compared (the list is then of no use).
void KeepTextMeeting(std::span<const Condition> conditions, const RecordList& records,
                     const NameComparison& namesEqual, std::vector<std::uint32_t>& rows,
                     const std::stop_token& stop) {
  std::string unpacked;
  unpacked.reserve(kMaxTextLength);
  std::size_t compared = 0;
  const auto meets = [&](std::uint32_t row) {
    if (++compared % kRowsAtOnce == 0 && stop.stop_requested()) return false;
    const std::string_view line = records[row];
    const SearchedTexts texts = ReadSearchedTexts(line, ReadNumberColumns(line), unpacked);
    for (const Condition& condition : conditions) {
      if (condition.test != ConditionTest::kTextBegins) continue;
      const std::string_view text = condition.text;
      if (!texts.packed.starts_with(text) && !BeginsWith(texts.name, text, namesEqual) &&
          !BeginsWith(texts.readable, text, namesEqual)) {
        return false;
      }
    }
    return true;
  };
  std::erase_if(rows, [&](std::uint32_t row) { return !meets(row); });
}

// A row to sort: its key in the high half, the row in the low half, so that a
// pass moves one word.
std::uint64_t SortItem(std::uint32_t key, std::uint32_t row) noexcept {
  return std::uint64_t{key} << 32 | row;
}
std::uint32_t KeyOf(std::uint64_t item) noexcept { return static_cast<std::uint32_t>(item >> 32); }
std::uint32_t RowOf(std::uint64_t item) noexcept { return static_cast<std::uint32_t>(item); }

constexpr unsigned kDigitBits = 8;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
constexpr unsigned kPasses = (32 + kDigitBits - 1) / kDigitBits;
using DigitCounts = std::array<std::array<std::uint32_t, kBuckets>, kPasses>;

std::uint32_t Digit(std::uint64_t item, unsigned pass) noexcept {
  return (KeyOf(item) >> (pass * kDigitBits)) & (kBuckets - 1);
}

bool AllShare(const std::array<std::uint32_t, kBuckets>& count, std::size_t n) noexcept {
  return std::find(count.begin(), count.end(), n) != count.end();
}

// Items below this many are put in order one by one.
constexpr std::size_t kFewItems = 32;

// Sorts from[0...n) by key into to[0...n), stably, by the digits below `top`
// (all keys sharing the rest): least significant digit first, a pass whose
// digit every key shares left out. `from` is overwritten.
void SortByLowerDigits(std::uint64_t* from, std::uint64_t* to, std::size_t n, unsigned top) {
  if (n < kFewItems) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t item = from[i];
      std::size_t j = i;
      for (; j > 0 && KeyOf(to[j - 1]) > KeyOf(item); --j) to[j] = to[j - 1];
      to[j] = item;
    }
    return;
  }
  DigitCounts counts;
  for (unsigned pass = 0; pass < top; ++pass) counts[pass].fill(0);
  for (std::size_t i = 0; i < n; ++i) {
    for (unsigned pass = 0; pass < top; ++pass) ++counts[pass][Digit(from[i], pass)];
  }
  for (unsigned pass = 0; pass < top; ++pass) {
    std::array<std::uint32_t, kBuckets>& count = counts[pass];
    if (AllShare(count, n)) continue;
    std::uint32_t start = 0;
    for (std::uint32_t& bucket : count) start += std::exchange(bucket, start);
    for (std::size_t i = 0; i < n; ++i) to[count[Digit(from[i], pass)]++] = from[i];
    std::swap(from, to);
  }
  // After the last pass the items are in `from`.
  if (from != to) std::copy_n(from, n, to);
}

// By key, stably: rows whose keys tie keep their order. `partCounts[part]`
// holds the digits counted of the items [offsets[part], offsets[part + 1]).
// The items are first split by their highest digit that differs, each part
// scattering its own where that digit's share of theirs begins; then each
// bucket is sorted by the lower digits on one of `threads` threads, each
// taking about as many items, which stay in its core's cache.
void RadixSort(std::vector<std::uint64_t>& items, std::vector<std::uint64_t>& otherItems,
               std::span<const DigitCounts> partCounts, std::span<const std::size_t> offsets,
               std::size_t threads) {
  const std::size_t n = items.size();
  DigitCounts total{};
  for (const DigitCounts& counts : partCounts) {
    for (unsigned pass = 0; pass < kPasses; ++pass) {
      for (std::size_t digit = 0; digit < kBuckets; ++digit) {
        total[pass][digit] += counts[pass][digit];
      }
    }
  }
  unsigned top = kPasses;
  while (top > 0 && AllShare(total[top - 1], n)) --top;
  if (top == 0) return;  // every key the same
  --top;
  otherItems.resize(n);
  std::array<std::size_t, kBuckets + 1> bucketStart{};
  for (std::size_t digit = 0; digit < kBuckets; ++digit) {
    bucketStart[digit + 1] = bucketStart[digit] + total[top][digit];
  }
  const std::size_t parts = partCounts.size();
  ForEachRange(parts, parts, [&](std::size_t part, std::size_t, std::size_t) {
    std::array<std::size_t, kBuckets> at;
    for (std::size_t digit = 0; digit < kBuckets; ++digit) {
      at[digit] = bucketStart[digit];
      for (std::size_t before = 0; before < part; ++before) {
        at[digit] += partCounts[before][top][digit];
      }
    }
    for (std::size_t i = offsets[part]; i < offsets[part + 1]; ++i) {
      otherItems[at[Digit(items[i], top)]++] = items[i];
    }
  });
  threads = std::clamp<std::size_t>(threads, 1, kBuckets);
  std::vector<std::size_t> firstBucket(threads + 1, kBuckets);
  for (std::size_t thread = 0, digit = 0; thread < threads; ++thread) {
    while (digit < kBuckets && bucketStart[digit] < n * thread / threads) ++digit;
    firstBucket[thread] = digit;
  }
  ForEachRange(threads, threads, [&](std::size_t thread, std::size_t, std::size_t) {
    for (std::size_t digit = firstBucket[thread]; digit < firstBucket[thread + 1]; ++digit) {
      const std::size_t begin = bucketStart[digit];
      SortByLowerDigits(otherItems.data() + begin, items.data() + begin,
                        bucketStart[digit + 1] - begin, top);
    }
  });
}

// Puts the rows whose values share a key in the order of their values,
// stably, but where the key is the value (keyIsValue(key), the sort's key).
// Such runs are short: values that two floats tell apart, or equal.
template <typename KeyIsValue, typename ValueOf>
void OrderTies(std::vector<std::uint64_t>& items, const KeyIsValue& keyIsValue,
               const ValueOf& valueOf, bool descending) {
  const auto before = [descending](double a, double b) { return descending ? a > b : a < b; };
  std::vector<std::pair<double, std::uint32_t>> run;
  for (std::size_t i = 1; i < items.size(); ++i) {
    const std::uint32_t key = KeyOf(items[i]);
    if (key != KeyOf(items[i - 1]) || key == kBlankKey || keyIsValue(key) ||
        !before(valueOf(RowOf(items[i])), valueOf(RowOf(items[i - 1])))) {
      continue;
    }
    // Out of order: the run of its key, sorted by value, rows in order on ties.
    std::size_t begin = i - 1;
    while (begin > 0 && KeyOf(items[begin - 1]) == key) --begin;
    std::size_t end = i + 1;
    while (end < items.size() && KeyOf(items[end]) == key) ++end;
    run.clear();
    for (std::size_t j = begin; j < end; ++j) {
      const std::uint32_t row = RowOf(items[j]);
      run.emplace_back(valueOf(row), row);
    }
    std::stable_sort(run.begin(), run.end(),
                     [&](const auto& a, const auto& b) { return before(a.first, b.first); });
    for (std::size_t j = begin; j < end; ++j) items[j] = SortItem(key, run[j - begin].second);
    i = end - 1;
  }
}

}  // namespace

std::size_t ListWorkspace::BytesHeld() const noexcept {
  return marks_.capacity() + (items_.capacity() + otherItems_.capacity()) * sizeof(std::uint64_t);
}

namespace {

// The sort's items of `rows`, into items[0...], and their digits counted;
// keyOf(row) is the row's key.
template <typename KeyOf>
void MakeSortItems(std::span<const std::uint32_t> rows, const KeyOf& keyOf, bool descending,
                   std::uint64_t* items, DigitCounts& counts) noexcept {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    items[i] = SortItem(SortKey(keyOf(rows[i]), descending), rows[i]);
    for (unsigned pass = 0; pass < kPasses; ++pass) ++counts[pass][Digit(items[i], pass)];
  }
}

// Rows that make a thread of the sort worth starting.
constexpr std::size_t kItemsAPart = std::size_t{1} << 16;

// Sorts `items`, made from `rows` with their digits counted by part as
// RadixSort takes them, and sets `rows` to their rows in order; rows whose
// keys tie are put in the order of their values, valueOf(row), where the key
// is not the value.
template <typename KeyIsValue, typename ValueOf>
void SortItems(std::vector<std::uint32_t>& rows, const KeyIsValue& keyIsValue,
               const ValueOf& valueOf, bool descending, std::span<const DigitCounts> partCounts,
               std::span<const std::size_t> offsets, std::vector<std::uint64_t>& items,
               std::vector<std::uint64_t>& otherItems) {
  const std::size_t threads =
      std::min<std::size_t>(DefaultThreads(), rows.size() / kItemsAPart + 1);
  RadixSort(items, otherItems, partCounts, offsets, threads);
  OrderTies(items, keyIsValue, valueOf, descending);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = RowOf(items[i]);
}

}  // namespace

void SortRows(std::vector<std::uint32_t>& rows, std::span<const double> values, bool descending,
              ListWorkspace& workspace) {
  workspace.items_.resize(rows.size());
  DigitCounts counts{};
  const auto keyOf = [&](std::uint32_t row) { return OrderKey(values[row], -1); };
  const auto valueOf = [&](std::uint32_t row) { return values[row]; };
  const auto never = [](std::uint32_t) { return false; };
  MakeSortItems(rows, keyOf, descending, workspace.items_.data(), counts);
  const std::size_t offsets[] = {0, rows.size()};
  SortItems(rows, never, valueOf, descending, {&counts, 1}, offsets, workspace.items_,
            workspace.otherItems_);
}

bool SelectObjects(CatalogueColumns& columns, std::span<const Condition> conditions,
                   const SortOrder& order, const NameComparison& namesEqual,
                   ListWorkspace& workspace, std::vector<std::uint32_t>& rows,
                   std::stop_token stop) {
  std::vector<const ObjectField*> fields;
  for (const Condition& condition : conditions) fields.push_back(condition.field);
  if (order.field != nullptr) fields.push_back(order.field);
  const std::optional<CatalogueColumns::Columns> read = columns.Read(fields, stop);
  if (!read) return false;

  std::vector<NumberTest> tests;
  bool anyText = false;
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const Condition& condition = conditions[i];
    if (condition.test == ConditionTest::kTextBegins) {
      anyText = true;
    } else {
      tests.push_back(MakeTest(condition, columns, read->columns[i]));
    }
  }

  // Two passes: the marks of every row and how many each range of lines
  // keeps, then the rows written where that range's share of the list begins.
  const RecordList& records = columns.records();
  const std::size_t lines = records.size();
  const std::size_t parts = std::min<std::size_t>(DefaultThreads(), lines / kRowsAPart + 1);
  workspace.marks_.resize(lines);
  unsigned char* const marks = workspace.marks_.data();
  std::vector<std::size_t> meeting(parts);
  ForEachRange(lines, parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
    meeting[part] = MarkMeeting(tests, read->nonRecords, begin, end, marks, stop);
  });
  if (stop.stop_requested()) return false;
  std::vector<std::size_t> offsets(parts + 1);
  for (std::size_t part = 0; part < parts; ++part) {
    offsets[part + 1] = offsets[part] + meeting[part];
  }
  rows.resize(offsets.back());
  // Without a text condition to drop rows first, each range of lines makes
  // the sort's items of its rows too, while their keys are still at hand.
  const bool sortAsWritten = order.field != nullptr && !anyText;
  std::vector<DigitCounts> partCounts(sortAsWritten ? parts : 0);
  if (sortAsWritten) workspace.items_.resize(rows.size());
  const CatalogueColumns::Column* const sortColumn =
      order.field != nullptr ? &read->columns.back() : nullptr;
  const auto keyOf = [&](std::uint32_t row) { return sortColumn->keys[row]; };
  ForEachRange(lines, parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
    std::uint32_t* const partRows = rows.data() + offsets[part];
    WriteMarked(marks, begin, end, partRows);
    if (!sortAsWritten) return;
    MakeSortItems({partRows, meeting[part]}, keyOf, order.descending,
                  workspace.items_.data() + offsets[part], partCounts[part]);
  });
  const auto valueOf = [&](std::uint32_t row) {
    return columns.Value(*order.field, *sortColumn, row);
  };
  // The sort's keys are turned over descending.
  const auto keyIsValue = [&](std::uint32_t key) {
    return CatalogueColumns::KeyIsValue(*sortColumn, SortKey(key, order.descending));
  };
  if (sortAsWritten) {
    SortItems(rows, keyIsValue, valueOf, order.descending, partCounts, offsets, workspace.items_,
              workspace.otherItems_);
    return true;
  }

  if (anyText) KeepTextMeeting(conditions, records, namesEqual, rows, stop);
  if (stop.stop_requested()) return false;
  if (order.field == nullptr) return true;
  workspace.items_.resize(rows.size());
  DigitCounts counts{};
  MakeSortItems(rows, keyOf, order.descending, workspace.items_.data(), counts);
  const std::size_t allRows[] = {0, rows.size()};
  SortItems(rows, keyIsValue, valueOf, order.descending, {&counts, 1}, allRows, workspace.items_,
            workspace.otherItems_);
  return true;
}

}  // namespace mpcorb
