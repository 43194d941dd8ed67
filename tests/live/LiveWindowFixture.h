#pragma once
// A universal transmitter (emulated, in-process) on the port "DEMO" of a link that runs on the
// manual clock, the program-wide state, and recorded answers to the windows' messages.
#include "AppState.h"
#include "EmulatedPort.h"
#include "RecordingAnswerer.h"
#include "device/TransmitterRegisters.h"
#include "modbus/ManualClock.h"

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

class QWidget;

class LiveWindowFixture : public ::testing::Test {
protected:
  LiveWindowFixture();
  ~LiveWindowFixture() override;

  // The device on "DEMO"; by default a universal transmitter on its PC settings whose live values
  // run. Register changes go through Device().registers().
  void AddDevice(parmix::emulator::EmulatorOptions options = DefaultOptions());
  static parmix::emulator::EmulatorOptions DefaultOptions();
  parmix::emulator::EmulatedPort& Device() { return *device_; }

  // The device of the fault diagnosis window on "DEMO": the emulated transmitter, still, with the
  // registers that window reads (its PC mode, the primary value's unit, the configuration word, the
  // status word, the acknowledgement); primary value -10 mA, secondary -50 %.
  void AddRelayDevice();

  // Moves the manual clock on until done() holds or limitMs have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, int limitMs);
  void Run(int ms) { clock.advanceMs(ms); }

  // Sets the register pair of a single (high register first, as the device keeps it).
  void SetSingle(std::uint16_t reg, float value);
  void SetLowByte(std::uint16_t reg, std::uint8_t value);
  // The same for a named block: the single it starts with, the low byte of its first register.
  void SetSingle(parmix::RegisterBlock block, float value) { SetSingle(block.first, value); }
  void SetLowByte(parmix::RegisterBlock block, std::uint8_t value) { SetLowByte(block.first, value); }

  // The window grabbed to screenshots/<name>-<language>.png.
  static void Grab(QWidget& window, const QString& name, const QString& language);
  static void SetLanguage(const char* code);

  // The window with its title bar and frame fits a 1280 x 800 screen at 100 % and at 200 % (then
  // 640 x 400 in the window's pixels) above a task bar.
  static void ExpectFitsSmallScreen(const QWidget& window);
  // The background a panel or label shows.
  static QColor Background(const QWidget& widget);

  parmix::ManualClock clock;
  parmix::AppState state{&clock};
  parmix::RecordingAnswerer answers;

private:
  parmix::emulator::EmulatedPort* device_ = nullptr;
};
