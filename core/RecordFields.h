#pragma once
// The fields of the device record by name, as the command-line tool and its JSON use them: read a
// field as number or text, and set it from text with range checking of its type.
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parmix {

enum class FieldType { U8, U16, U32, F32, ShortText, KlText, KlPunkte };

struct RecordField {
  std::string_view Name;
  FieldType Type;
  bool InDataSetFile; // stored in data-set files (fields outside them exist only after a device read)
};

// Every field of TDeviceParams in record order.
const std::vector<RecordField>& AllRecordFields();
const RecordField* FindRecordField(std::string_view name);

// A field's value: whole numbers as long long, singles as float, texts as string, points as list.
using FieldValue = std::variant<long long, float, std::string, std::vector<TKlPunkt>>;
FieldValue GetField(const TDeviceParams& params, const RecordField& field);

// Sets the field from text. Returns an error text (empty on success): not a number, out of the
// type's range, text that is not UTF-8 or longer than the field's bytes (15 for the tag, 16 for KlText). KlPunkte is set as "X:Y,X:Y,..." with at most 21 points.
std::string SetField(TDeviceParams& params, const RecordField& field, std::string_view text);

// The identity bytes at the head of a data set (HdrType, HdrVariant, HdrCodeLow, HdrCodeHigh): type
// and variant decide which reader accepts the file.
bool IsHeaderField(const RecordField& field);

// Whether the data-set file of the kind stores the field: the Pt and thermocouple files end before
// OutAnfang and OutEnde.
bool IsInDataSetOf(const RecordField& field, DeviceKind kind);

// A single as the shortest text that reads back as the same single.
std::string SingleText(float value);

} // namespace parmix
