#pragma once

#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <optional>
#include <vector>

#include "catalogue/record_suggestions.h"
#include "decoding/record_list.h"

class QEvent;

namespace mpcorb {

class PictureField;

// The list that opens under the search field as the user types: the first
// objects the text would lead to (SuggestionScan), found in slices of a few
// milliseconds between the window's events, so that no key press waits for a
// scan of the catalogue. Down and Up choose an entry, Return or a click shows
// it, Esc closes the list; the keyboard focus stays in the field throughout.
// The list closes when the field loses the focus and when its window moves or
// is left, and it reads `records`, which the window keeps for as long as it
// lives: the window closes the list before it changes them.
class SearchSuggestions : public QObject {
  Q_OBJECT

 public:
  SearchSuggestions(PictureField& field, const RecordList& records);
  ~SearchSuggestions() override;

  SearchSuggestions(const SearchSuggestions&) = delete;
  SearchSuggestions& operator=(const SearchSuggestions&) = delete;

  // The list, for tests and assistive tools; a window of its own under the field.
  QListWidget* List() const noexcept { return list_; }
  bool IsOpen() const;
  // Whether a scan is under way: its entries may still grow.
  bool Scanning() const noexcept { return scan_.has_value(); }
  // Hides the list and drops its scan.
  void Close();

 Q_SIGNALS:
  // The user chose the entry for line `index`; `searchText` finds it again.
  void Chosen(std::size_t index, const QString& searchText);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartScan();
  void ScanSlice();
  void ShowFound();
  void Choose(int row);
  // Whether a key press in the field was the list's: moving, choosing, closing.
  bool HandleKey(int key);

  PictureField& field_;
  const RecordList& records_;
  // Owned by the field's window, which may delete it first as it closes.
  QPointer<QListWidget> list_;
  std::optional<SuggestionScan> scan_;
  std::vector<std::size_t> indices_;   // the line of each entry
  std::vector<QString> searchTexts_;  // the text that finds each entry's line again
  QTimer slices_;
};

}  // namespace mpcorb
