#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/kept_choices.h"
#include "catalogue/record_search.h"
#include "decoding/record_list.h"

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QFileDialog;
class QLabel;
class QPushButton;
class QShortcut;

namespace mpcorb {

class DetailsPanel;
class ObjectsWindow;
class OrbitWindow;
class PictureField;
class PositionWindow;
class SearchSuggestions;
class SkyComputation;

// The viewer's only window: the catalogue file, the Load and Search commands,
// the twelve values of the record shown and a status line. The controls and
// handlers are public, as on a designer-made form, so that tests and the
// benchmark can drive the window as a user would.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The controls, owned by the window, in the order of their declaration on the form.
  PictureField* pfMPCOrb = nullptr;
  QLabel* pfMPCOrbLabel1 = nullptr;
  QPushButton* OvcAttachedButton1 = nullptr;
  // Made when the small button is first clicked, and kept while the window lives.
  QFileDialog* odlgMPCORB = nullptr;
  QPushButton* btnLoad = nullptr;
  PictureField* pfSearch = nullptr;
  QLabel* pfSearchLabel1 = nullptr;
  QPushButton* btnSearch = nullptr;
  PictureField* pfNumber = nullptr;
  QLabel* OvcPictureField1Label1 = nullptr;
  PictureField* pfName = nullptr;
  QLabel* OvcAttachedLabel1 = nullptr;
  PictureField* pfH = nullptr;
  QLabel* OvcAttachedLabel2 = nullptr;
  PictureField* pfG = nullptr;
  QLabel* OvcAttachedLabel3 = nullptr;
  PictureField* pfMeanAnom = nullptr;
  QLabel* OvcAttachedLabel4 = nullptr;
  PictureField* pfArgPer = nullptr;
  QLabel* OvcAttachedLabel5 = nullptr;
  PictureField* pfAscNode = nullptr;
  QLabel* OvcAttachedLabel6 = nullptr;
  PictureField* pfOrbInc = nullptr;
  QLabel* OvcAttachedLabel7 = nullptr;
  PictureField* pfOrbEc = nullptr;
  QLabel* OvcAttachedLabel8 = nullptr;
  PictureField* pfSMAxis = nullptr;
  QLabel* OvcAttachedLabel9 = nullptr;
  PictureField* pfDailyMo = nullptr;
  QLabel* OvcAttachedLabel10 = nullptr;
  PictureField* pfOscDate = nullptr;
  QLabel* OvcAttachedLabel11 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLabel* Panel1 = nullptr;
  // Beyond the twelve values: the More button, the panel of the record's
  // further texts it opens, and the two copy commands of the panel's buttons
  // and the window's context menu, enabled while a record is shown.
  QPushButton* btnMore = nullptr;
  DetailsPanel* pnlDetails = nullptr;
  QAction* actCopyLine = nullptr;
  QAction* actCopyValues = nullptr;
  // The Position part, made when the panel's Position... button is first
  // clicked and kept, with the site typed into it, while the window lives.
  PositionWindow* frmPosition = nullptr;
  // The Orbit part, made when the panel's Orbit... button is first clicked.
  OrbitWindow* frmOrbit = nullptr;
  // Ctrl+P and Ctrl+O open the two parts with the panel open or closed; they
  // and the panel's buttons are enabled while a record is shown.
  QShortcut* keyPosition = nullptr;
  QShortcut* keyOrbit = nullptr;
  // The Objects part, made when Ctrl+L is first pressed or the panel's
  // Objects... button first clicked.
  ObjectsWindow* frmObjects = nullptr;

  // The handlers.
  void OvcAttachedButton1Click();
  void btnLoadClick();
  void FormCreate();
  void FormClose();
  void btnSearchClick();
  // Opens the panel, widening the window to the right, or closes it.
  void btnMoreClick();
  // The record's catalogue line as the file holds it, without its line break.
  void CopyLineClick();
  // Each caption and text of the twelve fields and the panel, one a line, in
  // window order, TAB between them.
  void CopyValuesClick();
  // Opens the Position part, or brings it to the front.
  void btnPositionClick();
  // Opens the Orbit part, or brings it to the front.
  void btnOrbitClick();
  // Opens the Objects part, or brings it to the front.
  void btnObjectsClick();
  // Line `index`, chosen from a list of objects, shown as a search for it
  // shows it: its search text in pfSearch, "Match found", the record.
  void ShowListed(std::size_t index);
  // The site given at start, which the Position part reads as if typed, in
  // place of the site kept, for this run.
  void SetStartSite(const QString& text);
  // Where the site and time zone the user sets in the Position part are kept
  // between runs, and read from when the part opens; without it, as in tests,
  // nothing is kept.
  void KeepChoicesIn(KeptChoices kept);

  // Opens a catalogue as a path given at start or a dropped file does: shows
  // `path` in pfMPCOrb, as much of it as the field holds, scrolled to the file's
  // name, and from the event loop, once no other command runs, runs the Load
  // command on `path` exactly as given. A later click on Load reads the field.
  void OpenFile(std::filesystem::path path);

  // Line `index` of the record list in the display fields; an index outside
  // the list empties them. Never fails. The index is 64-bit so that a match
  // beyond line 2^31 of a very large file still shows.
  void ShowRecord(std::int64_t index);
  void SetStatus(const QString& text);
  void SetBusy(bool busy);
  // Delivers the pending events but no user input: repaints show, while
  // clicks and keys given meanwhile wait until the running command has ended.
  void ProcessPendingEvents();

  // The twelve display fields in the order of the field table (viewer/field_table.h).
  std::array<PictureField*, 12> DisplayFields() const;

  // The loaded lines. SetRecords puts a list in place as a load would, without
  // a file, for tests and tools; it is refused while a command runs.
  const RecordList& Records() const noexcept { return records_; }
  void SetRecords(RecordList records);

  bool CommandRunning() const noexcept { return runningCommands_ > 0; }
  // The list of objects that opens under pfSearch as the user types.
  SearchSuggestions& Suggestions() const noexcept { return *suggestions_; }
  bool DetailsOpen() const;
  // The place in the sky of the record shown, which the parts that show it share.
  SkyComputation& Sky() const noexcept { return *sky_; }
  // The decimal separator of the user's locale, used in the epoch's Julian date.
  char DecimalSeparator() const noexcept { return decimalSeparator_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Marks a command as running from its start to its very end, failure report
  // included, and carries out a close request that came meanwhile.
  class CommandScope;

  void CreateControls();
  // odlgMPCORB, made when first asked for.
  QFileDialog& FileDialog();
  // The Load command on `given`, a path from outside the window, or else on the
  // path in pfMPCOrb.
  void Load(const std::optional<std::filesystem::path>& given);
  // Shows line `index`, chosen from the suggestions; `searchText` goes into pfSearch.
  void ShowSuggested(std::size_t index, const QString& searchText);
  void CreateDetailsControls();
  // The panel and the copy commands follow the record ShowRecord shows, or none.
  void ShowDetails(std::optional<std::size_t> shownIndex);
  // The site given at start or else the one kept, and the zone kept, to the
  // Position part just made.
  void ApplyKeptChoices();
  // The site and zone kept, each empty where the file's text reads as none.
  KeptChoices::Values KeptValues() const;
  // After a write of a kept choice: its failure said once.
  void Keep(bool written);
  // The keys and buttons that open the Position and Orbit parts.
  void EnableParts(bool recordShown);
  void ReadRegionalSettings();
  const NameComparison& NamesEqual();
  void ReportFailure(const std::string& text);
  // Loads `path` now, or where a command runs, once it has ended.
  void LoadNowOrAfterCommand(const std::filesystem::path& path);
  // The Open dialog (Windows' own on the windows platform, else odlgMPCORB),
  // opened at PathToOffer(): the path confirmed, or nothing where cancelled.
  std::optional<QString> AskForCatalogue();
  // What the Open dialog offers as it opens: the path in pfMPCOrb where it names
  // a folder or a file in an existing folder, else the file confirmed last.
  struct OfferedPath {
    QString path;
    bool folder = false;
  };
  std::optional<OfferedPath> PathToOffer() const;

  RecordList records_;
  SearchSuggestions* suggestions_ = nullptr;
  SkyComputation* sky_ = nullptr;
  QString startSite_;
  std::optional<KeptChoices> kept_;
  // A file that cannot be written is said once a run.
  bool notKeptSaid_ = false;
  char decimalSeparator_ = '.';
  QLocale comparisonLocale_;
  NameComparison namesEqual_;
  int runningCommands_ = 0;
  bool closeRequested_ = false;
  // A path opened while a command ran, loaded once it has ended.
  std::optional<std::filesystem::path> requestedLoad_;
  QString lastConfirmedFile_;
};

}  // namespace mpcorb
