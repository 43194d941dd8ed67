// The link on a real serial device: a pseudo-terminal whose slave side the link opens while the
// test plays the transmitter on the master side.
#include "ModbusLink.h"
#include "PortList.h"
#include "SerialModbusPort.h"

#include "Crc16.h"
#include "device/TransmitterRegisters.h"
#include "session/DeviceOperations.h"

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
#include <optional>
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

// The request as it goes out on the line to the transmitter at address 68.
Bytes OnTheLine(const ModbusRequest& request)
{
  Bytes frame{68, request.Function};
  frame.insert(frame.end(), request.Data.begin(), request.Data.end());
  return WithCrc(frame);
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
  ~PseudoTerminal()
  {
    if (fd_ >= 0)
      ::close(fd_);
    if (numberHolder_ >= 0)
      ::close(numberHolder_);
  }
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

  // The transmitter's end goes, as an unplugged device: the path vanishes. A descriptor of the
  // port's end is kept meanwhile, so no other pseudo-terminal (of a test running beside this one)
  // takes over the number and with it the path.
  void hangUp()
  {
    if (fd_ < 0)
      return;
    if (numberHolder_ < 0)
      numberHolder_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ::close(fd_);
    fd_ = -1;
  }

private:
  int fd_ = -1;
  int numberHolder_ = -1;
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

  // Starts one request through the session, as a device operation does; its answers go to
  // `answers`, and the operation's end to `end`.
  void Start(ModbusRequest request)
  {
    ASSERT_TRUE(link.session().Start(MakeChainOperation(
        ChainAction::Send(1, std::move(request)),
        [this](int step, const ResponseFrame& answer) {
          EXPECT_EQ(step, 1);
          answers.emplace_back(answer.Frame, answer.Frame + answer.Length);
          return answer.IsRegularAnswer() ? ChainAction::Finish() : ChainAction::Fail();
        },
        [this](OperationEnd how, ChainResult result) { end = {how, result}; })));
  }
  // Runs events until the operation has ended and the session is idle.
  bool WaitForTheEnd(int guardMs)
  {
    return PumpUntil([this] { return end.has_value() && !link.session().Busy(); }, guardMs);
  }

  PseudoTerminal device;
  ModbusLink link;
  QStringList errors;
  std::vector<Bytes> answers;
  std::optional<std::pair<OperationEnd, ChainResult>> end;
};

const std::pair<OperationEnd, ChainResult> kDone{OperationEnd::Completed, ChainResult::Done};
const std::pair<OperationEnd, ChainResult> kPortFailed{OperationEnd::PortFailed, ChainResult::Failed};

TEST_F(SerialLinkTest, RequestGoesOutOnTheLineAndTheAnswerReachesTheOperation)
{
  Start(ReadRegisters(kIdentity));
  EXPECT_EQ(link.session().ModbusStep(), 1); // the session's step while its request is out

  const termios line = device.settings();
  EXPECT_EQ(cfgetospeed(&line), B9600);
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_TRUE(line.c_cflag & CSTOPB);
  EXPECT_FALSE(line.c_cflag & CRTSCTS);
  EXPECT_FALSE(line.c_iflag & (IXON | IXOFF));

  const Bytes request = OnTheLine(ReadRegisters(kIdentity));
  EXPECT_EQ(device.receive(request.size()), request);

  const Bytes answer = WithCrc({68, kReadHoldingRegisters, 4, 0x00, 0x02, 0x01, 0x20});
  device.send(Bytes(answer.begin(), answer.begin() + 3)); // arrives in two parts
  device.send(Bytes(answer.begin() + 3, answer.end()));
  ASSERT_TRUE(WaitForTheEnd(3000));
  EXPECT_EQ(end, kDone);
  EXPECT_EQ(link.session().ModbusStep(), 0);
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
  Start(WriteRegister(kIdentifyMark, kIdentifyMarkValue));
  const Bytes request = OnTheLine(WriteRegister(kIdentifyMark, kIdentifyMarkValue));
  EXPECT_EQ(device.receive(request.size()), request);
  device.send(request); // a single write is answered with an echo
  ASSERT_TRUE(WaitForTheEnd(3000));
  EXPECT_EQ(end, kDone);
  EXPECT_EQ(link.session().ModbusStep(), 0);
  EXPECT_TRUE(errors.isEmpty());
  QFile::remove(linkPath);
}

// Nothing can answer: the operation ends before Start returns, so nothing waits for an answer.
TEST_F(SerialLinkTest, NonexistentPortGivesAClearErrorAndTheOperationEndsAtOnce)
{
  // A name of this process's own: a port that another one tries to open at the same time is busy.
  const std::string missing = "/dev/parmix-no-such-port-" + std::to_string(getpid());
  link.master().SetPortName(missing);
  Start(ReadRegisters(kIdentity));
  EXPECT_EQ(end, kPortFailed);
  EXPECT_FALSE(link.session().Busy());
  EXPECT_EQ(link.session().ModbusStep(), 0);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(QString::fromStdString(missing))) << errors[0].toStdString();
  EXPECT_EQ(link.master().lastError().Code, PortErrorCode::NotFound);
  EXPECT_EQ(link.master().lastError().Port, missing);
  EXPECT_EQ(link.master().RxState(), ModbusMaster::rsIdle);
  EXPECT_TRUE(answers.empty());
}

// Names that are no usable port each fail at once with their own reason: a folder, a plain file, a
// device that is no serial port, a port another program holds.
TEST_F(SerialLinkTest, EachUnusablePortFailsAtOnceWithItsReason)
{
  const QString folder = QDir::tempPath();
  const QString plainFile = QDir::temp().filePath(QStringLiteral("parmix-not-a-port-%1").arg(getpid()));
  {
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  SerialModbusPort holder; // another program's hold on the port
  ASSERT_TRUE(holder.open(device.path()));
  struct Case {
    std::string port;
    PortErrorCode code;
  };
  for (const Case& c : std::vector<Case>{{folder.toStdString(), PortErrorCode::NotAPort},
                                         {plainFile.toStdString(), PortErrorCode::NotAPort},
                                         {"/dev/null", PortErrorCode::NotAPort},
                                         {device.path(), PortErrorCode::InUse}}) {
    end.reset();
    errors.clear();
    link.master().SetPortName(c.port);
    Start(ReadRegisters(kIdentity));
    EXPECT_EQ(end, kPortFailed) << c.port;
    EXPECT_EQ(link.master().lastError().Code, c.code) << c.port << ": " << link.master().lastError().Reason;
    ASSERT_EQ(errors.size(), 1) << c.port;
    EXPECT_TRUE(errors[0].contains(QString::fromStdString(c.port))) << errors[0].toStdString();
  }
  QFile::remove(plainFile);
}

TEST_F(SerialLinkTest, DeviceGoneMidTransferGivesAnErrorAndTheProgramGoesOn)
{
  Start(ReadRegisters(kIdentity));
  EXPECT_EQ(device.receive(8).size(), 8U);
  device.send({68, kReadHoldingRegisters, 4}); // the answer breaks off
  device.hangUp();

  EXPECT_TRUE(PumpUntil([this] { return !errors.isEmpty(); }));
  ASSERT_FALSE(errors.isEmpty());
  EXPECT_TRUE(errors[0].contains(QString::fromStdString(device.path()))) << errors[0].toStdString();
  EXPECT_EQ(link.master().RxState(), ModbusMaster::rsIdle);
  EXPECT_EQ(end, kPortFailed); // the operation ends with the port, not at a guard
  EXPECT_FALSE(link.session().Busy());

  // Nothing is left running: further events pass without new errors or a crash.
  const qsizetype reported = errors.size();
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(errors.size(), reported);
  // The pseudo-terminal is gone with both its ends: the next operation reports that, too.
  end.reset();
  Start(ReadRegisters(kIdentity));
  EXPECT_EQ(end, kPortFailed);
  EXPECT_EQ(errors.size(), reported + 1);
  EXPECT_TRUE(answers.empty());
}

} // namespace
