/*
 * Turns sheet cells into record codes and numbers. Each list lookup first tries the cell as a bare
 * whole number. Otherwise it compares the cell's ValueKey with the ValueKey of every name the list
 * has in the German, English and French catalogs, and the first matching item wins. Sensors,
 * connections, outputs, characteristics and error behaviours each build their own name lists.
 * Kinds are matched against the device table, and numbers accept either decimal separator.
 */
#include "batch/SheetValues.h"

#include "OutputLists.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "sensors/SensorCatalogue.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace parmix {
namespace {

constexpr std::array<std::string_view, 3> kLanguages{"de", "en", "fr"};

// A resourcestring as the catalog of a language shows it.
std::string TextIn(std::string_view language, const ResourceString& rs)
{
  // Without a catalog for the language the built-in text is used, so lookups still work when that
  // language is not loaded.
  const PoCatalog* catalog = AppLocalizer().FindCatalog("Parmix." + std::string(language));
  return std::string(catalog != nullptr ? catalog->Resolve(rs) : rs.Builtin);
}

// A whole number written alone, as a code.
std::optional<int> CodeOf(std::string_view cell)
{
  int code = 0;
  // from_chars takes no leading blank or '+', and the whole cell must be read, so "007" gives 7
  // but "7 " and "+7" are not codes.
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), code);
  if (ec != std::errc() || end != cell.data() + cell.size() || cell.empty())
    return std::nullopt;
  return code;
}

// The code when the cell is a code below count or one of the names of the items, else nullopt.
template <class NamesOfItem>
std::optional<int> CodeInList(std::string_view cell, int count, NamesOfItem namesOf)
{
  // A number is never looked up as a name: with count 2, "2" is refused even if some item were
  // named "2".
  if (const auto code = CodeOf(cell))
    return *code >= 0 && *code < count ? code : std::nullopt;
  const std::string key = ValueKey(cell);
  // A cell such as "-" or "…" reduces to nothing and names no item.
  if (key.empty())
    return std::nullopt;
  for (int item = 0; item < count; ++item)
    for (const std::string& name : namesOf(item))
      if (ValueKey(name) == key)
        return item;
  return std::nullopt;
}

// The keys a sensor's name is known by: the whole name, the name before its bracket ("Pt 100" of
// "Pt 100 (TK 3850)"), and a thermocouple's type alone ("Typ K", "Type K", "K").
std::vector<std::string> SensorKeys(std::string_view name)
{
  std::vector<std::string> keys{ValueKey(name), ValueKey(name.substr(0, name.find('(')))};
  // The loop works on copies because push_back may reallocate keys. Both the whole name and the
  // part before '(' are tried: "Thermocouple type K" gives "thermocoupletypek", then "typek", then
  // "k". "type" is tried before "typ" so that "typek" does not leave "ek".
  for (std::string key : {keys[0], keys[1]}) {
    for (std::string_view prefix : {"thermoelement", "thermocouple"})
      if (key.starts_with(prefix)) {
        key.erase(0, prefix.size());
        keys.push_back(key);
        for (std::string_view type : {"type", "typ"})
          if (key.starts_with(type)) {
            keys.push_back(key.substr(type.size()));
            break;
          }
      }
  }
  return keys;
}

} // namespace

std::string ValueKey(std::string_view text)
{
  std::string key;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The UTF-8 ellipsis is three bytes, and skipping two plus the loop's step drops all of it. So
    // "4 … 20 mA" and "4-20 mA" both give "420ma".
    if (text.substr(i).starts_with("\xE2\x80\xA6")) { // "…"
      i += 2;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '-' || c == '_' || c == '.' || c == ',')
      continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

std::optional<int> SensorCodeOfCell(DeviceKind kind, std::string_view cell)
{
  const auto catalogue = CatalogueOf(kind);
  // A number must be the code of a catalogue row of this kind; it is not compared with names.
  if (const auto code = CodeOf(cell)) {
    for (const TSensorEntry& entry : catalogue)
      if (entry.Code == *code)
        return code;
    return std::nullopt;
  }
  const std::string key = ValueKey(cell);
  if (key.empty())
    return std::nullopt;
  // The whole name first, so that a short key never hides a row that is named in full.
  for (const TSensorEntry& entry : catalogue)
    for (std::string_view language : kLanguages)
      if (ValueKey(SensorName(entry, language)) == key)
        return entry.Code;
  // Only when no full name matches are the shorter aliases tried, row by row and language by
  // language.
  for (const TSensorEntry& entry : catalogue)
    for (std::string_view language : kLanguages)
      for (const std::string& alias : SensorKeys(SensorName(entry, language)))
        if (alias == key)
          return entry.Code;
  return std::nullopt;
}

std::optional<int> ConnectionCodeOfCell(DeviceKind kind, const TSensorEntry& entry, std::string_view cell)
{
  const auto items = ConnectionItems(kind, entry);
  const int count = static_cast<int>(items.size());
  // A code is the record's Anschluss; a name is a list position.
  if (const auto code = CodeOf(cell)) {
    // A numeric cell is accepted only if some list position of this sensor maps to that Anschluss
    // value, so a connection the sensor does not offer is refused.
    for (int position = 0; position < count; ++position)
      if (AnschlussOfPosition(kind, entry, position) == *code)
        return code;
    return std::nullopt;
  }
  // A name is found among the connection texts in all three languages. Its list position is then
  // turned into the record's Anschluss, which can differ from the position.
  const auto position = CodeInList(cell, count, [&](int item) {
    std::vector<std::string> names;
    for (std::string_view language : kLanguages)
      names.push_back(TextIn(language, items[static_cast<std::size_t>(item)]));
    return names;
  });
  if (!position)
    return std::nullopt;
  return AnschlussOfPosition(kind, entry, *position);
}

std::optional<int> OutputCodeOfCell(DeviceKind kind, std::string_view cell)
{
  // Every output of the kind; one the device's firmware does not offer is refused by the settings check.
  const auto items = OutputItems(kind, 0xFFFF);
  // The result is the list position, which BlockValue reads back as an index into the output list.
  return CodeInList(cell, static_cast<int>(items.size()), [&](int item) {
    std::vector<std::string> names;
    for (std::string_view language : kLanguages)
      names.push_back(TextIn(language, items[static_cast<std::size_t>(item)]));
    return names;
  });
}

std::optional<int> CharacteristicCodeOfCell(std::string_view cell)
{
  // 0 is rising and 1 is falling, as BlockValue shows them; the English words are accepted even
  // without an English catalog.
  return CodeInList(cell, 2, [](int item) {
    std::vector<std::string> names{item == 0 ? "rising" : "falling"};
    for (std::string_view language : kLanguages)
      names.push_back(TextIn(language, item == 0 ? rs::kv73000::rssteigend : rs::kv73000::rsfallend));
    return names;
  });
}

std::optional<int> ErrorCodeOfCell(DeviceKind kind, int outputCode, std::string_view cell)
{
  if (kind != DeviceKind::Universal)
    return CodeInList(cell, 2, [&](int item) {
      return std::vector<std::string>{std::string(PtTcErrorItems(outputCode)[static_cast<std::size_t>(item)])};
    });
  constexpr std::uint16_t kEveryFirmware = 0xFFFF;
  // The universal texts depend on the language, the output's end value and the decimal separator.
  // Every combination of the three languages, an end of 10 or 20 and ',' or '.' is built, twelve
  // lists in all, and a cell written from any of them is accepted.
  std::vector<std::vector<std::string>> lists;
  for (std::string_view language : kLanguages)
    for (float high : {10.0F, 20.0F})
      for (char separator : {',', '.'})
        lists.push_back(UniversalErrorItems(outputCode, kEveryFirmware, TextIn(language, rs::kv73000::rsaufsteuernd),
                                            TextIn(language, rs::kv73000::rsabsteuernd), language, 0.0F, high,
                                            separator));
  // The count comes from the first list (German, 10, ','); the size check below skips items a list
  // lacks.
  const int count = static_cast<int>(lists.front().size());
  return CodeInList(cell, count, [&](int item) {
    // "22 mA; aufsteuernd" is also known by its level and by its word alone.
    std::vector<std::string> names;
    for (const auto& list : lists)
      if (item < static_cast<int>(list.size())) {
        const std::string& name = list[static_cast<std::size_t>(item)];
        names.push_back(name);
        if (const std::size_t semicolon = name.find(';'); semicolon != std::string::npos) {
          // "22 mA; aufsteuernd" also adds "22 mA" and " aufsteuernd"; ValueKey drops the blank.
          names.push_back(name.substr(0, semicolon));
          names.push_back(name.substr(semicolon + 1));
        }
      }
    return names;
  });
}

std::optional<DeviceKind> KindOfCell(std::string_view cell)
{
  std::string key = ValueKey(cell);
  // A "KV" prefix is dropped whatever its case and spacing. "KV 73000" gives "kv73000", then
  // "73000", which is compared with each type number and each model name's key.
  if (key.starts_with("kv"))
    key.erase(0, 2);
  for (const TDeviceNames& names : kDeviceTable)
    if (key == names.TypeNumber || key == ValueKey(names.ModelName))
      return KindOfTypeNumber(names.TypeNumber);
  return std::nullopt;
}

std::optional<float> NumberOfCell(std::string_view cell)
{
  std::string text(cell);
  // Commas become points before parsing, so "12,5" gives 12.5. A thousands separator fails:
  // "1.000,5" becomes "1.000.5" and the parse stops before the end.
  for (char& c : text)
    if (c == ',')
      c = '.';
  // from_chars refuses a leading '+', so one is dropped here; "-50" passes as it is.
  if (text.starts_with('+'))
    text.erase(0, 1);
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be read, so blanks around or inside the number, a unit as in "12 mA", or
  // an empty cell give nullopt.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

} // namespace parmix
