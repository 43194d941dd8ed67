#pragma once
// The entries a RecordListModel shows, as a table for a QTableView: only the rows in sight are
// asked for their texts, so a list of 100,000 entries opens at once.
#include "record/RecordListModel.h"

#include <QAbstractTableModel>

namespace parmix {

class RecordTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit RecordTableModel(const RecordListModel& list, QObject* parent = nullptr);

  // After the list's filters or entries changed.
  void Reload();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const RecordListModel& list_;
};

} // namespace parmix
