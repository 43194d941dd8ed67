#include "batch/CommissioningSheet.h"

#include "dataset/DataSetFile.h"
#include "i18n/Localizer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace parmix;

namespace {

class SheetTest : public ::testing::Test {
protected:
  // AppLocalizer is shared state, so each test sets English first; without this, the texts
  // compared below would depend on whatever language an earlier test left behind.
  void SetUp() override { AppLocalizer().SetLanguage("en"); }
};

// Every refusal of the sheet as the user reads it.
std::vector<std::string> Refusals(const CommissioningSheet& sheet)
{
  // Collects the texts in point order and then refusal order, so an expected vector must list them
  // in the same order.
  std::vector<std::string> texts;
  for (const SheetPoint& point : sheet.Points)
    for (const SheetRefusal& refusal : point.Refusals)
      texts.push_back(RefusalText(refusal));
  return texts;
}

} // namespace

// One plant in every form a spreadsheet saves it: the same three points whatever the dialect, the
// language of the headers, the byte-order mark, names or codes.
TEST_F(SheetTest, EveryDialectAndLanguageGivesTheSamePoints)
{
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"English, comma, point",
       "tag,kind,sensor,connection,begin,end,output,characteristic,error behaviour\n"
       "TT 101,73000,Pt 1000,2-wire,-50,150.5,0 ... 10 V,falling,1\n"
       "TT 102,KV 73200,Pt 100,4-wire,0,100,2,rising,0\n"
       "TT 103,73800,Type J,off,0,600,1,0,1\n"},
      {"German, semicolon, decimal comma, byte-order mark, CRLF",
       "\xEF\xBB\xBFMessstelle;Typ;Sensor;Anschluss;Anfang;Ende;Ausgang;Kennlinie;Fehlerverhalten\r\n"
       "TT 101;73000;Pt 1000;2-Leiter;-50;150,5;0 ... 10 V;fallend;1\r\n"
       "TT 102;KV73200;Pt 100 (TK 3850);4-Leiter;0;100;2;steigend;0\r\n"
       "TT 103;73800;Thermoelement Typ J;aus;0;600;4 ... 20 mA;0;1\r\n"},
      {"French headers, quoted fields",
       "Repère;Type;Capteur;Raccordement;Début;Fin;Sortie;Caractéristique;Défaut\n"
       "\"TT 101\";73000;\"Pt 1000\";2;\"-50\";\"150,5\";2;1;1\n"
       "TT 102;73200;Pt 100;0;0;100;2;0;0\n"
       "TT 103;73800;J;2;0;600;1;0;1\n"},
      {"the record's field names, codes",
       "MessStelle,kind,Sensor,Anschluss,MbAnfang,MbEnde,Ausgang,Kennlinie,Fehler\n"
       "TT 101,73000,1,2,-50,150.5,2,1,1\n"
       "TT 102,73200,0,0,0,100,2,0,0\n"
       "TT 103,73800,3,2,0,600,1,0,1\n"},
  };
  // Each dialect must yield exactly the same three points, so all four cases go through the same
  // assertions.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommissioningSheet sheet = ParseCommissioningSheet(c.text);
    // An empty Problem means the header was understood, whatever its language or byte-order mark.
    ASSERT_EQ(sheet.Problem, "");
    EXPECT_EQ(Refusals(sheet), std::vector<std::string>{});
    ASSERT_EQ(sheet.Points.size(), 3u);
    const SheetPoint& u = sheet.Points[0];
    EXPECT_EQ(u.Line, 2);
    EXPECT_EQ(u.Tag, "TT 101");
    EXPECT_EQ(u.Params.MessStelle.text(), "TT 101");
    EXPECT_EQ(u.Kind, DeviceKind::Universal);
    // "Pt 1000" in each of its spellings, and code 1, gives sensor 1; "2-wire", "2-Leiter" and "2"
    // give connection 2.
    EXPECT_EQ(u.Params.Sensor, 1);
    EXPECT_EQ(u.Params.Anschluss, 2);
    EXPECT_EQ(u.Params.MbAnfang, -50.0F);
    EXPECT_EQ(u.Params.MbEnde, 150.5F);
    // "0 ... 10 V" and the code 2 both give output 2.
    EXPECT_EQ(u.Params.Ausgang, 2);
    EXPECT_EQ(u.Params.Kennlinie, 1);
    EXPECT_EQ(u.Params.Fehler, 1);
    const SheetPoint& pt = sheet.Points[1];
    // "73200", "KV 73200" and "KV73200" all select the Pt kind.
    EXPECT_EQ(pt.Kind, DeviceKind::Pt);
    EXPECT_EQ(pt.Params.Sensor, 0);
    EXPECT_EQ(pt.Params.Anschluss, 0);
    EXPECT_EQ(pt.Params.Ausgang, 2);
    const SheetPoint& tc = sheet.Points[2];
    EXPECT_EQ(tc.Kind, DeviceKind::Thermocouple);
    // "Type J", "Thermoelement Typ J", "J" and the code 3 all give sensor 3 on the thermocouple
    // kind.
    EXPECT_EQ(tc.Params.Sensor, 3);
    EXPECT_EQ(tc.Params.Anschluss, 2);
    EXPECT_EQ(tc.Params.MbEnde, 600.0F);
    // "4 ... 20 mA" and the code 1 both give output 1.
    EXPECT_EQ(tc.Params.Ausgang, 1);
    EXPECT_EQ(tc.Params.Fehler, 1);
  }
}

// The error behaviour by its code, its whole text, its level or its word, in any language.
TEST_F(SheetTest, ErrorBehaviourByAnyOfItsNames)
{
  const struct {
    const char* cell;
    int code;
  } cases[] = {{"2", 2}, {"\"22 mA; aufsteuernd\"", 0}, {"22 mA", 0}, {"upscale", 0}, {"absteuernd", 2}, {"3,5 mA", 2},
               {"3.5 mA", 2}, {"20 mA", 3}};
  // The output cell "4 ... 20 mA" fixes which error list each cell is looked up in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const CommissioningSheet sheet =
        ParseCommissioningSheet(std::string("tag;kind;output;error\nTT 1;73000;4 ... 20 mA;") + c.cell + "\n");
    ASSERT_EQ(Refusals(sheet), std::vector<std::string>{});
    EXPECT_EQ(sheet.Points[0].Params.Fehler, c.code);
  }
}

// A line without connection or error behaviour takes one the sensor's lists offer.
TEST_F(SheetTest, MissingCellsTakeWhatTheListsOffer)
{
  // Neither line has a connection or error cell, so both take a value from the lists their sensor
  // offers.
  const CommissioningSheet sheet = ParseCommissioningSheet("tag,kind,sensor,begin,end\n"
                                                           "TT 1,73800,Type K,0,400\n"
                                                           "TT 2,73000,Thermocouple Type K,0,400\n");
  EXPECT_EQ(Refusals(sheet), std::vector<std::string>{});
  ASSERT_EQ(sheet.Points.size(), 2u);
  // Type K on the 73800 gives sensor 4.
  EXPECT_EQ(sheet.Points[0].Params.Sensor, 4);
  EXPECT_TRUE(sheet.Points[1].Good());
}

// Each bad line is refused with its line, its column and the reason; the good lines stand.
TEST_F(SheetTest, BadLinesAreRefusedWithLineColumnAndReason)
{
  const CommissioningSheet sheet = ParseCommissioningSheet(
      "tag;kind;sensor;begin;end;output\n"
      "TT 1;73000;Pt 100;0;100;1\n"                // 2 good
      "TT 2;73000;Pt 99;0;100;1\n"                 // 3 unknown sensor
      "TT 3;73200;Pt 100;0;2000;1\n"               // 4 range outside the sensor's limits
      "TT 1;73800;Type K;0;400;1\n"                // 5 duplicate tag
      "TT 5;73000;Pt 100;0\n"                      // 6 too few fields
      "\"TT 6;73000;Pt 100;0;100;1\n"              // 7 open quote (to the end of the text)
  );
  ASSERT_EQ(sheet.Problem, "");
  // Refused lines remain as points, so all six data lines are counted, not just the one good line.
  ASSERT_EQ(sheet.Points.size(), 6u);
  EXPECT_TRUE(sheet.Points[0].Good());
  // Whole-line faults (too few fields, an open quote) name no column; cell faults name the
  // header's column.
  const std::vector<std::string> expected{
      "Line 3, column \"sensor\": there is no sensor \"Pt 99\" on the KV 73000",
      "Line 4, column \"end\": range end 2000 °C is outside -175 ... 850 °C for Pt 100    (Tc 3850)",
      "Line 5, column \"tag\": the tag \"TT 1\" is on line 2 already",
      "Line 6: 4 fields instead of the header's 6",
      "Line 7: a quote is not closed",
  };
  EXPECT_EQ(Refusals(sheet), expected);
}

// One refusal per kind of mistake, each on the one line of a sheet.
TEST_F(SheetTest, EachMistakeIsNamed)
{
  const struct {
    std::string line;
    std::string refusal; // empty: the line is good
  } cases[] = {
      {"TT 1,73000,Pt 100,0,100,3-wire", ""},
      {"TT 1,73100,Pt 100,0,100,", "Line 2, column \"kind\": unknown device kind \"73100\" (73000, 73200 or 73800)"},
      {",73000,Pt 100,0,100,", "Line 2, column \"tag\": no tag"},
      {"TT 1,73000,Pt 100,zero,100,", "Line 2, column \"begin\": \"zero\" is not a number"},
      {"TT 1,73000,Pt 100,0,100,Manuell", "Line 2, column \"connection\": \"Manuell\" cannot be chosen on the KV 73000"},
      {"TT 1,73200,Pt 100,0,10,", "Line 2, column \"end\": range span 10 °C is below the minimum span 25 °C for Pt 100    (Tc 3850)"},
      {"Tag longer than fifteen,73000,Pt 100,0,100,", "Line 2, column \"tag\": \"Tag longer than fifteen\": "},
      {"TT 1,73000,Pt 100,0,\"100\" x,", "Line 2: text after the closing quote"},
      {"TT \xE4,73000,Pt 100,0,100,", "Line 2: not UTF-8 text (save the sheet as CSV UTF-8)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The connection column is last, so a trailing comma leaves that cell empty.
    const CommissioningSheet sheet = ParseCommissioningSheet("tag,kind,sensor,begin,end,connection\n" + c.line + "\n");
    ASSERT_EQ(sheet.Problem, "");
    const auto refusals = Refusals(sheet);
    const std::string first = refusals.empty() ? "" : refusals.front();
    // Only the expected prefix is compared; for the tag that is too long, the text after the final
    // colon is not pinned down. For a good line the prefix is empty and always matches, so the
    // next check carries that case.
    EXPECT_EQ(first.substr(0, c.refusal.size()), c.refusal);
    EXPECT_EQ(refusals.empty(), c.refusal.empty());
  }
}

// A sheet that cannot be read at all: its header, or nothing in it.
TEST_F(SheetTest, UnreadableSheets)
{
  const struct {
    std::string text;
    std::string problem;
  } cases[] = {
      {"tag,kind,colour\nTT 1,73000,red\n", "Line 1, column \"colour\": unknown column (see parmix-cli batch --help)"},
      {"tag,sensor\nTT 1,Pt 100\n", "The sheet has no column kind/Typ/Type."},
      {"tag,kind,Typ\n", "Line 1, column \"Typ\": the column appears twice in the header"},
      {"tag,kind\n", "The sheet  holds no measuring points."},
      {"", "The sheet  holds no measuring points."},
  };
  // These sheets fail as a whole: Problem holds the reason, instead of a refusal on a line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCommissioningSheet(c.text).Problem, c.problem);
  }
}

// A folder of data sets: each file one point, in the order of the names, checked as a line is.
TEST_F(SheetTest, FolderOfDataSets)
{
  // The process id in the folder name keeps test runs in parallel from sharing one folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("parmix-sheet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  TDeviceParams a = DefaultParams(DeviceKind::Pt);
  a.MessStelle.assign("TT 7");
  TDeviceParams b = DefaultParams(DeviceKind::Universal);
  b.MessStelle.assign("TT 8");
  // An end of 5000 must be refused for the universal kind; the refusal names the file and the
  // field instead of a line and a column.
  b.MbEnde = 5000;
  TDeviceParams d = DefaultParams(DeviceKind::Pt);
  d.MessStelle.assign("  TT 9 "); // named without its blanks, as a sheet's cell is
  ASSERT_EQ(WriteDataSet(folder / "a.dat", a, DeviceKind::Pt), DataSetStatus::Ok);
  ASSERT_EQ(WriteDataSet(folder / "b.dat", b, DeviceKind::Universal), DataSetStatus::Ok);
  // A .dat file that is not a data set still gives a point, refused and carrying its file name as
  // Source.
  std::ofstream(folder / "c.dat") << "no data set";
  ASSERT_EQ(WriteDataSet(folder / "d.dat", d, DeviceKind::Pt), DataSetStatus::Ok);
  // Five files yield four points, so the .txt file gives none.
  std::ofstream(folder / "notes.txt") << "left alone";
  const CommissioningSheet sheet = ReadCommissioningSheet(folder);
  // The folder is removed before any ASSERT can return early, so a failing check leaves nothing
  // behind.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(sheet.Problem, "");
  ASSERT_EQ(sheet.Points.size(), 4u);
  EXPECT_TRUE(sheet.Points[0].Good());
  EXPECT_EQ(sheet.Points[0].Tag, "TT 7");
  EXPECT_EQ(sheet.Points[0].Kind, DeviceKind::Pt);
  ASSERT_FALSE(sheet.Points[1].Good());
  // The first 20 characters are exactly the file name and the field.
  EXPECT_EQ(RefusalText(sheet.Points[1].Refusals.front()).substr(0, 20), "b.dat, field MbEnde:");
  EXPECT_FALSE(sheet.Points[2].Good());
  EXPECT_EQ(sheet.Points[2].Source, "c.dat");
  EXPECT_TRUE(sheet.Points[3].Good());
  EXPECT_EQ(sheet.Points[3].Tag, "TT 9");
}
