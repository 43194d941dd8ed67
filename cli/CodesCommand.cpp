/*
 * Prints the code lists the program knows for one device kind or for all three: sensors with their
 * ranges and connection codes, outputs, the two characteristic codes and the error behaviours of
 * each output. The lists are printed as text or as one JSON document. A --firmware word filters
 * only the universal transmitter's lists; the other kinds are always shown unfiltered.
 * ParseFirmware turns the dotted or numeric firmware notation into the 16-bit word that the list
 * functions take. The command answers 0 on success and 2 on a malformed --firmware or a FILE
 * argument.
 */
#include "CodesCommand.h"

#include "EnteredNumber.h"
#include "Helpers.h"
#include "JsonObject.h"
#include "OutputLists.h"
#include "RecordFields.h"
#include "sensors/SensorCatalogue.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <charconv>
#include <ostream>
#include <vector>

namespace parmix::cli {
namespace {

namespace k = rs::kv73000;

// Every firmware word passes: the universal lists as the newest firmware shows them.
constexpr std::uint16_t kAnyFirmware = 0xFFFF;

std::string Number(float value) { return SingleText(value); }

// The text is empty when the entry has no bounds. With both bounds set it reads "   [firmware > A,
// < B]"; with only the upper bound set it reads "   [firmware < B]".
std::string FirmwareBounds(const TSensorEntry& entry)
{
  std::string text;
  if (entry.FwAb != 0)
    text = "firmware > " + VersionText(entry.FwAb);
  if (entry.FwBis != 0)
    text += (text.empty() ? "firmware < " : ", < ") + VersionText(entry.FwBis);
  return text.empty() ? text : "   [" + text + "]";
}

// With a firmware, entries that firmware does not offer are skipped. Their bounds are then not
// printed either, since the list is already cut to that firmware.
void PrintSensors(DeviceKind kind, std::optional<std::uint16_t> firmware, std::ostream& out)
{
  const std::string language = AppLocalizer().Language();
  out << Tr(k::rssensortyp) << " (Sensor):\n";
  for (const TSensorEntry& entry : CatalogueOf(kind)) {
    if (firmware && !IsOffered(entry, *firmware))
      continue;
    // Limits are always printed in Celsius; the --unit option is not consulted here.
    const std::string unit(UnitLabel(entry, TempUnit::Celsius));
    out << "  " << int(entry.Code) << "\t" << SensorName(entry, language) << "\n      " << Tr(k::rsmessbereich) << " "
        << Number(entry.MinWert) << " ... " << Number(entry.MaxWert) << " " << unit << ", min. "
        << Number(entry.MinSpanne) << " " << unit << "; " << Tr(ConnectionLabel(kind, entry)) << " (Anschluss):";
    const auto items = ConnectionItems(kind, entry);
    // The number printed for each connection is the Anschluss code that AnschlussOfPosition maps
    // the list position to; it need not equal the position.
    for (std::size_t position = 0; position < items.size(); ++position)
      out << (position ? ", " : " ") << AnschlussOfPosition(kind, entry, static_cast<int>(position)) << " = "
          << Tr(items[position]);
    out << (firmware ? "" : FirmwareBounds(entry)) << "\n";
  }
}

// An output's code is its position in the output list of the firmware shown. The error list
// printed under each output is built for that same code.
void PrintOutputsAndErrors(DeviceKind kind, std::optional<std::uint16_t> firmware, std::ostream& out)
{
  const std::string language = AppLocalizer().Language();
  // The decimal comma is chosen for German only; any other language gets a point here.
  const char separator = language == "de" ? ',' : '.';
  // Without a firmware, the lists are built for the word 0xFFFF, so they show everything the
  // newest firmware offers.
  const std::uint16_t shown = firmware.value_or(kAnyFirmware);
  const auto outputs = OutputItems(kind, shown);
  out << Tr(k::rsausgang) << " (Ausgang):\n";
  for (std::size_t code = 0; code < outputs.size(); ++code) {
    out << "  " << code << "\t" << Tr(outputs[code]);
    // For the universal kind, code 8 gets a 0 to 10 V range and every code above it a 0 to 20 mA
    // range. The firmware note appears only when no firmware filters the list.
    if (kind == DeviceKind::Universal && code >= 8)
      out << (code == 8 ? "   OutAnfang/OutEnde 0 ... 10 V" : "   OutAnfang/OutEnde 0 ... 20 mA")
          << (firmware ? "" : "   [firmware >= 02.0.0]");
    out << "\n";
  }
  out << Tr(k::rskennlinie) << " (Kennlinie):\n  0\t" << Tr(k::rssteigend) << "\n  1\t" << Tr(k::rsfallend) << "\n";
  out << Tr(k::rsbeifehler) << " (Fehler):\n";
  for (std::size_t code = 0; code < outputs.size(); ++code) {
    std::vector<std::string> items;
    if (kind == DeviceKind::Universal) {
      // The same split as above: the upper end is 10 (volts) for output 8 and 20 for every other
      // output.
      const float high = code == 8 ? 10.0F : 20.0F;
      items = UniversalErrorItems(static_cast<int>(code), shown, Tr(k::rsaufsteuernd), Tr(k::rsabsteuernd), language,
                                  0.0F, high, separator);
    } else {
      for (std::string_view item : PtTcErrorItems(static_cast<int>(code)))
        items.emplace_back(item);
    }
    out << "  Ausgang=" << code << ":";
    for (std::size_t i = 0; i < items.size(); ++i)
      out << (i ? ", " : " ") << i << " = " << items[i];
    out << "\n";
  }
  // Printed once after the error lists, and only when the unfiltered universal lists are shown.
  if (kind == DeviceKind::Universal && !firmware)
    out << "  [Fehler 2 and 3: firmware >= 02.0.0, or the outputs 8 and 9]\n";
}

// One compact JSON object such as {"code": 3, "text": "..."}, used for every code list in the JSON
// output.
std::string CodeItem(long long code, const std::string& text)
{
  return JsonObject().Number("code", code).Text("text", text).WriteInline();
}

// The lists of one kind as JSON: the same codes, names and limits as the text.
std::string KindJson(DeviceKind kind, std::optional<std::uint16_t> firmware)
{
  const std::string language = AppLocalizer().Language();
  std::vector<std::string> sensors;
  // The same filter as the text output; unlike the text, the JSON always carries firmwareAbove and
  // firmwareBelow, with null where a bound is 0.
  for (const TSensorEntry& entry : CatalogueOf(kind)) {
    if (firmware && !IsOffered(entry, *firmware))
      continue;
    std::vector<std::string> connections;
    const auto items = ConnectionItems(kind, entry);
    for (std::size_t position = 0; position < items.size(); ++position)
      connections.push_back(CodeItem(AnschlussOfPosition(kind, entry, static_cast<int>(position)), Tr(items[position])));
    JsonObject sensor;
    sensor.Number("code", entry.Code)
        .Text("text", SensorName(entry, language))
        .Single("min", entry.MinWert)
        .Single("max", entry.MaxWert)
        .Single("minSpan", entry.MinSpanne)
        .Text("unit", UnitLabel(entry, TempUnit::Celsius))
        .Json("Anschluss", JsonArray(connections, 5))
        .TextOrNull("firmwareAbove", entry.FwAb != 0 ? std::optional(VersionText(entry.FwAb)) : std::nullopt)
        .TextOrNull("firmwareBelow", entry.FwBis != 0 ? std::optional(VersionText(entry.FwBis)) : std::nullopt);
    sensors.push_back(sensor.Write(4));
  }
  const std::uint16_t shown = firmware.value_or(kAnyFirmware);
  const auto outputs = OutputItems(kind, shown);
  // The separator comes from DecimalSeparatorOfLanguage here, whereas the text output compares the
  // language with "de" itself.
  const char separator = DecimalSeparatorOfLanguage(language);
  std::vector<std::string> outputList;
  std::vector<std::string> errorLists;
  for (std::size_t code = 0; code < outputs.size(); ++code) {
    outputList.push_back(CodeItem(static_cast<long long>(code), Tr(outputs[code])));
    std::vector<std::string> items;
    if (kind == DeviceKind::Universal) {
      const float high = code == 8 ? 10.0F : 20.0F;
      items = UniversalErrorItems(static_cast<int>(code), shown, Tr(k::rsaufsteuernd), Tr(k::rsabsteuernd), language,
                                  0.0F, high, separator);
    } else {
      for (std::string_view item : PtTcErrorItems(static_cast<int>(code)))
        items.emplace_back(item);
    }
    std::vector<std::string> errorItems;
    for (std::size_t i = 0; i < items.size(); ++i)
      errorItems.push_back(CodeItem(static_cast<long long>(i), items[i]));
    errorLists.push_back(
        JsonObject().Number("Ausgang", static_cast<long long>(code)).Json("Fehler", JsonArray(errorItems, 5)).Write(4));
  }
  JsonObject object;
  object.Text("kind", TypeNumberOf(kind))
      .Text("KindText", "KV " + std::string(TypeNumberOf(kind)) + " " + std::string(DeviceNames(kind).ModelName))
      .TextOrNull("firmware", firmware ? std::optional(VersionText(*firmware)) : std::nullopt)
      .Json("Sensor", JsonArray(sensors, 3))
      .Json("Ausgang", JsonArray(outputList, 3))
      .Json("Kennlinie", JsonArray({CodeItem(0, Tr(k::rssteigend)), CodeItem(1, Tr(k::rsfallend))}, 3))
      .Json("Fehler", JsonArray(errorLists, 3));
  return object.Write(2);
}

} // namespace

// "02.1.0" gives high 2, middle 1 and low 0, so (2 << 8) | (1 << 4) | 0 = 0x0210. "0x0210" and
// "528" give the same word, while "2.1.0" is not six characters and fails as a number at the dot.
std::optional<std::uint16_t> ParseFirmware(std::string_view text)
{
  unsigned value = 0;
  const char* end = text.data() + text.size();
  // The dotted form needs exactly six characters: two decimal digits, then one hex digit before
  // and one after the second dot. A partial parse such as "0A" leaves ptr short and is refused.
  if (text.size() == 6 && text[2] == '.' && text[4] == '.') { // 02.1.0: high byte, then two nibbles
    unsigned high = 0;
    unsigned middle = 0;
    unsigned low = 0;
    if (std::from_chars(text.data(), text.data() + 2, high).ptr != text.data() + 2 ||
        std::from_chars(text.data() + 3, text.data() + 4, middle, 16).ptr != text.data() + 4 ||
        std::from_chars(text.data() + 5, end, low, 16).ptr != end || high > 0xFF)
      return std::nullopt;
    return static_cast<std::uint16_t>((high << 8) | (middle << 4) | low);
  }
  int base = 10;
  // After the prefix is removed, an empty rest such as "0x" alone fails the empty check below.
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  // This refuses an empty text, a signed or non-digit start, trailing characters, an overflow
  // reported by from_chars, and any value above 0xFFFF.
  if (text.empty() || ec != std::errc() || ptr != end || value > 0xFFFF)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// An empty --kind or "auto" means all three kinds, in the order universal, Pt, thermocouple.
int CodesCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  std::vector<DeviceKind> kinds{DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple};
  if (!args.Kind.empty() && args.Kind != "auto") {
    // A kind other than "auto" is expected to be one that KindOfTypeNumber resolves, since its
    // result is used directly.
    kinds = {*KindOfTypeNumber(args.Kind)};
  }
  std::optional<std::uint16_t> firmware;
  // The firmware is checked before the FILE test, so a bad --firmware answers 2 even when files
  // are given as well.
  if (!args.Firmware.empty()) {
    firmware = ParseFirmware(args.Firmware);
    if (!firmware) {
      err << "--firmware takes a firmware word such as 0x0210 or 02.1.0\n";
      return 2;
    }
  }
  if (!args.Positional.empty()) {
    err << "codes takes no FILE\n";
    return 2;
  }
  // The JSON output is one object {"format": ..., "kinds": [...]} with one entry per kind chosen;
  // only the universal entry gets the firmware.
  if (args.Json) {
    std::vector<std::string> items;
    for (const DeviceKind kind : kinds)
      items.push_back(KindJson(kind, kind == DeviceKind::Universal ? firmware : std::nullopt));
    out << JsonObject().Number("format", kJsonFormat).Json("kinds", JsonArray(items, 1)).Write() << "\n";
    return 0;
  }
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const DeviceKind kind = kinds[i];
    // A blank line separates one kind's lists from the next when several kinds are printed.
    out << (i ? "\n" : "") << "KV " << TypeNumberOf(kind) << " " << DeviceNames(kind).ModelName;
    // Only the universal transmitter's lists depend on the firmware.
    if (firmware && kind == DeviceKind::Universal)
      out << ", firmware " << VersionText(*firmware);
    out << "\n";
    PrintSensors(kind, kind == DeviceKind::Universal ? firmware : std::nullopt, out);
    PrintOutputsAndErrors(kind, kind == DeviceKind::Universal ? firmware : std::nullopt, out);
  }
  return 0;
}

} // namespace parmix::cli
