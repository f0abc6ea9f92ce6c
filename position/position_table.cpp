/*
 * Lets the user ask for a table of places, shows it and gives it out as text. MakeClick turns the
 * fields into a TableRequest kept in asked_; Remake empties the view and sends that request to
 * sky_, and on the signal TableReady ShowTable takes the result from LatestTable into the model.
 * On TableDropped the kept request is sent again; while asked_ is empty no table is wanted and a
 * late one is ignored. Clear makes the empty state and disables the copy and save buttons, which
 * CopyClick and SaveClick read as the sign of whether a table is shown.
 */
#include "position/position_table.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/save_dialog.h"
#include "desktop/saved_file.h"
#include "fields/picture_field.h"
#include "position/local_time.h"
#include "position/position_table_text.h"

namespace mpcorb {
namespace {

constexpr int kMaxRows = 10000;
// What the rows box takes: more than the table makes, so that a number too
// large is said rather than silently cut by the box.
constexpr int kRowsTyped = 1000000;
constexpr int kRowsMeasured = 40;
// Days in one step of each unit, in the unit box's order.
constexpr double kDaysPerUnit[] = {1.0 / 1440.0, 1.0 / 24.0, 1.0};

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The prefix keeps this from being empty, and a caption that is not empty is what makes
// TableCaptions and TableCells add the local time column.
std::string LocalTimeCaption(const QTimeZone& zone) {
  return "Local time (" + TimeZoneName(zone).toStdString() + ")";
}

// Called on the worker: the zone is made there from its name at the first
// row, so that no zone object is shared between the threads.
std::function<std::string(UtcInstant)> LocalTimeWriter(const QTimeZone& zone) {
  // The first call fills `made`, hence mutable, and later rows reuse that zone. A copy of the
  // function carries its own `made`.
  return [id = zone.id(), made = std::optional<QTimeZone>()](UtcInstant time) mutable {
    if (!made) made.emplace(id);
    return LocalTimeText(time, *made).toStdString();
  };
}

}  // namespace

// The table shown, its cells written as they are drawn: a table of thousands of
// rows is on the screen at once, whatever its length.
class PlaceTableModel : public QAbstractTableModel {
 public:
  PlaceTableModel(std::function<char()> decimalSeparator, QObject* parent)
      : QAbstractTableModel(parent), decimalSeparator_(std::move(decimalSeparator)) {}

  // The captions are remade inside the reset, so that the view, asking for both counts afterwards,
  // finds columns and rows of the same table. Without a table both counts are zero.
  void Show(std::optional<PlaceTable> table) {
    beginResetModel();
    table_ = std::move(table);
    captions_ = table_ ? TableCaptions(*table_) : std::vector<std::string>();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
  }
  // Writes the whole row to return one cell. A row without a place has fewer cells than there are
  // captions: with a local time its reason is cell 2, and the columns from 3 on come back empty.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !table_ || !index.isValid()) return {};
    const std::vector<std::string> cells = TableCells(
        *table_, static_cast<std::size_t>(index.row()), decimalSeparator_(), TableDigits::kShown);
    const auto column = static_cast<std::size_t>(index.column());
    return column < cells.size() ? Text(cells[column]) : QString();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        static_cast<std::size_t>(section) >= captions_.size()) {
      return {};
    }
    return Text(captions_[static_cast<std::size_t>(section)]);
  }

 private:
  std::function<char()> decimalSeparator_;
  std::optional<PlaceTable> table_;
  std::vector<std::string> captions_;
};

namespace {

// The ampersand marks the label's Alt key, which moves the focus to the buddy; a screen reader
// gets the name without it, "St&ep" as "Step".
QLabel* Caption(QWidget& parent, const QString& caption, QWidget& buddy) {
  auto* const label = new QLabel(caption, &parent);
  label->setBuddy(&buddy);
  buddy.setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  return label;
}

QPushButton* MakeButton(QWidget& parent, const char* name, const char* caption) {
  auto* const button = new QPushButton(QLatin1StringView(caption), &parent);
  button->setObjectName(QLatin1StringView(name));
  button->setAutoDefault(true);
  return button;
}

}  // namespace

PositionTable::PositionTable(SkyComputation& sky, std::function<char()> decimalSeparator,
                             QWidget* parent)
    : QGroupBox(QStringLiteral("Table of places"), parent),
      sky_(sky),
      decimalSeparator_(std::move(decimalSeparator)) {
  setObjectName(QStringLiteral("grpTable"));
  pfFrom = new PictureField(FieldRole::kEntry, 64, this);
  pfFrom->setObjectName(QStringLiteral("pfFrom"));
  spnStep = new QDoubleSpinBox(this);
  spnStep->setObjectName(QStringLiteral("spnStep"));
  // The lower limit keeps the step above zero, and it is the smallest number three decimals can
  // write.
  spnStep->setRange(0.001, 100000);
  spnStep->setDecimals(3);
  spnStep->setValue(1);
  cmbStepUnit = new QComboBox(this);
  cmbStepUnit->setObjectName(QStringLiteral("cmbStepUnit"));
  cmbStepUnit->addItems(
      {QStringLiteral("minutes"), QStringLiteral("hours"), QStringLiteral("days")});
  cmbStepUnit->setCurrentIndex(2);
  cmbStepUnit->setAccessibleName(QStringLiteral("Step unit"));
  spnRows = new QSpinBox(this);
  spnRows->setObjectName(QStringLiteral("spnRows"));
  spnRows->setRange(1, kRowsTyped);
  spnRows->setValue(30);
  btnMake = MakeButton(*this, "btnMake", "&Make table");

  model_ = new PlaceTableModel(decimalSeparator_, this);
  tblPlaces = new QTableView(this);
  tblPlaces->setObjectName(QStringLiteral("tblPlaces"));
  tblPlaces->setAccessibleName(QStringLiteral("Places"));
  tblPlaces->setModel(model_);
  tblPlaces->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblPlaces->verticalHeader()->hide();
  // The columns are as wide as the widest of the first rows: every row of a
  // column is as long, and the cells of thousands would be written to find out.
  tblPlaces->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
  tblPlaces->setMinimumHeight(160);
  lblTableMessage = new QLabel(this);
  lblTableMessage->setObjectName(QStringLiteral("lblTableMessage"));
  lblTableMessage->setTextFormat(Qt::PlainText);
  lblTableMessage->setWordWrap(true);
  btnCopy = MakeButton(*this, "btnCopy", "&Copy table");
  btnSave = MakeButton(*this, "btnSave", "&Save as CSV...");

  auto* const choice = new QGridLayout;
  choice->addWidget(Caption(*this, QStringLiteral("&From (UTC)"), *pfFrom), 0, 0);
  pfFrom->setToolTip(QStringLiteral(
      "A time in UTC, or followed by \"local\" or a time zone's name; it follows the "
      "part's time until you type one"));
  choice->addWidget(pfFrom, 0, 1, 1, 3);
  choice->addWidget(Caption(*this, QStringLiteral("St&ep"), *spnStep), 1, 0);
  choice->addWidget(spnStep, 1, 1);
  choice->addWidget(cmbStepUnit, 1, 2);
  choice->addWidget(Caption(*this, QStringLiteral("&Rows"), *spnRows), 2, 0);
  choice->addWidget(spnRows, 2, 1);
  choice->addWidget(btnMake, 2, 3);
  auto* const foot = new QHBoxLayout;
  foot->addWidget(lblTableMessage, 1);
  foot->addWidget(btnCopy);
  foot->addWidget(btnSave);
  auto* const layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(tblPlaces, 1);
  layout->addLayout(foot);
  // Needs the model, the message label and both buttons, so it comes after they are made.
  Clear(QString());

  connect(pfFrom, &QLineEdit::returnPressed, this, &PositionTable::MakeClick);
  // textEdited comes from the user's typing and not from setText, so a time set that way does not
  // count as chosen.
  connect(pfFrom, &QLineEdit::textEdited, this, [this] { startChosen_ = true; });
  connect(btnMake, &QPushButton::clicked, this, &PositionTable::MakeClick);
  connect(btnCopy, &QPushButton::clicked, this, &PositionTable::CopyClick);
  connect(btnSave, &QPushButton::clicked, this, &PositionTable::SaveClick);
  connect(&sky_, &SkyComputation::TableReady, this, &PositionTable::ShowTable);
  connect(&sky_, &SkyComputation::TableDropped, this, &PositionTable::Remake);
  auto* const copyKey = new QShortcut(QKeySequence::Copy, tblPlaces);
  // With this context the key works while the table view itself has the focus, so that in the
  // start field it still copies the field's own text.
  copyKey->setContext(Qt::WidgetShortcut);
  connect(copyKey, &QShortcut::activated, this, &PositionTable::CopyClick);
}

// Dropping the request makes ShowTable ignore a table still on its way from before.
void PositionTable::SetStart(UtcInstant start) {
  pfFrom->WriteText(TimeFieldText(start));
  startChosen_ = false;
  asked_.reset();
  Clear(QString());
}

// Moves the field alone; a table already shown keeps the start it was made with.
void PositionTable::FollowTime(UtcInstant time) {
  if (!startChosen_) pfFrom->WriteText(TimeFieldText(time));
}

// A new zone changes just the caption and the writer of the kept request. Start, step and rows
// stay as at the last MakeClick, whatever the fields hold now: a start typed as 22:30 local is
// already an instant and does not move.
void PositionTable::SetTimeZone(const QTimeZone& zone) {
  if (zone == zone_) return;
  zone_ = zone;
  if (!asked_) return;
  asked_->localTimeCaption = LocalTimeCaption(zone_);
  asked_->localTimeText = LocalTimeWriter(zone_);
  Remake();
}

void PositionTable::Clear(const QString& message) {
  model_->Show(std::nullopt);
  lblTableMessage->setText(message);
  lblTableMessage->setAccessibleName(message);
  btnCopy->setEnabled(false);
  btnSave->setEnabled(false);
}

void PositionTable::MakeClick() {
  const std::optional<UtcInstant> start = ReadTimeIn(pfFrom->ReadText(), zone_);
  if (!start) {
    asked_.reset();
    Clear(QStringLiteral(
        "not a time: type the start as 2026-12-26 21:30:00 (UTC) or 2026-12-26 22:30 local"));
    return;
  }
  // The unit's index picks its factor, so 90 minutes give 90 / 1440 = 0.0625 days. A unit added to
  // the box needs its factor at the same place in kDaysPerUnit.
  const double stepDays = spnStep->value() * kDaysPerUnit[cmbStepUnit->currentIndex()];
  // 20000 typed rows become 10000 here, and the note keeps both numbers for ShowTable. Without a
  // cut it is emptied, so that an earlier note does not linger.
  const int rows = std::min(spnRows->value(), kMaxRows);
  clampNote_ = rows < spnRows->value()
                   ? QStringLiteral("%1 rows, the most a table has, of the %2 asked for")
                         .arg(rows)
                         .arg(spnRows->value())
                   : QString();
  asked_ = TableRequest{*start,          stepDays, rows, decimalSeparator_(),
                        LocalTimeCaption(zone_), LocalTimeWriter(zone_)};
  Remake();
}

void PositionTable::Remake() {
  if (!asked_) {
    Clear(QString());
    return;
  }
  // Comes before the request, so that the old rows are gone and the buttons off while the new ones
  // are computed.
  Clear(QStringLiteral("Computing the table..."));
  sky_.RequestTable(*asked_);
}

void PositionTable::ShowTable() {
  const std::optional<PlaceTable>& table = sky_.LatestTable();
  // A table asked for before the part last opened may still come, as when
  // another view kept the computation going: the part shows only what it asks for now.
  if (!table || !asked_) return;
  QString message = Text(table->reason.empty() ? table->basis : table->reason);
  if (!clampNote_.isEmpty()) message += QStringLiteral(". ") + clampNote_;
  // Clear has to come before Show, as it would empty the model again. With no rows the message
  // stands alone and the buttons stay off.
  Clear(message);
  if (table->rows.empty()) return;
  model_->Show(*table);
  tblPlaces->resizeColumnsToContents();
  btnCopy->setEnabled(true);
  btnSave->setEnabled(true);
}

// The shortcut calls this even while the button is off, hence the test: LatestTable may hold a
// table when the view is empty.
void PositionTable::CopyClick() {
  const std::optional<PlaceTable>& table = sky_.LatestTable();
  if (!table || !btnCopy->isEnabled()) return;
  QGuiApplication::clipboard()->setText(Text(table->tabSeparated));
}

void PositionTable::SaveClick() {
  if (!btnSave->isEnabled()) return;
  const std::optional<QString> chosen = AskSavePath(
      *this, dlgSave,
      {"dlgSave", "Save the table as CSV", kTableNameFilters, "csv", "places.csv"});
  if (chosen) SaveTo(*chosen);
}

bool PositionTable::SaveTo(const QString& path) {
  const std::optional<PlaceTable>& table = sky_.LatestTable();
  if (!table) return false;
  // The byte view does not copy the text, so the table has to stay in place until the call
  // returns.
  return SaveFileOrSay(*this, path, QByteArrayView(table->commaSeparated),
                       QStringLiteral("The table"));
}

}  // namespace mpcorb
