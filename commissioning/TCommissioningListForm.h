#pragma once
// The commissioning list's window ("Inbetriebnahme-Liste"): a plant's sheet of measuring points
// loaded from a CSV file (the one last loaded comes back with the window), each line with its check
// result, its state and the device it went into; the technician writes the current line into the
// attached device (through the transfer window, read back and recorded as the device windows do),
// skips it or goes back. CommissioningListModel owns the rules and reads the states from the
// commissioning record; this window binds to it.
#include "CommissioningStore.h"
#include "DeviceTransfer.h"
#include "batch/CommissioningListModel.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace parmix {

struct AppState;

class TCommissioningListForm : public QDialog {
  Q_OBJECT
public:
  // databaseText as --db takes it; empty: PARMIX_DB, the setting, the default file, as the program's
  // recorder chooses it.
  TCommissioningListForm(QWidget* parent, AppState& state, const QString& databaseText = QString());

  DeviceTransfer& Transfer() { return transfer_; }

  QPushButton* ButtonLoad = nullptr;
  QLabel* FileLabel = nullptr;
  QTableWidget* LineTable = nullptr;
  QLabel* StatusLabel = nullptr; // the current line's refusals, or what to do next
  QPushButton* ButtonWrite = nullptr;
  QPushButton* ButtonSkip = nullptr;
  QPushButton* ButtonBack = nullptr;
  QPushButton* ButtonClose = nullptr;

private:
  void ButtonLoadClick();
  void LoadSheet(const QString& path);
  void ButtonWriteClick();
  void WriteDone(DeviceKind kind, const TransferReport& report, const TDeviceParams& sent);
  void ReadRecord();
  void ShowList();
  void ShowCurrent();
  void ApplyCaptions();

  AppState& state_;
  DeviceTransfer transfer_;
  CommissioningListModel model_;
  std::unique_ptr<CommissioningStore> store_; // what the database text chooses, made when first read
  QString databaseText_;
  QString notice_; // the last write's failure, until the next action
};

// Opens the window modally over parent.
void OpenCommissioningList(QWidget* parent, AppState& state, const QString& databaseText = QString());

} // namespace parmix
