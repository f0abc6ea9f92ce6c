#include "tests/support/window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <string_view>

#include "fields/picture_field.h"

namespace mpcorb::testing {
namespace {

// Puts `value` at the 1-based position `start` of `line`.
void Place(std::string& line, std::size_t start, const std::string& value) {
  if (line.size() < start - 1 + value.size()) line.resize(start - 1 + value.size(), ' ');
  line.replace(start - 1, value.size(), value);
}

}  // namespace

std::string CatalogueLine(const LineColumns& columns) {
  std::string line(202, ' ');
  Place(line, 1, columns.number);
  Place(line, 9, columns.h);
  Place(line, 15, columns.g);
  Place(line, 21, columns.epoch);
  Place(line, 27, columns.meanAnom);
  Place(line, 38, columns.argPer);
  Place(line, 49, columns.ascNode);
  Place(line, 60, columns.orbInc);
  Place(line, 71, columns.orbEc);
  Place(line, 81, columns.dailyMo);
  Place(line, 93, columns.smAxis);
  Place(line, 175, columns.name);
  return line;
}

QString SharedDataFile(const QString& relative) {
  const QString path = QDir(QStringLiteral(MPCORB_SHARED_DATA_DIR)).filePath(relative);
  return QFileInfo::exists(path) ? path : QString();
}

TempFolder::TempFolder() {
  if (!dir_.isValid()) qFatal("cannot make a temporary folder");
}

QString TempFolder::Path(const QString& name) const { return dir_.filePath(name); }

QString TempFolder::Write(const QString& name, const QByteArray& bytes) const {
  const QString path = Path(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
  return path;
}

QString TempFolder::WriteLines(const QString& name, const std::vector<std::string>& lines) const {
  QByteArray bytes;
  for (const std::string& line : lines) {
    bytes.append(line.data(), static_cast<qsizetype>(line.size()));
    bytes.append('\n');
  }
  return Write(name, bytes);
}

BoxWatcher::BoxWatcher(std::function<void(const SeenBox&)> whileShown)
    : whileShown_(std::move(whileShown)) {
  connect(&poll_, &QTimer::timeout, this, &BoxWatcher::Look);
  poll_.start(5);
}

void BoxWatcher::Look() {
  auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  SeenBox seen{box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
               box->frameGeometry(), box->screen()->availableGeometry()};
  if (whileShown_) whileShown_(seen);
  seen_.push_back(std::move(seen));
  if (QAbstractButton* const ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->reject();
  }
}

QLineEdit& FileNameBox(QFileDialog& dialog) {
  auto* const box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (box == nullptr) qFatal("the file dialog has no file name box");
  return *box;
}

FileDialogDriver::FileDialogDriver(std::function<void(QFileDialog&)> answer)
    : answer_(std::move(answer)) {
  connect(&poll_, &QTimer::timeout, this, &FileDialogDriver::Look);
  poll_.start(5);
}

void FileDialogDriver::Look() {
  auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return;
  poll_.stop();
  seen_ = {dialog, dialog->windowTitle(), dialog->isModal(), dialog->directory().absolutePath(),
           FileNameBox(*dialog).text()};
  answer_(*dialog);
}

void Confirm(QFileDialog& dialog, const QString& path) {
  FileNameBox(dialog).setText(path);
  QDialog& asDialog = dialog;
  asDialog.accept();
}

void Cancel(QFileDialog& dialog, const QString& path) {
  FileNameBox(dialog).setText(path);
  dialog.reject();
}

std::unique_ptr<TForm1> OpenForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form.get())) qWarning("the window did not become active");
  return form;
}

QStringList DisplayedTexts(const TForm1& form) {
  QStringList texts;
  for (const PictureField* field : form.DisplayFields()) texts << field->text();
  return texts;
}

void PutRecords(TForm1& form, const std::vector<std::string>& lines, int shown) {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  form.SetRecords(RecordList::FromLines(views));
  form.ShowRecord(shown);
}

Qt::CursorShape PointerShape() {
  const QCursor* const pointer = QApplication::overrideCursor();
  return pointer == nullptr ? Qt::ArrowCursor : pointer->shape();
}

}  // namespace mpcorb::testing
