// A standard Modbus master (libmodbus) against the emulator: the emulator speaks plain Modbus RTU.
#include "EmulatorThread.h"

#include "device/TransmitterRegisters.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <memory>
#include <modbus.h>

using namespace parmix;
using namespace parmix::emulator;

namespace {

// Closes the serial port before freeing the libmodbus context, so a Context that leaves scope
// releases both the connection and the memory.
struct ContextDeleter {
  void operator()(modbus_t* ctx) const
  {
    modbus_close(ctx);
    modbus_free(ctx);
  }
};
using Context = std::unique_ptr<modbus_t, ContextDeleter>;

// Opens an RTU master on the emulator's slave path at 9600 baud, even parity, 8 data bits and 2
// stop bits, addressing slave 68. On failure it returns an empty Context, so the caller's
// ASSERT_TRUE fails and can print errno.
Context Connect(const std::string& path)
{
  Context ctx(modbus_new_rtu(path.c_str(), 9600, 'E', 8, 2));
  if (!ctx)
    return ctx;
  modbus_set_slave(ctx.get(), 68);
  // If connecting fails, the local ctx is released through ContextDeleter and an empty Context is
  // returned in its place.
  if (modbus_connect(ctx.get()) != 0)
    return Context{};
  return ctx;
}

} // namespace

TEST(EmulatorWithLibmodbus, ReadsWritesAndRefuses)
{
  struct Case { DeviceKind kind; std::uint16_t identity; };
  // Each device kind has its own first identity word; the second word, 0x0020, is expected to be
  // the same for all three.
  for (const Case& c : {Case{DeviceKind::Universal, 0x0002}, Case{DeviceKind::Pt, 0x0202},
                        Case{DeviceKind::Thermocouple, 0x0802}}) {
    SCOPED_TRACE(std::string(TypeNumberOf(c.kind)));
    EmulatorOptions options;
    options.kind = c.kind;
    EmulatorThread emulator(options);
    const Context ctx = Connect(emulator.slavePath());
    ASSERT_TRUE(ctx) << modbus_strerror(errno);

    std::array<std::uint16_t, 2> identity{};
    ASSERT_EQ(modbus_read_registers(ctx.get(), kIdentity.first, kIdentity.count, identity.data()), kIdentity.count) << modbus_strerror(errno);
    EXPECT_EQ(identity, (std::array<std::uint16_t, 2>{c.identity, 0x0020}));

    // Eight registers, matching kTag.count, so that the block write and the read-back cover the
    // whole tag.
    const std::array<std::uint16_t, 8> tag{0x5454, 0x2D31, 0x3031, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020};
    EXPECT_EQ(modbus_write_registers(ctx.get(), kTag.first, kTag.count, tag.data()), kTag.count) << modbus_strerror(errno);
    std::array<std::uint16_t, 8> back{};
    EXPECT_EQ(modbus_read_registers(ctx.get(), kTag.first, kTag.count, back.data()), kTag.count) << modbus_strerror(errno);
    EXPECT_EQ(back, tag);
    // Beyond the echo count, the test checks the emulator's register map to confirm that the
    // finish-write register was really stored.
    EXPECT_EQ(modbus_write_register(ctx.get(), kFinishWrite.first, kFinishWriteValue), 1) << modbus_strerror(errno);
    EXPECT_TRUE(emulator.registers().written(kFinishWrite.first));

    std::uint16_t value = 0;
    // The refusals must come back as Modbus exceptions: libmodbus returns -1 and sets errno to the
    // exception it received.
    EXPECT_EQ(modbus_read_registers(ctx.get(), 4000, 1, &value), -1); // a register the transmitter lacks
    EXPECT_EQ(errno, EMBXILADD);
    EXPECT_EQ(modbus_write_register(ctx.get(), kFinishWrite.first, kFinishWriteValue - 1), -1);
    EXPECT_EQ(errno, EMBXILVAL);
  }
}

TEST(EmulatorWithLibmodbus, SeesTheLineFaults)
{
  EmulatorOptions options;
  // Faults are tied to request numbers. Request 1 gets a bad CRC, request 2 gets no answer (a
  // timeout), and request 3 gets an exception with code 4, which the test expects as EMBXSFAIL.
  options.faults = {Fault::at(FaultKind::BadCrc, 1), Fault::at(FaultKind::Silent, 2),
                    Fault::at(FaultKind::Exception, 3, 4)};
  EmulatorThread emulator(options);
  const Context ctx = Connect(emulator.slavePath());
  ASSERT_TRUE(ctx) << modbus_strerror(errno);
  std::uint16_t value = 0;
  EXPECT_EQ(modbus_read_registers(ctx.get(), kIdentity.first, 1, &value), -1);
  EXPECT_EQ(errno, EMBBADCRC);
  // Discards any bytes left on the line after the corrupt answer, so they cannot be read as part
  // of the next response.
  modbus_flush(ctx.get());
  EXPECT_EQ(modbus_read_registers(ctx.get(), kIdentity.first, 1, &value), -1);
  EXPECT_EQ(errno, ETIMEDOUT);
  EXPECT_EQ(modbus_read_registers(ctx.get(), kIdentity.first, 1, &value), -1);
  EXPECT_EQ(errno, EMBXSFAIL);
  // The fourth request has no fault and reads the default device's first identity word, which
  // equals the Universal word from the test above.
  EXPECT_EQ(modbus_read_registers(ctx.get(), kIdentity.first, 1, &value), 1) << modbus_strerror(errno);
  EXPECT_EQ(value, 0x0002);
}
