#pragma once
// Helpers of the shell tests: the program's windows on the offscreen platform, a settings store
// emptied for each test, answers for message boxes and file dialogs, and a driver that deals with
// the modal windows a handler opens (the test's code is blocked inside exec() meanwhile).
#include "AppState.h"
#include "CoreForm.h"
#include "EmulatedPort.h"
#include "EventPump.h"
#include "RecordingAnswerer.h"
#include "Screenshot.h"

#include <QPointer>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace parmix::test {

// The settings store of the test run (a temporary XDG_CONFIG_HOME), opened as the program does.
QSettings Store();
void ClearStore();

// Which windows a test wants besides the selection window.
struct ShellOptions {
  bool Show = true;          // show the selection window (FormShow sets its captions)
  bool StartupTimer = false; // keep the 800 ms start-up tasks
  bool ModbusForm = false;   // the stored port, "COMconfirmed" and the check box taken as at start
  bool PopupForm = false;    // the transfer window, made when a transfer needs it
  bool AboutForm = false;    // the About window made at once (else the selection window makes it when asked)
  // The link's clock; without one, Qt's timers (a test with a ManualClock moves it itself).
  LinkClock* Clock = nullptr;
};

// The program's start as main does it (without the demo), with the answers recorded.
class Shell {
public:
  explicit Shell(ShellOptions options = {});
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  AppState state;
  std::unique_ptr<TCoreForm> core;
  RecordingAnswerer answers;

  // Closes the selection window as the user does (settings saved, port closed).
  void Close();
};

// Watches for modal windows while a test is blocked in one: each new one is recorded and given to
// the handler, which must close it (the default handler closes it after a short look).
class ModalDriver : public QObject {
public:
  using Handler = std::function<void(QWidget* window)>;
  explicit ModalDriver(Handler handler = {});
  ~ModalDriver() override;

  QStringList Classes;                 // class names of the windows seen, in order
  QStringList Names;                   // their object names ("KV73000Form", whichever class serves it)
  QStringList Titles;                  // their titles when they appeared
  std::vector<QPointer<QWidget>> Windows;

  // Closes a window the way its close box does.
  static void CloseWindow(QWidget* window);

private:
  void Poll();

  Handler handler_;
  QTimer timer_;
  QPointer<QWidget> current_;
};

// The emulated transmitter in this process as the link's port "DEMO" (listed, not yet chosen).
emulator::EmulatedPort& AttachEmulatedDevice(AppState& state, emulator::EmulatorOptions options);
inline const QString kEmulatedPortName = QString::fromLatin1(emulator::EmulatedPort::kDefaultName);

// A data-set file of the test data (tests/data).
QString TestDataFile(const QString& name);

} // namespace parmix::test
