// parmix-emulator as a program: slave path on stdout, link, signals, dump file, exit codes.
#include "PtyClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The child gets the test process's own environment through posix_spawn.
extern char** environ;

using namespace parmix;
using namespace parmix::emulator::test;

namespace {

std::string TempPath(const std::string& suffix)
{
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The test name and the process id go into the name, so tests, and test processes running side
  // by side, never share a link or dump path.
  return ::testing::TempDir() + "parmix_emu_prog_" + info->name() + "_" + std::to_string(::getpid()) + suffix;
}

// The program with its stdout on a pipe and its stderr on /dev/null.
class Program {
public:
  // argv holds pointers into the strings of `args`. This is valid because `args` outlives the
  // posix_spawn call, which is the only user of argv.
  explicit Program(std::vector<std::string> args)
  {
    args.insert(args.begin(), PARMIX_EMULATOR_EXE);
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0)
      throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end and the unused read end is closed; stderr
    // is opened on /dev/null so the program's log does not mix with the test output.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (rc != 0)
      throw std::runtime_error("posix_spawn");
  }
  ~Program()
  {
    // A child already reaped by exitCode is not signalled again. Otherwise it is killed and waited
    // for, so no zombie stays behind after the test.
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }

  // The first line of stdout, or empty if none comes within the timeout.
  std::string firstLine(std::chrono::milliseconds timeout = 5000ms)
  {
    // Reading one byte at a time takes nothing past the newline from the pipe. The 50 ms polls let
    // the deadline be checked between bytes. End of file and timeout both give an empty string,
    // even after part of a line.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd pfd{out_, POLLIN, 0};
      if (::poll(&pfd, 1, 50) <= 0)
        continue;
      char c = 0;
      if (::read(out_, &c, 1) != 1)
        break;
      if (c == '\n')
        return line;
      line += c;
    }
    return {};
  }

  void signal(int sig) const { ::kill(pid_, sig); }

  // Exit code once the program has ended within the timeout.
  std::optional<int> exitCode(std::chrono::milliseconds timeout = 5000ms)
  {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // WNOHANG polling every 10 ms keeps the timeout. The status is stored once, so later calls and
    // the destructor know the child has been reaped.
    while (!status_ && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = status;
      else
        std::this_thread::sleep_for(10ms);
    }
    // A timeout or death by a signal gives no exit code.
    if (!status_ || !WIFEXITED(*status_))
      return std::nullopt;
    return WEXITSTATUS(*status_);
  }

private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::optional<int> status_;
};

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits for a file to appear (it is renamed into place complete).
bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout)
{
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::access(path.c_str(), F_OK) == 0)
      return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

} // namespace

TEST(EmulatorProgram, ServesUntilTerminatedAndDumpsOnSignal)
{
  const std::string link = TempPath(".tty");
  const std::string dump = TempPath(".dump");
  ::unlink(dump.c_str());
  Program program({"--kind", "73800", "--link", link, "--dump-on-exit", dump, "--log"});
  // The first stdout line is the pseudo-terminal's slave path, and --link must be a symlink that
  // points to it.
  const std::string slave = program.firstLine();
  ASSERT_FALSE(slave.empty());
  // readlink does not add a terminating NUL, so the buffer starts zero-filled and one byte is held
  // back for it.
  std::vector<char> target(256, '\0');
  ASSERT_GT(::readlink(link.c_str(), target.data(), target.size() - 1), 0);
  EXPECT_EQ(std::string(target.data()), slave);
  {
    PtyClient client(link);
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kIdentity))), (std::vector<std::uint16_t>{0x0802, 0x0020}));
    // A write-single answer echoes the request, CRC included.
    EXPECT_EQ(client.transact(WriteSingleRequest(kFinishWrite, kFinishWriteValue)), WriteSingleRequest(kFinishWrite, kFinishWriteValue));
  }
  // SIGUSR1 asks for a dump while the program keeps serving. The file was removed beforehand, so
  // WaitForFile sees only the new dump.
  program.signal(SIGUSR1);
  ASSERT_TRUE(WaitForFile(dump, 5000ms));
  // The dump lists the finish of the write as register=value.
  char finished[32];
  // The register is printed in decimal and the value as four hex digits. The `[registers]` header
  // must follow straight after, so the finish of the write is the only entry listed as written.
  std::snprintf(finished, sizeof finished, "[written]\n%u=0x%04X\n", unsigned{kFinishWrite.first}, unsigned{kFinishWriteValue});
  EXPECT_NE(ReadFile(dump).find(std::string(finished) + "[registers]\n"), std::string::npos);
  ::unlink(dump.c_str());

  program.signal(SIGTERM);
  // SIGTERM ends the program with code 0. The dump was removed after the first check, so finding
  // it again shows it was written anew on exit, and the symlink must be gone.
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_NE(ReadFile(dump).find(finished), std::string::npos);
  EXPECT_NE(::access(link.c_str(), F_OK), 0);
  ::unlink(dump.c_str());
}

TEST(EmulatorProgram, ExitCodesForMistakes)
{
  struct Case { std::vector<std::string> args; int code; };
  // --help exits with 0; an unknown kind, or a fault without @N or %RATE, exits with 2 as an
  // argument mistake; a config file that does not exist exits with 1.
  const std::vector<Case> cases{
      {{"--help"}, 0},
      {{"--kind", "73100"}, 2},
      {{"--fault", "silent"}, 2},
      {{"--config", TempPath(".missing.dat")}, 1},
  };
  for (const Case& c : cases) {
    // Each case spawns a process of its own and, through the destructor, reaps it or kills it
    // before the next case starts.
    Program program(c.args);
    EXPECT_EQ(program.exitCode(), c.code) << ::testing::PrintToString(c.args);
  }
}
