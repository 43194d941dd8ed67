/*
 * Runs the program's identity, read and write transfer chains over a serial port with libmodbus as
 * the Modbus master. Connect opens an RTU context for unit 68. Each public function identifies the
 * device first. RunChain then passes every request the chain handlers produce to Exchange, which
 * sends it through libmodbus and rebuilds the raw answer frame the handlers parse. The Context
 * deleter closes and frees the context on every return path.
 */
#include "LibmodbusChain.h"

#include "Crc16.h"
#include "device/Identity.h"
#include "device/TransferChain.h"

#include <modbus.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

using namespace parmix;

namespace {

struct ContextDeleter {
  void operator()(modbus_t* ctx) const
  {
    modbus_close(ctx);
    modbus_free(ctx);
  }
};
using Context = std::unique_ptr<modbus_t, ContextDeleter>;

Context Connect(const std::string& port)
{
  // 9600 baud, even parity, 8 data bits and 2 stop bits; a null context from a failed creation is
  // passed back as is.
  Context ctx(modbus_new_rtu(port.c_str(), 9600, 'E', 8, 2));
  if (!ctx)
    return ctx;
  modbus_set_slave(ctx.get(), 68);
  if (modbus_connect(ctx.get()) != 0)
    return Context{};
  return ctx;
}

std::uint16_t Word(const std::vector<std::uint8_t>& data, std::size_t at)
{
  // Big-endian word from the bytes at at and at+1, as Modbus carries registers: 0x01 0x2C gives
  // 300.
  return static_cast<std::uint16_t>((data[at] << 8) | data[at + 1]);
}

// Sends the request through libmodbus and rebuilds the answer frame the chains read.
bool Exchange(modbus_t* ctx, const ModbusRequest& request, std::vector<std::uint8_t>& frame)
{
  const std::vector<std::uint8_t>& d = request.Data;
  // The frame starts as a device answer would, with unit address and function code; the CRC goes
  // last, low byte first, over everything before it.
  frame.assign({68, request.Function});
  switch (request.Function) {
  case 3: {
    const int count = Word(d, 2);
    std::array<std::uint16_t, 125> registers{};
    // Function 3 data hold the start register in bytes 0-1 and the count in bytes 2-3. The answer
    // gets a byte count of twice the registers (4 registers give 8), then each register high byte
    // first.
    if (modbus_read_registers(ctx, Word(d, 0), count, registers.data()) != count)
      return false;
    frame.push_back(static_cast<std::uint8_t>(2 * count));
    for (int i = 0; i < count; ++i) {
      frame.push_back(static_cast<std::uint8_t>(registers[static_cast<std::size_t>(i)] >> 8));
      frame.push_back(static_cast<std::uint8_t>(registers[static_cast<std::size_t>(i)] & 0xFF));
    }
    break;
  }
  case 6:
    if (modbus_write_register(ctx, Word(d, 0), Word(d, 2)) != 1)
      return false;
    frame.insert(frame.end(), d.begin(), d.begin() + 4);
    break;
  case 16: {
    const int count = Word(d, 2);
    std::vector<std::uint16_t> values;
    for (int i = 0; i < count; ++i)
      values.push_back(Word(d, 5 + 2 * static_cast<std::size_t>(i)));
    if (modbus_write_registers(ctx, Word(d, 0), count, values.data()) != count)
      return false;
    frame.insert(frame.end(), d.begin(), d.begin() + 4);
    break;
  }
  default:
    return false;
  }
  const std::uint16_t crc = Crc16Modbus(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return true;
}

using Handler = std::function<ChainAction(int step, const ResponseFrame&)>;

// Exchanges while the handler asks for another step and passes it the whole rebuilt frame. Returns
// true only when the chain ends in Done; a failed exchange or any other result gives false.
bool RunChain(modbus_t* ctx, ChainAction action, const Handler& handle)
{
  std::vector<std::uint8_t> frame;
  while (action.Result == ChainResult::Next) {
    if (!Exchange(ctx, action.Request, frame))
      return false;
    action = handle(action.Step, ResponseFrame{frame.data(), 0, static_cast<int>(frame.size())});
  }
  return action.Result == ChainResult::Done;
}

bool Identify(modbus_t* ctx, DeviceIdentity& identity)
{
  return RunChain(ctx, StartIdentityRead(),
                  [&](int step, const ResponseFrame& answer) { return HandleIdentityResponse(step, answer, identity); });
}

} // namespace

bool LibmodbusDetect(const std::string& port, DeviceIdentity& identity)
{
  const Context ctx = Connect(port);
  return ctx && Identify(ctx.get(), identity);
}

bool LibmodbusRead(const std::string& port, DeviceKind kind)
{
  const Context ctx = Connect(port);
  DeviceIdentity identity;
  TDeviceParams params = DefaultParams(kind);
  if (!ctx || !Identify(ctx.get(), identity) || !TakeIdentity(kind, identity, params))
    return false;
  return RunChain(ctx.get(), StartRead(), [&](int step, const ResponseFrame& answer) {
    return HandleReadResponse(kind, step, answer, params);
  });
}

bool LibmodbusWrite(const std::string& port, DeviceKind kind, const TDeviceParams& params)
{
  const Context ctx = Connect(port);
  DeviceIdentity identity;
  if (!ctx || !Identify(ctx.get(), identity) || !IsAcceptedBy(kind, identity))
    return false;
  // The write carries the connected device's firmware version. The timestamp is taken once before
  // the chain, so every step sees the same value.
  TDeviceParams written = params;
  written.Firmware = identity.FirmwareVersion;
  const std::uint32_t timestamp = DeviceTimestamp();
  return RunChain(ctx.get(), StartWrite(written), [&](int step, const ResponseFrame& answer) {
    return HandleWriteResponse(kind, step, answer, written, identity.DevicePcMode, timestamp);
  });
}
