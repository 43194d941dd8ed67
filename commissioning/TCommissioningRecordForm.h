#pragma once
// The commissioning record's window ("Inbetriebnahme-Protokoll"): the entries newest first,
// filtered by tag, serial number and first date, the before/after differences of the selected
// entry, its configuration before or after saved as a data set, and the list exported as CSV.
// RecordListModel owns the rules; this window binds its controls to it.
#include "CommissioningStore.h"
#include "RecordTableModel.h"
#include "record/RecordListModel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace parmix {

class TCommissioningRecordForm : public QDialog {
  Q_OBJECT
public:
  // databaseText as --db takes it; empty: PARMIX_DB, the setting, the default file.
  TCommissioningRecordForm(QWidget* parent, const ProtocolOptions& options, const QString& databaseText = QString());

  QLineEdit* TagEdit = nullptr;
  QLineEdit* SerialEdit = nullptr;
  QLineEdit* SinceEdit = nullptr;
  QLabel* ProblemLabel = nullptr;  // the database's or the date's problem
  QTableView* EntryList = nullptr;
  QLabel* CountLabel = nullptr;
  QLabel* DatabaseLabel = nullptr;
  QTableWidget* DifferenceTable = nullptr;
  QLabel* NoteLabel = nullptr;
  QPushButton* ButtonSaveBefore = nullptr;
  QPushButton* ButtonSaveAfter = nullptr;
  QPushButton* ButtonCsv = nullptr;
  QPushButton* ButtonClose = nullptr;

private:
  void FilterChange();
  void EntryListSelectionChange();
  void SaveConfigurationClick(EntrySide side);
  void ButtonCsvClick();
  void ShowList();
  void ShowDetails();
  void ApplyCaptions();

  RecordListModel model_;
  RecordTableModel* table_ = nullptr;
  std::unique_ptr<CommissioningStore> store_;
  std::string databaseProblem_;
};

// Opens the window modally over parent in the program's language and the given unit (0 °C, 1 °F).
void OpenCommissioningRecord(QWidget* parent, int tempUnit, const QString& databaseText = QString());

} // namespace parmix
