#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <optional>

#include "picture/orbit_picture.h"
#include "picture/orbit_scene.h"

class QKeyEvent;
class QPaintEvent;
class QWheelEvent;

namespace mpcorb {

// The widget the orbit picture is painted in: the scene it is given, framed
// as the user asks, in the widget's palette. The wheel and + and - zoom about
// the Sun. Screen readers read the picture's name and description.
class OrbitPictureWidget : public QWidget {
  Q_OBJECT

 public:
  explicit OrbitPictureWidget(QWidget* parent);

  // The scene to draw, or none for an empty picture.
  void SetScene(std::optional<OrbitScene> scene, QChar decimalSeparator);
  const std::optional<OrbitScene>& Scene() const noexcept { return scene_; }

  void SetFraming(const OrbitFraming& framing);
  const OrbitFraming& Framing() const noexcept { return framing_; }
  void ZoomIn();
  void ZoomOut();

  // The picture as the widget shows it, at the screen's pixel ratio, with the
  // whole caption, as it is saved and copied; a null image where there is no scene.
  QImage Picture();
  // Where a heliocentric point is drawn in the widget.
  QPointF ScreenPoint(const Vector3& positionAu);

  QSize sizeHint() const override { return {640, 480}; }
  QSize minimumSizeHint() const override { return {240, 180}; }

 Q_SIGNALS:
  void FramingChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  OrbitPicture picture_;
  std::optional<OrbitScene> scene_;
  OrbitFraming framing_;
  // The wheel's eighths of a degree not yet turned into a zoom step.
  int pendingWheelAngle_ = 0;
};

}  // namespace mpcorb
