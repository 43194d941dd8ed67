#pragma once
// A KV 73000/73200/73800 transmitter as a Modbus RTU slave (address 68) on a pseudo-terminal.
//
// Framing: request bytes are collected; a request ends as soon as the bytes its function code
// calls for are there with a good CRC, or else after a silence (10 ms; 3.5 character times with
// baud timing). A run of bytes that ends in silence without forming a good frame is dropped.
// Frames for other addresses are ignored. Requests are counted from 1 over all frames addressed
// to 68 with a good CRC; faults refer to these numbers.
//
// Baud timing: the request ends only after 3.5 character times (4.4 ms) of silence, as on the real
// line, and the answer then goes out byte by byte, 1.25 ms per byte (9600 baud, 8E2). Without it
// the answer is written at once.
#include "DeviceRegisters.h"
#include "EmulatorOptions.h"
#include "LiveValues.h"
#include "PseudoTerminal.h"
#include "RegisterMap.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace parmix::emulator {

class Emulator {
public:
  // Opens the pseudo-terminal and builds the registers; throws std::runtime_error (bad data set,
  // link path taken) or std::system_error (pseudo-terminal).
  explicit Emulator(EmulatorOptions options);
  // Writes the dump when --dump-on-exit was given; the link goes with the pseudo-terminal.
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  const std::string& slavePath() const { return pty_.slavePath(); }
  const DeviceSetup& setup() const { return setup_; }

  // Waits up to the timeout for a request and serves it. True when a request addressed to this
  // device was taken (answered, or left unanswered by a fault); false on timeout or a signal.
  bool serveOnce(std::chrono::milliseconds timeout);
  // Serves until stop is set; a fault's pause ends early when it is. onIdle runs between requests
  // and at least every 50 ms.
  void run(const std::atomic<bool>& stop, const std::function<void()>& onIdle = {});

  // Snapshot of the registers, taken under the lock the serving thread holds while it answers.
  RegisterMap registers() const;
  // A device-side change (live values, a DIP switch moved); not counted as written by a master.
  void setRegister(std::uint16_t reg, std::uint16_t value);
  std::uint64_t requestCount() const { return requests_.load(); }

  // "[written]", register=value of every register a master wrote, "[registers]", register=value of
  // the whole map; register decimal, value 0xHHHH.
  std::string dump() const;
  // Writes the dump to a file (through a temporary file, so a reader never sees half of it).
  bool writeDump(const std::string& path) const;

private:
  bool takeFrame(std::vector<std::uint8_t> frame);
  std::vector<Fault> faultsFor(std::uint64_t request);
  void send(std::span<const std::uint8_t> bytes, std::size_t splitAt, int splitMs);
  void writeBytes(std::span<const std::uint8_t> bytes);
  void pause(std::chrono::microseconds duration) const;
  void log(const std::string& line) const;

  EmulatorOptions options_;
  DeviceSetup setup_;
  PseudoTerminal pty_;
  mutable std::mutex mutex_;
  RegisterMap registers_;
  LiveValues live_;
  std::chrono::steady_clock::time_point start_; // the device's own time for its live values
  std::vector<std::uint8_t> rx_;
  std::vector<std::uint8_t> lastAnswer_; // for a stale answer
  std::chrono::steady_clock::time_point lastByte_{};
  std::chrono::steady_clock::time_point firstByte_{}; // first byte of the request being received
  std::atomic<std::uint64_t> requests_{0};
  std::mt19937 random_;
  const std::atomic<bool>* stop_ = nullptr;
};

// Hex bytes separated by blanks, as in the log.
std::string HexBytes(std::span<const std::uint8_t> bytes);

} // namespace parmix::emulator
