#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "decoding/record_list.h"
#include "selection/catalogue_columns.h"
#include "selection/conditions.h"
#include "selection/sky_list.h"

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
// is used, but for those of the sky: where a list asks for the sky at another
// time or site and the columns hold more than kColumnsKept, they are all read
// anew, so that many times asked for in turn do not pile them up. Its own name
// comparison, in the user's locale, serves text conditions.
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

  // A list of the records that meet the request's conditions, in its order;
  // the sky's arrays are read first where it uses the sky.
  void Request(std::uint64_t request, SkyListRequest list);
  // No list for requests up to `request`: the one that waits is dropped and
  // the one that runs stopped.
  void Cancel(std::uint64_t request);

  // Columns of every line, of any fields: about 94 MB for 1.46 million lines.
  static constexpr std::size_t kColumnsKept = 8;

 private:
  struct Pending {
    std::uint64_t request;
    SkyListRequest list;
  };

  void Run(std::stop_token quit);

  std::function<void(ObjectListResult)> deliver_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Pending> pending_;
  std::stop_source running_;
  std::uint64_t runningRequest_ = 0;
  bool busy_ = false;
  const RecordList* records_ = nullptr;
  std::unique_ptr<CatalogueColumns> columns_;
  // The key of the sky's first column the columns hold, which names its time and site.
  std::string skyKey_;
  std::jthread thread_;
};

}  // namespace mpcorb
