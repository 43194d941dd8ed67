/*
 * Sets up each live window test. The constructor sends the windows' prompts to the recording
 * answerer and picks German, and the destructor unhooks the answerer again. AddDevice puts an
 * emulated port on the link, which owns it, and keeps only a raw pointer to it, so Device() and
 * the register helpers need AddDevice first. RunUntil and Run move time only on the manual clock.
 */
#include "LiveWindowFixture.h"

#include "Screenshot.h"
#include "i18n/Localizer.h"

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
  // The port runs on the link's clock, so only the fixture's clock advances it.
  auto device = std::make_unique<parmix::emulator::EmulatedPort>(state.Link.clock(), std::move(options), "DEMO");
  // Taken before the move into the link; after AddPort the link owns the port and device_ does
  // not.
  device_ = device.get();
  state.Link.AddPort("DEMO", std::move(device));
  state.SetPortName(QStringLiteral("DEMO"));
}

bool LiveWindowFixture::RunUntil(const std::function<bool()>& done, int limitMs) { return clock.runUntil(done, limitMs); }

void LiveWindowFixture::SetSingle(std::uint16_t reg, float value) { device_->registers().setSingle(reg, value); }

void LiveWindowFixture::SetLowByte(std::uint16_t reg, std::uint8_t value)
{
  auto& registers = device_->registers();
  // Keeps the high byte and replaces only the low one: register 0x1234 set to 0x08 becomes 0x1208.
  registers.set(reg, static_cast<std::uint16_t>((registers.value(reg) & 0xFF00) | value));
}

void LiveWindowFixture::Grab(QWidget& window, const QString& name, const QString& language)
{
  parmix::test::SaveScreenshot(window, name + QLatin1Char('-') + language);
}

void LiveWindowFixture::SetLanguage(const char* code) { parmix::AppLocalizer().SetLanguage(code); }

void LiveWindowFixture::AddRelayDevice()
{
  auto options = DefaultOptions();
  // Still device: its values stay at those set below.
  options.live = false;
  AddDevice(options);
  auto& registers = Device().registers();
  using parmix::emulator::kRead;
  using parmix::emulator::kReadWrite;
  registers.define(parmix::kFaultStatusWord, kRead, 0);
  registers.define(parmix::kFaultAcknowledge, kReadWrite, 0);
  registers.define(parmix::kFaultPcMode, kRead, 1);
  registers.define(parmix::kFaultPrimaryUnit, kRead, 1); // mA
  registers.define(parmix::kFaultConfigurationWord, kRead, 0);
  SetSingle(parmix::kFaultPrimaryValue, -10.0F);
  SetSingle(parmix::kFaultSecondaryValue, -50.0F);
}

void LiveWindowFixture::ExpectFitsSmallScreen(const QWidget& window)
{
  // a title bar of 31 and borders of 8 pixels, a task bar of 48 (Windows at 100 %)
  const QMargins frame(8, 31, 8, 8);
  constexpr int kTaskBar = 48;
  for (int scale : {1, 2}) {
    // At scale 2 the screen is 640 x (400 - 48) = 640 x 352.
    const QSize screen(1280 / scale, 800 / scale - kTaskBar);
    // The frame adds 16 pixels of width and 39 of height to the window's size.
    const QSize outer = window.size().grownBy(frame);
    EXPECT_LE(outer.width(), screen.width()) << window.objectName().toStdString() << " at " << scale * 100 << " %";
    EXPECT_LE(outer.height(), screen.height()) << window.objectName().toStdString() << " at " << scale * 100 << " %";
  }
}

QColor LiveWindowFixture::Background(const QWidget& widget) { return widget.palette().color(widget.backgroundRole()); }
