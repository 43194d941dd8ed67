/*
 * Decides which record fields two configurations share, then compares them. It gathers the
 * settings that both kinds and firmwares write, adds the identity when both sides count as device
 * data, and adds the DIP block when both are device reads. A final pass over all record fields
 * compares each gathered one. Each group of fields that was not compared goes into LeftOut with
 * its reason. Values are compared bit for bit, except for list codes when the kinds differ, which
 * are compared by their shown text.
 */
#include "compare/DeviceComparison.h"

#include "compare/ComparedFieldText.h"
#include "compare/WriteVerification.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <algorithm>
#include <string_view>

namespace parmix {
namespace {

using Fields = std::vector<const RecordField*>;

// Passed as the firmware so that every firmware-gated field counts as one the kind has: with
// 0xFFFF, which is at least 0x200, a universal kind's list includes OutAnfang and OutEnde.
constexpr std::uint16_t kEveryFirmware = 0xFFFF;

bool Holds(const Fields& fields, const RecordField* field)
{
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Names FindRecordField does not know are skipped, so the result can be shorter than the list
// given.
Fields Named(std::initializer_list<std::string_view> names)
{
  Fields fields;
  for (std::string_view name : names)
    if (const RecordField* field = FindRecordField(name))
      fields.push_back(field);
  return fields;
}

// A data set counts as device data when it carries a serial number other than 0.
bool FromDevice(const ComparedRecord& side)
{
  return side.From == ComparedRecord::Source::Device || side.Params.SerialNo != 0;
}

// Codes whose meaning is the kind's own list: compared by what they show when the kinds differ.
bool IsListCode(std::string_view name)
{
  // The DIP prefix is dropped so that, for example, "DipFehler" is judged as "Fehler" and takes
  // the same text comparison as the setting.
  if (name.starts_with("Dip"))
    name.remove_prefix(3);
  return name == "Sensor" || name == "Anschluss" || name == "Ausgang" || name == "Fehler";
}

std::string Labels(const Fields& fields)
{
  std::string text;
  for (const RecordField* field : fields)
    text += (text.empty() ? "" : ", ") + ComparedFieldLabel(*field);
  return text;
}

// The settings one side has and the other lacks, named with the reason.
void AddLacking(std::vector<LeftOutFields>& leftOut, const Fields& has, const Fields& lacks, DeviceKind lackingKind)
{
  // These are the fields the lacking kind writes with any firmware. A field missing on that side
  // that is in this list must be missing because of its firmware; any other missing field is
  // missing because of its kind. Example: for a universal side on firmware 0x100, OutAnfang is in
  // this list and so counts as missing by firmware.
  const Fields lackedByKind = FieldsWrittenBy(lackingKind, kEveryFirmware, false);
  Fields byKind;
  Fields byFirmware;
  for (const RecordField* field : has) {
    if (Holds(lacks, field))
      continue;
    (Holds(lackedByKind, field) ? byFirmware : byKind).push_back(field);
  }
  // Each reason yields at most one line, naming all its fields.
  if (!byKind.empty())
    leftOut.push_back({LeftOutFields::Reason::KindLacks, byKind,
                       FormatText(Tr(rs::compare::rsartfehlt), {Labels(byKind), KindName(lackingKind)})});
  if (!byFirmware.empty())
    leftOut.push_back({LeftOutFields::Reason::FirmwareLacks, byFirmware,
                       FormatText(Tr(rs::compare::rsfirmwarefehlt), {Labels(byFirmware)})});
}

} // namespace

DeviceComparison CompareRecords(const ComparedRecord& left, const ComparedRecord& right,
                                const ProtocolOptions& options)
{
  DeviceComparison result;
  // The intersection keeps the left side's order; the final pass restores record order anyway.
  result.KindsDiffer = left.Kind != right.Kind;
  if (result.KindsDiffer)
    result.KindsText = FormatText(Tr(rs::compare::rsartenverschieden), {KindName(left.Kind), KindName(right.Kind)});

  const Fields leftSettings = FieldsWrittenBy(left.Kind, left.Params.Firmware, false);
  const Fields rightSettings = FieldsWrittenBy(right.Kind, right.Params.Firmware, false);
  Fields compared;
  for (const RecordField* field : leftSettings)
    if (Holds(rightSettings, field))
      compared.push_back(field);
  // Called in both directions so that a field only one side has is named either way, with the kind
  // of the side that lacks it.
  AddLacking(result.LeftOut, leftSettings, rightSettings, right.Kind);
  AddLacking(result.LeftOut, rightSettings, leftSettings, left.Kind);

  const Fields identity = Named({"SerialNo", "DeviceText", "Firmware"});
  if (FromDevice(left) && FromDevice(right))
    compared.insert(compared.end(), identity.begin(), identity.end());
  else
    result.LeftOut.push_back({LeftOutFields::Reason::Identity, identity, Tr(rs::compare::rskennungausgelassen)});

  // DipManTemp and DipOfs2Wire join the DIP block only when both sides are universal.
  const bool bothUniversal = left.Kind == DeviceKind::Universal && right.Kind == DeviceKind::Universal;
  Fields dip = Named({"DipSensor", "DipAnschluss", "DipMbAnfang", "DipMbEnde", "DipKennlinie", "DipAusgang",
                      "DipFehler", "PcMode"});
  if (bothUniversal)
    for (const RecordField* field : Named({"DipManTemp", "DipOfs2Wire"}))
      dip.push_back(field);
  // This is stricter than FromDevice: a data set carrying a serial number still holds no DIP
  // block.
  if (left.From == ComparedRecord::Source::Device && right.From == ComparedRecord::Source::Device)
    compared.insert(compared.end(), dip.begin(), dip.end());
  else
    result.LeftOut.push_back({LeftOutFields::Reason::DipBlock, dip, Tr(rs::compare::rsdipausgelassen)});

  // Walking all record fields, not the gathered list, puts the differences in record order.
  for (const RecordField& field : AllRecordFields()) {
    if (!Holds(compared, &field))
      continue;
    std::string leftText = ComparedFieldValue(left.Params, left.Kind, field, options);
    std::string rightText = ComparedFieldValue(right.Params, right.Kind, field, options);
    FieldValue a = GetField(left.Params, field);
    FieldValue b = GetField(right.Params, field);
    // The condition is the kinds differing and the field being a list code together. Then two
    // different codes that show the same text, say sensor 3 on one kind and 5 on the other naming
    // the same sensor, count as the same. Otherwise the stored values decide.
    const bool same = result.KindsDiffer && IsListCode(field.Name) ? leftText == rightText : SameFieldValue(a, b);
    if (!same)
      result.Differences.push_back({&field, ComparedFieldLabel(field), std::move(leftText), std::move(rightText),
                                    std::move(a), std::move(b)});
  }
  return result;
}

} // namespace parmix
