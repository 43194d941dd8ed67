#include "Emulator.h"

#include "ModbusSlave.h"
#include "Reply.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace parmix::emulator {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// One character at 9600 baud with 8 data bits, even parity and 2 stop bits: 12 bits, 1.25 ms.
constexpr microseconds kCharacterTime{1250};
// A request ends after 3.5 character times of silence on the real line.
constexpr microseconds kLineGap{4375};
// Without baud timing a frame is normally complete by its length; this silence only ends frames
// of unknown length and drops junk.
constexpr microseconds kFastGap{10000};
// How long a write may wait for room in the pseudo-terminal before the answer is given up.
constexpr int kWriteTimeoutMs = 1000;

timespec ToTimespec(microseconds d)
{
  if (d.count() < 0)
    d = microseconds{0};
  return timespec{static_cast<time_t>(d.count() / 1000000), static_cast<long>(d.count() % 1000000) * 1000};
}

} // namespace

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
  std::string text;
  std::array<char, 4> cell{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(cell.data(), cell.size(), i == 0 ? "%02X" : " %02X", bytes[i]);
    text += cell.data();
  }
  return text;
}

Emulator::Emulator(EmulatorOptions options)
    : options_(std::move(options)), setup_(MakeDeviceSetup(options_)), pty_(options_.linkPath),
      registers_(BuildDeviceRegisters(setup_)), live_(options_.seed), start_(Clock::now()), random_(options_.seed)
{
  for (const LiveCondition condition : options_.conditions)
    live_.setCondition(condition, true);
}

Emulator::~Emulator()
{
  if (!options_.dumpOnExitPath.empty())
    writeDump(options_.dumpOnExitPath);
}

bool Emulator::serveOnce(milliseconds timeout)
{
  const Clock::time_point deadline = Clock::now() + timeout;
  const microseconds gap = options_.baudTiming ? kLineGap : kFastGap;
  for (;;) {
    // A frame complete by its function code's length and with a good CRC is answered at once;
    // with baud timing the device waits for the end-of-frame silence like on the line.
    if (!options_.baudTiming && !rx_.empty()) {
      const std::optional<std::size_t> length = RequestLength(rx_);
      if (length && *length != 0 && rx_.size() >= *length &&
          HasValidCrc(std::span(rx_).first(*length))) {
        std::vector<std::uint8_t> frame(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(*length));
        rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(*length));
        if (takeFrame(std::move(frame)))
          return true;
        continue;
      }
    }
    const Clock::time_point now = Clock::now();
    // With baud timing the request's own bytes take their character times on the line too.
    const Clock::time_point silenceFrom =
        options_.baudTiming ? std::max(lastByte_, firstByte_ + kCharacterTime * static_cast<long>(rx_.size())) : lastByte_;
    if (!rx_.empty() && now >= silenceFrom + gap) {
      std::vector<std::uint8_t> frame;
      frame.swap(rx_);
      if (takeFrame(std::move(frame)))
        return true;
      continue;
    }
    if (now >= deadline)
      return false;
    Clock::time_point wakeUp = deadline;
    if (!rx_.empty())
      wakeUp = std::min(wakeUp, silenceFrom + gap);
    const timespec wait = ToTimespec(std::chrono::duration_cast<microseconds>(wakeUp - now));
    pollfd pfd{pty_.masterFd(), POLLIN, 0};
    const int ready = ::ppoll(&pfd, 1, &wait, nullptr);
    if (ready < 0) {
      if (errno == EINTR)
        return false;
      continue;
    }
    if (ready == 0)
      continue;
    std::array<std::uint8_t, 512> buffer{};
    const ssize_t n = ::read(pty_.masterFd(), buffer.data(), buffer.size());
    if (n > 0) {
      if (rx_.empty())
        firstByte_ = Clock::now();
      rx_.insert(rx_.end(), buffer.begin(), buffer.begin() + n);
      lastByte_ = Clock::now();
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      // No client on the slave side (should not happen while the pair holds its own slave).
      std::this_thread::sleep_for(milliseconds(10));
    }
  }
}

void Emulator::run(const std::atomic<bool>& stop, const std::function<void()>& onIdle)
{
  stop_ = &stop;
  while (!stop.load()) {
    serveOnce(milliseconds(50));
    if (onIdle)
      onIdle();
  }
  stop_ = nullptr;
}

bool Emulator::takeFrame(std::vector<std::uint8_t> frame)
{
  if (frame.size() > kMaxFrameLength || !HasValidCrc(frame)) {
    log("RX " + HexBytes(frame) + "  (dropped: no frame with a good CRC)");
    return false;
  }
  if (frame[0] != kSlaveAddress) {
    log("RX " + HexBytes(frame) + "  (ignored: address " + std::to_string(frame[0]) + ")");
    return false;
  }
  const std::uint64_t number = ++requests_;
  const std::string tag = "#" + std::to_string(number) + " ";
  log(tag + "RX " + HexBytes(frame));

  const std::vector<Fault> faults = faultsFor(number);
  Reply reply;
  {
    const std::lock_guard lock(mutex_);
    const auto now = std::chrono::duration_cast<milliseconds>(Clock::now() - start_);
    reply = PlanReply(registers_, frame, faults, lastAnswer_, options_.live ? &live_ : nullptr, now);
  }
  if (!reply.answered) {
    log(tag + "no answer  (fault" + reply.notes + ")");
    return true;
  }
  if (reply.delayMs > 0)
    pause(milliseconds(reply.delayMs));
  send(reply.bytes, reply.splitAt, reply.splitMs);
  log(tag + "TX " + HexBytes(reply.bytes) + (reply.notes.empty() ? "" : "  (fault" + reply.notes + ")"));
  return true;
}

std::vector<Fault> Emulator::faultsFor(std::uint64_t request) { return FaultsFor(options_.faults, request, random_); }

void Emulator::send(std::span<const std::uint8_t> bytes, std::size_t splitAt, int splitMs)
{
  if (!options_.baudTiming) {
    if (splitAt == 0) {
      writeBytes(bytes);
      return;
    }
    writeBytes(bytes.first(splitAt));
    pause(milliseconds(splitMs));
    writeBytes(bytes.subspan(splitAt));
    return;
  }
  // On the line every byte takes one character time; the schedule keeps pauses from adding up.
  Clock::time_point next = Clock::now();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (splitAt != 0 && i == splitAt)
      next += milliseconds(splitMs);
    pause(std::chrono::duration_cast<microseconds>(next - Clock::now()));
    writeBytes(bytes.subspan(i, 1));
    next += kCharacterTime;
  }
}

void Emulator::writeBytes(std::span<const std::uint8_t> bytes)
{
  while (!bytes.empty()) {
    const ssize_t n = ::write(pty_.masterFd(), bytes.data(), bytes.size());
    if (n > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno == EAGAIN) {
      // The client does not read: wait for room, and give the answer up when none comes.
      pollfd pfd{pty_.masterFd(), POLLOUT, 0};
      if (::poll(&pfd, 1, kWriteTimeoutMs) > 0)
        continue;
    }
    log("TX failed, " + std::to_string(bytes.size()) + " bytes not written");
    return;
  }
}

void Emulator::pause(microseconds duration) const
{
  const Clock::time_point end = Clock::now() + duration;
  while (Clock::now() < end) {
    if (stop_ != nullptr && stop_->load())
      return;
    std::this_thread::sleep_for(std::min<Clock::duration>(end - Clock::now(), milliseconds(10)));
  }
}

void Emulator::log(const std::string& line) const
{
  if (options_.logSink)
    options_.logSink(line);
  else if (options_.log)
    std::fprintf(stderr, "%s\n", line.c_str());
}

RegisterMap Emulator::registers() const
{
  const std::lock_guard lock(mutex_);
  return registers_;
}

void Emulator::setRegister(std::uint16_t reg, std::uint16_t value)
{
  const std::lock_guard lock(mutex_);
  registers_.set(reg, value);
}

std::string Emulator::dump() const
{
  const RegisterMap map = registers();
  std::string text;
  std::array<char, 32> line{};
  auto add = [&](std::uint16_t reg) {
    std::snprintf(line.data(), line.size(), "%u=0x%04X\n", unsigned{reg}, unsigned{map.value(reg)});
    text += line.data();
  };
  text += "[written]\n";
  for (std::uint16_t reg : map.writtenRegisters())
    add(reg);
  text += "[registers]\n";
  for (std::uint16_t reg : map.presentRegisters())
    add(reg);
  return text;
}

bool Emulator::writeDump(const std::string& path) const
{
  const std::string text = dump();
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "w");
  if (file == nullptr)
    return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

} // namespace parmix::emulator
