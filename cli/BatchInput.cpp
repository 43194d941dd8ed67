#include "BatchInput.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace parmix::cli {
namespace {

volatile std::sig_atomic_t gStop = 0;

extern "C" void OnStop(int) { gStop = 1; }

// Each wait looks at the stop flag this often: a signal handler may not wake a condition variable.
constexpr int kStopLookMs = 100;

std::string Trimmed(std::string line)
{
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.pop_back();
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : line.substr(first);
}

} // namespace

BatchInput::BatchInput() : shared_(TheShared())
{
  std::signal(SIGINT, OnStop);
  std::signal(SIGTERM, OnStop);
  // The thread blocks in reading standard input until a line or its end comes; it is left running
  // when the run ends first (the process then ends with it). One reader serves the whole process.
  static std::once_flag started;
  std::call_once(started, [shared = shared_] { StartReading(shared); });
}

void BatchInput::StartReading(Shared* shared)
{
  std::thread([shared] {
    std::string line;
    while (std::getline(std::cin, line)) {
      const std::lock_guard lock(shared->Mutex);
      shared->Lines.push_back(Trimmed(line));
      shared->Arrived.notify_all();
    }
    const std::lock_guard lock(shared->Mutex);
    shared->Ended = true;
    shared->Arrived.notify_all();
  }).detach();
}

BatchInput::~BatchInput() = default;

BatchInput::Shared* BatchInput::TheShared()
{
  static Shared* const shared = new Shared; // for the process's life: the reader may outlive every BatchInput
  return shared;
}

std::optional<std::string> BatchInput::Line(int timeoutMs)
{
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(shared_->Mutex);
  while (!StopAsked()) {
    if (!shared_->Lines.empty()) {
      std::string line = std::move(shared_->Lines.front());
      shared_->Lines.pop_front();
      return line;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) // also after input has ended: the wait is the caller's pace
      return std::nullopt;
    shared_->Arrived.wait_for(lock, std::min<std::chrono::steady_clock::duration>(until - now,
                                                                                std::chrono::milliseconds(kStopLookMs)));
  }
  return std::nullopt;
}

bool BatchInput::Ended()
{
  const std::lock_guard lock(shared_->Mutex);
  return shared_->Ended && shared_->Lines.empty();
}

void BatchInput::Discard()
{
  const std::lock_guard lock(shared_->Mutex);
  shared_->Lines.clear();
}

bool BatchInput::StopAsked() { return gStop != 0; }

} // namespace parmix::cli
