/*
 * Maps a sheet's header to the record field it fills. Both the header and every known name are
 * reduced to a key by HeaderKey. The key is compared first with the table of German, English and
 * French names and each table row's own field, then with every record field's name, and the first
 * match wins.
 */
#include "batch/SheetColumns.h"

#include "RecordFields.h"

#include <array>
#include <cctype>
#include <initializer_list>
#include <utility>

namespace parmix {
namespace {

struct ColumnNames {
  std::string_view Field;
  std::initializer_list<std::string_view> Names; // en, de, fr and the usual variants
};

// The headers of an instrument list in the three languages of the program.
const std::array<ColumnNames, 9>& ColumnTable()
{
  // Built once on the first call. The order of the rows decides which field a header gets when two
  // rows could match, since ColumnOfHeader returns at its first hit.
  static const std::array<ColumnNames, 9> table{{
      {"MessStelle", {"tag", "point", "measuring point", "messstelle", "tag-nr", "repère", "repere", "point de mesure"}},
      {kKindColumn, {"kind", "type", "device", "typ", "gerät", "geraet", "gerätetyp", "appareil"}},
      {"Sensor", {"sensor", "capteur", "fühler"}},
      {"Anschluss", {"connection", "compensation", "anschluss", "kompensation", "raccordement"}},
      {"MbAnfang", {"begin", "range begin", "start", "anfang", "messanfang", "bereichsanfang", "messbereichsanfang",
                    "début", "debut", "début d'échelle", "début de l'étendue"}},
      {"MbEnde", {"end", "range end", "ende", "messende", "bereichsende", "messbereichsende", "fin", "fin d'échelle",
                  "fin de l'étendue"}},
      {"Ausgang", {"output", "ausgang", "sortie"}},
      {"Kennlinie", {"characteristic", "kennlinie", "caractéristique", "caracteristique"}},
      {"Fehler", {"error behaviour", "error behavior", "on error", "error", "fehler", "fehlerverhalten", "bei fehler",
                  "défaut", "defaut", "en cas de défaut", "comportement en cas de défaut"}},
  }};
  return table;
}

} // namespace

std::string HeaderKey(std::string_view header)
{
  std::string key;
  // Separators are dropped rather than turned into blanks, so "Range begin", "range_begin" and
  // "RangeBegin" all give "rangebegin". tolower is given an unsigned char so the bytes of UTF-8
  // letters never reach it as negative values.
  for (char c : header) {
    if (c == ' ' || c == '_' || c == '-' || c == '.' || c == '/' || c == '\t')
      continue;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

std::optional<std::string> ColumnOfHeader(std::string_view header)
{
  const std::string key = HeaderKey(header);
  // A header made only of blanks or separators, such as "--", names no column.
  if (key.empty())
    return std::nullopt;
  for (const ColumnNames& column : ColumnTable())
    for (std::string_view name : column.Names)
      if (HeaderKey(name) == key || HeaderKey(column.Field) == key)
        return std::string(column.Field);
  // Only headers the table does not know reach the record fields, e.g. "DipSensor" gives the field
  // of that name; a record field whose key equals a table name is reached through the table
  // instead.
  for (const RecordField& field : AllRecordFields())
    if (HeaderKey(field.Name) == key)
      return std::string(field.Name);
  return std::nullopt;
}

} // namespace parmix
