#include "WatchCommand.h"

#include "CliArguments.h"
#include "ModbusLink.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "live/DiagnosisSample.h"
#include "live/DiagnosisView.h"
#include "live/LiveText.h"
#include "session/DeviceOperations.h"
#include "session/PortErrorMessage.h"

#include <QEventLoop>
#include <QTimer>

#include <charconv>
#include <csignal>
#include <cstdio>

namespace parmix::cli {
namespace {

// Set by the signal handler; the event loop looks at it, as a handler may do nothing else.
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) { gInterrupted = 1; }

constexpr int kInterruptCheckMs = 50;
constexpr int kMinimumIntervalMs = 100;

bool ParseMs(const std::string& text, int minimum, int& value)
{
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() && value >= minimum;
}

std::string StatusHex(std::uint16_t status)
{
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(status));
  return text;
}

// The line of one poll: "   12.5  23.4 °C  7.75 mA (23.4 %)  0x0000" and the lit lamps.
std::string WatchLine(const DiagnosisState& state, double seconds)
{
  DiagnosisDisplay display;
  display.ErrorOutText = Tr(rs::diag::rserrorout);
  const DiagnosisView view = MakeDiagnosisView(state, display);
  std::string line = PaddedFixed(seconds, 7, 1, '.') + "  " + view.MeasuredText + "  " + view.OutputText + "  " +
                     StatusHex(state.StatusWord.value_or(0));
  for (const ResourceString& lamp : LitLampTexts(view.Lamps))
    line += "  [" + Tr(lamp) + "]";
  return line;
}

// The poll loop on the link's session: identity, configuration, then one poll per interval.
class Watcher {
public:
  Watcher(const WatchOptions& options, std::ostream& out, std::ostream& err) : options_(options), out_(out), err_(err)
  {
    link_.master().SetPortName(options.Port);
    QObject::connect(&tick_, &QTimer::timeout, [this] { Tick(); });
    QObject::connect(&interrupt_, &QTimer::timeout, [this] {
      if (gInterrupted != 0)
        Finish(0);
    });
  }

  int Run()
  {
    start_ = link_.clock().nowUs();
    lastAnswer_ = start_;
    if (options_.Csv)
      out_ << DiagnosisCsvHeader() << std::endl;
    interrupt_.start(kInterruptCheckMs);
    tick_.start(options_.IntervalMs);
    Tick();
    const int status = loop_.exec();
    tick_.stop();
    interrupt_.stop();
    link_.session().Cancel();
    link_.master().ClosePort();
    return status;
  }

private:
  double Seconds() { return static_cast<double>(link_.clock().nowUs() - start_) / 1e6; }

  void Tick()
  {
    if (finished_)
      return;
    if (link_.clock().nowUs() - lastAnswer_ > std::int64_t{options_.GiveUpMs} * 1000) {
      const LinkError& portError = link_.master().lastError();
      err_ << (portError.empty() ? Tr(rs::diag::rsfehlercom) : PortErrorMessage(portError)) << std::endl;
      Finish(1);
      return;
    }
    // The previous poll has not ended: the master gives up on it by itself, then the device is
    // identified again.
    if (link_.session().Busy())
      return;
    if (!state_.Timer.Polling)
      Identify();
    else
      Poll(StartDiagnosisPoll());
  }

  void Identify()
  {
    link_.session().Start(MakeDetectOperation(link_.session().Identity(), [this](bool answered, OperationEnd end) {
      if (finished_)
        return;
      if (end == OperationEnd::PortFailed) {
        err_ << PortErrorMessage(link_.master().lastError()) << std::endl;
        Finish(1);
        return;
      }
      if (!answered)
        return;
      const DeviceIdentity identity = link_.session().Identity();
      if (identity.DeviceType != 2) {
        err_ << Tr(rs::diag::rsfehlerdiagunzulaessig) << std::endl;
        Finish(1);
        return;
      }
      Poll(StartDiagnosisSetup(state_, identity));
    }));
  }

  void Poll(ChainAction first)
  {
    link_.session().Start(MakeChainOperation(
        std::move(first), [this](int step, const ResponseFrame& answer) { return HandleDiagnosisResponse(step, answer, state_); },
        [this](OperationEnd end, ChainResult result) { Polled(end, result); }));
  }

  void Polled(OperationEnd end, ChainResult result)
  {
    if (finished_)
      return;
    if (end == OperationEnd::PortFailed) {
      err_ << PortErrorMessage(link_.master().lastError()) << std::endl;
      Finish(1);
      return;
    }
    if (end != OperationEnd::Completed || result != ChainResult::Done) {
      state_.Timer.Polling = false; // identify again
      return;
    }
    lastAnswer_ = link_.clock().nowUs();
    const double seconds = Seconds();
    if (options_.Csv) {
      if (const std::optional<DiagnosisSample> sample = SampleOf(state_, TempUnit::Celsius, seconds))
        out_ << DiagnosisCsvLine(*sample) << std::endl;
    } else {
      out_ << WatchLine(state_, seconds) << std::endl;
    }
    if (options_.Count > 0 && ++printed_ >= options_.Count)
      Finish(0);
  }

  void Finish(int status)
  {
    if (finished_)
      return;
    finished_ = true;
    loop_.exit(status);
  }

  const WatchOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  ModbusLink link_;
  DiagnosisState state_;
  QTimer tick_;
  QTimer interrupt_;
  QEventLoop loop_;
  std::int64_t start_ = 0;
  std::int64_t lastAnswer_ = 0;
  int printed_ = 0;
  bool finished_ = false;
};

} // namespace

std::optional<WatchOptions> ParseWatchArguments(const std::vector<std::string>& args, const std::string& localeName,
                                                std::string& error)
{
  WatchOptions options;
  options.Language = LanguageOfLocale(localeName);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--port") {
      if (!value(options.Port))
        return std::nullopt;
    } else if (a == "--csv") {
      options.Csv = true;
    } else if (a == "--interval" || a == "--give-up" || a == "--count") {
      if (!value(v))
        return std::nullopt;
      const int minimum = a == "--interval" ? kMinimumIntervalMs : a == "--count" ? 0 : 1;
      int& target = a == "--interval" ? options.IntervalMs : a == "--count" ? options.Count : options.GiveUpMs;
      if (!ParseMs(v, minimum, target)) {
        error = a + " needs a whole number of at least " + std::to_string(minimum) + ", not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--lang") {
      if (!value(v))
        return std::nullopt;
      if (v != "de" && v != "en" && v != "fr") {
        error = "--lang must be de, en or fr, not '" + v + "'";
        return std::nullopt;
      }
      options.Language = v;
    } else {
      error = "unknown option " + a + " for watch";
      return std::nullopt;
    }
  }
  if (options.Port.empty()) {
    error = "--port P is needed";
    return std::nullopt;
  }
  return options;
}

std::string WatchUsage()
{
  return "usage: parmix-cli watch --port P [--interval MS] [--csv] [--give-up MS] [--count N] [--lang de|en|fr]\n"
         "  the diagnosis poll: one line per poll (time in s, measured value, output, status word, lit\n"
         "  status lamps in words), or CSV rows with --csv; every 500 ms unless --interval (from 100).\n"
         "  Ends with status 0 on Ctrl+C or after N polls, with status 1 when the device has not\n"
         "  answered for --give-up ms (default 10000) or the port fails.\n";
}

int WatchCommand(const std::vector<std::string>& args, const std::string& localeName, std::ostream& out,
                 std::ostream& err)
{
  std::string error;
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  const std::optional<WatchOptions> options = ParseWatchArguments(rest, localeName, error);
  if (!options) {
    err << error << "\n" << WatchUsage();
    return 2;
  }
  AppLocalizer().SetLanguage(options->Language);
  gInterrupted = 0;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  Watcher watcher(*options, out, err);
  return watcher.Run();
}

} // namespace parmix::cli
