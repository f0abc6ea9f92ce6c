// The window's controls and their places. Positions and sizes are pixels of the
// client area at 96 dots per inch; Qt scales them on screens of other densities.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

#include "desktop/file_dialog_filters.h"
#include "desktop/screen_area.h"
#include "fields/field_table.h"
#include "fields/picture_field.h"
#include "main_window/font_growth.h"
#include "main_window/main_window.h"
#include "main_window/search_suggestions.h"
#include "main_window/status_panel.h"

namespace mpcorb {
namespace {

constexpr QSize kClientSize(221, 544);
// The height of one line of the window's 8-point font, and so of every label.
constexpr int kTextHeight = 13;
constexpr QSize kButtonSize(75, 25);
// Display fields sit one under the other at x 82, 130 x 19, their labels at x 12.
constexpr int kDisplayFieldLeft = 82;
constexpr QSize kDisplayFieldSize(130, 19);
// A label's left edge and bottom edge relative to its field's left and top edges.
constexpr QPoint kDisplayLabelOffset(-70, 12);

PictureField* MakeField(QWidget& form, const char* name, Field field, const QRect& place) {
  auto* control = new PictureField(field, &form);
  control->setObjectName(QLatin1StringView(name));
  control->setGeometry(place);
  return control;
}

PictureField* MakeDisplayField(QWidget& form, const char* name, Field field, int top) {
  auto* control =
      MakeField(form, name, field, QRect(QPoint(kDisplayFieldLeft, top), kDisplayFieldSize));
  // Level with the label's text, as a value written beside its caption.
  control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return control;
}

// A caption label sized to its text, kept at `offset` from its field: its left
// edge offset.x() right of the field's left edge, its bottom edge offset.y()
// below the field's top edge. The label is the field's buddy and its caption
// the field's accessible name, so that a screen reader reads "Number 433".
QLabel* AttachLabel(QWidget& field, const char* name, Field captioned,
                    const QPoint& offset) {
  const std::string_view caption = RuleOf(captioned).caption;
  auto* label = new QLabel(
      QLatin1StringView(caption.data(), static_cast<qsizetype>(caption.size())),
      field.parentWidget());
  label->setObjectName(QLatin1StringView(name));
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(&field);
  field.setAccessibleName(label->text());
  const int left = field.x() + offset.x();
  const int bottom = field.y() + offset.y();
  label->setGeometry(left, bottom - kTextHeight, label->sizeHint().width(), kTextHeight);
  return label;
}

QPushButton* MakeButton(QWidget& form, const char* name, const char* caption,
                        const QPoint& place) {
  auto* button = new QPushButton(QLatin1StringView(caption), &form);
  button->setObjectName(QLatin1StringView(name));
  button->setGeometry(QRect(place, kButtonSize));
  // Enter presses the button that has the focus; there is no default button.
  button->setAutoDefault(true);
  return button;
}

// The small square button right of a field, 1 pixel from it, as high as it.
// It shows no text, so its name and tool tip say what it does.
QPushButton* AttachButton(const QWidget& field, const char* name, const QString& purpose) {
  auto* button = new QPushButton(field.parentWidget());
  button->setObjectName(QLatin1StringView(name));
  button->setAccessibleName(purpose);
  button->setToolTip(purpose);
  button->setGeometry(field.geometry().right() + 2, field.y(), field.height(), field.height());
  button->setAutoDefault(true);
  return button;
}

QFileDialog* MakeOpenDialog(QWidget& form) {
  // Qt's file dialog reads its history and layout from Qt's own settings and
  // writes them there whenever a dialog is destroyed. The viewer writes nothing:
  // those settings go to a folder that cannot be made, so the dialog keeps its
  // state while it lives, and the window keeps the name confirmed last itself.
  // On Windows the native format is the registry, which no path redirects: there
  // the window shows Windows' own dialog instead.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
  auto* dialog = new QFileDialog(&form);
  dialog->setObjectName(QStringLiteral("odlgMPCORB"));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  // Any name may be confirmed: a path that names no file loads nothing.
  dialog->setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog behaves the same on every desktop: some native ones insist
  // that the file exists or cannot be resized.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setSizeGripEnabled(true);
  dialog->setNameFilters(QtNameFilters(kCatalogueNameFilters));
  // Return typed into the name box closes the dialog but not the completion list
  // over it, which would stay over the window and swallow the next click.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
    for (const QCompleter* completer : dialog->findChildren<QCompleter*>()) {
      completer->popup()->hide();
    }
  });
  return dialog;
}

// The window manager's frame is known only once the window is on the screen. A
// window that only just fits may then stick out with its title bar: at its
// first paint, the frame is moved into the available area.
class FrameKeeper : public QObject {
 public:
  FrameKeeper(QWidget& window, const QRect& available)
      : QObject(&window), window_(window), available_(available) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint) {
      window_.removeEventFilter(this);
      // After the paint, and not inside it.
      QTimer::singleShot(0, this, [this] {
        MoveFrameInto(window_, available_);
        deleteLater();
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  QRect available_;
};

// The client area centred on the screen, the window manager adding its frame
// around it. A window larger than the screen's available area (a small screen,
// a large scale factor) has its frame's top left corner moved into that area
// instead, so that the title bar and File stay within reach.
void PlaceOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  QRect centred(QPoint(), window.size());
  centred.moveCenter(available.center());
  if (available.contains(centred)) {
    window.setGeometry(centred);
    new FrameKeeper(window, available);
    return;
  }
  // A position given by move() is the frame's, which the window manager keeps
  // when it adds the frame; setGeometry() would place the client area there.
  window.move(MovedInto(centred, available).topLeft());
}

QLabel* MakeStatusPanel(QWidget& form) {
  auto* panel = new StatusPanel(&form);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setTextFormat(Qt::PlainText);
  panel->setAlignment(Qt::AlignCenter);
  // A raised outer and a sunken inner bevel of one pixel each.
  panel->setFrameStyle(QFrame::Box | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);
  panel->setGeometry(0, kClientSize.height() - 23, kClientSize.width(), 23);
  return panel;
}

// The members and object names of a display field and its label, and the field's top edge.
struct DisplayControls {
  Field field;
  PictureField* TForm1::*member;
  QLabel* TForm1::*label;
  const char* fieldName;
  const char* labelName;
  int top;
};
constexpr DisplayControls kDisplayControls[] = {
    {Field::kNumber, &TForm1::pfNumber, &TForm1::OvcPictureField1Label1, "pfNumber",
     "OvcPictureField1Label1", 176},
    {Field::kName, &TForm1::pfName, &TForm1::OvcAttachedLabel1, "pfName", "OvcAttachedLabel1",
     202},
    {Field::kH, &TForm1::pfH, &TForm1::OvcAttachedLabel2, "pfH", "OvcAttachedLabel2", 227},
    {Field::kG, &TForm1::pfG, &TForm1::OvcAttachedLabel3, "pfG", "OvcAttachedLabel3", 253},
    {Field::kMeanAnom, &TForm1::pfMeanAnom, &TForm1::OvcAttachedLabel4, "pfMeanAnom",
     "OvcAttachedLabel4", 278},
    {Field::kArgPer, &TForm1::pfArgPer, &TForm1::OvcAttachedLabel5, "pfArgPer",
     "OvcAttachedLabel5", 304},
    {Field::kAscNode, &TForm1::pfAscNode, &TForm1::OvcAttachedLabel6, "pfAscNode",
     "OvcAttachedLabel6", 329},
    {Field::kOrbInc, &TForm1::pfOrbInc, &TForm1::OvcAttachedLabel7, "pfOrbInc",
     "OvcAttachedLabel7", 355},
    {Field::kOrbEc, &TForm1::pfOrbEc, &TForm1::OvcAttachedLabel8, "pfOrbEc",
     "OvcAttachedLabel8", 380},
    {Field::kSMAxis, &TForm1::pfSMAxis, &TForm1::OvcAttachedLabel9, "pfSMAxis",
     "OvcAttachedLabel9", 406},
    {Field::kDailyMo, &TForm1::pfDailyMo, &TForm1::OvcAttachedLabel10, "pfDailyMo",
     "OvcAttachedLabel10", 431},
    {Field::kOscDate, &TForm1::pfOscDate, &TForm1::OvcAttachedLabel11, "pfOscDate",
     "OvcAttachedLabel11", 457},
};

const DisplayControls& ControlsOf(Field field) {
  return *std::find_if(
      std::begin(kDisplayControls), std::end(kDisplayControls),
      [field](const DisplayControls& controls) { return controls.field == field; });
}

}  // namespace

QFileDialog& TForm1::FileDialog() {
  // Made only when needed: its file system model lists its folder as soon as it exists.
  if (odlgMPCORB == nullptr) odlgMPCORB = MakeOpenDialog(*this);
  return *odlgMPCORB;
}

std::array<PictureField*, 12> TForm1::DisplayFields() const {
  std::array<PictureField*, 12> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i] = this->*ControlsOf(kDisplayFieldRules[i].field).member;
  }
  return fields;
}

void TForm1::CreateControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("MPCORB Data"));
  setFixedSize(kClientSize);
  setFont(WindowFont(QApplication::font()));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);
  // A catalogue file dropped anywhere on the window is opened.
  setAcceptDrops(true);

  pfMPCOrb = MakeField(*this, "pfMPCOrb", Field::kFile, QRect(19, 23, 156, 21));
  pfMPCOrbLabel1 = AttachLabel(*pfMPCOrb, "pfMPCOrbLabel1", Field::kFile, QPoint(1, -3));
  OvcAttachedButton1 =
      AttachButton(*pfMPCOrb, "OvcAttachedButton1", QStringLiteral("Choose a catalogue file"));
  btnLoad = MakeButton(*this, "btnLoad", "Load", QPoint(19, 48));
  pfSearch = MakeField(*this, "pfSearch", Field::kSearch, QRect(19, 101, 130, 21));
  pfSearchLabel1 = AttachLabel(*pfSearch, "pfSearchLabel1", Field::kSearch, QPoint(-3, -1));
  btnSearch = MakeButton(*this, "btnSearch", "Search", QPoint(19, 124));
  suggestions_ = new SearchSuggestions(*pfSearch, records_);

  for (const FieldRule& rule : kDisplayFieldRules) {
    const DisplayControls& controls = ControlsOf(rule.field);
    PictureField* const field =
        MakeDisplayField(*this, controls.fieldName, rule.field, controls.top);
    this->*controls.member = field;
    this->*controls.label =
        AttachLabel(*field, controls.labelName, rule.field, kDisplayLabelOffset);
  }

  BitBtn1 = MakeButton(*this, "BitBtn1", "&Close", QPoint(112, 488));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Panel1 = MakeStatusPanel(*this);

  std::vector<QWidget*> tabOrder = {pfMPCOrb, OvcAttachedButton1, btnLoad, pfSearch, btnSearch};
  for (PictureField* field : DisplayFields()) tabOrder.push_back(field);
  tabOrder.push_back(BitBtn1);
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
  CreateDetailsControls();

  connect(OvcAttachedButton1, &QPushButton::clicked, this, &TForm1::OvcAttachedButton1Click);
  connect(btnLoad, &QPushButton::clicked, this, &TForm1::btnLoadClick);
  connect(btnSearch, &QPushButton::clicked, this, &TForm1::btnSearchClick);
  // Return in an entry field runs that field's command; the field's own key
  // press does it, so a Return that a dialog took never reaches it.
  connect(pfMPCOrb, &QLineEdit::returnPressed, this, &TForm1::btnLoadClick);
  connect(pfSearch, &QLineEdit::returnPressed, this, &TForm1::btnSearchClick);
  connect(suggestions_, &SearchSuggestions::Chosen, this, &TForm1::ShowSuggested);
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  // The window manager closes the window on Alt+F4; where none does, the window itself.
  auto* const closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);

  GrowToItsFont(*this);
  PlaceOnScreen(*this);
  pfMPCOrb->setFocus();
}

}  // namespace mpcorb
