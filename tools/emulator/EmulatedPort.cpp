#include "EmulatedPort.h"

#include "ModbusSlave.h"
#include "Reply.h"

#include <algorithm>

namespace parmix::emulator {
namespace {

// One character at 9600 baud, 8E2: 12 bits, 1.25 ms. The device answers after 3.5 character times
// of silence behind the request.
constexpr std::int64_t kCharacterUs = 1250;
constexpr std::int64_t kTurnaroundUs = 4375;
// Without line timing the answer still comes a moment later, never inside the write.
constexpr std::int64_t kFastTurnaroundUs = 1000;

} // namespace

EmulatedPort::EmulatedPort(LinkClock& clock, EmulatorOptions options, std::string name)
    : clock_(clock), options_(std::move(options)), name_(std::move(name)), setup_(MakeDeviceSetup(options_)),
      registers_(BuildDeviceRegisters(setup_)), timer_(clock.createTimer([this] { onTimer(); })),
      random_(options_.seed), live_(options_.seed), startUs_(clock.nowUs())
{
  for (const LiveCondition condition : options_.conditions)
    live_.setCondition(condition, true);
}

EmulatedPort::~EmulatedPort() { timer_->stop(); }

bool EmulatedPort::open(const std::string& portName)
{
  if (portName != name_ || !present_) {
    error_ = present_ ? "No such file or directory" : "The device is not present";
    openError_ = PortErrorCode::CannotOpen;
    return false;
  }
  error_.clear();
  open_ = true;
  return true;
}

void EmulatedPort::close()
{
  open_ = false;
  pending_.clear();
  timer_->stop();
}

bool EmulatedPort::write(std::span<const std::uint8_t> bytes)
{
  if (!open_ || !present_) {
    error_ = "Input/output error";
    return false;
  }
  serve(bytes);
  return true;
}

void EmulatedPort::purge()
{
  pending_.clear();
  timer_->stop();
}

void EmulatedPort::setPresent(bool present)
{
  present_ = present;
  if (!present && open_) {
    pending_.clear();
    timer_->stop();
    error_ = "The device has been removed";
    reportFailure(PortErrorCode::PortVanished, error_);
  }
}

// The master sends each request whole; the device answers it once it is on the line.
void EmulatedPort::serve(std::span<const std::uint8_t> request)
{
  if (request.size() < 4 || request.size() > kMaxFrameLength || !HasValidCrc(request) || request[0] != kSlaveAddress)
    return; // the device ignores what is not a frame for it
  if (!pending_.empty())
    return; // still answering the last request: like the real device, it misses this one
  ++requests_;
  const std::vector<Fault> faults = FaultsFor(options_.faults, requests_, random_);
  const std::chrono::milliseconds now{(clock_.nowUs() - startUs_) / 1000};
  const Reply reply = PlanReply(registers_, request, faults, lastAnswer_, options_.live ? &live_ : nullptr, now);
  if (!reply.answered)
    return;
  const std::int64_t characterUs = options_.baudTiming ? kCharacterUs : 0;
  const std::int64_t requestEnd = clock_.nowUs() + characterUs * static_cast<std::int64_t>(request.size()) +
                                  (options_.baudTiming ? kTurnaroundUs : kFastTurnaroundUs);
  const std::int64_t start = requestEnd + std::int64_t{reply.delayMs} * 1000;
  sent_.push_back(reply.bytes);
  // Bytes reach the master as a burst when their last character is through.
  auto part = [&](std::size_t from, std::size_t to, std::int64_t at) {
    const std::vector<std::uint8_t> bytes(reply.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                          reply.bytes.begin() + static_cast<std::ptrdiff_t>(to));
    schedule(at + characterUs * static_cast<std::int64_t>(to - from), bytes);
    return at + characterUs * static_cast<std::int64_t>(to - from);
  };
  if (reply.splitAt == 0) {
    part(0, reply.bytes.size(), start);
  } else {
    const std::int64_t firstEnd = part(0, reply.splitAt, start);
    part(reply.splitAt, reply.bytes.size(), firstEnd + std::int64_t{reply.splitMs} * 1000);
  }
}

void EmulatedPort::schedule(std::int64_t dueUs, std::vector<std::uint8_t> bytes)
{
  const auto at = std::upper_bound(pending_.begin(), pending_.end(), dueUs,
                                   [](std::int64_t due, const Pending& p) { return due < p.dueUs; });
  pending_.insert(at, Pending{dueUs, std::move(bytes)});
  restartTimer();
}

void EmulatedPort::restartTimer()
{
  if (pending_.empty()) {
    timer_->stop();
    return;
  }
  const std::int64_t waitUs = std::max<std::int64_t>(0, pending_.front().dueUs - clock_.nowUs());
  timer_->start(static_cast<int>(std::max<std::int64_t>(1, (waitUs + 999) / 1000)));
}

void EmulatedPort::onTimer()
{
  timer_->stop();
  // Delivering may make the master send the next request, which schedules more.
  while (open_ && !pending_.empty() && pending_.front().dueUs <= clock_.nowUs() + 500) {
    const std::vector<std::uint8_t> bytes = std::move(pending_.front().bytes);
    pending_.pop_front();
    deliver(bytes);
  }
  restartTimer();
}

} // namespace parmix::emulator
