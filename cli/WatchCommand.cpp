#include "WatchCommand.h"

#include "CliTrace.h"

#include "CliArguments.h"
#include "Helpers.h"
#include "ModbusLink.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "OutputCheck.h"
#include "live/DiagnosisCsv.h"
#include "live/DiagnosisSample.h"
#include "live/DiagnosisView.h"
#include "live/LiveText.h"
#include "session/DeviceOperations.h"
#include "session/ExceptionAnswer.h"
#include "session/LinkFailureText.h"
#include "session/PortErrorMessage.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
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

std::string NowText() { return IsoLocalDateTime(std::chrono::system_clock::now()); }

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
  Watcher(const WatchOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), csv_(options.Dialect)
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
      Print(csv_.Head());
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
      std::optional<DiagnosisSample> sample = SampleOf(state_, TempUnit::Celsius, seconds);
      if (!sample)
        return;
      sample->DateTime = NowText();
      Print(csv_.Row(*sample, MeasuredValueInvalid(state_)));
    } else {
      Print(WatchLine(state_, seconds) + "\n");
    }
    printedInInterval_ = true;
    if (options_.Count > 0 && ++printed_ >= options_.Count)
      Finish(0);
  }

  void PrintNoAnswer()
  {
    const double seconds = Seconds();
    if (options_.Csv)
      Print(csv_.NoAnswerRow(NowText(), seconds));
    else
      Print(PaddedFixed(seconds, 7, 1, '.') + "  " + Tr(rs::cli::rskeineantwort) + "\n");
  }

  // Each line reaches the reader at once; output that cannot be written (a full disk) ends the
  // watch with status 1.
  void Print(const std::string& text)
  {
    if (finished_)
      return;
    out_ << text;
    if (!OutputWritten(out_, err_))
      Finish(1);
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
  DiagnosisCsv csv_;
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

std::optional<WatchOptions> WatchOptionsOf(const CliArguments& args, std::string& error)
{
  if (args.Port.empty()) {
    error = "--port P is needed";
    return std::nullopt;
  }
  if (!args.Positional.empty()) {
    error = "watch takes no FILE";
    return std::nullopt;
  }
  WatchOptions options;
  options.Port = args.Port;
  options.IntervalMs = args.IntervalMs;
  options.Csv = args.Csv;
  options.Dialect = args.CsvDialect.empty() ? CsvDialectOfLanguage(args.Language)
                                            : CsvDialectNamed(args.CsvDialect).value_or(CsvDialect::Comma);
  options.GiveUpMs = args.GiveUpMs;
  options.Count = args.Count;
  options.Language = args.Language;
  options.Trace = args.Trace;
  options.TraceFile = args.TraceFile;
  return options;
}

int WatchCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  std::string error;
  const std::optional<WatchOptions> options = WatchOptionsOf(args, error);
  if (!options) {
    err << UsageErrorText(error, "watch");
    return 2;
  }
  gStopSignal = 0;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  Watcher watcher(*options, out, err);
  return watcher.Run();
}

} // namespace parmix::cli
