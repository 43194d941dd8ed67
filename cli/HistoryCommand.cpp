/*
 * Runs the history command, which parses its own argument list, opens the chosen commissioning
 * store and then works in one of two modes. With --restore it loads one entry and saves that
 * entry's before or after configuration to a file. Otherwise it lists the stored entries, filtered
 * by tag, serial and since-date through RecordListModel, as JSON, as CSV or as a padded table.
 * Usage errors and a store that cannot be opened return 2; a failed load, list or save returns 1.
 */
#include "HistoryCommand.h"

#include "CommissioningStore.h"
#include "DatabaseLocation.h"
#include "StoredText.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "record/EntryExport.h"
#include "record/RecordListModel.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

namespace parmix::cli {
namespace {

// Restore is set only once its value has parsed as a positive number. Output and Before are
// accepted only together with Restore.
struct HistoryArguments {
  std::string Tag, Serial, Since, Database, Output, Language;
  bool Json = false, Csv = false, Before = false;
  std::optional<std::int64_t> Restore;
};

std::optional<HistoryArguments> Parse(const std::vector<std::string>& args, std::string& error)
{
  HistoryArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--opt value" and "--opt=value" alike.
    const std::size_t equals = a.find('=');
    // Only options that start with "--" are split at '='. "-o" takes its value from the next
    // argument, so "-o=x" is rejected as unknown.
    const std::string name = a.starts_with("--") ? a.substr(0, equals) : a;
    std::string* target = name == "--tag" ? &parsed.Tag : name == "--serial" ? &parsed.Serial
                        : name == "--since" ? &parsed.Since : name == "--db" ? &parsed.Database
                        : name == "-o" || name == "--output" ? &parsed.Output : name == "--lang" ? &parsed.Language
                        : nullptr;
    // Holds the raw --restore text for this argument until it has been parsed into Restore below.
    std::string restore;
    if (name == "--restore")
      target = &restore;
    if (target) {
      // A following argument that starts with "--" is not taken as the value, so "--tag --json"
      // fails with "--tag needs a value".
      if (equals != std::string::npos && a.starts_with("--"))
        *target = a.substr(equals + 1);
      else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) // an option is no value
        *target = args[++i];
      else {
        error = name + " needs a value";
        return std::nullopt;
      }
      if (name == "--restore") {
        std::int64_t id = 0;
        // The whole text must parse and the result must be above zero: "12x", "0" and "-3" are all
        // rejected.
        const auto [end, ec] = std::from_chars(restore.data(), restore.data() + restore.size(), id);
        if (ec != std::errc() || end != restore.data() + restore.size() || id <= 0) {
          error = "--restore takes an entry's number, not \"" + restore + "\"";
          return std::nullopt;
        }
        parsed.Restore = id;
      }
    } else if (a == "--json")
      parsed.Json = true;
    else if (a == "--csv")
      parsed.Csv = true;
    else if (a == "--before")
      parsed.Before = true;
    else {
      error = "history does not take \"" + a + "\"";
      return std::nullopt;
    }
  }
  // The checks run in order and only the first problem found is reported. An empty --serial passes
  // the digits check.
  if (parsed.Json && parsed.Csv)
    error = "--json and --csv exclude each other";
  else if (parsed.Restore && parsed.Output.empty())
    error = "--restore needs -o FILE.dat";
  else if (!parsed.Restore && (!parsed.Output.empty() || parsed.Before))
    error = "-o and --before go with --restore";
  else if (!parsed.Serial.empty() && !std::all_of(parsed.Serial.begin(), parsed.Serial.end(), [](char c) { return c >= '0' && c <= '9'; }))
    error = "--serial takes the digits of a serial number";
  if (!error.empty())
    return std::nullopt;
  return parsed;
}

// Columns padded to their widest cell, counted in characters.
void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out)
{
  // widths grows to the longest row. A column holding "#" and "12" has width 2, so "#" is followed
  // by 2-1+2 = 3 spaces; the last cell of a row is not padded.
  std::vector<std::size_t> widths;
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths.resize(std::max(widths.size(), row.size()));
      widths[c] = std::max(widths[c], CharacterCount(row[c]));
    }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c)
      line += row[c] + (c + 1 < row.size() ? std::string(widths[c] - CharacterCount(row[c]) + 2, ' ') : "");
    out << line << "\n";
  }
}

} // namespace

int HistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
  std::string error;
  const auto parsed = Parse(args, error);
  if (!parsed) {
    err << "history: " << error << "\n"
        << "usage: parmix-cli history [--tag T] [--serial S] [--since DATE] [--json|--csv] [--db DB]\n"
           "       parmix-cli history --restore ID [--before] -o FILE.dat [--db DB]\n";
    return 2;
  }
  // Set before any Tr lookup below, so the table headings and the restore message use this
  // language.
  if (!parsed->Language.empty())
    AppLocalizer().SetLanguage(parsed->Language);

  std::string message;
  const std::unique_ptr<CommissioningStore> store = ChosenStore(QString::fromStdString(parsed->Database), &message);
  if (!store) {
    err << message << "\n";
    return 2;
  }

  if (parsed->Restore) {
    const auto entry = store->Load(*parsed->Restore, &message);
    if (!entry) {
      err << message << "\n";
      return 1;
    }
    // Restore writes the entry's after side unless --before is given.
    const EntrySide side = parsed->Before ? EntrySide::Before : EntrySide::After;
    if (const std::string problem = SaveEntryConfiguration(*entry, side, parsed->Output); !problem.empty()) {
      err << problem << "\n";
      return 1;
    }
    out << FormatText(Tr(rs::cli::rsgespeichert), {parsed->Output, "KV " + std::string(TypeNumberOf(entry->Kind))}) << "\n";
    return 0;
  }

  RecordListModel model;
  // The since filter is checked before the store is listed, so a bad date returns 2 without
  // reading any entries.
  if (!parsed->Since.empty()) {
    model.SetSinceFilter(parsed->Since);
    if (!model.SinceProblem().empty()) {
      err << model.SinceProblem() << "\n";
      return 2;
    }
  }
  auto entries = store->List(&message);
  if (!entries) {
    err << message << "\n";
    return 1;
  }
  model.SetEntries(std::move(*entries));
  // JSON, CSV and the table are all built from the entries left after these filters.
  model.SetTagFilter(parsed->Tag);
  model.SetSerialFilter(parsed->Serial);
  if (parsed->Json) {
    out << EntriesJson(model.ShownEntries());
    return 0;
  }
  if (parsed->Csv) {
    out << model.ShownCsv();
    return 0;
  }
  namespace r = rs::record;
  // The headings are the first table row, so PrintTable sizes each column to fit its heading as
  // well as its cells.
  std::vector<std::vector<std::string>> rows{{"#", Tr(r::rszeit), Tr(r::rsvorgang), Tr(r::rsmessstelle),
                                              Tr(r::rsseriennummer), Tr(r::rsgeraet), Tr(r::rsfirmware),
                                              Tr(r::rsschnittstelle), Tr(r::rsbenutzer), Tr(r::rsergebnis)}};
  for (std::size_t i = 0; i < model.ShownCount(); ++i) {
    const RecordListRow row = model.Row(i);
    rows.push_back({std::to_string(row.Id), row.Time, row.Operation, row.Tag, row.Serial, row.Kind, row.Firmware,
                    row.Port, row.User, row.Outcome});
  }
  PrintTable(rows, out);
  // The count line follows the table and is not part of its padded columns.
  out << model.CountText() << "\n";
  return 0;
}

} // namespace parmix::cli
