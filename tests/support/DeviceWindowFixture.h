#pragma once
// A device window as the program opens it, without the selection window: the program's state and
// the link on a manual clock, a small host (TestWindowHost), the transfer window, and an emulated
// transmitter on the port "DEMO" when a test attaches one. Message boxes, questions and file
// dialogs are answered by a RecordingAnswerer; texts are German until a test switches.
#include "AppState.h"
#include "ConfigurationWindow.h"
#include "EmulatedPort.h"
#include "PopupForm.h"
#include "RecordingAnswerer.h"
#include "TestWindowHost.h"
#include "modbus/ManualClock.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace parmix::test {

class DeviceWindowFixture {
public:
  DeviceWindowFixture();
  virtual ~DeviceWindowFixture();
  DeviceWindowFixture(const DeviceWindowFixture&) = delete;
  DeviceWindowFixture& operator=(const DeviceWindowFixture&) = delete;

  // The transmitter behind "DEMO"; options.kind defaults to kind.
  emulator::EmulatedPort& AttachDevice(DeviceKind kind, emulator::EmulatorOptions options = {});
  // Creates a device window of the class on the host and runs its first timer tick (language,
  // pending file). The test owns it; the fixture follows its transfers.
  template <class Window, class... Args>
  std::unique_ptr<Window> Create(Args&&... args)
  {
    auto window = std::make_unique<Window>(host, std::forward<Args>(args)...);
    current_ = window.get();
    window->DevTimerTimer();
    return window;
  }
  // Runs the link's clock until the window's transfer has ended; whether it did within limitMs.
  bool RunTransfer(std::int64_t limitMs = 20000);
  // "starten" in the transfer window, then the write to its end.
  bool StartWriteAndRun();
  // Loads from the device and waits for the end.
  bool Load();
  // A path in the test's temporary folder.
  QString TempFile(const QString& name) const;
  // Switches the program's language as the selection window does ("de", "en", "fr").
  void SetLanguage(const QString& code);
  // Gives the transfer window another owner (the selection window of a test that opens windows as
  // the program does); the fixture keeps owning it.
  void MovePopupTo(QWidget* owner);

  ManualClock clock;
  AppState state{&clock};
  RecordingAnswerer answers;
  TestWindowHost host{state};
  std::unique_ptr<TPopupForm> popup;
  emulator::EmulatedPort* device = nullptr;
  QTemporaryDir dir;

private:
  ConfigurationWindow* current_ = nullptr;
};

} // namespace parmix::test
