/*
 * Sets up and tears down the host that each Pt/thermocouple window test runs on. The constructor
 * wires the prompt answers, the language, a core form and a popup into the shared state.
 * AttachDevice puts an emulated transmitter behind "DEMO", and Open builds the window on the core.
 * Load and StartWriteAndRun start a transfer and then drive the fixture clock until it ends. The
 * destructor takes everything down in reverse order.
 */
#include "PtTcWindowFixture.h"

#include "i18n/Localizer.h"

#include <QDir>
#include <QPixmap>

namespace parmix::test {

PtTcWindowFixture::PtTcWindowFixture()
{
  SetPromptAnswerer(&answers);
  AppLocalizer();
  state.Language = QStringLiteral("de");
  core = std::make_unique<TCoreForm>(state);
  SetLanguage(QStringLiteral("de"));
  popup = std::make_unique<TPopupForm>(core.get());
  state.Windows.PopupForm = popup.get();
}

// The form goes first, before the popup and core it was built on. The state's popup pointer is
// cleared before the popup is freed, and the answerer is unset last.
PtTcWindowFixture::~PtTcWindowFixture()
{
  form.reset();
  state.Windows.PopupForm = nullptr;
  popup.reset();
  core.reset();
  SetPromptAnswerer(nullptr);
}

// Options without a kind take the requested kind, so a test sets options.kind to get a transmitter
// of another kind. The link owns the port; device is only a raw pointer to it.
emulator::EmulatedPort& PtTcWindowFixture::AttachDevice(DeviceKind kind, emulator::EmulatorOptions options)
{
  if (!options.kind)
    options.kind = kind;
  auto port = std::make_unique<emulator::EmulatedPort>(state.Link.clock(), options, "DEMO");
  device = port.get();
  state.Link.AddPort("DEMO", std::move(port));
  state.SetPortName(QStringLiteral("DEMO"));
  return *device;
}

// The timer handler is run once by hand so the window has done its first tick before the test
// touches it.
TPtTcForm& PtTcWindowFixture::Open(DeviceKind kind)
{
  form = std::make_unique<TPtTcForm>(*core, *PtTcKindOf(kind));
  form->DevTimerTimer();
  return *form;
}

// Returns false if limitMs of clock time pass while the form's transfer is still running.
bool PtTcWindowFixture::RunTransfer(std::int64_t limitMs)
{
  return clock.runUntil([this] { return !form->Transfer().Running(); }, limitMs);
}

// Presses the popup's start button, so a write must already have been requested, as with
// DeviceSaveData.
bool PtTcWindowFixture::StartWriteAndRun()
{
  popup->Button2Click();
  return RunTransfer();
}

bool PtTcWindowFixture::Load()
{
  form->DeviceLoadData();
  return RunTransfer();
}

QString PtTcWindowFixture::TempFile(const QString& name) const { return dir.filePath(name); }

void PtTcWindowFixture::SetLanguage(const QString& code) { core->MSpracheClick(code == "fr" ? 2 : code == "en" ? 1 : 0); }

std::string KindName(const ::testing::TestParamInfo<DeviceKind>& info)
{
  return info.param == DeviceKind::Pt ? "Pt" : "Thermocouple";
}

QString SaveScreenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(QStringLiteral(PARMIX_SCREENSHOT_DIR));
  const QString path = QStringLiteral(PARMIX_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
  widget.grab().save(path);
  return path;
}

} // namespace parmix::test
