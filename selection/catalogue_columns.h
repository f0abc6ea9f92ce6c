#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "decoding/record_list.h"
#include "selection/field.h"

namespace mpcorb {

// The columns of one loaded catalogue: a field's column is read from every
// line the first time a list needs it, on the machine's cores, and kept as
// long as this lives, as 32-bit keys in the values' order (selection/
// order_keys.h), with the values themselves only where they do not come from
// a line alone. It keeps no copy of the lines: the RecordList it reads must
// neither change nor go while it lives. Safe to use from several threads; a
// column is read by one of them while the others wait.
class CatalogueColumns {
 public:
  explicit CatalogueColumns(const RecordList& records, unsigned threads = 0);

  const RecordList& records() const noexcept { return records_; }

  // One field's column: a key a line.
  struct Column {
    std::span<const std::uint32_t> keys;  // empty for a kText field
    // A filled field's values, which only its fill can give again; empty for
    // the record's own columns, whose value its line gives.
    std::span<const double> values;
    int keyDecimals = -1;  // the kind of key (OrderKey)
    // Every key within the reach of its kind gives its line's value back.
    bool keysExact = false;
  };
  struct Columns {
    // The columns of the fields asked for, in their order.
    std::vector<Column> columns;
    // The lines that are no record, their number columns blank, in order; there are
    // few (a blank line at the end).
    std::span<const std::uint32_t> nonRecords;
  };

  // The columns of `fields`, those not yet read read in one pass over the
  // lines, the first such pass finding the lines that are no record too. They
  // stay valid as long as this lives. No value where `stop` was requested
  // before every column was read; what was read in part is dropped.
  std::optional<Columns> Read(std::span<const ObjectField* const> fields,
                              std::stop_token stop = {});

  // Whether `key`, of `column`, is its line's value.
  static bool KeyIsValue(const Column& column, std::uint32_t key) noexcept;

  // The value of `field`, whose column is `column`, for line `line`: from the
  // key where it gives it back, else from the values or the line.
  double Value(const ObjectField& field, const Column& column, std::uint32_t line) const;

  // The records of the catalogue: the lines whose number columns are not blank.
  std::size_t RecordCount();

  // Bytes held by the columns read so far.
  std::size_t BytesHeld() const;

 private:
  struct Stored {
    std::unique_ptr<std::uint32_t[]> keys;
    std::unique_ptr<double[]> values;
    int keyDecimals = -1;
    bool keysExact = false;
  };
  const RecordList& records_;
  const unsigned threads_;
  mutable std::mutex mutex_;
  // By source key, each of records_.size() lines.
  std::map<std::string, Stored, std::less<>> columns_;
  std::vector<std::uint32_t> nonRecords_;
  bool nonRecordsFound_ = false;
};

}  // namespace mpcorb
