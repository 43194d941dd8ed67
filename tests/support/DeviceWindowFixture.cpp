/*
 * Builds the fixture's program state, answerer, host and transfer window, and tears them down
 * again. AttachDevice registers an emulated port on the link's clock, and Create in the header
 * sets current_. RunTransfer, StartWriteAndRun and Load need that window, because they advance the
 * clock until its transfer stops.
 */
#include "DeviceWindowFixture.h"

#include "i18n/Localizer.h"

namespace parmix::test {

DeviceWindowFixture::DeviceWindowFixture()
{
  SetPromptAnswerer(&answers);
  SetLanguage(QStringLiteral("de"));
  MovePopupTo(&host);
}

DeviceWindowFixture::~DeviceWindowFixture()
{
  // The state's pointer is cleared before the popup is destroyed, so it never points at a freed
  // window.
  state.Windows.PopupForm = nullptr;
  popup.reset();
  SetPromptAnswerer(nullptr);
}

void DeviceWindowFixture::MovePopupTo(QWidget* owner)
{
  // The old popup is destroyed when the next line replaces it, so the state's pointer is cleared
  // first.
  state.Windows.PopupForm = nullptr;
  popup = std::make_unique<TPopupForm>(owner);
  state.Windows.PopupForm = popup.get();
}

emulator::EmulatedPort& DeviceWindowFixture::AttachDevice(DeviceKind kind, emulator::EmulatorOptions options)
{
  if (!options.kind)
    options.kind = kind;
  // The link takes ownership of the port; device keeps only a raw pointer to it.
  auto port = std::make_unique<emulator::EmulatedPort>(state.Link.clock(), options, "DEMO");
  device = port.get();
  state.Link.AddPort("DEMO", std::move(port));
  state.SetPortName(QStringLiteral("DEMO"));
  return *device;
}

bool DeviceWindowFixture::RunTransfer(std::int64_t limitMs)
{
  // current_ must have been set by Create; otherwise this dereferences null.
  return clock.runUntil([this] { return !current_->Transfer().Running(); }, limitMs);
}

bool DeviceWindowFixture::StartWriteAndRun()
{
  popup->Button2Click();
  return RunTransfer();
}

bool DeviceWindowFixture::Load()
{
  current_->DeviceLoadData();
  return RunTransfer();
}

QString DeviceWindowFixture::TempFile(const QString& name) const { return dir.filePath(name); }

void DeviceWindowFixture::SetLanguage(const QString& code)
{
  // "fr" is 2 and "en" is 1; any other code falls back to 0.
  host.SwitchLanguage(code == QLatin1String("fr") ? 2 : code == QLatin1String("en") ? 1 : 0);
}

} // namespace parmix::test
