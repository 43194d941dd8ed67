#include "BatchRun.h"

#include "BatchDevice.h"
#include "CommissioningRecorder.h"
#include "EnteredNumber.h"
#include "Helpers.h"
#include "StoredText.h"
#include "batch/BatchProgress.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileAccess.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "record/UtcTime.h"
#include "sensors/SensorCatalogue.h"

#include <QTemporaryDir>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <system_error>
#include <utility>

namespace parmix::cli {
namespace {

namespace b = rs::batch;

// The name of each point's protocol file, without ".pdf": the tag as a file name, the line's number
// for a tag with nothing a file name can hold; a name that an earlier point has already (also when
// they differ only in capitals, as they would share one file on Windows) gets "_2", "_3", ...
// Every point has its name from the start, so that a resumed run names its files the same.
std::vector<std::string> ProtocolNames(const std::vector<SheetPoint>& points)
{
  const auto folded = [](std::string name) {
    for (char& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  };
  std::set<std::string> taken;
  std::vector<std::string> names;
  for (const SheetPoint& point : points) {
    std::string base = FileNameFromText(point.Tag);
    if (base.empty())
      base = std::to_string(point.Line);
    std::string name = base;
    for (int n = 2; !taken.insert(folded(name)).second; ++n)
      name = base + "_" + std::to_string(n);
    names.push_back(name);
  }
  return names;
}

// "Pt 100, 0 ... 150 °C": what the point makes of the device, for the line that names it.
std::string PointSummary(const SheetPoint& point, const std::string& language)
{
  const TSensorEntry* entry = OfferedEntryOfCode(point.Kind, point.Params.Firmware, point.Params.Sensor);
  if (entry == nullptr)
    return "";
  const char separator = DecimalSeparatorOfLanguage(language);
  return std::string(SensorName(*entry, language)) + ", " + EnteredNumberText(point.Params.MbAnfang, separator) +
         " ... " + EnteredNumberText(point.Params.MbEnde, separator) + " " +
         std::string(UnitLabel(*entry, TempUnit::Celsius));
}

class Run {
public:
  Run(const CommissioningSheet& sheet, const BatchRunOptions& options, BatchInput& input, const PaintProgram& paint,
      std::ostream& out, std::ostream& err)
      : progress_(sheet.Points), protocolNames_(ProtocolNames(sheet.Points)), options_(options), input_(input),
        paint_(paint), out_(out), err_(err), recorder_(QString::fromStdString(options.Database))
  {
  }

  int Go()
  {
    if (!options_.From.empty() && !progress_.StartAt(options_.From)) {
      err_ << FormatText(Tr(b::rskeinemessstellemit), {Quoted(options_.From)}) << "\n";
      return 2;
    }
    if (!options_.ProtocolDir.empty()) {
      std::error_code error; // a folder that cannot be made is named by each protocol's failure
      std::filesystem::create_directories(options_.ProtocolDir, error);
    }
    while (!progress_.Done() && !stopped_) {
      if (BatchInput::StopAsked()) {
        stopped_ = true;
        break;
      }
      DoPoint();
    }
    if (stopped_ && (!resumeAt_.empty() || !progress_.Done()))
      out_ << FormatText(Tr(b::rsangehalten), {Quoted(resumeAt_.empty() ? progress_.Current().Tag : resumeAt_)}) << "\n";
    WriteSummary();
    const auto count = [&](PointState s) { return std::to_string(progress_.Count(s)); };
    const std::size_t dealt = progress_.CurrentIndex() - progress_.FirstIndex();
    const std::size_t open = progress_.Points().size() - progress_.FirstIndex() - dealt;
    out_ << FormatText(Tr(b::rsergebnis), {count(PointState::Verified), count(PointState::Written),
                                           count(PointState::Failed), count(PointState::Skipped),
                                           count(PointState::Refused), std::to_string(open)})
         << "\n";
    const bool allVerified = open == 0 && progress_.Count(PointState::Verified) == static_cast<int>(dealt);
    return allVerified ? 0 : 1;
  }

private:
  void DoPoint()
  {
    const SheetPoint& point = progress_.Current();
    const std::size_t number = progress_.CurrentIndex() + 1;
    out_ << "\n"
         << FormatText(Tr(b::rspunkt), {Quoted(point.Tag), std::to_string(number),
                                        std::to_string(progress_.Points().size()),
                                        point.KindKnown ? KindName(point.Kind) : "?",
                                        PointSummary(point, options_.Language)})
         << "\n";
    if (!point.Good()) {
      for (const SheetRefusal& refusal : point.Refusals)
        out_ << "  " << RefusalText(refusal) << "\n";
      out_ << FormatText(Tr(b::rszeileuebersprungen), {Quoted(point.Tag), Tr(b::rsabgelehnt)}) << "\n";
      StopOnError(point);
      progress_.Finish({PointState::Refused, std::nullopt, UtcNowText(), "", RefusalText(point.Refusals.front())});
      return;
    }
    out_ << FormatText(Tr(b::rsanschliessen), {KindName(point.Kind)}) << std::endl;
    const auto device = WaitForDevice(point);
    if (!device)
      return; // skipped, or the run stops
    Write(point, *device);
  }

  // Polls the port until a device the point may be written into is attached; nullopt when the
  // technician skips the point (then finished as Skipped) or the run stops.
  std::optional<AttachedDevice> WaitForDevice(const SheetPoint& point)
  {
    std::optional<std::uint32_t> namedSerial; // the device last named, so that it is named once
    std::optional<std::uint32_t> declinedSerial;
    input_.Discard();
    for (;;) {
      if (BatchInput::StopAsked()) {
        stopped_ = true;
        return std::nullopt;
      }
      const auto typed = pending_ ? std::exchange(pending_, std::nullopt) : input_.Line(0);
      if (typed && !options_.Auto) {
        if (*typed == "s") {
          out_ << FormatText(Tr(b::rszeileuebersprungen), {Quoted(point.Tag), Tr(b::rsuebersprungen)}) << "\n";
          progress_.Finish({PointState::Skipped, std::nullopt, UtcNowText(), "", Tr(b::rsuebersprungen)});
          return std::nullopt;
        }
        if (*typed == "q") {
          stopped_ = true;
          return std::nullopt;
        }
      }
      auto device = ReadAttachedDevice(options_.Port);
      if (!device || device->SerialNo == declinedSerial) {
        Pause();
        continue;
      }
      switch (progress_.Judge(device->Kind, device->SerialNo)) {
      case DeviceVerdict::Write: return device;
      case DeviceVerdict::WrongKind:
        if (namedSerial != device->SerialNo) {
          // Named as a refusal of the line is: its line, the kind's column and why.
          const std::string why =
              FormatText(Tr(b::rsfalschertyp), {std::to_string(device->SerialNo), KindName(device->Kind),
                                                Quoted(point.Tag), KindName(point.Kind)});
          out_ << RefusalText({point.Line, point.Source, point.KindColumn, why}) << "\n"
               << (options_.Auto ? Tr(b::rsandereswarten)
                                 : FormatText(Tr(b::rsanderesoderueberspringen), {Quoted(point.Tag)}))
               << std::endl;
          namedSerial = device->SerialNo;
        }
        break;
      case DeviceVerdict::AlreadyWritten:
        if (options_.Auto) {
          if (namedSerial != device->SerialNo)
            out_ << Tr(b::rsnaechstesgeraet) << std::endl;
          namedSerial = device->SerialNo;
          break;
        }
        input_.Discard();
        out_ << FormatText(Tr(b::rsschonbeschrieben), {std::to_string(device->SerialNo),
                                                       Quoted(*progress_.TagWrittenTo(device->SerialNo))})
             << "\n"
             << Tr(b::rsnochmals) << std::endl;
        if (const auto answer = Answer(); answer && *answer == "y")
          return device;
        if (stopped_)
          return std::nullopt;
        declinedSerial = device->SerialNo;
        out_ << Tr(b::rsandereswarten) << std::endl;
        break;
      }
      Pause();
    }
  }

  // The wait between two reads of the port; a typed line stays for the next look.
  void Pause()
  {
    if (const auto typed = input_.Line(options_.PollMs))
      pending_ = typed;
  }

  // The technician's answer to the question just asked: the next line typed; nullopt when input
  // ended or the run stops. Lines typed before the question were dropped before it was asked.
  std::optional<std::string> Answer()
  {
    for (;;) {
      if (BatchInput::StopAsked()) {
        stopped_ = true;
        return std::nullopt;
      }
      if (auto line = input_.Line(options_.PollMs))
        return line;
      if (input_.Ended()) {
        stopped_ = true;
        return std::nullopt;
      }
    }
  }

  void Write(const SheetPoint& point, const AttachedDevice& device)
  {
    out_ << FormatText(Tr(b::rsschreibe), {Quoted(point.Tag), KindName(device.Kind), std::to_string(device.SerialNo)})
         << std::endl;
    const PointWrite written = WritePoint(options_.Port, point.Kind, point.Params);
    const std::string time = UtcNowText();
    out_ << "  " << written.Text << "\n";

    // Every write that reached the device is recorded, whatever its outcome. The run has read no
    // record of the device before, so the entry has none.
    if (written.Entry) {
      const RecordResult recorded =
          recorder_.Record(RecordOperation::Write, written.Entry->Succeeded, written.Entry->Outcome, options_.Port,
                           point.Kind, nullptr, written.Entry->After ? &*written.Entry->After : nullptr);
      if (!recorded.Message.empty())
        err_ << FormatText(Tr(b::rsaufzeichnung), {recorded.Message}) << "\n";
    }
    std::string protocol;
    if (written.State != PointState::Failed && !options_.ProtocolDir.empty())
      protocol = WriteProtocol(point, protocolNames_[progress_.CurrentIndex()], written.Written);
    if (written.State == PointState::Failed)
      StopOnError(point);
    progress_.Finish({written.State, device.SerialNo, time, protocol,
                      written.State == PointState::Verified ? "" : FirstLine(written.Text)});
    if (stopped_)
      return;
    if (!options_.Auto && !progress_.Done()) {
      input_.Discard();
      out_ << Tr(b::rsweiter) << std::endl;
      const auto answer = Answer();
      if (!answer || *answer == "q")
        stopped_ = true;
    }
  }

  // With --stop-on-error the run stops at a refused line or a failed write, and resumes there.
  void StopOnError(const SheetPoint& point)
  {
    if (!options_.StopOnError)
      return;
    stopped_ = true;
    resumeAt_ = point.Tag;
  }

  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  // The point's protocol, painted from a data set of what was written; its path, empty when it failed.
  std::string WriteProtocol(const SheetPoint& point, const std::string& name, const TDeviceParams& written)
  {
    const std::filesystem::path pdf = std::filesystem::path(options_.ProtocolDir) / (name + ".pdf");
    const QTemporaryDir scratch;
    const std::filesystem::path dataSet = std::filesystem::path(scratch.path().toStdString()) / (name + ".dat");
    std::string reason;
    if (!scratch.isValid() || WriteDataSet(dataSet, written, point.Kind, &reason) != DataSetStatus::Ok) {
      err_ << FormatText(Tr(b::rsdateinichtgeschrieben), {PathText(dataSet), reason}) << "\n";
      return "";
    }
    if (const std::string failed = paint_({"protocol", dataSet.string(), "-o", pdf.string(), "--lang", options_.Language});
        !failed.empty()) {
      err_ << failed << "\n";
      return "";
    }
    out_ << "  " << FormatText(Tr(b::rsprotokoll), {PathText(pdf)}) << "\n";
    return PathText(pdf);
  }

  void WriteSummary()
  {
    if (options_.Summary.empty())
      return;
    const std::string csv = SummaryCsv(progress_, options_.Language == "en" ? ',' : ';');
    std::string reason;
    if (!ReplaceFileAtomically(options_.Summary, std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()),
                               &reason)) {
      err_ << FormatText(Tr(b::rsdateinichtgeschrieben), {options_.Summary, reason}) << "\n";
      return;
    }
    out_ << FormatText(Tr(b::rszusammenfassung), {options_.Summary}) << "\n";
    const std::string pdf = std::filesystem::path(options_.Summary).replace_extension(".pdf").string();
    if (const std::string failed = paint_({"batch-summary", options_.Summary, "-o", pdf, "--lang", options_.Language});
        !failed.empty())
      err_ << failed << "\n";
    else
      out_ << FormatText(Tr(b::rszusammenfassung), {pdf}) << "\n";
  }

  BatchProgress progress_;
  const std::vector<std::string> protocolNames_; // each point's, in the order of the sheet
  const BatchRunOptions& options_;
  BatchInput& input_;
  const PaintProgram& paint_;
  std::ostream& out_;
  std::ostream& err_;
  CommissioningRecorder recorder_;
  bool stopped_ = false;
  std::string resumeAt_; // the point a stop on error resumes at
  std::optional<std::string> pending_;
};

} // namespace

int RunBatch(const CommissioningSheet& sheet, const BatchRunOptions& options, BatchInput& input,
             const PaintProgram& paint, std::ostream& out, std::ostream& err)
{
  return Run(sheet, options, input, paint, out, err).Go();
}

} // namespace parmix::cli
