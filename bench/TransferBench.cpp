// Full reads and writes of each kind through parmix-emulator with 9600-baud line timing: wall time,
// the ratio to the line's own minimum for the same exchanges, the program's CPU share, and, run by
// run, the ratio to a libmodbus RTU master sending the same requests to the same emulator. Then a
// whole parmix-cli read process against its transfer time.
#include "ProtocolMinimum.h"
#ifdef PARMIX_BENCH_LIBMODBUS
#include "LibmodbusChain.h"
#endif

#include "ModbusLink.h"
#include "RunToEnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace parmix;

namespace {

// Passed to ProtocolMinimum as the per-request turnaround when it works out the line's own minimum
// time for the logged exchanges.
constexpr double kEmulatorTurnaroundMs = 4.4; // the emulator's silence before it answers a request
// Each kind gets this many reads, writes, libmodbus pairs and parmix-cli processes; with 5 runs,
// every median below takes sorted index 2.
constexpr int kRuns = 5;

// Process CPU time over all threads, in ms, so only differences are meaningful; for example tv_sec
// 2 and tv_nsec 500000000 give 2500 ms.
double CpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figures {
  double WallMs = 0;
  double CpuMs = 0;
  LineFigures Line;
};

QString ReadLog(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The log's last request number, taken before the transfer, marks where this transfer's requests
// begin; for example 120 before and 168 after hands requests 121 to 168 to ProtocolMinimum.
// Reading the log happens outside the timed span, and a failed transfer still returns its figures.
template <typename Transfer>
Figures Measure(const QString& logPath, Transfer transfer)
{
  const int before = LastRequestNumber(ReadLog(logPath).toStdString());
  QElapsedTimer wall;
  const double cpu0 = CpuMs();
  wall.start();
  const bool ok = transfer();
  Figures f;
  f.WallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
  f.CpuMs = CpuMs() - cpu0;
  QThread::msleep(50); // let the emulator write its last log line
  const std::string log = ReadLog(logPath).toStdString();
  f.Line = ProtocolMinimum(log, before + 1, LastRequestNumber(log), kEmulatorTurnaroundMs);
  if (!ok)
    std::printf("  (transfer failed)\n");
  return f;
}

// Sorts by wall time and returns that whole run, so the CPU and line figures in a printed row come
// from the same run as its wall time; at least one run is needed.
Figures Median(std::vector<Figures> runs)
{
  std::sort(runs.begin(), runs.end(), [](const Figures& a, const Figures& b) { return a.WallMs < b.WallMs; });
  return runs[runs.size() / 2];
}

// For an even count this takes the upper middle: {3, 1, 2, 4} sorts to index 2, giving 3. An empty
// list gives 0.
double MedianOf(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

void Print(const char* kind, const char* what, const Figures& f)
{
  std::printf("%-6s %-6s %4d req %6ld bytes  wall %7.1f ms  minimum %7.1f ms  ratio %5.3f  cpu %5.1f ms (%4.1f %%)\n", kind,
              what, f.Line.Requests, f.Line.Bytes, f.WallMs, f.Line.MinimumMs, f.WallMs / f.Line.MinimumMs, f.CpuMs,
              100.0 * f.CpuMs / f.WallMs);
}

// Run i of parmix is divided by run i of libmodbus, and the median of those ratios is printed, so
// each ratio compares runs made next to each other; pairing stops at the shorter list.
void PrintPaired(const char* kind, const char* what, const std::vector<double>& ours, const std::vector<double>& theirs)
{
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
    ratios.push_back(ours[i] / theirs[i]);
  std::printf("%-6s %-6s libmodbus %7.1f ms  parmix/libmodbus (paired median) %5.3f\n", kind, what, MedianOf(theirs),
              MedianOf(ratios));
}

// Wall time only, failed runs included; unlike Measure it reads no log and takes no CPU figure.
double TimedMs(const std::function<bool()>& run)
{
  QElapsedTimer wall;
  wall.start();
  if (!run())
    std::printf("  (transfer failed)\n");
  return static_cast<double>(wall.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  std::printf("Full transfers through parmix-emulator --baud-timing (median of %d runs)\n", kRuns);
  for (DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple}) {
    const QString number = QString::fromUtf8(TypeNumberOf(kind).data(), static_cast<int>(TypeNumberOf(kind).size()));
    const QString link = dir.filePath("emu" + number);
    const QString logPath = dir.filePath("emu" + number + ".log");
    QProcess emulator;
    // The emulator's stderr becomes the log file that Measure reads request numbers from.
    emulator.setStandardErrorFile(logPath);
    emulator.start(PARMIX_EMULATOR, {"--kind", number, "--baud-timing", "--log", "--link", link});
    if (!emulator.waitForReadyRead(5000)) {
      std::printf("emulator did not start\n");
      return 1;
    }
    ModbusLink modbus;
    modbus.master().SetPortName(link.toStdString());
    const TDeviceParams params = DefaultParams(kind);
    std::vector<Figures> reads, writes;
    std::vector<double> readMs, writeMs, libReadMs, libWriteMs;
    for (int run = 0; run < kRuns; ++run) {
      // Closing the port inside the timed lambda makes each run open the port again, so opening
      // and closing count in its wall time.
      reads.push_back(Measure(logPath, [&] {
        const bool ok = ReadToEnd(modbus, kind, params).Succeeded();
        modbus.master().ClosePort();
        return ok;
      }));
      readMs.push_back(reads.back().WallMs);
      writes.push_back(Measure(logPath, [&] {
        const bool ok = WriteToEnd(modbus, kind, params).Succeeded();
        modbus.master().ClosePort();
        return ok;
      }));
      writeMs.push_back(writes.back().WallMs);
#ifdef PARMIX_BENCH_LIBMODBUS
      libReadMs.push_back(TimedMs([&] { return LibmodbusRead(link.toStdString(), kind); }));
      libWriteMs.push_back(TimedMs([&] { return LibmodbusWrite(link.toStdString(), kind, params); }));
#endif
    }
    const QByteArray kindText = number.toUtf8();
    Print(kindText.constData(), "read", Median(reads));
    Print(kindText.constData(), "write", Median(writes));
    // The libmodbus lists stay empty when PARMIX_BENCH_LIBMODBUS is not defined, and then the
    // paired rows are left out.
    if (!libReadMs.empty()) {
      PrintPaired(kindText.constData(), "read", readMs, libReadMs);
      PrintPaired(kindText.constData(), "write", writeMs, libWriteMs);
    }
    // The whole command-line read: process start, the transfer, the output and the exit.
    std::vector<double> cliMs;
    // Times the whole process against the median read transfer; for example 900 ms over 850 ms
    // prints 1.059.
    for (int run = 0; run < kRuns; ++run) {
      cliMs.push_back(TimedMs([&] {
        QProcess cli;
        cli.start(PARMIX_CLI, {"read", "--port", link, "--kind", number});
        return cli.waitForFinished(30000) && cli.exitCode() == 0;
      }));
    }
    std::printf("%-6s parmix-cli read process %7.1f ms  / transfer %7.1f ms = %5.3f\n", kindText.constData(),
                MedianOf(cliMs), MedianOf(readMs), MedianOf(cliMs) / MedianOf(readMs));
    emulator.terminate();
    emulator.waitForFinished(3000);
  }
  // The goals are only printed; nothing is compared, and the status is 0 unless an emulator fails
  // to start.
  std::printf("Goals: parmix/libmodbus at most 1.0, within 1.05 of the line minimum, the cli process at most 1.1 of its\n"
              "transfer, CPU under 5 %% of the wall time.\n");
  return 0;
}
