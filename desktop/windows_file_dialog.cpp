// The dialogs through their COM interfaces, as Qt's own windows platform shows
// them, but without QFileDialog, which reads and writes its state in the registry.
#include "desktop/windows_file_dialog.h"

#include <windows.h>

#include <shobjidl.h>

#include <QDir>
#include <QWidget>

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace mpcorb {
namespace {

// A COM interface pointer, released as it goes out of scope.
template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;

  void** Out() { return reinterpret_cast<void**>(&pointer_); }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

// COM for this thread while it lives. Qt's windows platform has usually
// initialised it already, which is then only counted once more.
class ComScope {
 public:
  ComScope()
      : initialised_(SUCCEEDED(
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComScope() {
    if (initialised_) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_;
};

std::wstring Wide(const QString& text) { return text.toStdWString(); }

void Require(HRESULT result) {
  if (FAILED(result)) throw std::runtime_error("the file dialog cannot be shown");
}

void SetNameFilters(IFileDialog& dialog, std::span<const NameFilter> nameFilters) {
  std::vector<std::wstring> texts;  // the filters point into these
  texts.reserve(2 * nameFilters.size());
  std::vector<COMDLG_FILTERSPEC> filters;
  for (const NameFilter& filter : nameFilters) {
    const QString patterns = QString::fromLatin1(filter.patterns);
    texts.push_back(
        Wide(QStringLiteral("%1 (%2)").arg(QLatin1StringView(filter.caption), patterns)));
    texts.push_back(Wide(QString(patterns).replace(u' ', u';')));
    filters.push_back({texts[texts.size() - 2].c_str(), texts.back().c_str()});
  }
  Require(dialog.SetFileTypes(static_cast<UINT>(filters.size()), filters.data()));
}

// Shows the dialog over the owner's window: the path confirmed, or nothing.
std::optional<QString> ShowFor(IFileDialog& dialog, QWidget& owner) {
  const HRESULT shown = dialog.Show(reinterpret_cast<HWND>(owner.window()->winId()));
  if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::nullopt;
  Require(shown);
  ComPointer<IShellItem> chosen;
  Require(dialog.GetResult(reinterpret_cast<IShellItem**>(chosen.Out())));
  PWSTR path = nullptr;
  Require(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path));
  const QString confirmed = QString::fromWCharArray(path);
  ::CoTaskMemFree(path);
  return QDir::fromNativeSeparators(confirmed);
}

}  // namespace

std::optional<QString> AskWindowsOpenDialog(QWidget& owner, const QString& folder,
                                            const QString& fileName) {
  const ComScope com;
  ComPointer<IFileOpenDialog> dialog;
  Require(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IFileOpenDialog, dialog.Out()));
  FILEOPENDIALOGOPTIONS options = 0;
  Require(dialog->GetOptions(&options));
  // Any name in an existing folder may be confirmed, as in Qt's dialog: one that
  // names no file loads nothing. The working folder stays, and the file is not
  // added to the user's recent documents, which would write a link there.
  options &= ~static_cast<FILEOPENDIALOGOPTIONS>(FOS_FILEMUSTEXIST);
  options |= FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_DONTADDTORECENT;
  Require(dialog->SetOptions(options));

  SetNameFilters(*dialog.get(), kCatalogueNameFilters);

  if (!folder.isEmpty()) {
    ComPointer<IShellItem> place;
    // A folder the shell cannot name leaves the dialog where it would open anyway.
    if (SUCCEEDED(::SHCreateItemFromParsingName(Wide(QDir::toNativeSeparators(folder)).c_str(),
                                                nullptr, IID_IShellItem, place.Out()))) {
      Require(dialog->SetFolder(place.get()));
    }
  }
  if (!fileName.isEmpty()) Require(dialog->SetFileName(Wide(fileName).c_str()));

  return ShowFor(*dialog.get(), owner);
}

std::optional<QString> AskWindowsSaveDialog(QWidget& owner, const QString& title,
                                            std::span<const NameFilter> filters,
                                            const QString& defaultSuffix,
                                            const QString& fileName) {
  const ComScope com;
  ComPointer<IFileSaveDialog> dialog;
  Require(::CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IFileSaveDialog, dialog.Out()));
  FILEOPENDIALOGOPTIONS options = 0;
  Require(dialog->GetOptions(&options));
  // The working folder stays, and the file is not added to the user's recent
  // documents, which would write a link there.
  options |= FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR |
             FOS_DONTADDTORECENT;
  Require(dialog->SetOptions(options));
  Require(dialog->SetTitle(Wide(title).c_str()));
  SetNameFilters(*dialog.get(), filters);
  Require(dialog->SetDefaultExtension(Wide(defaultSuffix).c_str()));
  if (!fileName.isEmpty()) Require(dialog->SetFileName(Wide(fileName).c_str()));
  return ShowFor(*dialog.get(), owner);
}

}  // namespace mpcorb
