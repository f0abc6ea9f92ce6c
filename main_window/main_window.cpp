#include "main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>

#include <exception>
#include <optional>
#include <utility>

#include "catalogue/catalogue_loader.h"
#include "catalogue/failure_report.h"
#include "catalogue/record_suggestions.h"
#include "comparison/decimal_separator.h"
#include "comparison/locale_name_comparison.h"
#include "decoding/record_decoder.h"
#include "decoding/record_view.h"
#include "desktop/file_system_path.h"
#include "desktop/message_boxes.h"
#include "fields/field_table.h"
#include "fields/picture_field.h"
#include "main_window/search_suggestions.h"
#include "objects/objects_window.h"
#include "orbit/orbit_window.h"
#include "position/position_window.h"
#include "text/text.h"
#if defined(_WIN32)
#include "desktop/windows_file_dialog.h"
#endif

namespace mpcorb {
namespace {

// A dialog frame: title bar with the system menu and the close box, no
// minimise or maximise box; the fixed size keeps it from being resized.
constexpr Qt::WindowFlags kDialogFrame = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

// The name a field holds without the blanks and control characters around it:
// a pasted line break or tab names no file.
QString NameInField(const PictureField& field) {
  const QString text = field.ReadText();
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && text[first].unicode() <= u' ') ++first;
  while (end > first && text[end - 1].unicode() <= u' ') --end;
  return text.sliced(first, end - first);
}

// Failure texts are bytes of the core: ASCII messages and paths as the file
// system spells them.
QString FailureText(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class TForm1::CommandScope {
 public:
  explicit CommandScope(TForm1& form) : form_(form) { ++form_.runningCommands_; }
  ~CommandScope() {
    if (--form_.runningCommands_ > 0) return;
    std::optional<std::filesystem::path> requested = std::exchange(form_.requestedLoad_, {});
    if (form_.closeRequested_) {
      form_.closeRequested_ = false;
      QMetaObject::invokeMethod(&form_, [&form = form_] { form.close(); }, Qt::QueuedConnection);
    } else if (requested) {
      const auto load = [&form = form_, path = std::move(*requested)] {
        form.LoadNowOrAfterCommand(path);
      };
      QMetaObject::invokeMethod(&form_, load, Qt::QueuedConnection);
    }
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  TForm1& form_;
};

TForm1::TForm1(QWidget* parent) : QWidget(parent, kDialogFrame) {
  ReadRegionalSettings();
  CreateControls();
  FormCreate();
}

// The parts read the sky computation as they close, and Qt deletes children in
// the order they were made, the computation first: the parts go before it.
TForm1::~TForm1() {
  // Its worker reads the record list, which goes with the window.
  delete frmObjects;
  delete frmOrbit;
  delete frmPosition;
}

void TForm1::FormCreate() {
  records_ = RecordList();
  for (PictureField* field : DisplayFields()) field->WriteText(QString());
}

void TForm1::FormClose() {
  suggestions_->Close();
  if (frmObjects != nullptr) frmObjects->UseCatalogue(nullptr);
  records_.clear();
}

void TForm1::SetRecords(RecordList records) {
  if (CommandRunning()) return;
  suggestions_->Close();
  if (frmObjects != nullptr) frmObjects->UseCatalogue(nullptr);
  records_ = std::move(records);
  if (frmObjects != nullptr) frmObjects->UseCatalogue(&records_);
}

void TForm1::OvcAttachedButton1Click() {
  std::optional<std::string> failure;
  try {
    const std::optional<QString> chosen = AskForCatalogue();
    if (!chosen) return;
    lastConfirmedFile_ = *chosen;
    pfMPCOrb->WritePath(QDir::toNativeSeparators(lastConfirmedFile_));
  } catch (const std::exception& escaped) {
    failure = FailureReportText(escaped);
  }
  if (failure) ReportFailure(*failure);
}

std::optional<QString> TForm1::AskForCatalogue() {
  const std::optional<OfferedPath> offered = PathToOffer();
#if defined(_WIN32)
  if (QGuiApplication::platformName() == QStringLiteral("windows")) {
    if (!offered) return AskWindowsOpenDialog(*this, QString(), QString());
    if (offered->folder) return AskWindowsOpenDialog(*this, offered->path, QString());
    const QFileInfo file(offered->path);
    return AskWindowsOpenDialog(*this, file.absolutePath(), file.fileName());
  }
#endif
  QFileDialog& dialog = FileDialog();
  if (offered && offered->folder) {
    dialog.setDirectory(offered->path);
  } else if (offered) {
    dialog.selectFile(offered->path);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

std::optional<TForm1::OfferedPath> TForm1::PathToOffer() const {
  const QString inField = NameInField(*pfMPCOrb);
  const QFileInfo named(inField);
  if (!inField.isEmpty() && named.isDir()) return OfferedPath{named.absoluteFilePath(), true};
  // A file in an existing folder, there or not: the folder, with the name offered.
  if (!inField.isEmpty() && named.absoluteDir().exists()) {
    return OfferedPath{named.absoluteFilePath(), false};
  }
  if (!lastConfirmedFile_.isEmpty()) return OfferedPath{lastConfirmedFile_, false};
  return std::nullopt;
}

void TForm1::btnLoadClick() { Load(std::nullopt); }

void TForm1::Load(const std::optional<std::filesystem::path>& given) {
  const CommandScope command(*this);
  // The suggestions read the lines that a load replaces.
  suggestions_->Close();
  std::optional<std::string> failure;
  const auto pathToRead = [&] {
    return given ? *given : FileSystemPath(NameInField(*pfMPCOrb));
  };
  try {
    const std::filesystem::path path = pathToRead();
    if (path.empty()) return;
    // A typo, a folder or a device would otherwise look like a Load button that does nothing.
    if (!IsRegularFile(path)) {
      SetStatus(QStringLiteral("No such file"));
      return;
    }
    // A list of the objects reads the lines that go now; it answers anew once they are read.
    if (frmObjects != nullptr) frmObjects->UseCatalogue(nullptr);
    records_.clear();
    SetBusy(true);
    SetStatus(QStringLiteral("Loading..."));
    try {
      ProcessPendingEvents();
      // Events delivered just now may have changed the field: it names the file to read.
      MemoryBudget budget(AvailableMemory());
      records_ = LoadCatalogue(pathToRead(), budget);
      ShowRecord(0);
    } catch (const std::exception& escaped) {
      failure = FailureReportText(escaped);
      // The list is empty now; a record of the earlier file would be found nowhere.
      ShowRecord(-1);
    }
    if (frmObjects != nullptr) frmObjects->UseCatalogue(&records_);
    SetBusy(false);
    SetStatus(QStringLiteral("Done"));
    // A file that read well but held no record would otherwise look loaded.
    if (!failure && records_.empty()) {
      ShowPlainMessage(this, QStringLiteral("No MPCORB records in %1.")
                                 .arg(QDir::toNativeSeparators(ShownName(pathToRead()))));
    }
  } catch (const std::exception& escaped) {
    failure = FailureReportText(escaped);
  }
  if (failure) ReportFailure(*failure);
}

void TForm1::btnSearchClick() {
  const CommandScope command(*this);
  suggestions_->Close();
  std::optional<std::string> failure;
  try {
    // The field takes Latin-1 characters only, so every one is a catalogue byte.
    const QByteArray typed = pfSearch->ReadText().toLatin1();
    const std::string_view searchText = Trim(std::string_view(typed.constData(), typed.size()));
    if (searchText.empty()) {
      ShowPlainMessage(this, QStringLiteral("Enter a search value and try again"));
      return;
    }
    ShowRecord(-1);
    SetBusy(true);
    SetStatus(QStringLiteral("Searching..."));
    try {
      ProcessPendingEvents();
      const std::optional<std::size_t> found = FindRecord(records_, searchText, NamesEqual());
      if (found) {
        SetStatus(QStringLiteral("Match found"));
        ProcessPendingEvents();
        ShowRecord(static_cast<std::int64_t>(*found));
      } else {
        SetStatus(QStringLiteral("No match found"));
      }
    } catch (const std::exception& escaped) {
      failure = FailureReportText(escaped);
    }
    SetBusy(false);
    ProcessPendingEvents();
  } catch (const std::exception& escaped) {
    failure = FailureReportText(escaped);
  }
  if (failure) ReportFailure(*failure);
}

void TForm1::ShowSuggested(std::size_t index, const QString& searchText) {
  if (CommandRunning()) return;
  pfSearch->WriteText(searchText);
  SetStatus(QStringLiteral("Match found"));
  ShowRecord(static_cast<std::int64_t>(index));
}

void TForm1::ShowListed(std::size_t index) {
  if (index >= records_.size()) return;
  ShowSuggested(index, QString::fromLatin1(RefindingText(records_[index],
                                                         SuggestionScan::kSearchTextLength)));
}

void TForm1::ShowRecord(std::int64_t index) {
  const std::optional<std::string_view> line = LineAt(records_, index);
  const RecordView view = line ? DecodeLine(*line, decimalSeparator_) : RecordView{};
  const std::array<PictureField*, 12> fields = DisplayFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i]->WriteBytes(view.*kDisplayFieldRules[i].text);
  }
  ShowDetails(line ? std::optional<std::size_t>(static_cast<std::size_t>(index)) : std::nullopt);
}

void TForm1::SetStatus(const QString& text) { Panel1->setText(text); }

void TForm1::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void TForm1::ProcessPendingEvents() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadRegionalSettings();
  QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A running command still works on the record list; the window closes when it has ended.
  if (CommandRunning()) {
    closeRequested_ = true;
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TForm1::ReadRegionalSettings() { decimalSeparator_ = DecimalSeparatorOf(QLocale::system()); }

const NameComparison& TForm1::NamesEqual() {
  const QLocale locale = QLocale::system();
  if (!namesEqual_ || locale != comparisonLocale_) {
    namesEqual_ = MakeLocaleNameComparison(locale);
    comparisonLocale_ = locale;
  }
  return namesEqual_;
}

void TForm1::ReportFailure(const std::string& text) { ShowErrorBox(this, FailureText(text)); }

}  // namespace mpcorb
