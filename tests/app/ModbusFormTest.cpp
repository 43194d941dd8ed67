// The communication settings window: the list it offers, what OK and Cancel store, a stored port
// that vanished, and opening and closing the port (a pseudo-terminal stands in for the adapter).
#include "ClippedTexts.h"
#include "DialogTestSupport.h"
#include "ModbusForm.h"
#include "ModbusLink.h"
#include "PortList.h"
#include "SettingsStore.h"
#include "UserInput.h"

#include "EmulatedPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <memory>
#include <optional>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace parmix;
using parmix::testing::DialogTest;

namespace {

// The master side of a pseudo-terminal; its slave is a serial port the link can open.
class PseudoTerminal {
public:
  PseudoTerminal()
  {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ >= 0 && grantpt(fd_) == 0 && unlockpt(fd_) == 0)
      path_ = QString::fromLocal8Bit(ptsname(fd_));
    if (fd_ >= 0)
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal()
  {
    if (fd_ >= 0)
      close(fd_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const QString& path() const { return path_; }
  // What the program wrote to the port so far.
  QByteArray read()
  {
    QByteArray bytes;
    std::array<char, 256> buffer{};
    for (ssize_t n; (n = ::read(fd_, buffer.data(), buffer.size())) > 0;)
      bytes.append(buffer.data(), static_cast<qsizetype>(n));
    return bytes;
  }

private:
  int fd_ = -1;
  QString path_;
};

class ModbusFormTest : public DialogTest {
protected:
  QStringList Entries(const TModbusForm& form) const
  {
    QStringList entries;
    for (int i = 0; i < form.ComboBoxPort->count(); ++i)
      entries << form.ComboBoxPort->itemText(i);
    return entries;
  }
  void Choose(TModbusForm& form, const QString& port)
  {
    const int index = form.ComboBoxPort->findText(port);
    ASSERT_GE(index, 0) << port.toStdString();
    form.ComboBoxPort->setCurrentIndex(index);
  }
  static void PressOk(TModbusForm& form) { form.ButtonPanel1->button(QDialogButtonBox::Ok)->click(); }
  static void PressCancel(TModbusForm& form) { form.ButtonPanel1->button(QDialogButtonBox::Cancel)->click(); }
  // The master sends only through an open port, or opens the chosen one first.
  bool SendSomething(ModbusLink& l)
  {
    const std::array<std::uint8_t, 4> read3000{0x0B, 0xB8, 0x00, 0x02};
    return l.master().SendRequest(3, read3000);
  }

  ModbusLink link;
  QStringList present{"COM2", "COM10", "COM1"};
  TModbusForm::PortLister lister = [this] { return present; };
};

} // namespace

TEST_F(ModbusFormTest, OffersDashFirstThenThePortsInPlainTextOrder)
{
  TModbusForm form(link, nullptr, lister);
  form.show();
  EXPECT_EQ(Entries(form), (QStringList{"-", "COM1", "COM10", "COM2"}));
  EXPECT_EQ(form.ComboBoxPort->currentText(), "-");
  EXPECT_TRUE(form.ComboBoxPort->isEditable()); // a port the list does not show can be typed
  parmix::testing::Grab(form, "ModbusForm");
  form.hide();

  present = {"COM3"}; // the list is built anew each time the window opens
  form.show();
  EXPECT_EQ(Entries(form), (QStringList{"-", "COM3"}));
}

TEST_F(ModbusFormTest, AMachineWithoutSerialPortsOffersOnlyTheDash)
{
  present.clear();
  TModbusForm form(link, nullptr, lister);
  form.show();
  EXPECT_EQ(Entries(form), QStringList{"-"});
}

TEST_F(ModbusFormTest, PortsAddedToTheSystemListAreOfferedInOrder)
{
  PseudoTerminal pty;
  ASSERT_FALSE(pty.path().isEmpty());
  AddExtraPort(pty.path());
  TModbusForm form(link); // the real port list
  form.show();
  const QStringList entries = Entries(form);
  EXPECT_EQ(entries.first(), "-");
  EXPECT_TRUE(entries.contains(pty.path()));
  QStringList sorted = entries.mid(1);
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(entries.mid(1), sorted);
}

TEST_F(ModbusFormTest, TheStartAndTheWindowReadTheStoredSettings)
{
  {
    EXPECT_FALSE(ApplyStoredComSettings(link, lister).ComConfirmed);
    TModbusForm form(link, nullptr, lister);
    EXPECT_TRUE(form.ComDialogChecked()); // checked by default
    EXPECT_EQ(form.PortName(), "-");
  }
  WriteBoolValue("COMdialog", false);
  WriteBoolValue("COMconfirmed", true);
  WriteStringValue("Port", "COM10");
  const ComSettings stored = ApplyStoredComSettings(link, lister);
  EXPECT_TRUE(stored.ComConfirmed);
  EXPECT_FALSE(stored.ComDialog);
  TModbusForm form(link, nullptr, lister);
  EXPECT_FALSE(form.ComDialogChecked());
  EXPECT_EQ(form.PortName(), "COM10");
  EXPECT_EQ(QString::fromStdString(link.master().PortName()), "COM10");
  form.show();
  EXPECT_EQ(form.ComboBoxPort->currentText(), "COM10");
}

TEST_F(ModbusFormTest, AStoredPortThatVanishedBecomesDash)
{
  WriteStringValue("Port", "COM1");
  present = {"COM10", "COM2"};
  ApplyStoredComSettings(link, lister);
  TModbusForm form(link, nullptr, lister);
  EXPECT_EQ(form.PortName(), "-");
  form.show();
  EXPECT_EQ(form.ComboBoxPort->currentText(), "-");
}

TEST_F(ModbusFormTest, CreationLeavesTheSessionsResponseHandler)
{
  ASSERT_TRUE(link.master().HasResponseHandler()); // the link's session owns it
  TModbusForm form(link, nullptr, lister);
  EXPECT_TRUE(link.master().HasResponseHandler());
}

// A path typed into the list (a /dev/serial/by-id name, the emulator's link) is taken as the port;
// one that is no serial device gets the clear error and the program goes on. A stored typed path is
// kept at the next start while it exists.
TEST_F(ModbusFormTest, ATypedPathIsTakenAndKeptWhileItExists)
{
  PseudoTerminal pty;
  ASSERT_FALSE(pty.path().isEmpty());
  const QString linkPath = QDir::tempPath() + "/parmix-typed-port-" + QString::number(QCoreApplication::applicationPid());
  QFile::remove(linkPath);
  ASSERT_TRUE(QFile::link(pty.path(), linkPath));
  {
    TModbusForm form(link, nullptr, lister);
    form.show();
    form.ComboBoxPort->setEditText(linkPath);
    PressOk(form);
    EXPECT_EQ(form.PortName(), linkPath);
    EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join("; ").toStdString();
    ASSERT_TRUE(SendSomething(link));
    EXPECT_TRUE(parmix::testing::PumpUntil([&] { return !pty.read().isEmpty(); }));
    link.master().ClosePort();
  }
  {
    ModbusLink next;
    ApplyStoredComSettings(next, lister);
    TModbusForm form(next, nullptr, lister);
    EXPECT_EQ(form.PortName(), linkPath); // not in the list, but still there
    form.show();
    EXPECT_EQ(form.ComboBoxPort->currentText(), linkPath);
  }
  QFile::remove(linkPath);
  {
    ModbusLink next;
    ApplyStoredComSettings(next, lister);
    EXPECT_EQ(QString::fromStdString(next.master().PortName()), "-"); // gone: forgotten like a vanished port
  }

  const QString notSerial = QDir::tempPath() + "/parmix-not-a-port-" + QString::number(QCoreApplication::applicationPid());
  QFile file(notSerial);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  TModbusForm form(link, nullptr, lister);
  form.show();
  form.ComboBoxPort->setEditText(notSerial);
  PressOk(form);
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(answers.Messages[0].contains(notSerial)) << answers.Messages[0].toStdString();
  EXPECT_EQ(link.master().lastError().Code, PortErrorCode::NotAPort);
  QFile::remove(notSerial);
}

TEST_F(ModbusFormTest, OkStoresPortAndCheckBoxAndOpensThePort)
{
  PseudoTerminal pty;
  ASSERT_FALSE(pty.path().isEmpty());
  present << pty.path();
  TModbusForm form(link, nullptr, lister);
  form.show();
  Choose(form, pty.path());
  form.CheckBox1->setChecked(false);
  PressOk(form);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(ReadStringValue("Port"), pty.path());
  EXPECT_EQ(ReadBoolValue("COMdialog"), false);
  EXPECT_FALSE(ReadBoolValue("COMconfirmed").has_value()); // only detection writes it
  EXPECT_EQ(form.PortName(), pty.path());
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join("; ").toStdString();
  EXPECT_TRUE(link.master().lastError().empty()) << link.master().lastError().Reason;
  // the port is open: a request reaches the other end
  ASSERT_TRUE(SendSomething(link));
  EXPECT_TRUE(parmix::testing::PumpUntil([&] { return !pty.read().isEmpty(); }));

  // choosing "-" closes the port and stores "-"
  form.show();
  EXPECT_EQ(form.ComboBoxPort->currentText(), pty.path());
  Choose(form, "-");
  PressOk(form);
  EXPECT_EQ(ReadStringValue("Port"), QStringLiteral("-"));
  EXPECT_EQ(form.PortName(), "-");
  EXPECT_FALSE(SendSomething(link)); // a closed port with none chosen cannot be opened
  EXPECT_EQ(link.master().lastError().Code, PortErrorCode::NoPortChosen);
  EXPECT_TRUE(answers.Messages.isEmpty());
}

TEST_F(ModbusFormTest, APortThatCannotBeOpenedIsReportedOnceAndTheProgramGoesOn)
{
  present << "/dev/parmix-no-such-port";
  int portErrors = 0;
  QObject::connect(&link, &ModbusLink::portError, [&] { ++portErrors; });
  TModbusForm form(link, nullptr, lister);
  form.show();
  Choose(form, "/dev/parmix-no-such-port");
  PressOk(form);
  EXPECT_FALSE(form.isVisible());
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(answers.Messages[0].startsWith("Den Anschluss /dev/parmix-no-such-port gibt es nicht.\n"))
      << answers.Messages[0].toStdString();
  EXPECT_EQ(portErrors, 0); // the window said it; the general port error display stays quiet
  EXPECT_EQ(ReadStringValue("Port"), QStringLiteral("/dev/parmix-no-such-port"));
  EXPECT_EQ(form.PortName(), "/dev/parmix-no-such-port");
  // the window works on
  form.show();
  EXPECT_EQ(form.ComboBoxPort->currentText(), "/dev/parmix-no-such-port");
  PressCancel(form);
}

TEST_F(ModbusFormTest, CancelStoresNothingAndKeepsThePort)
{
  WriteStringValue("Port", "COM2");
  ApplyStoredComSettings(link, lister);
  TModbusForm form(link, nullptr, lister);
  DialogTest::ClearSettings();
  form.show();
  Choose(form, "COM10");
  form.CheckBox1->setChecked(false);
  PressCancel(form);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(ReadStringValue("Port").has_value());
  EXPECT_FALSE(ReadBoolValue("COMdialog").has_value());
  EXPECT_EQ(form.PortName(), "COM2");
  EXPECT_FALSE(form.ComDialogChecked()); // kept until the program ends, unstored
  form.show();
  EXPECT_EQ(form.ComboBoxPort->currentText(), "COM2");
}

TEST_F(ModbusFormTest, CaptionsFollowTheLanguage)
{
  TModbusForm form(link, nullptr, lister);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Einstellungen - Kommunikation");
  EXPECT_EQ(form.Label1->text(), "Anschluss");
  EXPECT_EQ(form.CheckBox1->text(), "COM-Port-Auswahl anzeigen");
  EXPECT_GE(form.width(), TModbusForm::kDesignWidth);
  EXPECT_GE(form.height(), TModbusForm::kDesignHeight);
  AppLocalizer().SetLanguage("en");
  form.ApplyCaptions();
  EXPECT_EQ(form.windowTitle(), "Settings - Communication");
  EXPECT_EQ(form.Label1->text(), "Port");
  EXPECT_EQ(form.CheckBox1->text(), "Show COM port selection");
  parmix::testing::Grab(form, "ModbusForm-en");
}

// Each port shows what identifies it and offers its stable name as an entry of its own; the setting
// keeps the name the user chose, and the window shows it chosen again.
TEST_F(ModbusFormTest, EachPortShowsItsDescriptionAndOffersItsStableName)
{
  const QString stable = QStringLiteral("/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0");
  present = {"/dev/ttyUSB0", "/dev/ttyS0"};
  TModbusForm::PortDescriber describe = [&] {
    PortDescription usb;
    usb.Name = "/dev/ttyUSB0";
    usb.Description = "CP2102 USB to UART";
    usb.Manufacturer = "Silicon Labs";
    usb.SerialNumber = "0001";
    usb.StableName = stable;
    PortDescription plain;
    plain.Name = "/dev/ttyS0";
    return QList<PortDescription>{usb, plain};
  };
  TModbusForm form(link, nullptr, lister, describe);
  form.show();
  EXPECT_EQ(Entries(form), (QStringList{"-", "/dev/ttyS0",
                                        QString::fromUtf8("/dev/ttyUSB0 \u2013 CP2102 USB to UART \u00B7 Silicon Labs \u00B7 0001"),
                                        stable + QString::fromUtf8(" (fester Name) \u2013 CP2102 USB to UART \u00B7 Silicon Labs \u00B7 0001")}));
  form.ComboBoxPort->setCurrentIndex(3);
  EXPECT_EQ(form.PortInfoLabel->text(), QString::fromUtf8("CP2102 USB to UART \u00B7 Silicon Labs \u00B7 0001 \u00B7 ") + stable);
  PressOk(form);
  EXPECT_EQ(ReadStringValue("Port"), stable);
  EXPECT_EQ(form.PortName(), stable);
  form.show();
  EXPECT_EQ(form.ComboBoxPort->currentIndex(), 3);
  PressCancel(form);
}

// "Test connection" reads the device on the chosen port and shows kind, firmware and serial number,
// or what to check; the port in use stays, and a device found there counts as confirmed.
TEST_F(ModbusFormTest, TestConnectionShowsTheDeviceFoundOrWhatToCheck)
{
  emulator::EmulatorOptions options;
  options.kind = DeviceKind::Universal;
  link.AddPort("DEMO", std::make_unique<emulator::EmulatedPort>(link.clock(), options));
  present = {"DEMO"};
  link.master().SetPortName("DEMO");
  TModbusForm form(link, nullptr, lister);
  form.show();
  Choose(form, "DEMO");
  test::Click(form.ButtonTest);
  ASSERT_TRUE(parmix::testing::PumpUntil([&] { return form.ButtonTest->isEnabled(); }));
  EXPECT_EQ(form.TestResultLabel->text(), QString::fromUtf8("Gerät an DEMO gefunden:\nTyp: KV 73000 Temp./Univ.-Messumformer\n"
                                                            "Firmware: 02.1.0\nSeriennummer: 100001"));
  EXPECT_EQ(form.TestedConfirmation(), std::optional<bool>(true));
  EXPECT_EQ(test::ClippedTexts(form).join(QLatin1Char('\n')).toStdString(), ""); // the window grew to show it
  EXPECT_FALSE(link.master().RxEventEnabled() && link.session().Busy());

  const QString missing = "/dev/parmix-no-such-port";
  form.ComboBoxPort->setEditText(missing);
  test::Click(form.ButtonTest);
  ASSERT_TRUE(parmix::testing::PumpUntil([&] { return form.ButtonTest->isEnabled(); }));
  EXPECT_TRUE(form.TestResultLabel->text().startsWith("Den Anschluss " + missing + " gibt es nicht."))
      << form.TestResultLabel->text().toStdString();
  EXPECT_EQ(form.PortName(), "DEMO"); // the port in use is untouched
  EXPECT_EQ(test::ClippedTexts(form).join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_EQ(form.TestedConfirmation(), std::nullopt); // the test was on another port
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join("; ").toStdString();
  PressCancel(form);
}
