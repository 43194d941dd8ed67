/*
 * Presents a RecordListModel to Qt views as a flat table without copying any entries: the row
 * count is the list's shown count, the columns are fixed by kColumns, and each cell's text is
 * fetched from the list only when a view asks for it. Reload only signals a reset, so views query
 * counts and cells again after the list's filters or entries changed.
 */
#include "RecordTableModel.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <QBrush>
#include <QPalette>

#include <array>

namespace parmix {
namespace {

namespace r = rs::record;
// the headers of the columns of RecordColumn, in its order
const std::array<const ResourceString*, kRecordColumnCount> kColumns{
    &r::rszeit,   &r::rsvorgang,   &r::rsergebnis,      &r::rsmessstelle, &r::rsseriennummer,
    &r::rsgeraet, &r::rsfirmware, &r::rsschnittstelle, &r::rsbenutzer};

} // namespace

RecordTableModel::RecordTableModel(const RecordListModel& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

void RecordTableModel::Reload()
{
  // The model keeps no data of its own, so an empty begin/end reset is enough to make attached
  // views forget their cached counts, cells and selection and ask again.
  beginResetModel();
  endResetModel();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
  // A flat table: any valid parent has no children; top-level rows follow the list's filtered
  // count.
  return parent.isValid() ? 0 : static_cast<int>(list_.ShownCount());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(kColumns.size()); }

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
  if (role != Qt::DisplayRole || !index.isValid())
    return {};
  // only the cell asked for: fitting the columns asks for every cell of every row
  return QString::fromStdString(list_.Text(static_cast<std::size_t>(index.row()), static_cast<RecordColumn>(index.column())));
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole)
    return {};
  // Row headers show each entry's id from the list, not its position; after a filter, row 0 can
  // carry any id.
  if (orientation == Qt::Vertical)
    return QString::number(list_.ShownId(static_cast<std::size_t>(section)));
  return QString::fromStdString(Tr(*kColumns[static_cast<std::size_t>(section)]));
}

} // namespace parmix
