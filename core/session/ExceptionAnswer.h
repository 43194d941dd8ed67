#pragma once
// An exception answer as the user hears of it: the device refused a request with bit 7 of the
// function code set and an exception code in the byte after it.
#include "device/ResponseFrame.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parmix {

// The exception code when the answer is the slave's exception answer to the request; else empty.
std::optional<std::uint8_t> ExceptionCodeOf(const ResponseFrame& answer);

// "Das Geraet hat die Anfrage mit der Ausnahme 2 abgelehnt." in the current language.
std::string ExceptionAnswerMessage(std::uint8_t code);

} // namespace parmix
