#pragma once

#include <QString>
#include <QTimeZone>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decoding/record_list.h"
#include "motion/site.h"
#include "motion/utc_time.h"
#include "selection/catalogue_sky.h"
#include "selection/conditions.h"
#include "selection/sky_list.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

namespace mpcorb {

class ListWorker;
class ObjectsModel;
struct ObjectListResult;

// The Objects part: every record of the catalogue that meets the conditions
// typed (the probe's syntax, "H:..18 type:Apollo", "V:..12 alt:20..",
// near: and dark:), on its own elements and on its place in the sky at the
// time and from the site above them, in catalogue order or sorted by a
// column, in a table; Return or a double click on a row shows that record in
// the main window as a search for it would. Lists are made off the window's
// thread, a newer request replacing an older one, so that the window never
// waits on the catalogue; one that takes longer than kProgressDelayMs shows a
// progress bar and Cancel. A time, site or condition that cannot be served is
// named in place, and the list before stays. It writes nothing but the
// list's CSV, to a file the user names.
class ObjectsWindow : public QWidget {
  Q_OBJECT

 public:
  // `showRecord` shows a line of the catalogue in the main window.
  ObjectsWindow(std::function<void(std::size_t)> showRecord, QWidget* parent);
  ~ObjectsWindow() override;

  ObjectsWindow(const ObjectsWindow&) = delete;
  ObjectsWindow& operator=(const ObjectsWindow&) = delete;

  static constexpr int kProgressDelayMs = 250;

  // The controls, as on a designer-made form, so tests can drive them.
  QLineEdit* edTime = nullptr;
  QPushButton* btnNow = nullptr;
  QLabel* lblLocalTime = nullptr;
  QLineEdit* edSite = nullptr;
  QLineEdit* edConditions = nullptr;
  QToolButton* btnPick = nullptr;
  QLabel* lblMessage = nullptr;
  QLabel* lblCount = nullptr;
  QTableView* tblObjects = nullptr;
  // What the sky's figures rest on, under the table.
  QLabel* lblBasis = nullptr;
  QProgressBar* pbWorking = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnCopyList = nullptr;
  QPushButton* btnSaveList = nullptr;
  // Made when Save as CSV... is first clicked, and kept while the window lives.
  QFileDialog* dlgSaveList = nullptr;

  // The catalogue the lists are of, or none while a catalogue is loaded anew.
  // The list shown and any request for the one before are dropped; with a
  // catalogue, the conditions applied last are applied to it.
  void UseCatalogue(const RecordList* records);

  // Return in Conditions: the list of the conditions typed, or their error in
  // place while the list before stays.
  void ApplyConditions();
  // Return in Time (UTC): the list at the time typed, read as the Position
  // part reads it; Now: at this second.
  void TimeEntered();
  void NowClick();
  // Return in Site: the list from the site typed, from the Earth's centre
  // where it is empty; the site is kept for the next run (SiteChosen).
  void SiteEntered();
  // The site given at start or kept, read as if typed, without a word to the settings.
  void SetSiteText(const QString& text);
  // The zone local times are shown in.
  void SetTimeZone(const QTimeZone& zone);
  // Says, in place, that the site cannot be kept.
  void SayNotKept(const QString& text);
  // Cancel: the request on its way stopped; the list before stays.
  void CancelClick();
  // A click on a column's header: sorted by it, descending where it was
  // ascending; the object's column is catalogue order.
  void SortByColumn(int column);
  // Return or a double click in the table: the current row in the main window.
  void ShowCurrentRecord();
  // Copy list: the list as the table shows it, a header row first, TAB-separated.
  void CopyListClick();
  // Save as CSV...: the same as CSV, to a file the user names.
  void SaveListClick();
  bool SaveListTo(const QString& path);

  // Whether a request is on its way; the count says how many met the last.
  bool Waiting() const noexcept { return waitingFor_ != shownRequest_; }
  const ObjectsModel& Model() const noexcept { return *model_; }

 Q_SIGNALS:
  // The user set a site: its text as typed, empty for none.
  void SiteChosen(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What a list is asked for with, as typed and read.
  struct Query {
    std::vector<std::string> words;
    UtcInstant time;
    std::optional<Site> site;
    std::string sortField;
    bool descending = false;
  };

  void CreateControls();
  QString ListText(char separator) const;
  // The list of `query` asked for; where it cannot be served, why is said in
  // place and the list before stays. Whether it was asked for.
  bool Submit(Query query);
  void Request();
  void Show(ObjectListResult result);
  void ShowWorking(bool shown);
  void ShowLocalTime();
  void SayInPlace(const QString& text);
  QString BasisText() const;
  // The fields shown after the object: the usual ones, then those the
  // conditions name.
  std::vector<const ObjectField*> ShownFields() const;

  std::function<void(std::size_t)> showRecord_;
  ObjectsModel* model_ = nullptr;
  std::unique_ptr<ListWorker> worker_;
  QTimer* progressDelay_ = nullptr;
  const RecordList* records_ = nullptr;
  const RecordList noRecords_;
  std::shared_ptr<CatalogueSky> sky_;
  QTimeZone zone_ = QTimeZone::systemTimeZone();
  // The list on its way, or shown; and the one shown, which Cancel goes back to.
  Query query_;
  SkyListRequest request_;
  Query shownQuery_;
  SkyListRequest shown_;
  std::uint64_t requestsMade_ = 0;
  std::uint64_t waitingFor_ = 0;
  std::uint64_t shownRequest_ = 0;
};

}  // namespace mpcorb
