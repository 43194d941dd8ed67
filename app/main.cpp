// parmix: the program. Start-up order: the catalogs are registered, then the windows
// are created once, in this order, and the message loop runs until the selection window closes.
//
//   parmix            the program
//   parmix /SELVIK    the same; the diagnosis window shows its cold-junction line (SelvikMode)
//   parmix --demo     the program on the built-in emulated KV 73000 (below)
//   parmix --demo --kind 73200   the same with an emulated KV 73200 (73800: KV 73800)
//
// The demo starts an emulated universal transmitter (PC mode, firmware 02.1.0, tag "DEMO") inside
// this process, behind the port "DEMO" of the link, on every platform. It offers that port in the
// port list and makes it the chosen port for this run only: the stored "Port" is not overwritten (and "COMconfirmed" not
// written), so the next start without --demo finds the user's own port as it was. Everything else
// runs unchanged; the device counts as confirmed once the detection at start succeeds, so the
// automatic selection marks it in the list when "ComAutoStart" is on.
#include "AboutForm.h"
#include "AppState.h"
#include "CoreForm.h"
#include "DialogForm.h"
#include "ModbusForm.h"
#include "Pictures.h"
#include "PopupForm.h"
#include "SettingsStore.h"
#include "UserPrompts.h"

#include "EmulatedPort.h"
#include "PortList.h"
#include "i18n/Localizer.h"

#include <QApplication>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The demo device: a universal transmitter in PC mode with firmware 0x0210 and the emulator's
// default configuration (Pt 100, 3-wire, 0 ... 100 °C, 4 ... 20 mA, tag "DEMO"), added to the link
// as the port "DEMO". Returns that port's name.
QString StartDemoDevice(parmix::ModbusLink& link, parmix::DeviceKind kind)
{
  parmix::emulator::EmulatorOptions options;
  options.kind = kind;
  options.pcMode = true;
  if (kind == parmix::DeviceKind::Universal)
    options.firmware = 0x0210; // the Pt and thermocouple transmitters keep the emulator's 0x0110
  options.baudTiming = true; // answers paced like the real line at 9600 baud
  const std::string name = parmix::emulator::EmulatedPort::kDefaultName;
  link.AddPort(name, std::make_unique<parmix::emulator::EmulatedPort>(link.clock(), options, name));
  return QString::fromStdString(name);
}

// The demo device's kind: "--kind" followed by a type number (73000, 73200, 73800); the universal
// transmitter without it. An unknown number is refused with a message naming the known ones.
std::optional<parmix::DeviceKind> DemoKindOf(const QStringList& arguments)
{
  const qsizetype at = arguments.indexOf(QStringLiteral("--kind"));
  if (at < 0)
    return parmix::DeviceKind::Universal;
  return parmix::KindOfTypeNumber(arguments.value(at + 1).toStdString());
}

} // namespace

int main(int argc, char* argv[])
{
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QLatin1String(parmix::kSettingsOrganisation));
  QApplication::setApplicationName(QLatin1String(parmix::kSettingsApplication));
  QApplication::setApplicationVersion(QLatin1String(parmix::kSettingsVersion));
  QApplication::setWindowIcon(parmix::AppIcon());
  // The program ends when the selection window closes, not when the last window happens to hide
  // (it is hidden while a device window is open).
  QApplication::setQuitOnLastWindowClosed(false);

  const QStringList arguments = QApplication::arguments();
  const bool demo = arguments.contains(QStringLiteral("--demo"));

  // The three built-in catalogs, before any window.
  parmix::AppLocalizer();

  parmix::AppState state;
  state.SelvikMode = parmix::SelvikModeOf(arguments);
  // Failures of the serial port itself go to the general error display.
  QObject::connect(&state.Link, &parmix::ModbusLink::portError,
                   [](const QString& message) { parmix::ShowMessage(QApplication::activeWindow(), message); });

  // The demo device is serving before the windows look for ports.
  QString demoPort;
  if (demo) {
    try {
      const std::optional<parmix::DeviceKind> kind = DemoKindOf(arguments);
      if (!kind)
        throw std::runtime_error("--kind takes 73000, 73200 or 73800");
      demoPort = StartDemoDevice(state.Link, *kind);
      parmix::AddVirtualPort(demoPort);
      state.DemoMode = true;
    } catch (const std::exception& error) {
      parmix::ShowMessage(nullptr, QStringLiteral("Demo: %1").arg(QString::fromLocal8Bit(error.what())));
    }
  }

  // The windows, created once, in this order.
  parmix::TCoreForm coreForm(state);
  QObject::connect(&coreForm, &parmix::TCoreForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);
  parmix::TModbusForm modbusForm(state.Link, &coreForm);
  state.Windows.ModbusForm = &modbusForm;
  state.ComConfirmed = modbusForm.ComConfirmed(); // LoadComSettings
  parmix::TPopupForm popupForm(&coreForm);
  state.Windows.PopupForm = &popupForm;
  parmix::TDialogForm dialogForm(&coreForm);
  state.Windows.DialogForm = &dialogForm;
  parmix::InstallDialogForm(&dialogForm);
  parmix::TAboutForm aboutForm(&coreForm);
  state.Windows.AboutForm = &aboutForm;

  // The communication settings have read the stored port; the demo's replaces it for this run.
  if (state.DemoMode)
    state.SetPortName(demoPort);

  coreForm.show();
  const int result = QApplication::exec();
  state.Link.master().ClosePort();
  return result;
}
