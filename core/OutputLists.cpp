/*
 * Builds the texts of the output and sensor-error selection lists for the device windows. The
 * output list is a prefix of one fixed table, and its length depends on device kind and firmware.
 * For universal devices, the error list comes from a row table indexed by output code. Each row is
 * joined with the translated upscale and downscale texts and, for the adjustable outputs, with the
 * configured range. ErrorItemCount is used both by callers and by UniversalErrorItems, so the list
 * length and the number of items built agree.
 */
#include "OutputLists.h"

#include "Helpers.h"
#include "i18n/Strings.h"

#include <cstdio>

namespace parmix {
namespace {

// The index equals the output code, and OutputItems returns prefixes of this array, so the order
// must not change.
constexpr std::array<ResourceString, 10> kUniversalOutputs{{
    {"", "0 ... 20 mA"},
    {"", "4 ... 20 mA"},
    {"", "0 ... 10 V"},
    {"", "0 ... 5 V"},
    {"", "0 ... 10 mA"},
    {"", "2 ... 10 mA"},
    {"", "2 ... 10 V"},
    {"", "1 ... 5 V"},
    rs::kv73000::rsspgausgeinstellbar,
    rs::kv73000::rsstromausgeinstellbar,
}};
constexpr std::size_t kFixedOutputCount = 8;
constexpr std::size_t kPtTcOutputCount = 4;
// Firmware words compare numerically, so 0x200 and above enable codes 8 and 9 and four error
// items.
constexpr std::uint16_t kFirmwareAdjustableOutput = 0x200;

// Item 1 is Upper + upscale, item 2 Low, item 3 Lower + downscale, item 4 High; Upper and Lower
// pass through the decimal-comma rule when marked.
struct ErrorRow {
  std::string_view Upper;
  bool LocalizeUpper;
  std::string_view Low;
  std::string_view Lower;
  bool LocalizeLower;
  std::string_view High;
};
// The row index equals the output code, as in kUniversalOutputs.
constexpr std::array<ErrorRow, 10> kUniversalErrorRows{{
    {"22 mA; ", false, "0 mA", "0 mA; ", false, "20 mA"},
    {"22 mA; ", false, "4 mA", "3.5 mA; ", true, "20 mA"},
    {"11 V; ", false, "0 V", "0 V; ", false, "10 V"},
    {"5.5 V; ", true, "0 V", "0 V; ", false, "5 V"},
    {"11 mA; ", false, "0 mA", "0 mA; ", false, "10 mA"},
    {"11 mA; ", false, "2 mA", "1.75 mA; ", true, "10 mA"},
    {"11 V; ", false, "2 V", "1.75 V; ", true, "10 V"},
    {"5.5 V; ", true, "1 V", "0.875 V; ", true, "5 V"},
    {"11 V; ", false, " V", "0 V; ", false, " V"},   // 8: Low and High follow the output range
    {"22 mA; ", false, " mA", "0 mA; ", false, " mA"}, // 9
}};

constexpr std::array<std::array<std::string_view, 2>, 4> kPtTcErrorItems{{
    {"22 mA", "0 mA"},
    {"22 mA", "4 mA"},
    {"11 V", "0 V"},
    {"5,5 V", "0 V"},
}};

bool IsAdjustableOutput(int outputCode) { return outputCode == 8 || outputCode == 9; }

std::string OneDecimal(float value, char decimalSeparator) { return FixedText(value, 1, decimalSeparator); }

} // namespace

std::span<const ResourceString> OutputItems(DeviceKind kind, std::uint16_t firmware)
{
  const std::span<const ResourceString> all(kUniversalOutputs);
  if (kind != DeviceKind::Universal)
    return all.first(kPtTcOutputCount);
  // Example: a universal device at firmware 0x1A0 gets codes 0-7; at 0x200 it gets all ten.
  return firmware >= kFirmwareAdjustableOutput ? all : all.first(kFixedOutputCount);
}

int ErrorItemCount(DeviceKind kind, std::uint16_t firmware, int outputCode)
{
  if (kind != DeviceKind::Universal)
    return 2;
  // Codes 8 and 9 get four items even below firmware 0x200.
  return firmware >= kFirmwareAdjustableOutput || IsAdjustableOutput(outputCode) ? 4 : 2;
}

std::vector<std::string> UniversalErrorItems(int outputCode, std::uint16_t firmware, std::string_view upscale,
                                             std::string_view downscale, std::string_view language, float outBegin,
                                             float outEnd, char decimalSeparator)
{
  if (outputCode < 0 || outputCode >= static_cast<int>(kUniversalErrorRows.size()))
    outputCode = 0;
  const ErrorRow& row = kUniversalErrorRows[static_cast<std::size_t>(outputCode)];
  const auto localized = [&](std::string_view text, bool localize) {
    return localize ? LocalizeNumberText(text, language) : std::string(text);
  };
  std::string low(row.Low);
  std::string high(row.High);
  if (IsAdjustableOutput(outputCode)) {
    // Example: code 8 with outBegin 2, outEnd 8.5 and separator ',' gives "2,0 V" and "8,5 V".
    low = OneDecimal(outBegin, decimalSeparator) + low;
    high = OneDecimal(outEnd, decimalSeparator) + high;
  }
  // Example: code 1, firmware 0x200 and language "de" give "22 mA; " plus upscale, "4 mA", "3,5
  // mA; " plus downscale, and "20 mA".
  std::vector<std::string> items{localized(row.Upper, row.LocalizeUpper) + std::string(upscale), low};
  if (ErrorItemCount(DeviceKind::Universal, firmware, outputCode) == 4) {
    items.push_back(localized(row.Lower, row.LocalizeLower) + std::string(downscale));
    items.push_back(high);
  }
  return items;
}

std::array<std::string_view, 2> PtTcErrorItems(int outputCode)
{
  if (outputCode < 0 || outputCode >= static_cast<int>(kPtTcErrorItems.size()))
    outputCode = 0;
  return kPtTcErrorItems[static_cast<std::size_t>(outputCode)];
}

} // namespace parmix
