// libFuzzer harness: arbitrary bytes arrive at the Modbus master in arbitrary chunks with the timer
// firing in between, and every frame it delivers goes through the register chains of all three
// kinds at every step. The handler hands the chains a copy of exactly the delivered length, so the
// sanitizer sees any read beyond the end of an answer.
#include "DeviceParams.h"
#include "device/Identity.h"
#include "device/TransferChain.h"
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"
#include "modbus/ModbusFrame.h"
#include "modbus/ModbusMaster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace parmix;

class FuzzPort : public ModbusPort {
public:
  bool isOpen() const override { return open_; }
  bool open(const std::string&) override { return open_ = true; }
  void close() override { open_ = false; }
  bool write(std::span<const std::uint8_t>) override { return true; }
  void purge() override {}

private:
  bool open_ = false;
};

class FuzzTimer : public ModbusTimer {
public:
  void start(int) override { active_ = true; }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }

private:
  bool active_ = false;
};

constexpr int kSteps[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 20, 21, 22, 23, 24, 25};

void RunChains(const std::vector<std::uint8_t>& frame, int flags)
{
  const ResponseFrame answer{frame.data(), flags, static_cast<int>(frame.size())};
  for (DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple}) {
    for (int step : kSteps) {
      TDeviceParams params = DefaultParams(kind);
      HandleReadResponse(kind, step, answer, params);
      HandleWriteResponse(kind, step, answer, params, 1, 0);
      DeviceIdentity identity;
      HandleIdentityResponse(step, answer, identity);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  FuzzPort port;
  FuzzTimer timer;
  int modbusStep = 0;
  ModbusMaster master(port, timer, modbusStep);
  master.SetPortName("fuzz");
  master.SetResponseHandler([](const std::uint8_t* frame, int flags, int length) {
    RunChains(std::vector<std::uint8_t>(frame, frame + length), flags);
  });
  const auto readPc = ReadHoldingRegistersData(kPcSettings.universalBlock.first, kPcSettings.universalBlock.count);
  master.SendRequest(kReadHoldingRegisters, readPc);
  // Each chunk: one control byte (low 6 bits: length; bit 6: fire the timer afterwards; bit 7:
  // send a new request first), then that many received bytes.
  std::size_t at = 0;
  while (at < size) {
    const std::uint8_t control = data[at++];
    if (control & 0x80)
      master.SendRequest(static_cast<std::uint8_t>(control & 0x1F), readPc);
    const std::size_t length = std::min<std::size_t>(control & 0x3F, size - at);
    master.onBytesReceived(std::span<const std::uint8_t>(data + at, length));
    at += length;
    if (control & 0x40)
      master.onTimer();
  }
  master.onTimer(); // the end-of-frame silence
  master.onTimer();
  // The whole input as one frame, too: most inputs never get a good CRC through the master.
  RunChains(std::vector<std::uint8_t>(data, data + size), 0);
  return 0;
}
