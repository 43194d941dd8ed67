// The program's start as a whole process, to its first painted selection window, against a minimal
// Qt Widgets program that shows one main window (parmix_startup_anchor), paired runs interleaved:
// the paired median ratio (goal at most 1.3), the start's wall time (goal at most 120 ms on a calm
// machine) and the peak memory of the selection window (goal at most 36 MB). Both run with a fresh
// settings store, on the display given (DISPLAY) or else Qt's offscreen platform.
// Usage: parmix_startup_bench [PAIRS]  (default 40)
#include "ProcessTiming.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  qputenv("PARMIX_QUIT_AFTER_START", "1");
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  std::printf("platform: %s\n", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "the display" : "offscreen");

  parmix::bench::Paired("parmix to its first painted selection window / minimal Qt main window", {PARMIX_PROGRAM},
                        {PARMIX_STARTUP_ANCHOR}, pairs, 1.3, true);
  std::vector<double> wall;
  std::vector<double> memory;
  for (int run = 0; run < pairs; ++run) {
    const parmix::bench::Run r = parmix::bench::Timed({PARMIX_PROGRAM});
    wall.push_back(r.WallMs);
    memory.push_back(r.PeakRssMb);
  }
  std::printf("parmix start, %d runs\n  wall  %7.2f ms median   (goal at most 120 ms)\n  peak memory %6.1f MB median  "
              "(goal at most 36 MB)\n",
              pairs, parmix::bench::Median(wall), parmix::bench::Median(memory));
  return 0;
}
