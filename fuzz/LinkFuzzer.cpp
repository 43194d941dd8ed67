// libFuzzer harness for the whole device link: several operations in a row (identity reads, whole
// reads and writes of one kind, a live poll of the output and the status word) run through the
// session, the master and the emulated transmitter on the manual clock, with pauses between them and
// under a script of line faults taken from the input: late answers that arrive after the master gave
// up, within the next operation, and stale answers (the previous request's answer instead of this
// one's). It checks what the user is told, not only that nothing crashes:
//  - every operation ends, within a bound of clock time;
//  - an answer is only ever taken for the request it belongs to: what reaches the chains as a
//    regular answer is the answer to the request last written on the line, as far as the line can
//    tell (a late read answer of the same length cannot be told apart on Modbus RTU; for the
//    identity, which the live windows check, a second read settles it, so an identity read that
//    completes once the device has answered one before holds the device's identity registers);
//  - a read that reports success holds the device's configuration, a write that reports success
//    left the device holding what was written; anything else is an explicit failure;
//  - a failed write that changed anything in the device says that it may hold part of the settings;
//  - no answer with a bad CRC ever reaches the chains;
//  - no request goes out more than three times in a row (one send, two resends).
// Input: byte 0 the kind, byte 1 the device's mode, byte 2 the number of operations (2-5), then one
// byte per operation (the operation, and the pause before it), then per fault three bytes (request
// number, fault, argument).
#include "Crc16.h"
#include "DeviceParams.h"
#include "EmulatedPort.h"
#include "device/TransmitterRegisters.h"
#include "modbus/ManualClock.h"
#include "modbus/ModbusMaster.h"
#include "session/DeviceOperations.h"
#include "session/DeviceSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace parmix;
using emulator::EmulatedPort;
using emulator::EmulatorOptions;
using emulator::Fault;
using emulator::FaultKind;
using emulator::RegisterMap;

[[noreturn]] void Broken(const char* rule)
{
  std::fprintf(stderr, "link rule broken: %s\n", rule);
  std::abort();
}

// Records every frame the master writes, and passes everything on to the emulated device.
class RecordingPort : public ModbusPort {
public:
  explicit RecordingPort(EmulatedPort& device) : device_(device)
  {
    device_.setReceiveHandler([this](std::span<const std::uint8_t> bytes) { deliver(bytes); });
    device_.setFailureHandler([this](PortErrorCode code, const std::string& reason) { reportFailure(code, reason); });
  }
  bool isOpen() const override { return device_.isOpen(); }
  bool open(const std::string& name) override { return device_.open(name); }
  void close() override { device_.close(); }
  bool write(std::span<const std::uint8_t> bytes) override
  {
    writes.emplace_back(bytes.begin(), bytes.end());
    return device_.write(bytes);
  }
  void purge() override { device_.purge(); }
  std::vector<std::vector<std::uint8_t>> writes;

private:
  EmulatedPort& device_;
};

// Whether a regular answer can be the slave's answer to the request as written on the line: a read
// answer carries two bytes per register asked for (their values cannot tell a late answer of the
// same length apart), a write's echo repeats the register and value, or start and count, sent.
bool BelongsTo(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> request)
{
  if (request.size() < 6 || frame.size() < 5 || frame[0] != request[0] || frame[1] != request[1])
    return false;
  if (request[1] == kReadHoldingRegisters) {
    const std::size_t count = (std::size_t{request[4]} << 8) | request[5];
    return frame[2] == 2 * count && frame.size() == 5 + 2 * count;
  }
  return frame.size() == 8 && std::equal(request.begin() + 2, request.begin() + 6, frame.begin() + 2);
}

// Passes the operation on and checks each answer the chains get against the request on the line.
class CheckedOperation : public LinkOperation {
public:
  CheckedOperation(std::unique_ptr<LinkOperation> inner, const RecordingPort& port)
      : inner_(std::move(inner)), port_(port)
  {
  }
  ChainAction Begin() override { return inner_->Begin(); }
  ChainAction OnAnswer(int step, const ResponseFrame& answer) override
  {
    if (answer.Length < 4)
      Broken("a run too short for a frame reached the chains");
    const std::span<const std::uint8_t> frame(answer.Frame, static_cast<std::size_t>(answer.Length));
    const std::uint16_t crc = Crc16Modbus(frame.first(frame.size() - 2));
    if (frame[frame.size() - 2] != (crc & 0xFF) || frame[frame.size() - 1] != (crc >> 8))
      Broken("an answer with a bad CRC reached the chains");
    if (answer.IsRegularAnswer() && (port_.writes.empty() || !BelongsTo(frame, port_.writes.back())))
      Broken("an answer was taken for a request it does not belong to");
    return inner_->OnAnswer(step, answer);
  }
  void Finish(OperationEnd end, ChainResult result) override { inner_->Finish(end, result); }
  int GuardMs() const override { return inner_->GuardMs(); }

private:
  std::unique_ptr<LinkOperation> inner_;
  const RecordingPort& port_;
};

constexpr FaultKind kFaults[] = {FaultKind::Silent,    FaultKind::BadCrc,        FaultKind::Delay,
                                 FaultKind::Split,     FaultKind::Exception,     FaultKind::GarbageBefore,
                                 FaultKind::GarbageAfter, FaultKind::Stale};

std::vector<Fault> FaultScript(const std::uint8_t* data, std::size_t size)
{
  std::vector<Fault> faults;
  for (std::size_t i = 0; i + 2 < size && faults.size() < 24; i += 3) {
    const FaultKind kind = kFaults[data[i + 1] % std::size(kFaults)];
    int argument = 0;
    if (kind == FaultKind::Delay || kind == FaultKind::Stale)
      argument = data[i + 2] * 16; // up to about 4 s: beyond the response timeout and the resends
    else if (kind == FaultKind::Split)
      argument = data[i + 2] % 60; // under and over the 25 ms end of frame
    else if (kind == FaultKind::Exception)
      argument = 1 + data[i + 2] % 4;
    faults.push_back(Fault::at(kind, 1 + data[i] % 64, argument));
  }
  return faults;
}

// The fields every kind's chains carry, compared between two records.
bool SameConfiguration(const TDeviceParams& a, const TDeviceParams& b, DeviceKind kind)
{
  bool same = a.Sensor == b.Sensor && a.Anschluss == b.Anschluss && a.MbAnfang == b.MbAnfang && a.MbEnde == b.MbEnde &&
              a.Ausgang == b.Ausgang && a.Kennlinie == b.Kennlinie && a.Fehler == b.Fehler &&
              a.MessStelle.text() == b.MessStelle.text();
  if (kind == DeviceKind::Universal)
    same = same && a.ManTemp == b.ManTemp && a.Ofs2Wire == b.Ofs2Wire;
  return same;
}

struct Link {
  Link(DeviceKind kind, bool pcMode)
  {
    EmulatorOptions options;
    options.kind = kind;
    options.pcMode = pcMode;
    options.live = false; // the live registers keep their values: a poll reads the same each time
    device = std::make_unique<EmulatedPort>(clock, options);
    device->registers().setSingle(12, 37.5F); // the output, two registers like the identity
    port = std::make_unique<RecordingPort>(*device);
    timer = clock.createTimer([this] { master->onTimer(); });
    master = std::make_unique<ModbusMaster>(*port, *timer, modbusStep);
    master->SetPortName(EmulatedPort::kDefaultName);
    session = std::make_unique<DeviceSession>(*master, clock, modbusStep);
  }

  template <typename Result> Result Run(std::unique_ptr<LinkOperation> operation, const std::optional<Result>& result)
  {
    if (!session->Start(std::make_unique<CheckedOperation>(std::move(operation), *port)))
      Broken("an operation was refused while none ran");
    if (!clock.runUntil([&] { return result.has_value(); }, 120000))
      Broken("an operation did not end within two minutes of clock time");
    return *result;
  }

  IdentifyResult Identify()
  {
    std::optional<IdentifyResult> result;
    return Run(MakeIdentifyOperation(session->Identity(), [&](const IdentifyResult& r) { result = r; }), result);
  }

  // A live window's poll: the output in percent, then the status word.
  OperationEnd Poll()
  {
    std::optional<OperationEnd> end;
    auto handle = [](int step, const ResponseFrame& answer) {
      if (answer.RegisterBytes(step == 9 ? kOutputPercent : kStatusWord) == nullptr)
        return ChainAction::Fail();
      return step == 9 ? ChainAction::Send(8, ReadRegisters(kStatusWord)) : ChainAction::Finish();
    };
    return Run(MakeChainOperation(ChainAction::Send(9, ReadRegisters(kOutputPercent)), handle,
                                  [&](OperationEnd e, ChainResult) { end = e; }),
               end);
  }

  TransferReport Read(DeviceKind kind)
  {
    std::optional<TransferReport> report;
    return Run(MakeReadOperation(session->Identity(), kind, DefaultParams(kind),
                                 [&](const TransferReport& r) { report = r; }),
               report);
  }

  TransferReport Write(DeviceKind kind, const TDeviceParams& params)
  {
    std::optional<TransferReport> report;
    return Run(MakeWriteOperation(session->Identity(), kind, params, {}, [&](const TransferReport& r) { report = r; }),
               report);
  }

  ManualClock clock;
  std::unique_ptr<EmulatedPort> device;
  std::unique_ptr<RecordingPort> port;
  std::unique_ptr<ModbusTimer> timer;
  int modbusStep = 0;
  std::unique_ptr<ModbusMaster> master;
  std::unique_ptr<DeviceSession> session;
};

// The writes of one operation, from first: the next operation may well begin with the same request.
void CheckResends(const RecordingPort& port, std::size_t first)
{
  std::size_t run = 0;
  for (std::size_t i = first; i < port.writes.size(); ++i) {
    run = (i > first && port.writes[i] == port.writes[i - 1]) ? run + 1 : 1;
    if (run > 3)
      Broken("a request went out more than three times in a row");
  }
}

// The configuration the device holds, read without faults once every late answer is through.
TDeviceParams DeviceConfiguration(Link& link, DeviceKind kind)
{
  link.device->setFaults({});
  link.clock.advanceMs(10000);
  const TransferReport clean = link.Read(kind);
  if (!clean.Succeeded())
    Broken("a read without faults failed");
  return clean.Params;
}

// The identity as the device holds it in its identity and firmware registers.
bool HoldsDeviceIdentity(Link& link, const DeviceIdentity& identity)
{
  const RegisterMap& registers = link.device->registers();
  return registers.value(kIdentity.first) == ((identity.DeviceVariant << 8) | identity.DeviceType) &&
         registers.value(kIdentity.first + 1) == ((identity.DeviceCodeHigh << 8) | identity.DeviceCodeLow) &&
         registers.value(kFirmwareVersion.first) == identity.FirmwareVersion;
}

enum class Operation { Identify, Read, Write, Poll };

TDeviceParams WriteParams(DeviceKind kind)
{
  TDeviceParams params = DefaultParams(kind);
  params.MessStelle.assign("FUZZ");
  params.MbEnde = kind == DeviceKind::Thermocouple ? 300.0F : 80.0F;
  params.Fehler = 1;
  return params;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size < 3)
    return 0;
  const DeviceKind kind = static_cast<DeviceKind>(data[0] % 3);
  const bool pcMode = (data[1] & 1) == 0;
  const std::size_t operations = std::min<std::size_t>(2 + data[2] % 4, size - 3);
  const std::uint8_t* plan = data + 3;
  Link link(kind, pcMode);
  link.device->setFaults(FaultScript(plan + operations, size - 3 - operations));

  const TDeviceParams params = WriteParams(kind);
  bool identityKnown = false;       // an identity read has completed before
  bool wrote = false;               // a write ran; reads before it may differ from the end
  std::vector<TDeviceParams> reads; // successful reads since the last write
  std::optional<bool> lastWriteSucceeded;
  for (std::size_t i = 0; i < operations; ++i) {
    link.clock.advanceMs((plan[i] >> 2) * 80); // late answers of the last operation may come meanwhile
    const std::size_t firstWrite = link.port->writes.size();
    switch (static_cast<Operation>(plan[i] & 3)) {
    case Operation::Identify: {
      const IdentifyResult result = link.Identify();
      if (result.Answered && identityKnown && !HoldsDeviceIdentity(link, link.session->Identity()))
        Broken("an identity read took an answer that belongs to another request");
      identityKnown = identityKnown || result.Answered;
      break;
    }
    case Operation::Read: {
      const TransferReport report = link.Read(kind);
      if (report.Identified && identityKnown && !HoldsDeviceIdentity(link, report.Identity))
        Broken("a read's identity took an answer that belongs to another request");
      identityKnown = identityKnown || report.Identified;
      if (report.Succeeded())
        reads.push_back(report.Params);
      break;
    }
    case Operation::Write: {
      bool changedBefore = false;
      for (std::uint16_t reg : link.device->registers().writtenRegisters())
        changedBefore = changedBefore || reg != kIdentifyMark.first; // the identity read's own write changes no setting
      const TransferReport report = link.Write(kind, params);
      identityKnown = identityKnown || report.Identified;
      bool changed = false;
      for (std::uint16_t reg : link.device->registers().writtenRegisters())
        changed = changed || reg != kIdentifyMark.first;
      // Every write request confirmed but not read back is said as unverified, not as "part".
      if (!changedBefore && !report.Succeeded() && changed && !report.PartialWrite() && !report.Unverified() &&
          report.Outcome != TransferOutcome::VerifyFailed)
        Broken("a failed write that changed the device did not say the device may hold part of the settings");
      wrote = true;
      reads.clear();
      lastWriteSucceeded = report.Succeeded();
      break;
    }
    case Operation::Poll:
      link.Poll();
      break;
    }
    CheckResends(*link.port, firstWrite);
  }

  if (reads.empty() && !lastWriteSucceeded.value_or(false))
    return 0;
  const TDeviceParams held = DeviceConfiguration(link, kind);
  for (const TDeviceParams& read : reads)
    if (!SameConfiguration(read, held, kind))
      Broken("a read reported success with values the device does not hold");
  if (wrote && lastWriteSucceeded.value_or(false)) {
    if (held.MessStelle.text() != "FUZZ")
      Broken("a write reported success but the device lacks the tag");
    if (pcMode && !SameConfiguration(params, held, kind))
      Broken("a write reported success but the device holds other settings");
  }
  return 0;
}
