/*
 * Drives the command line's batch command from the outside. RunCli runs one-shot commands, and
 * InteractiveCli types into a running "batch run" and waits for its output. Meanwhile,
 * EmulatorThread transmitters appear on the port's path one after another, each Connect standing
 * for the next device plugged in. TagOf reads back the tag a device holds, and WithoutTimes
 * replaces the summary's time stamps so its bytes can be compared exactly. PdfText gets the text
 * of a written PDF through pdftotext.
 */
#include "CliRunner.h"
#include "InteractiveCli.h"

#include "EmulatorThread.h"
#include "device/TransmitterRegisters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>

using namespace parmix;
using namespace parmix::emulator;

namespace {

// A plant's list as a German spreadsheet saves it: ';', decimal comma, byte-order mark, readable
// names. TT 102 is refused by the check (a sensor the KV 73200 does not have).
const std::string kSheet = "\xEF\xBB\xBF"
                           "Messstelle;Typ;Sensor;Anschluss;Anfang;Ende;Ausgang;Kennlinie;Fehlerverhalten\n"
                           "TT 101;73000;Pt 1000;2-Leiter;-50;150,5;0 ... 10 V;fallend;1\n"
                           "TT 102;73200;Pt 99;4-Leiter;0;100;1;steigend;0\n"
                           "TT 103;73200;Pt 500;4-Leiter;0;200;1;steigend;0\n"
                           "TT 104;73800;Typ J;aus;0;600;2;steigend;1\n"
                           "TT 105;73000;Pt 100;3-Leiter;0;100;1;steigend;0\n"
                           "TT 106;73000;Ni 100;3-Leiter;0;100;1;steigend;0\n";

// One transmitter on the port's path; a new one on the same path is the next device connected.
std::unique_ptr<EmulatorThread> Connect(const std::string& port, DeviceKind kind, std::uint32_t serial,
                                        std::vector<Fault> faults = {})
{
  EmulatorOptions options;
  options.kind = kind;
  options.serial = serial;
  options.linkPath = port;
  options.faults = std::move(faults);
  return std::make_unique<EmulatorThread>(options);
}

// The summary with each time stamp as "T".
std::string WithoutTimes(const std::vector<unsigned char>& bytes)
{
  // Each UTC stamp of the form YYYY-MM-DDThh:mm:ssZ becomes "T", so the expected summaries can be
  // written byte for byte.
  static const std::regex time("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
  return std::regex_replace(std::string(bytes.begin(), bytes.end()), time, "T");
}

std::string TagOf(const EmulatorThread& device)
{
  std::string tag;
  // Each tag register holds two characters, high byte first. Zero bytes are dropped, so a register
  // holding a character only in its high byte adds just that one character.
  for (std::uint16_t r = kTag.first; r < kTag.first + kTag.count; ++r)
    for (int shift : {8, 0})
      if (const char c = static_cast<char>((device.registers().value(r) >> shift) & 0xFF); c != 0)
        tag += c;
  // For an empty or all-blank tag, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
  // result is an empty string.
  return tag.substr(0, tag.find_last_not_of(' ') + 1); // the device pads its tag with blanks
}

std::string PdfText(const std::string& pdf)
{
  std::string text;
  // If the pipe cannot be opened or pdftotext prints nothing, the text stays empty, and the later
  // find checks fail instead of the test stopping here.
  if (FILE* pipe = popen(("pdftotext '" + pdf + "' -").c_str(), "r")) {
    char buffer[4096];
    // fread returns 0 at the end of the output, which ends the loop.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

} // namespace

// batch check: 0 for a good sheet, 1 with every refusal, 2 for a sheet that cannot be read.
TEST(CliBatch, CheckSaysWhatIsWrongWithTheSheet)
{
  TempFolder folder;
  const struct {
    std::string text;
    int status;
    std::string out, err;
  } cases[] = {
      {"tag,kind,sensor\nTT 1,73000,Pt 100\nTT 2,73800,Type K\n", 0, "2 measuring points, all good.\n", ""},
      {"tag,kind,sensor\nTT 1,73000,Pt 100\n", 0, "1 measuring point, good.\n", ""},
      {"tag,kind,sensor,end\nTT 1,73000,Pt 100,2000\nTT 1,73800,K,400\nTT 3,73000\n", 1, "",
       "Line 2, column \"end\": range end 2000 °C is outside -190 ... 850 °C for Pt 100\n"
       "Line 3, column \"tag\": the tag \"TT 1\" is on line 2 already\n"
       "Line 4: 2 fields instead of the header's 4\n"
       "3 of 3 measuring points refused.\n"},
      {"tag,kind,colour\nTT 1,73000,red\n", 2, "",
       "Line 1, column \"colour\": unknown column (see parmix-cli batch --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string sheet = folder.File("sheet.csv").string();
    WriteBytes(sheet, std::vector<unsigned char>(c.text.begin(), c.text.end()));
    // --lang en keeps the messages in English whatever the locale of the run is.
    const CliResult checked = RunCli({"batch", "check", sheet, "--lang", "en"});
    EXPECT_EQ(checked.ExitStatus, c.status);
    EXPECT_EQ(checked.Out, c.out);
    EXPECT_EQ(checked.Err, c.err);
  }
  const CliResult missing = RunCli({"batch", "check", folder.File("none.csv").string(), "--lang", "en"});
  EXPECT_EQ(missing.ExitStatus, 2);
  // Only the path and the start of the message are matched, since the reason after it comes from
  // the system.
  EXPECT_NE(missing.Err.find("none.csv cannot be read: "), std::string::npos) << missing.Err;
  // Options the command does not take with this action.
  const std::string sheet = folder.File("sheet.csv").string();
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"batch", "run", sheet}, "batch: batch run needs --port P\n"},
      {{"batch", "check", sheet, "--poll", "50"}, "batch: batch check takes only SHEET (and --lang)\n"},
      {{"batch", "check", sheet, "--auto"}, "batch: batch check takes only SHEET (and --lang)\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.ExitStatus, 2);
    // Only the start of stderr is compared, so any usage text printed after the message does not
    // matter.
    EXPECT_EQ(r.Err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(r.Out, "");
  }
}

// --stop-on-error: a refused line stops the run before anything is written, and the run says how to
// resume at that line once the sheet is mended.
TEST(CliBatch, StopOnErrorStopsAtARefusedLine)
{
  TempFolder folder;
  const std::string sheet = folder.File("sheet.csv").string();
  const std::string text = "tag,kind,sensor\nTT 1,73000,Pt 99\nTT 2,73000,Pt 100\n";
  WriteBytes(sheet, std::vector<unsigned char>(text.begin(), text.end()));
  const std::string summary = folder.File("summary.csv").string();
  // The port path does not exist. TT 1 is refused before any device is awaited, so "Please
  // connect" never appears. In the summary, the refused line carries its message CSV-quoted, with
  // inner quotes doubled, and the line never reached is "open" with no time.
  const CliResult run = RunCli({"batch", "run", sheet, "--port", folder.File("none").string(), "--stop-on-error",
                                "--summary", summary, "--lang", "en"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_NE(run.Out.find("Line 2, column \"sensor\": there is no sensor \"Pt 99\" on the KV 73000\n"
                         "Measuring point \"TT 1\" skipped: refused\n"
                         "Stopped. Resume with --from \"TT 1\"\n"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(run.Out.find("Please connect"), std::string::npos) << run.Out;
  EXPECT_EQ(WithoutTimes(FileBytes(summary)), "\xEF\xBB\xBF"
                                              "line,tag,kind,serial_number,outcome,time,protocol_file,note\n"
                                              "2,TT 1,73000,,refused,T,,\"Line 2, column \"\"sensor\"\": there is no "
                                              "sensor \"\"Pt 99\"\" on the KV 73000\"\n"
                                              "3,TT 2,73000,,open,,,\n");
}

// A device written in this run is asked for before it is written again, a device of another kind
// can be skipped past, and a folder of data sets is a sheet too.
TEST(CliBatch, AskedBeforeWritingADeviceTwice)
{
  TempFolder folder;
  const std::string sheet = folder.File("points").string();
  // A folder as sheet: each data set in it becomes a point, made by the command line's own new and
  // set commands. The summary names each point by its file name instead of a line number. TT 4 is
  // a 73800, which the 73200 devices connected here cannot take.
  std::filesystem::create_directory(sheet);
  for (const char* tag : {"TT 1", "TT 2", "TT 3", "TT 4"}) {
    const std::string file = sheet + "/" + std::string(tag).substr(3) + ".dat";
    ASSERT_EQ(RunCli({"new", "--kind", tag == std::string("TT 4") ? "73800" : "73200", "-o", file}).ExitStatus, 0);
    ASSERT_EQ(RunCli({"set", file, std::string("MessStelle=") + tag}).ExitStatus, 0);
  }
  const std::string port = folder.File("ttyKV").string();
  const std::string summary = folder.File("summary.csv").string();
  InteractiveCli run({"batch", "run", sheet, "--port", port, "--summary", summary, "--db",
                      folder.File("record.sqlite").string(), "--poll", "50", "--lang", "en"});
  auto first = Connect(port, DeviceKind::Pt, 8001);
  ASSERT_TRUE(run.WaitFor("Enter: next measuring point")) << run.Output();
  // Enter moves to the next point. Serial 8001 is still on the port, so the run asks first, and an
  // empty answer counts as no.
  run.Type("");
  ASSERT_TRUE(run.WaitFor("The device with serial number 8001 was written in this run already, as \"TT 1\".")) << run.Output();
  run.Type(""); // no: another device
  ASSERT_TRUE(run.WaitFor("Waiting for another device")) << run.Output();
  auto second = Connect(port, DeviceKind::Pt, 8002);
  ASSERT_TRUE(run.WaitFor("Writing \"TT 2\" into the KV 73200 with serial number 8002")) << run.Output();
  ASSERT_TRUE(run.WaitFor("Enter: next measuring point")) << run.Output();
  // 8001 is connected again after TT 2, and "y" lets TT 3 be written into it. So TagOf shows TT 3,
  // and the summary lists 8001 twice.
  first = Connect(port, DeviceKind::Pt, 8001);
  run.Type("");
  ASSERT_TRUE(run.WaitFor("was written in this run already, as \"TT 1\".")) << run.Output();
  run.Type("y");
  ASSERT_TRUE(run.WaitFor("Writing \"TT 3\" into the KV 73200 with serial number 8001")) << run.Output();
  ASSERT_TRUE(run.WaitFor("Enter: next measuring point")) << run.Output();
  run.Type("");
  ASSERT_TRUE(run.WaitFor("Connect another device, or s and Enter: skip \"TT 4\".")) << run.Output();
  // TT 4 is skipped, and the skipped point makes the run end with status 1.
  run.Type("s");
  EXPECT_EQ(run.Finish(), 1);
  EXPECT_EQ(TagOf(*first), "TT 3");
  EXPECT_EQ(WithoutTimes(FileBytes(summary)), "\xEF\xBB\xBF"
                                              "line,tag,kind,serial_number,outcome,time,protocol_file,note\n"
                                              "1.dat,TT 1,73200,8001,verified,T,,\n"
                                              "2.dat,TT 2,73200,8002,verified,T,,\n"
                                              "3.dat,TT 3,73200,8001,verified,T,,\n"
                                              "4.dat,TT 4,73800,,skipped,T,,skipped\n");
  // The summary's PDF is written beside the CSV, with the same base name.
  const std::string pdf = PdfText(folder.File("summary.pdf").string());
  for (const char* expected : {"Commissioning list", "TT 3", "8002", "verified", "skipped"})
    EXPECT_NE(pdf.find(expected), std::string::npos) << expected << " in " << pdf;
}

// A sheet of all three kinds written device after device: a refused line is skipped, a device of
// the wrong kind is named and waited past, a device that does not keep what it is sent fails its
// read-back, Ctrl+C stops between devices, and --from resumes with --auto, which never writes the
// same device twice. The devices' registers, the protocols, the summary's bytes and the record
// show what happened.
TEST(CliBatch, ASheetOfEveryKindDeviceAfterDevice)
{
  TempFolder folder;
  const std::string sheet = folder.File("plant.csv").string();
  WriteBytes(sheet, std::vector<unsigned char>(kSheet.begin(), kSheet.end()));
  const std::string port = folder.File("ttyKV").string();
  const std::string protocols = folder.File("protocols").string();
  const std::string db = folder.File("record.sqlite").string();
  const std::string summary = folder.File("summary.csv").string();

  // Only TT 102's "Pt 99" is refused. The byte-order mark, ';', the decimal comma in "150,5" and
  // the German words are all accepted, and messages name columns as the header spells them.
  const CliResult checked = RunCli({"batch", "check", sheet, "--lang", "en"});
  EXPECT_EQ(checked.ExitStatus, 1);
  EXPECT_EQ(checked.Err, "Line 3, column \"Sensor\": there is no sensor \"Pt 99\" on the KV 73200\n"
                         "1 of 6 measuring points refused.\n");

  {
    InteractiveCli run({"batch", "run", sheet, "--port", port, "--protocols", protocols, "--summary", summary, "--db",
                        db, "--poll", "50", "--lang", "en"});
    auto device = Connect(port, DeviceKind::Universal, 7001);
    ASSERT_TRUE(run.WaitFor("Writing \"TT 101\" into the KV 73000 with serial number 7001")) << run.Output();
    ASSERT_TRUE(run.WaitFor("Enter: next measuring point")) << run.Output();
    EXPECT_EQ(TagOf(*device), "TT 101");
    EXPECT_EQ(device->registers().value(kPcSettings.sensor), 1);
    EXPECT_EQ(device->registers().value(kPcSettings.connection), 2);
    EXPECT_EQ(device->registers().value(kPcSettings.output), 0x0102); // falling, 0 ... 10 V

    // After Enter, TT 102 is refused and passed over. TT 103 needs a KV 73200 while 7002 is a KV
    // 73000, so the run names the mismatch and waits, and the device keeps its own tag "DEMO".
    device = Connect(port, DeviceKind::Universal, 7002); // the wrong kind for TT 103
    run.Type("");
    ASSERT_TRUE(run.WaitFor("Line 3, column \"Sensor\": there is no sensor \"Pt 99\"")) << run.Output();
    ASSERT_TRUE(run.WaitFor("Line 4, column \"Typ\": the device with serial number 7002 is a KV 73000, the "
                            "measuring point \"TT 103\" is for a KV 73200\n"))
        << run.Output();
    EXPECT_EQ(TagOf(*device), "DEMO"); // not written
    device = Connect(port, DeviceKind::Pt, 7003);
    ASSERT_TRUE(run.WaitFor("Enter: next measuring point")) << run.Output();
    EXPECT_EQ(TagOf(*device), "TT 103");
    EXPECT_EQ(device->registers().value(kPcSettings.sensor), 10);

    // With the Unstored fault at probability 1.0, the device confirms every write but keeps
    // nothing. The read-back then fails, its tag stays "DEMO", and no protocol file is made for TT
    // 104.
    device = Connect(port, DeviceKind::Thermocouple, 7004, {Fault::random(FaultKind::Unstored, 1.0)});
    run.Type("");
    ASSERT_TRUE(run.WaitFor("Writing \"TT 104\"")) << run.Output();
    ASSERT_TRUE(run.WaitFor("Enter: next measuring point")) << run.Output();
    EXPECT_EQ(TagOf(*device), "DEMO"); // it kept nothing
    // Interrupting between devices ends the run with status 1 and names TT 105, the first point
    // not yet handled, as the --from value.
    run.Interrupt();
    EXPECT_EQ(run.Finish(), 1);
    EXPECT_NE(run.Output().find("Stopped. Resume with --from \"TT 105\""), std::string::npos) << run.Output();
  }
  const std::string pdfPrefix = protocols + "/";
  EXPECT_EQ(WithoutTimes(FileBytes(summary)),
            "\xEF\xBB\xBF"
            "line,tag,kind,serial_number,outcome,time,protocol_file,note\n"
            "2,TT 101,73000,7001,verified,T," + pdfPrefix + "TT_101.pdf,\n"
            "3,TT 102,73200,,refused,T,,\"Line 3, column \"\"Sensor\"\": there is no sensor \"\"Pt 99\"\" on the KV 73200\"\n"
            "4,TT 103,73200,7003,verified,T," + pdfPrefix + "TT_103.pdf,\n"
            "5,TT 104,73800,7004,failed,T,,The device confirmed every write but gives back other values:\n"
            "6,TT 105,73000,,open,,,\n"
            "7,TT 106,73000,,open,,,\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(protocols + "/TT_101.pdf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(protocols + "/TT_103.pdf"));
  EXPECT_FALSE(std::filesystem::exists(protocols + "/TT_104.pdf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("summary.pdf")));

  // The resume: from TT 105 on, going on by itself when another device is attached.
  const std::string resumed = folder.File("resumed.csv").string();
  {
    InteractiveCli run({"batch", "run", sheet, "--port", port, "--from", "TT 105", "--auto", "--summary", resumed,
                        "--db", db, "--poll", "50", "--lang", "en"});
    auto device = Connect(port, DeviceKind::Universal, 7005);
    ASSERT_TRUE(run.WaitFor("Writing \"TT 105\" into the KV 73000 with serial number 7005")) << run.Output();
    ASSERT_TRUE(run.WaitFor("Waiting for the next device (another serial number)")) << run.Output();
    EXPECT_EQ(TagOf(*device), "TT 105");
    device = Connect(port, DeviceKind::Universal, 7006);
    ASSERT_TRUE(run.WaitFor("Writing \"TT 106\" into the KV 73000 with serial number 7006")) << run.Output();
    EXPECT_EQ(run.Finish(), 0) << run.Output();
    EXPECT_EQ(TagOf(*device), "TT 106");
  }
  EXPECT_EQ(WithoutTimes(FileBytes(resumed)), "\xEF\xBB\xBF"
                                              "line,tag,kind,serial_number,outcome,time,protocol_file,note\n"
                                              "6,TT 105,73000,7005,verified,T,,\n"
                                              "7,TT 106,73000,7006,verified,T,,\n");

  // The record holds every write that reached a device, newest first, with its outcome.
  const CliResult history = RunCli({"history", "--db", db, "--csv", "--lang", "en"});
  ASSERT_EQ(history.ExitStatus, 0) << history.Err;
  std::string rows;
  // This picks each write row of the CSV history: field 6 is the kind, field 8 the serial number,
  // field 9 the tag, and the yes or no after "write" is the outcome. Groups 3, 1, 2 and 4 are
  // joined in that order.
  static const std::regex row("\\n\\d+,[^,]*,[^,]*,[^,]*,[^,]*,(\\d+),[^,]*,(\\d+),([^,]*),write,(yes|no),");
  for (std::sregex_iterator m(history.Out.begin(), history.Out.end(), row), end; m != end; ++m)
    rows += (*m)[3].str() + " " + (*m)[1].str() + " " + (*m)[2].str() + " " + (*m)[4].str() + "\n";
  // TT 104's write is recorded under the device's own tag "DEMO" with "no", since its read-back
  // failed. The refused and skipped points never reached a device, so they have no row.
  EXPECT_EQ(rows, "TT 106 73000 7006 yes\n"
                  "TT 105 73000 7005 yes\n"
                  "DEMO 73800 7004 no\n"
                  "TT 103 73200 7003 yes\n"
                  "TT 101 73000 7001 yes\n");
}

// Each point's protocol has a file of its own, also when two tags make the same file name or a tag
// makes none; a device on its DIP switches takes only the tag, so its point failed and the record
// says so.
TEST(CliBatch, ProtocolFilesOfTheirOwnAndADeviceOnItsDipSwitches)
{
  TempFolder folder;
  const std::string sheet = folder.File("sheet.csv").string();
  const std::string text = "tag,kind,sensor\nTT 1,73000,Pt 100\nTT_1,73000,Pt 100\ntt 1,73000,Pt 100\n"
                           "???,73000,Pt 100\nTT 6,73000,Pt 100\n";
  WriteBytes(sheet, std::vector<unsigned char>(text.begin(), text.end()));
  const std::string port = folder.File("ttyKV").string();
  const std::string protocols = folder.File("protocols").string();
  const std::string db = folder.File("record.sqlite").string();
  const std::string summary = folder.File("summary.csv").string();
  InteractiveCli run({"batch", "run", sheet, "--port", port, "--protocols", protocols, "--summary", summary, "--db",
                      db, "--auto", "--poll", "50", "--lang", "en"});
  std::unique_ptr<EmulatorThread> device;
  for (std::uint32_t serial : {9001u, 9002u, 9003u, 9004u}) {
    device = Connect(port, DeviceKind::Universal, serial);
    // In each pass, the run waits for the written device to be replaced by one with another serial
    // number before the next Connect.
    ASSERT_TRUE(run.WaitFor("with serial number " + std::to_string(serial) + " ...")) << run.Output();
    ASSERT_TRUE(run.WaitFor("Waiting for the next device (another serial number)")) << run.Output();
  }
  EmulatorOptions dip;
  dip.kind = DeviceKind::Universal;
  dip.serial = 9005;
  dip.linkPath = port;
  // With pcMode off, the device works on its DIP switches. Only the tag is written, the
  // configuration registers are left alone, and the point is failed with no protocol file, so the
  // run ends with status 1.
  dip.pcMode = false;
  device = std::make_unique<EmulatorThread>(dip);
  EXPECT_EQ(run.Finish(), 1) << run.Output();
  EXPECT_EQ(TagOf(*device), "TT 6");
  EXPECT_FALSE(device->registers().written(kPcSettings.rangeEnd.first)); // the configuration was not written
  const std::string pdf = protocols + "/";
  EXPECT_EQ(WithoutTimes(FileBytes(summary)),
            "\xEF\xBB\xBF"
            "line,tag,kind,serial_number,outcome,time,protocol_file,note\n"
            "2,TT 1,73000,9001,verified,T," + pdf + "TT_1.pdf,\n"
            "3,TT_1,73000,9002,verified,T," + pdf + "TT_1_2.pdf,\n"
            "4,tt 1,73000,9003,verified,T," + pdf + "tt_1_3.pdf,\n"
            "5,???,73000,9004,verified,T," + pdf + "5.pdf,\n"
            "6,TT 6,73000,9005,failed,T,,The device works on its DIP switches; only the tag was written.\n");
  for (const char* name : {"TT_1.pdf", "TT_1_2.pdf", "tt_1_3.pdf", "5.pdf"})
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf + name)) << name;
  EXPECT_FALSE(std::filesystem::exists(pdf + "TT_6.pdf"));

  const CliResult history = RunCli({"history", "--db", db, "--csv", "--lang", "en"});
  ASSERT_EQ(history.ExitStatus, 0) << history.Err;
  EXPECT_NE(history.Out.find(",9005,TT 6,write,no,"), std::string::npos) << history.Out;
}
