// parmix: the program. Start-up order: the command line is read, the catalogs are registered,
// the stored port is taken, the selection window is created (the other windows when first needed),
// and the message loop runs until the selection window closes.
//
//   parmix                 the program
//   parmix FILE.dat        the same, opening the data set in the window of its kind at start
//   parmix /SELVIK         the diagnosis window shows its cold-junction line (SelvikMode)
//   parmix --demo          the program on the built-in emulated KV 73000 (below)
//   parmix --demo --kind 73200   the same with an emulated KV 73200 (73800: KV 73800)
//   parmix --lang en       in English, as if chosen in the menu
//   parmix --help, parmix --version   answered without a display
//
// The demo starts an emulated universal transmitter (PC mode, firmware 02.1.0, tag "DEMO") inside
// this process, behind the port "DEMO" of the link, on every platform. It offers that port in the
// port list and makes it the chosen port for this run only: the stored "Port" is not overwritten (and "COMconfirmed" not
// written), so the next start without --demo finds the user's own port as it was. Everything else
// runs unchanged; the device counts as confirmed once the detection at start succeeds, so the
// automatic selection marks it in the list when "ComAutoStart" is on.
#include "CommissioningRecorder.h"
#include "CommandLine.h"
#include "AppState.h"
#include "CoreForm.h"
#include "DialogForm.h"
#include "HelpSystem.h"
#include "InstallLayout.h"
#include "ModbusForm.h"
#include "Pictures.h"
#include "PopupForm.h"
#include "SettingsStore.h"
#include "UserPrompts.h"

#include "EmulatedPort.h"
#include "PortList.h"
#include "i18n/Localizer.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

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

// The arguments as the process got them. Windows hands them over as UTF-16, so a name with "ä"
// arrives whole whatever the code page.
QStringList ArgumentsOf(int argc, char* argv[])
{
  QStringList arguments;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i)
      arguments << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
  }
#else
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
#endif
  return arguments;
}

// Help, version or an error, on the console the program was started from.
int Answer(const parmix::CommandLine& line)
{
#ifdef _WIN32
  // A GUI program has no console of its own; it writes to the one it was started from, if any.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
  }
#endif
  const QByteArray text = line.text.toLocal8Bit();
  std::fputs(text.constData(), line.action == parmix::CommandLine::Action::Error ? stderr : stdout);
  return parmix::ExitStatusOf(line);
}

// Ends the program once the selection window has been painted for the first time: the start-up
// benchmark sets PARMIX_QUIT_AFTER_START to time a whole start to the first visible window.
class QuitAfterFirstPaint : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

int main(int argc, char* argv[])
{
  const parmix::CommandLine line = parmix::ParseCommandLine(ArgumentsOf(argc, argv));
  if (line.action != parmix::CommandLine::Action::Run)
    return Answer(line);

  QApplication app(argc, argv);
  QApplication::setOrganizationName(QLatin1String(parmix::kSettingsOrganisation));
  QApplication::setApplicationName(QLatin1String(parmix::kSettingsApplication));
  QApplication::setApplicationVersion(QLatin1String(parmix::kSettingsVersion));
  QApplication::setWindowIcon(parmix::AppIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("com.korvath.Parmix"));
  // Installed, the help pages sit in share/parmix/help beside bin/.
  if (const QString help = parmix::InstalledHelpRoot(QCoreApplication::applicationDirPath()); !help.isEmpty())
    parmix::SetHelpRoot(help);
  // The program ends when the selection window closes, not when the last window happens to hide
  // (it is hidden while a device window is open).
  QApplication::setQuitOnLastWindowClosed(false);

  // The three built-in catalogs, before any window.
  parmix::AppLocalizer();

  parmix::AppState state;
  state.SelvikMode = line.selvik;
  // Every write into a device is kept in the commissioning record, made when the first write ends.
  std::unique_ptr<parmix::CommissioningRecorder> recorder;
  state.Recorder = [&recorder] {
    if (!recorder)
      recorder = std::make_unique<parmix::CommissioningRecorder>();
    return recorder.get();
  };
  // Failures of the serial port itself go to the general error display.
  QObject::connect(&state.Link, &parmix::ModbusLink::portError,
                   [](const QString& message) { parmix::ShowMessage(QApplication::activeWindow(), message); });

  // The demo device is serving before the windows look for ports.
  QString demoPort;
  if (line.demo) {
    try {
      demoPort = StartDemoDevice(state.Link, line.demoKind);
      parmix::AddVirtualPort(demoPort);
      state.DemoMode = true;
    } catch (const std::exception& error) {
      parmix::ShowMessage(nullptr, QStringLiteral("Demo: %1").arg(QString::fromLocal8Bit(error.what())));
    }
  }

  // The stored port unless it has vanished; the demo's replaces it for this run.
  const parmix::ComSettings stored = parmix::ApplyStoredComSettings(state.Link);
  if (state.DemoMode)
    state.SetPortName(demoPort);

  // The selection window now; the others when first needed (the communication settings and About
  // by the selection window, each question its own dialog), all owned by the selection window.
  parmix::TCoreForm coreForm(state);
  QObject::connect(&coreForm, &parmix::TCoreForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);
  state.ComConfirmed = stored.ComConfirmed; // the selection window starts from a fresh shared state
  state.ComDialog = stored.ComDialog;
  state.Windows.MakePopupForm = [&coreForm] { return new parmix::TPopupForm(&coreForm); };
  parmix::InstallDialogForm(nullptr);

  if (!line.language.isEmpty())
    coreForm.MSpracheClick(parmix::LanguageTag(line.language));
  // A data set named on the command line (a double click on it, "Open with") opens with the
  // start-up tasks, in the window of its kind.
  if (!line.file.isEmpty())
    coreForm.OpenFileAtStart(line.file);

  QuitAfterFirstPaint quitAfterStart;
  if (qEnvironmentVariableIsSet("PARMIX_QUIT_AFTER_START"))
    coreForm.installEventFilter(&quitAfterStart);
  coreForm.show();
  const int result = QApplication::exec();
  state.Link.master().ClosePort();
  return result;
}
