// An exception answer: which frames are one, and what the user reads about it in each language.
#include "session/ExceptionAnswer.h"

#include "i18n/Localizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace parmix;

// Only the first frame has the expected address, the read function with the exception bit, and
// five bytes. Every other case lacks one of these and yields no code.
TEST(ExceptionAnswer, OnlyTheSlavesExceptionToTheRequestCarriesACode)
{
  struct Case {
    const char* name;
    std::vector<std::uint8_t> frame;
    int flags;
    std::optional<std::uint8_t> code;
  };
  constexpr std::uint8_t kReadException = kReadHoldingRegisters | kExceptionBit;
  const std::vector<Case> cases{
      {"exception", {68, kReadException, 0x02, 0xC1, 0x31}, mfException, 2},
      {"regular answer", {68, kReadHoldingRegisters, 2, 0x00, 0x02, 0x00, 0x00}, 0, std::nullopt},
      {"foreign exception", {17, kReadException, 0x02, 0x00, 0x00}, mfWrongAddress | mfException, std::nullopt},
      {"exception of another function", {68, kWriteMultipleRegisters | kExceptionBit, 0x02, 0x00, 0x00}, mfWrongFunction, std::nullopt},
      {"too short", {68, kReadException, 0x00, 0x00}, mfException, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExceptionCodeOf(ResponseFrame{c.frame.data(), c.flags, static_cast<int>(c.frame.size())}), c.code) << c.name;
  // A default-constructed frame carries no code.
  EXPECT_EQ(ExceptionCodeOf(ResponseFrame{}), std::nullopt);
}

TEST(ExceptionAnswer, MessageNamesTheCodeInEveryLanguage)
{
  struct Case {
    const char* language;
    const char* text;
  };
  for (const Case& c : {Case{"de", "Das Gerät hat die Anfrage mit der Ausnahme 4 abgelehnt."},
                        Case{"en", "The device refused the request with exception 4."},
                        Case{"fr", "L'appareil a refusé la requête avec l'exception 4."}}) {
    // The localizer is shared, so each case switches its language before building the message.
    AppLocalizer().SetLanguage(c.language);
    EXPECT_EQ(ExceptionAnswerMessage(4), c.text) << c.language;
  }
  // Switches the shared localizer back to German after the loop leaves it in French.
  AppLocalizer().SetLanguage("de");
}
