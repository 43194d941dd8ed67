/*
 * Turns each handler of the universal transmitter window into a command on the shared
 * TDeviceParams record: a command clamps or validates its input, writes the record at once and
 * calls document_.Edited(). Beside the record the editor keeps the window's own state (sensor
 * list, list positions, range and output fields, typed texts), which ShowData() rebuilds from the
 * record's PC or DIP block and Start() resets. View() derives every displayed value from that
 * state on each call, so handlers never update display state themselves. Range values stay in the
 * record's unit and are converted only through ToShown and FromShown, while ApplySensor and
 * ApplyOutput keep the record consistent after a sensor or output change.
 */
#include "kv73000/UniversalEditor.h"

#include "StoredText.h"

#include "DeviceWindowTexts.h"
#include "EnteredNumber.h"
#include "Helpers.h"
#include "OutputLists.h"
#include "RangeFields.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "kv73000/NumberEntry.h"

#include <algorithm>
#include <utility>

namespace parmix {
namespace {

// A typed number as the field shows it: as entered (1.25 stays 1.25), with at least one decimal.
std::string EnteredFieldText(double value, char separator)
{
  // EnteredNumberText supplies the digits, and an empty result stays empty rather than becoming a
  // lone separator. For example, 20 with ',' becomes "20,0", while "1,25" already holds a
  // separator and is kept.
  std::string text = EnteredNumberText(value, separator);
  if (!text.empty() && text.find(separator) == std::string::npos)
    text += std::string(1, separator) + "0";
  return text;
}

constexpr DeviceKind kKind = DeviceKind::Universal;
constexpr std::uint8_t kPlainResistance = 5; // the 0 ... 5 kOhm input, whose range is in Ohm

// Only output codes 8 and 9 have an editable begin and end; code 8 also counts as a voltage output
// and gets a 10 V ceiling in ApplyOutput, while code 9 keeps 20.
bool IsAdjustable(int outputCode) { return outputCode == 8 || outputCode == 9; }

bool IsVoltage(int outputCode)
{
  // Decides only the unit of the output fields: these codes show "V", every other code shows "mA".
  return outputCode == 2 || outputCode == 3 || outputCode == 6 || outputCode == 7 || outputCode == 8;
}

// Fixed texts (empty Id) are shown as they are.
std::string Text(const ResourceString& rs) { return rs.Id.empty() ? std::string(rs.Builtin) : Tr(rs); }

// Narrows a list's size so it can be compared with the int positions the window passes in.
int CountOf(std::span<const ResourceString> items) { return static_cast<int>(items.size()); }

} // namespace

// Members are built in declaration order, so settings_ copies settings before the document's
// initializer moves the file name and company out of it.
UniversalEditor::UniversalEditor(TDeviceParams& devParams, bool& dataChanged, bool& deviceChanged,
                                 UniversalEditorSettings settings)
    : params_(devParams), settings_(settings),
      document_(kKind, devParams, dataChanged, deviceChanged, std::move(settings.FileName),
                std::move(settings.CompanyText), [this] { ShowData(); })
{
  // Clearing the copies leaves the document as the only holder of file name and company;
  // Settings() merges them back through WithFileAndCompany.
  settings_.FileName.clear(); // the document's
  settings_.CompanyText.clear();
  RebuildSensorList(-1);
}

// ---- Window life ------------------------------------------------------------------------------

void UniversalEditor::Start()
{
  // The document is reset first so that the range read below and the sensor applied by ApplySensor
  // come from the fresh record.
  document_.New();
  RebuildSensorList(0);
  rangeBegin_ = params_.MbAnfang;
  rangeEnd_ = params_.MbEnde;
  // ApplySensor writes the first sensor's code, a valid connection and the range clamped into its
  // limits back into the record.
  ApplySensor();
  const char sep = settings_.DecimalSeparator;
  ofs2WireText_ = EnteredFieldText(params_.Ofs2Wire, sep);
  // Passing nullptr as the entry converts the value as a temperature whatever the sensor, the same
  // way SetManTemp converts it back.
  manTempText_ = EnteredFieldText(ToDisplayTemp(nullptr, settings_.Unit, params_.ManTemp), sep);
  tagText_.clear();
  outputPosition_ = 0;
  characteristicPosition_ = 0;
  errorPosition_ = 0;
  // Output fields return to 0 ... 20 with a ceiling of 20; ApplyOutput is not called here, so the
  // record's output fields are not written.
  outBegin_ = 0.0F;
  outEnd_ = 20.0F;
  outMax_ = 20.0F;
}

void UniversalEditor::ShowData()
{
  tagText_ = std::string(TrimBlanksAndControls(params_.MessStelle.text()));
  // ShownBlock decides whether the PC-set values or the DIP switch values are displayed; the two
  // paths read different fields of the record.
  if (ShownBlock(params_) == RecordBlock::Pc)
    ShowRecordBlock();
  else
    ShowDipBlock();
}

void UniversalEditor::CharacteristicStored() { document_.Edited(); }

UniversalEditorSettings UniversalEditor::Settings() const { return document_.WithFileAndCompany(settings_); }

// ---- Handlers ---------------------------------------------------------------------------------

void UniversalEditor::SelectSensor(int position)
{
  // An out-of-range position deselects the sensor without touching the record or the change flags,
  // and View() then hides the table and teach-in buttons and forbids saving.
  if (position < 0 || position >= sensors_.count()) {
    sensors_.Selected = -1;
    return;
  }
  sensors_.Selected = position;
  // The old connection or range may not exist for the new sensor, so ApplySensor rewrites Sensor,
  // Anschluss and the range.
  ApplySensor();
  document_.Edited();
}

void UniversalEditor::SelectConnection(int position)
{
  const TSensorEntry* entry = SelectedEntry();
  // Without a selected sensor there is no connection list, so any position is ignored.
  if (entry == nullptr || position < 0 || position >= CountOf(ConnectionItems(kKind, *entry)))
    return;
  connectionPosition_ = position;
  // The record stores the sensor-specific connection code, not the list position.
  params_.Anschluss = static_cast<std::uint8_t>(AnschlussOfPosition(kKind, *entry, position));
  document_.Edited();
}

void UniversalEditor::SetRangeBegin(float shown)
{
  // The limits are in the shown unit, so clamping happens before conversion to the record's unit;
  // for example, a typed 500 with BeginMax 400 is stored as FromShown(400). Begin is not checked
  // against end here; SpanError() reports a span that is too narrow.
  const RangeLimits limits = RangeFieldLimits(SelectedEntry(), settings_.Unit);
  rangeBegin_ = FromShown(std::clamp(shown, limits.BeginMin, limits.BeginMax));
  params_.MbAnfang = rangeBegin_;
  document_.Edited();
}

void UniversalEditor::SetRangeEnd(float shown)
{
  // Same clamping as SetRangeBegin, with the end's limits.
  const RangeLimits limits = RangeFieldLimits(SelectedEntry(), settings_.Unit);
  rangeEnd_ = FromShown(std::clamp(shown, limits.EndMin, limits.EndMax));
  params_.MbEnde = rangeEnd_;
  document_.Edited();
}

void UniversalEditor::SetOfs2Wire(std::string_view text)
{
  ofs2WireText_ = std::string(text);
  // The field keeps the text exactly as typed, while text that does not parse stores 0 in the
  // record.
  params_.Ofs2Wire = static_cast<float>(ParseDecimal(text, settings_.DecimalSeparator).value_or(0.0));
  document_.Edited();
}

void UniversalEditor::SetManTemp(std::string_view text)
{
  manTempText_ = std::string(text);
  // As with the line resistance, unparsable text stores 0, and the typed text is kept for the
  // field.
  const auto shown = static_cast<float>(ParseDecimal(text, settings_.DecimalSeparator).value_or(0.0));
  // The manual cold junction is a temperature whatever the input's unit.
  params_.ManTemp = FromDisplayTemp(nullptr, settings_.Unit, shown);
  document_.Edited();
}

void UniversalEditor::SetTag(std::string_view text)
{
  tagText_ = std::string(Utf8PrefixWithin(text, 16));
  params_.MessStelle.assign(text); // the first 15 bytes that end on a character boundary
  document_.Edited();
}

void UniversalEditor::SetOutput(int position)
{
  // OutputItems lists outputs per firmware, so the valid positions depend on the record's
  // firmware.
  if (position < 0 || position >= CountOf(OutputItems(kKind, params_.Firmware)))
    return;
  outputPosition_ = position;
  // ApplyOutput(true) writes the new output code and re-clamps the adjustable range into the
  // record.
  ApplyOutput(true);
  document_.Edited();
}

void UniversalEditor::SetCharacteristic(int position)
{
  // The position is the record value itself, and only the two items View() lists are accepted.
  if (position < 0 || position > 1)
    return;
  characteristicPosition_ = position;
  params_.Kennlinie = static_cast<std::uint8_t>(position);
  document_.Edited();
}

void UniversalEditor::SetErrorMode(int position)
{
  // The number of error modes depends on firmware and the current output code, so the position is
  // checked through ErrorItemCount.
  if (ValidErrorPosition(position) < 0)
    return;
  errorPosition_ = position;
  params_.Fehler = static_cast<std::uint8_t>(position);
  document_.Edited();
}

void UniversalEditor::SetOutputBegin(float value)
{
  if (!IsAdjustable(OutputCode()))
    return;
  // The value is clamped to 0 ... outMax_, which is 10 for code 8 and 20 for code 9; begin may
  // still exceed end, and SpanError1 shows that.
  outBegin_ = std::clamp(value, 0.0F, outMax_);
  params_.OutAnfang = outBegin_;
  document_.Edited();
}

void UniversalEditor::SetOutputEnd(float value)
{
  if (!IsAdjustable(OutputCode()))
    return;
  outEnd_ = std::clamp(value, 0.0F, outMax_);
  params_.OutEnde = outEnd_;
  document_.Edited();
}

void UniversalEditor::SetTempUnit(TempUnit unit)
{
  // The range is kept in °C and converted by the view; only the typed temperature is shown anew.
  settings_.Unit = unit;
  // The record does not change, so the document is not marked edited; only the manual temperature
  // is regenerated because it is held as typed text, while the range is converted in View().
  manTempText_ = EnteredFieldText(ToDisplayTemp(nullptr, unit, params_.ManTemp), settings_.DecimalSeparator);
}

void UniversalEditor::SetLanguage(std::string language)
{
  settings_.Language = std::move(language);
  // The current selection is passed on so that only the translated names change.
  RebuildSensorList(sensors_.Selected);
}

// ---- What the window shows --------------------------------------------------------------------

const TSensorEntry* UniversalEditor::SelectedEntry() const
{
  return parmix::SelectedEntry(kKind, sensors_, sensors_.Selected);
}

DipInputs UniversalEditor::Selections() const
{
  // errorPosition_ goes through ValidErrorPosition, so an error mode the current output lacks
  // reaches the DIP word as -1.
  DipInputs in;
  in.entry = SelectedEntry();
  in.connectionPosition = connectionPosition_;
  in.rangeBegin = rangeBegin_;
  in.rangeEnd = rangeEnd_;
  in.outputCode = OutputCode();
  in.characteristicPosition = characteristicPosition_;
  in.errorPosition = ValidErrorPosition(errorPosition_);
  return in;
}

UniversalView UniversalEditor::View() const
{
  // Every value is recomputed from the editor's state; nothing here writes the record or the
  // editor.
  const TSensorEntry* entry = SelectedEntry();
  const TempUnit unit = settings_.Unit;
  const char sep = settings_.DecimalSeparator;
  const int code = OutputCode();
  const bool spanError = SpanError();
  const bool spanError1 = SpanError1();
  UniversalView v;

  v.Title = document_.Title();
  v.Heading = DeviceWindowHeading(kKind, settings_.Language);
  v.Tag = tagText_;

  // Hints are collected alongside the names, so SensorHints[i] belongs to Sensors.Items[i].
  for (int position = 0; position < sensors_.count(); ++position) {
    v.Sensors.Items.emplace_back(sensors_.Names[static_cast<std::size_t>(position)]);
    v.SensorHints.emplace_back(parmix::SelectedEntry(kKind, sensors_, position)->Hinweis);
  }
  v.Sensors.Selected = sensors_.Selected;
  v.TableButtonVisible = entry != nullptr && HasCharacteristicTable(*entry);
  v.TeachInButtonVisible = entry != nullptr && HasTeachIn(*entry);

  // Without a sensor the label falls back to the compensation text and the connection list stays
  // empty.
  v.ConnectionLabel = Tr(entry != nullptr ? ConnectionLabel(kKind, *entry) : rs::kv73000::rskompensation);
  if (entry != nullptr)
    for (const ResourceString& item : ConnectionItems(kKind, *entry))
      v.Connections.Items.push_back(Tr(item));
  const int connections = static_cast<int>(v.Connections.Items.size());
  // A connection position outside the list, such as -1 after no sensor was found, shows no
  // selection.
  v.Connections.Selected = connectionPosition_ >= 0 && connectionPosition_ < connections ? connectionPosition_ : -1;

  const RangeLimits limits = RangeFieldLimits(entry, unit);
  // Record values are converted to the shown unit only here, so a °C/°F switch needs no change of
  // state.
  v.RangeBegin = {ToShown(rangeBegin_), limits.BeginMin, limits.BeginMax, spanError};
  v.RangeEnd = {ToShown(rangeEnd_), limits.EndMin, limits.EndMax, spanError};
  v.RangeUnit = std::string(entry != nullptr ? UnitLabel(*entry, unit) : TempUnitText(unit));
  v.SpanErrorVisible = spanError;
  if (entry != nullptr)
    v.SpanErrorText = MinSpanText(Tr(rs::kv73000::rsminspanne50c), *entry, unit, sep);

  // WiringOf takes the connection together with KlSignal and decides the picture and whether the
  // line-resistance and manual-temperature fields appear.
  const WiringView wiring = WiringOf(entry, connectionPosition_, params_.KlSignal);
  v.WiringPicture = wiring.Picture;
  v.Ofs2WireVisible = wiring.Ofs2WireVisible;
  v.Ofs2WireText = ofs2WireText_;
  v.ManTempVisible = wiring.ManTempVisible;
  v.ManTempText = manTempText_;
  v.ManTempUnit = std::string(TempUnitText(unit));

  for (const ResourceString& item : OutputItems(kKind, params_.Firmware))
    v.Outputs.Items.push_back(Text(item));
  // An output position the firmware's list lacks shows no selection.
  v.Outputs.Selected = outputPosition_ < static_cast<int>(v.Outputs.Items.size()) ? outputPosition_ : -1;
  v.Characteristics.Items = {Tr(rs::kv73000::rssteigend), Tr(rs::kv73000::rsfallend)};
  v.Characteristics.Selected = characteristicPosition_;
  // The error-mode texts take the output code and the current output range, so they change as the
  // adjustable range is edited.
  v.ErrorModes.Items = UniversalErrorItems(code, params_.Firmware, Tr(rs::kv73000::rsaufsteuernd),
                                           Tr(rs::kv73000::rsabsteuernd), settings_.Language, outBegin_, outEnd_, sep);
  v.ErrorModes.Selected = ValidErrorPosition(errorPosition_);

  v.OutRangeVisible = IsAdjustable(code);
  v.OutBegin = {outBegin_, 0.0F, outMax_, spanError1};
  v.OutEnd = {outEnd_, 0.0F, outMax_, spanError1};
  v.OutUnit = IsVoltage(code) ? "V" : "mA";
  v.SpanError1Visible = spanError1;
  if (IsAdjustable(code))
    v.SpanError1Text = Tr(rs::kv73000::rsminspanne50c) + (code == 8 ? " = 1 V" : " = 1 mA");

  // Saving and sending need a selected sensor and valid spans in both the input and the output
  // range.
  v.SaveAllowed = entry != nullptr && !spanError && !spanError1;

  v.DipWord = ComputeDipWord(kKind, Selections());
  v.DipBlocks = DipBlocksOf(v.DipWord);
  // The PC label appears when ComputeDipWord yields kNoDipWord for the current selections.
  v.PCLabelVisible = v.DipWord == kNoDipWord;
  if (ShownBlock(params_) == RecordBlock::Dip)
    v.DipModeText = Tr(rs::kv73000::rsdipmodusaktiv);

  v.Diagram = ComputeDiagram(DiagramInputsOf());
  const std::string temperature = " " + std::string(TempUnitText(unit));
  // The read-out unit is chosen in the same order as in DiagramInputsOf: millivolt class,
  // potentiometer class, the plain resistance input, then temperature. The two must stay in step.
  if (entry != nullptr && entry->Klasse == kKlasseMillivolt)
    v.ReadOut = {Tr(rs::kv73000::rsinput), " mV", Tr(rs::kv73000::rscausgang)};
  else if (entry != nullptr && entry->Klasse == kKlassePotentiometer)
    v.ReadOut = {Tr(rs::kv73000::rspotentiometer), " %", Tr(rs::kv73000::rscausgang)};
  else if (entry != nullptr && entry->Code == kPlainResistance)
    v.ReadOut = {Tr(rs::kv73000::rsinput), " Ohm", Tr(rs::kv73000::rscausgang)};
  else
    v.ReadOut = {Tr(rs::kv73000::rstemp), temperature, Tr(rs::kv73000::rscausgang)};

  v.AskSave = document_.DataChanged();
  v.AskTransmit = document_.DeviceChanged();
  return v;
}

std::string UniversalEditor::ValueLabelText(int x, int y) const
{
  // The whole view is built to get the diagram and the read-out texts, so each call costs a full
  // View().
  const UniversalView v = View();
  return DiagramReadOut(v.Diagram, x, y, v.ReadOut, settings_.DecimalSeparator);
}

// ---- Rules ------------------------------------------------------------------------------------

int UniversalEditor::OutputCode() const { return OutputCodeOf(outputPosition_, params_.Firmware); }

float UniversalEditor::ToShown(float recordValue) const
{
  // Passing the selected entry lets the conversion depend on the sensor, unlike the manual
  // temperature, which passes nullptr.
  return ToDisplayTemp(SelectedEntry(), settings_.Unit, recordValue);
}

float UniversalEditor::FromShown(float shownValue) const
{
  return FromDisplayTemp(SelectedEntry(), settings_.Unit, shownValue);
}

void UniversalEditor::RebuildSensorList(int keepPosition)
{
  sensors_ = BuildSensorList(kKind, settings_.Language, params_.Firmware, keepPosition);
}

// What a newly selected sensor implies: its code, the connection kept where the new list has it,
// and the range clamped into the sensor's limits (the record takes the clamped values).
void UniversalEditor::ApplySensor()
{
  const TSensorEntry* entry = SelectedEntry();
  if (entry == nullptr)
    return;
  params_.Sensor = entry->Code;
  // A connection code the new sensor lacks gives a negative position, which std::max turns into
  // the first connection; the next line then writes that connection's code, so the record never
  // keeps a code the sensor cannot use.
  connectionPosition_ = std::max(ConnectionPositionOf(kKind, *entry, params_.Anschluss), 0);
  params_.Anschluss = static_cast<std::uint8_t>(AnschlussOfPosition(kKind, *entry, connectionPosition_));
  // The range is clamped into the sensor's limits and written back, so the record and the fields
  // agree.
  const RecordRange range = ClampedToSensor(*entry, {params_.MbAnfang, params_.MbEnde});
  rangeBegin_ = range.Begin;
  rangeEnd_ = range.End;
  params_.MbAnfang = rangeBegin_;
  params_.MbEnde = rangeEnd_;
}

// The output list's selection decides the output code, the error list and the adjustable range.
void UniversalEditor::ApplyOutput(bool writeRecord)
{
  // Every caller in this file passes true, so the output code and the clamped range always go into
  // the record.
  const int code = OutputCode();
  if (writeRecord)
    params_.Ausgang = static_cast<std::uint8_t>(code);
  if (IsAdjustable(code)) {
    outMax_ = code == 8 ? 10.0F : 20.0F; // 10 V or 20 mA
    // Clamping uses the new ceiling, so switching from code 9 to code 8 cuts an end of 20 down to
    // 10.
    outBegin_ = std::clamp(params_.OutAnfang, 0.0F, outMax_);
    outEnd_ = std::clamp(params_.OutEnde, 0.0F, outMax_);
    if (writeRecord) {
      params_.OutAnfang = outBegin_;
      params_.OutEnde = outEnd_;
    }
  }
  // The length of the error list depends on the output code, so a position the new output lacks
  // becomes -1.
  errorPosition_ = ValidErrorPosition(errorPosition_);
}

void UniversalEditor::ShowRecordBlock()
{
  RebuildSensorList(-1);
  // The list is rebuilt for the record's firmware, and the selection is then taken from the
  // record's sensor code.
  sensors_.Selected = ListPositionOfCode(kKind, sensors_, params_.Sensor);
  if (SelectedEntry() != nullptr) {
    ApplySensor();
  } else {
    connectionPosition_ = -1;
    rangeBegin_ = params_.MbAnfang;
    rangeEnd_ = params_.MbEnde;
  }
  const char sep = settings_.DecimalSeparator;
  ofs2WireText_ = EnteredFieldText(params_.Ofs2Wire, sep);
  manTempText_ = EnteredFieldText(ToDisplayTemp(nullptr, settings_.Unit, params_.ManTemp), sep);
  const int outputs = CountOf(OutputItems(kKind, params_.Firmware));
  // Only the low four bits are passed to OutputIndexOf; the masks below likewise keep the
  // characteristic to 0 or 1 and the error mode to 0 ... 3.
  outputPosition_ = OutputIndexOf(params_.Ausgang & 15);
  if (outputPosition_ >= outputs)
    outputPosition_ = 0; // an adjustable output on a device without one
  characteristicPosition_ = params_.Kennlinie & 1;
  errorPosition_ = params_.Fehler & 3;
  outBegin_ = params_.OutAnfang;
  outEnd_ = params_.OutEnde;
  // The output range is copied before ApplyOutput, so the record's own values are clamped;
  // ApplyOutput lowers outMax_ to 10 for code 8.
  outMax_ = 20.0F;
  // The record is written but Edited() is not called, so displaying leaves the change flags as
  // they were.
  ApplyOutput(true);
}

// A device on its DIP switches: the window shows the switches' settings and takes them into the PC
// block, as a user's choice would, so that the window, a saved file and the protocol say the same.
// A sensor code without a row keeps Sensor, the range and the connection.
void UniversalEditor::ShowDipBlock()
{
  RebuildSensorList(-1);
  // The sensor comes from the DIP fields, and the PC fields below are overwritten only when that
  // code has a list row.
  sensors_.Selected = ListPositionOfCode(kKind, sensors_, params_.DipSensor);
  const TSensorEntry* entry = SelectedEntry();
  connectionPosition_ = entry != nullptr ? std::max(ConnectionPositionOf(kKind, *entry, params_.DipAnschluss), 0) : -1;
  rangeBegin_ = params_.DipMbAnfang;
  rangeEnd_ = params_.DipMbEnde;
  if (entry != nullptr) {
    const RecordRange range = ClampedToSensor(*entry, {rangeBegin_, rangeEnd_});
    rangeBegin_ = range.Begin;
    rangeEnd_ = range.End;
  }
  const int outputs = CountOf(OutputItems(kKind, params_.Firmware));
  outputPosition_ = OutputIndexOf(params_.DipAusgang & 15);
  if (outputPosition_ >= outputs)
    outputPosition_ = 0;
  characteristicPosition_ = params_.DipKennlinie & 1;
  // Only the lowest bit of DipFehler is taken, so this path shows error position 0 or 1.
  errorPosition_ = params_.DipFehler & 1;
  outMax_ = 20.0F;
  if (entry != nullptr) {
    params_.Sensor = entry->Code;
    params_.Anschluss = static_cast<std::uint8_t>(AnschlussOfPosition(kKind, *entry, connectionPosition_));
    params_.MbAnfang = rangeBegin_;
    params_.MbEnde = rangeEnd_;
  }
  // Characteristic, error mode and output are written whatever the sensor, so they follow the
  // switches even when Sensor and range are kept.
  params_.Kennlinie = static_cast<std::uint8_t>(characteristicPosition_);
  params_.Fehler = static_cast<std::uint8_t>(errorPosition_);
  ApplyOutput(true);
}

int UniversalEditor::ValidErrorPosition(int position) const
{
  const int count = ErrorItemCount(kKind, params_.Firmware, OutputCode());
  // -1 means no valid mode: SetErrorMode rejects it, and the view shows it as no selection.
  return position >= 0 && position < count ? position : -1;
}

bool UniversalEditor::SpanError() const
{
  // Both limits are converted to the shown unit first, since RangeSpanError receives the shown
  // values.
  return RangeSpanError(SelectedEntry(), settings_.Unit, ToShown(rangeBegin_), ToShown(rangeEnd_));
}

// Example: 4 to 4.5 gives 0.5 < 1, a span error; an end below the begin also counts.
bool UniversalEditor::SpanError1() const { return IsAdjustable(OutputCode()) && outEnd_ - outBegin_ < 1.0F; }

DiagramInputs UniversalEditor::DiagramInputsOf() const
{
  const TSensorEntry* entry = SelectedEntry();
  DiagramInputs in;
  in.OutputCode = OutputCode();
  in.CharacteristicPosition = characteristicPosition_;
  in.ErrorPosition = ValidErrorPosition(errorPosition_);
  in.OutBegin = outBegin_;
  in.OutEnd = outEnd_;
  in.RangeBegin = ToShown(rangeBegin_);
  in.RangeEnd = ToShown(rangeEnd_);
  // Temperature is the default unit, and the branches below follow the same order as the read-out
  // in View().
  in.RangeUnit = " " + std::string(TempUnitText(settings_.Unit));
  if (entry != nullptr && entry->Klasse == kKlasseMillivolt)
    in.RangeUnit = " mV";
  else if (entry != nullptr && entry->Klasse == kKlassePotentiometer)
    in.RangeUnit = " %";
  else if (entry != nullptr && entry->Code == kPlainResistance)
    in.RangeUnit = " Ohm";
  in.DecimalSeparator = settings_.DecimalSeparator;
  return in;
}

} // namespace parmix
