#include "desktop/message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace mpcorb {
namespace {

// Qt centres a box on its parent window; this one goes to the centre of the
// screen, once its size is known, just before it appears.
class ScreenCentredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QWidget* const owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* const screen = owner != nullptr ? owner->screen() : this->screen();
    if (screen == nullptr) return;
    // The box's own frame is not known before it is shown; the window's frame is
    // the one it will get. The box exists on the screen already, so the client
    // area is placed: the window manager keeps it there and adds the frame around.
    const QWindow* const ownerWindow = owner != nullptr ? owner->windowHandle() : nullptr;
    const QMargins margins = ownerWindow != nullptr ? ownerWindow->frameMargins() : QMargins();
    QRect frame = geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    setGeometry(frame.marginsRemoved(margins));
  }
};

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  ScreenCentredBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
  // Failure texts carry file paths, which may hold anything but must show as written.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  ShowBox(parent, QMessageBox::Critical, text);
}

void ShowPlainMessage(QWidget* parent, const QString& text) {
  ShowBox(parent, QMessageBox::NoIcon, text);
}

}  // namespace mpcorb
