#include "selection/catalogue_columns.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "decoding/number_text.h"
#include "selection/parallel_ranges.h"

namespace mpcorb {
namespace {

// Lines read for every field of another source in turn: few enough that they
// are still in the core's cache when the next field reads them.
constexpr std::size_t kLinesAtOnce = 256;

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
  std::vector<double*> filled;
  // Of those, the fields read line by line, all of them from each line in turn.
  std::vector<LineReader> readers;
  std::vector<double*> read;
  const auto dropMissing = [&] {
    for (const ObjectField* field : missing) columns_.erase(field->source.key);
  };
  for (const ObjectField* field : fields) {
    if (field->kind == FieldKind::kText || columns_.contains(field->source.key)) continue;
    // Not set here: the threads that fill the column touch its pages first.
    try {
      auto values = std::make_unique_for_overwrite<double[]>(lines);
      filled.push_back(values.get());
      columns_.emplace(field->source.key, std::move(values));
    } catch (...) {
      dropMissing();
      throw;
    }
    missing.push_back(field);
    if (field->source.readLine != nullptr) {
      readers.push_back(field->source.readLine);
      read.push_back(filled.back());
    }
  }
  if (!missing.empty() || !nonRecordsFound_) {
    const bool findNonRecords = !nonRecordsFound_;
    const std::size_t parts = threads_;
    std::vector<std::vector<std::uint32_t>> partNonRecords(parts);
    std::atomic<bool> stopped = false;
    std::atomic<bool> failed = false;
    ForEachRange(lines, parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
      for (std::size_t at = begin; at < end; at += kLinesAtOnce) {
        if (stop.stop_requested() || failed) {
          stopped = true;
          return;
        }
        const std::size_t last = std::min(end, at + kLinesAtOnce);
        for (std::size_t f = 0; f < missing.size(); ++f) {
          if (missing[f]->source.readLine == nullptr) {
            missing[f]->source.fill(records_, at, last, filled[f] + at);
          }
        }
        if (readers.empty() && !findNonRecords) continue;
        for (std::size_t i = at; i < last; ++i) {
          const std::string_view line = records_[i];
          for (std::size_t f = 0; f < readers.size(); ++f) read[f][i] = readers[f](line);
          if (!findNonRecords || !TrimmedNumberColumns(line).empty()) continue;
          try {
            partNonRecords[part].push_back(static_cast<std::uint32_t>(i));
          } catch (...) {
            failed = true;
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
    if (findNonRecords) {
      for (const std::vector<std::uint32_t>& found : partNonRecords) {
        nonRecords_.insert(nonRecords_.end(), found.begin(), found.end());
      }
      nonRecordsFound_ = true;
    }
  }
  Columns result;
  result.values.reserve(fields.size());
  for (const ObjectField* field : fields) {
    if (field->kind == FieldKind::kText) {
      result.values.emplace_back();
    } else {
      result.values.emplace_back(columns_.find(field->source.key)->second.get(), lines);
    }
  }
  result.nonRecords = nonRecords_;
  return result;
}

std::size_t CatalogueColumns::RecordCount() {
  const std::optional<Columns> read = Read({});
  return records_.size() - read->nonRecords.size();
}

std::size_t CatalogueColumns::BytesHeld() const {
  const std::lock_guard lock(mutex_);
  return columns_.size() * records_.size() * sizeof(double);
}

}  // namespace mpcorb
