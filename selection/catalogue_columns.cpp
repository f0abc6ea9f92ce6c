#include "selection/catalogue_columns.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "decoding/number_text.h"
#include "selection/column_keys.h"
#include "selection/order_keys.h"
#include "selection/parallel_ranges.h"

namespace mpcorb {
namespace {

// Lines filled at once for a field of another source, as many as a sweep of
// the sky takes at once.
constexpr std::size_t kLinesAtOnce = 256;
// Lines read at once for the record's own columns: each field's reader goes
// over them in turn while they are in the core's first cache.
constexpr std::size_t kLinesInCache = 32;

// Bytes of memory that move between cores as one.
constexpr std::size_t kCacheLine = 64;

// A line's place in memory follows from the one before only through the
// line starts, which the processor's own prefetching does not see: without a
// word ahead, every line would wait for memory. The first 104 columns of the
// lines read next, where a record's numbers are, are asked for while the
// lines before them are read.
void Prefetch(const char* line) noexcept {
  __builtin_prefetch(line);
  __builtin_prefetch(line + 56);
  __builtin_prefetch(line + 103);
}

}  // namespace

CatalogueColumns::CatalogueColumns(const RecordList& records, unsigned threads)
    : records_(records), threads_(threads == 0 ? DefaultThreads() : threads) {
  // A list's rows are 32-bit line indexes.
  if (records.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("The catalogue has too many lines for a list");
  }
}

std::optional<CatalogueColumns::Columns> CatalogueColumns::Read(
    std::span<const ObjectField* const> fields, std::stop_token stop) {
  const std::lock_guard lock(mutex_);
  const std::size_t lines = records_.size();
  std::vector<const ObjectField*> missing;
  std::vector<Stored*> filled;
  // Of those, the fields read from the lines.
  std::vector<std::size_t> fromLines;
  const auto dropMissing = [&] {
    for (const ObjectField* field : missing) columns_.erase(field->source.key);
  };
  for (const ObjectField* field : fields) {
    if (field->kind == FieldKind::kText || columns_.contains(field->source.key)) continue;
    // Not set here: the threads that fill the column touch its pages first.
    try {
      Stored stored;
      stored.keys = std::make_unique_for_overwrite<std::uint32_t[]>(lines);
      if (field->source.readLines == nullptr) {
        stored.values = std::make_unique_for_overwrite<double[]>(lines);
      }
      stored.keyDecimals = field->source.keyDecimals;
      filled.push_back(&columns_.emplace(field->source.key, std::move(stored)).first->second);
    } catch (...) {
      dropMissing();
      throw;
    }
    if (field->source.readLines != nullptr) fromLines.push_back(missing.size());
    missing.push_back(field);
  }
  for (const ObjectField* field : missing) {
    if (field->source.prepare && !field->source.prepare(records_, stop)) {
      dropMissing();
      return std::nullopt;
    }
  }
  if (!missing.empty() || !nonRecordsFound_) {
    const bool findNonRecords = !nonRecordsFound_;
    const bool viewLines = findNonRecords || !fromLines.empty();
    const std::size_t parts = threads_;
    std::vector<std::vector<std::uint32_t>> partNonRecords(parts);
    // Whether every key of a part's lines gave its value back, by part and field.
    // A part's flags lie a cache line apart from the next part's: written by
    // every block, flags that shared a line would move it from core to core.
    const std::size_t partStride = missing.size() + kCacheLine;
    std::vector<unsigned char> partExact(parts * partStride, 1);
    std::atomic<bool> stopped = false;
    std::atomic<bool> failed = false;
    const KeysMaker makeKeys = BestKeyLoops().makeKeys;
    ForEachRange(lines, parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
      std::array<std::string_view, kLinesInCache> block;
      std::array<double, kLinesInCache> read;
      const auto makeKeysOf = [&](std::size_t f, std::size_t at, std::size_t count,
                                  const double* values) {
        Stored& column = *filled[f];
        partExact[part * partStride + f] &=
            makeKeys(values, count, column.keyDecimals, column.keys.get() + at);
      };
      for (std::size_t at = begin; at < end; at += kLinesAtOnce) {
        if (stop.stop_requested() || failed) {
          stopped = true;
          return;
        }
        const std::size_t last = std::min(end, at + kLinesAtOnce);
        for (std::size_t f = 0; f < missing.size(); ++f) {
          if (missing[f]->source.readLines != nullptr) continue;
          double* const values = filled[f]->values.get() + at;
          missing[f]->source.fill(records_, at, last, values);
          makeKeysOf(f, at, last - at, values);
        }
        for (std::size_t first = at; viewLines && first < last; first += kLinesInCache) {
          const std::size_t count = std::min(last - first, kLinesInCache);
          for (std::size_t i = 0; i < count; ++i) {
            block[i] = records_[first + i];
            const std::size_t ahead = first + i + kLinesInCache;
            if (ahead < lines) Prefetch(records_[ahead].data());
          }
          for (const std::size_t f : fromLines) {
            missing[f]->source.readLines(block.data(), count, read.data());
            makeKeysOf(f, first, count, read.data());
          }
          for (std::size_t i = 0; findNonRecords && i < count; ++i) {
            if (!TrimmedNumberColumns(block[i]).empty()) continue;
            try {
              partNonRecords[part].push_back(static_cast<std::uint32_t>(first + i));
            } catch (...) {
              failed = true;
            }
          }
        }
      }
    });
    if (failed) {
      dropMissing();
      throw std::bad_alloc();
    }
    if (stopped) {
      dropMissing();
      return std::nullopt;
    }
    for (std::size_t f = 0; f < missing.size(); ++f) {
      bool exact = true;
      for (std::size_t part = 0; part < parts; ++part) {
        exact &= partExact[part * partStride + f];
      }
      filled[f]->keysExact = exact;
    }
    if (findNonRecords) {
      for (const std::vector<std::uint32_t>& found : partNonRecords) {
        nonRecords_.insert(nonRecords_.end(), found.begin(), found.end());
      }
      nonRecordsFound_ = true;
    }
  }
  Columns result;
  result.columns.reserve(fields.size());
  for (const ObjectField* field : fields) {
    Column& column = result.columns.emplace_back();
    if (field->kind == FieldKind::kText) continue;
    const Stored& stored = columns_.find(field->source.key)->second;
    column.keys = {stored.keys.get(), lines};
    if (stored.values) column.values = {stored.values.get(), lines};
    column.keyDecimals = stored.keyDecimals;
    column.keysExact = stored.keysExact;
  }
  result.nonRecords = nonRecords_;
  return result;
}

bool CatalogueColumns::KeyIsValue(const Column& column, std::uint32_t key) noexcept {
  return column.keysExact && KeyWithinReach(key, column.keyDecimals);
}

double CatalogueColumns::Value(const ObjectField& field, const Column& column,
                               std::uint32_t line) const {
  const std::uint32_t key = column.keys[line];
  if (KeyIsValue(column, key)) return KeyValue(key, column.keyDecimals);
  if (!column.values.empty()) return column.values[line];
  double value = std::numeric_limits<double>::quiet_NaN();
  const std::string_view text = records_[line];
  if (field.source.readLines != nullptr) field.source.readLines(&text, 1, &value);
  return value;
}

std::size_t CatalogueColumns::RecordCount() {
  const std::optional<Columns> read = Read({});
  return records_.size() - read->nonRecords.size();
}

std::size_t CatalogueColumns::BytesHeld() const {
  const std::lock_guard lock(mutex_);
  std::size_t bytes = 0;
  for (const auto& [key, stored] : columns_) {
    bytes += records_.size() * (sizeof(std::uint32_t) + (stored.values ? sizeof(double) : 0));
  }
  return bytes;
}

}  // namespace mpcorb
