/*
 * Turns transfer results into user-language text: a description of what a failed write left in the
 * device, or one formatted line per field the device reports back differently.
 */
#include "session/WriteStateText.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

namespace parmix {

std::string VerifyDifferenceLines(const std::vector<FieldDifference>& differences)
{
  std::string lines;
  // A newline goes only before the second and later lines, so an empty list gives an empty string.
  for (const FieldDifference& d : differences)
    lines += (lines.empty() ? "" : "\n") + FormatText(Tr(rs::verify::rsfeldabweichung),
                                                      {std::string(d.Field->Name), FieldValueText(d.Left),
                                                       FieldValueText(d.Right)});
  return lines;
}

std::string WriteStateText(const TransferReport& report)
{
  // The checks run in this order, so a report matching several states gets the text of the first
  // one that matches.
  if (report.Unverified())
    return Tr(rs::verify::rsungeprueft);
  if (report.RefusedBeforeWriting())
    return Tr(rs::link::rsnichtsgeschrieben);
  if (report.PartialWrite())
    return Tr(rs::link::rsteilweisegeschrieben);
  return {};
}

} // namespace parmix
