/*
 * Writes diagnosis samples as CSV. The dialect picks comma or semicolon separators with a matching
 * decimal mark; Head() starts the file, and Row() or NoAnswerRow() adds one line per poll with a
 * local ISO date-time in front.
 */
#include "live/DiagnosisCsv.h"

#include "Helpers.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace parmix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The status column of a row without an answer; CSV stays untranslated, like its header.
constexpr std::string_view kNoAnswer = "no-answer";

char Separator(CsvDialect dialect) { return dialect == CsvDialect::Semicolon ? ';' : ','; }

std::string Number(double value, CsvDialect dialect)
{
  // Numbers get three decimals, and the semicolon dialect uses a decimal comma, which would
  // otherwise clash with a comma separator.
  return FixedText(value, 3, dialect == CsvDialect::Semicolon ? ',' : '.');
}

} // namespace

CsvDialect CsvDialectOfLanguage(std::string_view language)
{
  // German and French get the semicolon dialect and every other language gets comma.
  return language == "de" || language == "fr" ? CsvDialect::Semicolon : CsvDialect::Comma;
}

std::optional<CsvDialect> CsvDialectNamed(std::string_view name)
{
  if (name == "comma")
    return CsvDialect::Comma;
  if (name == "semicolon")
    return CsvDialect::Semicolon;
  return std::nullopt;
}

std::string IsoLocalDateTime(std::chrono::system_clock::time_point at)
{
  const auto sinceEpoch = at.time_since_epoch();
  // floor, unlike a truncating cast, keeps the millisecond part non-negative for times before the
  // epoch.
  const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - wholeSeconds).count();
  const auto seconds = static_cast<std::time_t>(wholeSeconds.count());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
  // The UTC offset comes from reading the local broken-down time as if it were UTC: local 14:00 at
  // 12:00 UTC gives 7200 s, written +02:00.
  const long long offset = static_cast<long long>(_mkgmtime(&local)) - static_cast<long long>(seconds);
#else
  localtime_r(&seconds, &local);
  const long long offset = static_cast<long long>(timegm(&local)) - static_cast<long long>(seconds);
#endif
  // Sign and magnitude are split so that -5400 s prints as -01:30.
  const long long offsetMinutes = std::llabs(offset) / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02lld:%02lld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(milliseconds),
                offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return text;
}

std::string SampleCsvHeader(CsvDialect dialect)
{
  std::string header;
  for (const char* name : {"time_s", "value", "unit", "output", "output_unit", "status"})
    header += (header.empty() ? std::string() : std::string(1, Separator(dialect))) + name;
  return header;
}

std::string SampleCsvFields(const DiagnosisSample& sample, CsvDialect dialect, bool valueInvalid)
{
  char status[8];
  // Printed as 0x followed by at least four upper-case hex digits.
  std::snprintf(status, sizeof status, "0x%04X", static_cast<unsigned>(sample.Status));
  const char s = Separator(dialect);
  // An invalid value leaves its field empty but keeps the separators, so the columns stay aligned.
  return Number(sample.Seconds, dialect) + s + (valueInvalid ? std::string() : Number(sample.Value, dialect)) + s +
         sample.Unit + s + Number(sample.Output, dialect) + s + sample.OutputUnit + s + status;
}

std::string DiagnosisCsv::Head() const
{
  // The byte order mark comes only at the head, and date_time precedes the six sample columns.
  return std::string(kByteOrderMark) + "date_time" + Separator(dialect_) + SampleCsvHeader(dialect_) + "\n";
}

std::string DiagnosisCsv::Row(const DiagnosisSample& sample, bool valueInvalid) const
{
  return sample.DateTime + Separator(dialect_) + SampleCsvFields(sample, dialect_, valueInvalid) + "\n";
}

std::string DiagnosisCsv::NoAnswerRow(const std::string& dateTime, double seconds) const
{
  const std::string s(1, Separator(dialect_));
  // Five separators after the seconds leave value, unit, output and output_unit empty, so the
  // status lands in its own column.
  return dateTime + s + Number(seconds, dialect_) + s + s + s + s + s + std::string(kNoAnswer) + "\n";
}

} // namespace parmix
