/*
 * Works out what a write should set and what the device should then give back. FieldsWrittenBy
 * lists the written fields. ExpectedReadBack passes the sent record through the same encoding and
 * decoding the line uses. VerifyWrite compares the device's read-back with that expectation over
 * the written fields only.
 */
#include "compare/WriteVerification.h"

#include "device/RegisterBlocks.h"

#include <string_view>

namespace parmix {
namespace {

// Universal firmware 0x1FF leaves the output range out; 0x200 and later include OutAnfang and
// OutEnde.
constexpr std::uint16_t kAdjustableOutputFirmware = 0x200;

void Add(std::vector<const RecordField*>& fields, std::string_view name)
{
  if (const RecordField* field = FindRecordField(name))
    fields.push_back(field);
}

} // namespace

std::vector<const RecordField*> FieldsWrittenBy(DeviceKind kind, std::uint16_t firmware, bool dipMode)
{
  std::vector<const RecordField*> fields;
  Add(fields, "MessStelle");
  // In DIP mode only the tag is written, so the list ends after it.
  if (dipMode)
    return fields;
  const bool universal = kind == DeviceKind::Universal;
  for (std::string_view name : {"Sensor", "Anschluss", "MbAnfang", "MbEnde"})
    Add(fields, name);
  if (universal)
    for (std::string_view name : {"ManTemp", "Ofs2Wire"})
      Add(fields, name);
  for (std::string_view name : {"Kennlinie", "Ausgang", "Fehler"})
    Add(fields, name);
  if (universal)
    for (std::string_view name : {"KlText", "KlCode", "KlSignal", "KlPunkte"})
      Add(fields, name);
  if (universal && firmware >= kAdjustableOutputFirmware)
    for (std::string_view name : {"OutAnfang", "OutEnde"})
      Add(fields, name);
  return fields;
}

TDeviceParams ExpectedReadBack(DeviceKind kind, const TDeviceParams& sent)
{
  // Starting from a copy keeps the sent value of every field the round trip does not touch.
  TDeviceParams expected = sent;
  const std::vector<std::uint8_t> tag = EncodeTag(sent.MessStelle);
  // The expected tag is what decoding the encoded bytes yields, not the text as sent.
  expected.MessStelle = DecodeTag(tag.data(), static_cast<int>(tag.size()));
  // Only the universal kind has a characteristic block to round-trip.
  if (kind == DeviceKind::Universal) {
    const std::vector<std::uint8_t> block = EncodeCharacteristicBlock(sent);
    DecodeCharacteristicBlock(block.data(), expected);
  }
  return expected;
}

std::vector<FieldDifference> VerifyWrite(DeviceKind kind, const TDeviceParams& sent, const TDeviceParams& readBack,
                                         bool dipMode)
{
  const std::vector<const RecordField*> fields = FieldsWrittenBy(kind, sent.Firmware, dipMode);
  // The read-back goes on the Left and the expectation on the Right. The sent firmware decides
  // whether the output range was written.
  return CompareFields(readBack, ExpectedReadBack(kind, sent), fields);
}

} // namespace parmix
