#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "motion/object_motion.h"
#include "motion/sky_place.h"
#include "motion/utc_time.h"
#include "position/sky_result.h"

namespace mpcorb {

// The sky computation of the record the window shows: it holds the chosen time,
// site and model, computes on a worker thread of its own, so that the event
// loop is never held by an integration however far the time lies from the
// epoch, and hands over only the result of the latest request: a result whose
// record, time, site or model has changed meanwhile is dropped. The worker
// keeps the integrated motion of the record between requests, so a new time
// for the same record extends the integration rather than starting afresh.
class SkyComputation : public QObject {
  Q_OBJECT

 public:
  explicit SkyComputation(QObject* parent);
  ~SkyComputation() override;

  SkyComputation(const SkyComputation&) = delete;
  SkyComputation& operator=(const SkyComputation&) = delete;

  // The record shown, or none. A copy of the line is kept only while a view
  // wants a result; with none open, the line is not kept.
  void SetRecord(std::optional<std::string_view> line);
  // Where the line of the record shown is read when the first view opens.
  void SetRecordSource(std::function<std::optional<std::string_view>()> source);

  void SetTime(UtcInstant time);
  UtcInstant Time() const noexcept { return time_; }
  void SetSite(std::optional<Site> site);
  const std::optional<Site>& SiteChosen() const noexcept { return site_; }
  void SetModel(MotionModel model);
  MotionModel Model() const noexcept { return model_; }

  // The result of the latest request, once it has come; none while no view is open.
  const std::optional<SkyResult>& Latest() const noexcept { return latest_; }
  // Whether a result is being computed for the present record, time, site and model.
  bool Computing() const noexcept { return awaited_ != 0; }

  // Starts a computation only while at least one view wants it.
  void AddViewer();
  void RemoveViewer();
  int Viewers() const noexcept { return viewers_; }

  // A table of places for the record, site and model now chosen; TableReady
  // tells when it is there. A later request, or a change of the record, site
  // or model, drops it.
  void RequestTable(const TableRequest& request);
  const std::optional<PlaceTable>& LatestTable() const noexcept { return latestTable_; }
  bool ComputingTable() const noexcept { return awaitedTable_ != 0; }

 Q_SIGNALS:
  void ResultReady();   // Latest() holds the new result
  void TimeChanged();   // SetTime chose another time
  void Started();       // a place is being computed for a new record, time, site or model
  void RecordChanged();  // another record is shown: no result of the one before is current
  void TableReady();    // LatestTable() holds the new table
  void TableDropped();  // the table made or asked for is of another record, site or model

 private:
  class Worker;

  // Asks the worker for the place at the chosen time where a view wants it.
  void Request();
  // A change of record, site or model makes the table made or asked for stale.
  void DropTable();
  void Deliver(std::uint64_t request, SkyResult result);
  void DeliverTable(std::uint64_t request, PlaceTable table);

  std::function<std::optional<std::string_view>()> recordSource_;
  std::optional<std::string> line_;
  UtcInstant time_;
  std::optional<Site> site_;
  MotionModel model_ = MotionModel::kWithPlanets;
  int viewers_ = 0;
  // Requests are numbered; the result of any but the one awaited is stale.
  std::uint64_t lastRequest_ = 0;
  std::uint64_t awaited_ = 0;
  std::uint64_t awaitedTable_ = 0;
  std::optional<SkyResult> latest_;
  std::optional<PlaceTable> latestTable_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace mpcorb
