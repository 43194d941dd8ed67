#pragma once
// The line across a diagnosis window that says why the values are not an ordinary reading: the
// device does not answer, refuses the request, someone else answers, it simulates, or it reports
// its measured value as invalid. One at a time, the link's trouble first.
#include "device/ResponseFrame.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parmix {

// Why the last poll brought no values.
enum class DiagnosisFailure {
  None,
  NoAnswer,  // no answer within the tick, or the master gave up
  Exception, // the device refused the request (function code with bit 7 set)
  Foreign,   // an answer that does not belong to the request: another device or a disturbed line
};

// What a failed answer was: Exception (with its code) or Foreign.
DiagnosisFailure FailureOfAnswer(const ResponseFrame& answer, std::uint8_t& exceptionCode);

enum class DiagnosisBanner { None, NoAnswer, Exception, Foreign, Simulation, MeasuredInvalid };

// simulationMode: register 1000 as last read, empty while unknown; announced: the program itself
// left a simulation running. The register, once read, is the device's own word.
bool DeviceSimulates(const std::optional<std::uint8_t>& simulationMode, bool announced);

DiagnosisBanner BannerOf(DiagnosisFailure failure, bool simulating, bool measuredInvalid);

// The banner's text in the user's language; empty for None.
std::string DiagnosisBannerText(DiagnosisBanner banner, std::uint8_t exceptionCode);

} // namespace parmix
