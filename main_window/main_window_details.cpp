// The window beyond its twelve values: the More button and the panel it opens
// to the right, and the record shown copied to the clipboard.
#include <QAction>
#include <QByteArrayView>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QStringConverter>
#include <QStringList>

#include <optional>
#include <string_view>
#include <utility>

#include "desktop/screen_area.h"
#include "fields/field_table.h"
#include "fields/latin1_text.h"
#include "fields/picture_field.h"
#include "main_window/details_panel.h"
#include "main_window/main_window.h"
#include "motion/site_text.h"
#include "objects/objects_window.h"
#include "orbit/orbit_window.h"
#include "position/local_time.h"
#include "position/position_window.h"
#include "position/sky_computation.h"

namespace mpcorb {
namespace {

// Left of Close, as high and as wide as it.
constexpr QRect kMorePlace(19, 488, 75, 25);

// The text of catalogue bytes as another program should get it: a line of
// UTF-8 as the characters it spells, so that pasting it gives the file's bytes
// again; any other line one Latin-1 character a byte, as the fields show it.
QString ClipboardText(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  return Latin1(bytes);
}

QAction* MakeCopyAction(TForm1& form, const char* caption, void (TForm1::*command)()) {
  auto* const action = new QAction(QLatin1StringView(caption), &form);
  action->setEnabled(false);
  QObject::connect(action, &QAction::triggered, &form, command);
  form.addAction(action);
  return action;
}

// A copy button of the panel runs its action and is enabled while the action
// is: the action alone keeps whether there is a record to copy.
void ActFor(QPushButton& button, QAction& action) {
  button.setEnabled(action.isEnabled());
  QObject::connect(&action, &QAction::enabledChanged, &button, &QPushButton::setEnabled);
  QObject::connect(&button, &QPushButton::clicked, &action, &QAction::trigger);
}

}  // namespace

void TForm1::CreateDetailsControls() {
  btnMore = new QPushButton(QStringLiteral("&More >>"), this);
  btnMore->setObjectName(QStringLiteral("btnMore"));
  btnMore->setGeometry(kMorePlace);
  btnMore->setAutoDefault(true);
  // Closed, Tab goes round the window's controls as it always has; the button
  // answers a click and Alt+M.
  btnMore->setFocusPolicy(Qt::ClickFocus);

  // The panel stands where the closed window ends, above the status line.
  pnlDetails = new DetailsPanel(this);
  // The parts that show the record's place read its line where the panel
  // reads it, in the list.
  sky_ = new SkyComputation(this);
  sky_->SetRecordSource([this] { return pnlDetails->Line(); });
  pnlDetails->setGeometry(width(), 0, DetailsPanel::kWidth, Panel1->y());
  pnlDetails->hide();

  actCopyLine = MakeCopyAction(*this, "Copy line", &TForm1::CopyLineClick);
  actCopyValues = MakeCopyAction(*this, "Copy values", &TForm1::CopyValuesClick);
  // Fields keep their own menu; everywhere else the window offers the copies.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  ActFor(*pnlDetails->btnCopyLine, *actCopyLine);
  ActFor(*pnlDetails->btnCopyValues, *actCopyValues);

  QWidget* previous = BitBtn1;
  const auto follow = [this, &previous](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  follow(btnMore);
  for (PictureField* field : pnlDetails->Fields()) follow(field);
  follow(pnlDetails->btnPosition);
  follow(pnlDetails->btnOrbit);
  follow(pnlDetails->btnObjects);
  follow(pnlDetails->btnCopyLine);
  follow(pnlDetails->btnCopyValues);

  connect(btnMore, &QPushButton::clicked, this, &TForm1::btnMoreClick);
  connect(pnlDetails->btnPosition, &QPushButton::clicked, this, &TForm1::btnPositionClick);
  connect(pnlDetails->btnOrbit, &QPushButton::clicked, this, &TForm1::btnOrbitClick);
  // Alt+P and Alt+O reach the buttons only while the panel shows them.
  keyPosition = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  keyOrbit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(keyPosition, &QShortcut::activated, this, &TForm1::btnPositionClick);
  connect(keyOrbit, &QShortcut::activated, this, &TForm1::btnOrbitClick);
  pnlDetails->btnPosition->setToolTip(QStringLiteral("The place in the sky (Ctrl+P)"));
  pnlDetails->btnOrbit->setToolTip(QStringLiteral("The orbit among the planets (Ctrl+O)"));
  connect(pnlDetails->btnObjects, &QPushButton::clicked, this, &TForm1::btnObjectsClick);
  // The list of objects needs no record shown: Ctrl+L opens it at any time.
  auto* const objectsKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
  connect(objectsKey, &QShortcut::activated, this, &TForm1::btnObjectsClick);
  pnlDetails->btnObjects->setToolTip(QStringLiteral("Every object that meets conditions (Ctrl+L)"));
  EnableParts(false);
}

void TForm1::EnableParts(bool recordShown) {
  for (QShortcut* key : {keyPosition, keyOrbit}) key->setEnabled(recordShown);
  pnlDetails->btnPosition->setEnabled(recordShown);
  pnlDetails->btnOrbit->setEnabled(recordShown);
}

bool TForm1::DetailsOpen() const { return !pnlDetails->isHidden(); }

void TForm1::btnMoreClick() {
  const bool open = !DetailsOpen();
  if (!open && pnlDetails->isAncestorOf(focusWidget())) btnMore->setFocus();
  // Shown, the panel reads the record on display.
  pnlDetails->setVisible(open);
  btnMore->setText(open ? QStringLiteral("<< &Less") : QStringLiteral("&More >>"));
  btnMore->setFocusPolicy(open ? Qt::StrongFocus : Qt::ClickFocus);
  const int width = pnlDetails->x() + (open ? pnlDetails->width() : 0);
  setFixedSize(width, height());
  Panel1->resize(width, Panel1->height());
  if (open) KeepOnItsScreen(*this);
}

void TForm1::ShowDetails(std::optional<std::size_t> shownIndex) {
  pnlDetails->ShowRecord(records_, shownIndex, decimalSeparator_);
  sky_->SetRecord(pnlDetails->Line());
  actCopyLine->setEnabled(shownIndex.has_value());
  actCopyValues->setEnabled(shownIndex.has_value());
  EnableParts(shownIndex.has_value());
}

void TForm1::btnPositionClick() {
  if (frmPosition == nullptr) {
    frmPosition = new PositionWindow(*sky_, [this] { return decimalSeparator_; }, this);
    ApplyKeptChoices();
    connect(frmPosition, &PositionWindow::SiteChosen, this,
            [this](const QString& text) { Keep(kept_ && kept_->WriteSite(text)); });
    connect(frmPosition, &PositionWindow::TimeZoneChosen, this, [this](const QString& name) {
      Keep(kept_ && kept_->WriteTimeZone(name));
      if (frmObjects != nullptr) frmObjects->SetTimeZone(frmPosition->TimeZone());
    });
  }
  frmPosition->show();
  frmPosition->raise();
  frmPosition->activateWindow();
}

void TForm1::btnOrbitClick() {
  if (frmOrbit == nullptr) {
    frmOrbit = new OrbitWindow(*sky_, [this] { return decimalSeparator_; }, this);
  }
  frmOrbit->show();
  frmOrbit->raise();
  frmOrbit->activateWindow();
}

void TForm1::btnObjectsClick() {
  if (frmObjects == nullptr) {
    frmObjects = new ObjectsWindow([this](std::size_t index) { ShowListed(index); }, this);
    // The site and zone as the Position part has them, or as it would read them.
    const KeptChoices::Values kept = KeptValues();
    if (frmPosition != nullptr) {
      frmObjects->SetSiteText(frmPosition->pfSite->ReadText());
      frmObjects->SetTimeZone(frmPosition->TimeZone());
    } else {
      frmObjects->SetSiteText(!startSite_.isEmpty() ? startSite_ : kept.site);
      if (const std::optional<QTimeZone> zone = ReadTimeZone(kept.timeZone)) {
        frmObjects->SetTimeZone(*zone);
      }
    }
    connect(frmObjects, &ObjectsWindow::SiteChosen, this,
            [this](const QString& text) { Keep(kept_ && kept_->WriteSite(text)); });
    frmObjects->UseCatalogue(&records_);
  }
  frmObjects->show();
  frmObjects->raise();
  frmObjects->activateWindow();
}

void TForm1::SetStartSite(const QString& text) {
  startSite_ = text;
  if (frmPosition != nullptr) frmPosition->SetSiteText(text);
}

void TForm1::KeepChoicesIn(KeptChoices kept) { kept_ = std::move(kept); }

KeptChoices::Values TForm1::KeptValues() const {
  KeptChoices::Values kept = kept_ ? kept_->Read() : KeptChoices::Values{};
  // What the file holds is used only where it reads as a site or a zone.
  const QByteArray site = kept.site.toUtf8();
  const std::string_view siteText(site.constData(), static_cast<std::size_t>(site.size()));
  if (siteText.empty() || !ReadSite(siteText).site) kept.site.clear();
  if (kept.timeZone.isEmpty() || !ReadTimeZone(kept.timeZone)) kept.timeZone.clear();
  return kept;
}

void TForm1::ApplyKeptChoices() {
  const KeptChoices::Values kept = KeptValues();
  if (!startSite_.isEmpty()) {
    frmPosition->SetSiteText(startSite_);
  } else if (!kept.site.isEmpty()) {
    frmPosition->SetSiteText(kept.site);
  }
  if (!kept.timeZone.isEmpty()) frmPosition->SetZoneText(kept.timeZone);
}

void TForm1::Keep(bool written) {
  if (!kept_ || written || notKeptSaid_) return;
  notKeptSaid_ = true;
  const QString text = QStringLiteral("The site and time zone cannot be kept for the next run: ") +
                       QDir::toNativeSeparators(kept_->Path()) +
                       QStringLiteral(" cannot be written.");
  if (frmPosition != nullptr) frmPosition->SayNotKept(text);
  if (frmObjects != nullptr) frmObjects->SayNotKept(text);
}

void TForm1::CopyLineClick() {
  // The clipboard takes a copy; the panel holds none.
  const std::optional<std::string_view> line = pnlDetails->Line();
  if (line) QGuiApplication::clipboard()->setText(ClipboardText(*line));
}

void TForm1::CopyValuesClick() {
  if (!pnlDetails->Line()) return;
  QStringList lines;
  const std::array<PictureField*, 12> fields = DisplayFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view caption = kDisplayFieldRules[i].caption;
    lines << QLatin1StringView(caption.data(), static_cast<qsizetype>(caption.size())) +
                 QLatin1Char('\t') + fields[i]->text();
  }
  for (const auto& [caption, text] : pnlDetails->CaptionsAndTexts()) {
    lines << caption + QLatin1Char('\t') + text;
  }
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace mpcorb
