#include "main_window/details_panel.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <cstddef>

#include "astronomy/epoch.h"
#include "decoding/record_details.h"
#include "decoding/record_list.h"
#include "fields/latin1_text.h"
#include "fields/picture_field.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// The rows of the panel, top down: caption, object name and text.
struct DetailRow {
  const char* caption;
  const char* name;
  std::string RecordDetails::*text;
};
constexpr DetailRow kDetailRows[] = {
    {"Designation", "pfDesignation", &RecordDetails::designation},
    {"Packed", "pfPacked", &RecordDetails::packed},
    {"U", "pfU", &RecordDetails::u},
    {"Reference", "pfReference", &RecordDetails::reference},
    {"Observations", "pfObservations", &RecordDetails::observations},
    {"Oppositions", "pfOppositions", &RecordDetails::oppositions},
    {"Arc", "pfArc", &RecordDetails::arc},
    {"RMS", "pfRMS", &RecordDetails::rms},
    {"Perturbers", "pfPerturbers", &RecordDetails::perturbers},
    {"Computer", "pfComputer", &RecordDetails::computer},
    {"Orbit type", "pfOrbitType", &RecordDetails::orbitType},
    {"Flags", "pfFlags", &RecordDetails::flags},
    {"Last obs", "pfLastObs", &RecordDetails::lastObs},
    {"Perihelion", "pfPerihelion", &RecordDetails::perihelion},
    {"Aphelion", "pfAphelion", &RecordDetails::aphelion},
    {"Period", "pfPeriod", &RecordDetails::period},
    {"Epoch", "pfEpoch", &RecordDetails::epoch},
};
static_assert(std::size(kDetailRows) == kDetailTexts.size());
static_assert(std::equal(std::begin(kDetailRows), std::end(kDetailRows), kDetailTexts.begin(),
                         [](const DetailRow& row, std::string RecordDetails::*text) {
                           return row.text == text;
                         }),
              "a row for each further text, in their order");

// Rows as the twelve fields beside them stand: a caption 13 pixels high whose
// bottom lies 12 pixels below its field's top, the field 19 pixels high.
constexpr int kFirstRowTop = 12;
constexpr int kRowPitch = 27;
constexpr int kCaptionLeft = 8;
constexpr int kTextHeight = 13;
constexpr int kCaptionBottomBelowFieldTop = 12;
constexpr QRect kFirstField(90, kFirstRowTop, 248, 19);
// The buttons at the foot stand level with Close, as high as it, in one row
// across the panel: Position..., Orbit..., Objects..., Copy line, Copy values,
// each as wide as its caption needs.
constexpr int kButtonTop = 488;
constexpr int kButtonHeight = 25;
constexpr QRect kPositionButton(8, kButtonTop, 66, kButtonHeight);
constexpr QRect kOrbitButton(78, kButtonTop, 54, kButtonHeight);
constexpr QRect kObjectsButton(136, kButtonTop, 62, kButtonHeight);
constexpr QRect kCopyLineButton(202, kButtonTop, 64, kButtonHeight);
constexpr QRect kCopyValuesButton(270, kButtonTop, 68, kButtonHeight);

QPushButton* MakeButton(QWidget& panel, const char* name, const char* caption,
                        const QRect& place) {
  auto* const button = new QPushButton(QLatin1StringView(caption), &panel);
  button->setObjectName(QLatin1StringView(name));
  button->setGeometry(place);
  button->setAutoDefault(true);
  return button;
}

// Today's day number, counted as the epoch's is.
std::optional<std::int32_t> TodaysDayNumber() {
  const QDate today = QDate::currentDate();
  return DayNumberOfDate(today.year(), today.month(), today.day());
}

}  // namespace

QString EpochWithDistance(std::string_view date, std::int64_t daysSinceEpoch) {
  const QString shown = Latin1(date);
  if (daysSinceEpoch == 0) return shown + QStringLiteral(", today");
  const std::int64_t days = daysSinceEpoch < 0 ? -daysSinceEpoch : daysSinceEpoch;
  const QString count =
      QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
  return daysSinceEpoch > 0 ? shown + QStringLiteral(", ") + count + QStringLiteral(" ago")
                            : shown + QStringLiteral(", in ") + count;
}

DetailsPanel::DetailsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlDetails"));
  for (std::size_t row = 0; row < fields_.size(); ++row) {
    const DetailRow& detail = kDetailRows[row];
    auto* const field = new PictureField(FieldRole::kDisplay, kMaxTextLength, this);
    field->setObjectName(QLatin1StringView(detail.name));
    field->setGeometry(kFirstField.translated(0, static_cast<int>(row) * kRowPitch));
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The caption is the field's buddy and accessible name, as beside the twelve.
    auto* const caption = new QLabel(QLatin1StringView(detail.caption), this);
    caption->setTextFormat(Qt::PlainText);
    caption->setBuddy(field);
    field->setAccessibleName(caption->text());
    caption->setGeometry(kCaptionLeft, field->y() + kCaptionBottomBelowFieldTop - kTextHeight,
                         caption->sizeHint().width(), kTextHeight);
    fields_[row] = field;
  }
  btnPosition = MakeButton(*this, "btnPosition", "&Position...", kPositionButton);
  btnOrbit = MakeButton(*this, "btnOrbit", "&Orbit...", kOrbitButton);
  btnObjects = MakeButton(*this, "btnObjects", "Ob&jects...", kObjectsButton);
  btnCopyLine = MakeButton(*this, "btnCopyLine", "Copy line", kCopyLineButton);
  btnCopyValues = MakeButton(*this, "btnCopyValues", "Copy values", kCopyValuesButton);
}

void DetailsPanel::ShowRecord(const RecordList& records, std::optional<std::size_t> index,
                              char decimalSeparator) {
  records_ = &records;
  index_ = index;
  decimalSeparator_ = decimalSeparator;
  stale_ = true;
  if (isVisible()) Refresh();
}

std::optional<std::string_view> DetailsPanel::Line() const noexcept {
  if (records_ == nullptr || !index_ || *index_ >= records_->size()) return std::nullopt;
  return (*records_)[*index_];
}

std::vector<std::pair<QString, QString>> DetailsPanel::CaptionsAndTexts() {
  Refresh();
  std::vector<std::pair<QString, QString>> shown;
  for (std::size_t row = 0; row < fields_.size(); ++row) {
    shown.emplace_back(QLatin1StringView(kDetailRows[row].caption), fields_[row]->text());
  }
  return shown;
}

void DetailsPanel::showEvent(QShowEvent* event) {
  Refresh();
  QWidget::showEvent(event);
}

void DetailsPanel::Refresh() {
  if (!stale_) return;
  stale_ = false;
  const std::optional<std::string_view> line = Line();
  const RecordDetails details = line ? DecodeDetails(*line, decimalSeparator_) : RecordDetails();
  for (std::size_t row = 0; row < fields_.size(); ++row) {
    fields_[row]->WriteBytes(details.*kDetailRows[row].text);
  }
  const std::optional<std::int32_t> today = TodaysDayNumber();
  if (details.epochDayNumber && today) {
    const std::int64_t daysSince = std::int64_t{*today} - *details.epochDayNumber;
    FieldOf(&RecordDetails::epoch).WriteText(EpochWithDistance(details.epoch, daysSince));
  }
  FieldOf(&RecordDetails::u).setToolTip(Latin1(UncertaintyMeaning(details.u)));
}

PictureField& DetailsPanel::FieldOf(std::string RecordDetails::*text) const {
  const auto row = std::find_if(std::begin(kDetailRows), std::end(kDetailRows),
                                [text](const DetailRow& detail) { return detail.text == text; });
  return *fields_[static_cast<std::size_t>(row - std::begin(kDetailRows))];
}

}  // namespace mpcorb
