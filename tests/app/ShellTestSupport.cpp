/*
 * Implements the shell tests' helpers. Store opens the same native-format, user-scope QSettings as
 * the program, and ClearStore empties it and syncs it to disk. Shell builds the selection window
 * on its own AppState, with message boxes and file dialogs routed to its RecordingAnswerer.
 * ModalDriver checks every 10 ms for a new modal window, records it, and leaves it to a handler or
 * to a delayed close. Shell installs its answerer before the window exists and removes it only
 * after the window is destroyed, so prompts raised while the window closes are still answered.
 */
#include "ShellTestSupport.h"

#include "PlaceholderDeviceForms.h"

#include "AboutForm.h"
#include "ModbusForm.h"
#include "PopupForm.h"
#include "PortList.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QThread>

namespace parmix::test {

QSettings Store()
{
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kSettingsOrganisation),
                   QLatin1String(kSettingsApplication));
}

void ClearStore()
{
  QSettings store = Store();
  store.clear();
  store.sync();
}

Shell::Shell(ShellOptions options) : state(options.Clock)
{
  SetPromptAnswerer(&answers);
  // The window is made after the answerer is installed, so prompts shown during construction are
  // recorded too.
  core = std::make_unique<TCoreForm>(state);
  // The shell's tests look at the selection window's part of opening a kind, not at a device window.
  core->SetDeviceWindowFactory(CreatePlaceholderDeviceWindow);
  if (!options.StartupTimer)
    core->Timer1.stop();
  // The stored communication settings as the program's start takes them (the settings window
  // itself is made when first opened).
  if (options.ModbusForm) {
    const ComSettings stored = ApplyStoredComSettings(state.Link);
    state.ComConfirmed = stored.ComConfirmed;
    state.ComDialog = stored.ComDialog;
  }
  if (options.PopupForm)
    state.Windows.MakePopupForm = [this] { return new TPopupForm(core.get()); };
  if (options.AboutForm)
    state.Windows.AboutForm = new TAboutForm(core.get());
  if (options.Show)
    core->show();
}

Shell::~Shell()
{
  // Members are destroyed in reverse order, which would destroy answers before core. Resetting
  // core here destroys the window first, while its answerer is still alive and installed.
  core.reset();
  SetPromptAnswerer(nullptr);
}

void Shell::Close() { core->close(); }

ModalDriver::ModalDriver(Handler handler) : handler_(std::move(handler))
{
  connect(&timer_, &QTimer::timeout, this, &ModalDriver::Poll);
  timer_.start(10);
}

ModalDriver::~ModalDriver() { timer_.stop(); }

void ModalDriver::CloseWindow(QWidget* window)
{
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->reject();
  else
    window->close();
}

void ModalDriver::Poll()
{
  QWidget* window = QApplication::activeModalWidget();
  if (!window) {
    current_ = nullptr;
    return;
  }
  // The same modal window stays active across many 10 ms ticks. current_ makes sure each window is
  // recorded and handled only once, and it is reset to null whenever no modal window is open.
  if (window == current_)
    return;
  current_ = window;
  Classes << QString::fromLatin1(window->metaObject()->className());
  Names << window->objectName();
  Titles << window->windowTitle();
  Windows.emplace_back(window);
  if (handler_) {
    handler_(window);
    return;
  }
  // With no handler, the window is closed after 30 ms. The window is the timer's context, so the
  // timer is dropped if the window is destroyed first, and the QPointer guards the close as well.
  QPointer<QWidget> target(window);
  QTimer::singleShot(30, window, [target] {
    if (target)
      CloseWindow(target);
  });
}

emulator::EmulatedPort& AttachEmulatedDevice(AppState& state, emulator::EmulatorOptions options)
{
  const std::string name = emulator::EmulatedPort::kDefaultName;
  auto port = std::make_unique<emulator::EmulatedPort>(state.Link.clock(), std::move(options), name);
  emulator::EmulatedPort& device = *port;
  state.Link.AddPort(name, std::move(port));
  AddVirtualPort(QString::fromStdString(name));
  return device;
}

QString TestDataFile(const QString& name) { return QStringLiteral(PARMIX_TEST_DATA) + QLatin1Char('/') + name; }

} // namespace parmix::test
