// parmix-cli as whole processes, each figure printed beside its goal, never judged:
//   show FILE against a QtCore-only program that reads the file with the core and prints its fields
//   (paired runs, interleaved, the median of the ratios; goal at most 1.3),
//   show of 1,000 files in one process against 1,000 single show processes,
//   detect against a libmodbus master sending the same requests to the same parmix-emulator at
//   9600-baud timing (paired; goal at most 1.1).
// Usage: parmix_cli_bench [PAIRS]  (default 200 pairs for show, a tenth of them for detect)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
  double WallMs = 0;
  double CpuMs = 0;
  bool Ok = false;
};

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// One whole process, its output thrown away: wall time from start to reaped, and its CPU time.
Run Timed(const std::vector<std::string>& command)
{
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
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.CpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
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
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A and B in turn, pair by pair, so that a drift of the machine's speed hits both alike.
void Paired(const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b, int pairs,
            double goal)
{
  Timed(a); // warm-up: the files and libraries in the page cache
  Timed(b);
  std::vector<double> wallA, wallB, cpuA, cpuB, wallRatio, cpuRatio;
  int failed = 0;
  for (int i = 0; i < pairs; ++i) {
    const Run ra = Timed(a);
    const Run rb = Timed(b);
    failed += !ra.Ok + !rb.Ok;
    wallA.push_back(ra.WallMs);
    wallB.push_back(rb.WallMs);
    cpuA.push_back(ra.CpuMs);
    cpuB.push_back(rb.CpuMs);
    wallRatio.push_back(ra.WallMs / rb.WallMs);
    if (rb.CpuMs > 0)
      cpuRatio.push_back(ra.CpuMs / rb.CpuMs);
  }
  std::printf("%s, %d pairs%s\n", what, pairs, failed ? " (some runs failed)" : "");
  std::printf("  wall  %7.2f ms vs %7.2f ms   paired median ratio %5.3f   (goal at most %.2f)\n", Median(wallA),
              Median(wallB), Median(wallRatio), goal);
  std::printf("  cpu   %7.2f ms vs %7.2f ms   paired median ratio %5.3f\n", Median(cpuA), Median(cpuB),
              Median(cpuRatio));
}

std::string Str(const QString& s) { return s.toStdString(); }

} // namespace

int main(int argc, char* argv[])
{
  const QCoreApplication app(argc, argv);
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  QTemporaryDir dir;
  const std::string cli = PARMIX_CLI;
  const std::string file = Str(dir.filePath("tank.dat"));
  if (!Timed({cli, "new", "--kind", "73000", "-o", file}).Ok) {
    std::printf("parmix-cli new failed\n");
    return 1;
  }

  Paired("parmix-cli show FILE / QtCore reader printing the fields", {cli, "show", file, "--lang", "de"},
         {PARMIX_SHOW_ANCHOR, file}, pairs, 1.3);

  // show of 1,000 files: one process against 1,000 processes of one file each.
  const int files = 1000;
  std::vector<std::string> many{cli, "show", "--lang", "de"};
  for (int i = 0; i < files; ++i) {
    const QString copy = dir.filePath(QString("f%1.dat").arg(i));
    QFile::copy(QString::fromStdString(file), copy);
    many.push_back(Str(copy));
  }
  Timed(many);
  std::vector<double> manyWall, manyCpu;
  for (int run = 0; run < 5; ++run) {
    const Run r = Timed(many);
    manyWall.push_back(r.WallMs);
    manyCpu.push_back(r.CpuMs);
  }
  std::vector<double> oneWall;
  for (int run = 0; run < 21; ++run)
    oneWall.push_back(Timed({cli, "show", file, "--lang", "de"}).WallMs);
  std::printf("parmix-cli show of %d files in one process (median of 5)\n", files);
  std::printf("  wall  %7.1f ms (%.3f ms a file), cpu %7.1f ms; %d single processes would take about %.0f ms\n",
              Median(manyWall), Median(manyWall) / files, Median(manyCpu), files, files * Median(oneWall));

#ifdef PARMIX_LIBMODBUS_DETECT
  // detect against libmodbus, both whole processes on the same emulated device at 9600-baud timing.
  const QString link = dir.filePath("ttyKV");
  QProcess emulator;
  emulator.start(PARMIX_EMULATOR, {"--kind", "73000", "--baud-timing", "--link", link});
  if (!emulator.waitForReadyRead(5000)) {
    std::printf("parmix-emulator did not start\n");
    return 1;
  }
  Paired("parmix-cli detect / libmodbus identity read (emulator at 9600 baud)",
         {cli, "detect", "--port", Str(link)}, {PARMIX_LIBMODBUS_DETECT, Str(link)}, std::max(1, pairs / 10), 1.1);
  emulator.terminate();
  emulator.waitForFinished(3000);
#else
  std::printf("parmix-cli detect / libmodbus: not measured, libmodbus was not found when this was built\n");
#endif
  return 0;
}
