#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "decoding/record_view.h"

// The window's fields: what each is called, what its caption says, how many
// characters it holds and where it stands in the tab order. The window, its
// fields and the tools that print what the window shows all read this one
// table, which is plain C++ so that a tool built without Qt reads it too.
namespace mpcorb {

enum class Field {
  kFile,
  kSearch,
  kNumber,
  kName,
  kH,
  kG,
  kMeanAnom,
  kArgPer,
  kAscNode,
  kOrbInc,
  kOrbEc,
  kSMAxis,
  kDailyMo,
  kOscDate,
};

struct FieldRule {
  Field field;
  std::string_view caption;
  std::size_t maxLength;
  // The text of a RecordView that a display field shows; none for an entry field.
  std::string RecordView::*text;
};

// Every field in the window's order: the two entry fields, then the display
// fields in the order of their record texts.
inline constexpr std::array<FieldRule, 14> kFieldTable = {{
    {Field::kFile, "File", 255, nullptr},
    {Field::kSearch, "Search for", 20, nullptr},
    {Field::kNumber, "Number", 10, &RecordView::number},
    {Field::kName, "Name", 20, &RecordView::name},
    {Field::kH, "H", 10, &RecordView::h},
    {Field::kG, "G", 10, &RecordView::g},
    {Field::kMeanAnom, "Mean Anom", 10, &RecordView::meanAnom},
    {Field::kArgPer, "Arg Per", 10, &RecordView::argPer},
    {Field::kAscNode, "Asc Node", 10, &RecordView::ascNode},
    {Field::kOrbInc, "Orb Inc", 10, &RecordView::orbInc},
    {Field::kOrbEc, "Orb Ec", 10, &RecordView::orbEc},
    // The semimajor axis fills its 11 columns from 100 AU on.
    {Field::kSMAxis, "SM Axis", 11, &RecordView::smAxis},
    {Field::kDailyMo, "Daily Mo", 10, &RecordView::dailyMo},
    {Field::kOscDate, "Osc Date", 10, &RecordView::oscDate},
}};

// The fields that show a record, in the order of RecordView's texts.
inline constexpr std::span<const FieldRule, 12> kDisplayFieldRules =
    std::span(kFieldTable).subspan<2, 12>();

// The rule of `field`.
constexpr const FieldRule& RuleOf(Field field) noexcept {
  return *std::find_if(kFieldTable.begin(), kFieldTable.end(),
                       [field](const FieldRule& rule) { return rule.field == field; });
}

static_assert(std::all_of(kFieldTable.begin(), kFieldTable.begin() + 2,
                          [](const FieldRule& rule) { return rule.text == nullptr; }) &&
                  std::equal(kDisplayFieldRules.begin(), kDisplayFieldRules.end(),
                             kRecordTexts.begin(), kRecordTexts.end(),
                             [](const FieldRule& rule, std::string RecordView::*text) {
                               return rule.text == text;
                             }),
              "the entry fields come first, then a display field for each record text in turn");

}  // namespace mpcorb
