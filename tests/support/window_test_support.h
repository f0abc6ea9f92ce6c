#pragma once

// What the window tests share: catalogue lines built column by column, files in
// a temporary folder, and watchers that answer the modal boxes and the file
// dialog the window opens.
#include <QByteArray>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_window/main_window.h"

namespace mpcorb::testing {

// The columns of one catalogue line that the window shows, as the MPC lays them
// out; the defaults are a numbered object with the epoch K0536 (2453435.5).
struct LineColumns {
  std::string number = "00001";
  std::string h = "3.52";
  std::string g = "0.15";
  std::string epoch = "K0536";
  std::string meanAnom = "145.12345";
  std::string argPer = "73.45678";
  std::string ascNode = "80.31234";
  std::string orbInc = "10.59012";
  std::string orbEc = "0.0785432";
  std::string dailyMo = "0.21412345";
  std::string smAxis = "2.7661234";
  std::string name = "Examplia";
};

// A 202-character line with each value at its columns.
std::string CatalogueLine(const LineColumns& columns);

// The real excerpt `relative` below the shared data folder, or an empty path
// where it is absent.
QString SharedDataFile(const QString& relative);

// A temporary folder for the files of one test; removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  // Writes `bytes` to `name` in the folder and returns the file's full path.
  QString Write(const QString& name, const QByteArray& bytes) const;
  // Lines joined with LF, each one ended.
  QString WriteLines(const QString& name, const std::vector<std::string>& lines) const;
  QString Path(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

// One modal message box as the user saw it.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Where it stood, frame included, and the available area of its screen.
  QRect frame;
  QRect screenArea;
};

// Answers every modal message box that opens while it lives with its OK button,
// as a user would, and keeps what each showed. `whileShown` runs while a box is
// up, so a test can look at the window behind it.
class BoxWatcher : public QObject {
 public:
  explicit BoxWatcher(std::function<void(const SeenBox&)> whileShown = {});
  const std::vector<SeenBox>& Seen() const noexcept { return seen_; }

 private:
  void Look();

  QTimer poll_;
  std::function<void(const SeenBox&)> whileShown_;
  std::vector<SeenBox> seen_;
};

// The file dialog as a test found it, and what it did with it.
struct SeenDialog {
  QFileDialog* dialog = nullptr;
  QString title;
  bool modal = false;
  // Where it opened and the name its file name box offered.
  QString folder;
  QString offeredName;
};

// The file name box of Qt's file dialog, where the user types a name or a path.
QLineEdit& FileNameBox(QFileDialog& dialog);

// Waits for the file dialog to come up, notes how it looks and answers it.
class FileDialogDriver : public QObject {
 public:
  explicit FileDialogDriver(std::function<void(QFileDialog&)> answer);
  const SeenDialog& Seen() const { return seen_; }

 private:
  void Look();

  QTimer poll_;
  std::function<void(QFileDialog&)> answer_;
  SeenDialog seen_;
};

// Types `path` into the dialog's file name box and presses Open.
void Confirm(QFileDialog& dialog, const QString& path);

// Types `path` into the file name box and cancels.
void Cancel(QFileDialog& dialog, const QString& path);

// A window shown on the screen and made active, as at program start.
std::unique_ptr<TForm1> OpenForm();

// The texts of the twelve display fields, in window order.
QStringList DisplayedTexts(const TForm1& form);

// A list in the window made of `lines`, with line `shown` shown.
void PutRecords(TForm1& form, const std::vector<std::string>& lines, int shown = 0);

// The shape of the application's override pointer, or Qt::ArrowCursor when none is set.
Qt::CursorShape PointerShape();

}  // namespace mpcorb::testing
