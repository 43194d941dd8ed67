/*
 * Writes a list of entries as CSV or JSON text. Both walk the given pointers in order and write
 * the same twelve fields. The kind appears as its type number and the firmware through
 * VersionText.
 */
#include "record/EntryExport.h"

#include "Helpers.h"
#include "RecordJson.h"

namespace parmix {
namespace {

// A field quoted when it holds a separator, a quote or a line break; quotes doubled.
std::string CsvField(std::string_view text)
{
  // A field without comma, quote, CR or LF is written as it is; the outcome 1,"x" becomes
  // "1,""x""".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos)
    return std::string(text);
  std::string quoted = "\"";
  for (char c : text)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

} // namespace

std::string EntriesCsv(const std::vector<const CommissioningEntry*>& entries)
{
  // Lines end in CRLF as RFC 4180 asks, and the header's column order must match the fields vector
  // below.
  std::string csv = "id,time,user,machine,port,kind,firmware,serial,tag,operation,succeeded,outcome\r\n";
  for (const CommissioningEntry* e : entries) {
    const std::vector<std::string> fields{std::to_string(e->Id), e->Time, e->User, e->Machine, e->Port,
                                          std::string(TypeNumberOf(e->Kind)), VersionText(e->Firmware),
                                          std::to_string(e->SerialNo), e->Tag, std::string(OperationName(e->Operation)),
                                          e->Succeeded ? "yes" : "no", e->Outcome};
    // The comma goes before every field except the first.
    for (std::size_t i = 0; i < fields.size(); ++i)
      csv += (i ? "," : "") + CsvField(fields[i]);
    csv += "\r\n";
  }
  return csv;
}

std::string EntriesJson(const std::vector<const CommissioningEntry*>& entries)
{
  std::string json = "[";
  for (const CommissioningEntry* e : entries) {
    // A size above 1 means an object already follows the opening bracket, so this one needs a
    // comma first.
    json += json.size() > 1 ? ",\n " : "\n ";
    json += "{\"id\": " + std::to_string(e->Id) + ", \"time\": " + JsonString(e->Time) +
            ", \"user\": " + JsonString(e->User) + ", \"machine\": " + JsonString(e->Machine) +
            ", \"port\": " + JsonString(e->Port) + ", \"kind\": " + JsonString(TypeNumberOf(e->Kind)) +
            ", \"firmware\": " + JsonString(VersionText(e->Firmware)) + ", \"serial\": " + std::to_string(e->SerialNo) +
            ", \"tag\": " + JsonString(e->Tag) + ", \"operation\": " + JsonString(OperationName(e->Operation)) +
            ", \"succeeded\": " + (e->Succeeded ? "true" : "false") + ", \"outcome\": " + JsonString(e->Outcome) + "}";
  }
  // An empty list gives "[]" plus a newline; otherwise the closing bracket stands on its own line.
  return json + (entries.empty() ? "]\n" : "\n]\n");
}

} // namespace parmix
