/*
 * Turns a record into terminal text. Each non-empty protocol row becomes its label padded to 32
 * columns followed by its value, and a DIP switch line computed from the shown block comes last.
 * Widths count UTF-8 characters, not bytes.
 */
#include "TextView.h"

#include "DipWord.h"
#include "StoredText.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

namespace parmix::cli {
namespace {

// Characters on the terminal, not bytes: UTF-8 continuation bytes take no column.
std::size_t DisplayWidth(const std::string& text)
{
  std::size_t width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++width;
  return width;
}

std::string Padded(const std::string& label, std::size_t width)
{
  std::string text = label;
  if (!text.empty() && text.back() != ':')
    text += ':';
  const std::size_t shown = DisplayWidth(text);
  // A label that reaches or passes the width still gets one blank, so the label and the value
  // never touch.
  return text + std::string(shown < width ? width - shown : 1, ' ');
}

std::string SwitchRow(std::uint32_t bits)
{
  std::string row;
  for (int i = 0; i < 10; ++i)
    row += (i ? " " : "") + std::string((bits >> i) & 1U ? "1" : "0");
  return row;
}

ResourceString DipCaption(DeviceKind kind)
{
  switch (kind) {
  case DeviceKind::Pt: return rs::kv73200::rsdipschalter;
  case DeviceKind::Thermocouple: return rs::kv73800::rsdipschalter;
  case DeviceKind::Universal: break;
  }
  // Universal devices use the caption of the rs::kv73000 strings.
  return rs::kv73000::rsdipschalter;
}

} // namespace

std::string DipSwitchText(std::uint32_t dipWord, DeviceKind kind)
{
  if (dipWord == kNoDipWord)
    return Padded(Tr(DipCaption(kind)), 32) + Tr(rs::kv73000::rsdieseeinstel) + "\n";
  // The low ten bits are S1, and the bits from bit 10 upward are S2.
  return Padded(Tr(DipCaption(kind)), 32) + "S1 " + SwitchRow(dipWord & 0x3FF) + "   S2 " + SwitchRow(dipWord >> 10) +
         "   " + Tr(rs::cli::rsdiphinweis) + "\n";
}

std::string RecordText(const TDeviceParams& params, DeviceKind kind, const ProtocolOptions& options)
{
  std::string out;
  for (const ProtocolRow& row : ProtocolRows(params, kind, options)) {
    if (row.Label.empty() && row.Value.empty())
      continue;
    // Tags come from files and devices: decoded, and control characters never reach the terminal raw.
    out += Padded(TerminalText(row.Label), 32) + TerminalText(row.Value) + "\n";
  }
  out += DipSwitchText(ComputeDipWord(kind, DipInputsOf(params, kind, ShownBlock(params))), kind);
  return out;
}

} // namespace parmix::cli
