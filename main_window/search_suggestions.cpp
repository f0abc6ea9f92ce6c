#include "main_window/search_suggestions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>
#include <chrono>

#include "fields/field_table.h"
#include "fields/latin1_text.h"
#include "fields/picture_field.h"

namespace mpcorb {
namespace {

// Each slice of the scan holds the event loop this long at most, well under a
// frame, so that typing goes on while a scan visits the whole catalogue.
constexpr std::chrono::milliseconds kSlice(8);

static_assert(SuggestionScan::kSearchTextLength == RuleOf(Field::kSearch).maxLength,
              "a chosen entry's search text fits the search field");

}  // namespace

SearchSuggestions::SearchSuggestions(PictureField& field, const RecordList& records)
    : QObject(&field), field_(field), records_(records), list_(new QListWidget(field.window())) {
  // A window of its own that never takes the focus or activates: what is typed
  // goes on into the field, which passes the list's keys to it.
  list_->setObjectName(field.objectName() + QStringLiteral("Suggestions"));
  list_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  list_->setAttribute(Qt::WA_ShowWithoutActivating);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setFocusProxy(&field);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setAccessibleName(QStringLiteral("Suggestions for ") + field.accessibleName());
  list_->setAccessibleDescription(
      QStringLiteral("Objects whose names begin with the text typed; Down and Up choose one, "
                     "Return shows it"));
  connect(list_, &QListWidget::itemClicked, this,
          [this](const QListWidgetItem* item) { Choose(list_->row(item)); });

  slices_.setInterval(0);
  connect(&slices_, &QTimer::timeout, this, &SearchSuggestions::ScanSlice);
  connect(&field, &QLineEdit::textEdited, this, &SearchSuggestions::StartScan);
  field.installEventFilter(this);
  field.window()->installEventFilter(this);
}

SearchSuggestions::~SearchSuggestions() = default;

bool SearchSuggestions::IsOpen() const { return list_ && list_->isVisible(); }

void SearchSuggestions::Close() {
  slices_.stop();
  scan_.reset();
  indices_.clear();
  searchTexts_.clear();
  if (!list_) return;
  list_->hide();
  list_->clear();
}

void SearchSuggestions::StartScan() {
  const QByteArray typed = field_.ReadText().toLatin1();
  Close();
  if (records_.empty()) return;
  scan_.emplace(records_, std::string_view(typed.constData(), typed.size()));
  if (scan_->Complete()) {
    scan_.reset();
    return;
  }
  slices_.start();
}

void SearchSuggestions::ScanSlice() {
  if (!scan_) return;
  const bool complete = scan_->Advance(std::chrono::steady_clock::now() + kSlice);
  ShowFound();
  if (complete) {
    slices_.stop();
    scan_.reset();
  }
}

void SearchSuggestions::ShowFound() {
  const std::vector<Suggestion>& found = scan_->Suggestions();
  if (!list_ || found.size() == indices_.size()) return;
  for (std::size_t i = indices_.size(); i < found.size(); ++i) {
    list_->addItem(Latin1(found[i].entry));
    indices_.push_back(found[i].index);
    searchTexts_.push_back(Latin1(found[i].searchText));
  }
  // Under the field, as wide as it or as its longest entry, every entry in view.
  const int frame = 2 * list_->frameWidth();
  const int rows = list_->count();
  const int width = std::max(field_.width(), list_->sizeHintForColumn(0) + frame + 4);
  list_->resize(width, rows * list_->sizeHintForRow(0) + frame);
  list_->move(field_.mapToGlobal(QPoint(0, field_.height())));
  list_->show();
}

void SearchSuggestions::Choose(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= indices_.size()) return;
  const std::size_t index = indices_[static_cast<std::size_t>(row)];
  const QString searchText = searchTexts_[static_cast<std::size_t>(row)];
  Close();
  Q_EMIT Chosen(index, searchText);
}

bool SearchSuggestions::HandleKey(int key) {
  const int rows = list_->count();
  const int row = list_->currentRow();
  switch (key) {
    case Qt::Key_Down:
      list_->setCurrentRow(std::min(row + 1, rows - 1));
      return true;
    case Qt::Key_Up:
      // Up from the first entry leaves none chosen, as the list opened.
      if (row <= 0) {
        list_->setCurrentRow(-1);
      } else {
        list_->setCurrentRow(row - 1);
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With no entry chosen, Return is the field's: it runs Search.
      if (row < 0) return false;
      Choose(row);
      return true;
    case Qt::Key_Escape:
      Close();
      return true;
    default:
      return false;
  }
}

bool SearchSuggestions::eventFilter(QObject* watched, QEvent* event) {
  if (!IsOpen() && !scan_) return false;
  if (watched == &field_) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
      }
      return HandleKey(key->key());
    }
    if (event->type() == QEvent::FocusOut) Close();
    return false;
  }
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
      Close();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace mpcorb
