// Figures of the live windows, printed: one diagnosis poll cycle (registers 0-3, 17, 12-13, 1000)
// through the in-process emulated transmitter at 9600-baud timing against the line's own minimum
// for the same four exchanges, the CPU share of an open diagnosis window polling every 500 ms (the
// in-process device included) over some seconds of real time, and the trend's memory after an
// hour of polling on the manual clock.
#include "AppState.h"
#include "EmulatedPort.h"
#include "TFormDiag.h"
#include "DiagnosisTrend.h"
#include "live/DiagnosisPoll.h"
#include "modbus/ManualClock.h"
#include "session/DeviceOperations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace parmix;

namespace {

constexpr double kCharacterMs = 1.25;  // 9600 baud, 8E2: 12 bits a character
constexpr double kTurnaroundMs = 4.375; // the device's 3.5 characters of silence before it answers
constexpr int kCycles = 40;
constexpr int kWindowSeconds = 20;

// Request and answer bytes of one poll cycle: function 3 requests are 8 bytes; the answers 5 bytes
// around 2 per register.
double LineMinimumMs()
{
  double ms = 0.0;
  for (const int registers : {4, 1, 2, 1})
    ms += (8 + 5 + 2 * registers) * kCharacterMs + kTurnaroundMs;
  return ms;
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

emulator::EmulatorOptions DemoDevice()
{
  emulator::EmulatorOptions options;
  options.kind = DeviceKind::Universal;
  options.baudTiming = true;
  return options;
}

void PollCycles(AppState& state)
{
  DiagnosisState diagnosis;
  diagnosis.Timer.Polling = true;
  std::vector<double> times;
  for (int i = 0; i < kCycles; ++i) {
    QEventLoop loop;
    QElapsedTimer wall;
    wall.start();
    bool ok = false;
    state.Session.Start(MakeChainOperation(
        StartDiagnosisPoll(), [&](int step, const ResponseFrame& answer) { return HandleDiagnosisResponse(step, answer, diagnosis); },
        [&](OperationEnd end, ChainResult result) {
          ok = end == OperationEnd::Completed && result == ChainResult::Done;
          loop.quit();
        }));
    loop.exec();
    if (ok)
      times.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
  }
  if (times.empty()) {
    std::printf("diagnosis poll cycle: no cycle completed\n");
    return;
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double minimum = LineMinimumMs();
  std::printf("diagnosis poll cycle (4 requests, 9600 baud): median %.1f ms, best %.1f ms, worst %.1f ms over %zu cycles\n",
              median, times.front(), times.back(), times.size());
  std::printf("  line minimum %.1f ms (68 bytes at %.2f ms and 4 turnarounds) -> median %.2f x the minimum (goal 1.05)\n",
              minimum, kCharacterMs, median / minimum);
}

void WindowCpu(AppState& state)
{
  TFormDiag form(state);
  form.SetDeviceKind(DeviceKind::Universal);
  form.show();
  QEventLoop loop;
  QTimer::singleShot(1000, &loop, &QEventLoop::quit); // identify and read the configuration first
  loop.exec();
  const double cpu0 = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QTimer::singleShot(kWindowSeconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double cpu = CpuSeconds() - cpu0;
  const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
  std::printf("open diagnosis window, %d s polling every 500 ms (%zu polls, trend and device in-process): CPU %.2f %% of one core "
              "(goal under 2 %%)\n",
              kWindowSeconds, form.Samples().size(), 100.0 * cpu / seconds);
  form.reject();
}

// An hour of polling on the manual clock: the trend keeps one span of points, the export every sample.
void HourOfTrend()
{
  ManualClock clock;
  AppState state{&clock};
  state.Link.AddPort("DEMO", std::make_unique<emulator::EmulatedPort>(state.Link.clock(), emulator::EmulatorOptions{}, "DEMO"));
  state.SetPortName(QStringLiteral("DEMO"));
  TFormDiag form(state);
  form.SetDeviceKind(DeviceKind::Universal);
  form.show();
  for (int minute = 0; minute < 60; ++minute)
    clock.advanceMs(60 * 1000);
  const std::size_t samples = form.Samples().size();
  std::printf("an hour of polling: trend %d points (bound %zu), export %zu samples (%zu bytes each, %.0f KB)\n",
              form.Trend()->PointCount(), DiagnosisTrendData::kMaxPoints, samples, sizeof(DiagnosisSample),
              static_cast<double>(samples * sizeof(DiagnosisSample)) / 1024.0);
  form.reject();
  clock.advanceMs(5000);
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AppState state;
  state.Link.AddPort("DEMO", std::make_unique<emulator::EmulatedPort>(state.Link.clock(), DemoDevice(), "DEMO"));
  state.SetPortName(QStringLiteral("DEMO"));
  PollCycles(state);
  WindowCpu(state);
  HourOfTrend();
  state.Link.master().ClosePort();
  return 0;
}
