/*
 * Serves a list of record lines to a table view, making each cell's text from the catalogue on
 * request. Show and Clear swap the whole list inside a model reset; between them the records are
 * only pointed to, so they must outlive the list.
 */
#include "objects/objects_model.h"

#include <QString>

#include "selection/cell_text.h"

namespace mpcorb {

void ObjectsModel::Show(const RecordList& records, std::vector<std::uint32_t> rows,
                        std::vector<const ObjectField*> fields,
                        std::shared_ptr<const SkyFieldSet> sky) {
  beginResetModel();
  records_ = &records;
  rows_ = std::move(rows);
  fields_ = std::move(fields);
  sky_ = std::move(sky);
  endResetModel();
}

void ObjectsModel::Clear() {
  beginResetModel();
  records_ = nullptr;
  rows_.clear();
  fields_.clear();
  sky_.reset();
  endResetModel();
}

// The table is flat: a valid parent is a cell, which has no children.
int ObjectsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ObjectsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(fields_.size()) + 1;
}

// Column 0 is the object, so column 1 is fields_[0]. The upper end is not checked: the column must
// be below columnCount().
const ObjectField* ObjectsModel::FieldOf(int column) const {
  return column <= 0 ? nullptr : fields_[static_cast<std::size_t>(column - 1)];
}

// The row counts within the list; LineOf turns it into the record's line in the catalogue, which
// both the text and the value are read by.
std::string ObjectsModel::CellText(int row, int column) const {
  const std::uint32_t line = LineOf(row);
  const std::string_view text = (*records_)[line];
  const ObjectField* const field = FieldOf(column);
  if (field == nullptr) return ObjectText(text);
  return mpcorb::CellText(*field, text, FieldValue(*field, *records_, line));
}

std::vector<std::string> ObjectsModel::Titles() const {
  std::vector<std::string> titles{"Object"};
  for (const ObjectField* field : fields_) titles.push_back(field->name);
  return titles;
}

QVariant ObjectsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || records_ == nullptr) return {};
  if (role == Qt::TextAlignmentRole) {
    return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  return QString::fromLatin1(CellText(index.row(), index.column()));
}

// The range check comes before Titles() is indexed, which has one title for each column.
QVariant ObjectsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= columnCount()) return {};
  return QString::fromLatin1(Titles()[static_cast<std::size_t>(section)]);
}

}  // namespace mpcorb
