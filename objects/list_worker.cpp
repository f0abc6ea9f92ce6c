#include "objects/list_worker.h"

#include <QLocale>

#include <exception>

#include "comparison/locale_name_comparison.h"
#include "selection/object_list.h"

namespace mpcorb {

ListWorker::ListWorker(std::function<void(ObjectListResult)> deliver)
    : deliver_(std::move(deliver)), thread_([this](std::stop_token quit) { Run(quit); }) {}

// The stop is asked under the lock the worker waits with, and then told, as
// SkyComputation's worker does (a wait that a stop token ends can hang in the
// mingw-w64 build).
ListWorker::~ListWorker() {
  {
    const std::lock_guard lock(mutex_);
    running_.request_stop();
    thread_.request_stop();
  }
  changed_.notify_all();
  thread_.join();
}

void ListWorker::UseCatalogue(const RecordList* records) {
  std::unique_lock lock(mutex_);
  pending_.reset();
  running_.request_stop();
  changed_.wait(lock, [this] { return !busy_; });
  columns_.reset();
  skyKey_.clear();
  records_ = records;
  if (records != nullptr) columns_ = std::make_unique<CatalogueColumns>(*records);
}

void ListWorker::Request(std::uint64_t request, SkyListRequest list) {
  const std::lock_guard lock(mutex_);
  pending_ = Pending{request, std::move(list)};
  running_.request_stop();
  changed_.notify_all();
}

void ListWorker::Cancel(std::uint64_t request) {
  const std::lock_guard lock(mutex_);
  if (pending_ && pending_->request <= request) pending_.reset();
  if (runningRequest_ <= request) running_.request_stop();
}

namespace {

// The key of the first of the sky's columns: its time and site.
std::string SkyKeyOf(const SkyListRequest& list) {
  const ObjectField* const first = list.fields->fields.fields.Find(kSkyFieldNames[0]);
  return first == nullptr ? std::string() : first->source.key;
}

}  // namespace

void ListWorker::Run(std::stop_token quit) {
  // Made here: a comparison is used from one thread.
  std::optional<NameComparison> namesEqual;
  ListWorkspace workspace;
  while (true) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return quit.stop_requested() || pending_.has_value(); });
    if (quit.stop_requested()) return;
    Pending pending = std::move(*pending_);
    pending_.reset();
    if (columns_ == nullptr) continue;
    running_ = std::stop_source();
    runningRequest_ = pending.request;
    const std::stop_token stop = running_.get_token();
    busy_ = true;
    if (pending.list.usesSky && SkyKeyOf(pending.list) != skyKey_) {
      if (columns_->BytesHeld() > kColumnsKept * records_->size() * sizeof(double)) {
        columns_ = std::make_unique<CatalogueColumns>(*records_);
      }
      skyKey_ = SkyKeyOf(pending.list);
    }
    lock.unlock();

    ObjectListResult result;
    result.request = pending.request;
    bool made = false;
    try {
      if (!namesEqual) namesEqual = MakeLocaleNameComparison(QLocale::system());
      // Read here, where running out of memory can be told, rather than in a
      // column's fill, which must not throw.
      if (pending.list.usesSky) pending.list.fields->sky->Elements();
      made = SelectObjects(*columns_, pending.list.conditions, pending.list.order, *namesEqual,
                           workspace, result.rows, stop);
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
