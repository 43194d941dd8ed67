#pragma once
// What the technician tells a batch run while it waits for devices: the lines typed on standard
// input (Enter alone, "s", "y", "q"), read by a thread of their own so that the run can poll the
// port meanwhile, and Ctrl+C (SIGINT, SIGTERM), which asks the run to stop between devices.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace parmix::cli {

class BatchInput {
public:
  // Starts reading standard input and installs the stop signals' handler.
  BatchInput();
  ~BatchInput();
  BatchInput(const BatchInput&) = delete;
  BatchInput& operator=(const BatchInput&) = delete;

  // The next line typed (without its line end, trimmed), waiting at most timeoutMs; nullopt when
  // none came (after input has ended, too, only once timeoutMs have passed) or a stop was asked for.
  std::optional<std::string> Line(int timeoutMs);
  // Standard input has ended and every line was taken.
  bool Ended();
  // Lines typed before a question are not its answer.
  void Discard();
  // Ctrl+C or SIGTERM came.
  static bool StopAsked();

private:
  struct Shared {
    std::mutex Mutex;
    std::condition_variable Arrived;
    std::deque<std::string> Lines;
    bool Ended = false;
  };
  static Shared* TheShared();
  static void StartReading(Shared* shared);

  Shared* shared_; // lives as long as the process: the reading thread may still wait on standard input
};

} // namespace parmix::cli
