#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "decoding/record_list.h"
#include "selection/conditions.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace mpcorb {

class ListWorker;
class ObjectsModel;
struct ObjectListResult;

// The Objects part: every record of the catalogue that meets the conditions
// typed (the probe's syntax, "H:..18 type:Apollo"), in catalogue order or
// sorted by a column, in a table; Return or a double click on a row shows
// that record in the main window as a search for it would. Lists are made
// off the window's thread, a newer request replacing an older one, so that
// the window never waits on the catalogue. It writes nothing but the list's
// CSV, to a file the user names.
class ObjectsWindow : public QWidget {
  Q_OBJECT

 public:
  // `showRecord` shows a line of the catalogue in the main window.
  ObjectsWindow(std::function<void(std::size_t)> showRecord, QWidget* parent);
  ~ObjectsWindow() override;

  ObjectsWindow(const ObjectsWindow&) = delete;
  ObjectsWindow& operator=(const ObjectsWindow&) = delete;

  // The controls, as on a designer-made form, so tests can drive them.
  QLineEdit* edConditions = nullptr;
  QToolButton* btnPick = nullptr;
  QLabel* lblMessage = nullptr;
  QLabel* lblCount = nullptr;
  QTableView* tblObjects = nullptr;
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QString ListText(char separator) const;
  void Request();
  void Show(ObjectListResult result);
  // The fields shown after the object: the usual ones, then those the
  // conditions name.
  std::vector<const ObjectField*> ShownFields() const;

  std::function<void(std::size_t)> showRecord_;
  ObjectsModel* model_ = nullptr;
  std::unique_ptr<ListWorker> worker_;
  const RecordList* records_ = nullptr;
  std::vector<Condition> conditions_;
  SortOrder order_;
  std::uint64_t waitingFor_ = 0;
  std::uint64_t shownRequest_ = 0;
};

}  // namespace mpcorb
