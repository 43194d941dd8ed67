#pragma once
// Two pseudo-terminals joined back to back: whatever is written to one slave side comes out of the
// other, so two programs that each open a serial device path can talk to each other.
#include <atomic>
#include <string>
#include <thread>

class PtyBridge {
public:
  PtyBridge();
  ~PtyBridge();
  PtyBridge(const PtyBridge&) = delete;
  PtyBridge& operator=(const PtyBridge&) = delete;

  const std::string& pathA() const { return pathA_; }
  const std::string& pathB() const { return pathB_; }

private:
  void run();

  int masterA_ = -1;
  int masterB_ = -1;
  int keepA_ = -1; // slave sides held open so the masters never see a hang-up
  int keepB_ = -1;
  std::string pathA_;
  std::string pathB_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
