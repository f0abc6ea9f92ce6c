// Opening a catalogue named from outside the window: a path given at start,
// or a file dropped on the window from a file manager.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>

#include <optional>
#include <utility>

#include "desktop/file_system_path.h"
#include "fields/picture_field.h"
#include "main_window/main_window.h"

namespace mpcorb {
namespace {

// The one local file a drag carries; several files, a remote URL and plain
// text name none.
std::optional<std::filesystem::path> DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
  std::filesystem::path path = LocalFilePath(urls.first());
  if (path.empty()) return std::nullopt;
  return path;
}

// Takes the drag where it carries one file and no command runs, so that the
// drag cursor tells the user before the drop whether the window will take it.
// The file is read where it lies: a drag that offers only to move it is
// refused, and any other is taken as a copy, so that no file manager removes
// the file after the drop. Gives the file where the drag is taken.
std::optional<std::filesystem::path> AnswerDrag(QDropEvent& event, bool commandRunning) {
  std::optional<std::filesystem::path> file = DraggedFile(event.mimeData());
  if (commandRunning || !file || !event.possibleActions().testFlag(Qt::CopyAction)) {
    event.ignore();
    return std::nullopt;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return file;
}

}  // namespace

void TForm1::OpenFile(std::filesystem::path path) {
  pfMPCOrb->WritePath(ShownName(path));
  // From the event loop, so that the window is up and the drop has ended first.
  QMetaObject::invokeMethod(
      this, [this, path = std::move(path)] { LoadNowOrAfterCommand(path); },
      Qt::QueuedConnection);
}

void TForm1::LoadNowOrAfterCommand(const std::filesystem::path& path) {
  // Reached while a command delivers pending events, the load waits until that
  // command has ended, as a click given meanwhile would.
  if (CommandRunning()) {
    requestedLoad_ = path;
    return;
  }
  Load(path);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(*event, CommandRunning()); }

void TForm1::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(*event, CommandRunning()); }

void TForm1::dropEvent(QDropEvent* event) {
  if (std::optional<std::filesystem::path> path = AnswerDrag(*event, CommandRunning())) {
    OpenFile(std::move(*path));
  }
}

}  // namespace mpcorb
