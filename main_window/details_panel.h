#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPushButton;
class QShowEvent;

namespace mpcorb {

class PictureField;
class RecordList;
struct RecordDetails;

// The epoch's date as the panel shows it: followed by how far it lies from
// today, `daysSinceEpoch` being today's day number less the epoch's
// ("2019-04-27, 605 days ago", "..., in 12 days", "..., today").
QString EpochWithDistance(std::string_view date, std::int64_t daysSinceEpoch);

// The panel that widens the window to the right: the seventeen further texts of
// the record shown, each in a read-only field with its caption, and at its
// foot the Position... button and the two copy buttons. It decodes the record
// only while it is on the screen: when it opens, or when a record is shown
// while it is open.
class DetailsPanel : public QWidget {
  Q_OBJECT

 public:
  // The panel's width; its height is the window's, less the status line.
  static constexpr int kWidth = 346;

  explicit DetailsPanel(QWidget* parent);

  // The record on display: line `index` of `records`, or none. The panel keeps
  // where the line is, not a copy of it, so that a record of any length takes
  // no memory beside the list: `records` must outlive the panel, and a record
  // must be shown again after the list changes. Its texts are read once the
  // panel is on the screen, with `decimalSeparator` in its numbers.
  void ShowRecord(const RecordList& records, std::optional<std::size_t> index,
                  char decimalSeparator);
  // The line of the record on display, byte for byte, read from its list; none
  // where no record is shown or the list no longer reaches it.
  std::optional<std::string_view> Line() const noexcept;

  // Each caption and the text under it, in the panel's order, as the panel
  // shows them for the record on display, whether the panel is open or not.
  std::vector<std::pair<QString, QString>> CaptionsAndTexts();

  // The fields in the panel's order.
  const std::array<PictureField*, 17>& Fields() const noexcept { return fields_; }

  // Opens the Position part for the record on display.
  QPushButton* btnPosition = nullptr;
  // Opens the Orbit picture of the record on display.
  QPushButton* btnOrbit = nullptr;
  // Opens the list of the catalogue's objects.
  QPushButton* btnObjects = nullptr;
  QPushButton* btnCopyLine = nullptr;
  QPushButton* btnCopyValues = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Writes the record's texts into the fields where they are not there yet.
  void Refresh();
  PictureField& FieldOf(std::string RecordDetails::*text) const;

  std::array<PictureField*, 17> fields_{};
  const RecordList* records_ = nullptr;
  std::optional<std::size_t> index_;
  char decimalSeparator_ = '.';
  bool stale_ = false;
};

}  // namespace mpcorb
