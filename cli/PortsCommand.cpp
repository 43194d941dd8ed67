/*
 * Lists the serial ports that DescribePorts reports, either as one text line per port or as a JSON
 * document with "format" and a "ports" array. Each port's object is written at level 2 so that it
 * nests inside the array, which is written at level 1 inside the top object. Empty text properties
 * become null in JSON and are left out of the text line.
 */
#include "PortsCommand.h"

#include "JsonObject.h"
#include "PortList.h"

#include <cstdio>
#include <ostream>

namespace parmix::cli {
namespace {

std::string HexId(std::uint16_t id)
{
  char text[8];
  // "%04x" gives four lowercase hex digits with leading zeros, so 1027 becomes "0403".
  std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(id));
  return text;
}

std::optional<std::string> TextOrNone(const QString& text)
{
  return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
}

std::string PortJson(const PortDescription& port)
{
  JsonObject object;
  object.Text("Name", port.Name.toStdString())
      .TextOrNull("StableName", TextOrNone(port.StableName))
      .TextOrNull("Description", TextOrNone(port.Description))
      .TextOrNull("Manufacturer", TextOrNone(port.Manufacturer))
      .TextOrNull("SerialNumber", TextOrNone(port.SerialNumber));
  // The vendor id and the product id are treated alike. A present id gives a number and its hex
  // text, for example VendorId 1027 with VendorIdText "0403". An absent id gives null for both
  // keys, so the object always has all four keys.
  for (const auto& [key, id] : {std::pair{"VendorId", port.VendorId}, std::pair{"ProductId", port.ProductId}}) {
    if (id)
      object.Number(key, *id).Text(std::string(key) + "Text", HexId(*id));
    else
      object.Null(key).Null(std::string(key) + "Text");
  }
  return object.Write(2);
}

// "/dev/ttyUSB0  FT232R USB UART, FTDI, serial A1B2C3, USB 0403:6001, stable /dev/serial/by-id/...":
// the name first, so that the first word of each line is still the port's name.
std::string PortLine(const PortDescription& port)
{
  std::vector<std::string> parts;
  for (const QString& part : {port.Description, port.Manufacturer})
    if (!part.isEmpty())
      parts.push_back(part.toStdString());
  if (!port.SerialNumber.isEmpty())
    parts.push_back("serial " + port.SerialNumber.toStdString());
  // The USB pair is shown only when both ids are known.
  if (port.VendorId && port.ProductId)
    parts.push_back("USB " + HexId(*port.VendorId) + ":" + HexId(*port.ProductId));
  if (!port.StableName.isEmpty())
    parts.push_back("stable name " + port.StableName.toStdString());
  std::string line = port.Name.toStdString();
  for (std::size_t i = 0; i < parts.size(); ++i)
    line += (i ? ", " : "  ") + parts[i];
  return line;
}

} // namespace

int PortsCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  if (!args.Positional.empty()) {
    err << UsageErrorText("ports takes no arguments", "ports");
    return 2;
  }
  const QList<PortDescription> ports = DescribePorts();
  if (args.Json) {
    std::vector<std::string> items;
    for (const PortDescription& port : ports)
      items.push_back(PortJson(port));
    out << JsonObject().Number("format", kJsonFormat).Json("ports", JsonArray(items, 1)).Write() << "\n";
    return 0;
  }
  for (const PortDescription& port : ports)
    out << PortLine(port) << "\n";
  return 0;
}

} // namespace parmix::cli
