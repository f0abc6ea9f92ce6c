#include "objects/list_worker.h"

#include <QLocale>

#include <exception>

#include "comparison/locale_name_comparison.h"
#include "selection/object_list.h"

namespace mpcorb {

ListWorker::ListWorker(std::function<void(ObjectListResult)> deliver)
    : deliver_(std::move(deliver)), thread_([this](std::stop_token quit) { Run(quit); }) {}

ListWorker::~ListWorker() {
  {
    const std::lock_guard lock(mutex_);
    running_.request_stop();
  }
  thread_.request_stop();
  thread_.join();
}

void ListWorker::UseCatalogue(const RecordList* records) {
  std::unique_lock lock(mutex_);
  pending_.reset();
  running_.request_stop();
  changed_.wait(lock, [this] { return !busy_; });
  columns_.reset();
  if (records != nullptr) columns_ = std::make_unique<CatalogueColumns>(*records);
}

void ListWorker::Request(std::uint64_t request, std::vector<Condition> conditions,
                         SortOrder order) {
  const std::lock_guard lock(mutex_);
  pending_ = Pending{request, std::move(conditions), order};
  running_.request_stop();
  changed_.notify_all();
}

void ListWorker::Run(std::stop_token quit) {
  // Made here: a comparison is used from one thread.
  std::optional<NameComparison> namesEqual;
  ListWorkspace workspace;
  while (true) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait(lock, quit, [this] { return pending_.has_value(); })) return;
    Pending pending = std::move(*pending_);
    pending_.reset();
    if (columns_ == nullptr) continue;
    running_ = std::stop_source();
    const std::stop_token stop = running_.get_token();
    busy_ = true;
    lock.unlock();

    ObjectListResult result;
    result.request = pending.request;
    bool made = false;
    try {
      if (!namesEqual) namesEqual = MakeLocaleNameComparison(QLocale::system());
      made = SelectObjects(*columns_, pending.conditions, pending.order, *namesEqual, workspace,
                           result.rows, stop);
      result.records = columns_->RecordCount();
    } catch (const std::exception&) {
      // Memory ran out: no list, and the one shown stays.
      made = false;
    }
    lock.lock();
    busy_ = false;
    changed_.notify_all();
    if (made && !stop.stop_requested()) deliver_(std::move(result));
  }
}

}  // namespace mpcorb
