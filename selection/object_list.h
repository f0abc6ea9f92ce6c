#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "catalogue/record_search.h"
#include "selection/catalogue_columns.h"
#include "selection/conditions.h"

// The records of a catalogue that meet every condition, in catalogue order or
// sorted by a field: the list of the Objects window and of `catalogue-probe
// select`.
namespace mpcorb {

// The memory a list is made in, kept from one list to the next, so that a
// list after the first asks the system for no fresh memory. One a thread.
class ListWorkspace {
 public:
  ListWorkspace() = default;
  // Bytes it holds now.
  std::size_t BytesHeld() const noexcept;

 private:
  friend bool SelectObjects(CatalogueColumns&, std::span<const Condition>, const SortOrder&,
                            const NameComparison&, ListWorkspace&, std::vector<std::uint32_t>&,
                            std::stop_token);
  friend void SortRows(std::vector<std::uint32_t>&, std::span<const double>, bool,
                       ListWorkspace&);
  std::vector<unsigned char> marks_;
  std::vector<std::uint64_t> items_;
  std::vector<std::uint64_t> otherItems_;
};

// Sets `rows` to the index, in the catalogue's RecordList, of each record that
// meets every one of `conditions`: a record is a line whose number columns are
// not blank, and a record whose field has no value meets no condition on that
// field. In catalogue order, or sorted by `order`'s field, stably (records of
// equal values keep catalogue order), ascending or descending, those without a
// value last either way. A text condition compares the first characters of
// the record's Name and of its readable designation, as many as the text has,
// with the text by `namesEqual` (the name comparison of the search, which this
// calls from the calling thread alone), and its packed form byte for byte.
// The columns needed are read on first use; the rest of the work allocates
// nothing per record, and once `workspace` and `rows` have held a list as
// long, nothing at all. Returns false, `rows` then holding nothing of use,
// where `stop` was requested before the list was complete.
bool SelectObjects(CatalogueColumns& columns, std::span<const Condition> conditions,
                   const SortOrder& order, const NameComparison& namesEqual,
                   ListWorkspace& workspace, std::vector<std::uint32_t>& rows,
                   std::stop_token stop = {});

// Sorts `rows` (indexes into `values`) stably by their values, ascending or
// descending, the rows whose value is NaN last in their order.
void SortRows(std::vector<std::uint32_t>& rows, std::span<const double> values, bool descending,
              ListWorkspace& workspace);

}  // namespace mpcorb
