#include "CliArguments.h"

#include <cctype>

namespace parmix::cli {

std::string LanguageOfLocale(const std::string& localeName)
{
  std::string code;
  for (std::size_t i = 0; i < localeName.size() && i < 2; ++i)
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(localeName[i])));
  return code == "de" || code == "fr" ? code : "en";
}

std::optional<CliArguments> ParseArguments(const std::vector<std::string>& args, const std::string& localeName,
                                           std::string& error)
{
  CliArguments parsed;
  parsed.Language = LanguageOfLocale(localeName);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&](const char* option) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = std::string(option) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      parsed.Command = "help";
      return parsed;
    } else if (a == "--json") {
      parsed.Json = true;
    } else if (a == "--force") {
      parsed.Force = true;
    } else if (a == "--lang") {
      const auto v = value("--lang");
      if (!v)
        return std::nullopt;
      if (*v != "de" && *v != "en" && *v != "fr") {
        error = "--lang takes de, en or fr";
        return std::nullopt;
      }
      parsed.Language = *v;
    } else if (a == "--kind") {
      const auto v = value("--kind");
      if (!v)
        return std::nullopt;
      if (*v != "auto" && *v != "73000" && *v != "73200" && *v != "73800") {
        error = "--kind takes auto, 73000, 73200 or 73800";
        return std::nullopt;
      }
      parsed.Kind = *v;
    } else if (a == "-o" || a == "--output") {
      const auto v = value("-o");
      if (!v)
        return std::nullopt;
      parsed.Output = *v;
    } else if (a == "--port") {
      const auto v = value("--port");
      if (!v)
        return std::nullopt;
      parsed.Port = *v;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (parsed.Command.empty()) {
      parsed.Command = a;
    } else {
      parsed.Positional.push_back(a);
    }
  }
  if (parsed.Command.empty())
    parsed.Command = "help";
  return parsed;
}

std::string UsageText()
{
  return R"(Usage: parmix-cli COMMAND [ARGUMENTS] [OPTIONS]

Data-set files (.dat) of the Korvath transmitters KV 73000, KV 73200 and KV 73800:
  new --kind 73000|73200|73800 -o FILE   write the default data set of that kind
  show FILE [--json]                     print the data set (as text, or as JSON)
  set FILE Field=Value ... [--force]     change fields and save; values the configuration
                                         window would not allow are refused unless --force

Attached transmitter (Modbus RTU at address 68, 9600 baud, 8E2):
  ports                                  list the serial ports present
  detect --port P [--json]               read the identity of the attached device
  read --port P [--kind auto|73000|73200|73800] [-o FILE] [--json]
                                         read the whole configuration
  write --port P FILE                    write a data set into the device

Options:
  --lang de|en|fr   language of texts and messages (default: from the locale)
  -h, --help        this text

Field names are those of the record: MessStelle, Sensor, Anschluss, MbAnfang, MbEnde, ManTemp,
Ofs2Wire, Kennlinie, Ausgang, Fehler, OutAnfang, OutEnde, KlText, KlCode, KlSignal,
KlPunkte (as X:Y,X:Y,...), SerialNo, Firmware, ...
Exit status: 0 on success, 1 on failure, 2 on a malformed command line.
)";
}

} // namespace parmix::cli
