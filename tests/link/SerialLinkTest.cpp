// The link on a real serial device: a pseudo-terminal whose slave side the link opens while the
// test plays the transmitter on the master side.
#include "ModbusLink.h"
#include "PortList.h"
#include "SerialModbusPort.h"

#include "Crc16.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QThread>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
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

void EnsureApplication()
{
  static int argc = 1;
  static char name[] = "link_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// Runs the event loop until done() holds or guardMs have passed.
bool PumpUntil(const std::function<bool()>& done, int guardMs = 5000)
{
  const QDeadlineTimer deadline(guardMs);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// The transmitter's end of the line.
class PseudoTerminal {
public:
  PseudoTerminal()
  {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ >= 0 && grantpt(fd_) == 0 && unlockpt(fd_) == 0) {
      path_ = ptsname(fd_);
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
  }
  ~PseudoTerminal() { hangUp(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool valid() const { return fd_ >= 0 && !path_.empty(); }
  const std::string& path() const { return path_; }

  // The line settings the port side has set.
  termios settings() const
  {
    termios t{};
    tcgetattr(fd_, &t);
    return t;
  }

  // Collects n bytes sent by the link, running the event loop meanwhile.
  Bytes receive(std::size_t n)
  {
    Bytes got;
    PumpUntil([&] {
      std::uint8_t buffer[512];
      const ssize_t r = ::read(fd_, buffer, sizeof buffer);
      if (r > 0)
        got.insert(got.end(), buffer, buffer + r);
      return got.size() >= n;
    });
    return got;
  }

  void send(const Bytes& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  void hangUp()
  {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
  }

private:
  int fd_ = -1;
  std::string path_;
};

class SerialLinkTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureApplication();
    ASSERT_TRUE(device.valid());
    link.master().SetPortName(device.path());
    QObject::connect(&link, &ModbusLink::portError, [this](const QString& message) { errors << message; });
  }

  PseudoTerminal device;
  // Runs events until the step is 0; at the guard's end forces it to 0 and says so.
  bool WaitUntilIdle(int guardMs)
  {
    if (PumpUntil([this] { return link.ModbusStep == 0; }, guardMs))
      return true;
    link.ModbusStep = 0;
    return false;
  }

  ModbusLink link;
  QStringList errors;
};

TEST_F(SerialLinkTest, RequestGoesOutOnTheLineAndTheAnswerReachesTheHandler)
{
  std::vector<Bytes> answers;
  link.master().SetResponseHandler([this, &answers](const std::uint8_t* frame, int flags, int length) {
    answers.emplace_back(frame, frame + length);
    EXPECT_EQ(flags, 0);
    link.ModbusStep = 0;
  });
  link.ModbusStep = 1;
  ASSERT_TRUE(link.master().SendRequest(kReadHoldingRegisters, ReadHoldingRegistersData(3000, 2)));

  const termios line = device.settings();
  EXPECT_EQ(cfgetospeed(&line), B9600);
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_TRUE(line.c_cflag & CSTOPB);
  EXPECT_FALSE(line.c_cflag & CRTSCTS);
  EXPECT_FALSE(line.c_iflag & (IXON | IXOFF));

  const Bytes request = WithCrc({68, 3, 0x0B, 0xB8, 0x00, 0x02});
  EXPECT_EQ(device.receive(request.size()), request);

  const Bytes answer = WithCrc({68, 3, 4, 0x00, 0x02, 0x01, 0x20});
  device.send(Bytes(answer.begin(), answer.begin() + 3)); // arrives in two parts
  device.send(Bytes(answer.begin() + 3, answer.end()));
  EXPECT_TRUE(WaitUntilIdle(3000));
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_EQ(answers[0], answer);
  EXPECT_TRUE(errors.isEmpty());
}

// A pseudo-terminal forces 8 data bits without parity whatever is asked, so the parity is checked
// on the port's own settings.
TEST_F(SerialLinkTest, PortAsksForEvenParity)
{
  SerialModbusPort port;
  ASSERT_TRUE(port.open(device.path()));
  EXPECT_EQ(port.serialPort().parity(), QSerialPort::EvenParity);
  EXPECT_EQ(port.serialPort().stopBits(), QSerialPort::TwoStop);
  EXPECT_EQ(port.serialPort().flowControl(), QSerialPort::NoFlowControl);
  port.close();
  EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialLinkTest, PortOfferedThroughALinkWorksLikeTheDevice)
{
  const QString linkPath = QDir::tempPath() + "/parmix-link-test-" + QString::number(getpid());
  QFile::remove(linkPath);
  ASSERT_TRUE(QFile::link(QString::fromStdString(device.path()), linkPath));
  AddExtraPort(linkPath);
  EXPECT_TRUE(IsPortPresent(linkPath));

  link.master().SetPortName(linkPath.toStdString());
  link.master().SetResponseHandler(nullptr); // a good answer then ends the step by itself
  link.ModbusStep = 2;
  ASSERT_TRUE(link.master().SendRequest(kWriteSingleRegister, WriteSingleRegisterData(5001, 0xFFFF)));
  const Bytes request = WithCrc({68, 6, 0x13, 0x89, 0xFF, 0xFF});
  EXPECT_EQ(device.receive(request.size()), request);
  device.send(request); // function 6 is answered with an echo
  EXPECT_TRUE(WaitUntilIdle(3000));
  EXPECT_TRUE(errors.isEmpty());
  QFile::remove(linkPath);
}

TEST_F(SerialLinkTest, NonexistentPortGivesAClearErrorAndTheWaitEndsAtItsGuard)
{
  link.master().SetPortName("/dev/parmix-no-such-port");
  link.ModbusStep = 1;
  EXPECT_FALSE(link.master().SendRequest(kReadHoldingRegisters, ReadHoldingRegistersData(3000, 2)));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("/dev/parmix-no-such-port")) << errors[0].toStdString();
  EXPECT_EQ(link.master().lastError().Code, PortErrorCode::CannotOpen);
  EXPECT_EQ(link.master().lastError().Port, "/dev/parmix-no-such-port");
  EXPECT_EQ(link.master().RxState(), ModbusMaster::rsIdle);
  EXPECT_FALSE(WaitUntilIdle(200)); // nothing answers; the guard forces the step to 0
  EXPECT_EQ(link.ModbusStep, 0);
}

TEST_F(SerialLinkTest, DeviceGoneMidTransferGivesAnErrorAndTheProgramGoesOn)
{
  link.master().SetResponseHandler([](const std::uint8_t*, int, int) {});
  ASSERT_TRUE(link.master().SendRequest(kReadHoldingRegisters, ReadHoldingRegistersData(3000, 2)));
  EXPECT_EQ(device.receive(8).size(), 8U);
  device.send({68, 3, 4});
  device.hangUp();

  EXPECT_TRUE(PumpUntil([this] { return !errors.isEmpty(); }));
  ASSERT_FALSE(errors.isEmpty());
  EXPECT_TRUE(errors[0].contains(QString::fromStdString(device.path()))) << errors[0].toStdString();
  EXPECT_EQ(link.master().RxState(), ModbusMaster::rsIdle);

  // Nothing is left running: further events pass without new errors or a crash.
  const qsizetype reported = errors.size();
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(errors.size(), reported);
  // The pseudo-terminal is gone with both its ends: the next request reports that, too.
  EXPECT_FALSE(link.master().SendRequest(kReadHoldingRegisters, ReadHoldingRegistersData(3000, 2)));
  EXPECT_EQ(errors.size(), reported + 1);
}

} // namespace
