#include "CliArguments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace parmix::cli {
namespace {

// The options that take a value, of every command (watch's own included).
bool TakesValue(std::string_view option)
{
  static constexpr std::array<std::string_view, 11> kWithValue{"--lang",  "--kind", "-o",         "--output",  "--firmware",
                                                              "--unit",  "--port", "--interval", "--give-up", "--count",
                                                              "--trace-file"};
  return std::find(kWithValue.begin(), kWithValue.end(), option) != kWithValue.end();
}

bool IsOption(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

// The position of the command in args; args.size() when there is none.
std::size_t CommandAt(const std::vector<std::string>& args)
{
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!IsOption(args[i]))
      return i;
    if (TakesValue(args[i]))
      ++i;
  }
  return args.size();
}

} // namespace

std::string CommandOf(const std::vector<std::string>& args)
{
  const std::size_t at = CommandAt(args);
  return at < args.size() ? args[at] : std::string();
}

std::vector<std::string> CommandFirst(const std::vector<std::string>& args)
{
  std::vector<std::string> moved = args;
  const std::size_t at = CommandAt(args);
  if (at < args.size())
    std::rotate(moved.begin(), moved.begin() + static_cast<std::ptrdiff_t>(at), moved.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  return moved;
}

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
  bool commandSeen = false;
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
    } else if (a == "--version" || a == "-v") {
      parsed.Command = "version";
      return parsed;
    } else if (a == "--json") {
      parsed.Json = true;
    } else if (a == "--force") {
      parsed.Force = true;
    } else if (a == "--trace") {
      parsed.Trace = true;
    } else if (a == "--trace-file") {
      const auto v = value("--trace-file");
      if (!v)
        return std::nullopt;
      parsed.TraceFile = *v;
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
    } else if (a == "--firmware") {
      const auto v = value("--firmware");
      if (!v)
        return std::nullopt;
      parsed.Firmware = *v;
    } else if (a == "--unit") {
      const auto v = value("--unit");
      if (!v)
        return std::nullopt;
      if (*v != "C" && *v != "F") {
        error = "--unit takes C or F";
        return std::nullopt;
      }
      parsed.Unit = *v;
    } else if (a == "--port") {
      const auto v = value("--port");
      if (!v)
        return std::nullopt;
      parsed.Port = *v;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (!commandSeen) {
      parsed.Command = a;
      commandSeen = true;
    } else {
      parsed.Positional.push_back(a);
    }
  }
  return parsed;
}

std::string UsageText()
{
  return R"(Usage: parmix-cli COMMAND [ARGUMENTS] [OPTIONS]

Data-set files (.dat) of the Korvath transmitters KV 73000, KV 73200 and KV 73800:
  new --kind 73000|73200|73800 -o FILE   write the default data set of that kind
  show FILE... [--json]                  print the data sets (as text, or as JSON); with several
                                         files each under a line "==> FILE <==" (with --json: one
                                         array whose objects name their "file")
  set FILE... Field=Value ... [--force]  change fields and save each file. The files are the
                                         arguments before the first one holding '='. Refused
                                         unless --force is given: values the configuration window
                                         would not allow, and the header fields HdrType,
                                         HdrVariant, HdrCodeLow, HdrCodeHigh (they decide the
                                         device the file is for). Fields the kind's file does not
                                         hold (OutAnfang, OutEnde in KV 73200/73800 files) are
                                         refused always.
                                         Of several files, one that is refused or unreadable is
                                         named in its messages and left as it was, the others
                                         are still done, and the status is 1.
  codes [--kind 73000|73200|73800] [--firmware F]
                                         list the codes of sensors, connections, outputs,
                                         characteristics and error behaviours with names and
                                         limits, for every kind or one (F: 0x0210 or 02.1.0)

  protocol FILE -o OUT.pdf [--unit C|F] write the configuration protocol of the data set as PDF,
                                         as the device window exports it (temperatures in °C
                                         or °F); painted by parmix-cli-protocol, installed with
                                         parmix-cli

Attached transmitter (Modbus RTU at address 68, 9600 baud, 8E2):
  ports                                  list the serial ports present
  detect --port P [--json]               read the identity of the attached device
  read --port P [--kind auto|73000|73200|73800] [-o FILE] [--json]
                                         read the whole configuration; --kind auto (the default)
                                         takes the kind the device names
  write --port P FILE [--force]          write a data set into the device; --force writes values
                                         the configuration window would not allow. A device on its
                                         DIP switches takes only the tag: status 3
  watch --port P [--interval MS] [--csv] [--give-up MS] [--count N]
                                         the diagnosis poll, one line (or CSV row) per poll until
                                         Ctrl+C; status 1 when the device stops answering

Options:
  --lang de|en|fr   language of texts and messages (default: from the locale)
  --force           see set and write
  -h, --help        this text
  -v, --version     the program's name and version

Field names are those of the record: MessStelle, Sensor, Anschluss, MbAnfang, MbEnde, ManTemp,
Ofs2Wire, Kennlinie, Ausgang, Fehler, OutAnfang, OutEnde, KlText, KlCode, KlSignal,
KlPunkte (as X:Y,X:Y,...), SerialNo, Firmware, ... The codes of Sensor, Anschluss, Ausgang,
Kennlinie and Fehler: parmix-cli codes. Texts (MessStelle, DeviceText, KlText) are UTF-8 of at
most 15 bytes (KlText 16); letters such as ä or é take two.
A port name without a folder is a file in the current folder (not looked up under /dev).
Exit status: 0 on success, 1 on failure, 2 on a malformed command line (no command, an unknown
command or option, a malformed Field=Value), 3 when write found the device on its DIP switches
and wrote only the tag.
)";
}

} // namespace parmix::cli
