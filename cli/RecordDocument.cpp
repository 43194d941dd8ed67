/*
 * Builds the JSON objects for a transmitter record and for a device identity. RecordObject first
 * gets readable texts for the codes of the PC block and of the DIP block. It then walks every
 * record field: fields stored in the kind's file go into the record, and the rest go into a device
 * object that starts with the identity. AddField writes each value by its type and adds a text
 * beside each code.
 */
#include "RecordDocument.h"

#include "DipWord.h"
#include "EnteredNumber.h"
#include "Helpers.h"
#include "OutputLists.h"
#include "RecordFields.h"
#include "RecordJson.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "sensors/SensorCatalogue.h"

#include <cmath>
#include <variant>

namespace parmix::cli {
namespace {

namespace k = rs::kv73000;

// The readable names of a block's codes, as the configuration window's lists show them; none for a
// code the lists do not hold.
struct CodeTexts {
  std::optional<std::string> Sensor, Anschluss, Ausgang, Kennlinie, Fehler;
};

CodeTexts TextsOf(const TDeviceParams& p, DeviceKind kind, RecordBlock block)
{
  const std::string language = AppLocalizer().Language();
  const DipInputs shown = DipInputsOf(p, kind, block);
  CodeTexts texts;
  if (shown.entry != nullptr) {
    texts.Sensor = std::string(SensorName(*shown.entry, language));
    const auto items = ConnectionItems(kind, *shown.entry);
    // A connection position outside the list, such as -1, leaves Anschluss unset, so it is written
    // as null.
    if (shown.connectionPosition >= 0 && shown.connectionPosition < static_cast<int>(items.size()))
      texts.Anschluss = Tr(items[static_cast<std::size_t>(shown.connectionPosition)]);
  }
  const auto outputs = OutputItems(kind, p.Firmware);
  const int output = shown.outputCode;
  if (output >= 0 && output < static_cast<int>(outputs.size()))
    texts.Ausgang = Tr(outputs[static_cast<std::size_t>(output)]);
  // Only position 1 reads as falling; any other position reads as rising.
  texts.Kennlinie = Tr(shown.characteristicPosition == 1 ? k::rsfallend : k::rssteigend);
  // Universal devices take their error texts from a list built from the output code, firmware and
  // output range. Other kinds index a fixed table, and only for output codes 0 to 3 and error
  // positions 0 or 1.
  if (kind == DeviceKind::Universal) {
    const auto items = UniversalErrorItems(output, p.Firmware, Tr(k::rsaufsteuernd), Tr(k::rsabsteuernd), language,
                                           p.OutAnfang, p.OutEnde, DecimalSeparatorOfLanguage(language));
    if (shown.errorPosition >= 0 && shown.errorPosition < static_cast<int>(items.size()))
      texts.Fehler = items[static_cast<std::size_t>(shown.errorPosition)];
  } else if (output >= 0 && output < 4 && shown.errorPosition >= 0 && shown.errorPosition < 2) {
    texts.Fehler = std::string(PtTcErrorItems(output)[static_cast<std::size_t>(shown.errorPosition)]);
  }
  return texts;
}

// The readable name that follows a field, for the fields that hold a code: "Sensor" -> SensorText.
const std::optional<std::string>* TextBeside(std::string_view name, const CodeTexts& pc, const CodeTexts& dip)
{
  // A name with the "Dip" prefix looks up the rest of the name in the DIP block's texts. For
  // example, "DipSensor" uses dip.Sensor while "Sensor" uses pc.Sensor. Any other name gets no
  // text member.
  const bool dipField = name.starts_with("Dip");
  const CodeTexts& texts = dipField ? dip : pc;
  const std::string_view base = dipField ? name.substr(3) : name;
  if (base == "Sensor")
    return &texts.Sensor;
  if (base == "Anschluss")
    return &texts.Anschluss;
  if (base == "Ausgang")
    return &texts.Ausgang;
  if (base == "Kennlinie")
    return &texts.Kennlinie;
  if (base == "Fehler")
    return &texts.Fehler;
  return nullptr;
}

void AddField(JsonObject& object, const TDeviceParams& params, const RecordField& field, const CodeTexts& pc,
              const CodeTexts& dip)
{
  const FieldValue value = GetField(params, field);
  if (const auto* integer = std::get_if<long long>(&value))
    object.Number(field.Name, *integer);
  else if (const auto* single = std::get_if<float>(&value))
    object.Single(field.Name, *single);
  else if (const auto* text = std::get_if<std::string>(&value))
    object.Text(field.Name, *text);
  else if (const auto* points = std::get_if<std::vector<TKlPunkt>>(&value)) {
    std::string list = "[";
    // Each curve point is written inline. X goes through std::to_string, and a non-finite Y
    // becomes null, as Single writes it.
    for (std::size_t i = 0; i < points->size(); ++i) {
      const float y = (*points)[i].Y;
      list += (i ? ", " : "") + std::string("{\"X\": ") + std::to_string((*points)[i].X) +
              ", \"Y\": " + (std::isfinite(y) ? SingleText(y) : std::string("null")) + "}";
    }
    object.Json(field.Name, list + "]");
  }
  if (const std::optional<std::string>* text = TextBeside(field.Name, pc, dip))
    object.TextOrNull(std::string(field.Name) + "Text", *text);
  if (field.Name == "Firmware")
    object.Text("FirmwareText", VersionText(params.Firmware));
}

std::string KindText(DeviceKind kind)
{
  return "KV " + std::string(TypeNumberOf(kind)) + " " + std::string(DeviceNames(kind).ModelName);
}

} // namespace

JsonObject IdentityObject(const DeviceIdentity& id)
{
  const auto kind = KindOfIdentity(id.DeviceType, id.DeviceVariant);
  JsonObject object;
  // An unknown type and variant gives a null kind and the foreign-device text. A refused PC-mode
  // query gives the unknown-mode text whatever DevicePcMode holds.
  object.Json("kind", kind ? JsonString(TypeNumberOf(*kind)) : std::string("null"))
      .Text("KindText", kind ? KindText(*kind) : Tr(rs::cli::rsfremdesgeraet))
      .Number("DeviceType", id.DeviceType)
      .Number("DeviceVariant", id.DeviceVariant)
      .Number("DeviceCodeHigh", id.DeviceCodeHigh)
      .Number("DeviceCodeLow", id.DeviceCodeLow)
      .Number("FirmwareVersion", id.FirmwareVersion)
      .Text("FirmwareText", VersionText(id.FirmwareVersion))
      .Number("DevicePcMode", id.DevicePcMode)
      .Text("DevicePcModeText", Tr(id.PcModeRefused       ? rs::cli::rsmodusunbekannt
                                   : id.DevicePcMode != 0 ? rs::cli::rspcmodus
                                                          : rs::cli::rsdipschaltermodus))
      .Bool("DevicePcModeConfirmed", !id.PcModeRefused);
  return object;
}

JsonObject RecordObject(const TDeviceParams& params, DeviceKind kind, const DeviceIdentity* identity)
{
  const CodeTexts pc = TextsOf(params, kind, RecordBlock::Pc);
  const CodeTexts dip = TextsOf(params, kind, RecordBlock::Dip);
  JsonObject record;
  record.Number("format", kJsonFormat).Text("kind", TypeNumberOf(kind)).Text("KindText", KindText(kind));
  // The device's identity, then the fields its file does not store.
  JsonObject device = identity != nullptr ? IdentityObject(*identity) : JsonObject();
  for (const RecordField& field : AllRecordFields()) {
    if (IsInDataSetOf(field, kind))
      AddField(record, params, field, pc, dip);
    else
      AddField(device, params, field, pc, dip);
  }
  // The DIP word comes from the block that ShownBlock picks, not necessarily the PC block.
  record.Number("DipWord", ComputeDipWord(kind, DipInputsOf(params, kind, ShownBlock(params))));
  // Without an identity, the fields outside the file go into no object, so they are left out of
  // the document.
  if (identity != nullptr)
    record.Json("device", device.Write(1));
  return record;
}

} // namespace parmix::cli
