/*
 * Holds the program's help texts as two static tables: one entry per command with its synopsis,
 * description and accepted option names, and one line per option. CommandUsageText joins a
 * command's entry with the option lines it names, the options every command takes and the
 * exit-status paragraph. UsageText joins every command and every option into the full help.
 * FindCommand looks a command up by its exact name in the same command table. Both tables are
 * function-local statics built on the first call and kept until the program ends, so the
 * references and pointers handed out stay valid.
 */
#include "CliUsage.h"

#include <algorithm>

namespace parmix::cli {
namespace {

// Name is matched against a command's Options, so it must be spelled exactly as listed there,
// without the leading dashes.
struct OptionUsage {
  std::string_view Name;
  // Text carries no trailing newline; the callers add one. A description that wraps continues on
  // lines indented by 24 spaces, so it stays in the description column.
  std::string_view Text; // "  --opt VALUE   what it does"
};

// The options' lines, in the order a command's help lists them.
const std::vector<OptionUsage>& OptionTexts()
{
  // The order here, not the order of a command's Options, decides the order of a command's option
  // lines; an option a command names that has no entry here gets no line at all.
  static const std::vector<OptionUsage> options{
      {"port", "  --port P              the serial port (a name without a folder is a file in the\n"
               "                        current folder, not looked up under /dev)"},
      {"kind", "  --kind KIND           73000, 73200 or 73800 (read, codes: also auto, every kind)"},
      {"output", "  -o, --output FILE     the file to write; - for standard output"},
      {"firmware", "  --firmware F          the lists of this firmware (0x0210 or 02.1.0)"},
      {"unit", "  --unit C|F            temperatures of the protocol in °C or °F"},
      {"json", "  --json                JSON instead of text (the shape: README, \"JSON\")"},
      {"force", "  --force               take values the configuration window would not allow"},
      {"no-verify", "  --no-verify           do not read the settings back after writing them"},
      {"interval", "  --interval MS         one poll every MS ms (default 500, at least 100)"},
      {"csv", "  --csv                 CSV rows instead of lines"},
      {"csv-dialect", "  --csv-dialect D       comma: ',' between fields and a decimal point;\n"
                      "                        semicolon: ';' and a decimal comma (default: semicolon\n"
                      "                        for --lang de and fr, comma for en)"},
      {"give-up", "  --give-up MS          end with status 1 after MS ms without an answer (default\n"
                  "                        10000)"},
      {"count", "  --count N             end after N polls with values (default 0: until Ctrl+C)"},
      {"trace", "  --trace               the line's traffic to standard error"},
      {"trace-file", "  --trace-file FILE     the line's traffic into FILE"},
      {"tag", "  --tag T               only entries of this tag"},
      {"serial", "  --serial S            only entries of this serial number"},
      {"since", "  --since DATE          only entries from this date (YYYY-MM-DD) on"},
      {"restore", "  --restore ID          save the configuration of entry ID (with -o FILE)"},
      {"before", "  --before              with --restore: the configuration before the entry"},
      {"protocols", "  --protocols DIR       batch run: each point's protocol as DIR/TAG.pdf"},
      {"from", "  --from TAG            batch run: begin at the point with this tag (resume)"},
      {"auto", "  --auto                batch run: go on when a device with another serial number\n"
               "                        is attached, without Enter"},
      {"summary", "  --summary FILE.csv    batch run: the summary as CSV, and as PDF beside it"},
      {"stop-on-error", "  --stop-on-error       batch run: stop at a refused line or a failed write"},
      {"poll", "  --poll MS             batch run: read the port every MS ms while waiting (default 500)"},
      {"db", "  --db DB               the record's database (default: PARMIX_DB, the setting, the\n"
             "                        user's data folder)"},
  };
  // A reference to the one static vector; its std::string_view members point at string literals,
  // which live for the whole run.
  return options;
}

// Appended to every command's usage and to the full usage, after the command's own options.
constexpr std::string_view kCommonOptions = "  --lang de|en|fr      language of texts and messages (default: from the locale)\n"
                                            "  -h, --help            this text\n";

// Shared by the full usage and by each command's usage, so both state the same status codes.
constexpr std::string_view kExitStatus =
    "Exit status: 0 on success, 1 on failure (also when the output cannot be written), 2 on a\n"
    "malformed command line (no command, an unknown command or option, a malformed Field=Value), 3\n"
    "when write found the device on its DIP switches and wrote only the tag.\n";

} // namespace

// The order matters beyond the full listing: UsageText puts its heading for attached devices
// before "ports". Every command listed after "ports" therefore appears under that heading, and
// every command before it under the data-set heading.
const std::vector<CommandUsage>& Commands()
{
  // The Options lists name entries of OptionTexts; "help" has none, so its usage shows only the
  // common options.
  static const std::vector<CommandUsage> commands{
      {"new", "--kind 73000|73200|73800 -o FILE",
       "  write the default data set of that kind (-o -: to standard output)\n", {"kind", "output"}},
      {"show", "FILE... [--json]",
       "  print the data sets (as text, or as JSON); with several files each under a line\n"
       "  \"==> FILE <==\" (with --json: one array whose objects name their \"file\"). FILE - reads\n"
       "  the data set from standard input.\n",
       {"json"}},
      {"set", "FILE... Field=Value ... [--force]",
       "  change fields and save each file. The files are the arguments before the first one\n"
       "  holding '='. Refused unless --force is given: values the configuration window would not\n"
       "  allow, and the header fields HdrType, HdrVariant, HdrCodeLow, HdrCodeHigh (they decide\n"
       "  the device the file is for). Fields the kind's file does not hold (OutAnfang, OutEnde in\n"
       "  KV 73200/73800 files) are refused always. Of several files, one that is refused or\n"
       "  unreadable is named in its messages and left as it was, the others are still done, and\n"
       "  the status is 1.\n",
       {"force"}},
      {"codes", "[--kind 73000|73200|73800] [--firmware F] [--json]",
       "  list the codes of sensors, connections, outputs, characteristics and error behaviours\n"
       "  with names and limits, for every kind or one (F: 0x0210 or 02.1.0)\n",
       {"kind", "firmware", "json"}},
      {"protocol", "FILE -o OUT.pdf [--unit C|F]",
       "  write the configuration protocol of the data set as PDF, as the device window exports\n"
       "  it (temperatures in °C or °F); painted by parmix-cli-protocol, installed with\n"
       "  parmix-cli\n",
       {"output", "unit"}},
      {"ports", "[--json]",
       "  list the serial ports present: name, stable name (/dev/serial/by-id), description,\n"
       "  manufacturer, serial number, USB vendor and product id\n",
       {"json"}},
      {"detect", "--port P [--json]", "  read the identity of the attached device\n",
       {"port", "json", "trace", "trace-file"}},
      {"read", "--port P [--kind auto|73000|73200|73800] [-o FILE] [--json]",
       "  read the whole configuration; --kind auto (the default) takes the kind the device names.\n"
       "  With -o the data set is saved (-o -: to standard output, then not with --json).\n",
       {"port", "kind", "output", "json", "trace", "trace-file"}},
      {"write", "--port P FILE [--force] [--no-verify] [--db DB]",
       "  write a data set into the device (FILE -: from standard input); --force writes values\n"
       "  the configuration window would not allow. The settings are then read back and compared\n"
       "  with what was sent (a field the device gives back otherwise: status 1) unless\n"
       "  --no-verify. A device on its DIP switches takes only the tag: status 3. Each write that\n"
       "  reached the device is kept in the commissioning record (see history)\n",
       {"port", "force", "no-verify", "db", "trace", "trace-file"}},
      {"diff", "A B [--port P] [--json] [--db DB]",
       "  compare two configurations field by field: two data sets, or a data set (A) and the\n"
       "  device on --port (B); the differing fields with both values, then what was not compared\n"
       "  and why. Status 0 when equal, 1 when different, 2 when a side cannot be read. A compare\n"
       "  with the device is kept in the commissioning record (see history)\n",
       {"port", "json", "db"}},
      {"history", "[--tag T] [--serial S] [--since DATE] [--json|--csv] [--db DB]",
       "  the commissioning record, newest first: each write, read-back and comparison with its\n"
       "  time, user, port, device and outcome. history --restore ID [--before] -o FILE saves the\n"
       "  configuration after (or before) an entry as a data set. --db (or PARMIX_DB) names the\n"
       "  database: an SQLite file or postgresql://user@host/database\n",
       {"tag", "serial", "since", "json", "csv", "restore", "before", "output", "db"}},
      {"batch", "check SHEET | run SHEET --port P [--protocols DIR] [--from TAG] [--auto] [--summary FILE.csv]",
       "  a commissioning sheet: a CSV (';' or ',', UTF-8; headers tag, kind, sensor, connection,\n"
       "  begin, end, output, characteristic, error behaviour in English, German or French, or the\n"
       "  record's field names; codes or the names the lists show) or a folder of data sets.\n"
       "  check: every line checked as set checks a change; each refusal names line, column and\n"
       "  reason (status 0 all good, 1 refusals, 2 the sheet cannot be read). run: the good points\n"
       "  written device after device: waits for a device of the point's kind, writes and reads\n"
       "  back, records it (--db or PARMIX_DB), writes its protocol into DIR; then Enter (or with\n"
       "  --auto a device with another serial number) for the next point; s + Enter skips a\n"
       "  point, a device written in this run is asked for (y + Enter), Ctrl+C stops between\n"
       "  devices, --from TAG resumes. Status 0 when every point was written and read back equal\n",
       {"port", "protocols", "from", "auto", "summary", "stop-on-error", "poll", "db"}},
      {"watch", "--port P [--interval MS] [--csv] [--csv-dialect comma|semicolon] [--give-up MS] [--count N]",
       "  the diagnosis poll: one line per poll (time in s, measured value, output, status word, lit\n"
       "  status lamps in words), or CSV rows with --csv (UTF-8 with a byte-order mark; the date and\n"
       "  time in ISO 8601 beside the seconds); every 500 ms unless --interval (from 100).\n"
       "  An interval in which the device does not answer gives a no-answer line (CSV: empty values,\n"
       "  status column \"no-answer\"); no value is ever repeated from an earlier poll. On a sensor\n"
       "  break or device fault the measured value is marked invalid (CSV: its field stays empty).\n"
       "  Ends with status 0 on Ctrl+C (SIGINT) or SIGTERM, within a second, or after N polls with\n"
       "  values; with status 1 and the reason when the port cannot be opened or fails, the device\n"
       "  refuses the identity read, is of another type, or has not answered for --give-up ms\n"
       "  (default 10000).\n",
       {"port", "interval", "csv", "csv-dialect", "give-up", "count", "trace", "trace-file"}},
      {"help", "[COMMAND]", "  this text, or the usage of one command\n", {}},
  };
  // Returned by reference; FindCommand hands out pointers into this same vector.
  return commands;
}

// A linear, case-sensitive search for an exact name, such as "show" but not "Show" or "sho".
const CommandUsage* FindCommand(std::string_view name)
{
  const auto& commands = Commands();
  const auto found = std::find_if(commands.begin(), commands.end(), [name](const CommandUsage& c) { return c.Name == name; });
  // nullptr for an unknown name; with a duplicate name the first entry in the table wins.
  return found == commands.end() ? nullptr : &*found;
}

// For detect, whose Options are port, json, trace and trace-file, the text holds the usage line,
// the description, those four option lines in table order, then --lang and -h, a blank line and
// the exit status.
std::string CommandUsageText(const CommandUsage& command)
{
  std::string text = "Usage: parmix-cli " + std::string(command.Name) + " " + std::string(command.Synopsis) + "\n" +
                     std::string(command.Description) + "\nOptions:\n";
  // The scan runs over the global option table and tests membership in the command's list, so the
  // output follows the table's order.
  for (const OptionUsage& option : OptionTexts())
    if (std::find(command.Options.begin(), command.Options.end(), option.Name) != command.Options.end())
      text += std::string(option.Text) + "\n";
  // The blank line sets the exit-status paragraph apart from the option list.
  return text + std::string(kCommonOptions) + "\n" + std::string(kExitStatus);
}

// Unlike CommandUsageText, this lists every option of every command, and adds -v/--version, which
// appears only here.
std::string UsageText()
{
  std::string text = "Usage: parmix-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
                     "       parmix-cli COMMAND --help   the usage of one command\n\n"
                     "Data-set files (.dat) of the Korvath transmitters KV 73000, KV 73200 and KV 73800:\n";
  for (const CommandUsage& command : Commands()) {
    // The heading goes in before the "ports" entry, so it depends on that command's place in
    // Commands().
    if (command.Name == "ports")
      text += "\nAttached transmitter (Modbus RTU at address 68, 9600 baud, 8E2):\n";
    // help is left out of the listing because this text is its output; the second usage line
    // already shows COMMAND --help.
    if (command.Name == "help")
      continue;
    // The synopsis follows the name on the same line; the description supplies its own indentation
    // and trailing newline.
    text += "  " + std::string(command.Name) + " " + std::string(command.Synopsis) + "\n" +
            std::string(command.Description);
  }
  text += "\nOptions:\n";
  // Every option is listed once, in table order, whichever commands take it.
  for (const OptionUsage& option : OptionTexts())
    text += std::string(option.Text) + "\n";
  // The parsing rules and field names appear only in the full usage; the exit-status paragraph
  // closes both texts.
  text += std::string(kCommonOptions) +
          "  -v, --version         the program's name and version\n"
          "Options stand before or after the command, as --opt value or --opt=value; -- ends the\n"
          "options (a file named -x: parmix-cli show -- -x).\n\n"
          "Field names are those of the record: MessStelle, Sensor, Anschluss, MbAnfang, MbEnde, ManTemp,\n"
          "Ofs2Wire, Kennlinie, Ausgang, Fehler, OutAnfang, OutEnde, KlText, KlCode, KlSignal,\n"
          "KlPunkte (as X:Y,X:Y,...), SerialNo, Firmware, ... The codes of Sensor, Anschluss, Ausgang,\n"
          "Kennlinie and Fehler: parmix-cli codes. Texts (MessStelle, DeviceText, KlText) are UTF-8 of at\n"
          "most 15 bytes (KlText 16); letters such as ä or é take two.\n" +
          std::string(kExitStatus);
  return text;
}

} // namespace parmix::cli
