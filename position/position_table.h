#pragma once

#include <QGroupBox>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

#include "motion/utc_time.h"
#include "position/sky_computation.h"

class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace mpcorb {

class PictureField;
class PlaceTableModel;

// The table of places in the Position part: from a start time, a step in
// minutes, hours or days and a number of rows (30 daily rows from the part's
// time unless told; 10000 at most, and it says so), computed on the sky
// computation's worker, with a column of local time. The user copies it
// (TAB-separated, a header row first) or saves it as CSV to a file the user
// names: the one place the program writes. A change of record, site or model
// makes the table again for the new one, so no row of another stays shown.
class PositionTable : public QGroupBox {
  Q_OBJECT

 public:
  PositionTable(SkyComputation& sky, std::function<char()> decimalSeparator, QWidget* parent);

  PictureField* pfFrom = nullptr;
  QDoubleSpinBox* spnStep = nullptr;
  QComboBox* cmbStepUnit = nullptr;  // minutes, hours, days
  QSpinBox* spnRows = nullptr;
  QPushButton* btnMake = nullptr;
  QTableView* tblPlaces = nullptr;
  QLabel* lblTableMessage = nullptr;
  QPushButton* btnCopy = nullptr;
  QPushButton* btnSave = nullptr;
  // Made when first asked for.
  QFileDialog* dlgSave = nullptr;

  // The start field's time, and an empty table: as the part opens. The start
  // then follows the part's time (FollowTime) until the user types another.
  void SetStart(UtcInstant start);
  void FollowTime(UtcInstant time);
  // The zone of the table's local time column; a table shown is made again.
  void SetTimeZone(const QTimeZone& zone);
  void MakeClick();
  // The table shown, TAB-separated with its header row, on the clipboard.
  void CopyClick();
  // Asks for a file name and writes the table there as CSV.
  void SaveClick();
  // Writes the table shown as CSV to `path`; false, with a message box, where it fails.
  bool SaveTo(const QString& path);

 private:
  void ShowTable();
  void Remake();
  void Clear(const QString& message);

  SkyComputation& sky_;
  std::function<char()> decimalSeparator_;
  PlaceTableModel* model_ = nullptr;
  // What the table shown was asked for, made again when its basis changes.
  std::optional<TableRequest> asked_;
  QTimeZone zone_ = QTimeZone::systemTimeZone();
  // The user typed the start: the part's time no longer moves it.
  bool startChosen_ = false;
  // Said under the table where it has fewer rows than were asked for.
  QString clampNote_;
};

}  // namespace mpcorb
