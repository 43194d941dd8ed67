#pragma once
// The rules of the editable characteristic's window (sensor code 30): a table of up to 21 points,
// each an input value (Ohm or mV) and the temperature it stands for, checked and stored in the
// record's KlText, KlSignal, KlCode and KlPunkte.
//
// The editor holds the grid's cell texts; a window binds its grid to Cell() and calls ValidateCell()
// after each edit, SelectSignal() for the Ohm/mV choice and Store() for "OK". Rows are numbered as in
// the grid, 1 to 21 (row 0 holds the titles). Temperatures are typed and shown in whole degrees of
// the display unit and stored in whole °C.
#include "DeviceParams.h"
#include "TempUnit.h"
#include "i18n/ResourceString.h"
#include "i18n/Strings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

struct ChartPoint {
  double Input = 0.0;   // horizontal axis
  int Temperature = 0;  // vertical axis, display unit
  bool operator==(const ChartPoint&) const = default;
};

class CharacteristicEditor {
public:
  static constexpr int kRows = 21;
  static constexpr int kInputColumn = 0;
  static constexpr int kTemperatureColumn = 1;
  // The message box of a refused table: title and text.
  static constexpr ResourceString kErrorTitle = rs::kennlinie::rseingebbareke;
  static constexpr ResourceString kErrorText = rs::kennlinie::rserrorkennlin;

  // Fills the table, the sensor text and the signal from the record (FormShow).
  CharacteristicEditor(TDeviceParams& devParams, TempUnit unit, char decimalSeparator);

  // The Ohm (0) / mV (1) choice: the table is filled from the record again, unsaved edits are dropped.
  void SelectSignal(int signal);
  void SetSensorText(std::string_view text);
  // A cell was edited to text (StringGrid1ValidateEntry): an input value that is no number empties
  // the row, other input values are written with three decimals; a temperature that is no whole
  // number becomes "0" beside an input value (else empty), others are shown as the whole display
  // value of the whole °C value they are stored as.
  void ValidateCell(int column, int row, std::string_view text);

  // Check and store ("OK"): rows with an invalid cell are removed and the rest move up; then the
  // table needs two rows, temperatures strictly rising or strictly falling and input values strictly
  // rising. false: the table is refused (message kErrorTitle/kErrorText), nothing is stored and the
  // compacted table stays. true: the record holds the table.
  bool Store();

  const std::string& Cell(int column, int row) const;
  int Signal() const { return signal_; }
  const std::string& SensorText() const { return sensorText_; }
  std::string InputTitle() const;       // column 0: "Eingangswert [Ohm]" or "Eingangswert [mV]"
  std::string TemperatureTitle() const; // column 1: "Temperatur [°C]" or "... [°F]"
  // The chart: every row with an input value (non-numbers count as 0).
  std::vector<ChartPoint> ChartPoints() const;

private:
  struct Row {
    std::string Input;
    std::string Temperature;
  };

  void FillFromRecord();
  int ShownTemperature(int celsius) const;
  int StoredTemperature(int shown) const;
  bool IsValid(const Row& row) const;

  TDeviceParams& params_;
  TempUnit unit_;
  char decimalSeparator_;
  int signal_ = 0;
  std::string sensorText_;
  std::array<Row, kRows> rows_{};
};

} // namespace parmix
