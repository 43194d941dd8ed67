#pragma once
// parmix-cli run as a technician runs it at a terminal: lines typed on its standard input while it
// runs, its output read as it comes, Ctrl+C (SIGINT) sent, and its exit status.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class InteractiveCli {
public:
  explicit InteractiveCli(const std::vector<std::string>& args);
  ~InteractiveCli();
  InteractiveCli(const InteractiveCli&) = delete;
  InteractiveCli& operator=(const InteractiveCli&) = delete;

  // Reads its output (standard output and error) until text appears after what an earlier wait
  // matched; false when the program ends or nothing came for long (a guard against a hang, no
  // timing goal).
  bool WaitFor(std::string_view text);
  void Type(const std::string& line);
  void Interrupt();
  // Closes its standard input, reads the rest of its output and returns its exit status.
  int Finish();
  const std::string& Output() const { return output_; }

private:
  bool ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_fd_ = -1;
  std::string output_;
  std::size_t matched_ = 0;
};
