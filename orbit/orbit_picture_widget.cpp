/*
 * Paints an orbit scene in the current framing and turns the wheel and keys into framing changes.
 * Scene and framing are held apart: SetScene replaces what is drawn along with the accessible
 * texts, SetFraming how it is seen, and both schedule a repaint. Without a scene the widget paints
 * a plain background and Picture gives a null image.
 */
#include "orbit/orbit_picture_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

#include "picture/orbit_description.h"

namespace mpcorb {
namespace {

// A wheel's notch, in eighths of a degree.
constexpr int kWheelStep = 120;

// Assistive tools take the picture for a picture, with its name and description.
QAccessibleInterface* MakeAccessiblePicture(const QString& className, QObject* object) {
  // Qt asks the factory about other classes too; a null answer leaves those to its other
  // factories.
  if (className != QLatin1StringView(OrbitPictureWidget::staticMetaObject.className())) {
    return nullptr;
  }
  // Qt's accessibility cache takes ownership of the interface.
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

}  // namespace

OrbitPictureWidget::OrbitPictureWidget(QWidget* parent) : QWidget(parent) {
  // A function's static is initialised once, so the first widget installs the factory and later
  // ones do not add it again.
  static const bool kInstalled = [] {
    QAccessible::installFactory(&MakeAccessiblePicture);
    return true;
  }();
  static_cast<void>(kInstalled);
  setObjectName(QStringLiteral("pbOrbit"));
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted by the picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Orbit"));
}

void OrbitPictureWidget::SetScene(std::optional<OrbitScene> scene, QChar decimalSeparator) {
  scene_ = std::move(scene);
  if (scene_) {
    setAccessibleName(OrbitAccessibleName(*scene_));
    setAccessibleDescription(OrbitDescription(*scene_, decimalSeparator));
  } else {
    setAccessibleName(QStringLiteral("Orbit"));
    setAccessibleDescription(QString());
  }
  update();
}

void OrbitPictureWidget::SetFraming(const OrbitFraming& framing) {
  framing_ = framing;
  update();
  Q_EMIT FramingChanged();
}

void OrbitPictureWidget::ZoomIn() { SetFraming(framing_.ZoomedIn()); }

void OrbitPictureWidget::ZoomOut() { SetFraming(framing_.ZoomedOut()); }

QImage OrbitPictureWidget::Picture() {
  if (!scene_) return {};
  return picture_.Render(size(), devicePixelRatioF(), *scene_, framing_, OrbitColoursOf(palette()),
                         OrbitCaption::kWhole, font());
}

QPointF OrbitPictureWidget::ScreenPoint(const Vector3& positionAu) {
  if (!scene_) return {};
  return picture_.ScreenPoint(positionAu, *scene_, framing_, QSizeF(size()));
}

void OrbitPictureWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (!scene_) {
    // Qt erases nothing before an opaque widget paints, so the empty state has to fill the whole
    // rectangle itself.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    return;
  }
  picture_.Paint(painter, QSizeF(size()), *scene_, framing_, OrbitColoursOf(palette()));
}

void OrbitPictureWidget::wheelEvent(QWheelEvent* event) {
  // Fine wheels send less than a notch at a time, so the rest is carried over: 50, 50 and 50 make
  // 150, one step in with 30 left.
  pendingWheelAngle_ += event->angleDelta().y();
  while (pendingWheelAngle_ >= kWheelStep) {
    pendingWheelAngle_ -= kWheelStep;
    framing_ = framing_.ZoomedIn();
  }
  while (pendingWheelAngle_ <= -kWheelStep) {
    pendingWheelAngle_ += kWheelStep;
    framing_ = framing_.ZoomedOut();
  }
  // The loops change framing_ directly, so several notches in one event give one repaint and one
  // signal.
  SetFraming(framing_);
  event->accept();
}

void OrbitPictureWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      ZoomIn();
      return;
    case Qt::Key_Minus:
      ZoomOut();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace mpcorb
