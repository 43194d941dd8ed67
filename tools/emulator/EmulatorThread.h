#pragma once
// An emulator serving in a thread of its own, for tests and for the demo device inside the program.
#include "Emulator.h"
#include "EmulatorOptions.h"
#include "RegisterMap.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace parmix::emulator {

class EmulatorThread {
public:
  // Opens the pseudo-terminal at once (slavePath() is usable on return) and starts serving.
  // Throws like Emulator's constructor.
  explicit EmulatorThread(EmulatorOptions options);
  // Stops serving and closes the pseudo-terminal (writing the dump when it was asked for).
  ~EmulatorThread();
  EmulatorThread(const EmulatorThread&) = delete;
  EmulatorThread& operator=(const EmulatorThread&) = delete;

  const std::string& slavePath() const { return emulator_->slavePath(); }
  RegisterMap registers() const { return emulator_->registers(); }
  void setRegister(std::uint16_t reg, std::uint16_t value) { emulator_->setRegister(reg, value); }
  std::uint64_t requestCount() const { return emulator_->requestCount(); }
  std::string dump() const { return emulator_->dump(); }
  const DeviceSetup& setup() const { return emulator_->setup(); }

  // Ends the serving thread; the pseudo-terminal stays open until destruction. Safe to call twice.
  void stop();

private:
  std::unique_ptr<Emulator> emulator_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

} // namespace parmix::emulator
