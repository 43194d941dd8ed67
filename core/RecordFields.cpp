/*
 * Maps each named field of TDeviceParams to a member pointer in one static table, from which
 * AllRecordFields, GetField and SetField all work. Reading widens integers to long long and
 * returns texts and points by value. Writing parses text and checks it against the member's type
 * range or byte length. It assigns only when the whole input is valid and returns an error text
 * otherwise. The table order is the record order and also the key order of the JSON output.
 */
#include "RecordFields.h"

#include "StoredText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace parmix {
namespace {

// Where each field lives in the record; one table serves reading and writing.
struct FieldAccess {
  // Exactly one member pointer matches Field.Type; the KlText and KlPunkte entries leave all of
  // them null because GetField and SetField reach those members directly.
  RecordField Field;
  std::uint8_t TDeviceParams::*U8 = nullptr;
  std::uint16_t TDeviceParams::*U16 = nullptr;
  std::uint32_t TDeviceParams::*U32 = nullptr;
  float TDeviceParams::*F32 = nullptr;
  ShortString15 TDeviceParams::*Text = nullptr;
};

// Each helper fills the pointer slot of its type by aggregate position and leaves the others null;
// file defaults to true.
FieldAccess U8(std::string_view n, std::uint8_t TDeviceParams::*m, bool file = true) { return {{n, FieldType::U8, file}, m}; }
FieldAccess U16(std::string_view n, std::uint16_t TDeviceParams::*m, bool file = true) { return {{n, FieldType::U16, file}, nullptr, m}; }
FieldAccess U32(std::string_view n, std::uint32_t TDeviceParams::*m, bool file = true) { return {{n, FieldType::U32, file}, nullptr, nullptr, m}; }
FieldAccess F32(std::string_view n, float TDeviceParams::*m, bool file = true) { return {{n, FieldType::F32, file}, nullptr, nullptr, nullptr, m}; }
FieldAccess Text(std::string_view n, ShortString15 TDeviceParams::*m) { return {{n, FieldType::ShortText, true}, nullptr, nullptr, nullptr, nullptr, m}; }

const std::vector<FieldAccess>& Accessors()
{
  using P = TDeviceParams;
  // Built once on first use, and its order defines the record order for AllRecordFields. The false
  // flags mark fields kept out of data-set files.
  static const std::vector<FieldAccess> all{
      U8("HdrType", &P::HdrType), U8("HdrVariant", &P::HdrVariant), U8("HdrCodeLow", &P::HdrCodeLow),
      U8("HdrCodeHigh", &P::HdrCodeHigh), Text("MessStelle", &P::MessStelle), U32("Info20", &P::Info20, false),
      U32("SpareLong", &P::SpareLong, false), U32("SpareLong2", &P::SpareLong2), U32("SerialNo", &P::SerialNo),
      Text("DeviceText", &P::DeviceText), U16("Firmware", &P::Firmware), U16("FirmwareAux", &P::FirmwareAux),
      U8("LoadStatus", &P::LoadStatus), U8("Sensor", &P::Sensor), U8("Anschluss", &P::Anschluss),
      F32("MbAnfang", &P::MbAnfang), F32("MbEnde", &P::MbEnde), U16("RangeAux", &P::RangeAux),
      F32("ManTemp", &P::ManTemp), F32("Ofs2Wire", &P::Ofs2Wire), U8("Kennlinie", &P::Kennlinie),
      U8("Ausgang", &P::Ausgang), U16("OutputAux", &P::OutputAux), U8("Fehler", &P::Fehler),
      U8("DipSensor", &P::DipSensor, false), U8("DipAnschluss", &P::DipAnschluss, false),
      F32("DipMbAnfang", &P::DipMbAnfang, false), F32("DipMbEnde", &P::DipMbEnde, false),
      U16("DipRangeAux", &P::DipRangeAux, false), F32("DipManTemp", &P::DipManTemp, false),
      F32("DipOfs2Wire", &P::DipOfs2Wire, false), U8("DipKennlinie", &P::DipKennlinie, false),
      U8("DipAusgang", &P::DipAusgang, false), U16("DipOutputAux", &P::DipOutputAux, false),
      U8("DipFehler", &P::DipFehler, false), U16("PcMode", &P::PcMode, false),
      {{"KlText", FieldType::KlText, true}}, U8("KlCode", &P::KlCode), U8("KlSignal", &P::KlSignal),
      {{"KlPunkte", FieldType::KlPunkte, true}}, F32("OutAnfang", &P::OutAnfang), F32("OutEnde", &P::OutEnde),
  };
  return all;
}

const FieldAccess& AccessOf(const RecordField& field)
{
  // The match is by name, so a RecordField copied out of AllRecordFields finds its own entry.
  for (const FieldAccess& a : Accessors())
    if (a.Field.Name == field.Name)
      return a;
  return Accessors().front();
}

std::optional<long long> ParseInteger(std::string_view text)
{
  long long v = 0;
  int base = 10;
  // A "0x" or "0X" prefix switches to base 16: "0x1F" and "31" both give 31.
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  // The whole text must be consumed, so "12a" fails; an empty text, or "0x" alone, fails too.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return v;
}

std::optional<float> ParseSingle(std::string_view text)
{
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars ignores the locale and takes only "." as the decimal point. Overflow such as "1e40"
  // reports an error, and isfinite refuses infinities and NaN.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::string SetPoints(TDeviceParams& params, std::string_view text)
{
  // Works on a copy, so a malformed item leaves KlPunkte untouched; points after the last one
  // given keep their old values.
  std::array<TKlPunkt, kKlPunkteCount> points = params.KlPunkte;
  int index = 0;
  // Example: "0:0,100:20.5" sets points 0 and 1. A trailing comma leaves an empty rest and ends
  // the loop, and an empty text succeeds and changes nothing.
  while (!text.empty()) {
    if (index == kKlPunkteCount)
      return "at most 21 points";
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos)
      return "a point is written X:Y";
    const auto x = ParseInteger(item.substr(0, colon));
    const auto y = ParseSingle(item.substr(colon + 1));
    // X must fit int32_t before the narrowing cast, and X may also be written in hex.
    if (!x || *x < std::numeric_limits<std::int32_t>::min() || *x > std::numeric_limits<std::int32_t>::max() || !y)
      return "a point is written X:Y with a whole X and a number Y";
    points[index++] = {static_cast<std::int32_t>(*x), *y};
  }
  params.KlPunkte = points;
  return {};
}

// Why a text does not fit a field of maxBytes bytes, in characters a user counts; empty when it fits.
std::string TextProblem(std::string_view text, std::size_t maxBytes)
{
  if (!IsUtf8(text))
    return "expects UTF-8 text (the terminal sent bytes of another encoding)";
  if (text.size() <= maxBytes)
    return {};
  const std::string limit = std::to_string(maxBytes);
  const std::size_t characters = CharacterCount(text);
  // Equal counts mean every character takes one byte, so the limit can be given in characters.
  if (characters == text.size())
    return "holds at most " + limit + " characters; \"" + std::string(text) + "\" has " + std::to_string(characters);
  // Shows the user the prefix that would fit within maxBytes bytes.
  const std::string_view fits = Utf8PrefixWithin(text, maxBytes);
  return "holds at most " + limit + " bytes; \"" + std::string(text) + "\" has " + std::to_string(characters) +
         " characters but takes " + std::to_string(text.size()) +
         " bytes, as letters such as ä or é take two bytes each; the first " +
         std::to_string(CharacterCount(fits)) + " characters \"" + std::string(fits) + "\" would fit";
}

} // namespace

const std::vector<RecordField>& AllRecordFields()
{
  // Built once from the table; FindRecordField returns pointers into this vector, which stay valid
  // because it never changes.
  static const std::vector<RecordField> fields = [] {
    std::vector<RecordField> out;
    for (const FieldAccess& a : Accessors())
      out.push_back(a.Field);
    return out;
  }();
  return fields;
}

const RecordField* FindRecordField(std::string_view name)
{
  for (const RecordField& f : AllRecordFields())
    if (f.Name == name)
      return &f;
  return nullptr;
}

FieldValue GetField(const TDeviceParams& params, const RecordField& field)
{
  const FieldAccess& a = AccessOf(field);
  switch (field.Type) {
  // Unsigned values of up to 32 bits fit long long unchanged.
  case FieldType::U8: return static_cast<long long>(params.*a.U8);
  case FieldType::U16: return static_cast<long long>(params.*a.U16);
  case FieldType::U32: return static_cast<long long>(params.*a.U32);
  case FieldType::F32: return params.*a.F32;
  case FieldType::ShortText: return (params.*a.Text).text();
  // Returns all bytes of the array, including the blank padding that SetField writes.
  case FieldType::KlText: return std::string(params.KlText.data(), params.KlText.size());
  case FieldType::KlPunkte: return std::vector<TKlPunkt>(params.KlPunkte.begin(), params.KlPunkte.end());
  }
  return 0LL;
}

std::string SetField(TDeviceParams& params, const RecordField& field, std::string_view text)
{
  const FieldAccess& a = AccessOf(field);
  // Rejects negatives and values above max: "256" fails for U8, while "0xFF" passes.
  const auto integer = [&](long long max) -> std::optional<long long> {
    const auto v = ParseInteger(text);
    if (!v || *v < 0 || *v > max)
      return std::nullopt;
    return v;
  };
  switch (field.Type) {
  case FieldType::U8:
    if (const auto v = integer(0xFF)) { params.*a.U8 = static_cast<std::uint8_t>(*v); return {}; }
    return "expects a whole number from 0 to 255";
  case FieldType::U16:
    if (const auto v = integer(0xFFFF)) { params.*a.U16 = static_cast<std::uint16_t>(*v); return {}; }
    return "expects a whole number from 0 to 65535";
  case FieldType::U32:
    if (const auto v = integer(0xFFFFFFFFLL)) { params.*a.U32 = static_cast<std::uint32_t>(*v); return {}; }
    return "expects a whole number from 0 to 4294967295";
  case FieldType::F32:
    if (const auto v = ParseSingle(text)) { params.*a.F32 = *v; return {}; }
    return "expects a number such as 12.5";
  case FieldType::ShortText:
    // The limit of 15 is counted in UTF-8 bytes, not characters.
    if (std::string problem = TextProblem(text, 15); !problem.empty())
      return problem;
    (params.*a.Text).assign(text);
    return {};
  case FieldType::KlText:
    if (std::string problem = TextProblem(text, params.KlText.size()); !problem.empty())
      return problem;
    // Blanks go in first so a shorter text leaves no old bytes behind: "abc" in a 16-byte field
    // gives "abc" and 13 blanks.
    params.KlText.fill(' ');
    text.copy(params.KlText.data(), text.size());
    return {};
  case FieldType::KlPunkte:
    return SetPoints(params, text);
  }
  return "unknown field";
}

bool IsHeaderField(const RecordField& field)
{
  return field.Name == "HdrType" || field.Name == "HdrVariant" || field.Name == "HdrCodeLow" ||
         field.Name == "HdrCodeHigh";
}

bool IsInDataSetOf(const RecordField& field, DeviceKind kind)
{
  if (!field.InDataSetFile)
    return false;
  // The adjustable output range is the universal transmitter's; the 260-byte payload ends before it.
  if (field.Name == "OutAnfang" || field.Name == "OutEnde")
    return kind == DeviceKind::Universal;
  return true;
}

std::string SingleText(float value)
{
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars without a format gives the shortest text that reads back as the same single, so 0.1f
  // gives "0.1".
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace parmix
