#include "ptc/PtTcEditor.h"

#include "DeviceWindowTexts.h"
#include "Helpers.h"
#include "OutputLists.h"
#include "RangeFields.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <algorithm>
#include <utility>

namespace parmix {
namespace {

// Output items with an empty Id are fixed texts, shown as they are.
std::string Text(const ResourceString& rs) { return rs.Id.empty() ? std::string(rs.Builtin) : Tr(rs); }

// The output radio group: codes 1-3 by their item, anything else as the first item.
int OutputPositionOf(int code) { return code >= 1 && code <= 3 ? code : 0; }

} // namespace

PtTcEditor::PtTcEditor(const PtTcKind& kind, TDeviceParams& devParams, bool& dataChanged, bool& deviceChanged,
                       DeviceEditorSettings settings)
    : kind_(kind), params_(devParams), settings_(settings),
      document_(kind.Kind, devParams, dataChanged, deviceChanged, std::move(settings.FileName),
                std::move(settings.CompanyText), [this] { ShowData(); })
{
  settings_.FileName.clear(); // the document's
  settings_.CompanyText.clear();
  RebuildSensorList(-1);
}

// ---- Window life ------------------------------------------------------------------------------

void PtTcEditor::Start()
{
  document_.New();
  RebuildSensorList(0);
  connectionPosition_ = 0;
  ApplySensor();
  tagText_.clear();
  outputPosition_ = 0;
  characteristicPosition_ = 0;
  errorPosition_ = 0;
}

void PtTcEditor::ShowData()
{
  tagText_ = std::string(TrimBlanksAndControls(params_.MessStelle.text()));
  RebuildSensorList(-1);
  if (ShownBlock(params_) == RecordBlock::Pc)
    ShowPcBlock();
  else
    ShowDipBlock();
}

DeviceEditorSettings PtTcEditor::Settings() const { return document_.WithFileAndCompany(settings_); }

// ---- Handlers ---------------------------------------------------------------------------------

void PtTcEditor::SelectSensor(int position)
{
  if (position < 0 || position >= sensors_.count()) {
    sensors_.Selected = -1;
    return;
  }
  sensors_.Selected = position;
  ApplySensor();
  document_.Edited();
}

void PtTcEditor::SelectConnection(int position)
{
  const TSensorEntry& any = CatalogueOf(kind_.Kind).front(); // the kinds' lists do not depend on the row
  if (position < 0 || position >= static_cast<int>(ConnectionItems(kind_.Kind, any).size()))
    return;
  connectionPosition_ = position;
  params_.Anschluss = static_cast<std::uint8_t>(AnschlussOfPosition(kind_.Kind, any, position));
  document_.Edited();
}

void PtTcEditor::SetRangeBegin(float shown)
{
  const RangeLimits limits = RangeFieldLimits(SelectedEntry(), settings_.Unit);
  params_.MbAnfang = FromShown(std::clamp(shown, limits.BeginMin, limits.BeginMax));
  document_.Edited();
}

void PtTcEditor::SetRangeEnd(float shown)
{
  const RangeLimits limits = RangeFieldLimits(SelectedEntry(), settings_.Unit);
  params_.MbEnde = FromShown(std::clamp(shown, limits.EndMin, limits.EndMax));
  document_.Edited();
}

void PtTcEditor::SetTag(std::string_view text)
{
  tagText_ = std::string(text);
  params_.MessStelle.assign(text); // the record holds the first 15
  document_.Edited();
}

void PtTcEditor::SetOutput(int position)
{
  outputPosition_ = OutputPositionOf(position);
  params_.Ausgang = static_cast<std::uint8_t>(outputPosition_);
  document_.Edited();
}

void PtTcEditor::SetCharacteristic(int position)
{
  if (position < 0 || position > 1)
    return;
  characteristicPosition_ = position;
  params_.Kennlinie = static_cast<std::uint8_t>(position);
  document_.Edited();
}

void PtTcEditor::SetErrorMode(int position)
{
  if (position < 0 || position > 1)
    return;
  errorPosition_ = position;
  params_.Fehler = static_cast<std::uint8_t>(position);
  document_.Edited();
}

// The record stays in °C; only the view converts.
void PtTcEditor::SetTempUnit(TempUnit unit) { settings_.Unit = unit; }

void PtTcEditor::SetLanguage(std::string language)
{
  settings_.Language = std::move(language);
  RebuildSensorList(sensors_.Selected);
}

// ---- What the window shows --------------------------------------------------------------------

const TSensorEntry* PtTcEditor::SelectedEntry() const
{
  return parmix::SelectedEntry(kind_.Kind, sensors_, sensors_.Selected);
}

DipInputs PtTcEditor::Selections() const
{
  DipInputs in;
  in.entry = SelectedEntry();
  in.connectionPosition = connectionPosition_;
  in.rangeBegin = params_.MbAnfang;
  in.rangeEnd = params_.MbEnde;
  in.outputCode = outputPosition_;
  in.characteristicPosition = characteristicPosition_;
  in.errorPosition = errorPosition_;
  return in;
}

PtTcView PtTcEditor::View() const
{
  const TSensorEntry* entry = SelectedEntry();
  const TempUnit unit = settings_.Unit;
  const PtTcTexts& texts = kind_.Texts;
  const bool spanError = SpanError();
  PtTcView v;

  v.Title = document_.Title();
  v.Heading = DeviceWindowHeading(kind_.Kind, settings_.Language);
  v.Tag = tagText_;

  v.Sensors.Items.assign(sensors_.Names.begin(), sensors_.Names.end());
  v.Sensors.Selected = sensors_.Selected;

  v.ConnectionLabel = Tr(texts.ConnectionLabel);
  for (const ResourceString& item : ConnectionItems(kind_.Kind, CatalogueOf(kind_.Kind).front()))
    v.Connections.Items.push_back(Tr(item));
  v.Connections.Selected = connectionPosition_;

  const RangeLimits limits = RangeFieldLimits(entry, unit);
  v.RangeBegin = {ToShown(params_.MbAnfang), limits.BeginMin, limits.BeginMax, spanError};
  v.RangeEnd = {ToShown(params_.MbEnde), limits.EndMin, limits.EndMax, spanError};
  v.RangeUnit = std::string(TempUnitText(unit));
  v.SpanErrorVisible = spanError;
  if (entry != nullptr)
    v.SpanErrorText = MinSpanText(Tr(texts.rsminspanne50c), *entry, unit, settings_.DecimalSeparator);

  const auto pictures = static_cast<int>(kind_.WiringPictures.size());
  v.WiringPicture = kind_.WiringPictures[static_cast<std::size_t>(
      connectionPosition_ >= 0 && connectionPosition_ < pictures ? connectionPosition_ : 0)];

  for (const ResourceString& item : OutputItems(kind_.Kind, params_.Firmware))
    v.Outputs.Items.push_back(Text(item));
  v.Outputs.Selected = outputPosition_;
  v.Characteristics.Items = {Tr(texts.rssteigend), Tr(texts.rsfallend)};
  v.Characteristics.Selected = characteristicPosition_;
  for (const std::string_view item : PtTcErrorItems(outputPosition_))
    v.ErrorModes.Items.emplace_back(item);
  v.ErrorModes.Selected = errorPosition_;

  v.SaveAllowed = entry != nullptr && !spanError;
  v.DeviceLoadMenuEnabled = !spanError;

  v.DipWord = ComputeDipWord(kind_.Kind, Selections());
  v.DipBlocks = DipBlocksOf(v.DipWord);

  v.Diagram = ComputeDiagram(DiagramInputsOf());
  v.ReadOut = {Tr(texts.rstemp), " " + std::string(TempUnitText(unit)), Tr(texts.rscausgang)};

  v.AskSave = document_.DataChanged();
  v.AskTransmit = document_.DeviceChanged();
  if (ShownBlock(params_) == RecordBlock::Dip)
    v.DipModeText = Tr(rs::kv73000::rsdipmodusaktiv);
  return v;
}

std::string PtTcEditor::ValueLabelText(int x, int y) const
{
  const PtTcView v = View();
  return DiagramReadOut(v.Diagram, x, y, v.ReadOut, settings_.DecimalSeparator);
}

std::string PtTcEditor::TerminalHint(int x, int y) const { return TerminalHintAt(x, y, kind_.Texts.Terminals); }

// ---- Rules ------------------------------------------------------------------------------------

// Every Pt and thermocouple row is in °C, and without a row the values count as °C as well, so the
// conversion never needs a row that is not there.
float PtTcEditor::ToShown(float recordValue) const { return ToDisplayTemp(SelectedEntry(), settings_.Unit, recordValue); }

float PtTcEditor::FromShown(float shownValue) const
{
  return FromDisplayTemp(SelectedEntry(), settings_.Unit, shownValue);
}

void PtTcEditor::RebuildSensorList(int keepPosition)
{
  sensors_ = BuildSensorList(kind_.Kind, settings_.Language, params_.Firmware, keepPosition);
}

// The list position that shows a connection code: Pt 0-2 as they are, thermocouple 2 as "aus" and
// 0 and 1 as "intern"; -1 for a code the list has no item for.
int PtTcEditor::ConnectionPositionOfCode(int anschluss) const
{
  if (anschluss < 0 || anschluss > 2)
    return -1;
  return ConnectionPositionOf(kind_.Kind, CatalogueOf(kind_.Kind).front(), anschluss);
}

// What a newly selected sensor implies: its code, the connection of Anschluss (a code the list has
// no item for becomes the first item), and the range clamped into the sensor's limits. A
// thermocouple's compensation code 1 is shown as "intern" and kept as it is.
void PtTcEditor::ApplySensor()
{
  const TSensorEntry* entry = SelectedEntry();
  if (entry == nullptr)
    return;
  params_.Sensor = entry->Code;
  connectionPosition_ = ConnectionPositionOfCode(params_.Anschluss);
  if (connectionPosition_ < 0) {
    connectionPosition_ = 0;
    params_.Anschluss = static_cast<std::uint8_t>(AnschlussOfPosition(kind_.Kind, *entry, 0));
  }
  const RecordRange range = ClampedToSensor(*entry, {params_.MbAnfang, params_.MbEnde});
  params_.MbAnfang = range.Begin;
  params_.MbEnde = range.End;
}

void PtTcEditor::ShowPcBlock()
{
  sensors_.Selected = ListPositionOfCode(kind_.Kind, sensors_, params_.Sensor);
  if (SelectedEntry() != nullptr)
    ApplySensor();
  else
    connectionPosition_ = ConnectionPositionOfCode(params_.Anschluss); // the record keeps its codes
  outputPosition_ = OutputPositionOf(params_.Ausgang & 0x0F);
  characteristicPosition_ = params_.Kennlinie & 1;
  errorPosition_ = params_.Fehler & 1;
}

// A device on its DIP switches: the window shows the switches' settings and takes them into the PC
// block, as a user's choice would, except what the lists cannot show: a sensor code without a row
// keeps Sensor, a connection code without an item keeps Anschluss (and the list has no selection).
void PtTcEditor::ShowDipBlock()
{
  sensors_.Selected = ListPositionOfCode(kind_.Kind, sensors_, params_.DipSensor);
  const TSensorEntry* entry = SelectedEntry();
  RecordRange range{params_.DipMbAnfang, params_.DipMbEnde};
  if (entry != nullptr) {
    params_.Sensor = entry->Code;
    range = ClampedToSensor(*entry, range);
  }
  params_.MbAnfang = range.Begin;
  params_.MbEnde = range.End;
  connectionPosition_ = ConnectionPositionOfCode(params_.DipAnschluss);
  if (connectionPosition_ >= 0)
    params_.Anschluss = params_.DipAnschluss;
  outputPosition_ = OutputPositionOf(params_.DipAusgang & 0x0F);
  characteristicPosition_ = params_.DipKennlinie & 1;
  errorPosition_ = params_.DipFehler & 1;
  params_.Ausgang = static_cast<std::uint8_t>(outputPosition_);
  params_.Kennlinie = static_cast<std::uint8_t>(characteristicPosition_);
  params_.Fehler = static_cast<std::uint8_t>(errorPosition_);
}

bool PtTcEditor::SpanError() const
{
  return RangeSpanError(SelectedEntry(), settings_.Unit, ToShown(params_.MbAnfang), ToShown(params_.MbEnde));
}

DiagramInputs PtTcEditor::DiagramInputsOf() const
{
  DiagramInputs in;
  in.OutputCode = outputPosition_;
  in.CharacteristicPosition = characteristicPosition_;
  in.ErrorPosition = errorPosition_; // the upper level (0) lets the output leave the range
  in.RangeBegin = ToShown(params_.MbAnfang);
  in.RangeEnd = ToShown(params_.MbEnde);
  in.RangeUnit = " " + std::string(TempUnitText(settings_.Unit));
  in.DecimalSeparator = settings_.DecimalSeparator;
  return in;
}

} // namespace parmix
