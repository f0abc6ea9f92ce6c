/*
 * Builds the Position window and keeps its fields in step with the shared SkyComputation. What the
 * user enters is read here and handed to the computation, whose signals come back to clear the
 * figures, announce the computing and write the result. Three flags remember a refused time, site
 * or zone, and the messages and figures depend on them. The window counts as a viewer from its
 * opening until it is closed, and the order of the steps in showEvent and TimeEntered matters
 * because the computation emits its signals during the calls made to it.
 */
#include "position/position_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "desktop/file_dialog_filters.h"
#include "desktop/save_dialog.h"
#include "desktop/saved_file.h"
#include "fields/picture_field.h"
#include "motion/site_text.h"
#include "motion/sky_place.h"
#include "motion/utc_time.h"
#include "position/altitude_plot_widget.h"
#include "position/local_time.h"
#include "position/position_table.h"
#include "position/position_text.h"
#include "position/sky_computation.h"

namespace mpcorb {
namespace {

// Enough for any figure the part writes and for a typed time or site.
constexpr std::size_t kFieldLength = 64;
constexpr int kFigureWidth = 210;
// Wider than the other figures because an event carries its local time after the UTC one.
constexpr int kEventWidth = 300;
constexpr int kTableWidth = 520;

const QString kNotATime = QStringLiteral(
    "not a time: type it as 2026-12-26 21:30:00 (UTC) or 2026-12-26 22:30 local, \"T\" between "
    "allowed");
const QString kNotAZone = QStringLiteral(
    "not a time zone: type a name such as Europe/Berlin or UTC, or nothing for the system's");
const QString kUncertaintyLeftOut =
    QStringLiteral("The orbit's own uncertainty (U) is not included.");

// The position texts are UTF-8, with a degree sign of two bytes, so they must be decoded as such
// and not byte by byte.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The window is the field's parent and deletes it; the object name lets the field be found by
// findChild.
PictureField* MakeField(QWidget& window, const char* name, FieldRole role) {
  auto* const field = new PictureField(role, kFieldLength, &window);
  field->setObjectName(QLatin1StringView(name));
  field->setMinimumWidth(kFigureWidth);
  return field;
}

// The caption of a field, its buddy, and the field's accessible name, so that a
// screen reader reads "RA 05 34 31.94".
QLabel* Caption(QWidget& window, const char* caption, PictureField& field) {
  auto* const label = new QLabel(QLatin1StringView(caption), &window);
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(&field);
  // The accessible name is a copy of the caption, so code that changes one later must change the
  // other, as ShowSiteRows does.
  field.setAccessibleName(label->text());
  return label;
}

// The label made here is the one ShowSiteRows later finds through labelForField, and the row is
// what it hides.
PictureField* AddField(QFormLayout& form, QWidget& window, const char* name, const char* caption,
                       FieldRole role) {
  PictureField* const field = MakeField(window, name, role);
  form.addRow(Caption(window, caption, *field), field);
  return field;
}

QLabel* MakeNote(QWidget& window, const char* name) {
  auto* const note = new QLabel(&window);
  note->setObjectName(QLatin1StringView(name));
  // Plain text keeps a "<" or "&" in a message from being taken for markup, which a QLabel would
  // otherwise detect by itself.
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return note;
}

}  // namespace

PositionWindow::PositionWindow(SkyComputation& sky, std::function<char()> decimalSeparator,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), sky_(sky), decimalSeparator_(std::move(decimalSeparator)) {
  // The controls must exist before the signals are connected, since the slots write to them.
  CreateControls();
  // ShowResult takes no argument: it reads the latest result from the computation, so it can also
  // be called directly to refresh the texts after a site or zone has been applied.
  connect(&sky_, &SkyComputation::ResultReady, this, &PositionWindow::ShowResult);
  connect(&sky_, &SkyComputation::Started, this, &PositionWindow::ShowComputing);
  // Another record's place is on its way: the object before is named no more.
  connect(&sky_, &SkyComputation::RecordChanged, this, [this] {
    // ClearFigures leaves the object's name standing, so a change of record has to empty it here.
    pfObject->WriteText(QString());
    setWindowTitle(QStringLiteral("Position"));
  });
  connect(&sky_, &SkyComputation::TimeChanged, this, [this] {
    // A time chosen elsewhere replaces the field's unless the user is typing one.
    if (!pfTime->isModified()) pfTime->WriteText(TimeFieldText(sky_.Time()));
    ShowLocalTime();
    table->FollowTime(sky_.Time());
  });
}

// The main window's children go in the order they were made, the sky
// computation before this part: it is not touched here.
PositionWindow::~PositionWindow() = default;

// Makes each control with this window or the group box as its parent, so Qt deletes them with it.
// Qt's default tab order follows the order of creation, so moving a block also moves it in the
// keyboard order.
void PositionWindow::CreateControls() {
  setObjectName(QStringLiteral("frmPosition"));
  setWindowTitle(QStringLiteral("Position"));
  // The place on the left, the table of places on the right.
  auto* const columns = new QHBoxLayout(this);
  auto* const layout = new QVBoxLayout;
  columns->addLayout(layout);

  auto* const entries = new QFormLayout;
  pfTime = MakeField(*this, "pfTime", FieldRole::kEntry);
  btnNow = new QPushButton(QStringLiteral("&Now"), this);
  btnNow->setObjectName(QStringLiteral("btnNow"));
  // Outside a QDialog a push button does not react to Return unless autoDefault is on.
  btnNow->setAutoDefault(true);
  auto* const timeRow = new QHBoxLayout;
  timeRow->addWidget(pfTime, 1);
  timeRow->addWidget(btnNow);
  entries->addRow(Caption(*this, "Time (UTC)", *pfTime), timeRow);
  pfTime->setToolTip(QStringLiteral(
      "A time in UTC (UT before 1960), such as 2026-12-26 21:30:00; followed by \"local\" "
      "it is in the time zone below, followed by a zone's name in that zone"));
  pfLocalTime = AddField(*entries, *this, "pfLocalTime", "Local time", FieldRole::kDisplay);
  pfSite = AddField(*entries, *this, "pfSite", "Site", FieldRole::kEntry);
  pfSite->setPlaceholderText(QStringLiteral("48.14N 11.57E 520m, or LON,LAT,HEIGHT"));
  pfSite->setToolTip(QStringLiteral(
      "Latitude and longitude with N, S, E or W and the height in metres (48.14N 11.57E 520m), "
      "in degrees, minutes and seconds (48 08 24N 11 34 12E), or LON,LAT,HEIGHT in degrees "
      "east, north and metres; Return applies it, empty for none"));
  pfZone = AddField(*entries, *this, "pfZone", "Time zone", FieldRole::kEntry);
  // The system's zone is named when the window is built, as a hint of what an empty field stands
  // for.
  pfZone->setPlaceholderText(TimeZoneName(QTimeZone::systemTimeZone()) +
                             QStringLiteral(" (the system's)"));
  pfZone->setToolTip(QStringLiteral(
      "A time zone's name, such as Europe/Berlin or UTC; Return applies it, empty for the "
      "system's"));
  chkTwoBody = new QCheckBox(QStringLiteral("&Two-body: the Sun alone, no planets"), this);
  chkTwoBody->setObjectName(QStringLiteral("chkTwoBody"));
  entries->addRow(chkTwoBody);
  layout->addLayout(entries);

  auto* const figures = new QFormLayout;
  // ShowSiteRows looks the form up by this name; the two must stay the same.
  figures->setObjectName(QStringLiteral("figures"));
  // Adds a read-only field to the figures form. A field made here must also be listed in
  // Figures(), or ClearFigures will leave its old text.
  const auto figure = [&](const char* name, const char* caption) {
    return AddField(*figures, *this, name, caption, FieldRole::kDisplay);
  };
  pfObject = figure("pfObject", "Object");
  pfRA = figure("pfRA", "RA (ICRS, geocentric)");
  pfDec = figure("pfDec", "Dec (ICRS, geocentric)");
  pfConstellation = figure("pfConstellation", "Constellation");
  pfDistance = figure("pfDistance", "Distance from the Earth");
  pfSunDistance = figure("pfSunDistance", "Sun distance");
  pfElongation = figure("pfElongation", "Elongation");
  pfPhaseAngle = figure("pfPhaseAngle", "Phase angle");
  pfV = figure("pfV", "V");
  pfMotion = figure("pfMotion", "Motion");
  pfMoon = figure("pfMoon", "Moon");
  pfAzimuth = figure("pfAzimuth", "Azimuth");
  pfAltitude = figure("pfAltitude", "Altitude");
  pfSunAltitude = figure("pfSunAltitude", "Sun altitude");
  pfRises = figure("pfRises", "Rises");
  pfTransits = figure("pfTransits", "Transits");
  pfSets = figure("pfSets", "Sets");
  // An event in UTC with its local time after it.
  for (PictureField* field : {pfRises, pfTransits, pfSets}) field->setMinimumWidth(kEventWidth);
  layout->addLayout(figures);

  lblMessage = MakeNote(*this, "lblMessage");
  // The limit makes long messages wrap instead of widening the left column.
  lblMessage->setMaximumWidth(kFigureWidth + 120);
  lblBasis = MakeNote(*this, "lblBasis");
  lblBasis->setMaximumWidth(kFigureWidth + 120);
  lblKept = MakeNote(*this, "lblKept");
  lblKept->setMaximumWidth(kFigureWidth + 120);
  // Hidden until SayNotKept has something to say.
  lblKept->hide();
  layout->addWidget(lblMessage);
  layout->addWidget(lblBasis);
  layout->addWidget(lblKept);
  layout->addStretch(1);

  table = new PositionTable(sky_, decimalSeparator_, this);
  table->setMinimumWidth(kTableWidth);
  auto* const right = new QVBoxLayout;
  right->addWidget(table, 1);
  auto* const altitude = new QGroupBox(QStringLiteral("The night at the site"), this);
  altitude->setObjectName(QStringLiteral("grpAltitude"));
  grpAltitude = altitude;
  pbAltitude = new AltitudePlotWidget(altitude);
  // The buttons are children of the group box, so they disappear with the plot when there is no
  // site.
  btnSavePlot = new QPushButton(QStringLiteral("Save p&lot..."), altitude);
  btnSavePlot->setObjectName(QStringLiteral("btnSavePlot"));
  btnSavePlot->setAutoDefault(true);
  btnCopyPlot = new QPushButton(QStringLiteral("Cop&y plot"), altitude);
  btnCopyPlot->setObjectName(QStringLiteral("btnCopyPlot"));
  btnCopyPlot->setAutoDefault(true);
  auto* const plotButtons = new QHBoxLayout;
  plotButtons->addStretch(1);
  plotButtons->addWidget(btnSavePlot);
  plotButtons->addWidget(btnCopyPlot);
  auto* const plotLayout = new QVBoxLayout(altitude);
  plotLayout->addWidget(pbAltitude, 1);
  plotLayout->addLayout(plotButtons);
  right->addWidget(altitude);
  columns->addLayout(right, 1);
  // Starts without a site. The call has to wait until the figures form is in the window's layout,
  // where findChild can reach it, and until grpAltitude is set.
  ShowSiteRows(false);

  // Return applies the time, site and zone; leaving a field does not, so a half-typed text changes
  // nothing.
  connect(pfTime, &QLineEdit::returnPressed, this, &PositionWindow::TimeEntered);
  connect(btnNow, &QPushButton::clicked, this, &PositionWindow::NowClick);
  connect(pfSite, &QLineEdit::returnPressed, this, &PositionWindow::SiteEntered);
  connect(pfZone, &QLineEdit::returnPressed, this, &PositionWindow::ZoneEntered);
  connect(chkTwoBody, &QCheckBox::toggled, this, &PositionWindow::TwoBodyToggled);
  connect(btnSavePlot, &QPushButton::clicked, this, &PositionWindow::SavePlotClick);
  connect(btnCopyPlot, &QPushButton::clicked, this, &PositionWindow::CopyPlotClick);
  // A plain QWidget does not close on Escape as a QDialog does. Closing leads to hideEvent, which
  // takes the viewer off.
  auto* const closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

// ClearFigures empties the fields in this list, so it must hold each field that ShowResult fills.
// The time, local time, site and zone are entries or follow them and stay out.
std::vector<PictureField*> PositionWindow::Figures() const {
  return {pfObject,     pfRA,         pfDec,     pfConstellation, pfDistance, pfSunDistance,
          pfElongation, pfPhaseAngle, pfV,       pfMotion,        pfMoon,     pfAzimuth,
          pfAltitude,   pfSunAltitude, pfRises,  pfTransits,      pfSets};
}

void PositionWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window restored after being minimised is shown again while viewing_ is still true; it keeps
  // its time and must not be counted as a second viewer.
  if (viewing_) return;
  viewing_ = true;
  // Opened alone, the part starts at this second; beside another view, at the
  // time that one shows.
  if (sky_.Viewers() == 0) sky_.SetTime(UtcNow());
  pfTime->WriteText(TimeFieldText(sky_.Time()));
  // The line above has replaced any refused text with a good time, so the refusal no longer holds.
  timeRefused_ = false;
  // The zone comes before the local time and the site, so that what they write already uses it.
  // The field may hold a name given by SetZoneText that has not been read yet.
  if (!pfZone->ReadText().isEmpty()) ApplyZone();
  ShowLocalTime();
  // An empty field is applied too when the computation reports a site: that hands it no site and
  // hides the site's rows.
  if (!pfSite->ReadText().isEmpty() || sky_.SiteChosen()) ApplySite();
  table->SetTimeZone(zone_);
  table->SetStart(sky_.Time());
  pfTime->setFocus();
  // Comes last on purpose. While there is no viewer, the computation just stores the time and site
  // it is given, and the first viewer then sets off one request with all of them.
  sky_.AddViewer();
}

void PositionWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Minimised by the window system (a spontaneous hide), with the main window
  // or alone, the part keeps its time and figures for when it comes back.
  if (!viewing_ || event->spontaneous()) return;
  // viewing_ pairs each RemoveViewer with one AddViewer. When the last viewer goes, the
  // computation forgets its record and results.
  viewing_ = false;
  sky_.RemoveViewer();
}

void PositionWindow::TimeEntered() {
  // zone_ is the last good zone, so a time marked "local" is read in it even while the zone field
  // holds a refused name.
  const std::optional<UtcInstant> time = ReadTimeIn(pfTime->ReadText(), zone_);
  if (!time) {
    // The computation keeps its earlier time and may still deliver a result for it; the flag stops
    // ShowResult from writing those figures beside the message.
    timeRefused_ = true;
    ClearFigures();
    ShowMessage(kNotATime);
    return;
  }
  // Both lines must come before SetTime, which emits TimeChanged and Started or ResultReady before
  // it returns. With the flag still set, ShowComputing and ShowResult would stop early; with the
  // field still marked modified, the typed text would not be rewritten.
  timeRefused_ = false;
  pfTime->setModified(false);
  sky_.SetTime(*time);
}

void PositionWindow::NowClick() {
  // The button overrides whatever is in the time field, refused or half typed, in the same order
  // as TimeEntered.
  timeRefused_ = false;
  pfTime->setModified(false);
  sky_.SetTime(UtcNow());
}

void PositionWindow::SiteEntered() {
  ApplySite();
  // Emitted for a site or an empty field that was accepted. ApplySite itself stays silent, so
  // opening the window does not announce a choice.
  if (!siteRefused_) Q_EMIT SiteChosen(pfSite->ReadText());
}

void PositionWindow::ApplySite() {
  // The byte array must live as long as the view into it, so it is a named variable and not a
  // temporary.
  const QByteArray typed = pfSite->ReadText().toUtf8();
  const std::string_view text(typed.constData(), static_cast<std::size_t>(typed.size()));
  const SiteReading reading = text.empty() ? SiteReading{} : ReadSite(text);
  // Empty text means "no site" and is not a refusal; text that yields no site is one.
  siteRefused_ = !text.empty() && !reading.site;
  siteReason_ = Text(reading.reason);
  // A site refused leaves the last good one in force.
  if (!siteRefused_) {
    // The captions and rows change before SetSite, whose signals may already bring a new result to
    // be written under them.
    ShowSiteRows(reading.site.has_value());
    sky_.SetSite(reading.site);
  }
  // The same site as before asks for nothing new: the message is brought up to date here.
  if (timeRefused_) {
    ShowMessage(kNotATime);
  } else if (!sky_.Computing()) {
    ShowResult();
  }
}

void PositionWindow::SetSiteText(const QString& text) { pfSite->WriteText(text); }

void PositionWindow::ZoneEntered() {
  if (ApplyZone()) Q_EMIT TimeZoneChosen(pfZone->ReadText());
}

// Changes how times are written and how later entries are read, not the time itself, so no new
// place is requested. Text already in the time field is not read again. Returns whether the zone
// was accepted, so that ZoneEntered announces good ones alone.
bool PositionWindow::ApplyZone() {
  const std::optional<QTimeZone> zone = ReadTimeZone(pfZone->ReadText());
  zoneRefused_ = !zone;
  if (zone) {
    // Assigned first: the local time and the event texts below are written from zone_.
    zone_ = *zone;
    ShowLocalTime();
    table->SetTimeZone(zone_);
    ShowPlot();
  }
  if (timeRefused_) {
    ShowMessage(kNotATime);
  } else if (!sky_.Computing()) {
    ShowResult();
  }
  return zone.has_value();
}

void PositionWindow::SetZoneText(const QString& text) { pfZone->WriteText(text); }

void PositionWindow::SayNotKept(const QString& text) {
  lblKept->setText(text);
  lblKept->setAccessibleName(text);
  lblKept->show();
}

void PositionWindow::ShowLocalTime() {
  pfLocalTime->WriteText(LocalTimeText(sky_.Time(), zone_));
}

void PositionWindow::TwoBodyToggled(bool twoBody) {
  // A changed model drops the table as well as asking for a new place; setting the same one again
  // does nothing.
  sky_.SetModel(twoBody ? MotionModel::kTwoBody : MotionModel::kWithPlanets);
}

void PositionWindow::ShowSiteRows(bool shown) {
  auto* const figures = findChild<QFormLayout*>(QStringLiteral("figures"));
  // With a site the place is seen from it, which for an object passing the
  // Earth is degrees from the geocentric one: the captions say which.
  const auto caption = [&](PictureField* field, const QString& text) {
    auto* const label = qobject_cast<QLabel*>(figures->labelForField(field));
    // An unchanged caption is left alone, which spares a relayout and a needless accessibility
    // notice.
    if (!label || label->text() == text) return;
    label->setText(text);
    field->setAccessibleName(text);
  };
  caption(pfRA, shown ? QStringLiteral("RA (ICRS, from the site)")
                      : QStringLiteral("RA (ICRS, geocentric)"));
  caption(pfDec, shown ? QStringLiteral("Dec (ICRS, from the site)")
                       : QStringLiteral("Dec (ICRS, geocentric)"));
  caption(pfDistance, shown ? QStringLiteral("Distance from the site")
                            : QStringLiteral("Distance from the Earth"));
  // The fields that make sense from a site alone. Hiding the form row takes the caption away
  // together with the field.
  for (PictureField* field : {pfAzimuth, pfAltitude, pfSunAltitude, pfRises, pfTransits, pfSets}) {
    figures->setRowVisible(field, shown);
  }
  grpAltitude->setVisible(shown);
}

void PositionWindow::ClearFigures() {
  for (PictureField* field : Figures()) {
    // The name belongs to the record and not to the time, so it stays through a recomputation or a
    // refused time. ShowResult also writes it just before calling here.
    if (field != pfObject) field->WriteText(QString());
  }
  lblBasis->clear();
  pbAltitude->SetNight(std::nullopt, {}, zone_, QLatin1Char('.'));
  btnSavePlot->setEnabled(false);
  btnCopyPlot->setEnabled(false);
}

void PositionWindow::ShowPlot() {
  const std::optional<SkyResult>& result = sky_.Latest();
  // A plot needs a result with a place and with altitudes, and a time field that was not refused;
  // otherwise the widget is given no night and goes empty.
  const bool shown = !timeRefused_ && result && result->place && result->altitudes;
  pbAltitude->SetNight(shown ? result->altitudes : std::nullopt,
                       shown ? result->objectName : std::string(), zone_,
                       QLatin1Char(decimalSeparator_()));
  // Asked of the widget after SetNight, so the buttons follow what it really holds.
  btnSavePlot->setEnabled(pbAltitude->Night().has_value());
  btnCopyPlot->setEnabled(pbAltitude->Night().has_value());
}

void PositionWindow::SavePlotClick() {
  // The button is disabled without a night, but the method is public and can be called directly.
  if (!pbAltitude->Night()) return;
  const std::optional<QString> chosen = AskSavePath(
      *this, dlgSavePlot,
      {"dlgSavePlot", "Save the plot as PNG", kPictureNameFilters, "png", "altitude.png"});
  // Without a chosen path nothing is written.
  if (chosen) SavePlotTo(*chosen);
}

bool PositionWindow::SavePlotTo(const QString& path) {
  const QImage picture = pbAltitude->Picture();
  if (picture.isNull()) return false;
  return SaveFileOrSay(*this, path, PngBytes(picture), QStringLiteral("The plot"));
}

void PositionWindow::CopyPlotClick() {
  const QImage picture = pbAltitude->Picture();
  // Without a picture the clipboard keeps what it had.
  if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

void PositionWindow::ShowMessage(const QString& text) {
  // A refused site or zone is said beside whatever else there is to say.
  QString shown = text;
  const auto add = [&shown](const QString& line) {
    // The line break is added only after earlier text, so a refusal on its own starts on the first
    // line. With "Computing..." and a refused site the label has two lines, the site's second.
    shown += (shown.isEmpty() ? QString() : QStringLiteral("\n")) + line;
  };
  if (siteRefused_) add(QStringLiteral("not a site: ") + siteReason_);
  if (zoneRefused_) add(kNotAZone);
  lblMessage->setText(shown);
  lblMessage->setAccessibleName(shown);
}

void PositionWindow::ShowComputing() {
  // The "not a time" message stays although the computation goes on for another reason, such as a
  // new record.
  if (timeRefused_) return;
  ClearFigures();
  ShowMessage(QStringLiteral("Computing..."));
}

void PositionWindow::ShowResult() {
  const std::optional<SkyResult>& result = sky_.Latest();
  // There is no result before the first one arrives or after the last viewer has gone.
  if (!result) return;
  pfObject->WriteText(Text(result->objectName));
  setWindowTitle(result->objectName.empty()
                     ? QStringLiteral("Position")
                     : QStringLiteral("Position of ") + Text(result->objectName));
  // The figures are of the time before the text that is no time.
  if (timeRefused_) return;
  // Read once for each result, so all its figures use the same separator even if the setting has
  // changed since the last one.
  const char separator = decimalSeparator_();
  // Everything is emptied first, so a value that is absent below leaves a blank field and not the
  // figure of an earlier result.
  ClearFigures();
  ShowMessage(Text(result->reason));
  // Without a place the reason just shown stands alone, with the plot and basis left empty by
  // ClearFigures.
  if (!result->place) return;
  const SkyPlace& place = *result->place;
  pfRA->WriteText(Text(RightAscensionText(place.raDeg, separator)));
  pfDec->WriteText(Text(DeclinationText(place.decDeg, separator)));
  pfDistance->WriteText(Text(AuText(place.deltaAu, separator)));
  pfSunDistance->WriteText(Text(AuText(place.sunDistanceAu, separator)));
  if (result->conditions) {
    const ObservingConditions& conditions = *result->conditions;
    pfConstellation->WriteText(Text(ConstellationText(*conditions.constellation)));
    pfElongation->WriteText(
        Text(ElongationText(place.elongationDeg, conditions.eastOfSun, separator)));
    pfMoon->WriteText(Text(
        MoonText(conditions.moonAngleDeg, conditions.moonIlluminatedFraction, separator)));
    // The text needs both the altitude and the twilight class, so it is written when both are
    // there.
    if (conditions.sunAltitudeDeg && conditions.twilight) {
      pfSunAltitude->WriteText(
          Text(SunAltitudeText(*conditions.sunAltitudeDeg, *conditions.twilight, separator)));
    }
  }
  pfPhaseAngle->WriteText(Text(DegreesText(place.phaseAngleDeg, separator)));
  pfV->WriteText(Text(MagnitudeText(place.magnitudeV, separator)));
  pfMotion->WriteText(
      Text(MotionText(place.motionArcsecPerMin * 60, place.motionPositionAngleDeg, separator)));
  if (place.azimuthDeg) pfAzimuth->WriteText(Text(DegreesText(*place.azimuthDeg, separator)));
  if (place.altitudeDeg) {
    // Signed, since an altitude may be below the horizon; the azimuth above goes without a sign.
    pfAltitude->WriteText(Text(DegreesText(*place.altitudeDeg, separator, true)));
  }
  if (result->nightEvents) {
    const NightEventTexts events =
        NightEventText(*result->nightEvents, [this](UtcInstant time) {
          return EventTimeWithLocalText(time, zone_).toStdString();
        });
    pfRises->WriteText(Text(events.rises));
    pfTransits->WriteText(Text(events.transits));
    pfSets->WriteText(Text(events.sets));
  }
  // Has to follow ClearFigures, which took the night off the plot and disabled its buttons.
  ShowPlot();
  lblBasis->setText(Text(result->basis) + QStringLiteral(". ") + kUncertaintyLeftOut);
  lblBasis->setAccessibleName(lblBasis->text());
}

}  // namespace mpcorb
