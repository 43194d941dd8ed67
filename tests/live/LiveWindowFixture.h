#pragma once
// A universal transmitter (emulated, in-process) on the port "DEMO" of a link that runs on the
// manual clock, the program-wide state, and recorded answers to the windows' messages.
#include "AppState.h"
#include "EmulatedPort.h"
#include "UserPrompts.h"
#include "modbus/ManualClock.h"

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

  // Moves the manual clock on until done() holds or limitMs have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, int limitMs);
  void Run(int ms) { clock.advanceMs(ms); }

  // Sets the register pair of a single (high register first, as the device keeps it).
  void SetSingle(std::uint16_t reg, float value);
  void SetLowByte(std::uint16_t reg, std::uint8_t value);

  // The window grabbed to screenshots/<name>-<language>.png.
  static void Grab(QWidget& window, const QString& name, const QString& language);
  static void SetLanguage(const char* code);

  parmix::ManualClock clock;
  parmix::AppState state{&clock};
  parmix::RecordingAnswerer answers;

private:
  parmix::emulator::EmulatedPort* device_ = nullptr;
};
