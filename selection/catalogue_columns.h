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

// The columns of numbers of one loaded catalogue: a field's column is read
// from every line the first time a list needs it, on the machine's cores, and
// kept as long as this lives. It keeps no copy of the lines: the RecordList it
// reads must neither change nor go while it lives. Safe to use from several
// threads; a column is read by one of them while the others wait.
class CatalogueColumns {
 public:
  explicit CatalogueColumns(const RecordList& records, unsigned threads = 0);

  const RecordList& records() const noexcept { return records_; }

  struct Columns {
    // The columns of the fields asked for, in their order; an empty one for a kText field.
    std::vector<std::span<const double>> values;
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

  // The records of the catalogue: the lines whose number columns are not blank.
  std::size_t RecordCount();

  // Bytes held by the columns read so far.
  std::size_t BytesHeld() const;

 private:
  const RecordList& records_;
  const unsigned threads_;
  mutable std::mutex mutex_;
  // By source key, each of records_.size() values.
  std::map<std::string, std::unique_ptr<double[]>, std::less<>> columns_;
  std::vector<std::uint32_t> nonRecords_;
  bool nonRecordsFound_ = false;
};

}  // namespace mpcorb
