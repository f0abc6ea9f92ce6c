#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "decoding/record_list.h"
#include "selection/field.h"
#include "selection/sky_list.h"

namespace mpcorb {

// The table of the Objects window: a row a listed record, in the list's
// order; the object, then a column a field. A cell is read from its record's
// line when the view asks for it, so a list of every record costs its index
// list alone.
class ObjectsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // A list of `records`' lines, shown with `fields` after the object; those
  // of the sky are of `sky`, kept while the list is shown.
  void Show(const RecordList& records, std::vector<std::uint32_t> rows,
            std::vector<const ObjectField*> fields, std::shared_ptr<const SkyFieldSet> sky);
  // No list: the catalogue it came from is going.
  void Clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The field of `column`, or nullptr for the object's.
  const ObjectField* FieldOf(int column) const;
  // The line of `row`.
  std::uint32_t LineOf(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // A cell as the table shows it.
  std::string CellText(int row, int column) const;
  // The column titles.
  std::vector<std::string> Titles() const;

 private:
  const RecordList* records_ = nullptr;
  std::vector<std::uint32_t> rows_;
  std::vector<const ObjectField*> fields_;
  std::shared_ptr<const SkyFieldSet> sky_;
};

}  // namespace mpcorb
