#include "session/ExceptionAnswer.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

namespace parmix {

std::optional<std::uint8_t> ExceptionCodeOf(const ResponseFrame& answer)
{
  // Address, function with the exception bit, code and the two CRC bytes; a foreign frame is no answer of ours.
  if (answer.Frame == nullptr || answer.Length < 5 || (answer.Flags & mfException) == 0 ||
      (answer.Flags & (mfWrongAddress | mfWrongFunction)) != 0)
    return std::nullopt;
  return answer.Frame[2];
}

std::string ExceptionAnswerMessage(std::uint8_t code)
{
  return FormatText(Tr(rs::link::rsausnahme), {std::to_string(code)});
}

} // namespace parmix
