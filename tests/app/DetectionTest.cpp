// DetectDevice and AutoSelectDevice of the selection window against the emulated
// transmitters on pseudo-terminals, and the automatic selection at start.
#include "ShellTestSupport.h"

#include "EmulatorThread.h"
#include "ModbusForm.h"
#include "PortList.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace parmix;
using namespace parmix::test;
using parmix::emulator::EmulatorOptions;
using parmix::emulator::EmulatorThread;

namespace {

class DetectionTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ClearStore();
    Store().setValue(QStringLiteral("StartInfo"), 0);
  }
};

std::unique_ptr<EmulatorThread> Device(DeviceKind kind, bool special = false)
{
  EmulatorOptions options;
  options.kind = kind;
  options.special = special;
  auto device = std::make_unique<EmulatorThread>(options);
  AddExtraPort(QString::fromStdString(device->slavePath()));
  return device;
}

QString PortOf(const EmulatorThread& device) { return QString::fromStdString(device.slavePath()); }

QStringList SelectedCaptions(const TCoreForm& core)
{
  QStringList captions;
  for (const QListWidgetItem* item : core.ListView1->selectedItems())
    captions << item->text();
  return captions;
}

// A line with nobody on the other end: the master side of a pseudo-terminal that never answers.
class SilentLine {
public:
  SilentLine()
  {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ >= 0 && grantpt(fd_) == 0 && unlockpt(fd_) == 0)
      path_ = QString::fromLocal8Bit(ptsname(fd_));
  }
  ~SilentLine()
  {
    if (fd_ >= 0)
      ::close(fd_);
  }
  SilentLine(const SilentLine&) = delete;
  SilentLine& operator=(const SilentLine&) = delete;
  const QString& path() const { return path_; }

private:
  int fd_ = -1;
  QString path_;
};

} // namespace

TEST_F(DetectionTest, AutoSelectDeviceSelectsTheKindOfTheAttachedDevice)
{
  const std::pair<DeviceKind, const char*> kinds[] = {
      {DeviceKind::Universal, "VEXA-K730-Uni"}, {DeviceKind::Pt, "VEXA-K732-Pt"}, {DeviceKind::Thermocouple, "VEXA-K738-TC"}};
  for (const auto& [kind, model] : kinds) {
    ClearStore();
    const auto device = Device(kind);
    Shell shell;
    shell.state.SetPortName(PortOf(*device));
    ASSERT_FALSE(shell.state.ComConfirmed);
    EXPECT_TRUE(shell.core->AutoSelectDevice()) << model;
    EXPECT_EQ(SelectedCaptions(*shell.core), QStringList{QLatin1String(model)});
    EXPECT_TRUE(shell.core->ButtonStart->isEnabled());
    // The device answered: ComConfirmed is set and stored.
    EXPECT_TRUE(shell.state.ComConfirmed);
    EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 1);
    EXPECT_EQ(shell.state.Session.Identity().DeviceType, 2);
    EXPECT_EQ(shell.state.Session.Identity().DeviceVariant, DeviceNames(kind).VariantCode);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the hourglass is gone again
    EXPECT_EQ(shell.state.Link.ModbusStep, 0);
  }
}

TEST_F(DetectionTest, ASpecialDeviceAnswersButSelectsNothing)
{
  const auto device = Device(DeviceKind::Universal, true);
  Shell shell;
  shell.state.SetPortName(PortOf(*device));
  EXPECT_FALSE(shell.core->AutoSelectDevice());
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_FALSE(shell.core->ButtonStart->isEnabled());
  EXPECT_EQ(shell.state.Session.Identity().DeviceVariant, 0x80);
  EXPECT_TRUE(shell.state.ComConfirmed); // it did answer
}

TEST_F(DetectionTest, NoDeviceOnThePortFailsAndClearsTheStoredConfirmation)
{
  SilentLine line;
  ASSERT_FALSE(line.path().isEmpty());
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  Shell shell;
  shell.state.ComConfirmed = true;
  shell.state.SetPortName(line.path());
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_FALSE(shell.core->AutoSelectDevice());
  EXPECT_GE(elapsed.elapsed(), 2900); // the 3000 ms guard ended the wait
  EXPECT_LT(elapsed.elapsed(), 6000);
  EXPECT_FALSE(shell.state.ComConfirmed);
  EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 0);
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_EQ(shell.state.Link.ModbusStep, 0);
}

TEST_F(DetectionTest, NoPortChosenSendsNothingAndFailsAtOnce)
{
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  Shell shell;
  shell.state.ComConfirmed = true;
  shell.state.DeviceTransfer = 3;
  ASSERT_EQ(shell.state.PortName(), QStringLiteral("-"));
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_FALSE(shell.core->DetectDevice());
  EXPECT_LT(elapsed.elapsed(), 500);
  EXPECT_FALSE(shell.state.ComConfirmed);
  EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 0);
  EXPECT_EQ(shell.state.DeviceTransfer, 0);
}

TEST_F(DetectionTest, ConfirmationIsStoredOnlyWhenItChanges)
{
  const auto device = Device(DeviceKind::Pt);
  Shell shell;
  shell.state.SetPortName(PortOf(*device));
  shell.state.ComConfirmed = true; // already confirmed: a successful detection writes nothing
  EXPECT_TRUE(shell.core->DetectDevice());
  EXPECT_FALSE(Store().contains(QStringLiteral("COMconfirmed")));
}

TEST_F(DetectionTest, DetectionKeepsTheCallersResponseHandler)
{
  const auto device = Device(DeviceKind::Thermocouple);
  Shell shell;
  shell.state.SetPortName(PortOf(*device));
  bool called = false;
  shell.state.Link.master().SetResponseHandler([&](const std::uint8_t*, int, int) { called = true; });
  EXPECT_TRUE(shell.core->DetectDevice());
  EXPECT_TRUE(shell.state.Link.master().HasResponseHandler());
  EXPECT_FALSE(called);
  shell.state.Link.master().ClosePort();
}

TEST_F(DetectionTest, AtStartAConfirmedPortIsIdentifiedAndItsKindSelected)
{
  const auto device = Device(DeviceKind::Pt);
  Store().setValue(QStringLiteral("Port"), PortOf(*device));
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  ASSERT_EQ(shell.state.PortName(), PortOf(*device));
  ASSERT_TRUE(shell.state.ComConfirmed);
  EXPECT_EQ(shell.core->StatusBar1Panels[1]->text(), QLatin1Char(' ') + PortOf(*device));
  EXPECT_TRUE(PumpUntil([&] { return !SelectedCaptions(*shell.core).isEmpty(); }, 5000));
  EXPECT_EQ(SelectedCaptions(*shell.core), QStringList{QStringLiteral("VEXA-K732-Pt")});
  EXPECT_TRUE(shell.core->ButtonAutoStart->isVisible());
  EXPECT_FALSE(shell.core->Timer1.isActive());
}

TEST_F(DetectionTest, AtStartNothingIsSentBeforeADeviceHasOnceAnswered)
{
  const auto device = Device(DeviceKind::Universal);
  Store().setValue(QStringLiteral("Port"), PortOf(*device));
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  ASSERT_EQ(shell.state.PortName(), PortOf(*device));
  Pump(1300);
  EXPECT_EQ(device->requestCount(), 0U);
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_FALSE(shell.core->ButtonAutoStart->isVisible());
}

TEST_F(DetectionTest, AtStartNothingIsSentWithComAutoStartOff)
{
  const auto device = Device(DeviceKind::Universal);
  Store().setValue(QStringLiteral("Port"), PortOf(*device));
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  Store().setValue(QStringLiteral("ComAutoStart"), 0);
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  Pump(1300);
  EXPECT_EQ(device->requestCount(), 0U);
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_TRUE(shell.core->ButtonAutoStart->isVisible()); // confirmed before: offered
}

TEST_F(DetectionTest, InTheDemoTheDeviceIsIdentifiedAtStartWithoutWritingTheUsersSettings)
{
  const auto device = Device(DeviceKind::Universal);
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  shell.state.DemoMode = true;
  shell.state.SetPortName(PortOf(*device));
  EXPECT_TRUE(PumpUntil([&] { return !SelectedCaptions(*shell.core).isEmpty(); }, 5000));
  EXPECT_EQ(SelectedCaptions(*shell.core), QStringList{QStringLiteral("VEXA-K730-Uni")});
  EXPECT_TRUE(shell.state.ComConfirmed);
  EXPECT_TRUE(shell.core->ButtonAutoStart->isVisible());
  EXPECT_FALSE(Store().contains(QStringLiteral("COMconfirmed")));
  EXPECT_FALSE(Store().contains(QStringLiteral("Port")));
}

TEST_F(DetectionTest, AutomaticSelectionButtonOpensTheDetectedKind)
{
  const auto device = Device(DeviceKind::Thermocouple);
  Shell shell;
  shell.state.SetPortName(PortOf(*device));
  shell.state.ComConfirmed = true;
  shell.core->ButtonAutoStart->setVisible(true);
  ModalDriver driver;
  shell.core->ButtonAutoStart->click();
  EXPECT_EQ(driver.Classes, QStringList{QStringLiteral("parmix::TKV73800Form")});
  EXPECT_EQ(shell.state.DeviceKind, 2);
  EXPECT_TRUE(shell.core->isVisible());
}

TEST_F(DetectionTest, APortChosenInTheSettingsWindowIsShownAndKeptForTheNextStart)
{
  const auto device = Device(DeviceKind::Universal);
  const QString port = PortOf(*device);
  {
    Shell shell({.ModbusForm = true});
    EXPECT_EQ(shell.core->StatusBar1Panels[1]->text(), QStringLiteral(" kein COM"));
    ModalDriver driver([&port](QWidget* window) {
      auto* form = qobject_cast<TModbusForm*>(window);
      ASSERT_NE(form, nullptr);
      QPointer<TModbusForm> target(form);
      QTimer::singleShot(20, form, [target, port] {
        if (!target)
          return;
        target->ComboBoxPort->setCurrentIndex(target->ComboBoxPort->findText(port));
        target->OKButtonClick();
      });
    });
    shell.core->MenuItem12->trigger();
    EXPECT_EQ(driver.Classes, QStringList{QStringLiteral("parmix::TModbusForm")});
    EXPECT_EQ(shell.state.PortName(), port);
    EXPECT_EQ(shell.core->StatusBar1Panels[1]->text(), QLatin1Char(' ') + port);
    EXPECT_TRUE(shell.answers.Messages.isEmpty()) << shell.answers.Messages.join(';').toStdString();
    // Choosing a port confirms nothing: only a detection does.
    EXPECT_FALSE(Store().contains(QStringLiteral("COMconfirmed")));
    shell.Close();
  }
  EXPECT_EQ(Store().value(QStringLiteral("Port")).toString(), port);
  Shell next({.ModbusForm = true});
  EXPECT_EQ(next.state.PortName(), port);
  EXPECT_EQ(next.core->StatusBar1Panels[1]->text(), QLatin1Char(' ') + port);
}
