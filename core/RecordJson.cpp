/*
 * Writes a device record as a JSON object by walking AllRecordFields and turning each FieldValue
 * alternative into a JSON number, string or array. JsonString escapes the characters that JSON
 * requires, and JsonNumber maps non-finite singles to null.
 */
#include "RecordJson.h"

#include "RecordFields.h"
#include "StoredText.h"

#include <cmath>
#include <cstdio>

namespace parmix {

namespace {

// A file may hold any bit pattern in a single; JSON has no infinity or NaN.
std::string JsonNumber(float value) { return std::isfinite(value) ? SingleText(value) : std::string("null"); }

} // namespace

std::string JsonString(std::string_view text)
{
  std::string out = "\"";
  ForEachStoredCharacter(text, [&out](char32_t c) {
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (IsControlCharacter(c)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      AppendUtf8(out, c);
    }
  });
  return out + "\"";
}

std::string RecordToJson(const TDeviceParams& params, DeviceKind kind, std::uint32_t dipWord, JsonFields fields)
{
  // "kind" comes first so every field can start with ",\n  ", and "DipWord" closes the object
  // without a trailing comma.
  std::string out = "{\n  \"kind\": " + JsonString(TypeNumberOf(kind));
  for (const RecordField& field : AllRecordFields()) {
    if (fields == JsonFields::DataSet && !IsInDataSetOf(field, kind))
      continue;
    out += ",\n  " + JsonString(field.Name) + ": ";
    const FieldValue value = GetField(params, field);
    if (const auto* integer = std::get_if<long long>(&value)) {
      out += std::to_string(*integer);
    } else if (const auto* single = std::get_if<float>(&value)) {
      out += JsonNumber(*single);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      out += JsonString(*text);
    } else if (const auto* points = std::get_if<std::vector<TKlPunkt>>(&value)) {
      out += "[";
      for (std::size_t i = 0; i < points->size(); ++i)
        out += (i ? ", " : "") + std::string("{\"X\": ") + std::to_string((*points)[i].X) +
               ", \"Y\": " + JsonNumber((*points)[i].Y) + "}";
      out += "]";
    }
  }
  out += ",\n  \"DipWord\": " + std::to_string(dipWord) + "\n}\n";
  return out;
}

} // namespace parmix
