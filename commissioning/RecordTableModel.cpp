#include "RecordTableModel.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <QBrush>
#include <QPalette>

#include <array>

namespace parmix {
namespace {

namespace r = rs::record;
const std::array<const ResourceString*, 9> kColumns{&r::rszeit,     &r::rsvorgang,   &r::rsergebnis,
                                                     &r::rsmessstelle, &r::rsseriennummer, &r::rsgeraet,
                                                     &r::rsfirmware, &r::rsschnittstelle, &r::rsbenutzer};

} // namespace

RecordTableModel::RecordTableModel(const RecordListModel& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

void RecordTableModel::Reload()
{
  beginResetModel();
  endResetModel();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(list_.ShownCount());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(kColumns.size()); }

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
  if (role != Qt::DisplayRole || !index.isValid())
    return {};
  const RecordListRow row = list_.Row(static_cast<std::size_t>(index.row()));
  const std::array<const std::string*, 9> cells{&row.Time, &row.Operation, &row.Outcome, &row.Tag, &row.Serial,
                                                 &row.Kind, &row.Firmware, &row.Port, &row.User};
  return QString::fromStdString(*cells[static_cast<std::size_t>(index.column())]);
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical)
    return QString::number(list_.Row(static_cast<std::size_t>(section)).Id);
  return QString::fromStdString(Tr(*kColumns[static_cast<std::size_t>(section)]));
}

} // namespace parmix
