// Whole device operations through the session, the master and the emulated transmitter, timed on
// the manual clock: nothing here waits for real.
#include "SessionBench.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "device/TransmitterRegisters.h"
#include "session/WriteStateText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace parmix;
using parmix::emulator::EmulatedPort;
using parmix::emulator::EmulatorOptions;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;
using parmix::test::Bench;

namespace {

// Requests of a whole read: four for the identity, then the chain (universal with its characteristic).
int ReadRequests(DeviceKind kind) { return 4 + (kind == DeviceKind::Universal ? 11 : 10); }

// The three device kinds; the tests that loop over them run once per kind on a fresh bench.
const DeviceKind kKinds[] = {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple};

} // namespace

TEST(DeviceSession, ReadsAndWritesEveryKindWithOneIdentityRead)
{
  // Each kind gets its own bench, so request counts start at zero. With four identity requests, a
  // Universal read expects 4 + 11 = 15 requests and the other kinds expect 4 + 10 = 14.
  for (DeviceKind kind : kKinds) {
    Bench bench(kind);
    const auto read = bench.Read(kind);
    ASSERT_TRUE(read) << int(kind);
    EXPECT_EQ(read->Outcome, TransferOutcome::Succeeded) << int(kind);
    EXPECT_EQ(bench.port->requestCount(), static_cast<std::uint64_t>(ReadRequests(kind)));
    const TDeviceParams& p = read->Params;
    EXPECT_EQ(p.MessStelle.text(), "DEMO");
    // Only the thermocouple default has a range end of 400; the other kinds use 100.
    EXPECT_EQ(p.MbEnde, kind == DeviceKind::Thermocouple ? 400.0F : 100.0F);
    EXPECT_EQ(p.Ausgang, 1);
    EXPECT_EQ(bench.modbusStep, 0);
    // A whole read must switch the session's busy state exactly once on and once off.
    EXPECT_EQ(bench.busyChanges, (std::vector<bool>{true, false}));

    // The range end and the tag are changed before writing, and the read that follows must return
    // both. This shows the write reached the device and not just the report.
    TDeviceParams changed = p;
    changed.MbEnde = 80.0F;
    changed.MessStelle.assign("TT 101");
    const auto write = bench.Write(kind, changed);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->Outcome, TransferOutcome::Succeeded);
    EXPECT_FALSE(write->PartialWrite());
    EXPECT_FALSE(write->ConfirmedWrites.empty());
    const auto back = bench.Read(kind);
    ASSERT_TRUE(back && back->Succeeded());
    EXPECT_EQ(back->Params.MbEnde, 80.0F);
    EXPECT_EQ(back->Params.MessStelle.text(), "TT 101");
  }
}

// The read is started with no expected kind (std::nullopt) and a Universal default record on a Pt
// device. The report's Kind must then come from the device, costing no more requests than a plain
// Pt read.
TEST(DeviceSession, AttachedKindIsTakenFromTheOneIdentityRead)
{
  Bench bench(DeviceKind::Pt);
  std::optional<TransferReport> report;
  bench.session->Start(MakeReadOperation(bench.session->Identity(), std::nullopt, DefaultParams(DeviceKind::Universal),
                                         [&](const TransferReport& r) { report = r; }));
  // The manual clock advances only until the callback fires, with 20000 as the cap, so a read that
  // never ends fails the ASSERT instead of hanging.
  bench.clock.runUntil([&] { return report.has_value(); }, 20000);
  ASSERT_TRUE(report && report->Succeeded());
  EXPECT_EQ(report->Kind, DeviceKind::Pt);
  EXPECT_EQ(bench.port->requestCount(), static_cast<std::uint64_t>(ReadRequests(DeviceKind::Pt)));
}

TEST(DeviceSession, OneOperationAtATimeRefusedOrQueued)
{
  Bench bench(DeviceKind::Universal);
  std::vector<std::string> order;
  auto detect = [&](const char* name) {
    return MakeDetectOperation(bench.session->Identity(), [&order, name](bool answered, OperationEnd) {
      order.push_back(std::string(name) + (answered ? " ok" : " failed"));
    });
  };
  // A second Start with the default policy is refused while the first runs. With WhenBusy::Queue
  // it is accepted and runs after the first ends.
  ASSERT_TRUE(bench.session->Start(detect("first")));
  EXPECT_TRUE(bench.session->Busy());
  EXPECT_FALSE(bench.session->Start(detect("refused")));
  EXPECT_TRUE(bench.session->Start(detect("queued"), DeviceSession::WhenBusy::Queue));
  bench.clock.runUntil([&] { return order.size() == 2; }, 10000);
  EXPECT_EQ(order, (std::vector<std::string>{"first ok", "queued ok"}));
  // Two detections of four requests each make 8. A refused start sends nothing, and busy switches
  // on and off only once across both queued operations.
  EXPECT_EQ(bench.port->requestCount(), 8U); // the two reads never interleaved
  EXPECT_EQ(bench.busyChanges, (std::vector<bool>{true, false}));
  EXPECT_FALSE(bench.session->Busy());
}

TEST(DeviceSession, SilentDeviceEndsTheDetectionWhenTheMasterGivesUp)
{
  // A Silent fault with probability 1.0 drops every answer, so the detection must end through the
  // master's give-up and not through a success.
  Bench bench(DeviceKind::Universal, {Fault::random(FaultKind::Silent, 1.0)});
  std::optional<bool> answered;
  bench.session->Start(MakeDetectOperation(bench.session->Identity(), [&](bool ok, OperationEnd) { answered = ok; }));
  const std::int64_t start = bench.clock.nowUs();
  bench.clock.runUntil([&] { return answered.has_value(); }, 10000);
  ASSERT_TRUE(answered);
  EXPECT_FALSE(*answered);
  // The give-up, after the first send and its two resends, must come within 3 s of manual-clock
  // time.
  EXPECT_LE(bench.clock.nowUs() - start, 3000 * 1000);
  EXPECT_EQ(bench.port->requestCount(), 3U); // one send and two resends
  EXPECT_EQ(bench.modbusStep, 0);
  EXPECT_FALSE(bench.session->Busy());
}

TEST(DeviceSession, LineFaultsWithinTheResendRuleStillGiveTheWholeConfiguration)
{
  // extraRequests counts the resends a fault costs beyond a clean Universal read. A bad CRC on
  // request 7, for example, expects 15 + 1 = 16 requests.
  struct Case {
    const char* name;
    Fault fault;
    int extraRequests;
  };
  const std::vector<Case> cases{
      {"split under 25 ms", Fault::at(FaultKind::Split, 3, 10), 0},
      {"split over 25 ms", Fault::at(FaultKind::Split, 3, 40), 1},
      {"garbage before", Fault::at(FaultKind::GarbageBefore, 5), 1},
      {"garbage after", Fault::at(FaultKind::GarbageAfter, 5), 0},
      {"bad CRC", Fault::at(FaultKind::BadCrc, 7), 1},
      {"no answer", Fault::at(FaultKind::Silent, 9), 1},
      // The resend at 1000 ms goes unheard while the device is busy; its late answer fits.
      {"late answer", Fault::at(FaultKind::Delay, 9, 1500), 0},
  };
  for (const Case& c : cases) {
    Bench bench(DeviceKind::Universal, {c.fault});
    const auto read = bench.Read(DeviceKind::Universal);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->Outcome, TransferOutcome::Succeeded) << c.name;
    EXPECT_EQ(read->Params.MessStelle.text(), "DEMO") << c.name;
    EXPECT_EQ(bench.port->requestCount(), static_cast<std::uint64_t>(ReadRequests(DeviceKind::Universal) + c.extraRequests))
        << c.name;
  }
}

TEST(DeviceSession, AStaleAnswerIsNeverStoredAndTheResendOnTheTimeoutGetsTheRightOne)
{
  // Request 6 reads the firmware block; the stale answer is the serial number and text block of request 5.
  Bench bench(DeviceKind::Universal, {Fault::at(FaultKind::Stale, 6, 40)});
  // A fault-free bench is the reference: the whole record read through the stale answer must equal
  // what a clean device yields, field for field.
  Bench clean(DeviceKind::Universal);
  const auto read = bench.Read(DeviceKind::Universal);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Outcome, TransferOutcome::Succeeded);
  EXPECT_EQ(read->Params, clean.Read(DeviceKind::Universal)->Params);
  // Ignoring the stale frame costs exactly one resend, when its timeout runs out.
  EXPECT_EQ(bench.port->requestCount(), static_cast<std::uint64_t>(ReadRequests(DeviceKind::Universal) + 1));
}

TEST(DeviceSession, ExceptionOrSilenceInAWriteReportsAPartialWrite)
{
  const std::vector<std::pair<const char*, Fault>> cases{
      {"exception", Fault::at(FaultKind::Exception, 7, 4)},
      {"silent", Fault::at(FaultKind::Silent, 7)},
  };
  for (const auto& [name, fault] : cases) {
    // Requests 1 to 4 are the identity, so 5 and 6 are the two writes that get confirmed and 7 is
    // the first to fail. Silence on 8 and 9 keeps the resends from answering in the silent case.
    Bench bench(DeviceKind::Pt, {fault, Fault::at(FaultKind::Silent, 8), Fault::at(FaultKind::Silent, 9)});
    const auto write = bench.Write(DeviceKind::Pt, DefaultParams(DeviceKind::Pt));
    ASSERT_TRUE(write) << name;
    EXPECT_NE(write->Outcome, TransferOutcome::Succeeded) << name;
    EXPECT_TRUE(write->PartialWrite()) << name;
    EXPECT_FALSE(write->RefusedBeforeWriting()) << name;
    // WriteStateText must turn a partial write into the localized "partly written" text.
    EXPECT_EQ(WriteStateText(*write), Tr(rs::link::rsteilweisegeschrieben)) << name;
    EXPECT_EQ(write->ConfirmedWrites.size(), 2U) << name; // tag and the PC block went through
  }
}

// Refused at its first request (the tag), a write changed nothing, and says that rather than "part";
// silence there may still have written the tag.
TEST(DeviceSession, AWriteRefusedAtItsFirstRequestSaysNothingWasWritten)
{
  const struct { const char* name; Fault fault; bool refused; } cases[] = {
      {"exception", Fault::at(FaultKind::Exception, 5, 4), true},
      {"silent", Fault::at(FaultKind::Silent, 5), false},
  };
  for (const auto& c : cases) {
    // The fault hits request 5, the first write after the four identity requests. Silence on 6 and
    // 7 leaves the resends unanswered as well.
    Bench bench(DeviceKind::Universal, {c.fault, Fault::at(FaultKind::Silent, 6), Fault::at(FaultKind::Silent, 7)});
    const auto write = bench.Write(DeviceKind::Universal, DefaultParams(DeviceKind::Universal));
    ASSERT_TRUE(write) << c.name;
    EXPECT_TRUE(write->ConfirmedWrites.empty()) << c.name;
    // An exception proves the device refused the request, so the report may say nothing was
    // written. Silence proves nothing, so it is reported as partial.
    EXPECT_EQ(write->RefusedBeforeWriting(), c.refused) << c.name;
    EXPECT_EQ(write->PartialWrite(), !c.refused) << c.name;
    EXPECT_EQ(WriteStateText(*write), Tr(c.refused ? rs::link::rsnichtsgeschrieben : rs::link::rsteilweisegeschrieben))
        << c.name;
    EXPECT_FALSE(bench.port->registers().written(kTag.first)) << c.name; // neither carried the tag out
  }
}

TEST(DeviceSession, CancelStopsAfterTheRequestInFlight)
{
  Bench bench(DeviceKind::Universal);
  std::optional<TransferReport> report;
  bench.session->Start(MakeWriteOperation(bench.session->Identity(), DeviceKind::Universal,
                                          DefaultParams(DeviceKind::Universal), {},
                                          [&](const TransferReport& r) { report = r; }));
  // Six requests means four for the identity plus two writes. Cancel is issued while the second
  // write is in flight.
  bench.clock.runUntil([&] { return bench.port->requestCount() == 6; }, 10000); // two write requests out
  bench.session->Cancel();
  bench.clock.runUntil([&] { return report.has_value(); }, 10000);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Outcome, TransferOutcome::Cancelled);
  // The cancelled report still counts as a partial write, since writes had already gone out.
  EXPECT_TRUE(report->PartialWrite());
  EXPECT_EQ(bench.port->requestCount(), 6U);
  // Advancing five more seconds must send nothing further. The count staying at 6 shows that
  // cancel stopped the chain and no resend was left pending.
  bench.clock.advanceMs(5000);
  EXPECT_EQ(bench.port->requestCount(), 6U);
}

TEST(DeviceSession, PortVanishingEndsAtOnceAndTheNextOperationWorksOnceItIsBack)
{
  Bench bench(DeviceKind::Thermocouple);
  std::optional<TransferReport> report;
  bench.session->Start(MakeReadOperation(bench.session->Identity(), DeviceKind::Thermocouple,
                                         DefaultParams(DeviceKind::Thermocouple),
                                         [&](const TransferReport& r) { report = r; }));
  // Seven requests means the identity plus the first three of the chain; the port is then
  // unplugged mid-read.
  bench.clock.runUntil([&] { return bench.port->requestCount() == 7; }, 10000);
  const std::int64_t vanished = bench.clock.nowUs();
  bench.port->setPresent(false);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Outcome, TransferOutcome::NoPort);
  // The NoPort report arrives inside setPresent(false), with no clock time passing, and the master
  // records PortVanished as its last error.
  EXPECT_EQ(bench.clock.nowUs(), vanished);
  EXPECT_EQ(bench.master->lastError().Code, PortErrorCode::PortVanished);
  EXPECT_FALSE(bench.session->Busy());

  // While the port stays away, a new read fails the same way. It succeeds once the port is present
  // again, on the same session and master.
  EXPECT_EQ(bench.Read(DeviceKind::Thermocouple)->Outcome, TransferOutcome::NoPort); // still unplugged
  bench.port->setPresent(true);
  EXPECT_EQ(bench.Read(DeviceKind::Thermocouple)->Outcome, TransferOutcome::Succeeded);
}

// A thermocouple device read as Pt is rejected after the four identity requests, with load status
// 0. A write for a third kind is rejected too and reports no partial write.
TEST(DeviceSession, DeviceOfAnotherKindIsRejectedAfterTheIdentity)
{
  Bench bench(DeviceKind::Thermocouple);
  const auto read = bench.Read(DeviceKind::Pt);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Outcome, TransferOutcome::Rejected);
  EXPECT_EQ(read->LoadStatus, 0);
  EXPECT_EQ(bench.port->requestCount(), 4U);
  const auto write = bench.Write(DeviceKind::Universal, DefaultParams(DeviceKind::Universal));
  EXPECT_EQ(write->Outcome, TransferOutcome::Rejected);
  EXPECT_FALSE(write->PartialWrite());
}

namespace {

// The poll of a live window that reads the output percent: two registers, like the identity.
std::unique_ptr<LinkOperation> ReadOutputOperation(std::optional<OperationEnd>& end)
{
  // The chain sends one register read and finishes on the first answer; the end callback only
  // stores how the operation ended. With no answer, the master's resends and give-up decide that
  // end.
  return MakeChainOperation(
      ChainAction::Send(9, ReadRegisters(kOutputPercent)), [](int, const ResponseFrame&) { return ChainAction::Finish(); },
      [&end](OperationEnd e, ChainResult) { end = e; });
}

// Runs an identification and advances the clock until its result arrives, returning nullopt if
// none arrives within the 10000 cap.
std::optional<IdentifyResult> Identify(Bench& bench)
{
  std::optional<IdentifyResult> result;
  bench.session->Start(MakeIdentifyOperation(bench.session->Identity(), [&](const IdentifyResult& r) { result = r; }));
  bench.clock.runUntil([&] { return result.has_value(); }, 10000);
  return result;
}

} // namespace

// The device misses the output read twice and answers the second resend 1.9 s late, after the
// master gave up: that answer must not pass for the identity read that follows.
TEST(DeviceSession, ALateAnswerNeverPassesForTheIdentityOfTheNextOperation)
{
  struct Case {
    const char* name;
    std::int64_t pauseMs; // from the give-up to the identity read
  };
  // Each pause gets a fresh bench, so the fault positions count from the first request again.
  for (const Case c : {Case{"at once", 0}, Case{"after half a second", 500}}) {
    // Requests 1-4 identify the device; 5-7 are the output read and its two resends.
    Bench bench(DeviceKind::Universal, {Fault::at(FaultKind::Silent, 5), Fault::at(FaultKind::Silent, 6),
                                        Fault::at(FaultKind::Delay, 7, 1900)});
    // The identity is taken after a clean identification that reports device type 2. Later reads
    // must leave it exactly as recorded.
    ASSERT_TRUE(Identify(bench) && bench.session->Identity().DeviceType == 2) << c.name;
    const DeviceIdentity known = bench.session->Identity();

    std::optional<OperationEnd> pollEnd;
    bench.session->Start(ReadOutputOperation(pollEnd));
    bench.clock.runUntil([&] { return pollEnd.has_value(); }, 10000);
    ASSERT_EQ(pollEnd, OperationEnd::NoAnswer) << c.name;
    // The pause moves the identity read relative to the late answer, which comes 1.9 s after its
    // request. Either way that answer must not be taken for the identity.
    bench.clock.advanceMs(c.pauseMs);

    const auto result = Identify(bench);
    ASSERT_TRUE(result) << c.name;
    EXPECT_TRUE(result->Answered) << c.name;
    // The identification must answer and keep the known identity, and the Modbus step must be back
    // at 0 once it ends.
    EXPECT_EQ(bench.session->Identity(), known) << c.name;
    EXPECT_EQ(bench.modbusStep, 0) << c.name;
  }
}

// An identification costs four requests when the identity matches the one already known.
TEST(DeviceSession, AnIdentityOtherThanBeforeIsReadAgainAndTheSecondReadStands)
{
  Bench bench(DeviceKind::Universal);
  ASSERT_TRUE(Identify(bench));
  EXPECT_EQ(bench.port->requestCount(), 4U) << "the first identity is taken as read";
  ASSERT_TRUE(Identify(bench));
  EXPECT_EQ(bench.port->requestCount(), 8U) << "the same identity is taken as read";

  // Changing the identity register makes the next identification differ from the known one. It is
  // then read a second time, so the count rises by eight to 16.
  bench.port->registers().set(kIdentity.first, 0x0202); // another transmitter on the line: a KV 73200
  const auto result = Identify(bench);
  ASSERT_TRUE(result && result->Answered);
  EXPECT_EQ(bench.port->requestCount(), 16U);
  EXPECT_EQ(bench.session->Identity().DeviceVariant, 2);

  // With the identity reread, a Pt read now succeeds, so the new device governs the accepted kind.
  const auto read = bench.Read(DeviceKind::Pt);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Outcome, TransferOutcome::Succeeded);
}

// The device refuses the identity registers: that is an answer with an exception code, not silence.
TEST(DeviceSession, AnExceptionToTheIdentityReadIsReportedWithItsCode)
{
  // For each identity request in turn, an exception is injected. Identification reports it as
  // Completed but not Answered, carrying the code.
  for (const std::uint64_t request : {1U, 2U}) { // the identity, the firmware version
    Bench detect(DeviceKind::Universal, {Fault::at(FaultKind::Exception, request, 2)});
    const auto result = Identify(detect);
    ASSERT_TRUE(result) << request;
    EXPECT_FALSE(result->Answered) << request;
    EXPECT_EQ(result->End, OperationEnd::Completed) << request;
    EXPECT_EQ(result->ExceptionCode, std::optional<std::uint8_t>(2)) << request;

    // A whole read hit by the same exception fails as ChainFailed with the code and load status 1,
    // unlike the status 0 of a kind mismatch.
    Bench read(DeviceKind::Universal, {Fault::at(FaultKind::Exception, request, 4)});
    const auto report = read.Read(DeviceKind::Universal);
    ASSERT_TRUE(report) << request;
    EXPECT_EQ(report->Outcome, TransferOutcome::ChainFailed) << request;
    EXPECT_EQ(report->ExceptionCode, std::optional<std::uint8_t>(4)) << request;
    EXPECT_EQ(report->LoadStatus, 1) << request;
  }
  // By contrast, total silence is NoAnswer and carries no exception code.
  Bench silent(DeviceKind::Universal, {Fault::random(FaultKind::Silent, 1.0)});
  const auto report = silent.Read(DeviceKind::Universal);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Outcome, TransferOutcome::NoAnswer);
  EXPECT_FALSE(report->ExceptionCode);
}
