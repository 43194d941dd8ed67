// DetectDevice and AutoSelectDevice of the selection window against the emulated transmitter in
// this process, timed on the manual clock where a test waits for the link, and the automatic
// selection at start on Qt's own timers, also with a device window opened while it runs.
#include "ShellTestSupport.h"

#include "ModalWindow.h"
#include "ModbusForm.h"
#include "PortList.h"
#include "TKV73000Form.h"
#include "UserInput.h"
#include "modbus/ManualClock.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>

using namespace parmix;
using namespace parmix::test;
using parmix::emulator::EmulatedPort;
using parmix::emulator::EmulatorOptions;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

class DetectionTest : public ::testing::Test {
protected:
  // Each test starts from an emptied settings store with only StartInfo written as 0, so any
  // COMconfirmed or Port key found later was written by the test itself or by the code under test.
  void SetUp() override
  {
    ClearStore();
    Store().setValue(QStringLiteral("StartInfo"), 0);
  }
};

// Options for a transmitter of the given kind. special defaults to false; the special Universal
// device in ASpecialDeviceAnswersButSelectsNothing is expected to report variant 0x80.
EmulatorOptions DeviceOptions(DeviceKind kind, bool special = false)
{
  EmulatorOptions options;
  options.kind = kind;
  options.special = special;
  return options;
}

// A transmitter that never answers.
EmulatorOptions SilentDevice()
{
  EmulatorOptions options;
  // A Silent fault with probability 1.0 hits every request, so no request is ever answered and
  // each of the master's resends also times out.
  options.faults = {Fault::random(FaultKind::Silent, 1.0)};
  return options;
}

QStringList SelectedCaptions(const TCoreForm& core)
{
  // Texts of the items selected in ListView1. An empty list means no device kind is selected,
  // which several tests check.
  QStringList captions;
  for (const QListWidgetItem* item : core.ListView1->selectedItems())
    captions << item->text();
  return captions;
}

// Runs AutoSelectDevice to its end on the manual clock; its result, or nothing when it was refused.
std::optional<bool> AutoSelect(Shell& shell, ManualClock& clock)
{
  // matched stays empty until the callback fires. A false return from AutoSelectDevice means the
  // call was refused and no callback is expected.
  std::optional<bool> matched;
  if (!shell.core->AutoSelectDevice([&](bool m) { matched = m; }))
    return std::nullopt;
  // Advances the manual clock until the callback has run, with 10000 as the limit. If the limit
  // comes first, matched is still empty, and the nullopt returned fails the caller's comparison
  // with true or false.
  clock.runUntil([&] { return matched.has_value(); }, 10000);
  return matched;
}

} // namespace

TEST_F(DetectionTest, AutoSelectDeviceSelectsTheKindOfTheAttachedDevice)
{
  // Each kind is paired with the caption it must select in ListView1, so a failing iteration can
  // name its model.
  const std::pair<DeviceKind, const char*> kinds[] = {
      {DeviceKind::Universal, "VEXA-K730-Uni"}, {DeviceKind::Pt, "VEXA-K732-Pt"}, {DeviceKind::Thermocouple, "VEXA-K738-TC"}};
  for (const auto& [kind, model] : kinds) {
    // Each iteration clears the store and builds its own clock and Shell. Otherwise a COMconfirmed
    // of 1 or a ComConfirmed flag left by the previous kind would let the later checks pass
    // without a new detection.
    ClearStore();
    ManualClock clock;
    Shell shell({.Clock = &clock});
    AttachEmulatedDevice(shell.state, DeviceOptions(kind));
    shell.state.SetPortName(kEmulatedPortName);
    ASSERT_FALSE(shell.state.ComConfirmed);
    EXPECT_EQ(AutoSelect(shell, clock), true) << model;
    EXPECT_EQ(SelectedCaptions(*shell.core), QStringList{QLatin1String(model)});
    EXPECT_TRUE(shell.core->ButtonStart->isEnabled());
    // The device answered: ComConfirmed is set and stored.
    EXPECT_TRUE(shell.state.ComConfirmed);
    EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 1);
    // All three kinds report DeviceType 2 and differ only in the variant code that DeviceNames
    // gives for the kind.
    EXPECT_EQ(shell.state.Session.Identity().DeviceType, 2);
    EXPECT_EQ(shell.state.Session.Identity().DeviceVariant, DeviceNames(kind).VariantCode);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the hourglass is gone again
    // Step 0 and not busy: the identification exchange has ended, and the session is free for the
    // next one.
    EXPECT_EQ(shell.state.Session.ModbusStep(), 0);
    EXPECT_FALSE(shell.state.Session.Busy());
  }
}

TEST_F(DetectionTest, ASpecialDeviceAnswersButSelectsNothing)
{
  ManualClock clock;
  Shell shell({.Clock = &clock});
  AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Universal, true));
  shell.state.SetPortName(kEmulatedPortName);
  // The special device answers, so the port counts as confirmed, but no list entry matches it. The
  // result is false, nothing is selected, and Start stays disabled.
  EXPECT_EQ(AutoSelect(shell, clock), false);
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_FALSE(shell.core->ButtonStart->isEnabled());
  EXPECT_EQ(shell.state.Session.Identity().DeviceVariant, 0x80);
  EXPECT_TRUE(shell.state.ComConfirmed); // it did answer
}

TEST_F(DetectionTest, NoDeviceOnThePortFailsAndClearsTheStoredConfirmation)
{
  // Both the stored key and the in-memory flag start as confirmed, so the test can see the failure
  // reset each of them.
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  ManualClock clock;
  Shell shell({.Clock = &clock});
  EmulatedPort& device = AttachEmulatedDevice(shell.state, SilentDevice());
  shell.state.ComConfirmed = true;
  shell.state.SetPortName(kEmulatedPortName);
  // The clock counts in microseconds, so the bound below is 3000 * 1000 = 3,000,000 µs, which is
  // 3000 ms of manual time.
  const std::int64_t start = clock.nowUs();
  EXPECT_EQ(AutoSelect(shell, clock), false);
  // The master gave up after its two resends, within the 3000 ms bound.
  EXPECT_LE(clock.nowUs() - start, 3000 * 1000);
  // Three requests are the first one plus two resends, all unanswered.
  EXPECT_EQ(device.requestCount(), 3U);
  EXPECT_FALSE(shell.state.ComConfirmed);
  EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 0);
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_EQ(shell.state.Session.ModbusStep(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Two quick clicks on "Automatisch auswählen" on a silent port: the second is refused while the
// first identification runs, and the failure still clears the confirmation.
TEST_F(DetectionTest, DoubleClickOnASilentPortLeavesNoConfirmation)
{
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  Store().setValue(QStringLiteral("ComAutoStart"), 0);
  ManualClock clock;
  Shell shell({.Clock = &clock});
  EmulatedPort& device = AttachEmulatedDevice(shell.state, SilentDevice());
  shell.state.ComConfirmed = true;
  shell.state.SetPortName(kEmulatedPortName);
  shell.core->ButtonAutoStart->setVisible(true);
  shell.core->ButtonAutoStartClick();
  // The first click disables the button while the identification runs. The second click, just
  // after, must add no request of its own.
  EXPECT_FALSE(shell.core->ButtonAutoStart->isEnabled()); // busy
  shell.core->ButtonAutoStartClick();
  // Only the manual clock drives the timeouts, so this loop advances it until the session is no
  // longer busy.
  clock.runUntil([&] { return !shell.state.Session.Busy(); }, 10000);
  EXPECT_FALSE(shell.state.Session.Busy());
  EXPECT_TRUE(shell.core->ButtonAutoStart->isEnabled());
  // Three requests are a single identification with its two resends. A second identification
  // running alongside would raise the count.
  EXPECT_EQ(device.requestCount(), 3U); // one identification, never two interleaved
  EXPECT_FALSE(shell.state.ComConfirmed);
  EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 0);
  EXPECT_EQ(shell.state.Session.ModbusStep(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DetectionTest, NoPortChosenSendsNothingAndFailsAtOnce)
{
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  ManualClock clock;
  Shell shell({.Clock = &clock});
  shell.state.ComConfirmed = true;
  // "-" is the port name when no port is chosen.
  ASSERT_EQ(shell.state.PortName(), QStringLiteral("-"));
  std::optional<bool> answered;
  // DetectDevice accepts the call by returning true. It reports false through the callback
  // synchronously, before the clock has moved.
  EXPECT_TRUE(shell.core->DetectDevice([&](bool ok) { answered = ok; }));
  EXPECT_EQ(answered, false); // at once, before any time passes
  EXPECT_FALSE(shell.state.ComConfirmed);
  EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 0);
}

TEST_F(DetectionTest, ConfirmationIsStoredOnlyWhenItChanges)
{
  ManualClock clock;
  Shell shell({.Clock = &clock});
  AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Pt));
  shell.state.SetPortName(kEmulatedPortName);
  // The fixture left COMconfirmed absent from the store. If a successful detection wrote the
  // unchanged value, the key would appear, so its absence proves nothing was written.
  shell.state.ComConfirmed = true; // already confirmed: a successful detection writes nothing
  std::optional<bool> answered;
  EXPECT_TRUE(shell.core->DetectDevice([&](bool ok) { answered = ok; }));
  clock.runUntil([&] { return answered.has_value(); }, 10000);
  EXPECT_EQ(answered, true);
  EXPECT_FALSE(Store().contains(QStringLiteral("COMconfirmed")));
}

TEST_F(DetectionTest, AtStartAConfirmedPortIsIdentifiedAndItsKindSelected)
{
  // Port and confirmation are stored before the Shell is built, so the start-up code reads them.
  // The Shell runs on Qt's real timers, with no manual clock.
  Store().setValue(QStringLiteral("Port"), kEmulatedPortName);
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  AddVirtualPort(kEmulatedPortName); // listed before the settings window checks the stored port
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Pt));
  ASSERT_EQ(shell.state.PortName(), kEmulatedPortName);
  ASSERT_TRUE(shell.state.ComConfirmed);
  // The status bar shows the port name after a leading space.
  EXPECT_EQ(shell.core->StatusBar1Panels[1]->text(), QLatin1Char(' ') + kEmulatedPortName);
  EXPECT_TRUE(PumpUntil([&] { return !SelectedCaptions(*shell.core).isEmpty(); }, 5000));
  EXPECT_EQ(SelectedCaptions(*shell.core), QStringList{QStringLiteral("VEXA-K732-Pt")});
  EXPECT_TRUE(shell.core->ButtonAutoStart->isVisible());
  // Once the start-up selection is done, Timer1 is no longer running.
  EXPECT_FALSE(shell.core->Timer1.isActive());
}

TEST_F(DetectionTest, AtStartNothingIsSentBeforeADeviceHasOnceAnswered)
{
  // Without a stored COMconfirmed, the start-up timers get 1300 of pumping and still send no
  // request. The auto-start button also stays hidden.
  Store().setValue(QStringLiteral("Port"), kEmulatedPortName);
  AddVirtualPort(kEmulatedPortName);
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  EmulatedPort& device = AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Universal));
  ASSERT_EQ(shell.state.PortName(), kEmulatedPortName);
  Pump(1300);
  EXPECT_EQ(device.requestCount(), 0U);
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_FALSE(shell.core->ButtonAutoStart->isVisible());
}

TEST_F(DetectionTest, AtStartNothingIsSentWithComAutoStartOff)
{
  Store().setValue(QStringLiteral("Port"), kEmulatedPortName);
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  // The port was confirmed before, but ComAutoStart 0 stops the start-up identification. The
  // button is still offered.
  Store().setValue(QStringLiteral("ComAutoStart"), 0);
  AddVirtualPort(kEmulatedPortName);
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  EmulatedPort& device = AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Universal));
  Pump(1300);
  EXPECT_EQ(device.requestCount(), 0U);
  EXPECT_TRUE(SelectedCaptions(*shell.core).isEmpty());
  EXPECT_TRUE(shell.core->ButtonAutoStart->isVisible()); // confirmed before: offered
}

TEST_F(DetectionTest, InTheDemoTheDeviceIsIdentifiedAtStartWithoutWritingTheUsersSettings)
{
  Shell shell({.StartupTimer = true, .ModbusForm = true});
  AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Universal));
  // DemoMode is set after the Shell is built and before any events are pumped, so the start-up
  // selection sees it. The port is confirmed in memory only: the cleared store gains neither
  // COMconfirmed nor Port.
  shell.state.DemoMode = true;
  shell.state.SetPortName(kEmulatedPortName);
  EXPECT_TRUE(PumpUntil([&] { return !SelectedCaptions(*shell.core).isEmpty(); }, 5000));
  EXPECT_EQ(SelectedCaptions(*shell.core), QStringList{QStringLiteral("VEXA-K730-Uni")});
  EXPECT_TRUE(shell.state.ComConfirmed);
  EXPECT_TRUE(shell.core->ButtonAutoStart->isVisible());
  EXPECT_FALSE(Store().contains(QStringLiteral("COMconfirmed")));
  EXPECT_FALSE(Store().contains(QStringLiteral("Port")));
}

TEST_F(DetectionTest, AutomaticSelectionButtonOpensTheDetectedKind)
{
  // A default Shell has no manual clock, so the detection behind the button runs on Qt's timers.
  Shell shell;
  AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Thermocouple));
  shell.state.SetPortName(kEmulatedPortName);
  shell.state.ComConfirmed = true;
  shell.core->ButtonAutoStart->setVisible(true);
  ModalDriver driver;
  shell.core->ButtonAutoStart->click();
  // Waits until the driver has recorded a modal window and no modal window is open any more, so
  // the device window has been shown and closed again.
  EXPECT_TRUE(PumpUntil([&] { return !driver.Names.isEmpty() && QApplication::activeModalWidget() == nullptr; }, 5000));
  EXPECT_EQ(driver.Names, QStringList{QStringLiteral("KV73800Form")});
  // The Thermocouple device leads to KV73800Form and DeviceKind 2, and the selection window stays
  // visible afterwards.
  EXPECT_EQ(shell.state.DeviceKind, 2);
  EXPECT_TRUE(shell.core->isVisible());
}

TEST_F(DetectionTest, APortChosenInTheSettingsWindowIsShownAndKeptForTheNextStart)
{
  const QString port = kEmulatedPortName;
  {
    Shell shell({.ModbusForm = true});
    AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Universal));
    EXPECT_EQ(shell.core->StatusBar1Panels[1]->text(), QStringLiteral(" kein COM"));
    // When the settings window opens, a 20 ms single shot on the form's own timer chooses the port
    // and presses OK. The QPointer skips that step if the form is already gone. If findText does
    // not find the port it returns -1, which clears the combo box's selection.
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
    // driver.Names is checked right after trigger, so the settings window has been shown and
    // closed by then.
    EXPECT_EQ(driver.Names, QStringList{QStringLiteral("ModbusForm")});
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

// The user opens a device window while the identification at start is still waiting for the
// device's answers: the window's opening must not cut the identification short, so the port stays
// confirmed and the device is identified.
TEST_F(DetectionTest, ADeviceWindowOpenedDuringTheIdentificationAtStartLeavesItToFinish)
{
  Store().setValue(QStringLiteral("Port"), kEmulatedPortName);
  Store().setValue(QStringLiteral("COMconfirmed"), 1);
  AddVirtualPort(kEmulatedPortName);
  ManualClock clock; // the device answers only as the test moves the link's clock
  // Start-up runs on Qt's timers, but the link waits on the manual clock. The first request is
  // sent and then stays unanswered until the test advances the clock.
  Shell shell({.StartupTimer = true, .ModbusForm = true, .Clock = &clock});
  shell.core->SetDeviceWindowFactory({}); // the program's own device windows
  EmulatedPort& device = AttachEmulatedDevice(shell.state, DeviceOptions(DeviceKind::Universal));
  ASSERT_TRUE(shell.state.ComConfirmed);
  ASSERT_TRUE(PumpUntil([&] { return shell.state.Session.Busy(); }, 5000)); // the start-up tasks began it
  // One request has gone out and is still waiting, because the manual clock has not moved yet.
  ASSERT_EQ(device.requestCount(), 1U);

  const QList<QListWidgetItem*> items = shell.core->ListView1->findItems(QStringLiteral("VEXA-K730-Uni"), Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  // Clicking the Universal entry selects it, which enables Start.
  Click(shell.core->ListView1->viewport(), shell.core->ListView1->visualItemRect(items.first()).center());
  ASSERT_TRUE(shell.core->ButtonStart->isEnabled());
  bool finishedMeanwhile = false;
  // WhileModal clicks Start, and the second lambda runs while the TKV73000Form is modal. In that
  // lambda the clock advances until the identification has finished, and runUntil's result records
  // whether it finished in time.
  const bool opened = WhileModal<TKV73000Form>([&] { Click(shell.core->ButtonStart); },
                                               [&](TKV73000Form&) {
                                                 finishedMeanwhile = clock.runUntil([&] { return !shell.state.Session.Busy(); }, 10000);
                                               });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(finishedMeanwhile);
  // Four requests make the complete identity read, sent once. Opening the window neither restarted
  // nor aborted it.
  EXPECT_EQ(device.requestCount(), 4U); // the whole identity read, once
  EXPECT_TRUE(shell.state.ComConfirmed);
  EXPECT_EQ(Store().value(QStringLiteral("COMconfirmed")).toInt(), 1);
  EXPECT_EQ(shell.state.Session.Identity().DeviceType, 2);
  // The Universal device reports variant 0.
  EXPECT_EQ(shell.state.Session.Identity().DeviceVariant, 0);
  EXPECT_TRUE(shell.core->ButtonAutoStart->isVisible());
}
