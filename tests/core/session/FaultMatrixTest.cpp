// Every line fault the emulated transmitter can put on an answer, at every request of a whole read
// and a whole write of each kind: a fault that one more wait or resend can ride out never fails the
// transfer, and no fault ever gives a wrong result (a read's record is the device's, a write leaves
// the device holding the record). Only a refusal (exception) may fail it, and then explicitly.
#include "SessionBench.h"

#include "device/TransmitterRegisters.h"
#include "modbus/ModbusMaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace parmix;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;
using parmix::test::Bench;

namespace {

constexpr int kTimeoutMs = ModbusMaster::kResponseTimeoutMs;

// The faults, each with an argument that makes it bite: a late answer just past the response
// timeout and one that comes during the last resend's wait, a split that breaks the frame, a stale
// answer within the wait. Each but a refusal is ridden out by waiting on or resending, except a
// pause of more than the response timeout inside one answer: the device, still sending, misses
// both resends, so that one may fail, but only as no answer.
struct MatrixFault {
  Fault fault;
  bool riddenOut = true;
};

const std::vector<MatrixFault> kFaults{
    {Fault::at(FaultKind::Silent, 0)},
    {Fault::at(FaultKind::BadCrc, 0)},
    {Fault::at(FaultKind::Delay, 0, kTimeoutMs + 100)},
    {Fault::at(FaultKind::Delay, 0, 2 * kTimeoutMs + 500)},
    {Fault::at(FaultKind::Split, 0, 10)},
    {Fault::at(FaultKind::Split, 0, 40)},
    {Fault::at(FaultKind::Split, 0, kTimeoutMs + 100), false},
    {Fault::at(FaultKind::Exception, 0, 4), false},
    {Fault::at(FaultKind::GarbageBefore, 0)},
    {Fault::at(FaultKind::GarbageAfter, 0)},
    {Fault::at(FaultKind::Stale, 0, 40)},
};

const DeviceKind kKinds[] = {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple};

enum class Transfer { Read, Write };

// A record that differs from the device's defaults in every block a write touches.
TDeviceParams RecordToWrite(DeviceKind kind)
{
  TDeviceParams p = DefaultParams(kind);
  p.MessStelle.assign("TT 101");
  p.MbEnde = 80.0F;
  p.Ausgang = 2;
  return p;
}

// Runs the transfer on a device with the faults; a write also hands back the device's registers
// (all but its time stamp, which follows the clock, and the identification mark, which is no setting).
struct TransferRun {
  std::optional<TransferReport> report;
  std::vector<std::uint16_t> registers;
  std::vector<std::vector<std::uint8_t>> answers;
};

TransferRun RunTransfer(DeviceKind kind, Transfer transfer, std::vector<Fault> faults)
{
  Bench bench(kind, std::move(faults), true, false);
  TransferRun run;
  run.report = transfer == Transfer::Read ? bench.Read(kind) : bench.Write(kind, RecordToWrite(kind));
  for (const std::uint16_t reg : bench.port->registers().presentRegisters())
    if ((reg < kTimestamp.first || reg >= kTimestamp.first + kTimestamp.count) && reg != kIdentifyMark.first)
      run.registers.push_back(bench.port->registers().value(reg));
  run.answers = bench.port->sentAnswers();
  return run;
}

// Whether the line can tell the two answers apart: a read answer carries only its length, a write's
// echo its register and value (function 6) or start and count (function 16).
bool LineTellsApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
  if (a.size() != b.size() || a.size() < 6 || a[1] != b[1])
    return true;
  return a[1] != kReadHoldingRegisters && !std::equal(a.begin(), a.begin() + 6, b.begin());
}

std::string Describe(DeviceKind kind, Transfer transfer, const Fault& fault)
{
  return std::string(transfer == Transfer::Read ? "read" : "write") + " of kind " + std::to_string(int(kind)) +
         ", fault " + fault.text();
}

} // namespace

TEST(FaultMatrix, EveryFaultAtEveryRequestOfEveryTransferEndsRightOrRefusedExplicitly)
{
  int cases = 0;
  for (const DeviceKind kind : kKinds) {
    for (const Transfer transfer : {Transfer::Read, Transfer::Write}) {
      const TransferRun clean = RunTransfer(kind, transfer, {});
      ASSERT_TRUE(clean.report && clean.report->Succeeded());
      const auto requests = clean.answers.size();
      for (std::size_t position = 1; position <= requests; ++position) {
        for (const auto& [matrixFault, riddenOut] : kFaults) {
          Fault fault = matrixFault;
          fault.request = position;
          // A stale answer the line cannot tell from this request's own (a read of the same length
          // before it) fools every Modbus RTU master; it is no case for this one.
          if (fault.kind == FaultKind::Stale && position > 1 &&
              !LineTellsApart(clean.answers[position - 2], clean.answers[position - 1]))
            continue;
          ++cases;
          const std::string name = Describe(kind, transfer, fault);
          const TransferRun run = RunTransfer(kind, transfer, {fault});
          ASSERT_TRUE(run.report) << name << ": the transfer never ended";
          const TransferReport& r = *run.report;
          if (riddenOut) {
            EXPECT_EQ(r.Outcome, TransferOutcome::Succeeded) << name;
          } else if (fault.kind == FaultKind::Exception && !r.Succeeded()) {
            // The device refused: said so, and a write says whether it had begun.
            EXPECT_EQ(r.Outcome, TransferOutcome::ChainFailed) << name;
            EXPECT_EQ(r.ExceptionCode, std::optional<std::uint8_t>(4)) << name;
            if (transfer == Transfer::Write && r.WriteConfirmed) {
              EXPECT_TRUE(r.Unverified()) << name << ": refused in the read-back, the write stands unverified";
            } else if (transfer == Transfer::Write) {
              EXPECT_EQ(r.PartialWrite(), !r.ConfirmedWrites.empty()) << name;
            }
          } else if (!r.Succeeded()) {
            EXPECT_EQ(r.Outcome, TransferOutcome::NoAnswer) << name;
          }
          if (!r.Succeeded())
            continue;
          if (transfer == Transfer::Read)
            EXPECT_EQ(r.Params, clean.report->Params) << name << ": the record read is not the device's";
          else
            EXPECT_EQ(run.registers, clean.registers) << name << ": the device does not hold the record";
        }
      }
    }
  }
  RecordProperty("cases", cases);
  EXPECT_GT(cases, 500);
}
