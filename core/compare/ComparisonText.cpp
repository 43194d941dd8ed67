/*
 * Builds the comparison's text one newline-terminated line at a time: the kinds line only when
 * they differ, then one catalog line when nothing differs or a heading naming both sides with one
 * indented line per difference, then the left-out groups under their own heading.
 */
#include "compare/ComparisonText.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

namespace parmix {

std::string ComparisonText(const DeviceComparison& comparison, const std::string& leftName,
                           const std::string& rightName)
{
  std::string text;
  if (comparison.KindsDiffer)
    text += comparison.KindsText + "\n";
  if (comparison.Differences.empty()) {
    text += Tr(rs::compare::rskeineunterschiede) + "\n";
  } else {
    text += FormatText(Tr(rs::compare::rsunterschiede), {leftName, rightName}) + "\n";
    // Each line holds the label, the record field's name in brackets, then the left and the right
    // value separated by a bar.
    for (const ComparedDifference& d : comparison.Differences)
      text += "  " + d.Label + " [" + std::string(d.Field->Name) + "]: " + d.LeftText + " | " + d.RightText + "\n";
  }
  if (!comparison.LeftOut.empty()) {
    text += Tr(rs::compare::rsnichtverglichen) + "\n";
    for (const LeftOutFields& group : comparison.LeftOut)
      text += "  " + group.Text + "\n";
  }
  return text;
}

} // namespace parmix
