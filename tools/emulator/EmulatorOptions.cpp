/*
 * Turns the parmix-emulator command line into EmulatorOptions and holds its usage text.
 * ParseEmulatorArguments walks the arguments once from left to right. An option that needs a value
 * takes the next argument through a shared helper that also moves the index past it. Numbers go
 * through ParseUnsigned, and names go through the kind, condition and fault parsers. The first
 * mistake stops parsing and leaves its message in error. A single-valued option given twice keeps
 * the last value, while --fault and --condition add one entry each time.
 */
#include "EmulatorOptions.h"

#include <charconv>

namespace parmix::emulator {

namespace {

// Decimal, or hexadecimal with a 0x prefix; base 16 forces hexadecimal with the prefix optional.
template <typename T> bool ParseUnsigned(std::string_view text, T& value, int base = 10)
{
  // A 0x or 0X prefix switches to base 16 whatever base was passed in, so "0x20" reads as 32. The
  // size check leaves a bare "0x" unstripped, and it then fails because the 'x' is not consumed.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty())
    return false;
  // A value too large for T fails with result_out_of_range, for example "256" for the byte of
  // --code-low. Because T is unsigned, a leading minus sign fails too.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be consumed, so trailing characters such as "12ms" are rejected.
  return ec == std::errc{} && end == text.data() + text.size();
}

} // namespace

std::string EmulatorUsage()
{
  return "usage: parmix-emulator [options]\n"
         "A KV 73000/73200/73800 transmitter (Modbus RTU slave 68) on a pseudo-terminal. Prints the\n"
         "slave path on the first line of stdout and serves requests until SIGTERM or SIGINT.\n"
         "  --kind 73000|73200|73800   device kind (default: that of --config, else 73000)\n"
         "  --firmware HEX             firmware word, register 3028 (e.g. 0x01F0)\n"
         "  --pc | --dip               PC mode 1 (default) or 0 (DIP switches), register 22\n"
         "  --special                  set bit 7 of the variant (special device)\n"
         "  --type4                    device type 4; register 102 holds the PC mode\n"
         "  --code-high N, --code-low N  identity code bytes, register 3001 (default 0, 0x20)\n"
         "  --serial N                 serial number, registers 3002-3003\n"
         "  --config FILE.dat          start with the configuration of a data set\n"
         "  --link PATH                symlink PATH to the slave side (removed on exit)\n"
         "  --dump-on-exit FILE        write the register dump to FILE on exit; SIGUSR1 writes it\n"
         "                             at once (to stderr without this option)\n"
         "  --baud-timing              behave like the line at 9600 baud 8E2 (1.25 ms per character)\n"
         "  --log                      each request and answer in hex on stderr\n"
         "  --fault NAME[=ARG]@N       fault on the N-th request (from 1), repeatable;\n"
         "  --fault NAME[=ARG]%RATE    fault at random with chance RATE (0..1) per request\n"
         "                             NAME: silent, badcrc, delay=MS, split=MS, exception=CODE,\n"
         "                             garbage-before, garbage-after, stale=MS, unstored\n"
         "  --condition NAME           a status condition, on from the start, repeatable; NAME:\n"
         "                             out-of-range, sensor-break, range-fault, parameter-fault,\n"
         "                             device-fault (also accepted as --fault NAME)\n"
         "  --still                    live values off: registers 0-3, 12-13, 17 stay zero\n"
         "  --seed S                   seed for the random faults (default 1)\n"
         "  --help                     this text\n"
         "Dump: a line \"[written]\", then register=value for every register a master has written,\n"
         "then \"[registers]\" and register=value for every register of the map; the register in\n"
         "decimal, the value as 0x and four hexadecimal digits.\n";
}

std::optional<ParsedArguments> ParseEmulatorArguments(std::span<const std::string> args, std::string& error)
{
  ParsedArguments result;
  EmulatorOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The option's value: the next argument, which must exist.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Only the flag is set and parsing goes on, so a later bad option still makes the whole call
    // fail.
    if (arg == "--help" || arg == "-h") {
      result.help = true;
    } else if (arg == "--kind") {
      if (!value(v))
        return std::nullopt;
      const std::optional<DeviceKind> kind = KindOfTypeNumber(v);
      if (!kind) {
        error = "--kind must be 73000, 73200 or 73800, not '" + v + "'";
        return std::nullopt;
      }
      o.kind = kind;
    } else if (arg == "--firmware") {
      std::uint16_t firmware = 0;
      if (!value(v))
        return std::nullopt;
      // Base 16 here, so "01F0" and "0x01F0" both give 0x01F0, and "100" reads as 0x100 rather
      // than decimal.
      if (!ParseUnsigned(v, firmware, 16)) {
        error = "--firmware needs a hexadecimal word, not '" + v + "'";
        return std::nullopt;
      }
      o.firmware = firmware;
    } else if (arg == "--pc") {
      o.pcMode = true;
    } else if (arg == "--dip") {
      o.pcMode = false;
    } else if (arg == "--special") {
      o.special = true;
    } else if (arg == "--type4") {
      o.type4 = true;
    } else if (arg == "--code-high" || arg == "--code-low") {
      if (!value(v))
        return std::nullopt;
      std::uint8_t code = 0;
      // The byte-sized target makes anything above 255 fail in ParseUnsigned.
      if (!ParseUnsigned(v, code)) {
        error = arg + " needs a number 0..255, not '" + v + "'";
        return std::nullopt;
      }
      (arg == "--code-high" ? o.codeHigh : o.codeLow) = code;
    } else if (arg == "--serial") {
      if (!value(v))
        return std::nullopt;
      std::uint32_t serial = 0;
      if (!ParseUnsigned(v, serial)) {
        error = "--serial needs a number, not '" + v + "'";
        return std::nullopt;
      }
      o.serial = serial;
    } else if (arg == "--config") {
      if (!value(o.configFile))
        return std::nullopt;
    } else if (arg == "--link") {
      if (!value(o.linkPath))
        return std::nullopt;
    } else if (arg == "--dump-on-exit") {
      if (!value(o.dumpOnExitPath))
        return std::nullopt;
    } else if (arg == "--baud-timing") {
      o.baudTiming = true;
    } else if (arg == "--log") {
      o.log = true;
    } else if (arg == "--condition" || (arg == "--fault" && i + 1 < args.size() && LiveConditionOfName(args[i + 1]))) {
      if (!value(v))
        return std::nullopt;
      const std::optional<LiveCondition> condition = LiveConditionOfName(v);
      if (!condition) {
        error = "--condition must be out-of-range, sensor-break, range-fault, parameter-fault or device-fault, not '" + v + "'";
        return std::nullopt;
      }
      o.conditions.push_back(*condition);
    } else if (arg == "--still") {
      o.live = false;
    } else if (arg == "--fault") {
      if (!value(v))
        return std::nullopt;
      // Fault::parse writes its own message into error.
      std::optional<Fault> fault = Fault::parse(v, error);
      if (!fault)
        return std::nullopt;
      o.faults.push_back(*fault);
    } else if (arg == "--seed") {
      if (!value(v))
        return std::nullopt;
      if (!ParseUnsigned(v, o.seed)) {
        error = "--seed needs a number, not '" + v + "'";
        return std::nullopt;
      }
    } else {
      // Anything else, including a bare word that is not an option, ends parsing.
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return result;
}

} // namespace parmix::emulator
