/*
 * Builds a device window's caption and heading from the kind's table row, the file name and the
 * company text.
 */
#include "DeviceWindowTexts.h"

namespace parmix {
namespace {

constexpr std::string_view kDefaultCompany = "Korvath Instruments";

std::string_view BaseName(std::string_view path)
{
  // Both slash kinds count as folder separators, so "C:\data\tank1.dat" and "data/tank1.dat" both
  // give "tank1.dat".
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string DeviceWindowTitle(DeviceKind kind, std::string_view fileName, bool dataChanged,
                              std::string_view companyText)
{
  std::string title = "Parmix :: " + std::string(DeviceNames(kind).ModelName);
  if (!fileName.empty()) {
    // A path that ends in a separator leaves an empty name, giving "Parmix :: model - ".
    title += " - " + std::string(BaseName(fileName));
    if (dataChanged)
      title += " *";
  } else {
    title += " :: " + std::string(companyText.empty() ? kDefaultCompany : companyText);
  }
  return title;
}

std::string DeviceWindowHeading(DeviceKind kind, std::string_view language)
{
  return std::string(DeviceDescription(kind, language)) + " " + std::string(DeviceNames(kind).ModelName);
}

} // namespace parmix
