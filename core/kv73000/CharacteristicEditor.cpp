/*
 * Keeps the characteristic table as cell texts between the grid and the record: the constructor
 * and SelectSignal load rows_ from KlPunkte, ValidateCell rewrites one edited cell, and Store
 * compacts and checks the rows before writing KlText, KlSignal, KlCode and KlPunkte. Temperatures
 * cross between the display unit and whole °C only through ShownTemperature and StoredTemperature.
 */
#include "kv73000/CharacteristicEditor.h"

#include "Helpers.h"
#include "sensors/SensorCatalogue.h"
#include "StoredText.h"
#include "i18n/Localizer.h"
#include "kv73000/NumberEntry.h"

#include <algorithm>

namespace parmix {
namespace {

// A stored Y above kNoPointAbove marks an empty row, and Store writes kNoPoint for one, so it
// always reads back as empty.
constexpr float kNoPointAbove = 1.0e36F; // a stored Y above this is no point
constexpr float kNoPoint = 1.0e37F;      // Y stored for an empty row
constexpr double kMaxInput = 8000.0;
constexpr int kMinTemperature = -500;
constexpr int kNoTemperature = -7000; // below this a typed temperature counts as none
constexpr double kOhmCodeLimit = 650.0;
constexpr double kMillivoltCodeLimit = 100.0;
constexpr std::uint8_t kWithinLimitsCode = 3;
constexpr std::size_t kKlTextLength = 16;

} // namespace

CharacteristicEditor::CharacteristicEditor(TDeviceParams& devParams, TempUnit unit, char decimalSeparator)
    : params_(devParams), unit_(unit), decimalSeparator_(decimalSeparator), signal_(devParams.KlSignal == 1 ? 1 : 0)
{
  const std::string_view text(params_.KlText.data(), params_.KlText.size());
  sensorText_ = std::string(TrimBlanksAndControls(text));
  FillFromRecord();
}

void CharacteristicEditor::SelectSignal(int signal)
{
  signal_ = signal == 1 ? 1 : 0;
  FillFromRecord();
}

void CharacteristicEditor::SetSensorText(std::string_view text) { sensorText_ = std::string(text); }

void CharacteristicEditor::ValidateCell(int column, int row, std::string_view text)
{
  if (row < 1 || row > kRows)
    return;
  Row& r = rows_[static_cast<std::size_t>(row - 1)];
  if (column == kInputColumn) {
    // A text that is no number takes kNoPoint and so empties the row, as does any typed value
    // above kNoPointAbove.
    const double x = ParseDecimal(text, decimalSeparator_).value_or(kNoPoint);
    if (x > kNoPointAbove)
      r = Row{};
    else
      r.Input = FixedText(x, 3, decimalSeparator_);
  } else if (column == kTemperatureColumn) {
    const std::optional<int> shown = ParseWholeNumber(text);
    // Checked before the conversion: in °F the sentinel of a non-number would pass as a temperature.
    const int celsius = shown ? StoredTemperature(*shown) : kNoTemperature - 1;
    // Both a non-number (-7001 here) and a typed value whose °C result falls below -7000 count as
    // no temperature.
    if (celsius < kNoTemperature)
      r.Temperature = r.Input.empty() ? "" : "0";
    else
      r.Temperature = std::to_string(ShownTemperature(celsius));
  }
}

bool CharacteristicEditor::Store()
{
  // Remove invalid rows; the rows below move up and the table is filled with empty rows.
  std::array<Row, kRows> kept{};
  int n = 0;
  for (const Row& row : rows_)
    if (IsValid(row))
      kept[static_cast<std::size_t>(n++)] = row;
  rows_ = kept;
  // Returning here leaves the record untouched while rows_ already holds the compacted table.
  if (n < 2)
    return false;

  // The dereferences rely on every row below n having passed IsValid, so both lambdas may only be
  // called with i < n.
  const auto input = [&](int i) { return *ParseDecimal(rows_[static_cast<std::size_t>(i)].Input, decimalSeparator_); };
  const auto temperature = [&](int i) { return *ParseWholeNumber(rows_[static_cast<std::size_t>(i)].Temperature); };
  // The first two rows fix the direction; equal temperatures count as rising and then fail the
  // strict check, e.g. 20 and 20 refuse the table.
  const bool rising = !(temperature(0) > temperature(1));
  for (int i = 1; i < n; ++i) {
    const bool temperatureOk = rising ? temperature(i) > temperature(i - 1) : temperature(i) < temperature(i - 1);
    if (!temperatureOk || !(input(i) > input(i - 1)))
      return false;
  }

  // Cut at a character boundary, padded with blanks: the record holds no half of a character.
  std::string text = std::string(Utf8PrefixWithin(sensorText_, kKlTextLength)) + std::string(kKlTextLength, ' ');
  std::copy_n(text.begin(), kKlTextLength, params_.KlText.begin());
  params_.KlSignal = static_cast<std::uint8_t>(signal_);
  // Inputs are strictly rising here, so row 0 is the smallest and row n - 1 the largest: mV inputs
  // from -10 to 50 give code 3, Ohm inputs up to 700 give 0.
  const bool withinLimits = signal_ == 0 ? input(n - 1) <= kOhmCodeLimit
                                         : input(0) >= -kMillivoltCodeLimit && input(n - 1) <= kMillivoltCodeLimit;
  params_.KlCode = withinLimits ? kWithinLimitsCode : 0;
  // All 21 points are written: rows past n store kNoPoint as Y and the stored value of a shown 0
  // as X.
  for (int i = 0; i < kRows; ++i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    TKlPunkt& point = params_.KlPunkte[static_cast<std::size_t>(i)];
    point.X = StoredTemperature(ParseWholeNumber(row.Temperature).value_or(0));
    const std::optional<double> y = ParseDecimal(row.Input, decimalSeparator_);
    point.Y = y ? static_cast<float>(*y) : kNoPoint;
  }
  return true;
}

const std::string& CharacteristicEditor::Cell(int column, int row) const
{
  static const std::string kNone;
  if (row < 1 || row > kRows)
    return kNone;
  const Row& r = rows_[static_cast<std::size_t>(row - 1)];
  return column == kInputColumn ? r.Input : column == kTemperatureColumn ? r.Temperature : kNone;
}

std::string CharacteristicEditor::InputTitle() const
{
  return Tr(signal_ == 0 ? rs::kennlinie::rseingangswert : rs::kennlinie::rseingangswert2);
}

std::string CharacteristicEditor::TemperatureTitle() const
{
  return Tr(rs::kennlinie::rstemperaturc) + " [" + std::string(TempUnitText(unit_)) + "]";
}

std::vector<ChartPoint> CharacteristicEditor::ChartPoints() const
{
  std::vector<ChartPoint> points;
  for (const Row& row : rows_)
    if (!row.Input.empty())
      points.push_back({ParseDecimal(row.Input, decimalSeparator_).value_or(0.0),
                        ParseWholeNumber(row.Temperature).value_or(0)});
  return points;
}

// The points are read the same way for either signal, so SelectSignal only discards edits and does
// not change which points appear.
void CharacteristicEditor::FillFromRecord()
{
  for (int i = 0; i < kRows; ++i) {
    const TKlPunkt& point = params_.KlPunkte[static_cast<std::size_t>(i)];
    Row& row = rows_[static_cast<std::size_t>(i)];
    if (point.Y > kNoPointAbove)
      row = Row{};
    else
      row = {FixedText(point.Y, 3, decimalSeparator_), std::to_string(ShownTemperature(point.X))};
  }
}

// The characteristic's temperatures follow the display unit like every °C value (nullptr: °C).
int CharacteristicEditor::ShownTemperature(int celsius) const
{
  return RoundHalfEven(ToDisplayTemp(nullptr, unit_, static_cast<float>(celsius)));
}

int CharacteristicEditor::StoredTemperature(int shown) const
{
  return RoundHalfEven(FromDisplayTemp(nullptr, unit_, static_cast<float>(shown)));
}

bool CharacteristicEditor::IsValid(const Row& row) const
{
  const std::optional<double> input = ParseDecimal(row.Input, decimalSeparator_);
  const std::optional<int> temperature = ParseWholeNumber(row.Temperature);
  // The empty text parses to nothing, so empty rows are invalid; the temperature limit applies to
  // the shown display value, and the input has no lower limit.
  return input && *input <= kMaxInput && temperature && *temperature >= kMinTemperature;
}

} // namespace parmix
