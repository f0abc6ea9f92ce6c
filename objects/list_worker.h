#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "decoding/record_list.h"
#include "selection/catalogue_columns.h"
#include "selection/conditions.h"

namespace mpcorb {

// A list of the catalogue's objects, as a request asked for it.
struct ObjectListResult {
  std::uint64_t request = 0;
  std::vector<std::uint32_t> rows;
  std::size_t records = 0;  // of the catalogue
};

// Makes lists off the window's thread, one at a time: a newer request
// replaces one that waits and stops one that runs, and only the newest is
// answered. The columns read are kept for the catalogue in use until another
// is used. Its own name comparison, in the user's locale, serves text conditions.
class ListWorker {
 public:
  // `deliver` is called on the worker's thread with each list made; it must
  // hand the list over and return.
  explicit ListWorker(std::function<void(ObjectListResult)> deliver);
  ~ListWorker();

  ListWorker(const ListWorker&) = delete;
  ListWorker& operator=(const ListWorker&) = delete;

  // The catalogue lists are made of from now on, or none. A request for the
  // one before is dropped, and a running one stopped and waited for, so
  // that the lines it reads may go once this returns.
  void UseCatalogue(const RecordList* records);

  // A list of the records that meet `conditions`, in `order`.
  void Request(std::uint64_t request, std::vector<Condition> conditions, SortOrder order);

 private:
  struct Pending {
    std::uint64_t request;
    std::vector<Condition> conditions;
    SortOrder order;
  };

  void Run(std::stop_token quit);

  std::function<void(ObjectListResult)> deliver_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::optional<Pending> pending_;
  std::stop_source running_;
  bool busy_ = false;
  std::unique_ptr<CatalogueColumns> columns_;
  std::jthread thread_;
};

}  // namespace mpcorb
