/*
 * Shows the orbit of the object that a shared SkyComputation works on, with choices of view,
 * extent and zoom, and saves or copies the picture. Results arrive through ResultReady; ShowResult
 * turns each into a scene for the picture widget, or into a reason shown on the other page of the
 * stack. While open, the window counts as one viewer of the computation, added in showEvent and
 * removed in hideEvent or the destructor. The framing lives in the picture widget, so the handlers
 * here read it, change a field and set it back.
 */
#include "orbit/orbit_window.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "desktop/save_dialog.h"
#include "desktop/saved_file.h"
#include "motion/utc_time.h"
#include "orbit/orbit_picture_widget.h"
#include "picture/orbit_scene.h"
#include "position/sky_computation.h"

namespace mpcorb {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The button group, not the parent, decides which choices exclude each other, so view and extent
// can be chosen independently though all four buttons share the window as parent.
QRadioButton* MakeChoice(QWidget& window, QButtonGroup& group, const char* name,
                         const char* caption) {
  auto* const choice = new QRadioButton(QLatin1StringView(caption), &window);
  choice->setObjectName(QLatin1StringView(name));
  group.addButton(choice);
  return choice;
}

QPushButton* MakeButton(QWidget& window, const char* name, const char* caption) {
  auto* const button = new QPushButton(QLatin1StringView(caption), &window);
  button->setObjectName(QLatin1StringView(name));
  // Lets Return press the button that has the focus, as Space does.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

OrbitWindow::OrbitWindow(SkyComputation& sky, std::function<char()> decimalSeparator,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      sky_(sky),
      decimalSeparator_(std::move(decimalSeparator)) {
  // The controls must exist before the signals are connected, as both handlers write to them.
  CreateControls();
  connect(&sky_, &SkyComputation::ResultReady, this, &OrbitWindow::ShowResult);
  // A new time keeps the picture until the bodies' new places come; another
  // object's does not, or the picture would name the wrong one meanwhile.
  connect(&sky_, &SkyComputation::RecordChanged, this,
          [this] { ShowNoPicture(QStringLiteral("Computing...")); });
}

OrbitWindow::~OrbitWindow() {
  // A window destroyed while still open has had no hideEvent of its own to take its viewer off.
  // The computation must therefore outlive the window.
  if (viewing_) sky_.RemoveViewer();
}

void OrbitWindow::CreateControls() {
  setObjectName(QStringLiteral("frmOrbit"));
  setWindowTitle(QStringLiteral("Orbit"));
  auto* const layout = new QVBoxLayout(this);

  auto* const choices = new QHBoxLayout;
  auto* const views = new QButtonGroup(this);
  rbFromNorth = MakeChoice(*this, *views, "rbFromNorth", "From the &north");
  rbEdgeOn = MakeChoice(*this, *views, "rbEdgeOn", "&Edge-on");
  // Checked before the signals are connected below, so the first choices do not run FramingChosen
  // on a window half built.
  rbFromNorth->setChecked(true);
  auto* const extents = new QButtonGroup(this);
  rbWholeOrbit = MakeChoice(*this, *extents, "rbWholeOrbit", "&Whole orbit");
  rbInnerPlanets = MakeChoice(*this, *extents, "rbInnerPlanets", "&Inner planets");
  rbWholeOrbit->setChecked(true);
  btnZoomIn = MakeButton(*this, "btnZoomIn", "+");
  btnZoomIn->setAccessibleName(QStringLiteral("Zoom in"));
  btnZoomIn->setToolTip(QStringLiteral("Zoom in (+ or the wheel)"));
  btnZoomOut = MakeButton(*this, "btnZoomOut", "-");
  btnZoomOut->setAccessibleName(QStringLiteral("Zoom out"));
  btnZoomOut->setToolTip(QStringLiteral("Zoom out (- or the wheel)"));
  for (QPushButton* zoom : {btnZoomIn, btnZoomOut}) {
    // The width follows the font: a height of 16 pixels gives a button 40 wide.
    zoom->setFixedWidth(zoom->fontMetrics().height() * 2 + 8);
  }
  choices->addWidget(rbFromNorth);
  choices->addWidget(rbEdgeOn);
  choices->addSpacing(16);
  choices->addWidget(rbWholeOrbit);
  choices->addWidget(rbInnerPlanets);
  choices->addStretch(1);
  choices->addWidget(btnZoomIn);
  choices->addWidget(btnZoomOut);
  layout->addLayout(choices);

  stkPicture = new QStackedWidget(this);
  stkPicture->setObjectName(QStringLiteral("stkPicture"));
  pbOrbit = new OrbitPictureWidget(stkPicture);
  lblNoPicture = new QLabel(stkPicture);
  lblNoPicture->setObjectName(QStringLiteral("lblNoPicture"));
  // Reasons come from the computation, so they are shown literally and never read as markup.
  lblNoPicture->setTextFormat(Qt::PlainText);
  lblNoPicture->setAlignment(Qt::AlignCenter);
  lblNoPicture->setWordWrap(true);
  lblNoPicture->setTextInteractionFlags(Qt::TextSelectableByMouse);
  stkPicture->addWidget(pbOrbit);
  stkPicture->addWidget(lblNoPicture);
  layout->addWidget(stkPicture, 1);

  lblTime = new QLabel(this);
  lblTime->setObjectName(QStringLiteral("lblTime"));
  lblTime->setTextFormat(Qt::PlainText);
  lblTime->setWordWrap(true);
  lblTime->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(lblTime);

  auto* const foot = new QHBoxLayout;
  btnSavePicture = MakeButton(*this, "btnSavePicture", "&Save picture...");
  btnCopyPicture = MakeButton(*this, "btnCopyPicture", "&Copy picture");
  foot->addStretch(1);
  foot->addWidget(btnSavePicture);
  foot->addWidget(btnCopyPicture);
  layout->addLayout(foot);
  // Needs both pages of the stack and both picture buttons, which it disables, so it comes after
  // they are made.
  ShowNoPicture(QStringLiteral("Computing..."));

  // One button of each group is enough: in a group of two, a change toggles both, and connecting
  // both would run the handler twice.
  connect(rbFromNorth, &QRadioButton::toggled, this, &OrbitWindow::FramingChosen);
  connect(rbInnerPlanets, &QRadioButton::toggled, this, &OrbitWindow::FramingChosen);
  // Chosen again, an extent fits its orbits again, whatever the zoom since.
  for (QRadioButton* extent : {rbWholeOrbit, rbInnerPlanets}) {
    // The clicked signal comes even when the button is already checked, which toggled does not. On
    // a change of extent FramingChosen runs first, and Refit then finds the zoom already at 1.
    connect(extent, &QRadioButton::clicked, this, &OrbitWindow::Refit);
  }
  connect(btnZoomIn, &QPushButton::clicked, pbOrbit, &OrbitPictureWidget::ZoomIn);
  connect(btnZoomOut, &QPushButton::clicked, pbOrbit, &OrbitPictureWidget::ZoomOut);
  connect(btnSavePicture, &QPushButton::clicked, this, &OrbitWindow::SavePictureClick);
  connect(btnCopyPicture, &QPushButton::clicked, this, &OrbitWindow::CopyPictureClick);
  // + and - zoom wherever the focus is in the window, as the buttons do.
  for (const auto& [key, zoom] : {std::pair{Qt::Key_Plus, &OrbitPictureWidget::ZoomIn},
                                  std::pair{Qt::Key_Equal, &OrbitPictureWidget::ZoomIn},
                                  std::pair{Qt::Key_Minus, &OrbitPictureWidget::ZoomOut}}) {
    auto* const shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, pbOrbit, zoom);
  }
  auto* const closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
  resize(720, 640);
}

void OrbitWindow::FramingChosen() {
  // Starts from the widget's own framing, so that zooming by wheel or key since the last choice is
  // not lost.
  OrbitFraming framing = pbOrbit->Framing();
  framing.view = rbFromNorth->isChecked() ? OrbitView::kFromNorth : OrbitView::kEdgeOn;
  const OrbitExtent extent =
      rbInnerPlanets->isChecked() ? OrbitExtent::kInnerPlanets : OrbitExtent::kWholeOrbit;
  // A new extent starts at its fitting scale; a new view keeps the zoom.
  if (extent != framing.extent) framing.zoom = 1;
  framing.extent = extent;
  pbOrbit->SetFraming(framing);
}

void OrbitWindow::Refit() {
  OrbitFraming framing = pbOrbit->Framing();
  framing.zoom = 1;
  pbOrbit->SetFraming(framing);
}

// The page alone is not enough to tell, so the scene is checked as well.
bool OrbitWindow::PictureShown() const {
  return stkPicture->currentWidget() == pbOrbit && pbOrbit->Scene().has_value();
}

void OrbitWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Coming back from being minimised also brings a show event, but the viewer was kept then;
  // returning here keeps it from being counted twice.
  if (viewing_) return;
  viewing_ = true;
  // Opened alone, the part starts at this second; beside another view, at the
  // time that one shows.
  if (sky_.Viewers() == 0) sky_.SetTime(UtcNow());
  sky_.AddViewer();
  // A result kept from before may be another record's.
  if (sky_.Computing()) {
    ShowNoPicture(QStringLiteral("Computing..."));
  } else {
    // Where there is no result yet, ShowResult returns at once and the text shown before stays.
    ShowResult();
  }
}

void OrbitWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Minimised by the window system (a spontaneous hide), with the main window
  // or alone, the part keeps its time and picture for when it comes back.
  if (!viewing_ || event->spontaneous()) return;
  // Closing ends up here as well, so the next show adds the viewer again and may set a new time.
  viewing_ = false;
  sky_.RemoveViewer();
}

// Dropping the scene, not just hiding it, makes Picture return a null image, so no stale picture
// can be saved or copied. It also means that the next picture starts at its fitting zoom, even for
// the same object.
void OrbitWindow::ShowNoPicture(const QString& reason) {
  // The separator is not used here, as SetScene reads it just for describing a scene.
  pbOrbit->SetScene(std::nullopt, QLatin1Char('.'));
  lblNoPicture->setText(reason);
  lblNoPicture->setAccessibleName(reason);
  stkPicture->setCurrentWidget(lblNoPicture);
  btnSavePicture->setEnabled(false);
  btnCopyPicture->setEnabled(false);
}

// Title and time line are set before the checks below, so they tell which object and time a
// missing picture belongs to.
void OrbitWindow::ShowResult() {
  const std::optional<SkyResult>& result = sky_.Latest();
  if (!result) return;
  const QString name = Text(result->objectName);
  setWindowTitle(name.isEmpty() ? QStringLiteral("Orbit") : QStringLiteral("Orbit of ") + name);
  lblTime->setText(
      QStringLiteral("At ") + Text(UtcTimeText(result->time)) + QStringLiteral(" UTC") +
      (result->basis.empty() ? QString() : QStringLiteral(". ") + Text(result->basis)));
  // A result can come without a place or an orbit; its reason then takes the picture's page.
  if (!result->objectState || !result->orbit) {
    ShowNoPicture(Text(result->reason));
    return;
  }
  // The integrated orbit at the time may have opened out, as after a close
  // encounter: no ellipse to draw.
  if (!(result->orbit->elements.eccentricity < 1)) {
    ShowNoPicture(QStringLiteral("no picture: the orbit at this time is not elliptic"));
    return;
  }
  // Another object starts at the scale that fits it; the same one keeps the user's zoom.
  if (!pbOrbit->Scene() || pbOrbit->Scene()->objectName != name) {
    OrbitFraming fitting = pbOrbit->Framing();
    fitting.zoom = 1;
    pbOrbit->SetFraming(fitting);
  }
  OrbitScene scene = MakeOrbitScene(name, *result->orbit, result->objectState->positionAu,
                                    result->planetPositionsAu, result->objectState->ttJulianDate);
  scene.timeText = Text(UtcTimeText(result->time)) + QStringLiteral(" UTC");
  scene.basisText = Text(result->basis);
  // The separator is asked for with each result, so a changed one is used from the next picture
  // on.
  pbOrbit->SetScene(std::move(scene), QLatin1Char(decimalSeparator_()));
  stkPicture->setCurrentWidget(pbOrbit);
  btnSavePicture->setEnabled(true);
  btnCopyPicture->setEnabled(true);
}

void OrbitWindow::SavePictureClick() {
  if (!PictureShown()) return;
  const std::optional<QString> chosen = AskSavePath(
      *this, dlgSavePicture,
      {"dlgSavePicture", "Save the picture as PNG", kPictureNameFilters, "png", "orbit.png"});
  // No path means that nothing is written.
  if (chosen) SavePictureTo(*chosen);
}

bool OrbitWindow::SavePictureTo(const QString& path) {
  // Rendered after the path is chosen, so the file holds the scene and zoom of that moment.
  // Without a scene it returns false before any file is touched.
  const QImage picture = pbOrbit->Picture();
  if (picture.isNull()) return false;
  return SaveFileOrSay(*this, path, PngBytes(picture), QStringLiteral("The picture"));
}

void OrbitWindow::CopyPictureClick() {
  const QImage picture = pbOrbit->Picture();
  // With no picture, what the clipboard held before is left alone.
  if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

}  // namespace mpcorb
