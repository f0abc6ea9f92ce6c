/*
 * A window that lists the catalogue's objects meeting typed conditions, for a time and a site, and
 * copies or saves that list. An entry or a click on a column title changes a copy of the query in
 * force; Submit reads it into a request and, where that succeeds, keeps both and hands the request
 * to the worker under a new number. The list comes back as a queued call to Show, which drops all
 * but the awaited number and fills the table. The query and request of the list shown are kept
 * apart, so that Cancel can return to them.
 */
#include "objects/objects_window.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "decoding/orbit_flags.h"
#include "desktop/save_dialog.h"
#include "desktop/saved_file.h"
#include "motion/site_text.h"
#include "motion/sky_sweep.h"
#include "objects/list_worker.h"
#include "objects/objects_model.h"
#include "position/local_time.h"
#include "selection/element_fields.h"
#include "selection/sky_fields.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// The rows a new list's columns are fitted to.
constexpr int kRowsMeasured = 50;
// Pixels added to each column after it is fitted to its contents.
constexpr int kColumnPadding = 10;

// What every list shows after the object, before the fields its conditions name.
constexpr const char* kUsualFields[] = {"H", "a", "e", "incl", "q", "type"};

// A count as the window writes it, its thousands grouped by commas: 1,460,043.
QString Grouped(std::size_t count) {
  // Works from the right, so that a comma put in does not shift the places still to come: 1460043
  // takes one at 4, then one at 1, and becomes 1,460,043. Three digits or fewer start at 0 or
  // below and take none.
  QString digits = QString::number(count);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
  return digits;
}

// A condition's name as the line takes it: blanks would cut it in two.
QString Typed(std::string_view name) {
  QString typed = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  typed.replace(u' ', u'_');
  return typed;
}

// A CSV field: quoted where it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  // A quote inside a quoted field is doubled, so that a reader does not take it for the field's
  // end: a"b is written "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Conditions a user often starts from, and how the line writes them.
struct Example {
  const char* caption;
  const char* conditions;
};
// These go into the conditions line as they stand and are applied at once, so each must be a line
// that Submit can read, with names that hold blanks written with underscores.
constexpr Example kExamples[] = {
    {"NEOs brighter than H 18", "flag:NEO H:..18"},
    {"Potentially hazardous", "flag:PHA"},
    {"Jupiter Trojans", "type:Jupiter_Trojan"},
    {"Eccentricity above 0.9", "e:0.9.."},
    {"Unnumbered, seen at one opposition", "numbered:no opp:1"},
    {"Inclined more than 40 degrees", "incl:40.."},
    {"Brighter than V 12, 20 degrees up", "V:..12 alt:20.."},
    {"Above 30 degrees in the dark, brighter than V 16", "dark:30 V:..16"},
    {"Within 30' of the Orion Nebula", "near:\"05 35 17.3 -05 23 28\" 30'"},
};

// What the sky's fields and conditions are typed as, for the Add menu.
constexpr const char* kSkyWords[] = {"V:",     "ra:",  "dec:", "delta:",  "r:",    "elong:",
                                     "phase:", "alt:", "az:",  "motion:", "near:", "dark:"};

const QString kNotATime = QStringLiteral(
    "Time (UTC): not a time: type it as 2026-12-26 21:30:00 (UTC) or 2026-12-26 22:30 local");

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A count of days as the window writes it: whole, grouped.
QString Days(double days) { return Grouped(static_cast<std::size_t>(std::llround(days))); }

}  // namespace

// The order counts: CreateControls puts model_ into the table and query_.time into the time field,
// so both are set before it. The worker comes last, when all that a delivered list touches exists.
ObjectsWindow::ObjectsWindow(std::function<void(std::size_t)> showRecord, QWidget* parent)
    : QWidget(parent, Qt::Window), showRecord_(std::move(showRecord)) {
  setObjectName(QStringLiteral("frmObjects"));
  setWindowTitle(QStringLiteral("Objects"));
  model_ = new ObjectsModel(this);
  query_.time = UtcNow();
  shownQuery_ = query_;
  // Without a catalogue the conditions are read all the same.
  sky_ = std::make_shared<CatalogueSky>(noRecords_);
  CreateControls();
  progressDelay_ = new QTimer(this);
  progressDelay_->setSingleShot(true);
  progressDelay_->setInterval(kProgressDelayMs);
  connect(progressDelay_, &QTimer::timeout, this, [this] { ShowWorking(Waiting()); });
  // The worker hands each list to the window's thread; a list for a window
  // gone is dropped with the queued call.
  worker_ = std::make_unique<ListWorker>([this](ObjectListResult result) {
    // The worker calls this on its own thread and with its lock held, so nothing is done here but
    // to queue the call. The rows lie behind a shared pointer, and a copy of the queued function
    // copies no list.
    auto shared = std::make_shared<ObjectListResult>(std::move(result));
    QMetaObject::invokeMethod(
        this, [this, shared] { Show(std::move(*shared)); }, Qt::QueuedConnection);
  });
}

// The worker goes first: it reads the catalogue the window was given.
ObjectsWindow::~ObjectsWindow() { worker_.reset(); }

// Makes the controls, connects them and lays them out, then sets the texts that hold before a
// catalogue is given. Typing alone asks for no list: the three entry lines act on Return.
void ObjectsWindow::CreateControls() {
  auto* const timeCaption = new QLabel(QStringLiteral("&Time (UTC)"), this);
  edTime = new QLineEdit(this);
  edTime->setObjectName(QStringLiteral("edTime"));
  edTime->setAccessibleName(QStringLiteral("Time (UTC)"));
  edTime->setToolTip(QStringLiteral(
      "A time in UTC (UT before 1960), such as 2026-12-26 21:30:00; followed by \"local\" "
      "it is in the local time zone, followed by a zone's name in that zone"));
  timeCaption->setBuddy(edTime);
  btnNow = new QPushButton(QStringLiteral("&Now"), this);
  btnNow->setObjectName(QStringLiteral("btnNow"));
  lblLocalTime = new QLabel(this);
  lblLocalTime->setObjectName(QStringLiteral("lblLocalTime"));
  auto* const siteCaption = new QLabel(QStringLiteral("S&ite"), this);
  edSite = new QLineEdit(this);
  edSite->setObjectName(QStringLiteral("edSite"));
  edSite->setAccessibleName(QStringLiteral("Site"));
  edSite->setPlaceholderText(
      QStringLiteral("48.14N 11.57E 520m, or LON,LAT,HEIGHT; empty: from the Earth's centre"));
  edSite->setToolTip(QStringLiteral(
      "Latitude and longitude with N, S, E or W and the height in metres (48.14N 11.57E 520m), "
      "in degrees, minutes and seconds (48 08 24N 11 34 12E), or LON,LAT,HEIGHT in degrees "
      "east, north and metres; Return applies it, empty for the Earth's centre"));
  siteCaption->setBuddy(edSite);

  auto* const caption = new QLabel(QStringLiteral("&Conditions"), this);
  edConditions = new QLineEdit(this);
  edConditions->setObjectName(QStringLiteral("edConditions"));
  edConditions->setAccessibleName(QStringLiteral("Conditions"));
  edConditions->setPlaceholderText(QStringLiteral("H:..18 type:Apollo, or V:..12 alt:20.."));
  edConditions->setToolTip(QStringLiteral(
      "FIELD:MIN..MAX or FIELD:VALUE, blanks between; near:RA,DEC,RADIUS in degrees or "
      "near:\"hh mm ss.s \u00B1dd mm ss\" R' with R in arc minutes; dark:ALT with a site"));
  caption->setBuddy(edConditions);

  btnPick = new QToolButton(this);
  btnPick->setObjectName(QStringLiteral("btnPick"));
  btnPick->setText(QStringLiteral("&Add"));
  btnPick->setAccessibleName(QStringLiteral("Add a condition"));
  btnPick->setPopupMode(QToolButton::InstantPopup);
  auto* const menu = new QMenu(btnPick);
  // Appends to the line with one blank between and gives it the focus, so that the user can type
  // the value after the colon. The condition is not applied until Return.
  const auto insert = [this](const QString& text) {
    QString line = edConditions->text();
    if (!line.isEmpty() && !line.endsWith(u' ')) line += u' ';
    edConditions->setText(line + text);
    edConditions->setFocus();
  };
  QMenu* const fields = menu->addMenu(QStringLiteral("&Field"));
  for (const ObjectField& field : ElementFields().fields()) {
    const QString typed = Typed(field.name) + u':';
    connect(fields->addAction(typed), &QAction::triggered, this,
            [insert, typed] { insert(typed); });
  }
  QMenu* const sky = menu->addMenu(QStringLiteral("&Sky"));
  for (const char* word : kSkyWords) {
    const QString typed = QString::fromLatin1(word);
    connect(sky->addAction(typed), &QAction::triggered, this, [insert, typed] { insert(typed); });
  }
  QMenu* const types = menu->addMenu(QStringLiteral("Orbit &type"));
  for (const OrbitType& type : OrbitTypes()) {
    const QString typed = QStringLiteral("type:") + Typed(type.name);
    connect(types->addAction(QString::fromLatin1(type.name.data(), type.name.size())),
            &QAction::triggered, this, [insert, typed] { insert(typed); });
  }
  QMenu* const flags = menu->addMenu(QStringLiteral("F&lag"));
  for (const OrbitFlag& flag : OrbitFlags()) {
    const QString typed = QStringLiteral("flag:") + Typed(flag.name);
    connect(flags->addAction(QString::fromLatin1(flag.name.data(), flag.name.size())),
            &QAction::triggered, this, [insert, typed] { insert(typed); });
  }
  QMenu* const examples = menu->addMenu(QStringLiteral("&Example"));
  for (const Example& example : kExamples) {
    const QString typed = QString::fromLatin1(example.conditions);
    connect(examples->addAction(QString::fromLatin1(example.caption)), &QAction::triggered, this,
            [this, typed] {
              // Unlike the other menus, an example is a complete line: it replaces what was typed
              // and is applied without Return.
              edConditions->setText(typed);
              ApplyConditions();
            });
  }
  // The button pops its menu up at once on a click, having no action of its own.
  btnPick->setMenu(menu);

  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblCount = new QLabel(this);
  lblCount->setObjectName(QStringLiteral("lblCount"));

  tblObjects = new QTableView(this);
  tblObjects->setObjectName(QStringLiteral("tblObjects"));
  tblObjects->setAccessibleName(QStringLiteral("Objects"));
  tblObjects->setModel(model_);
  tblObjects->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblObjects->setSelectionMode(QAbstractItemView::SingleSelection);
  tblObjects->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblObjects->setWordWrap(false);
  tblObjects->setTabKeyNavigation(false);
  // Rows of one height, columns of set widths: the view measures no row.
  QHeaderView* const rows = tblObjects->verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(fontMetrics().height() + 6);
  rows->hide();
  QHeaderView* const columns = tblObjects->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setDefaultSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000.0000000")) +
                                 12);
  columns->setSectionsClickable(true);
  columns->setSortIndicatorShown(false);
  connect(columns, &QHeaderView::sectionClicked, this, &ObjectsWindow::SortByColumn);
  connect(tblObjects, &QTableView::doubleClicked, this, &ObjectsWindow::ShowCurrentRecord);
  // Lets eventFilter see the table's keys before the table does, for Return on a row.
  tblObjects->installEventFilter(this);

  lblBasis = new QLabel(this);
  lblBasis->setObjectName(QStringLiteral("lblBasis"));
  lblBasis->setWordWrap(true);
  lblBasis->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pbWorking = new QProgressBar(this);
  pbWorking->setObjectName(QStringLiteral("pbWorking"));
  pbWorking->setAccessibleName(QStringLiteral("Making the list"));
  // A range of 0 to 0 makes the bar a busy indicator without a percentage, as the worker reports
  // no progress.
  pbWorking->setRange(0, 0);
  pbWorking->setTextVisible(false);
  pbWorking->hide();
  btnCancel = new QPushButton(QStringLiteral("Canc&el"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->hide();
  btnCopyList = new QPushButton(QStringLiteral("Copy &list"), this);
  btnCopyList->setObjectName(QStringLiteral("btnCopyList"));
  btnSaveList = new QPushButton(QStringLiteral("&Save as CSV..."), this);
  btnSaveList->setObjectName(QStringLiteral("btnSaveList"));
  connect(btnCopyList, &QPushButton::clicked, this, &ObjectsWindow::CopyListClick);
  connect(btnSaveList, &QPushButton::clicked, this, &ObjectsWindow::SaveListClick);
  connect(edConditions, &QLineEdit::returnPressed, this, &ObjectsWindow::ApplyConditions);
  connect(edTime, &QLineEdit::returnPressed, this, &ObjectsWindow::TimeEntered);
  connect(btnNow, &QPushButton::clicked, this, &ObjectsWindow::NowClick);
  connect(edSite, &QLineEdit::returnPressed, this, &ObjectsWindow::SiteEntered);
  connect(btnCancel, &QPushButton::clicked, this, &ObjectsWindow::CancelClick);

  auto* const entries = new QGridLayout;
  entries->addWidget(timeCaption, 0, 0);
  auto* const timeRow = new QHBoxLayout;
  timeRow->addWidget(edTime, 1);
  timeRow->addWidget(btnNow);
  timeRow->addWidget(lblLocalTime, 1);
  entries->addLayout(timeRow, 0, 1);
  entries->addWidget(siteCaption, 1, 0);
  entries->addWidget(edSite, 1, 1);
  auto* const line = new QHBoxLayout;
  line->addWidget(edConditions, 1);
  line->addWidget(btnPick);
  entries->addWidget(caption, 2, 0);
  entries->addLayout(line, 2, 1);
  // The count stands above the table it counts, with the work on its way beside it.
  auto* const count = new QHBoxLayout;
  count->addWidget(lblCount, 1);
  count->addWidget(pbWorking);
  count->addWidget(btnCancel);
  auto* const buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnCopyList);
  buttons->addWidget(btnSaveList);
  auto* const layout = new QVBoxLayout(this);
  layout->addLayout(entries);
  layout->addWidget(lblMessage);
  layout->addLayout(count);
  layout->addWidget(tblObjects, 1);
  layout->addWidget(lblBasis);
  layout->addLayout(buttons);
  // The tab order starts at the conditions and goes down through the table to the buttons, then up
  // to the time and the site and back to the conditions, rather than following the layout from the
  // top.
  setTabOrder(edConditions, tblObjects);
  setTabOrder(tblObjects, btnPick);
  setTabOrder(btnPick, btnCopyList);
  setTabOrder(btnCopyList, btnSaveList);
  setTabOrder(btnSaveList, edTime);
  setTabOrder(edTime, btnNow);
  setTabOrder(btnNow, edSite);
  setTabOrder(edSite, edConditions);
  auto* const closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
  edConditions->setFocus();
  lblCount->setText(QStringLiteral("No catalogue loaded"));
  edTime->setText(TimeFieldText(query_.time));
  ShowLocalTime();
  resize(820, 560);
}

// Changes the catalogue, or takes it away where `records` is null. The former one may be destroyed
// once this returns: the model lets go of its lines first, and the worker's call waits until a
// running list has stopped.
void ObjectsWindow::UseCatalogue(const RecordList* records) {
  model_->Clear();
  worker_->UseCatalogue(records);
  records_ = records;
  // What the lists before read of the sky is for the catalogue before.
  sky_ = std::make_shared<CatalogueSky>(records == nullptr ? noRecords_ : *records);
  // No list is shown now, so the request behind the last one is dropped with its fields, and the
  // number shown is made that of the last request, which leaves none awaited.
  shown_ = {};
  shownRequest_ = waitingFor_;
  ShowWorking(false);
  if (records == nullptr) {
    lblCount->setText(QStringLiteral("No catalogue loaded"));
    lblBasis->clear();
    return;
  }
  // The query outlives the change of catalogue, so the same conditions, time and site are applied
  // to the new one. It is read again, since a request is made against the sky it was read with.
  Submit(query_);
}

void ObjectsWindow::ApplyConditions() {
  // The line takes Latin-1 characters only where they come from the catalogue;
  // others cannot name anything in it.
  const QByteArray typed = edConditions->text().toLatin1();
  // A copy is changed, not query_ itself: if the line cannot be read, the time, site, sorting and
  // conditions in force stay, and so does the message Submit has put up.
  Query query = query_;
  query.words = SplitConditionLine(
      std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
  if (Submit(std::move(query))) lblMessage->clear();
}

// Takes the typed time in three steps, each of which can refuse it and leave the former time in
// force: reading the text, placing the sky at it, and reading the whole query with it. Only then
// is the field rewritten in its standard form, so a refused entry stays there to be corrected.
void ObjectsWindow::TimeEntered() {
  // zone_ is the zone a time marked "local" is read in.
  const std::optional<UtcInstant> time = ReadTimeIn(edTime->text(), zone_);
  if (!time) {
    SayInPlace(kNotATime);
    return;
  }
  // A time the sky cannot be placed at is refused here, once, not per object.
  const std::string refused = SweepFrameAt(*time, std::nullopt).reason;
  if (!refused.empty()) {
    SayInPlace(QStringLiteral("Time (UTC): ") + Latin1(refused));
    return;
  }
  Query query = query_;
  query.time = *time;
  if (!Submit(std::move(query))) return;
  lblMessage->clear();
  edTime->setText(TimeFieldText(*time));
  ShowLocalTime();
}

// The clock's time goes through the field's text, so that it is checked and applied just as a
// typed one, and the time in force is the one the field shows.
void ObjectsWindow::NowClick() {
  edTime->setText(TimeFieldText(UtcNow()));
  TimeEntered();
}

// Three cases: a blank line means no site, hence the Earth's centre; a text that gives no site is
// refused with its reason; any other sets the site.
void ObjectsWindow::SiteEntered() {
  const QByteArray typed = edSite->text().toUtf8();
  const std::string_view text(typed.constData(), static_cast<std::size_t>(typed.size()));
  const SiteReading reading = Trim(text).empty() ? SiteReading{} : ReadSite(text);
  if (!Trim(text).empty() && !reading.site) {
    SayInPlace(QStringLiteral("Site: ") + QString::fromStdString(reading.reason));
    return;
  }
  Query query = query_;
  query.site = reading.site;
  if (!Submit(std::move(query))) return;
  lblMessage->clear();
  // Told only after Submit has accepted the site, so a listener does not get a text that was
  // refused.
  Q_EMIT SiteChosen(edSite->text());
}

// Sets the site from outside, without asking for a list or emitting SiteChosen; the next query
// made from query_ carries it. A text that gives no site leaves none set, and no message is shown.
void ObjectsWindow::SetSiteText(const QString& text) {
  edSite->setText(text);
  const QByteArray typed = text.toUtf8();
  const SiteReading reading =
      ReadSite(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
  query_.site = reading.site;
  // Set here too, since Cancel copies shownQuery_ back into query_ and would otherwise bring the
  // former site back.
  shownQuery_.site = reading.site;
}

// The zone changes how the time is written beside the field and how a later "local" entry is read.
// The instant itself stays, so no new list is needed.
void ObjectsWindow::SetTimeZone(const QTimeZone& zone) {
  zone_ = zone;
  ShowLocalTime();
}

// Follows query_.time, so it must be called after each change of that time or of the zone. Where
// no local time can be written the label is emptied, caption and all.
void ObjectsWindow::ShowLocalTime() {
  const QString local = LocalTimeText(query_.time, zone_);
  lblLocalTime->setText(local.isEmpty() ? QString() : QStringLiteral("Local time: ") + local);
}

// A label's accessible name is its text.
void ObjectsWindow::SayInPlace(const QString& text) { lblMessage->setText(text); }

void ObjectsWindow::SayNotKept(const QString& text) { SayInPlace(text); }

// A click on the object's title ends the sorting by a field. On another title it sorts ascending,
// and again on the same one it reverses: H ascending, H descending, H ascending. The comparison is
// with the query in force, not the list shown, so a second click counts even while the first one's
// list is still being made.
void ObjectsWindow::SortByColumn(int column) {
  const ObjectField* const field = model_->FieldOf(column);
  Query query = query_;
  if (field == nullptr) {
    query.sortField.clear();
    query.descending = false;
  } else {
    query.descending = query_.sortField == field->name && !query_.descending;
    query.sortField = field->name;
  }
  Submit(std::move(query));
}

// Every change of the query passes here but SetSiteText's and the return after Cancel. The query
// is read before anything is stored: on failure the reason is shown, false is returned, and
// query_, request_ and the list stay as they were. On success query_ and request_ change together,
// so that they always describe the same list.
bool ObjectsWindow::Submit(Query query) {
  Reading<SkyListRequest> read =
      ReadSkyList(sky_, {query.words, query.time, query.site, query.sortField, query.descending});
  if (!read.value) {
    SayInPlace(QString::fromLatin1(read.error));
    return false;
  }
  query_ = std::move(query);
  request_ = std::move(*read.value);
  // Without a catalogue this asks for nothing, but the query is kept and applied when one comes.
  Request();
  return true;
}

void ObjectsWindow::Request() {
  if (records_ == nullptr) return;
  // Each request gets a number of its own, and only the latest is awaited. A list already on its
  // way for an older one thus fails the test in Show.
  waitingFor_ = ++requestsMade_;
  worker_->Request(waitingFor_, request_);
  // Starting the timer again restarts its delay, so the bar and the Cancel button appear only
  // where a list takes longer than that.
  progressDelay_->start();
}

// Gives up the awaited list and goes back to the state of the one shown. The worker is told first;
// a list it had already queued is dropped in Show, because waitingFor_ no longer holds its number.
void ObjectsWindow::CancelClick() {
  if (!Waiting()) return;
  worker_->Cancel(waitingFor_);
  waitingFor_ = shownRequest_;
  // Both go back, or the next change would build on the query that was cancelled.
  query_ = shownQuery_;
  request_ = shown_;
  // The time field shows the time in force, as after Return.
  edTime->setText(TimeFieldText(query_.time));
  ShowLocalTime();
  ShowWorking(false);
  SayInPlace(QStringLiteral("Cancelled: the list below is the one before."));
}

// Hiding also stops the delay, so that a list that came quickly does not have the timer run out
// after it.
void ObjectsWindow::ShowWorking(bool shown) {
  if (!shown) progressDelay_->stop();
  pbWorking->setVisible(shown);
  btnCancel->setVisible(shown);
}

// The columns after the object: the usual fields, then those the conditions name, the best time
// where darkness is asked for, and last the field sorted by. Each appears once, at its first
// place: a condition on e adds nothing, as e is a usual field. Text fields get no column. It reads
// shown_, so a request with its fields must have been stored there.
std::vector<const ObjectField*> ObjectsWindow::ShownFields() const {
  const FieldRegistry& registry = shown_.fields->fields.fields;
  std::vector<const ObjectField*> fields;
  const auto add = [&fields](const ObjectField* field) {
    // The null test comes first, as a name may not be found, a condition may name no field, and a
    // list need not be sorted by one.
    if (field != nullptr && field->kind != FieldKind::kText &&
        std::find(fields.begin(), fields.end(), field) == fields.end()) {
      fields.push_back(field);
    }
  };
  for (const char* name : kUsualFields) add(registry.Find(name));
  for (const Condition& condition : shown_.conditions) add(condition.field);
  // The time of the highest altitude beside it.
  if (shown_.dark) add(registry.Find("best"));
  add(shown_.order.field);
  return fields;
}

// Says how far the list's sky figures can be relied on: how many days the records' epochs lie from
// its time, and where it is seen from. Empty for a list that does not use the sky.
QString ObjectsWindow::BasisText() const {
  if (!shown_.usesSky) return {};
  QString text = QStringLiteral("The sky's figures are two-body, from each record's epoch");
  const SweepElements& elements = shown_.fields->sky->Elements();
  const double earliest = elements.EarliestEpochTtJulianDate();
  const double latest = elements.LatestEpochTtJulianDate();
  // Without a range of epochs, the earliest not after the latest, the days are left out.
  if (earliest <= latest) {
    const double tt = TtJulianDate(shownQuery_.time);
    // The farthest epoch is always one of the two ends. With epochs from 2460000.5 to 2460200.5
    // and a time of 2460300.5 the ends lie 300 and 100 days away, and the text says "100 to 300
    // days".
    const double farthest = std::max(std::abs(tt - earliest), std::abs(tt - latest));
    // A time between the two ends counts as 0 days from the nearest, though no record need have
    // just that epoch.
    const double nearest = tt >= earliest && tt <= latest
                               ? 0
                               : std::min(std::abs(tt - earliest), std::abs(tt - latest));
    text +=
        Days(nearest) == Days(farthest)
            ? QStringLiteral(", %1 days from the time").arg(Days(farthest))
            : QStringLiteral(", %1 to %2 days from the time").arg(Days(nearest), Days(farthest));
  }
  text += shownQuery_.site ? QStringLiteral("; seen from the site.")
                           : QStringLiteral("; seen from the Earth's centre.");
  if (shown_.near) {
    text += QStringLiteral(
        " The objects near the place, and their near column, are decided by the motion "
        "integrated with the planets.");
  }
  return text;
}

// Puts a finished list on display, on the window's thread. One whose number is not awaited was
// replaced or cancelled while its call was queued, and is dropped. Where the number matches,
// query_ and request_ are those the list was made from, and they become the shown ones.
void ObjectsWindow::Show(ObjectListResult result) {
  if (result.request != waitingFor_ || records_ == nullptr) return;
  shownRequest_ = result.request;
  shownQuery_ = query_;
  shown_ = request_;
  ShowWorking(false);
  // Counted before the rows are moved into the model.
  const std::size_t count = result.rows.size();
  // Must follow the assignment of shown_, which the columns are taken from.
  const std::vector<const ObjectField*> fields = ShownFields();
  // The model also gets the field set the columns point into, and so keeps it alive while it shows
  // them.
  model_->Show(*records_, std::move(result.rows), fields, shown_.fields);
  lblCount->setText(Grouped(count) + QStringLiteral(" of ") + Grouped(result.records) +
                    QStringLiteral(" objects"));
  lblBasis->setText(BasisText());
  QHeaderView* const header = tblObjects->horizontalHeader();
  // A new list's columns fit the titles and the first rows, which leaves room
  // for the sky's beside the usual ones; the names and orbit types of rows
  // further down may need more.
  header->setResizeContentsPrecision(kRowsMeasured);
  tblObjects->resizeColumnsToContents();
  // Fitting leaves the text close to the edges, so every column is widened by the same padding.
  for (int column = 0; column < model_->columnCount(); ++column) {
    header->resizeSection(column, header->sectionSize(column) + kColumnPadding);
  }
  // Only ever widens: a column already fitted to something longer keeps its width.
  const auto atLeast = [&](int column, const QString& widest) {
    const int width = fontMetrics().horizontalAdvance(widest) + 16;
    if (header->sectionSize(column) < width) header->resizeSection(column, width);
  };
  atLeast(0, QStringLiteral("(100000) 2000 AA100"));
  for (std::size_t column = 0; column < fields.size(); ++column) {
    const FieldKind kind = fields[column]->kind;
    if (kind == FieldKind::kOrbitType || kind == FieldKind::kFlags) {
      // One more than the place among the fields, as column 0 is the object.
      atLeast(static_cast<int>(column) + 1, QStringLiteral("Jupiter Trojan"));
    }
  }
  const ObjectField* const sortedBy = shown_.order.field;
  const auto sorted = std::find(fields.begin(), fields.end(), sortedBy);
  header->setSortIndicatorShown(sortedBy != nullptr);
  if (sortedBy != nullptr) {
    // Draws the arrow and sorts nothing: the rows come from the worker in order. For a list sorted
    // by e, at place 2 among the usual fields, it goes on section 3.
    header->setSortIndicator(static_cast<int>(sorted - fields.begin()) + 1,
                             shown_.order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  // With the first row current, Return in the table opens a record straight away. An empty list
  // has no row to select.
  if (count > 0) tblObjects->setCurrentIndex(model_->index(0, 0));
}

// Hands on the record's line in the catalogue, not its row in the list, which changes with the
// sorting.
void ObjectsWindow::ShowCurrentRecord() {
  const QModelIndex current = tblObjects->currentIndex();
  if (current.isValid() && records_ != nullptr) showRecord_(model_->LineOf(current.row()));
}

// Return and Enter on the table open the current record and go no further, so the table does not
// handle them as well. All other events take their usual way.
bool ObjectsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tblObjects && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowCurrentRecord();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The titles and all rows as text, a line each, with the cells as the table shows them. Only a
// comma as separator brings in CSV quoting; with a tab the cells go out as they are. The last line
// ends in a line break too.
QString ObjectsWindow::ListText(char separator) const {
  const auto field = [separator](const std::string& text) {
    return separator == ',' ? CsvField(text) : text;
  };
  std::string text;
  const std::vector<std::string> titles = model_->Titles();
  for (std::size_t column = 0; column < titles.size(); ++column) {
    if (column > 0) text += separator;
    text += field(titles[column]);
  }
  text += '\n';
  for (int row = 0; row < model_->rowCount(); ++row) {
    for (int column = 0; column < model_->columnCount(); ++column) {
      if (column > 0) text += separator;
      text += field(model_->CellText(row, column));
    }
    text += '\n';
  }
  return QString::fromLatin1(text);
}

// Tabs between the cells let a spreadsheet take the pasted list apart into columns.
void ObjectsWindow::CopyListClick() { QGuiApplication::clipboard()->setText(ListText('\t')); }

void ObjectsWindow::SaveListClick() {
  const std::optional<QString> chosen = AskSavePath(
      *this, dlgSaveList,
      {"dlgSaveList", "Save the list as CSV", kTableNameFilters, "csv", "objects.csv"});
  // No path means that none was chosen, and nothing is written.
  if (chosen) SaveListTo(*chosen);
}

bool ObjectsWindow::SaveListTo(const QString& path) {
  // ListText made its text from Latin-1, so turning it back loses no character.
  return SaveFileOrSay(*this, path, ListText(',').toLatin1(), QStringLiteral("The list"));
}

}  // namespace mpcorb
