#include "objects/objects_window.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

#include "decoding/orbit_flags.h"
#include "desktop/save_dialog.h"
#include "desktop/saved_file.h"
#include "objects/list_worker.h"
#include "objects/objects_model.h"
#include "selection/element_fields.h"

namespace mpcorb {
namespace {

// What every list shows after the object, before the fields its conditions name.
constexpr const char* kUsualFields[] = {"H", "a", "e", "incl", "q", "type"};

// A count as the window writes it, its thousands grouped by commas: 1,460,043.
QString Grouped(std::size_t count) {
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
constexpr Example kExamples[] = {
    {"NEOs brighter than H 18", "flag:NEO H:..18"},
    {"Potentially hazardous", "flag:PHA"},
    {"Jupiter Trojans", "type:Jupiter_Trojan"},
    {"Eccentricity above 0.9", "e:0.9.."},
    {"Unnumbered, seen at one opposition", "numbered:no opp:1"},
    {"Inclined more than 40 degrees", "incl:40.."},
};

}  // namespace

ObjectsWindow::ObjectsWindow(std::function<void(std::size_t)> showRecord, QWidget* parent)
    : QWidget(parent, Qt::Window), showRecord_(std::move(showRecord)) {
  setObjectName(QStringLiteral("frmObjects"));
  setWindowTitle(QStringLiteral("Objects"));
  model_ = new ObjectsModel(this);
  CreateControls();
  // The worker hands each list to the window's thread; a list for a window
  // gone is dropped with the queued call.
  worker_ = std::make_unique<ListWorker>([this](ObjectListResult result) {
    auto shared = std::make_shared<ObjectListResult>(std::move(result));
    QMetaObject::invokeMethod(
        this, [this, shared] { Show(std::move(*shared)); }, Qt::QueuedConnection);
  });
}

// The worker goes first: it reads the catalogue the window was given.
ObjectsWindow::~ObjectsWindow() { worker_.reset(); }

void ObjectsWindow::CreateControls() {
  auto* const caption = new QLabel(QStringLiteral("&Conditions"), this);
  edConditions = new QLineEdit(this);
  edConditions->setObjectName(QStringLiteral("edConditions"));
  edConditions->setAccessibleName(QStringLiteral("Conditions"));
  edConditions->setPlaceholderText(QStringLiteral("H:..18 type:Apollo"));
  caption->setBuddy(edConditions);

  btnPick = new QToolButton(this);
  btnPick->setObjectName(QStringLiteral("btnPick"));
  btnPick->setText(QStringLiteral("&Add"));
  btnPick->setAccessibleName(QStringLiteral("Add a condition"));
  btnPick->setPopupMode(QToolButton::InstantPopup);
  auto* const menu = new QMenu(btnPick);
  const auto insert = [this](const QString& text) {
    QString line = edConditions->text();
    if (!line.isEmpty() && !line.endsWith(u' ')) line += u' ';
    edConditions->setText(line + text);
    edConditions->setFocus();
  };
  QMenu* const fields = menu->addMenu(QStringLiteral("&ObjectField"));
  for (const ObjectField& field : ElementFields().fields()) {
    const QString typed = Typed(field.name) + u':';
    connect(fields->addAction(typed), &QAction::triggered, this,
            [insert, typed] { insert(typed); });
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
              edConditions->setText(typed);
              ApplyConditions();
            });
  }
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
  tblObjects->installEventFilter(this);

  btnCopyList = new QPushButton(QStringLiteral("Copy &list"), this);
  btnCopyList->setObjectName(QStringLiteral("btnCopyList"));
  btnSaveList = new QPushButton(QStringLiteral("&Save as CSV..."), this);
  btnSaveList->setObjectName(QStringLiteral("btnSaveList"));
  connect(btnCopyList, &QPushButton::clicked, this, &ObjectsWindow::CopyListClick);
  connect(btnSaveList, &QPushButton::clicked, this, &ObjectsWindow::SaveListClick);
  connect(edConditions, &QLineEdit::returnPressed, this, &ObjectsWindow::ApplyConditions);

  auto* const line = new QHBoxLayout;
  line->addWidget(caption);
  line->addWidget(edConditions, 1);
  line->addWidget(btnPick);
  auto* const buttons = new QHBoxLayout;
  buttons->addWidget(lblCount, 1);
  buttons->addWidget(btnCopyList);
  buttons->addWidget(btnSaveList);
  auto* const layout = new QVBoxLayout(this);
  layout->addLayout(line);
  layout->addWidget(lblMessage);
  layout->addWidget(tblObjects, 1);
  layout->addLayout(buttons);
  setTabOrder(edConditions, tblObjects);
  setTabOrder(tblObjects, btnPick);
  setTabOrder(btnPick, btnCopyList);
  setTabOrder(btnCopyList, btnSaveList);
  auto* const closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
  edConditions->setFocus();
  lblCount->setText(QStringLiteral("No catalogue loaded"));
  resize(760, 520);
}

void ObjectsWindow::UseCatalogue(const RecordList* records) {
  model_->Clear();
  worker_->UseCatalogue(records);
  records_ = records;
  shownRequest_ = waitingFor_;
  if (records == nullptr) {
    lblCount->setText(QStringLiteral("No catalogue loaded"));
    return;
  }
  Request();
}

void ObjectsWindow::ApplyConditions() {
  // The line takes Latin-1 characters only where they come from the catalogue;
  // others cannot name anything in it.
  const QByteArray typed = edConditions->text().toLatin1();
  const std::vector<std::string> texts = SplitConditionLine(
      std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
  const Reading<std::vector<Condition>> read = ReadConditions(texts, ElementFields());
  if (!read.value) {
    lblMessage->setText(QString::fromLatin1(read.error));
    return;
  }
  lblMessage->clear();
  conditions_ = *read.value;
  Request();
}

void ObjectsWindow::SortByColumn(int column) {
  const ObjectField* const field = model_->FieldOf(column);
  if (field == nullptr) {
    order_ = {};
  } else {
    order_ = {field, order_.field == field && !order_.descending};
  }
  Request();
}

void ObjectsWindow::Request() {
  if (records_ == nullptr) return;
  ++waitingFor_;
  worker_->Request(waitingFor_, conditions_, order_);
}

std::vector<const ObjectField*> ObjectsWindow::ShownFields() const {
  std::vector<const ObjectField*> fields;
  for (const char* name : kUsualFields) fields.push_back(ElementFields().Find(name));
  for (const Condition& condition : conditions_) {
    const ObjectField* const field = condition.field;
    if (field->kind != FieldKind::kText &&
        std::find(fields.begin(), fields.end(), field) == fields.end()) {
      fields.push_back(field);
    }
  }
  if (order_.field != nullptr &&
      std::find(fields.begin(), fields.end(), order_.field) == fields.end()) {
    fields.push_back(order_.field);
  }
  return fields;
}

void ObjectsWindow::Show(ObjectListResult result) {
  if (result.request != waitingFor_ || records_ == nullptr) return;
  shownRequest_ = result.request;
  const std::size_t count = result.rows.size();
  const std::vector<const ObjectField*> fields = ShownFields();
  model_->Show(*records_, std::move(result.rows), fields);
  lblCount->setText(Grouped(count) + QStringLiteral(" of ") + Grouped(result.records) +
                    QStringLiteral(" objects"));
  QHeaderView* const header = tblObjects->horizontalHeader();
  // A new list's columns come at their default width; the names need more.
  header->resizeSection(0, fontMetrics().horizontalAdvance(QStringLiteral("(100000) 2000 AA100")));
  for (std::size_t column = 0; column < fields.size(); ++column) {
    const FieldKind kind = fields[column]->kind;
    if (kind == FieldKind::kOrbitType || kind == FieldKind::kFlags) {
      header->resizeSection(static_cast<int>(column) + 1,
                            fontMetrics().horizontalAdvance(QStringLiteral("Jupiter Trojan")) + 16);
    }
  }
  const auto sorted = std::find(fields.begin(), fields.end(), order_.field);
  header->setSortIndicatorShown(order_.field != nullptr);
  if (order_.field != nullptr) {
    header->setSortIndicator(static_cast<int>(sorted - fields.begin()) + 1,
                             order_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  if (count > 0) tblObjects->setCurrentIndex(model_->index(0, 0));
}

void ObjectsWindow::ShowCurrentRecord() {
  const QModelIndex current = tblObjects->currentIndex();
  if (current.isValid() && records_ != nullptr) showRecord_(model_->LineOf(current.row()));
}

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

void ObjectsWindow::CopyListClick() { QGuiApplication::clipboard()->setText(ListText('\t')); }

void ObjectsWindow::SaveListClick() {
  const std::optional<QString> chosen = AskSavePath(
      *this, dlgSaveList,
      {"dlgSaveList", "Save the list as CSV", kTableNameFilters, "csv", "objects.csv"});
  if (chosen) SaveListTo(*chosen);
}

bool ObjectsWindow::SaveListTo(const QString& path) {
  return SaveFileOrSay(*this, path, ListText(',').toLatin1(), QStringLiteral("The list"));
}

}  // namespace mpcorb
