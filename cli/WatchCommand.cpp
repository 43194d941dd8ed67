#include "WatchCommand.h"

#include "CliTrace.h"

#include "CliArguments.h"
#include "Helpers.h"
#include "ModbusLink.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "live/DiagnosisSample.h"
#include "live/DiagnosisView.h"
#include "live/LiveText.h"
#include "session/DeviceOperations.h"
#include "session/ExceptionAnswer.h"
#include "session/PortErrorMessage.h"

#include <QEventLoop>
#include <QTimer>
#include "session/LinkFailureText.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>

namespace parmix::cli {
namespace {

// Set by the signal handler (SIGINT or SIGTERM); the event loop looks at it, as a handler may do
// nothing else.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

constexpr int kStopCheckMs = 50;
constexpr int kMinimumIntervalMs = 100;
// The status column of a CSV row for an interval without an answer; CSV stays untranslated.
constexpr const char* kCsvNoAnswer = "no-answer";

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

// A sensor break or a device fault: the device still sends a number, but it measures nothing.
bool MeasuredValueInvalid(const DiagnosisState& state)
{
  if (!state.StatusWord)
    return false;
  const DiagnosisLamps lamps = LampsOfStatus(*state.StatusWord);
  return lamps.SensorBreak || lamps.DeviceError;
}

// The line of one poll: "   12.5  23.4 °C  7.75 mA (23.4 %)  0x0000" and the lit lamps; the
// measured value marked invalid on a sensor break or device fault.
std::string WatchLine(const DiagnosisState& state, double seconds)
{
  DiagnosisDisplay display;
  display.ErrorOutText = Tr(rs::diag::rserrorout);
  const DiagnosisView view = MakeDiagnosisView(state, display);
  std::string measured = view.MeasuredText;
  if (MeasuredValueInvalid(state))
    measured += " (" + Tr(rs::cli::rsungueltig) + ")";
  std::string line = PaddedFixed(seconds, 7, 1, '.') + "  " + measured + "  " + view.OutputText + "  " +
                     StatusHex(state.StatusWord.value_or(0));
  for (const ResourceString& lamp : LitLampTexts(view.Lamps))
    line += "  [" + Tr(lamp) + "]";
  return line;
}

// The CSV row of one poll; an invalid measured value leaves its field empty.
std::string WatchCsvLine(const DiagnosisState& state, const DiagnosisSample& sample)
{
  std::string line = DiagnosisCsvLine(sample);
  if (MeasuredValueInvalid(state)) {
    const std::size_t valueStart = line.find(',') + 1;
    line.erase(valueStart, line.find(',', valueStart) - valueStart);
  }
  return line;
}

// Passes an operation on and notes that the device answered, so that a tick can tell an interval
// in which it said nothing at all.
class HeardOperation : public LinkOperation {
public:
  HeardOperation(std::unique_ptr<LinkOperation> inner, bool& heard) : inner_(std::move(inner)), heard_(heard) {}
  ChainAction Begin() override { return inner_->Begin(); }
  ChainAction OnAnswer(int step, const ResponseFrame& answer) override
  {
    heard_ = true;
    return inner_->OnAnswer(step, answer);
  }
  void Finish(OperationEnd end, ChainResult result) override { inner_->Finish(end, result); }
  int GuardMs() const override { return inner_->GuardMs(); }

private:
  std::unique_ptr<LinkOperation> inner_;
  bool& heard_;
};

// The poll loop on the link's session: identity, configuration, then one poll per interval. Each
// interval gives a line: the values of a poll that completed in it, or, when the device said
// nothing at all in it, a no-answer line; values are never carried over from an earlier poll.
class Watcher {
public:
  Watcher(const WatchOptions& options, std::ostream& out, std::ostream& err) : options_(options), out_(out), err_(err)
  {
    link_.master().SetPortName(options.Port);
    QObject::connect(&tick_, &QTimer::timeout, [this] { Tick(); });
    QObject::connect(&stopCheck_, &QTimer::timeout, [this] {
      if (gStopSignal != 0)
        Finish(0);
    });
  }

  int Run()
  {
    if (!trace_.Start(link_, options_.Trace, options_.TraceFile, err_))
      return 2;
    start_ = link_.clock().nowUs();
    lastAnswer_ = start_;
    if (options_.Csv)
      out_ << DiagnosisCsvHeader() << std::endl;
    stopCheck_.start(kStopCheckMs);
    tick_.start(options_.IntervalMs);
    Tick(); // may end the watch at once (a port that cannot be opened)
    if (!finished_)
      loop_.exec();
    tick_.stop();
    stopCheck_.stop();
    link_.session().Cancel();
    link_.master().ClosePort();
    return status_;
  }

private:
  double Seconds() { return static_cast<double>(link_.clock().nowUs() - start_) / 1e6; }

  void Tick()
  {
    if (finished_)
      return;
    if (ticks_++ > 0 && !heard_ && !printedInInterval_)
      PrintNoAnswer();
    heard_ = false;
    printedInInterval_ = false;
    if (link_.clock().nowUs() - lastAnswer_ > std::int64_t{options_.GiveUpMs} * 1000) {
      Fail(GiveUpText());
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

  std::string GiveUpText() const
  {
    // The same words as a transfer that ended so: the port's failure, the refusal, or what the line
    // brought back and what to check.
    TransferReport ended;
    ended.Outcome = !link_.master().lastError().empty() ? TransferOutcome::NoPort
                    : lastException_                    ? TransferOutcome::ChainFailed
                                                        : TransferOutcome::NoAnswer;
    ended.ExceptionCode = lastException_;
    TakeLinkState(ended, link_.master());
    return LinkFailureText(ended, link_.master().PortName());
  }

  void Identify()
  {
    link_.session().Start(Heard(MakeIdentifyOperation(link_.session().Identity(), [this](const IdentifyResult& result) {
      if (finished_)
        return;
      if (result.End == OperationEnd::PortFailed) {
        Fail(PortErrorMessage(link_.master().lastError()));
        return;
      }
      if (result.ExceptionCode) { // the device refuses to say what it is
        Fail(ExceptionAnswerMessage(*result.ExceptionCode));
        return;
      }
      if (!result.Answered)
        return;
      const DeviceIdentity identity = link_.session().Identity();
      if (identity.DeviceType != 2) {
        Fail(Tr(rs::diag::rsfehlerdiagunzulaessig));
        return;
      }
      Poll(StartDiagnosisSetup(state_, identity));
    })));
  }

  void Poll(ChainAction first)
  {
    link_.session().Start(Heard(MakeChainOperation(
        std::move(first),
        [this](int step, const ResponseFrame& answer) {
          if (const std::optional<std::uint8_t> code = ExceptionCodeOf(answer))
            lastException_ = code;
          return HandleDiagnosisResponse(step, answer, state_);
        },
        [this](OperationEnd end, ChainResult result) { Polled(end, result); })));
  }

  std::unique_ptr<LinkOperation> Heard(std::unique_ptr<LinkOperation> operation)
  {
    return std::make_unique<HeardOperation>(std::move(operation), heard_);
  }

  void Polled(OperationEnd end, ChainResult result)
  {
    if (finished_)
      return;
    if (end == OperationEnd::PortFailed) {
      Fail(PortErrorMessage(link_.master().lastError()));
      return;
    }
    if (end != OperationEnd::Completed || result != ChainResult::Done) {
      state_.Timer.Polling = false; // identify again
      return;
    }
    lastAnswer_ = link_.clock().nowUs();
    lastException_.reset();
    const double seconds = Seconds();
    if (options_.Csv) {
      const std::optional<DiagnosisSample> sample = SampleOf(state_, TempUnit::Celsius, seconds);
      if (!sample)
        return;
      out_ << WatchCsvLine(state_, *sample) << std::endl;
    } else {
      out_ << WatchLine(state_, seconds) << std::endl;
    }
    printedInInterval_ = true;
    if (options_.Count > 0 && ++printed_ >= options_.Count)
      Finish(0);
  }

  void PrintNoAnswer()
  {
    const double seconds = Seconds();
    if (options_.Csv)
      out_ << FixedText(seconds, 3, '.') << ",,,,," << kCsvNoAnswer << std::endl;
    else
      out_ << PaddedFixed(seconds, 7, 1, '.') << "  " << Tr(rs::cli::rskeineantwort) << std::endl;
  }

  void Fail(const std::string& message)
  {
    err_ << message << std::endl;
    Finish(1);
  }

  void Finish(int status)
  {
    if (finished_)
      return;
    finished_ = true;
    status_ = status;
    loop_.exit(status);
  }

  const WatchOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  ModbusLink link_;
  CliTrace trace_;
  DiagnosisState state_;
  QTimer tick_;
  QTimer stopCheck_;
  QEventLoop loop_;
  std::int64_t start_ = 0;
  std::int64_t lastAnswer_ = 0;
  std::optional<std::uint8_t> lastException_; // the device refused the last poll with this code
  int ticks_ = 0;
  bool heard_ = false;             // the device answered something since the last tick
  bool printedInInterval_ = false; // a poll's values were printed since the last tick
  int printed_ = 0;
  int status_ = 0;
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
    } else if (a == "--trace") {
      options.Trace = true;
    } else if (a == "--trace-file") {
      if (!value(options.TraceFile))
        return std::nullopt;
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
         "  An interval in which the device does not answer gives a no-answer line (CSV: empty values,\n"
         "  status column \"no-answer\"); no value is ever repeated from an earlier poll. On a sensor\n"
         "  break or device fault the measured value is marked invalid (CSV: its field stays empty).\n"
         "  Ends with status 0 on Ctrl+C (SIGINT) or SIGTERM, within a second, or after N polls with\n"
         "  values; with status 1 and the reason when the port cannot be opened or fails, the device\n"
         "  refuses the identity read, is of another type, or has not answered for --give-up ms\n"
         "  (default 10000).\n";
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
  gStopSignal = 0;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  Watcher watcher(*options, out, err);
  return watcher.Run();
}

} // namespace parmix::cli
