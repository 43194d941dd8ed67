/*
 * Gives device values to an editor through its own commands, with one template body serving
 * UniversalEditor and PtTcEditor. Give maps a field name to the command its control uses. Take
 * gives one field, then reads it back from the editor's record to see whether it held. TakeAll
 * gives every differing field in kTakeOrder, then checks all of them at the end. kTakeOrder also
 * decides which fields count as takeable.
 */
#include "compare/TakeDeviceValue.h"

#include "EnteredNumber.h"
#include "kv73000/UniversalEditor.h"
#include "ptc/PtTcEditor.h"
#include "sensors/SensorCatalogue.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

namespace parmix {
namespace {

// The order a whole take follows; a field missing here is not the window's to set.
constexpr std::array<std::string_view, 16> kTakeOrder{
    "MessStelle", "KlText",   "KlCode",  "KlSignal",  "KlPunkte", "Sensor",    "Anschluss", "MbAnfang",
    "MbEnde",     "ManTemp",  "Ofs2Wire", "Ausgang",  "OutAnfang", "OutEnde", "Kennlinie", "Fehler",
};

// A PtTcEditor reports its own kind, which selects the sensor list and the connection codes used
// below.
DeviceKind KindOf(const UniversalEditor&) { return DeviceKind::Universal; }
DeviceKind KindOf(const PtTcEditor& editor) { return editor.Kind().Kind; }

// A name that matches no branch does nothing. For PtTcEditor the universal-only branch is not
// compiled, so a name such as ManTemp is ignored there, and Take then succeeds only if the values
// already matched.
template <class Editor>
void Give(Editor& editor, const TDeviceParams& device, std::string_view name)
{
  constexpr bool universal = std::is_same_v<Editor, UniversalEditor>;
  const DeviceKind kind = KindOf(editor);
  // The settings' language, unit and decimal separator decide how device values are turned into
  // what the controls show.
  const DeviceEditorSettings settings = editor.Settings();
  // A reference into the editor's document, so the characteristic branch writes straight into the
  // window's record.
  TDeviceParams& record = editor.Document().Params();
  if (name == "MessStelle") {
    editor.SetTag(device.MessStelle.text());
  } else if (name == "Sensor") {
    // The list is built for the window record's firmware, not the device's. A sensor that firmware
    // lacks gets no position, so nothing is selected and the check afterwards reports the value as
    // not taken.
    const SensorList list = BuildSensorList(kind, settings.Language, record.Firmware);
    const int position = ListPositionOfCode(kind, list, device.Sensor);
    if (position >= 0)
      editor.SelectSensor(position);
  } else if (name == "Anschluss") {
    // The connection is resolved against the selected sensor entry; with none selected nothing is
    // set. This is why Sensor comes before Anschluss in kTakeOrder.
    if (const TSensorEntry* entry = editor.SelectedEntry())
      editor.SelectConnection(ConnectionPositionOf(kind, *entry, device.Anschluss));
  } else if (name == "MbAnfang") {
    // The range is converted into the display unit for the selected entry and given like a typed
    // value, so the editor's limits and clamping apply.
    editor.SetRangeBegin(ToDisplayTemp(editor.SelectedEntry(), settings.Unit, device.MbAnfang));
  } else if (name == "MbEnde") {
    editor.SetRangeEnd(ToDisplayTemp(editor.SelectedEntry(), settings.Unit, device.MbEnde));
  } else if (name == "Ausgang") {
    editor.SetOutput(OutputIndexOf(device.Ausgang));
  } else if (name == "Kennlinie") {
    editor.SetCharacteristic(device.Kennlinie);
  } else if (name == "Fehler") {
    editor.SetErrorMode(device.Fehler);
  } else if constexpr (universal) {
    const char sep = settings.DecimalSeparator;
    if (name == "ManTemp") {
      // Converted without a sensor entry, then written as entered text with the user's separator,
      // so the value goes through the same parsing as typing.
      editor.SetManTemp(EnteredNumberText(ToDisplayTemp(nullptr, settings.Unit, device.ManTemp), sep));
    } else if (name == "Ofs2Wire") {
      editor.SetOfs2Wire(EnteredNumberText(device.Ofs2Wire, sep));
    } else if (name == "OutAnfang") {
      editor.SetOutputBegin(device.OutAnfang);
    } else if (name == "OutEnde") {
      editor.SetOutputEnd(device.OutEnde);
    } else if (name.starts_with("Kl")) {
      // The characteristic window stores its table as a whole; a taken part of it is stored the same way.
      if (name == "KlText") record.KlText = device.KlText;
      else if (name == "KlCode") record.KlCode = device.KlCode;
      else if (name == "KlSignal") record.KlSignal = device.KlSignal;
      else record.KlPunkte = device.KlPunkte;
      // Called after any one of the four parts is copied, so the editor follows up as it does when
      // the whole table is stored.
      editor.CharacteristicStored();
    }
  }
}

template <class Editor>
bool Take(Editor& editor, const TDeviceParams& device, const RecordField& field)
{
  // Identity and DIP fields are refused before Give and never reach the editor.
  if (!IsTakeable(field))
    return false;
  Give(editor, device, field.Name);
  // Success is read back from the editor's record, so a value the editor clamped or rejected
  // yields false.
  return SameFieldValue(GetField(editor.Document().Params(), field), GetField(device, field));
}

template <class Editor>
std::vector<const RecordField*> TakeAll(Editor& editor, const TDeviceParams& device,
                                        const std::vector<ComparedDifference>& differences)
{
  std::vector<const RecordField*> notTaken;
  // Looping over kTakeOrder rather than the differences fixes the order of commands and gives each
  // name at most once, whatever order the differences come in.
  for (std::string_view name : kTakeOrder) {
    const auto difference = std::find_if(differences.begin(), differences.end(),
                                         [name](const ComparedDifference& d) { return d.Field->Name == name; });
    if (difference != differences.end())
      Give(editor, device, name);
  }
  // Judged at the end: a later command (a sensor's range clamp) may undo an earlier one.
  for (const ComparedDifference& difference : differences)
    if (!IsTakeable(*difference.Field) ||
        !SameFieldValue(GetField(editor.Document().Params(), *difference.Field), GetField(device, *difference.Field)))
      notTaken.push_back(difference.Field);
  return notTaken;
}

} // namespace

// A field is takeable exactly when its name is one of the names in kTakeOrder.
bool IsTakeable(const RecordField& field)
{
  return std::find(kTakeOrder.begin(), kTakeOrder.end(), field.Name) != kTakeOrder.end();
}

bool TakeDeviceValue(UniversalEditor& editor, const TDeviceParams& device, const RecordField& field)
{
  return Take(editor, device, field);
}

bool TakeDeviceValue(PtTcEditor& editor, const TDeviceParams& device, const RecordField& field)
{
  return Take(editor, device, field);
}

// Plain overloads keep the templates private to this file while callers pick the editor type.
std::vector<const RecordField*> TakeAllDeviceValues(UniversalEditor& editor, const TDeviceParams& device,
                                                    const std::vector<ComparedDifference>& differences)
{
  return TakeAll(editor, device, differences);
}

std::vector<const RecordField*> TakeAllDeviceValues(PtTcEditor& editor, const TDeviceParams& device,
                                                    const std::vector<ComparedDifference>& differences)
{
  return TakeAll(editor, device, differences);
}

} // namespace parmix
