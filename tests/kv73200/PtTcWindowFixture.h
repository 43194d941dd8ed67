#pragma once
// The Pt/thermocouple window as the program opens it, for one kind: the selection window, the
// transfer window and the link on a manual clock, with an emulated transmitter on the port "DEMO"
// when a test attaches one. Message boxes, questions and file dialogs are answered by a
// RecordingAnswerer.
#include "AppState.h"
#include "CoreForm.h"
#include "EmulatedPort.h"
#include "PopupForm.h"
#include "TPtTcForm.h"
#include "UserPrompts.h"
#include "modbus/ManualClock.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace parmix::test {

class PtTcWindowFixture {
public:
  PtTcWindowFixture();
  ~PtTcWindowFixture();

  // The device behind "DEMO"; without a kind in options, the kind of the window to be opened.
  emulator::EmulatedPort& AttachDevice(DeviceKind kind, emulator::EmulatorOptions options = {});
  // Creates the window of that kind and runs its first timer tick (language, pending file).
  TPtTcForm& Open(DeviceKind kind);
  // Runs the link's clock until the window's transfer has ended; whether it did within limitMs.
  bool RunTransfer(std::int64_t limitMs = 20000);
  // "starten" in the transfer window, then the write to its end.
  bool StartWriteAndRun();
  // Loads from the device and waits for the end.
  bool Load();
  QString TempFile(const QString& name) const;
  // Switches the program's language as the selection window does.
  void SetLanguage(const QString& code);

  ManualClock clock;
  AppState state{&clock};
  RecordingAnswerer answers;
  std::unique_ptr<TCoreForm> core;
  std::unique_ptr<TPopupForm> popup;
  std::unique_ptr<TPtTcForm> form;
  emulator::EmulatedPort* device = nullptr;
  QTemporaryDir dir;
};

// A test of both kinds: TEST_P with the kind as parameter.
class PtTcWindowTest : public ::testing::TestWithParam<DeviceKind>, public PtTcWindowFixture {
protected:
  DeviceKind Kind() const { return GetParam(); }
  TPtTcForm& Open() { return PtTcWindowFixture::Open(Kind()); }
};

std::string KindName(const ::testing::TestParamInfo<DeviceKind>& info);

// Saves a picture of the widget for a person to look at; returns its path.
QString SaveScreenshot(QWidget& widget, const QString& name);

} // namespace parmix::test
