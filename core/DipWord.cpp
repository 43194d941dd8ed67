/*
 * Turns a device record into DIP switch positions in two steps: DipInputsOf reduces one block of
 * the record (PC or DIP) to list positions, then ComputeDipWord checks each part in turn and ORs
 * its bit field into the word. The first part the switches cannot express makes ComputeDipWord
 * return kNoDipWord at once. The universal kind picks its range column by the row's unit.
 */
#include "DipWord.h"

#include "DipValueTables.h"
#include "sensors/SensorCatalogue.h"
#include "sensors/UniversalSensorTable.h"

#include <optional>

namespace parmix {
namespace {

// The universal DIP code of the ±1000 mV input; its range values are looked up divided by 10.
constexpr std::uint32_t kDip1000mV = 0x16;

// Universal range tables have one column per unit; Einheit 0 °C, 1 Ohm, 2 mV, 3 %.
std::optional<int> UniversalColumn(std::uint8_t einheit)
{
  // A unit outside these four gives no column, and ComputeDipWord then returns kNoDipWord.
  switch (einheit) {
  case kEinheitCelsius: return kDipColumnCelsius;
  case kEinheitOhm: return kDipColumnOhm;
  case kEinheitMillivolt: return kDipColumnMillivolt;
  case kEinheitPercent: return kDipColumnPercent;
  default: return std::nullopt;
  }
}

// Bits 0-4: the sensor and its connection.
std::optional<std::uint32_t> SensorBits(DeviceKind kind, const TSensorEntry& entry, int position)
{
  // The position must lie inside the kind's connection list.
  const int positions = static_cast<int>(ConnectionItems(kind, entry).size());
  if (entry.DipCode == kNoDipCode || position < 0 || position >= positions)
    return std::nullopt;
  std::uint32_t word = entry.DipCode;
  switch (kind) {
  case DeviceKind::Universal:
    if (entry.Klasse == kKlasseThermocouple && position == 3) // manual cold junction
      return std::nullopt;
    // Millivolt and potentiometer rows get no connection position in bits 3-4; for example, a Pt
    // position of 2 sets 0x10 (2 << 3), and a thermocouple position of 1 also sets 0x10 (1 << 4).
    if (entry.Klasse != kKlasseMillivolt && entry.Klasse != kKlassePotentiometer)
      word |= static_cast<std::uint32_t>(position) << 3;
    break;
  case DeviceKind::Pt: word |= static_cast<std::uint32_t>(position) << 3; break;
  case DeviceKind::Thermocouple: word |= static_cast<std::uint32_t>(position) << 4; break;
  }
  return word;
}

} // namespace

std::uint32_t ComputeDipWord(DeviceKind kind, const DipInputs& inputs)
{
  if (inputs.entry == nullptr)
    return kNoDipWord;
  const TSensorEntry& entry = *inputs.entry;
  const std::optional<std::uint32_t> sensorBits = SensorBits(kind, entry, inputs.connectionPosition);
  if (!sensorBits)
    return kNoDipWord;
  std::uint32_t word = *sensorBits;

  // The Pt and thermocouple kinds share one pair of tables and differ only in column.
  std::span<const TDipValueEntry> beginTable = DipAnfangTable;
  std::span<const TDipValueEntry> endTable = DipEndeTable;
  std::optional<int> column = kind == DeviceKind::Pt ? kDipColumnPt : kDipColumnThermocouple;
  double begin = inputs.rangeBegin;
  double end = inputs.rangeEnd;
  if (kind == DeviceKind::Universal) {
    beginTable = DipBeginCodes;
    endTable = DipEndCodes;
    column = UniversalColumn(entry.Einheit);
    // The ±1000 mV input shares the mV column of the ±100 mV input at a tenth of the value; the
    // begin and the end are both looked up this way.
    if ((word & 0x1F) == kDip1000mV) {
      // Example: a range of -1000 to 1000 mV is looked up as -100 to 100.
      begin /= 10.0;
      end /= 10.0;
    }
  }
  if (!column)
    return kNoDipWord;
  const std::optional<std::uint8_t> beginCode = FindSwitchCode(beginTable, *column, begin);
  const std::optional<std::uint8_t> endCode = FindSwitchCode(endTable, *column, end);
  if (!beginCode || !endCode)
    return kNoDipWord;
  word |= std::uint32_t{*beginCode} << 5;
  word |= std::uint32_t{*endCode} << 10;

  // The output has two bits, 16-17, so only codes 0-3 fit; for example, output 2, falling and
  // error 0 add 0x20000 | 0x40000 = 0x60000.
  if (inputs.outputCode < 0 || inputs.outputCode > 3)
    return kNoDipWord;
  word |= static_cast<std::uint32_t>(inputs.outputCode) << 16;
  if (inputs.characteristicPosition < 0 || inputs.characteristicPosition > 1)
    return kNoDipWord;
  word |= static_cast<std::uint32_t>(inputs.characteristicPosition) << 18;
  if (inputs.errorPosition < 0 || inputs.errorPosition > 1)
    return kNoDipWord;
  word |= static_cast<std::uint32_t>(inputs.errorPosition) << 19;
  return word;
}

DipInputs DipInputsOf(const TDeviceParams& params, DeviceKind kind, RecordBlock block)
{
  const bool pc = block == RecordBlock::Pc;
  const std::uint8_t sensor = pc ? params.Sensor : params.DipSensor;
  const std::uint8_t anschluss = pc ? params.Anschluss : params.DipAnschluss;
  const int output = (pc ? params.Ausgang : params.DipAusgang) & 0x0F;
  const int kennlinie = pc ? params.Kennlinie : params.DipKennlinie;
  const int fehler = pc ? params.Fehler : params.DipFehler;

  DipInputs inputs;
  inputs.entry = OfferedEntryOfCode(kind, params.Firmware, sensor);
  // The position is -1 when no row is offered for the code; ComputeDipWord then stops at the
  // missing row before checking the position.
  inputs.connectionPosition = inputs.entry != nullptr ? ConnectionPositionOf(kind, *inputs.entry, anschluss) : -1;
  inputs.rangeBegin = pc ? params.MbAnfang : params.DipMbAnfang;
  inputs.rangeEnd = pc ? params.MbEnde : params.DipMbEnde;
  inputs.characteristicPosition = kennlinie & 1;
  if (kind == DeviceKind::Universal) {
    // Universal codes 8 and 9 become 0 below firmware 0x200, and codes 10-15 always become 0. A
    // universal PC block's error value of 2 or 3 passes here, but ComputeDipWord rejects it.
    inputs.outputCode = OutputCodeOf(OutputIndexOf(output), params.Firmware);
    inputs.errorPosition = fehler & (pc ? 3 : 1);
  } else {
    inputs.outputCode = output >= 1 && output <= 3 ? output : 0;
    inputs.errorPosition = fehler & 1;
  }
  return inputs;
}

} // namespace parmix
