#pragma once
// The diagnosis samples as CSV that a spreadsheet opens as it is: UTF-8 with a byte-order mark (so
// that "°C" is not garbled), the date and time of each sample in ISO 8601 beside the seconds since
// polling began, and the separators the spreadsheet of the user's language expects. The diagnosis
// window's export and parmix-cli watch --csv both write it.
#include "live/DiagnosisSample.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace parmix {

enum class CsvDialect {
  Comma,    // ',' between fields, a decimal point: English spreadsheets and most programs
  Semicolon // ';' between fields, a decimal comma: German and French spreadsheets
};

// Semicolon for de and fr, comma for anything else.
CsvDialect CsvDialectOfLanguage(std::string_view language);
// "comma" or "semicolon"; nullopt for any other name.
std::optional<CsvDialect> CsvDialectNamed(std::string_view name);

// "2026-03-07T14:05:09.250+01:00": the local time with milliseconds and the offset from UTC.
std::string IsoLocalDateTime(std::chrono::system_clock::time_point at);

// The columns of a sample after its date and time: "time_s,value,unit,output,output_unit,status" and
// e.g. "12.500,23.456,°C,7.753,mA,0x0000" in the comma dialect; valueInvalid leaves the measured
// value's field empty (a sensor break: the number means nothing). No line end.
std::string SampleCsvHeader(CsvDialect dialect);
std::string SampleCsvFields(const DiagnosisSample& sample, CsvDialect dialect, bool valueInvalid = false);

class DiagnosisCsv {
public:
  explicit DiagnosisCsv(CsvDialect dialect) : dialect_(dialect) {}

  // The start of the file: the byte-order mark and the header row
  // "date_time,time_s,value,unit,output,output_unit,status" (';' in the semicolon dialect).
  std::string Head() const;
  // One poll, e.g. "2026-03-07T14:05:09.250+01:00,12.500,23.456,°C,7.753,mA,0x0000" and the line
  // end; valueInvalid leaves the measured value's field empty (a sensor break: the number means
  // nothing).
  std::string Row(const DiagnosisSample& sample, bool valueInvalid = false) const;
  // An interval in which the device said nothing: time, empty values, status "no-answer".
  std::string NoAnswerRow(const std::string& dateTime, double seconds) const;

private:
  CsvDialect dialect_;
};

} // namespace parmix
