#include "modbus/ModbusMaster.h"

#include "Crc16.h"
#include "device/TransmitterRegisters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace parmix;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WithCrc(Bytes frame)
{
  const std::uint16_t crc = Crc16Modbus(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return frame;
}

constexpr std::uint8_t kReadException = kReadHoldingRegisters | kExceptionBit;

// A frame with its CRC: address, function code, the rest.
Bytes Frame(std::uint8_t address, std::uint8_t function, std::span<const std::uint8_t> rest)
{
  Bytes frame{address, function};
  frame.insert(frame.end(), rest.begin(), rest.end());
  return WithCrc(frame);
}

// The answer to a read: the byte count, then the register bytes.
Bytes ReadAnswer(std::uint8_t address, const Bytes& registerBytes)
{
  Bytes rest{static_cast<std::uint8_t>(registerBytes.size())};
  rest.insert(rest.end(), registerBytes.begin(), registerBytes.end());
  return Frame(address, kReadHoldingRegisters, rest);
}

// Start register and count of a block, as a read asks for it and a multiple write's answer confirms it.
Bytes BlockBytes(std::uint16_t first, std::uint16_t count)
{
  const auto data = ReadHoldingRegistersData(first, count);
  return Bytes(data.begin(), data.end());
}
Bytes BlockBytes(RegisterBlock block) { return BlockBytes(block.first, block.count); }

Bytes IdentifyMarkWrite()
{
  const auto data = WriteSingleRegisterData(kIdentifyMark.first, kIdentifyMarkValue);
  return Bytes(data.begin(), data.end());
}

// A multiple write of two registers, the time stamp.
Bytes TimestampWrite()
{
  const std::vector<std::uint16_t> values{0x0102, 0x0304};
  return WriteMultipleRegistersData(kTimestamp.first, values);
}

// Records what the master writes; can refuse to open or to write, like a port that is held by
// another program or whose device was unplugged.
class FakePort : public ModbusPort {
public:
  bool isOpen() const override { return isOpen_; }
  bool open(const std::string& portName) override
  {
    opened.push_back(portName);
    isOpen_ = !failOpen;
    return isOpen_;
  }
  void close() override { isOpen_ = false; }
  bool write(std::span<const std::uint8_t> bytes) override
  {
    if (failWrite)
      return false;
    writes.emplace_back(bytes.begin(), bytes.end());
    return true;
  }
  void purge() override { ++purges; }
  void discardInput() override { ++discards; }
  std::string errorString() const override { return reason; }

  bool isOpen_ = false;
  bool failOpen = false;
  bool failWrite = false;
  std::string reason;
  std::vector<std::string> opened;
  std::vector<Bytes> writes;
  int purges = 0;
  int discards = 0;
};

// A timer that fires only when the test says its interval has passed.
class FakeTimer : public ModbusTimer {
public:
  void start(int ms) override
  {
    active = true;
    interval = ms;
  }
  void stop() override { active = false; }
  bool isActive() const override { return active; }

  bool active = false;
  int interval = 0;
};

class ModbusMasterTest : public ::testing::Test {
protected:
  struct Call {
    Bytes frame;
    int flags;
  };

  void SetUp() override
  {
    master.SetPortName("/dev/ttyUSB0");
    master.SetResponseHandler(Recorder());
    master.SetPortErrorHandler([this](const LinkError& error) { errors.push_back(error); });
  }

  TModbusResponseEvent Recorder()
  {
    return [this](const std::uint8_t* frame, int flags, int length) {
      calls.push_back({Bytes(frame, frame + length), flags});
    };
  }

  bool ReadIdentity() { return master.SendRequest(kReadHoldingRegisters, BlockBytes(kIdentity)); }
  void Receive(const Bytes& bytes) { master.onBytesReceived(bytes); }
  // The timer's interval passes without a further byte.
  void Elapse()
  {
    if (timer.active)
      master.onTimer();
  }
  // The frame arrives, and the silence after it passes unless the master took it at once.
  void Answer(const Bytes& frame)
  {
    Receive(frame);
    if (master.RxState() == ModbusMaster::rsReceiving)
      Elapse();
  }
  void ExpectIdle()
  {
    EXPECT_EQ(master.RxState(), ModbusMaster::rsIdle);
    EXPECT_FALSE(timer.active);
  }

  const Bytes identityRequest = Frame(68, kReadHoldingRegisters, BlockBytes(kIdentity));
  const Bytes identity = ReadAnswer(68, {0x00, 0x02, 0x01, 0x20});

  FakePort port;
  FakeTimer timer;
  int modbusStep = 0;
  ModbusMaster master{port, timer, modbusStep};
  std::vector<Call> calls;
  std::vector<LinkError> errors;
};

TEST_F(ModbusMasterTest, Sends253DataBytesAndRefuses254WithoutStoringThem)
{
  ASSERT_TRUE(master.SendRequest(kWriteMultipleRegisters, Bytes(253, 0x11)));
  ASSERT_EQ(port.writes.size(), 1U);
  EXPECT_EQ(port.writes[0].size(), 257U);
  EXPECT_EQ(port.writes[0][0], 68);
  EXPECT_EQ(port.writes[0][1], kWriteMultipleRegisters);

  EXPECT_FALSE(master.SendRequest(kReadHoldingRegisters, Bytes(254, 0x22)));
  EXPECT_EQ(port.writes.size(), 1U);
  EXPECT_EQ(master.LastRequest().Function, kWriteMultipleRegisters);
  EXPECT_EQ(master.LastRequest().Length, 253);
  EXPECT_EQ(master.ExpectedFunction(), kWriteMultipleRegisters);
  EXPECT_EQ(master.RxState(), ModbusMaster::rsWaiting);
}

TEST_F(ModbusMasterTest, SendingOnAClosedPortOpensItAtAddress68AndAnOpenPortKeepsItsAddress)
{
  ASSERT_TRUE(master.OpenPort(17, true));
  ASSERT_TRUE(ReadIdentity());
  EXPECT_EQ(port.writes.back()[0], 17);
  EXPECT_EQ(port.opened.size(), 1U);

  master.ClosePort();
  ASSERT_TRUE(ReadIdentity());
  EXPECT_EQ(port.opened, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB0"}));
  EXPECT_EQ(master.SlaveAddress(), 68);
  EXPECT_EQ(port.writes.back(), identityRequest);
  EXPECT_EQ(master.RetryCount(), 0);
  EXPECT_EQ(master.RxState(), ModbusMaster::rsWaiting);
  EXPECT_EQ(master.RxBuffer()[0], 0xFF);
  EXPECT_TRUE(timer.active);
  EXPECT_EQ(timer.interval, ModbusMaster::kResponseTimeoutMs);
}

TEST_F(ModbusMasterTest, AnswerSplitOverReceiveEventsIsOneFrame)
{
  const std::vector<std::vector<std::size_t>> splits{{9}, {1, 8}, {4, 4, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}};
  for (const auto& split : splits) {
    calls.clear();
    ASSERT_TRUE(ReadIdentity());
    std::size_t at = 0;
    for (const std::size_t n : split) {
      EXPECT_TRUE(calls.empty());
      Receive(Bytes(identity.begin() + static_cast<long>(at), identity.begin() + static_cast<long>(at + n)));
      at += n;
      if (at < identity.size()) {
        EXPECT_EQ(timer.interval, ModbusMaster::kEndOfFrameMs);
      }
    }
    // Complete with a good CRC: handed on without waiting for the silence.
    ASSERT_EQ(calls.size(), 1U) << split.size() << " parts";
    EXPECT_EQ(calls[0].frame, identity);
    EXPECT_EQ(calls[0].flags, 0);
    ExpectIdle();
  }
}

TEST_F(ModbusMasterTest, PauseInsideAnAnswerEndsTheFrameWhichIsThenResent)
{
  ASSERT_TRUE(ReadIdentity());
  Receive(Bytes(identity.begin(), identity.begin() + 4));
  Elapse();
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(port.writes.size(), 2U);
  EXPECT_EQ(port.writes[1], port.writes[0]);
  EXPECT_EQ(master.RetryCount(), 1);
  Answer(identity);
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].frame, identity);
}

// One row per course of events after a request: T = no answer within the response timeout,
// C = corrupted answer, G = good answer. Timeouts and corrupted answers share the two resends.
TEST_F(ModbusMasterTest, TimeoutsAndCorruptedAnswersShareTwoResends)
{
  struct Case { std::string events; std::size_t sent; bool delivered; };
  const std::vector<Case> cases{
      {"G", 1, true},   {"CG", 2, true},   {"TG", 2, true},    {"CCG", 3, true}, {"TCG", 3, true},
      {"CCCG", 3, false}, {"TTTG", 3, false}, {"TCTG", 3, false},
  };
  Bytes corrupted = identity;
  corrupted[4] ^= 0x40;
  for (const Case& c : cases) {
    port.writes.clear();
    calls.clear();
    modbusStep = 7;
    ASSERT_TRUE(ReadIdentity());
    for (const char e : c.events) {
      if (e == 'T')
        Elapse();
      else
        Answer(e == 'C' ? corrupted : identity);
    }
    EXPECT_EQ(port.writes.size(), c.sent) << c.events;
    for (const Bytes& w : port.writes)
      EXPECT_EQ(w, port.writes[0]) << c.events;
    EXPECT_EQ(calls.size(), c.delivered ? 1U : 0U) << c.events;
    EXPECT_EQ(modbusStep, 7) << c.events;
    Elapse(); // after giving up, the line drains until it is quiet
    ExpectIdle();
  }
}

TEST_F(ModbusMasterTest, UnansweredRequestEndsInSilence)
{
  modbusStep = 4;
  ASSERT_TRUE(ReadIdentity());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(timer.interval, ModbusMaster::kResponseTimeoutMs);
    Elapse();
  }
  EXPECT_EQ(port.writes.size(), 3U);
  EXPECT_EQ(master.RetryCount(), -1); // given up: a late answer restarts nothing
  EXPECT_EQ(master.RxState(), ModbusMaster::rsDraining);
  Elapse();
  ExpectIdle();
  EXPECT_EQ(port.writes.size(), 3U);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(modbusStep, 4);
}

TEST_F(ModbusMasterTest, AnswersWithForeignAddressOtherFunctionOrExceptionReachTheHandlerOnce)
{
  struct Case { std::string name; Bytes answer; int flags; };
  const std::vector<Case> cases{
      {"good", identity, 0},
      {"foreign address", ReadAnswer(17, {0x00, 0x01}), mfWrongAddress},
      {"other function", Frame(68, kWriteSingleRegister, IdentifyMarkWrite()), mfWrongFunction},
      {"exception", Frame(68, kReadException, Bytes{0x02}), mfException},
      {"exception of another function", Frame(68, kWriteMultipleRegisters | kExceptionBit, Bytes{0x02}), mfWrongFunction},
      {"foreign exception", Frame(17, kReadException, Bytes{0x02}), mfWrongAddress | mfException},
  };
  for (const Case& c : cases) {
    port.writes.clear();
    calls.clear();
    ASSERT_TRUE(ReadIdentity());
    Answer(c.answer);
    Elapse();
    ASSERT_EQ(calls.size(), 1U) << c.name;
    EXPECT_EQ(calls[0].flags, c.flags) << c.name;
    EXPECT_EQ(calls[0].frame, c.answer) << c.name;
    EXPECT_EQ(port.writes.size(), 1U) << c.name << ": not re-sent";
    ExpectIdle();
  }
}

TEST_F(ModbusMasterTest, GoodFrameWithoutHandlerEndsTheStepAndACorruptedOneDoesNot)
{
  master.SetResponseHandler(nullptr);
  modbusStep = 3;
  ASSERT_TRUE(ReadIdentity());
  Answer({68, kReadHoldingRegisters, 0, 0}); // a bad CRC
  EXPECT_EQ(modbusStep, 3);
  Answer(Frame(68, kReadException, Bytes{0x02}));
  EXPECT_EQ(modbusStep, 0);
}

TEST_F(ModbusMasterTest, BytesWhileIdleAreDropped)
{
  ASSERT_TRUE(master.OpenPort(68, true));
  EXPECT_TRUE(timer.active);
  modbusStep = 5;
  Receive(identity);
  ExpectIdle();
  Elapse();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(modbusStep, 5);

  // Junk after a delivered answer is dropped as well; the next exchange is unaffected.
  ASSERT_TRUE(ReadIdentity());
  Answer(identity);
  Receive({0x00, 0x44, 0x03});
  ExpectIdle();
  ASSERT_TRUE(ReadIdentity());
  Answer(identity);
  EXPECT_EQ(calls.size(), 2U);
  EXPECT_EQ(port.writes.size(), 2U);
}

TEST_F(ModbusMasterTest, NewRequestReplacesTheOutstandingOne)
{
  ASSERT_TRUE(ReadIdentity());
  Elapse(); // first resend
  ASSERT_TRUE(master.SendRequest(kWriteSingleRegister, IdentifyMarkWrite()));
  EXPECT_EQ(master.RetryCount(), 0);
  EXPECT_EQ(master.ExpectedFunction(), kWriteSingleRegister);

  // The late answer to the first request is checked against the second.
  Answer(identity);
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].flags, mfWrongFunction);

  // A resend repeats the request that replaced the other.
  ASSERT_TRUE(master.SendRequest(kWriteSingleRegister, IdentifyMarkWrite()));
  ASSERT_TRUE(ReadIdentity());
  Elapse();
  EXPECT_EQ(port.writes.back(), identityRequest);
}

TEST_F(ModbusMasterTest, RunsTooShortOrTooLongForTheBufferCountAsCorrupted)
{
  Bytes longest{68, kReadHoldingRegisters};
  longest.resize(ModbusMaster::kRxBufferSize - 2, 0xA5);
  longest = WithCrc(longest);
  Bytes oneTooMany = longest;
  oneTooMany.push_back(0x00);
  // The delivered runs have a good CRC but do not carry the byte count asked for.
  struct Case { std::string name; Bytes run; bool delivered; };
  const std::vector<Case> cases{
      {"one byte", {68}, false},
      {"two bytes", {0xFF, 0xFF}, false},
      {"three bytes", {68, kReadException, 0x02}, false},
      {"four bytes", Frame(68, kReadHoldingRegisters, {}), true},
      {"1024 bytes", longest, true},
      {"1025 bytes, the first 1024 a good frame", oneTooMany, false},
      {"5000 bytes", Bytes(5000, 0x44), false},
  };
  for (const Case& c : cases) {
    port.writes.clear();
    calls.clear();
    ASSERT_TRUE(ReadIdentity());
    Answer(c.run);
    EXPECT_LE(master.RxCount(), ModbusMaster::kRxBufferSize) << c.name;
    EXPECT_EQ(calls.size(), c.delivered ? 1U : 0U) << c.name;
    EXPECT_EQ(port.writes.size(), c.delivered ? 1U : 2U) << c.name << ": corrupted runs are re-sent";
    if (c.delivered) {
      EXPECT_EQ(calls[0].frame, c.run) << c.name;
      EXPECT_EQ(calls[0].flags, mfWrongAnswer) << c.name;
    }
  }
}

TEST_F(ModbusMasterTest, HandlerChainsTheNextRequest)
{
  master.SetResponseHandler([this](const std::uint8_t* frame, int flags, int length) {
    switch (modbusStep) {
    case 1:
      calls.push_back({Bytes(frame, frame + length), flags});
      modbusStep = 2;
      master.SendRequest(kReadHoldingRegisters, BlockBytes(kFirmwareVersion));
      break;
    default:
      modbusStep = 0;
    }
  });
  modbusStep = 1;
  ASSERT_TRUE(ReadIdentity());
  Answer(identity);
  EXPECT_EQ(modbusStep, 2);
  ASSERT_EQ(port.writes.size(), 2U);
  EXPECT_EQ(port.writes[1], Frame(68, kReadHoldingRegisters, BlockBytes(kFirmwareVersion)));
  // The master must not undo the handler's request once the handler returns.
  EXPECT_EQ(master.RxState(), ModbusMaster::rsWaiting);
  EXPECT_EQ(master.ExpectedFunction(), kReadHoldingRegisters);
  EXPECT_EQ(master.RetryCount(), 0);
  EXPECT_TRUE(timer.active);
  EXPECT_EQ(timer.interval, ModbusMaster::kResponseTimeoutMs);
  EXPECT_EQ(master.RxBuffer()[0], 0xFF);
  Answer(ReadAnswer(68, {0x01, 0x23}));
  EXPECT_EQ(modbusStep, 0);
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].frame, identity);
}

TEST_F(ModbusMasterTest, HandlerMayReplaceItselfWhileItRuns)
{
  const std::string tag(200, 'x'); // makes the handler's state live on the heap
  std::string seen;
  master.SetResponseHandler([this, tag, &seen](const std::uint8_t*, int, int) {
    master.SetResponseHandler(Recorder());
    seen = tag;
  });
  ASSERT_TRUE(ReadIdentity());
  Answer(identity);
  EXPECT_EQ(seen, tag);
  ASSERT_TRUE(ReadIdentity());
  Answer(identity);
  EXPECT_EQ(calls.size(), 1U);
}

TEST_F(ModbusMasterTest, PortThatCannotBeOpenedIsReportedAndNothingIsSent)
{
  struct Case { std::string portName; std::string reason; bool tried; PortErrorCode code; };
  const std::vector<Case> cases{
      {"-", "", false, PortErrorCode::NoPortChosen},
      {"", "", false, PortErrorCode::NoPortChosen},
      {"/dev/ttyUSB9", "No such file or directory", true, PortErrorCode::CannotOpen},
      {"/dev/ttyS0", "", true, PortErrorCode::CannotOpen},
  };
  port.failOpen = true;
  for (const Case& c : cases) {
    errors.clear();
    port.opened.clear();
    port.reason = c.reason;
    master.SetPortName(c.portName);
    EXPECT_FALSE(ReadIdentity()) << c.portName;
    EXPECT_EQ(port.opened.size(), c.tried ? 1U : 0U) << c.portName;
    ASSERT_EQ(errors.size(), 1U) << c.portName;
    EXPECT_EQ(errors[0], (LinkError{c.code, c.portName, c.reason})) << c.portName;
    EXPECT_EQ(master.lastError(), errors[0]);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.writes.empty());
    ExpectIdle();
    Elapse();
    EXPECT_TRUE(port.writes.empty());
  }
  port.failOpen = false;
  master.SetPortName("/dev/ttyUSB0");
  EXPECT_TRUE(master.OpenPort(68, true));
  EXPECT_TRUE(master.lastError().empty());
}

TEST_F(ModbusMasterTest, FailedWriteIsReportedAndTheNextRequestReopensThePort)
{
  port.reason = "Resource temporarily unavailable";
  ASSERT_TRUE(ReadIdentity());
  port.failWrite = true;
  Elapse(); // the resend finds the device gone
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_EQ(errors[0], (LinkError{PortErrorCode::WriteFailed, "/dev/ttyUSB0", "Resource temporarily unavailable"}));
  EXPECT_FALSE(port.isOpen());
  ExpectIdle();

  EXPECT_FALSE(ReadIdentity());
  EXPECT_EQ(errors.size(), 2U);
  ExpectIdle();

  port.failWrite = false; // plugged in again
  ASSERT_TRUE(ReadIdentity());
  Answer(identity);
  EXPECT_EQ(calls.size(), 1U);
  EXPECT_EQ(port.opened.size(), 3U);
}

TEST_F(ModbusMasterTest, PortBreakingDownMidTransferIsReported)
{
  ASSERT_TRUE(ReadIdentity());
  Receive(Bytes(identity.begin(), identity.begin() + 3));
  master.onPortFailure(PortErrorCode::PortVanished, "No such device");
  EXPECT_EQ(errors, (std::vector<LinkError>{{PortErrorCode::PortVanished, "/dev/ttyUSB0", "No such device"}}));
  EXPECT_EQ(master.lastError(), errors[0]);
  EXPECT_FALSE(port.isOpen());
  ExpectIdle();
  Receive(Bytes(identity.begin() + 3, identity.end()));
  Elapse();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(port.writes.size(), 1U);
}

TEST_F(ModbusMasterTest, ClosePortStopsTheTimerClearsTheHandlerAndPurges)
{
  ASSERT_TRUE(ReadIdentity());
  master.ClosePort();
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(port.purges, 1);
  EXPECT_FALSE(master.HasResponseHandler());
  ExpectIdle();
}

TEST_F(ModbusMasterTest, TimerDoesNothingWhileThePortIsClosed)
{
  ASSERT_TRUE(ReadIdentity());
  port.isOpen_ = false; // closed behind the master's back
  Elapse();
  EXPECT_EQ(port.writes.size(), 1U);
  EXPECT_EQ(master.RxState(), ModbusMaster::rsWaiting);
}

TEST_F(ModbusMasterTest, ReopeningAllowsNoResendUntilTheNextRequest)
{
  EXPECT_FALSE(master.ResendRequest()); // nothing to repeat yet
  ASSERT_TRUE(ReadIdentity());
  ASSERT_TRUE(master.OpenPort(68, true)); // already open: stays open, goes idle
  EXPECT_EQ(port.opened.size(), 1U);
  EXPECT_EQ(master.RetryCount(), -1);
  EXPECT_EQ(master.RetryLimit(), 2);
  EXPECT_EQ(timer.interval, ModbusMaster::kResponseTimeoutMs);
  Elapse(); // idle: the timer just stops
  ExpectIdle();

  ASSERT_TRUE(master.ResendRequest());
  EXPECT_EQ(master.RetryCount(), -1);
  EXPECT_EQ(port.writes.size(), 2U);
  Elapse(); // no answer, and no resend allowed
  EXPECT_EQ(port.writes.size(), 2U);
  ExpectIdle();
}

TEST_F(ModbusMasterTest, PortOpenedWithoutReceiveNotificationDeliversNothing)
{
  ASSERT_TRUE(master.OpenPort(68, false));
  EXPECT_FALSE(master.RxEventEnabled());
  ASSERT_TRUE(ReadIdentity());
  Receive(identity);
  Elapse();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(port.writes.size(), 2U); // taken for no answer

  // The notification follows the handler, but the port takes it only when it is opened again.
  master.ClosePort();
  master.SetResponseHandler(Recorder());
  EXPECT_TRUE(master.RxEventEnabled());
  ASSERT_TRUE(ReadIdentity());
  Answer(identity);
  EXPECT_EQ(calls.size(), 1U);
}

} // namespace

// An answer whose length its bytes tell is handed on as soon as it is complete with a good CRC;
// anything else waits for the 25 ms silence, as before.
TEST_F(ModbusMasterTest, CompleteAnswersAreHandedOnWithoutWaitingForSilence)
{
  struct Case {
    const char* name;
    std::uint8_t function;
    Bytes requestData;
    Bytes answer;
    int flags;
  };
  const std::vector<Case> cases{
      {"read", kReadHoldingRegisters, BlockBytes(kIdentity), identity, 0},
      {"write one", kWriteSingleRegister, IdentifyMarkWrite(), Frame(68, kWriteSingleRegister, IdentifyMarkWrite()), 0},
      {"write several", kWriteMultipleRegisters, TimestampWrite(), Frame(68, kWriteMultipleRegisters, BlockBytes(kTimestamp)), 0},
      {"exception", kReadHoldingRegisters, BlockBytes(kPcMode), Frame(68, kReadException, Bytes{0x02}), mfException},
  };
  for (const Case& c : cases) {
    calls.clear();
    ASSERT_TRUE(master.SendRequest(c.function, c.requestData)) << c.name;
    Receive(c.answer);
    ASSERT_EQ(calls.size(), 1U) << c.name;
    EXPECT_EQ(calls[0].frame, c.answer) << c.name;
    EXPECT_EQ(calls[0].flags, c.flags) << c.name;
    ExpectIdle();
  }
}

TEST_F(ModbusMasterTest, AnythingButACompleteGoodAnswerWaitsForTheSilence)
{
  const Bytes garbage{0xA5, 0x5A, 0xC3};
  Bytes badCrc = identity;
  badCrc[badCrc.size() - 2] ^= 0xFF;
  Bytes foreign = ReadAnswer(17, {0x00, 0x02, 0x01, 0x20});
  struct Case {
    const char* name;
    Bytes bytes;
    bool resent;    // a corrupted frame is sent again after the silence
    int flagsAfter; // else: delivered after the silence with these flags
  };
  const std::vector<Case> cases{
      {"too short", Bytes(identity.begin(), identity.end() - 1), true, 0},
      {"bad CRC", badCrc, true, 0},
      {"garbage before", [&] { Bytes b = garbage; b.insert(b.end(), identity.begin(), identity.end()); return b; }(), true, 0},
      {"other slave", foreign, false, mfWrongAddress},
  };
  for (const Case& c : cases) {
    calls.clear();
    port.writes.clear();
    ASSERT_TRUE(ReadIdentity()) << c.name;
    Receive(c.bytes);
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_TRUE(timer.active) << c.name;
    EXPECT_EQ(timer.interval, ModbusMaster::kEndOfFrameMs) << c.name;
    Elapse();
    if (c.resent) {
      EXPECT_TRUE(calls.empty()) << c.name;
      EXPECT_EQ(port.writes.size(), 2U) << c.name;
      Answer(identity);
      ASSERT_EQ(calls.size(), 1U) << c.name;
      EXPECT_EQ(calls[0].frame, identity) << c.name;
      EXPECT_EQ(master.RxState(), ModbusMaster::rsDraining) << c.name; // the first send's answer may follow
      Elapse();
      ExpectIdle();
    } else {
      ASSERT_EQ(calls.size(), 1U) << c.name;
      EXPECT_EQ(calls[0].flags, c.flagsAfter) << c.name;
      EXPECT_EQ(port.writes.size(), 1U) << c.name;
    }
  }
}

TEST_F(ModbusMasterTest, SplitAnswerWithinTheGapIsOneFrameAndJunkBehindIsDropped)
{
  ASSERT_TRUE(ReadIdentity());
  Receive(Bytes(identity.begin(), identity.begin() + 4));
  EXPECT_TRUE(calls.empty());
  Bytes rest(identity.begin() + 4, identity.end());
  rest.insert(rest.end(), {0xA5, 0x5A, 0xC3});
  Receive(rest);
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].frame, identity);
  ExpectIdle();
  Elapse();
  EXPECT_EQ(calls.size(), 1U);
  // Stale bytes are dropped before each request, so none can start the next answer.
  const int discards = port.discards;
  ASSERT_TRUE(ReadIdentity());
  EXPECT_EQ(port.discards, discards + 1);
}

TEST_F(ModbusMasterTest, AnswersThatDoNotFitTheirRequestAreFlagged)
{
  struct Case {
    const char* name;
    std::uint8_t function;
    Bytes requestData;
    Bytes answer;
    int flags;
  };
  const std::vector<Case> cases{
      {"read, other count", kReadHoldingRegisters, BlockBytes(kIdentity), ReadAnswer(68, {0x00, 0x02}), mfWrongAnswer},
      {"read, right count", kReadHoldingRegisters, BlockBytes(kFirmwareVersion), ReadAnswer(68, {0x00, 0x02}), 0},
      {"write one, other value", kWriteSingleRegister, IdentifyMarkWrite(),
       Frame(68, kWriteSingleRegister, WriteSingleRegisterData(kIdentifyMark.first, kFinishWriteValue)), mfWrongAnswer},
      {"write one, other register", kWriteSingleRegister, IdentifyMarkWrite(),
       Frame(68, kWriteSingleRegister, WriteSingleRegisterData(kFinishWrite.first, kIdentifyMarkValue)), mfWrongAnswer},
      {"write several, other count", kWriteMultipleRegisters, TimestampWrite(),
       Frame(68, kWriteMultipleRegisters, BlockBytes(kTimestamp.first, kTimestamp.count - 1)), mfWrongAnswer},
      {"write several, other start", kWriteMultipleRegisters, TimestampWrite(),
       Frame(68, kWriteMultipleRegisters, BlockBytes(kTimestamp.first + 1, kTimestamp.count)), mfWrongAnswer},
  };
  for (const Case& c : cases) {
    calls.clear();
    ASSERT_TRUE(master.SendRequest(c.function, c.requestData)) << c.name;
    Answer(c.answer);
    ASSERT_EQ(calls.size(), 1U) << c.name;
    EXPECT_EQ(calls[0].flags, c.flags) << c.name;
  }
}

TEST_F(ModbusMasterTest, GivingUpIsToldOnceAfterTheLastSend)
{
  int giveUps = 0;
  master.SetGiveUpHandler([&] { ++giveUps; });
  ASSERT_TRUE(ReadIdentity());
  Elapse(); // first resend
  Elapse(); // second resend
  EXPECT_EQ(giveUps, 0);
  Elapse();
  EXPECT_EQ(giveUps, 1);
  EXPECT_EQ(port.writes.size(), 3U);
  Answer(identity); // too late: nobody waits for it any more
  Elapse();
  EXPECT_EQ(giveUps, 1);

  Bytes badCrc = identity;
  badCrc.back() ^= 0x01;
  ASSERT_TRUE(ReadIdentity());
  for (int send = 0; send < 3; ++send)
    Answer(badCrc);
  EXPECT_EQ(giveUps, 2);
  EXPECT_EQ(port.writes.size(), 6U);
}

TEST_F(ModbusMasterTest, AbandonedRequestIsNotResent)
{
  ASSERT_TRUE(ReadIdentity());
  master.Abandon();
  EXPECT_EQ(master.RxState(), ModbusMaster::rsDraining); // its answer may still come
  Elapse();
  ExpectIdle();
  Answer(identity);
  EXPECT_EQ(port.writes.size(), 1U);
  EXPECT_TRUE(calls.empty());
}

// Answers carry no request number: the late answer to the read of the output percent has the shape of
// the identity's. Whatever way the master let go of a request, the bytes that come before the next
// one are discarded, and the next request goes out only on a quiet line.
TEST_F(ModbusMasterTest, ALateAnswerNeverAnswersTheNextRequest)
{
  const Bytes lateOutput = ReadAnswer(68, {0x42, 0x48, 0x00, 0x00}); // 50 %
  const Bytes stale = ReadAnswer(68, {0x00, 0x07});
  struct Case {
    const char* name;
    std::function<void()> letGo;
  };
  const std::vector<Case> cases{
      {"given up after the last resend", [this] { Elapse(); Elapse(); Elapse(); }},
      {"abandoned while waiting", [this] { master.Abandon(); }},
      {"abandoned after a stale answer", [this, &stale] { Answer(stale); master.Abandon(); }},
      {"abandoned within a resend", [this] { Elapse(); master.Abandon(); }},
  };
  for (const Case& c : cases) {
    port.writes.clear();
    calls.clear();
    ASSERT_TRUE(master.SendRequest(kReadHoldingRegisters, BlockBytes(kOutputPercent))) << c.name;
    const int discards = port.discards;
    c.letGo();
    EXPECT_GT(port.discards, discards) << c.name << ": what the port holds is discarded";
    const std::size_t sentBefore = port.writes.size();
    calls.clear();

    ASSERT_TRUE(ReadIdentity()) << c.name;
    EXPECT_EQ(port.writes.size(), sentBefore) << c.name << ": the identity read waits for a quiet line";
    EXPECT_EQ(timer.interval, ModbusMaster::kQuietLineMs) << c.name;
    // The late answer comes in two bursts: each restarts the quiet time, and both are dropped.
    Receive(Bytes(lateOutput.begin(), lateOutput.begin() + 3));
    EXPECT_EQ(master.RxState(), ModbusMaster::rsDraining) << c.name;
    Receive(Bytes(lateOutput.begin() + 3, lateOutput.end()));
    EXPECT_EQ(port.writes.size(), sentBefore) << c.name;
    Elapse(); // the line is quiet
    ASSERT_EQ(port.writes.size(), sentBefore + 1) << c.name;
    EXPECT_EQ(port.writes.back(), identityRequest) << c.name;
    EXPECT_EQ(master.RxState(), ModbusMaster::rsWaiting) << c.name;

    Answer(identity);
    ASSERT_EQ(calls.size(), 1U) << c.name;
    EXPECT_EQ(calls[0].frame, identity) << c.name;
    EXPECT_EQ(calls[0].flags, 0) << c.name;
    ExpectIdle();
  }
}

TEST_F(ModbusMasterTest, AfterItsOwnAnswerTheNextRequestGoesOutAtOnce)
{
  const Bytes exception = Frame(68, kReadException, Bytes{0x02});
  for (const Bytes& answer : {identity, exception}) {
    ASSERT_TRUE(ReadIdentity());
    Answer(answer);
    master.Abandon(); // the operation ends on the answer
    ExpectIdle();
    const std::size_t sent = port.writes.size();
    ASSERT_TRUE(ReadIdentity());
    EXPECT_EQ(port.writes.size(), sent + 1);
    Answer(identity);
  }
}

TEST_F(ModbusMasterTest, AbandoningDropsARequestThatWaitsForTheQuietLine)
{
  ASSERT_TRUE(ReadIdentity());
  master.Abandon();
  ASSERT_TRUE(master.SendRequest(kWriteSingleRegister, IdentifyMarkWrite()));
  EXPECT_TRUE(master.SendPending());
  master.Abandon();
  EXPECT_FALSE(master.SendPending());
  Elapse();
  ExpectIdle();
  EXPECT_EQ(port.writes.size(), 1U);
}

// A resent request takes whichever send's answer comes first; the line then drains, so the answer to
// the other send never answers the next request, even one of the same shape.
TEST_F(ModbusMasterTest, AResentRequestTakesTheFirstAnswerAndASecondOneNeverAnswersTheNextRequest)
{
  ASSERT_TRUE(ReadIdentity());
  Elapse(); // no answer within the timeout: resent
  ASSERT_EQ(port.writes.size(), 2U);
  Answer(identity); // the late answer to the first send
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].flags, 0);
  ASSERT_TRUE(ReadIdentity()); // the next request waits for the quiet line
  EXPECT_EQ(port.writes.size(), 2U);
  Receive(identity); // the answer to the resend, dropped
  Elapse();
  EXPECT_EQ(port.writes.size(), 3U);
  EXPECT_EQ(calls.size(), 1U);
  Answer(identity);
  EXPECT_EQ(calls.size(), 2U);
}

// A frame the handler finds foreign is not the request's answer: the master waits on for the real
// one, and resends on the timeout within the same budget.
TEST_F(ModbusMasterTest, KeepWaitingAfterAForeignFrameStillTakesTheOwnAnswerOrResends)
{
  master.SetResponseHandler([this](const std::uint8_t* frame, int flags, int length) {
    calls.push_back({Bytes(frame, frame + length), flags});
    if (flags & (mfWrongAddress | mfWrongFunction | mfWrongAnswer))
      master.KeepWaiting();
  });
  ASSERT_TRUE(ReadIdentity());
  Answer(ReadAnswer(17, {0x00, 0x02, 0x01, 0x20}));
  EXPECT_EQ(master.RxState(), ModbusMaster::rsWaiting);
  EXPECT_EQ(timer.interval, ModbusMaster::kResponseTimeoutMs);
  Answer(identity);
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_EQ(calls[1].flags, 0);
  ExpectIdle();

  calls.clear();
  port.writes.clear();
  ASSERT_TRUE(ReadIdentity());
  for (int send = 1; send <= 3; ++send) {
    Answer(ReadAnswer(17, {0x00, 0x02, 0x01, 0x20}));
    Elapse(); // its own answer never comes
  }
  EXPECT_EQ(port.writes.size(), 3U); // one send, two resends, as without foreign frames
  EXPECT_EQ(master.RetryCount(), -1);
}
