/*
 * Runs the command-line program as a child process joined by two pipes. Type writes lines to its
 * standard input, and ReadSome drains its standard output and error, which share one pipe, into a
 * growing buffer. WaitFor searches that buffer only from where the previous match ended, so
 * successive waits must name text in the order it appears. Finish closes the input, drains to end
 * of file and reaps the child; the destructor kills and reaps one that was never finished.
 */
#include "InteractiveCli.h"

#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Long enough for any step of a run on a loaded machine; only a hang reaches it.
constexpr int kGuardMs = 120000;

} // namespace

InteractiveCli::InteractiveCli(const std::vector<std::string>& args)
{
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0)
    return;
  // The child wires the pipe ends onto its standard streams and replaces itself with the program;
  // if execv returns, exit status 127 marks the failed start.
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(in[1]);
    close(out[0]);
    std::vector<char*> argv{const_cast<char*>(PARMIX_CLI)};
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(PARMIX_CLI, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_fd_ = out[0];
}

InteractiveCli::~InteractiveCli()
{
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (input_ >= 0)
    close(input_);
  if (output_fd_ >= 0)
    close(output_fd_);
}

bool InteractiveCli::ReadSome(int timeoutMs)
{
  pollfd fd{output_fd_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0)
    return false;
  char buffer[4096];
  const ssize_t n = read(output_fd_, buffer, sizeof buffer);
  if (n <= 0)
    return false;
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool InteractiveCli::WaitFor(std::string_view text)
{
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  for (;;) {
    // Searching from matched_ keeps one piece of output from satisfying two waits; e.g. with
    // output "ok ok" WaitFor("ok") succeeds twice, then waits for more.
    if (const std::size_t at = output_.find(text, matched_); at != std::string::npos) {
      matched_ = at + text.size();
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
      return false;
  }
}

void InteractiveCli::Type(const std::string& line)
{
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(input_, text.data(), text.size());
}

void InteractiveCli::Interrupt() { kill(pid_, SIGINT); }

int InteractiveCli::Finish()
{
  close(input_);
  input_ = -1;
  while (ReadSome(kGuardMs)) {
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
