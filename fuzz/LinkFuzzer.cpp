// libFuzzer harness for the whole device link: a complete read or write of one kind runs through
// the session, the master and the emulated transmitter on the manual clock, under a script of line
// faults taken from the input. It checks what the user is told, not only that nothing crashes:
//  - the operation ends, within a bound of clock time;
//  - a read that reports success holds the device's configuration, a write that reports success
//    left the device holding what was written; anything else is an explicit failure;
//  - a failed write that changed anything in the device says that it may hold part of the settings;
//  - no answer with a bad CRC ever reaches the chains;
//  - no request goes out more than three times in a row (one send, two resends).
// Input: byte 0 the kind, byte 1 read or write and the device's mode, then per fault three bytes
// (request number, fault, argument). The stale-answer fault is left out: an answer repeated from a
// request of the same function and length cannot be told apart on Modbus RTU.
#include "Crc16.h"
#include "DeviceParams.h"
#include "EmulatedPort.h"
#include "modbus/ManualClock.h"
#include "modbus/ModbusMaster.h"
#include "session/DeviceOperations.h"
#include "session/DeviceSession.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace parmix;
using emulator::EmulatedPort;
using emulator::EmulatorOptions;
using emulator::Fault;
using emulator::FaultKind;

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

// Passes the operation on and checks each answer the chains get.
class CheckedOperation : public LinkOperation {
public:
  explicit CheckedOperation(std::unique_ptr<LinkOperation> inner) : inner_(std::move(inner)) {}
  ChainAction Begin() override { return inner_->Begin(); }
  ChainAction OnAnswer(int step, const ResponseFrame& answer) override
  {
    if (answer.Length < 4)
      Broken("a run too short for a frame reached the chains");
    const std::span<const std::uint8_t> frame(answer.Frame, static_cast<std::size_t>(answer.Length));
    const std::uint16_t crc = Crc16Modbus(frame.first(frame.size() - 2));
    if (frame[frame.size() - 2] != (crc & 0xFF) || frame[frame.size() - 1] != (crc >> 8))
      Broken("an answer with a bad CRC reached the chains");
    return inner_->OnAnswer(step, answer);
  }
  void Finish(OperationEnd end, ChainResult result) override { inner_->Finish(end, result); }
  int GuardMs() const override { return inner_->GuardMs(); }

private:
  std::unique_ptr<LinkOperation> inner_;
};

constexpr FaultKind kFaults[] = {FaultKind::Silent,        FaultKind::BadCrc,       FaultKind::Delay,
                                 FaultKind::Split,         FaultKind::Exception,    FaultKind::GarbageBefore,
                                 FaultKind::GarbageAfter};

std::vector<Fault> FaultScript(const std::uint8_t* data, std::size_t size)
{
  std::vector<Fault> faults;
  for (std::size_t i = 0; i + 2 < size && faults.size() < 24; i += 3) {
    const FaultKind kind = kFaults[data[i + 1] % std::size(kFaults)];
    int argument = 0;
    if (kind == FaultKind::Delay)
      argument = data[i + 2] * 16; // up to about 4 s: beyond the response timeout and the resends
    else if (kind == FaultKind::Split)
      argument = data[i + 2] % 60; // under and over the 25 ms end of frame
    else if (kind == FaultKind::Exception)
      argument = 1 + data[i + 2] % 4;
    faults.push_back(Fault::at(kind, 1 + data[i] % 40, argument));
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
    device = std::make_unique<EmulatedPort>(clock, options);
    port = std::make_unique<RecordingPort>(*device);
    timer = clock.createTimer([this] { master->onTimer(); });
    master = std::make_unique<ModbusMaster>(*port, *timer, modbusStep);
    master->SetPortName(EmulatedPort::kDefaultName);
    session = std::make_unique<DeviceSession>(*master, clock, modbusStep);
  }

  TransferReport Run(std::unique_ptr<LinkOperation> operation, const std::optional<TransferReport>& report)
  {
    session->Start(std::make_unique<CheckedOperation>(std::move(operation)));
    if (!clock.runUntil([&] { return report.has_value(); }, 120000))
      Broken("a transfer did not end within two minutes of clock time");
    return *report;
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

void CheckResends(const RecordingPort& port)
{
  std::size_t run = 0;
  for (std::size_t i = 0; i < port.writes.size(); ++i) {
    run = (i > 0 && port.writes[i] == port.writes[i - 1]) ? run + 1 : 1;
    if (run > 3)
      Broken("a request went out more than three times in a row");
  }
}

// The configuration the device holds, read without faults.
TDeviceParams DeviceConfiguration(Link& link, DeviceKind kind)
{
  link.device->setFaults({});
  const TransferReport clean = link.Read(kind);
  if (!clean.Succeeded())
    Broken("a read without faults failed");
  return clean.Params;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size < 2)
    return 0;
  const DeviceKind kind = static_cast<DeviceKind>(data[0] % 3);
  const bool write = (data[1] & 1) != 0;
  const bool pcMode = (data[1] & 2) == 0;
  Link link(kind, pcMode);
  link.device->setFaults(FaultScript(data + 2, size - 2));

  if (!write) {
    const TransferReport report = link.Read(kind);
    CheckResends(*link.port);
    if (report.Succeeded() && !SameConfiguration(report.Params, DeviceConfiguration(link, kind), kind))
      Broken("a read reported success with values the device does not hold");
    return 0;
  }

  TDeviceParams params = DefaultParams(kind);
  params.MessStelle.assign("FUZZ");
  params.MbEnde = kind == DeviceKind::Thermocouple ? 300.0F : 80.0F;
  params.Fehler = 1;
  const TransferReport report = link.Write(kind, params);
  CheckResends(*link.port);
  bool changed = false;
  for (std::uint16_t reg : link.device->registers().writtenRegisters())
    changed = changed || reg != 5001; // the identity read's own write changes no setting
  if (!report.Succeeded() && changed && !report.PartialWrite())
    Broken("a failed write that changed the device did not say the device may hold part of the settings");
  if (report.Succeeded()) {
    const TDeviceParams held = DeviceConfiguration(link, kind);
    if (held.MessStelle.text() != "FUZZ")
      Broken("a write reported success but the device lacks the tag");
    if (pcMode && !SameConfiguration(params, held, kind))
      Broken("a write reported success but the device holds other settings");
  }
  return 0;
}
