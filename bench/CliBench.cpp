// parmix-cli as whole processes, each figure printed beside its goal, never judged:
//   show FILE against a QtCore-only program that reads the file with the core and prints its fields
//   (paired runs, interleaved, the median of the ratios; goal at most 1.3),
//   show of 1,000 files in one process against 1,000 single show processes,
//   detect against a libmodbus master sending the same requests to the same parmix-emulator at
//   9600-baud timing (paired; goal at most 1.1),
//   read --kind K of each kind against a libmodbus master sending the identity read and the kind's
//   read chain to the same emulator (paired; goal at most 1.05), and the same read with
//   --trace-file (goal at most 1.10).
// Usage: parmix_cli_bench [PAIRS]  (default 200 pairs for show, a tenth of them for detect and read)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ProcessTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using parmix::bench::Median;
using parmix::bench::Paired;
using parmix::bench::Run;
using parmix::bench::Timed;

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
#ifdef PARMIX_LIBMODBUS_READ
  // A whole read of each kind, without and with the traffic written to a file.
  const std::string trace = Str(dir.filePath("trace.txt"));
  for (const char* kind : {"73000", "73200", "73800"}) {
    QProcess device;
    device.start(PARMIX_EMULATOR, {"--kind", kind, "--baud-timing", "--link", link});
    if (!device.waitForReadyRead(5000)) {
      std::printf("parmix-emulator did not start\n");
      return 1;
    }
    const std::string what = std::string("parmix-cli read --kind ") + kind + " / libmodbus read (emulator at 9600 baud)";
    Paired(what.c_str(), {cli, "read", "--port", Str(link), "--kind", kind}, {PARMIX_LIBMODBUS_READ, Str(link), kind},
           std::max(1, pairs / 10), 1.05);
    const std::string traced = std::string("parmix-cli read --kind ") + kind + " --trace-file / libmodbus read";
    Paired(traced.c_str(), {cli, "read", "--port", Str(link), "--kind", kind, "--trace-file", trace},
           {PARMIX_LIBMODBUS_READ, Str(link), kind}, std::max(1, pairs / 10), 1.10);
    device.terminate();
    device.waitForFinished(3000);
  }
#endif
#else
  std::printf("parmix-cli detect / libmodbus: not measured, libmodbus was not found when this was built\n");
#endif
  return 0;
}
