// Our master (the program's link: QSerialPort, Qt timers, the core state machine) talks to a
// libmodbus RTU server at address 68.
#include "PtyBridge.h"

#include "ModbusLink.h"
#include "PortList.h"
#include "device/ModbusRequest.h"
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"
#include "modbus/ModbusFlags.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <modbus.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace parmix;

namespace {

// A libmodbus RTU server with 100 holding registers from the PC settings on (register n holds
// 0x1000 + n), none of the identity.
constexpr std::uint16_t kServerFirst = kPcSettings.sensor.first;

// A libmodbus RTU server on one end of the pty bridge, running in a thread of its own. The
// constructor fills the map and opens the port before starting that thread. The destructor stops
// and joins the thread before it closes and frees the context and the map.
class LibmodbusServer {
public:
  explicit LibmodbusServer(const std::string& path)
  {
    // The line settings of the server's own end: 9600 baud, even parity, 8 data bits, 2 stop bits.
    ctx_ = modbus_new_rtu(path.c_str(), 9600, 'E', 8, 2);
    modbus_set_slave(ctx_, 68);
    // Only holding registers, 100 of them from kServerFirst on. A read outside them is refused by
    // libmodbus with an illegal-data-address exception.
    mapping_ = modbus_mapping_new_start_address(0, 0, 0, 0, kServerFirst, 100, 0, 0);
    for (int i = 0; i < 100; ++i)
      mapping_->tab_registers[i] = static_cast<std::uint16_t>(0x1000 + i);
    // The server thread starts only after the connect succeeded. A failed open throws before there
    // is any thread to join.
    if (modbus_connect(ctx_) != 0)
      throw std::runtime_error("libmodbus cannot open the port");
    // With a 50 ms wait for each request, serve looks at stop_ at least every 50 ms, so the join
    // in the destructor returns soon.
    modbus_set_indication_timeout(ctx_, 0, 50000);
    thread_ = std::thread([this] { serve(); });
  }
  ~LibmodbusServer()
  {
    stop_ = true;
    thread_.join();
    modbus_close(ctx_);
    modbus_mapping_free(mapping_);
    modbus_free(ctx_);
  }
  // Takes a Modbus address, not an index, and expects one of the 100 mapped addresses.
  std::uint16_t reg(int address) const { return mapping_->tab_registers[address - kServerFirst]; }

private:
  void serve()
  {
    std::vector<std::uint8_t> query(MODBUS_RTU_MAX_ADU_LENGTH);
    while (!stop_) {
      const int n = modbus_receive(ctx_, query.data());
      // Only a positive length is a received request. A timeout or an ignored frame just loops
      // back to the stop check.
      if (n > 0)
        modbus_reply(ctx_, query.data(), n, mapping_);
    }
  }

  modbus_t* ctx_ = nullptr;
  modbus_mapping_t* mapping_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct Answer {
  std::vector<std::uint8_t> Frame;
  // Stays -1 until the handler runs, so a timed-out exchange fails against the expected 0 or
  // exception flag.
  int Flags = -1;
};

class Crosscheck : public ::testing::Test {
protected:
  // Member order matters. The bridge makes both paths before the server opens pathA, and
  // destruction runs in reverse, so link and server are gone before the bridge closes its
  // terminals.
  PtyBridge bridge;
  LibmodbusServer server{bridge.pathA()};
  ModbusLink link;

  void SetUp() override
  {
    AddExtraPort(QString::fromStdString(bridge.pathB()));
    link.master().SetPortName(bridge.pathB());
    // 68 is the server's slave address.
    ASSERT_TRUE(link.master().OpenPort(68, true)) << link.master().lastError().Reason;
  }

  // Sends one request and waits for the handler (at most 3 s).
  Answer Exchange(const ModbusRequest& request)
  {
    Answer answer;
    bool done = false;
    // The handler captures locals by reference. It is cleared before returning so that a late
    // answer cannot write into a finished frame.
    link.master().SetResponseHandler([&](const std::uint8_t* frame, int flags, int length) {
      answer.Frame.assign(frame, frame + length);
      answer.Flags = flags;
      done = true;
    });
    EXPECT_TRUE(link.master().SendRequest(request.Function, request.Data));
    QElapsedTimer waited;
    waited.start();
    // Serial port and timers deliver the answer through the Qt event loop, so the loop is run in
    // rounds of up to 20 ms, for 3 s in all.
    while (!done && waited.elapsed() < 3000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    link.master().SetResponseHandler({});
    return answer;
  }
};

} // namespace

TEST_F(Crosscheck, ReadHoldingRegisters)
{
  // The server holds 0x1000 + n at map index n, so the four registers read back as 0x1007 to
  // 0x100A: 8 data bytes.
  const Answer a = Exchange(ReadRegisters(kPcSettings.coldJunction)); // the 8th to the 11th register of the map
  ASSERT_EQ(a.Flags, 0);
  const std::vector<std::uint8_t> expected{68, kReadHoldingRegisters, 8, 0x10, 0x07, 0x10, 0x08, 0x10, 0x09, 0x10, 0x0A};
  // The two extra bytes are the CRC, which std::equal leaves unchecked.
  ASSERT_EQ(a.Frame.size(), expected.size() + 2);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), a.Frame.begin()));
}

TEST_F(Crosscheck, WriteSingleAndMultipleRegisters)
{
  const Answer single = Exchange(WriteRegister(kTag, 0xBEEF));
  EXPECT_EQ(single.Flags, 0);
  EXPECT_EQ(server.reg(kTag.first), 0xBEEF);
  // Six bytes are three registers, 0x1234, 0x5678 and 0x9ABC. The first and the last are checked
  // at rangeEnd and rangeAux.
  const std::vector<std::uint8_t> values{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
  const Answer multiple = Exchange(WriteRegisters(kPcSettings.rangeEnd.first, values));
  EXPECT_EQ(multiple.Flags, 0);
  EXPECT_EQ(multiple.Frame[1], kWriteMultipleRegisters);
  EXPECT_EQ(server.reg(kPcSettings.rangeEnd.first), 0x1234);
  EXPECT_EQ(server.reg(kPcSettings.rangeAux.first), 0x9ABC);
}

TEST_F(Crosscheck, ExceptionReachesTheHandlerWithItsFlag)
{
  // The identity block lies outside the server's map, so the answer is an exception with code 2.
  const Answer a = Exchange(ReadRegisters(kIdentity)); // outside the server's map
  EXPECT_EQ(a.Flags, mfException);
  ASSERT_GE(a.Frame.size(), 3U);
  EXPECT_EQ(a.Frame[1], kReadHoldingRegisters | kExceptionBit);
  EXPECT_EQ(a.Frame[2], MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
}

int main(int argc, char** argv)
{
  // Lets Qt start without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
