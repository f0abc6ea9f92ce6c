#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QFileDialog;
class QHideEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QStackedWidget;

namespace mpcorb {

class OrbitPictureWidget;
class SkyComputation;

// The Orbit part: the object shown in the main window on its orbit among the
// planets at the sky computation's time, seen from the north of the ecliptic or
// edge-on. It follows the record shown and the time chosen in the Position part
// while it is open; a record with no elliptic orbit gets the reason in place of
// the picture. It writes nothing but the picture, as PNG, to a file the user names.
class OrbitWindow : public QWidget {
  Q_OBJECT

 public:
  // `decimalSeparator` gives the user's separator at the moment the words are written.
  OrbitWindow(SkyComputation& sky, std::function<char()> decimalSeparator, QWidget* parent);
  ~OrbitWindow() override;

  OrbitWindow(const OrbitWindow&) = delete;
  OrbitWindow& operator=(const OrbitWindow&) = delete;

  // The controls, as on a designer-made form, so tests can drive them.
  QRadioButton* rbFromNorth = nullptr;
  QRadioButton* rbEdgeOn = nullptr;
  QRadioButton* rbWholeOrbit = nullptr;
  QRadioButton* rbInnerPlanets = nullptr;
  QPushButton* btnZoomIn = nullptr;
  QPushButton* btnZoomOut = nullptr;
  QStackedWidget* stkPicture = nullptr;
  OrbitPictureWidget* pbOrbit = nullptr;
  QLabel* lblNoPicture = nullptr;
  QLabel* lblTime = nullptr;
  QPushButton* btnSavePicture = nullptr;
  QPushButton* btnCopyPicture = nullptr;
  // Made when Save picture... is first clicked, and kept while the window lives.
  QFileDialog* dlgSavePicture = nullptr;

  // Save picture...: the picture as PNG to a file the user names.
  void SavePictureClick();
  // Writes the picture shown to `path` as PNG; a failure is reported in a box.
  bool SavePictureTo(const QString& path);
  // Copy picture: the picture shown to the clipboard.
  void CopyPictureClick();

  // Whether the picture is shown (a result with an elliptic orbit has come).
  bool PictureShown() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void CreateControls();
  void ShowResult();
  void ShowNoPicture(const QString& reason);
  void FramingChosen();
  void Refit();

  // The main window's, which outlives this part: it deletes its parts before
  // the computation they read.
  SkyComputation& sky_;
  std::function<char()> decimalSeparator_;
  bool viewing_ = false;
};

}  // namespace mpcorb
