// The diagnosis CSV as a spreadsheet opens it: byte-order mark, header, the ISO 8601 date and time
// beside the seconds, separators of the dialect, an empty value field for an invalid value.
#include "live/DiagnosisCsv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace parmix;

namespace {

// Builds one sample that tests three things. The value -23.4567 must round to three decimals
// ("-23.457"). The unit "°C" is not ASCII. The status 0x4002 must be written in hexadecimal.
DiagnosisSample Sample()
{
  DiagnosisSample sample;
  sample.DateTime = "2026-03-07T14:05:09.250+01:00";
  sample.Seconds = 12.5;
  sample.Value = -23.4567F;
  sample.Unit = "°C";
  sample.Output = 7.753F;
  sample.OutputUnit = "mA";
  sample.Status = 0x4002;
  return sample;
}

} // namespace

TEST(DiagnosisCsv, RowsInEachDialect)
{
  struct Case {
    CsvDialect dialect;
    std::string head, row, invalid, noAnswer;
  };
  // Both dialects start with a UTF-8 byte-order mark and use the same header names. The semicolon
  // dialect also uses a comma as decimal separator, so 12.5 seconds becomes "12,500".
  const Case cases[] = {
      {CsvDialect::Comma, "\xEF\xBB\xBF" "date_time,time_s,value,unit,output,output_unit,status\n",
       "2026-03-07T14:05:09.250+01:00,12.500,-23.457,°C,7.753,mA,0x4002\n",
       "2026-03-07T14:05:09.250+01:00,12.500,,°C,7.753,mA,0x4002\n", "2026-03-07T14:05:10.000+01:00,13.000,,,,,no-answer\n"},
      {CsvDialect::Semicolon, "\xEF\xBB\xBF" "date_time;time_s;value;unit;output;output_unit;status\n",
       "2026-03-07T14:05:09.250+01:00;12,500;-23,457;°C;7,753;mA;0x4002\n",
       "2026-03-07T14:05:09.250+01:00;12,500;;°C;7,753;mA;0x4002\n", "2026-03-07T14:05:10.000+01:00;13,000;;;;;no-answer\n"},
  };
  for (const Case& c : cases) {
    const DiagnosisCsv csv(c.dialect);
    EXPECT_EQ(csv.Head(), c.head);
    EXPECT_EQ(csv.Row(Sample()), c.row);
    // Passing true marks the value invalid. Only the value field goes empty; unit, output and
    // status are still written.
    EXPECT_EQ(csv.Row(Sample(), true), c.invalid);
    // A no-answer row keeps the date and the seconds. It leaves value, unit, output and output
    // unit empty and puts "no-answer" where the status goes.
    EXPECT_EQ(csv.NoAnswerRow("2026-03-07T14:05:10.000+01:00", 13.0), c.noAnswer);
  }
}

TEST(DiagnosisCsv, DialectOfTheLanguageAndByName)
{
  EXPECT_EQ(CsvDialectOfLanguage("de"), CsvDialect::Semicolon);
  EXPECT_EQ(CsvDialectOfLanguage("fr"), CsvDialect::Semicolon);
  EXPECT_EQ(CsvDialectOfLanguage("en"), CsvDialect::Comma);
  EXPECT_EQ(CsvDialectOfLanguage("es"), CsvDialect::Comma);
  EXPECT_EQ(CsvDialectNamed("comma"), CsvDialect::Comma);
  EXPECT_EQ(CsvDialectNamed("semicolon"), CsvDialect::Semicolon);
  // A name other than the two dialects yields no dialect at all, not a default one.
  EXPECT_EQ(CsvDialectNamed("tab"), std::nullopt);
}

// The local time with milliseconds and its offset from UTC, east and west, whole and half hours.
TEST(DiagnosisCsv, IsoLocalDateTimeCarriesTheOffset)
{
  // 2026-03-07 13:05:09.250 UTC
  const auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(1772888709250LL));
  const struct {
    const char* zone;
    const char* text;
  } cases[] = {
      {"UTC0", "2026-03-07T13:05:09.250+00:00"},
      {"CET-1", "2026-03-07T14:05:09.250+01:00"},
      {"<-0330>3:30", "2026-03-07T09:35:09.250-03:30"},
  };
  // TZ is process-wide, so its earlier value, or its absence, is restored after the loop. tzset
  // runs once more so later tests see the original zone again.
  const char* saved = std::getenv("TZ");
  const std::string before = saved != nullptr ? saved : "";
  for (const auto& c : cases) {
    // These are POSIX zone strings. "CET-1" lies one hour east of UTC. "<-0330>3:30" lies three
    // and a half hours west, so 13:05:09 UTC reads 09:35:09 with offset -03:30.
    setenv("TZ", c.zone, 1);
    tzset();
    EXPECT_EQ(IsoLocalDateTime(at), c.text) << c.zone;
  }
  if (saved != nullptr)
    setenv("TZ", before.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
