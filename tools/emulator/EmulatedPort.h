#pragma once
// The emulated transmitter inside the program, behind the same port interface as the serial port:
// the registers, answers and named line faults of parmix-emulator, timed on the link's clock (Qt's
// timers in the program, the manual clock in tests). No pseudo-terminal and no thread, so it works
// on every platform; the demo device and the window tests use it. Answers go out in the order of
// the requests: a request that arrives while an answer is still on its way (a late answer) is
// missed, as the device is busy.
#include "DeviceRegisters.h"
#include "EmulatorOptions.h"
#include "LiveValues.h"
#include "RegisterMap.h"
#include "modbus/LinkClock.h"
#include "modbus/ModbusPort.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace parmix::emulator {

class EmulatedPort : public ModbusPort {
public:
  // The name the port answers to; any other name cannot be opened.
  static constexpr const char* kDefaultName = "DEMO";

  // Builds the device like parmix-emulator does (throws std::runtime_error for a bad data set).
  EmulatedPort(LinkClock& clock, EmulatorOptions options, std::string name = kDefaultName);
  ~EmulatedPort() override;

  const std::string& name() const { return name_; }

  bool isOpen() const override { return open_; }
  bool open(const std::string& portName) override;
  void close() override;
  bool write(std::span<const std::uint8_t> bytes) override;
  void purge() override;
  std::string errorString() const override { return error_; }
  PortErrorCode openError() const override { return openError_; }

  // Unplugs the adapter (an open port breaks down at once) or plugs it back in.
  void setPresent(bool present);
  // Faults from now on; a fault's request number counts from the first request this port served.
  void setFaults(std::vector<Fault> faults) { options_.faults = std::move(faults); }

  RegisterMap& registers() { return registers_; }
  // The drifting values, status conditions, simulation and teach-in of the device.
  LiveValues& live() { return live_; }
  const DeviceSetup& setup() const { return setup_; }
  std::uint64_t requestCount() const { return requests_; }
  // Every answer frame the device has sent, junk included, as the master would see it.
  const std::vector<std::vector<std::uint8_t>>& sentAnswers() const { return sent_; }

private:
  struct Pending {
    std::int64_t dueUs;
    std::vector<std::uint8_t> bytes;
  };
  void serve(std::span<const std::uint8_t> request);
  void schedule(std::int64_t dueUs, std::vector<std::uint8_t> bytes);
  void onTimer();
  void restartTimer();

  LinkClock& clock_;
  EmulatorOptions options_;
  std::string name_;
  DeviceSetup setup_;
  RegisterMap registers_;
  std::unique_ptr<ModbusTimer> timer_;
  std::deque<Pending> pending_;
  std::vector<std::uint8_t> lastAnswer_;
  std::vector<std::vector<std::uint8_t>> sent_;
  std::mt19937 random_;
  LiveValues live_;
  std::int64_t startUs_ = 0; // the device's own time starts when it is built
  std::uint64_t requests_ = 0;
  bool open_ = false;
  bool present_ = true;
  std::string error_;
  PortErrorCode openError_ = PortErrorCode::CannotOpen;
};

} // namespace parmix::emulator
