#pragma once
// The universal window as the program opens it: the selection window, the transfer window and
// the link on a manual clock with an emulated KV 73000 on the port "DEMO". Message boxes, questions
// and file dialogs are answered by a RecordingAnswerer.
#include "AppState.h"
#include "CoreForm.h"
#include "EmulatedPort.h"
#include "PopupForm.h"
#include "TKV73000Form.h"
#include "UserPrompts.h"
#include "modbus/ManualClock.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace parmix::test {

class UniversalWindowFixture : public ::testing::Test {
protected:
  UniversalWindowFixture();
  ~UniversalWindowFixture() override;

  // The device behind "DEMO"; options as the test wants them (firmware 0x0210, PC mode by default).
  emulator::EmulatedPort& AttachDevice(emulator::EmulatorOptions options = {});
  // Creates the window and runs its first timer tick (language, pending file).
  TKV73000Form& Open();
  // Runs the link's clock until the window's transfer has ended; whether it did within limitMs.
  bool RunTransfer(std::int64_t limitMs = 20000);
  // "starten" in the transfer window, then the write to its end.
  bool StartWriteAndRun();
  // A path in the test's temporary folder.
  QString TempFile(const QString& name) const;
  // Switches the program's language as the selection window does.
  void SetLanguage(const QString& code);

  ManualClock clock;
  AppState state{&clock};
  RecordingAnswerer answers;
  std::unique_ptr<TCoreForm> core;
  std::unique_ptr<TPopupForm> popup;
  std::unique_ptr<TKV73000Form> form;
  emulator::EmulatedPort* device = nullptr;
  QTemporaryDir dir;
};

// Saves a picture of the widget for a person to look at; returns its path.
QString SaveScreenshot(QWidget& widget, const QString& name);

} // namespace parmix::test
