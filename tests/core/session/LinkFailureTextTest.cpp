/*
 * Tests the texts a user reads when a transfer fails. Line failures are worded by outcome and by
 * the faults the master counted, and a port failure is worded by its error code; the connection
 * test's text shows the device found. Some cases build reports by hand. Others run a Bench or a
 * hand-built session on a port where another slave answers, then copy the master's line state into
 * the report with TakeLinkState before building the text. Each test sets the language it checks,
 * since the localizer is shared.
 */
#include "session/ConnectionTest.h"
#include "session/LinkFailureText.h"
#include "session/PortErrorMessage.h"

#include "SessionBench.h"
#include "i18n/Localizer.h"
#include "modbus/ModbusFrame.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#endif

#include <string>
#include <vector>

using namespace parmix;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Builds a report with only the outcome and line-fault counts set; every other field keeps its
// default.
TransferReport Report(TransferOutcome outcome, LineFaults faults = {})
{
  TransferReport report;
  report.Outcome = outcome;
  report.Faults = faults;
  return report;
}

// A port on which another slave answers every request, 10 ms after it.
class ForeignSlavePort : public ModbusPort {
public:
  // The port answers through a timer on the shared clock. write starts it for 10 ms, and Answer
  // delivers a frame from address 1 with the function of the request.
  explicit ForeignSlavePort(LinkClock& clock) : timer_(clock.createTimer([this] { Answer(); })) {}
  bool isOpen() const override { return open_; }
  bool open(const std::string&) override { return open_ = true; }
  void close() override { open_ = false; }
  bool write(std::span<const std::uint8_t> bytes) override
  {
    // The second byte of the request frame is its function code; the answer echoes it so only the
    // address is foreign.
    function_ = bytes[1];
    timer_->start(10);
    return true;
  }
  void purge() override {}

private:
  void Answer()
  {
    // The timer is stopped first, so each request yields one answer.
    timer_->stop();
    const std::uint8_t data[] = {4, 0, 2, 0, 0};
    deliver(BuildRequestFrame(1, function_, data)->view());
  }
  std::unique_ptr<ModbusTimer> timer_;
  std::uint8_t function_ = 0;
  bool open_ = false;
};

} // namespace

// Silence and each wrong answer read differently, name the port and the line settings, and list
// what to check, in every language.
TEST(LinkFailureText, SilenceAndWrongAnswersSayWhatToCheck)
{
  struct Case {
    const char* language;
    TransferReport report;
    std::vector<std::string> expected;
  };
  // A ChainFailed report with an exception code must use the exception text instead of the general
  // "does not answer" wording.
  TransferReport refused = Report(TransferOutcome::ChainFailed);
  refused.ExceptionCode = 2;
  // The fault counts choose the wording. CRC errors alone read as a garbled answer, a foreign
  // address names that address even when a CRC error is also counted, and OtherAnswers reads as an
  // answer to another request.
  const std::vector<Case> cases{
      {"de", Report(TransferOutcome::NoAnswer),
       {"Keine Antwort vom Gerät an /dev/ttyUSB0 (Adresse 68, 9600 Baud, 8E2).", "Bitte prüfen Sie:",
        "- die Leitungen A und B", "- die Versorgungsspannung", "- den Adapter"}},
      {"en", Report(TransferOutcome::NoAnswer),
       {"No answer from the device on /dev/ttyUSB0 (address 68, 9600 baud, 8E2).", "Please check:",
        "- the lines A and B: connected and not swapped", "- the transmitter's power supply", "- the adapter"}},
      {"fr", Report(TransferOutcome::NoAnswer),
       {"Pas de réponse de l'appareil sur /dev/ttyUSB0 (adresse 68, 9600 bauds, 8E2).", "Veuillez vérifier :",
        "- les lignes A et B", "- l'alimentation", "- l'adaptateur"}},
      {"en", Report(TransferOutcome::NoAnswer, {.CrcErrors = 2}),
       {"The device on /dev/ttyUSB0 answers garbled: wrong checksum (address 68, 9600 baud, 8E2).", "shield"}},
      {"de", Report(TransferOutcome::NoAnswer, {.CrcErrors = 1, .ForeignFrames = 1, .ForeignAddress = 1}),
       {"An /dev/ttyUSB0 antwortet ein Gerät mit der Adresse 1 statt 68 (9600 Baud, 8E2).", "anderes Gerät"}},
      {"fr", Report(TransferOutcome::NoAnswer, {.OtherAnswers = 3}),
       {"L'appareil sur /dev/ttyUSB0 ne répond pas à la requête envoyée", "un autre appareil"}},
      {"en", Report(TransferOutcome::ChainFailed), {"does not answer the request it was sent"}},
      {"en", refused, {"The device refused the request with exception 2."}},
      {"en", Report(TransferOutcome::Cancelled), {"The transfer was cancelled."}},
  };
  for (const Case& c : cases) {
    AppLocalizer().SetLanguage(c.language);
    const std::string text = LinkFailureText(c.report, "/dev/ttyUSB0");
    for (const std::string& part : c.expected)
      EXPECT_TRUE(Has(text, part)) << c.language << ": " << text << "\n  lacks: " << part;
  }
}

// A port failure wins over the line: the port's own text, with its reason and check.
TEST(LinkFailureText, APortFailureIsThePortsText)
{
  AppLocalizer().SetLanguage("en");
  TransferReport report = Report(TransferOutcome::NoPort);
  // The port error carries code, port and system reason. The text must equal PortErrorMessage
  // exactly, so the line wording plays no part.
  report.PortError = {PortErrorCode::PortVanished, "/dev/ttyUSB0", "No such device"};
  const std::string text = LinkFailureText(report, "/dev/ttyUSB0");
  EXPECT_EQ(text, PortErrorMessage(report.PortError));
  EXPECT_TRUE(Has(text, "/dev/ttyUSB0 is no longer available")) << text;
  EXPECT_TRUE(Has(text, "plug the adapter in again")) << text;
}

// The master records what came back to the request: silence, garbled answers, stale answers, and
// another slave, each ending in the text that names it.
TEST(LinkFailureText, TheSessionRecordsWhatTheLineBroughtBack)
{
  struct Case {
    FaultKind fault;
    const char* expected;
  };
  AppLocalizer().SetLanguage("en");
  // Garbage before an answer ends up counted as a checksum error, so it reads the same as a bad
  // CRC.
  for (const Case& c : std::vector<Case>{{FaultKind::Silent, "No answer from the device on DEMO"},
                                         {FaultKind::BadCrc, "answers garbled: wrong checksum"},
                                         {FaultKind::GarbageBefore, "answers garbled: wrong checksum"}}) {
    test::Bench bench(DeviceKind::Universal, {Fault::random(c.fault, 1.0)});
    std::optional<TransferReport> report = bench.Read(DeviceKind::Universal);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Outcome, TransferOutcome::NoAnswer);
    // The wording depends on the fault counts the master kept, so they are copied into the report
    // before the text is built.
    TakeLinkState(*report, *bench.master);
    const std::string text = LinkFailureText(*report, "DEMO");
    EXPECT_TRUE(Has(text, c.expected)) << text;
  }

  ManualClock clock;
  ForeignSlavePort port(clock);
  int step = 0;
  // The master is declared before the timer so the timer's lambda can reach it. The timer is
  // created first because the master's constructor takes it.
  std::unique_ptr<ModbusMaster> master;
  const auto timer = clock.createTimer([&master] { master->onTimer(); });
  master = std::make_unique<ModbusMaster>(port, *timer, step);
  master->SetPortName("COM3");
  DeviceSession session(*master, clock, step);
  std::optional<TransferReport> report;
  session.Start(MakeReadOperation(session.Identity(), DeviceKind::Universal, DefaultParams(DeviceKind::Universal),
                                  [&](const TransferReport& r) { report = r; }));
  clock.runUntil([&] { return report.has_value(); }, 20000);
  ASSERT_TRUE(report);
  TakeLinkState(*report, *master);
  // Every answer comes from address 1, so the master records that foreign address and the text
  // names it against the expected 68.
  EXPECT_EQ(report->Faults.ForeignAddress, 1);
  EXPECT_TRUE(Has(LinkFailureText(*report, "COM3"), "On COM3 a device with the address 1 answers instead of 68"))
      << LinkFailureText(*report, "COM3");
}

// Each port that cannot be used says why and what to do.
TEST(PortErrorMessage, EachPortFailureNamesItsCheck)
{
  struct Case {
    PortErrorCode code;
    const char* failure;
    const char* check;
  };
  AppLocalizer().SetLanguage("en");
  for (const Case& c : std::vector<Case>{
           {PortErrorCode::NotFound, "The port /dev/ttyX does not exist.", "check that the adapter is plugged in"},
           {PortErrorCode::NotAPort, "/dev/ttyX is not a serial port.", "choose the adapter's port"},
           {PortErrorCode::InUse, "The port /dev/ttyX is already in use by another program.", "close the other program"},
           {PortErrorCode::PortVanished, "no longer available", "plug the adapter in again"},
       }) {
    // The system reason passed in must appear in each message, next to the failure and its check.
    const std::string text = PortErrorMessage({c.code, "/dev/ttyX", "reason"});
    EXPECT_TRUE(Has(text, c.failure)) << text;
    EXPECT_TRUE(Has(text, c.check)) << text;
    EXPECT_TRUE(Has(text, "reason")) << text;
  }
}

#if defined(__linux__)
// The permission hint names the group that owns the device file, not a fixed one; a file no group
// may write asks for the administrator.
TEST(PortErrorMessage, PermissionHintNamesTheOwningGroup)
{
  AppLocalizer().SetLanguage("en");
  // The process id makes the temporary file name unique when runs overlap.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("parmix-port-" + std::to_string(::getpid()));
  std::ofstream(file).put('x');
  // The file is created by this process, so its group is the process's group, which the hint must
  // name.
  const struct group* own = ::getgrgid(::getgid());
  ASSERT_NE(own, nullptr);
  const std::string groupName = own->gr_name;

  ::chmod(file.c_str(), 0660);
  std::string text = PortErrorMessage({PortErrorCode::PermissionDenied, file.string(), "Permission denied"});
  // Group id 0 is skipped, since the test cannot expect a hint to join group 0.
  if (::getgid() != 0) {
    EXPECT_TRUE(Has(text, "needs the group " + groupName + ", which owns " + file.string())) << text;
    EXPECT_TRUE(Has(text, "usermod -aG " + groupName + " ")) << text;
  }
  // The conventional serial group may appear only when it really owns the file.
  EXPECT_FALSE(Has(text, "dialout") && groupName != "dialout") << text;

  ::chmod(file.c_str(), 0600);
  text = PortErrorMessage({PortErrorCode::PermissionDenied, file.string(), "Permission denied"});
  EXPECT_TRUE(Has(text, "ask your administrator for read and write access to " + file.string())) << text;
  std::filesystem::remove(file);
}
#endif

// The connection test tells kind, firmware and serial number of the device found, or the failure.
TEST(ConnectionTest, ShowsTheDeviceFoundOrWhatToCheck)
{
  AppLocalizer().SetLanguage("de");
  // The same Pt bench runs once answering and once entirely silent, and the German text is checked
  // for each.
  for (const bool silent : {false, true}) {
    test::Bench bench(DeviceKind::Pt, silent ? std::vector<Fault>{Fault::random(FaultKind::Silent, 1.0)}
                                             : std::vector<Fault>{});
    std::optional<ConnectionTestResult> result;
    bench.session->Start(MakeConnectionTestOperation(bench.session->Identity(), [&](const ConnectionTestResult& r) {
      result = r;
    }));
    bench.clock.runUntil([&] { return result.has_value(); }, 20000);
    ASSERT_TRUE(result);
    TakeLinkState(result->Report, *bench.master);
    const std::string text = ConnectionTestText(*result, "DEMO");
    if (silent) {
      EXPECT_FALSE(result->Report.Succeeded());
      EXPECT_TRUE(Has(text, "Keine Antwort vom Gerät an DEMO (Adresse 68, 9600 Baud, 8E2).")) << text;
    } else {
      // A found device must give exactly these four lines: port, type, firmware and serial number.
      EXPECT_EQ(text, "Gerät an DEMO gefunden:\nTyp: KV 73200 Pt-Temp.-Messumformer\nFirmware: 01.1.0\n"
                      "Seriennummer: 100001");
    }
  }
}
