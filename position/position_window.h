#pragma once

#include <QString>
#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QFileDialog;
class QHideEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace mpcorb {

class AltitudePlotWidget;
class PictureField;
class PositionTable;
class SkyComputation;

// The Position part: the place in the sky of the object shown in the main
// window, at a time the user types, from the sky computation the main window
// owns. It follows the record shown and the computation's time while it is
// open; every figure is read-only and named by its caption, and a time, site or
// record the model cannot serve clears the figures and says why. With a site it
// plots the object's altitude through the night. It writes nothing but the
// table's CSV and the plot's PNG, to files the user names.
class PositionWindow : public QWidget {
  Q_OBJECT

 public:
  // `decimalSeparator` gives the user's separator at the moment a figure is written.
  PositionWindow(SkyComputation& sky, std::function<char()> decimalSeparator, QWidget* parent);
  ~PositionWindow() override;

  PositionWindow(const PositionWindow&) = delete;
  PositionWindow& operator=(const PositionWindow&) = delete;

  // The controls, as on a designer-made form, so tests can drive them.
  PictureField* pfTime = nullptr;
  QPushButton* btnNow = nullptr;
  PictureField* pfLocalTime = nullptr;
  PictureField* pfSite = nullptr;
  PictureField* pfZone = nullptr;
  QCheckBox* chkTwoBody = nullptr;
  PictureField* pfObject = nullptr;
  PictureField* pfRA = nullptr;
  PictureField* pfDec = nullptr;
  PictureField* pfConstellation = nullptr;
  PictureField* pfDistance = nullptr;
  PictureField* pfSunDistance = nullptr;
  PictureField* pfElongation = nullptr;
  PictureField* pfPhaseAngle = nullptr;
  PictureField* pfV = nullptr;
  PictureField* pfMotion = nullptr;
  PictureField* pfMoon = nullptr;
  PictureField* pfAzimuth = nullptr;
  PictureField* pfAltitude = nullptr;
  PictureField* pfSunAltitude = nullptr;
  PictureField* pfRises = nullptr;
  PictureField* pfTransits = nullptr;
  PictureField* pfSets = nullptr;
  QLabel* lblMessage = nullptr;
  QLabel* lblBasis = nullptr;
  QLabel* lblKept = nullptr;  // shown where the choices cannot be kept
  PositionTable* table = nullptr;
  // The altitude plot, with a site.
  QWidget* grpAltitude = nullptr;
  AltitudePlotWidget* pbAltitude = nullptr;
  QPushButton* btnSavePlot = nullptr;
  QPushButton* btnCopyPlot = nullptr;
  // Made when Save plot... is first clicked, and kept while the window lives.
  QFileDialog* dlgSavePlot = nullptr;

  // Return in the time field: the place at the time typed, or a message.
  void TimeEntered();
  // The Now button: the place at this second.
  void NowClick();
  // Return in the site field: the site typed, none where it is empty, or a
  // message, the last good site kept.
  void SiteEntered();
  // Return in the time zone field: the zone named, the system's where it is
  // empty, or a message, the last good zone kept.
  void ZoneEntered();
  void TwoBodyToggled(bool twoBody);
  // Save plot...: the altitude plot as PNG to a file the user names.
  void SavePlotClick();
  // Writes the plot shown to `path` as PNG; a failure is reported in a box.
  bool SavePlotTo(const QString& path);
  // Copy plot: the altitude plot to the clipboard.
  void CopyPlotClick();

  // The site text given at start, read as if typed once the part opens.
  void SetSiteText(const QString& text);
  // The time zone's name given at start, read as if typed once the part opens.
  void SetZoneText(const QString& text);
  const QTimeZone& TimeZone() const noexcept { return zone_; }
  // Says, until the window goes, that the site and zone cannot be kept.
  void SayNotKept(const QString& text);

 Q_SIGNALS:
  // The user set a site (its text as typed, empty for none) or a zone (its
  // name, empty for the system's): what is kept for the next run.
  void SiteChosen(const QString& text);
  void TimeZoneChosen(const QString& name);

 public:

  // The figures' fields in the part's order, the site's last.
  std::vector<PictureField*> Figures() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void CreateControls();
  void ShowResult();
  void ShowComputing();
  void ClearFigures();
  void ShowMessage(const QString& text);
  void ShowSiteRows(bool shown);
  void ShowLocalTime();
  void ShowPlot();
  // The site or zone field's text read, without a word to the settings.
  void ApplySite();
  bool ApplyZone();

  SkyComputation& sky_;
  std::function<char()> decimalSeparator_;
  bool viewing_ = false;
  // A time text that is no time: results of the time before are not shown.
  bool timeRefused_ = false;
  bool siteRefused_ = false;
  QString siteReason_;
  bool zoneRefused_ = false;
  QTimeZone zone_ = QTimeZone::systemTimeZone();
};

}  // namespace mpcorb
