/*
 * Classifies a failed poll answer, decides whether the device simulates, and picks one banner and
 * its translated text. Link failures take precedence over simulation, which takes precedence over
 * an invalid measured value.
 */
#include "live/DiagnosisBanner.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

namespace parmix {

DiagnosisFailure FailureOfAnswer(const ResponseFrame& answer, std::uint8_t& exceptionCode)
{
  // An exception answer is address, function with the exception bit, code, CRC.
  const bool exception = answer.Frame != nullptr && answer.Length >= 5 && (answer.Frame[1] & kExceptionBit) != 0 &&
                         (answer.Flags & (mfWrongAddress | mfWrongFunction)) == 0;
  // A set exception bit counts only if the answer flags show no address or function mismatch;
  // otherwise the answer is Foreign. exceptionCode is written only for an exception.
  if (exception) {
    exceptionCode = answer.Frame[2];
    return DiagnosisFailure::Exception;
  }
  return DiagnosisFailure::Foreign;
}

bool DeviceSimulates(const std::optional<std::uint8_t>& simulationMode, bool announced)
{
  // A register that has been read wins, and announced counts only while the register is unknown.
  return simulationMode ? *simulationMode != 0 : announced;
}

DiagnosisBanner BannerOf(DiagnosisFailure failure, bool simulating, bool measuredInvalid)
{
  switch (failure) {
  case DiagnosisFailure::NoAnswer:
    return DiagnosisBanner::NoAnswer;
  case DiagnosisFailure::Exception:
    return DiagnosisBanner::Exception;
  case DiagnosisFailure::Foreign:
    return DiagnosisBanner::Foreign;
  case DiagnosisFailure::None:
    break;
  }
  // Only when the link succeeded do simulation and then an invalid measurement get a banner.
  if (simulating)
    return DiagnosisBanner::Simulation;
  return measuredInvalid ? DiagnosisBanner::MeasuredInvalid : DiagnosisBanner::None;
}

std::string DiagnosisBannerText(DiagnosisBanner banner, std::uint8_t exceptionCode)
{
  switch (banner) {
  case DiagnosisBanner::None:
    return {};
  case DiagnosisBanner::NoAnswer:
    return Tr(rs::trend::rskeineantwort);
  case DiagnosisBanner::Exception:
    // The exception code is inserted in decimal.
    return FormatText(Tr(rs::diag::rsausnahme), {std::to_string(exceptionCode)});
  case DiagnosisBanner::Foreign:
    return Tr(rs::diag::rsfremdeantwort);
  case DiagnosisBanner::Simulation:
    return Tr(rs::simulation::rssimulationaktiv);
  case DiagnosisBanner::MeasuredInvalid:
    return Tr(rs::diag::rsmesswertungueltig);
  }
  return {};
}

} // namespace parmix
