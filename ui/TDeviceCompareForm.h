#pragma once
// The comparison of the window's record with a device read: one row per differing field (label and
// field name, the window's value, the device's value, "take device value"), "take all", "no
// differences" when they are equal, and below the fields that were not compared. Taking goes
// through the device window (its editor's commands); the dialog then compares again, so a value the
// window did not take stays in the table with a note.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "compare/DeviceComparison.h"
#include "reports/ProtocolTable.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace parmix {

class TDeviceCompareForm : public QDialog {
  Q_OBJECT

public:
  // Gives the window the device's values of these differences; returns the fields it did not take.
  using Take = std::function<std::vector<const RecordField*>(const std::vector<ComparedDifference>&)>;

  // window is the window's record, read again after each take.
  TDeviceCompareForm(QWidget* parent, const TDeviceParams& window, DeviceKind kind, TDeviceParams device,
                     ProtocolOptions options, Take take);

  // Columns of DiffTable.
  static constexpr int kFieldColumn = 0;
  static constexpr int kWindowColumn = 1;
  static constexpr int kDeviceColumn = 2;
  static constexpr int kTakeColumn = 3;

  const DeviceComparison& Comparison() const { return comparison_; }
  // The row's "take device value" button; nullptr for a row the window cannot take (identity, DIP).
  QPushButton* TakeButton(int row) const;

  QLabel* SummaryLabel = nullptr;  // "no differences", the kinds that differ
  QTableWidget* DiffTable = nullptr;
  QLabel* NotTakenLabel = nullptr; // values the window did not take
  QLabel* LeftOutLabel = nullptr;  // fields that were not compared, and why
  QPushButton* TakeAllButton = nullptr;
  QPushButton* CloseButton = nullptr;

private:
  void ShowComparison();
  void TakeDifferences(const std::vector<ComparedDifference>& differences);

  const TDeviceParams& window_;
  DeviceKind kind_;
  TDeviceParams device_;
  ProtocolOptions options_;
  Take take_;
  DeviceComparison comparison_;
};

} // namespace parmix
