#include "LiveWindowFixture.h"

#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <memory>

LiveWindowFixture::LiveWindowFixture()
{
  parmix::SetPromptAnswerer(&answers);
  SetLanguage("de");
}

LiveWindowFixture::~LiveWindowFixture() { parmix::SetPromptAnswerer(nullptr); }

parmix::emulator::EmulatorOptions LiveWindowFixture::DefaultOptions()
{
  parmix::emulator::EmulatorOptions options;
  options.kind = parmix::DeviceKind::Universal;
  options.firmware = 0x0210;
  return options;
}

void LiveWindowFixture::AddDevice(parmix::emulator::EmulatorOptions options)
{
  auto device = std::make_unique<parmix::emulator::EmulatedPort>(state.Link.clock(), std::move(options), "DEMO");
  device_ = device.get();
  state.Link.AddPort("DEMO", std::move(device));
  state.SetPortName(QStringLiteral("DEMO"));
}

bool LiveWindowFixture::RunUntil(const std::function<bool()>& done, int limitMs) { return clock.runUntil(done, limitMs); }

void LiveWindowFixture::SetSingle(std::uint16_t reg, float value) { device_->registers().setSingle(reg, value); }

void LiveWindowFixture::SetLowByte(std::uint16_t reg, std::uint8_t value)
{
  auto& registers = device_->registers();
  registers.set(reg, static_cast<std::uint16_t>((registers.value(reg) & 0xFF00) | value));
}

void LiveWindowFixture::Grab(QWidget& window, const QString& name, const QString& language)
{
  const QString folder = QStringLiteral(PARMIX_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  // the chart lays itself out in the event loop, which the manual clock never runs
  QCoreApplication::processEvents();
  window.grab().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + language + QStringLiteral(".png"));
}

void LiveWindowFixture::SetLanguage(const char* code) { parmix::AppLocalizer().SetLanguage(code); }
