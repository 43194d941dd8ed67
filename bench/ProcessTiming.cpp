/*
 * Times whole child processes. Timed spawns a command with its output sent to /dev/null and reaps
 * it with wait4 for the kernel's CPU and peak-memory account, measuring wall time around both.
 * Paired runs two commands in turn and prints medians of each figure and of the per-pair ratios.
 */
#include "ProcessTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace parmix::bench {

namespace {

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

} // namespace

Run Timed(const std::vector<std::string>& command)
{
  // These pointers point into command's strings, which must outlive the spawn. argv[0] is used as
  // the program's path, with no PATH search.
  std::vector<char*> argv;
  for (const std::string& a : command)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // If the spawn fails, Ok, CPU and memory stay zero, but the wall time is still taken.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.CpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    run.PeakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  run.WallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

double Median(std::vector<double> values)
{
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // Odd counts take the middle value; even counts average the two middle ones, so {1, 3, 5, 7}
  // gives 4.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Paired(const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b, int pairs,
            double goal, bool showMemory)
{
  Timed(a); // warm-up: the files and libraries in the page cache
  Timed(b);
  std::vector<double> wallA, wallB, cpuA, cpuB, wallRatio, cpuRatio, rssA, rssB;
  int failed = 0;
  for (int i = 0; i < pairs; ++i) {
    const Run ra = Timed(a);
    const Run rb = Timed(b);
    failed += !ra.Ok + !rb.Ok;
    wallA.push_back(ra.WallMs);
    wallB.push_back(rb.WallMs);
    cpuA.push_back(ra.CpuMs);
    cpuB.push_back(rb.CpuMs);
    rssA.push_back(ra.PeakRssMb);
    rssB.push_back(rb.PeakRssMb);
    // Each pair's own ratio cancels a drift that hits both runs alike. The median of ratios (1.25
    // and 1.2 give 1.225) is not the ratio of the medians.
    wallRatio.push_back(ra.WallMs / rb.WallMs);
    // A run with no accounted CPU time is left out of the CPU ratios rather than divided by.
    if (rb.CpuMs > 0)
      cpuRatio.push_back(ra.CpuMs / rb.CpuMs);
  }
  std::printf("%s, %d pairs%s\n", what, pairs, failed ? " (some runs failed)" : "");
  std::printf("  wall  %7.2f ms vs %7.2f ms   paired median ratio %5.3f   (goal at most %.2f)\n", Median(wallA),
              Median(wallB), Median(wallRatio), goal);
  std::printf("  cpu   %7.2f ms vs %7.2f ms   paired median ratio %5.3f\n", Median(cpuA), Median(cpuB),
              Median(cpuRatio));
  if (showMemory)
    std::printf("  peak memory %6.1f MB vs %6.1f MB\n", Median(rssA), Median(rssB));
}

} // namespace parmix::bench
