#include "position/sky_computation.h"

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

#include "position/position_table_text.h"
#include "position/sky_computation_work.h"

namespace mpcorb {
namespace {

// What the worker is asked: the record, model and site with either one time
// or a table.
struct SkyJob {
  std::uint64_t id = 0;
  std::string line;
  MotionModel model = MotionModel::kWithPlanets;
  std::optional<Site> site;
  UtcInstant time;
  TableRequest table;
};

}  // namespace

// One thread of its own, asked through two slots, one place and one table:
// a request replaces the one of its kind still waiting, so a quick succession
// of times costs one computation, not one each. Between the rows of a table the
// worker answers a waiting place first and gives up a table no longer wanted.
// An integration under way stops within a step (half a millisecond here) for
// a new place, for a table no longer wanted while it makes one, and for the
// end of the worker: what it integrated is kept, so that a place it stopped
// for goes on from there.
class SkyComputation::Worker {
 public:
  explicit Worker(SkyComputation& owner)
      : owner_(owner), thread_([this](std::stop_token stop) { Run(stop); }) {}

  // The thread is stopped and joined before the members it uses go. The stop
  // is asked under the lock the worker waits with, and then told: a wait that
  // the stop token itself ends rests on a std::stop_callback, and in the
  // mingw-w64 build's C++ library removing one can wait forever for the
  // callback running on the stopping thread.
  ~Worker() {
    {
      const std::scoped_lock lock(mutex_);
      thread_.request_stop();
      running_.request_stop();
    }
    wake_.notify_one();
    thread_.join();
  }

  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void PostPlace(SkyJob job) {
    {
      const std::scoped_lock lock(mutex_);
      place_ = std::move(job);
      running_.request_stop();
    }
    wake_.notify_one();
  }

  void PostTable(SkyJob job) {
    wantedTable_ = job.id;
    {
      const std::scoped_lock lock(mutex_);
      table_ = std::move(job);
      if (runningTable_) running_.request_stop();
    }
    wake_.notify_one();
  }

  void DropTable() {
    wantedTable_ = 0;
    const std::scoped_lock lock(mutex_);
    table_.reset();
    if (runningTable_) running_.request_stop();
  }

 private:
  void Run(const std::stop_token& stop) {
    workerStop_ = stop;
    while (!stop.stop_requested()) {
      std::optional<SkyJob> place;
      std::optional<SkyJob> table;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop.stop_requested() || place_ || table_; });
        if (stop.stop_requested()) return;
        place = std::exchange(place_, std::nullopt);
        if (!place) table = std::exchange(table_, std::nullopt);
      }
      if (place) ComputePlace(*place);
      if (table) ComputeTable(*table, stop);
    }
  }

  // The token of a piece of work about to start, which the stops above end;
  // one already stopped where what would stop it came before it began.
  std::stop_token BeginStoppable(std::uint64_t tableId) {
    const std::scoped_lock lock(mutex_);
    running_ = std::stop_source();
    runningTable_ = tableId != 0;
    if (workerStop_.stop_requested() || place_ || (runningTable_ && wantedTable_ != tableId))
      running_.request_stop();
    return running_.get_token();
  }

  void ComputePlace(const SkyJob& job) {
    MotionOfRecord& motion = motions_.MotionFor(job.line, job.model);
    const std::stop_token stop = BeginStoppable(0);
    if (motion.motion) motion.motion->StopWhen(stop);
    SkyResult result = ComputeSkyResult(motion, job.line, job.model, job.time, job.site);
    // Stopped, it is no answer: a newer request or the end is on its way.
    if (stop.stop_requested()) return;
    QMetaObject::invokeMethod(
        &owner_,
        [owner = &owner_, id = job.id, result = std::move(result)]() mutable {
          owner->Deliver(id, std::move(result));
        },
        Qt::QueuedConnection);
  }

  void ComputeTable(const SkyJob& job, const std::stop_token& stop) {
    PlaceTable table;
    table.request = job.table;
    table.objectName = ObjectNameOf(job.line);
    table.withSite = job.site.has_value();
    MotionOfRecord* motion = &motions_.MotionFor(job.line, job.model);
    if (!motion->motion) {
      table.reason = motion->reason;
    } else {
      const double epochTtJulianDate = motion->motion->ElementsAtEpoch().epochTtJulianDate;
      table.basis = BasisText(job.model, epochTtJulianDate, TtJulianDate(job.table.start));
      table.rows.reserve(static_cast<std::size_t>(std::max(job.table.rows, 0)));
      for (int row = 0; row < job.table.rows; ++row) {
        if (stop.stop_requested() || wantedTable_ != job.id) return;
        ServeWaitingPlace();
        // A place of another record or model may have replaced the kept motion.
        motion = &motions_.MotionFor(job.line, job.model);
        const UtcInstant time = AddDays(job.table.start, row * job.table.stepDays);
        const std::stop_token rowStop = BeginStoppable(job.id);
        if (motion->motion) motion->motion->StopWhen(rowStop);
        TableRow next = ComputeTableRow(*motion, time, job.site);
        // A row stopped for a place is made again once the place is served.
        if (rowStop.stop_requested()) {
          --row;
          continue;
        }
        if (job.table.localTimeText) next.localTime = job.table.localTimeText(time);
        table.rows.push_back(std::move(next));
      }
      table.tabSeparated = TabSeparatedTable(table, job.table.decimalSeparator);
      table.commaSeparated = CommaSeparatedTable(table);
    }
    QMetaObject::invokeMethod(
        &owner_,
        [owner = &owner_, id = job.id, table = std::move(table)]() mutable {
          owner->DeliverTable(id, std::move(table));
        },
        Qt::QueuedConnection);
  }

  void ServeWaitingPlace() {
    std::optional<SkyJob> place;
    {
      const std::scoped_lock lock(mutex_);
      place = std::exchange(place_, std::nullopt);
    }
    if (place) ComputePlace(*place);
  }

  SkyComputation& owner_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<SkyJob> place_;
  std::optional<SkyJob> table_;
  std::atomic<std::uint64_t> wantedTable_ = 0;
  // The stop of the work under way, and whether it is a table's.
  std::stop_source running_;
  bool runningTable_ = false;
  std::stop_token workerStop_;  // the thread's own, set as it starts
  // The worker thread's alone.
  RecordMotionCache motions_;
  std::jthread thread_;
};

SkyComputation::SkyComputation(QObject* parent)
    : QObject(parent), time_(UtcNow()), worker_(std::make_unique<Worker>(*this)) {}

SkyComputation::~SkyComputation() = default;

void SkyComputation::SetRecordSource(std::function<std::optional<std::string_view>()> source) {
  recordSource_ = std::move(source);
}

void SkyComputation::SetRecord(std::optional<std::string_view> line) {
  if (viewers_ == 0) {
    line_.reset();
    return;
  }
  if (line_.has_value() == line.has_value() && (!line || *line_ == *line)) return;
  line_ = line ? std::optional<std::string>(*line) : std::nullopt;
  Q_EMIT RecordChanged();
  DropTable();
  Request();
}

void SkyComputation::SetTime(UtcInstant time) {
  time_ = time;
  Q_EMIT TimeChanged();
  Request();
}

void SkyComputation::SetSite(std::optional<Site> site) {
  const auto same = [](const Site& a, const Site& b) {
    return a.longitudeDeg == b.longitudeDeg && a.latitudeDeg == b.latitudeDeg &&
           a.heightM == b.heightM;
  };
  if (site.has_value() == site_.has_value() && (!site || same(*site, *site_))) return;
  site_ = site;
  DropTable();
  Request();
}

void SkyComputation::SetModel(MotionModel model) {
  if (model == model_) return;
  model_ = model;
  DropTable();
  Request();
}

void SkyComputation::AddViewer() {
  if (viewers_++ > 0) return;
  if (recordSource_) {
    const std::optional<std::string_view> line = recordSource_();
    line_ = line ? std::optional<std::string>(*line) : std::nullopt;
  }
  Request();
}

void SkyComputation::RemoveViewer() {
  if (viewers_ == 0 || --viewers_ > 0) return;
  // Closed, the views want nothing more; a view that opens later gets no
  // result of a record or time it did not show.
  line_.reset();
  awaited_ = 0;
  latest_.reset();
  awaitedTable_ = 0;
  latestTable_.reset();
  worker_->DropTable();
}

void SkyComputation::Request() {
  if (viewers_ == 0) return;
  const std::uint64_t id = ++lastRequest_;
  awaited_ = id;
  if (!line_) {
    // Nothing to compute: the answer is at hand.
    SkyResult none;
    none.time = time_;
    none.reason = "no record is shown";
    Deliver(id, std::move(none));
    return;
  }
  worker_->PostPlace(SkyJob{id, *line_, model_, site_, time_, {}});
  Q_EMIT Started();
}

void SkyComputation::RequestTable(const TableRequest& request) {
  const std::uint64_t id = ++lastRequest_;
  awaitedTable_ = id;
  if (viewers_ == 0 || !line_) {
    PlaceTable none;
    none.request = request;
    none.reason = "no record is shown";
    DeliverTable(id, std::move(none));
    return;
  }
  worker_->PostTable(SkyJob{id, *line_, model_, site_, {}, request});
}

void SkyComputation::DropTable() {
  if (awaitedTable_ == 0 && !latestTable_) return;
  awaitedTable_ = 0;
  latestTable_.reset();
  worker_->DropTable();
  Q_EMIT TableDropped();
}

void SkyComputation::Deliver(std::uint64_t request, SkyResult result) {
  if (request != awaited_) return;
  awaited_ = 0;
  latest_ = std::move(result);
  Q_EMIT ResultReady();
}

void SkyComputation::DeliverTable(std::uint64_t request, PlaceTable table) {
  if (request != awaitedTable_) return;
  awaitedTable_ = 0;
  latestTable_ = std::move(table);
  Q_EMIT TableReady();
}

}  // namespace mpcorb
