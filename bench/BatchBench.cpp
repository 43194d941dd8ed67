// parmix_batch_bench: what a batch run adds to the work it does. The same points (each kind in
// turn, every point its own parmix-emulator at 9600-baud timing with its own serial number) are
// written once as single commands, parmix-cli write (with its read-back and its record entry) and
// parmix-cli protocol per point, and once by parmix-cli batch run, which the bench answers at once
// when it asks for the next device. The batch's own time is its wall time less the moments the
// bench took to swap the device; its ratio to the sum of the single commands is printed beside the
// goal (at most 1.10), never judged. Run build/bench/parmix_batch_bench [POINTS] [ROUNDS].
#include "ProcessTiming.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Point {
  const char* Kind;
  const char* Line; // the sheet's cells after tag and kind
  const char* Set;  // the same for parmix-cli set
};

constexpr Point kPoints[] = {
    {"73000", "1;2;-50;150,5", "Sensor=1 Anschluss=2 MbAnfang=-50 MbEnde=150.5"},
    {"73200", "10;0;0;200", "Sensor=10 Anschluss=0 MbAnfang=0 MbEnde=200"},
    {"73800", "3;2;0;600", "Sensor=3 Anschluss=2 MbAnfang=0 MbEnde=600"},
};

// A child process with its standard input and output on pipes.
struct Child {
  pid_t Pid = -1;
  int In = -1;
  int Out = -1;
  std::string Output;

  static Child Start(const std::vector<std::string>& command)
  {
    int in[2];
    int out[2];
    Child child;
    if (pipe(in) != 0 || pipe(out) != 0)
      return child;
    child.Pid = fork();
    if (child.Pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(in[1]);
      close(out[0]);
      std::vector<char*> argv;
      for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    child.In = in[1];
    child.Out = out[0];
    return child;
  }

  // Reads until text appears after from; false when the process ends first.
  bool WaitFor(const std::string& text, std::size_t& from)
  {
    for (;;) {
      if (const std::size_t at = Output.find(text, from); at != std::string::npos) {
        from = at + text.size();
        return true;
      }
      pollfd fd{Out, POLLIN, 0};
      if (poll(&fd, 1, 60000) <= 0)
        return false;
      char buffer[4096];
      const ssize_t n = read(Out, buffer, sizeof buffer);
      if (n <= 0)
        return false;
      Output.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void Type(const std::string& line) { [[maybe_unused]] const ssize_t n = write(In, line.data(), line.size()); }

  int End(bool kill)
  {
    if (kill)
      ::kill(Pid, SIGTERM);
    close(In);
    std::size_t none = Output.size();
    WaitFor("\x01never", none);
    int status = 0;
    waitpid(Pid, &status, 0);
    close(Out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The emulated transmitter of point i on the link, serving once it has printed its path.
Child Device(const std::string& link, int i)
{
  Child device = Child::Start({PARMIX_EMULATOR, "--kind", kPoints[i % 3].Kind, "--serial", std::to_string(9001 + i),
                               "--link", link, "--baud-timing"});
  std::size_t from = 0;
  device.WaitFor("\n", from);
  return device;
}

int Run(const std::vector<std::string>& command) { return parmix::bench::Timed(command).Ok ? 0 : 1; }

} // namespace

int main(int argc, char* argv[])
{
  const int points = argc > 1 ? std::atoi(argv[1]) : 6;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  char pattern[] = "/tmp/parmix-batch-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const std::string link = (folder / "ttyKV").string();
  const std::string cli = PARMIX_CLI;

  // The sheet and, for the single commands, the same points as data sets.
  std::ofstream sheet(folder / "sheet.csv");
  sheet << "tag;kind;sensor;connection;begin;end\n";
  for (int i = 0; i < points; ++i) {
    const std::string tag = "TT " + std::to_string(100 + i);
    const std::string file = (folder / ("p" + std::to_string(i) + ".dat")).string();
    sheet << tag << ";" << kPoints[i % 3].Kind << ";" << kPoints[i % 3].Line << "\n";
    std::vector<std::string> set{cli, "set", file, "MessStelle=" + tag};
    Run({cli, "new", "--kind", kPoints[i % 3].Kind, "-o", file});
    std::string assignments = kPoints[i % 3].Set;
    for (std::size_t start = 0; start < assignments.size();) {
      const std::size_t end = assignments.find(' ', start);
      set.push_back(assignments.substr(start, end - start));
      start = end == std::string::npos ? assignments.size() : end + 1;
    }
    Run(set);
  }
  sheet.close();

  std::vector<double> singles;
  std::vector<double> batches;
  for (int round = 0; round < rounds; ++round) {
    double single = 0;
    for (int i = 0; i < points; ++i) {
      Child device = Device(link, i);
      const std::string file = (folder / ("p" + std::to_string(i) + ".dat")).string();
      const auto start = Clock::now();
      const bool ok = Run({cli, "write", "--port", link, file, "--db", (folder / "single.sqlite").string()}) == 0 &&
                      Run({cli, "protocol", file, "-o", (folder / ("p" + std::to_string(i) + ".pdf")).string()}) == 0;
      single += MsSince(start);
      device.End(true);
      if (!ok)
        std::fprintf(stderr, "single commands of point %d failed\n", i);
    }
    singles.push_back(single);

    Child device = Device(link, 0);
    double swapping = 0;
    const auto start = Clock::now();
    Child batch = Child::Start({cli, "batch", "run", (folder / "sheet.csv").string(), "--port", link, "--protocols",
                                (folder / "protocols").string(), "--db", (folder / "batch.sqlite").string(),
                                "--poll", "20", "--lang", "en"});
    std::size_t seen = 0;
    for (int i = 1; i < points; ++i) {
      if (!batch.WaitFor("Enter: next measuring point", seen)) {
        std::fprintf(stderr, "the batch run ended early:\n%s\n", batch.Output.c_str());
        break;
      }
      const auto swap = Clock::now(); // the technician's part: another device, then Enter
      device.End(true);
      device = Device(link, i);
      batch.Type("\n");
      swapping += MsSince(swap);
    }
    const int status = batch.End(false);
    batches.push_back(MsSince(start) - swapping);
    device.End(true);
    if (status != 0)
      std::fprintf(stderr, "batch run: status %d\n%s\n", status, batch.Output.c_str());
  }
  std::filesystem::remove_all(folder);

  const double single = parmix::bench::Median(singles);
  const double batch = parmix::bench::Median(batches);
  std::printf("batch of %d points (each kind in turn, 9600-baud timing), median of %d rounds:\n", points, rounds);
  std::printf("  single commands (write with read-back and record, protocol): %8.0f ms (%.0f ms a point)\n", single,
              single / points);
  std::printf("  parmix-cli batch run, less the device swaps:                 %8.0f ms (%.0f ms a point)\n", batch,
              batch / points);
  std::printf("  ratio %.3f (goal at most 1.10)\n", batch / single);
  return 0;
}
