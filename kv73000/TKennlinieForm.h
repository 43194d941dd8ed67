#pragma once
// The editable characteristic's window TKennlinieForm (sensor code 30): up to 21 points of input
// value and temperature in a table, the sensor text, the Ohm/mV choice and a chart of the points.
// The rules are CharacteristicEditor's; the record changes only when "OK" stores a valid table.
#include "TempUnit.h"
#include "kv73000/CharacteristicEditor.h"

#include <QColor>
#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

class QChart;
class QChartView;
class QLineSeries;

namespace parmix {

class TKennlinieForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int kClientWidth = 492;
  static constexpr int kClientHeight = 515;
  static constexpr int kRowHeight = 19;
  static constexpr int kMinColumnWidth = 120;
  static constexpr int kTitlePadding = 16; // the header's margins and sort-indicator room
  static constexpr int kMinChartWidth = 240;
  static constexpr int kMinChartHeight = 240;
  static constexpr QRgb kSeriesColour = 0xFF005FA1; // RGB(0, 95, 161)

  // FormShow: fills the table, the text and the signal from the record.
  TKennlinieForm(TDeviceParams& devParams, TempUnit unit, char decimalSeparator, QWidget* parent = nullptr);

  // Handlers.
  void RadioGroup1Click(int signal);
  void StringGrid1ValidateEntry(int column, int row); // row 1-21 as in the grid with its title row
  void ButtonOkClick();

  CharacteristicEditor& Editor() { return editor_; }
  // The chart's points as drawn.
  QList<QPointF> ChartPoints() const;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* RadioOhm = nullptr;
  QRadioButton* RadioMv = nullptr;
  QLabel* Label3 = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QChartView* Chart1 = nullptr;
  QLineSeries* KennlinieSeries = nullptr;
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonCancel = nullptr;

private:
  void FillGrid();
  void DrawChart();
  void UpdateTitles();
  void FitGrid();

  CharacteristicEditor editor_;
  bool filling_ = false;
};

} // namespace parmix
