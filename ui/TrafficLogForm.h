#pragma once
// The traffic log window TTrafficLogForm: what the master sends and receives, one row per entry
// (time, direction, step, bytes in hex, marks; rows with a fault on the line in bold with a warning
// sign), to copy (selection and Ctrl+C, or "Kopieren" for the selection or else everything), to save
// as a text file, and to clear. The rows and the text come from the Qt-free TrafficLog, which the
// window attaches to the link's master for as long as the window exists; the log keeps its newest
// entries only.
#include "modbus/TrafficLog.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace parmix {

class ModbusLink;

class TTrafficLogForm : public QDialog {
  Q_OBJECT

public:
  enum Column { ColTime, ColDirection, ColStep, ColData, ColMarks, ColumnCount };

  explicit TTrafficLogForm(ModbusLink& link, QWidget* parent = nullptr,
                           std::size_t capacity = TrafficLog::kDefaultCapacity);
  ~TTrafficLogForm() override;

  const TrafficLog& log() const { return log_; }

  // Captions and rows in the current language.
  void Retranslate();

  // Handlers.
  void ButtonCopyClick();
  void ButtonSaveClick();
  void ButtonClearClick();

  // Controls.
  QTreeWidget* ListTraffic = nullptr;
  QLabel* LabelCount = nullptr;
  QPushButton* ButtonCopy = nullptr;
  QPushButton* ButtonSave = nullptr;
  QPushButton* ButtonClear = nullptr;
  QPushButton* ButtonClose = nullptr;

private:
  void LogChanged();
  void AddRow(std::size_t index);
  // Widens the columns before the notes so that the row's texts show whole (the notes take the rest).
  void WidenColumnsFor(const QTreeWidgetItem& item);
  void FillRows();

  ModbusLink& link_;
  TrafficLog log_;
  std::uint64_t shownAdded_ = 0; // log_.Added() when the rows were last brought up to date
};

} // namespace parmix
