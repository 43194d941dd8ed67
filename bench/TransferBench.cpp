// Full reads and writes of each kind through parmix-emulator with 9600-baud line timing: wall time,
// the ratio to the line's own minimum for the same exchanges, and the program's CPU share.
#include "ProtocolMinimum.h"

#include "ModbusLink.h"
#include "RunToEnd.h"
#include "PortList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace parmix;

namespace {

constexpr double kEmulatorTurnaroundMs = 4.4; // the emulator's silence before it answers a request
constexpr int kRuns = 3;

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

Figures Median(std::vector<Figures> runs)
{
  std::sort(runs.begin(), runs.end(), [](const Figures& a, const Figures& b) { return a.WallMs < b.WallMs; });
  return runs[runs.size() / 2];
}

void Print(const char* kind, const char* what, const Figures& f)
{
  std::printf("%-6s %-6s %4d req %6ld bytes  wall %7.1f ms  minimum %7.1f ms  ratio %5.3f  cpu %5.1f ms (%4.1f %%)\n", kind,
              what, f.Line.Requests, f.Line.Bytes, f.WallMs, f.Line.MinimumMs, f.WallMs / f.Line.MinimumMs, f.CpuMs,
              100.0 * f.CpuMs / f.WallMs);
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
    emulator.setStandardErrorFile(logPath);
    emulator.start(PARMIX_EMULATOR, {"--kind", number, "--baud-timing", "--log", "--link", link});
    if (!emulator.waitForReadyRead(5000)) {
      std::printf("emulator did not start\n");
      return 1;
    }
    AddExtraPort(link);
    ModbusLink modbus;
    modbus.master().SetPortName(link.toStdString());
    TDeviceParams params = DefaultParams(kind);
    std::vector<Figures> reads, writes;
    for (int run = 0; run < kRuns; ++run) {
      reads.push_back(Measure(logPath, [&] { return ReadToEnd(modbus, kind, params).Succeeded(); }));
      writes.push_back(Measure(logPath, [&] { return WriteToEnd(modbus, kind, params).Succeeded(); }));
    }
    Print(number.toUtf8().constData(), "read", Median(reads));
    Print(number.toUtf8().constData(), "write", Median(writes));
    modbus.master().ClosePort();
    emulator.terminate();
    emulator.waitForFinished(3000);
  }
  std::printf("Goal: ratio within 1.10, CPU under 5 %% of the wall time.\n");
  return 0;
}
