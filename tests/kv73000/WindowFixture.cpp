/*
 * Builds and tears down what each window test shares: a recorded prompt answerer, a German
 * selection window (core) that owns the transfer popup registered in the shared state, an emulated
 * device under "DEMO", and transfer runs driven by the test clock. Teardown frees the form, then
 * the popup, then core.
 */
#include "WindowFixture.h"

#include "i18n/Localizer.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

namespace parmix::test {

UniversalWindowFixture::UniversalWindowFixture()
{
  SetPromptAnswerer(&answers);
  AppLocalizer();
  state.Language = QStringLiteral("de");
  core = std::make_unique<TCoreForm>(state);
  SetLanguage(QStringLiteral("de"));
  popup = std::make_unique<TPopupForm>(core.get());
  state.Windows.PopupForm = popup.get();
}

UniversalWindowFixture::~UniversalWindowFixture()
{
  // The popup's registration is cleared before it is freed, and the popup, parented to core, goes
  // before core.
  form.reset();
  state.Windows.PopupForm = nullptr;
  popup.reset();
  core.reset();
  SetPromptAnswerer(nullptr);
}

emulator::EmulatedPort& UniversalWindowFixture::AttachDevice(emulator::EmulatorOptions options)
{
  // An unset kind means the universal device.
  if (!options.kind)
    options.kind = DeviceKind::Universal;
  auto port = std::make_unique<emulator::EmulatedPort>(state.Link.clock(), options, "DEMO");
  device = port.get();
  state.Link.AddPort("DEMO", std::move(port));
  state.SetPortName(QStringLiteral("DEMO"));
  return *device;
}

TKV73000Form& UniversalWindowFixture::Open()
{
  form = std::make_unique<TKV73000Form>(*core);
  // Runs one tick of the device timer at once instead of waiting for the timer.
  form->DevTimerTimer();
  return *form;
}

bool UniversalWindowFixture::RunTransfer(std::int64_t limitMs)
{
  return clock.runUntil([this] { return !form->Transfer().Running(); }, limitMs);
}

bool UniversalWindowFixture::StartWriteAndRun()
{
  popup->Button2Click();
  return RunTransfer();
}

QString UniversalWindowFixture::TempFile(const QString& name) const { return dir.filePath(name); }

// Any code other than "fr" or "en" selects index 0, German.
void UniversalWindowFixture::SetLanguage(const QString& code) { core->MSpracheClick(code == "fr" ? 2 : code == "en" ? 1 : 0); }

QString SaveScreenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(QStringLiteral(PARMIX_SCREENSHOT_DIR));
  const QString path = QStringLiteral(PARMIX_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
  widget.grab().save(path);
  return path;
}

} // namespace parmix::test
