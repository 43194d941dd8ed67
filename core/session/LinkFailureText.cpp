/*
 * Turns a finished transfer's report into the failure text, chosen by outcome: port failures go to
 * PortErrorMessage, exception answers to ExceptionAnswerMessage, and an unusable line to a text
 * naming port, slave address, baud rate and frame format, followed by checks. TakeLinkState has to
 * run first, since it fills the port error and line faults this text reads.
 */
#include "session/LinkFailureText.h"

#include "device/LoadStatusText.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "modbus/LineSettings.h"
#include "session/ExceptionAnswer.h"
#include "session/PortErrorMessage.h"
#include "session/WriteStateText.h"

#include <initializer_list>

namespace parmix {
namespace {

std::string Address() { return std::to_string(ModbusMaster::kDefaultSlaveAddress); }
std::string Baud() { return std::to_string(kTransmitterLine.Baud); }

std::string Checks(std::initializer_list<ResourceString> checks)
{
  std::string text = "\n" + Tr(rs::linkcheck::rsbittepruefen);
  for (const ResourceString& check : checks)
    text += "\n" + Tr(check);
  return text;
}

// The last request went unanswered, or only wrong answers came back.
std::string LineText(const LineFaults& faults, const std::string& port)
{
  const std::string frame = kTransmitterLine.FrameText();
  // The first fault kind present wins, in this order: foreign frames, then CRC errors, then other
  // wrong answers; with none, the device counts as silent. For example, one foreign frame and
  // three CRC errors give the foreign-address text.
  if (faults.ForeignFrames > 0)
    return FormatText(Tr(rs::linkcheck::rsfremdeadresse),
                      {port, std::to_string(faults.ForeignAddress), Address(), Baud(), frame}) +
           Checks({rs::linkcheck::rspruefanderes});
  if (faults.CrcErrors > 0)
    return FormatText(Tr(rs::linkcheck::rsgestoert), {port, Address(), Baud(), frame}) +
           Checks({rs::linkcheck::rspruefstoerung, rs::linkcheck::rspruefanderes});
  if (faults.OtherAnswers > 0)
    return FormatText(Tr(rs::linkcheck::rsunpassend), {port, Address(), Baud(), frame}) +
           Checks({rs::linkcheck::rspruefanderes});
  return FormatText(Tr(rs::linkcheck::rskeineantwort), {port, Address(), Baud(), frame}) +
         Checks({rs::linkcheck::rspruefab, rs::linkcheck::rspruefspannung, rs::linkcheck::rspruefadapter});
}

} // namespace

std::string LinkFailureText(const TransferReport& report, const std::string& port)
{
  switch (report.Outcome) {
  case TransferOutcome::Cancelled:
    return Tr(rs::link::rsabgebrochen);
  case TransferOutcome::NoPort:
  case TransferOutcome::NoAnswer:
    if (!report.PortError.empty())
      return PortErrorMessage(report.PortError);
    return LineText(report.Faults, port);
  case TransferOutcome::ChainFailed:
    if (report.ExceptionCode)
      return ExceptionAnswerMessage(*report.ExceptionCode);
    // A failed chain with no exception and no recorded fault is still reported as a wrong answer,
    // by counting one other answer.
    return LineText(report.Faults.Any() ? report.Faults : LineFaults{.OtherAnswers = 1}, port);
  case TransferOutcome::Rejected:
    return LoadStatusText(report.LoadStatus, "\n");
  case TransferOutcome::VerifyFailed:
    return Tr(rs::verify::rsabweichung) + "\n" + VerifyDifferenceLines(report.VerifyDifferences);
  default: // the outcomes that are no failure of the link
    return LoadStatusText(1, "\n");
  }
}

void TakeLinkState(TransferReport& report, const ModbusMaster& master)
{
  // A port error already in the report is kept. Only NoPort and NoAnswer take the master's last
  // error, while the faults are always overwritten.
  if ((report.Outcome == TransferOutcome::NoPort || report.Outcome == TransferOutcome::NoAnswer) &&
      report.PortError.empty())
    report.PortError = master.lastError();
  report.Faults = master.LastRequestFaults();
}

} // namespace parmix
