/*
 * Parses the words after the batch command and then either checks a commissioning sheet or writes
 * it onto devices. Parse reads the arguments in one pass: options that take values go into string
 * fields, and bare words become the action and the sheet. BatchCommand prints any parse error with
 * the usage and returns 2, and it also returns 2 when the sheet reports a Problem. Otherwise it
 * hands off to Check, or to RunBatch with a BatchInput.
 */
#include "BatchCommand.h"

#include "BatchInput.h"
#include "batch/CommissioningSheet.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace parmix::cli {
namespace {

struct BatchArguments {
  std::string Action; // check, run
  std::string Sheet;
  BatchRunOptions Run;
};

constexpr std::string_view kUsage = "usage: parmix-cli batch check SHEET\n"
                                    "       parmix-cli batch run SHEET --port P [--protocols DIR] [--from TAG] [--auto]\n"
                                    "                 [--summary FILE.csv] [--stop-on-error] [--db DB] [--poll MS]\n";

// On failure it returns nullopt with error set; on success error stays empty.
std::optional<BatchArguments> Parse(const std::vector<std::string>& args, std::string& error)
{
  BatchArguments parsed;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  std::string poll; // --poll as typed; empty when not given
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The first "--" ends the options, and a later "--" becomes a positional word, as does any
    // word not starting with "--".
    if (optionsEnded || !a.starts_with("--") || a == "--") {
      if (a == "--" && !optionsEnded)
        optionsEnded = true;
      else
        positional.push_back(a);
      continue;
    }
    // "--port=X" and "--port X" both work. A flag given a value, such as "--auto=1", has the name
    // "--auto" but fails the exact match below and is refused.
    const std::size_t equals = a.find('=');
    const std::string name = a.substr(0, equals);
    // --lang was checked and taken before the command began; here it is only passed over.
    std::string language;
    std::string* target = name == "--port" ? &parsed.Run.Port : name == "--protocols" ? &parsed.Run.ProtocolDir
                        : name == "--from" ? &parsed.Run.From : name == "--summary" ? &parsed.Run.Summary
                        : name == "--db" ? &parsed.Run.Database : name == "--lang" ? &language
                        : name == "--poll" ? &poll : nullptr;
    if (target != nullptr) {
      // The next word is taken even if it starts with "--", so "--port --auto" sets Port to
      // "--auto". When an option repeats, the last one wins.
      if (equals != std::string::npos)
        *target = a.substr(equals + 1);
      else if (i + 1 < args.size())
        *target = args[++i];
      else {
        error = name + " needs a value";
        return std::nullopt;
      }
      if (name == "--poll") {
        // The whole text must be a number of at least 10: "250" passes, while "25ms", "5" and an
        // empty "--poll=" are refused.
        const auto [end, ec] = std::from_chars(poll.data(), poll.data() + poll.size(), parsed.Run.PollMs);
        if (ec != std::errc() || end != poll.data() + poll.size() || parsed.Run.PollMs < 10) {
          error = "--poll needs a whole number of at least 10, not '" + poll + "'";
          return std::nullopt;
        }
      }
    } else if (a == "--auto")
      parsed.Run.Auto = true;
    else if (a == "--stop-on-error")
      parsed.Run.StopOnError = true;
    else {
      error = "batch does not take " + name;
      return std::nullopt;
    }
  }
  if (positional.size() != 2 || (positional[0] != "check" && positional[0] != "run")) {
    error = "batch needs check SHEET or run SHEET";
    return std::nullopt;
  }
  parsed.Action = positional[0];
  parsed.Sheet = positional[1];
  // --poll is judged by its typed text, not by PollMs, which has a value even when the option is
  // absent.
  const bool runOnly = !parsed.Run.Port.empty() || !parsed.Run.ProtocolDir.empty() || !parsed.Run.From.empty() ||
                       !parsed.Run.Summary.empty() || !parsed.Run.Database.empty() || parsed.Run.Auto ||
                       parsed.Run.StopOnError || !poll.empty();
  if (parsed.Action == "check" && runOnly)
    error = "batch check takes only SHEET (and --lang)";
  else if (parsed.Action == "run" && parsed.Run.Port.empty())
    error = "batch run needs --port P";
  if (!error.empty())
    return std::nullopt;
  return parsed;
}

// batch check: every refusal, then the count.
int Check(const CommissioningSheet& sheet, std::ostream& out, std::ostream& err)
{
  int refused = 0;
  for (const SheetPoint& point : sheet.Points) {
    for (const SheetRefusal& refusal : point.Refusals)
      err << RefusalText(refusal) << "\n";
    refused += point.Good() ? 0 : 1;
  }
  const std::string total = std::to_string(sheet.Points.size());
  if (refused == 0) {
    out << (sheet.Points.size() == 1 ? Tr(rs::batch::rslistegut1) : FormatText(Tr(rs::batch::rslistegut), {total}))
        << "\n";
    return 0;
  }
  err << FormatText(Tr(rs::batch::rslisteabgelehnt), {std::to_string(refused), total}) << "\n";
  return 1;
}

} // namespace

int BatchCommand(const std::vector<std::string>& args, const std::string& language, const PaintProgram& paint,
                 std::ostream& out, std::ostream& err)
{
  std::string error;
  auto parsed = Parse(args, error);
  if (!parsed) {
    err << "batch: " << error << "\n" << kUsage;
    return 2;
  }
  // The language comes from the caller, because Parse skips --lang.
  parsed->Run.Language = language;
  const CommissioningSheet sheet = ReadCommissioningSheet(parsed->Sheet);
  if (!sheet.Problem.empty()) {
    err << sheet.Problem << "\n";
    return 2;
  }
  if (parsed->Action == "check")
    return Check(sheet, out, err);
  // Created only for run; constructing it installs the SIGINT and SIGTERM handlers and starts the
  // single stdin reader thread.
  BatchInput input;
  return RunBatch(sheet, parsed->Run, input, paint, out, err);
}

} // namespace parmix::cli
