/*
 * Builds the port list from the ports found. It drops unnamed and "-" entries, sorts the rest by
 * name ignoring case and removes repeated names. It then puts "-" first and gives each port its
 * own entry, followed by one for its stable name when that name differs. Both entries of a port
 * carry the same identification text.
 */
#include "session/PortChoices.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <algorithm>
#include <cctype>

namespace parmix {
namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// "CP2102 USB to UART · Silicon Labs · 0001": the parts that are there, each once.
std::string Identification(const PortFacts& port)
{
  std::vector<std::string> parts;
  // A part equal to one already kept is skipped; for example, the parts A, A, 7 give "A · 7".
  for (const std::string& part : {port.Description, port.Manufacturer, port.SerialNumber})
    if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end())
      parts.push_back(part);
  std::string text;
  for (const std::string& part : parts)
    text += (text.empty() ? "" : " \u00B7 ") + part;
  return text;
}

std::string WithIdentification(std::string text, const std::string& identification)
{
  return identification.empty() ? text : text + " \u2013 " + identification;
}

} // namespace

std::vector<PortChoice> PortChoices(std::vector<PortFacts> ports)
{
  std::erase_if(ports, [](const PortFacts& p) { return p.Name.empty() || p.Name == "-"; });
  std::sort(ports.begin(), ports.end(), [](const PortFacts& a, const PortFacts& b) { return LessIgnoringCase(a.Name, b.Name); });
  // std::unique only removes neighbours, so it relies on the sort before it. Names differing only
  // in case sort as equal but both stay, because this comparison is exact.
  ports.erase(std::unique(ports.begin(), ports.end(), [](const PortFacts& a, const PortFacts& b) { return a.Name == b.Name; }),
              ports.end());
  std::vector<PortChoice> choices{{"-", "-"}};
  for (const PortFacts& port : ports) {
    const std::string identification = Identification(port);
    choices.push_back({port.Name, WithIdentification(port.Name, identification)});
    if (!port.StableName.empty() && port.StableName != port.Name)
      choices.push_back({port.StableName,
                         WithIdentification(FormatText(Tr(rs::linkcheck::rsstabilername), {port.StableName}), identification)});
  }
  return choices;
}

} // namespace parmix
