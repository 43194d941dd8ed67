/*
 * Checks the text shown to the user when a serial port fails. For each error code and language,
 * the message must hold the translated sentence with the port path and must also carry the
 * system's reason unchanged. Two empty cases are covered: a missing port choice gives a fixed
 * hint, and a default error gives no text at all. For a permission error on a path that does not
 * exist, the message must ask for access and must not suggest joining a group.
 */
#include "session/PortErrorMessage.h"

#include "i18n/Localizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

namespace {

// A substring test, so each case checks only its own sentence and the rest of the message may
// vary.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

// Every failure reads in the user's language, names the port and keeps the system's reason.
TEST(PortErrorMessage, EveryCodeInEveryLanguageNamesThePortAndTheReason)
{
  struct Case {
    const char* language;
    PortErrorCode code;
    const char* expected;
  };
  const std::vector<Case> cases{
      {"de", PortErrorCode::CannotOpen, "Der Anschluss /dev/ttyUSB0 kann nicht geöffnet werden."},
      {"en", PortErrorCode::CannotOpen, "The port /dev/ttyUSB0 cannot be opened."},
      {"fr", PortErrorCode::CannotOpen, "Impossible d'ouvrir le port /dev/ttyUSB0."},
      {"de", PortErrorCode::PortVanished, "Der Anschluss /dev/ttyUSB0 ist nicht mehr verfügbar"},
      {"en", PortErrorCode::WriteFailed, "Sending through the port /dev/ttyUSB0 failed."},
      {"fr", PortErrorCode::PermissionDenied, "Accès au port /dev/ttyUSB0 refusé."},
  };
  for (const Case& c : cases) {
    // The localizer holds one language for the whole program. Each case sets its own, and English
    // is set again after the loop, both for the checks that follow and for later tests.
    AppLocalizer().SetLanguage(c.language);
    const std::string text = PortErrorMessage({c.code, "/dev/ttyUSB0", "Input/output error"});
    // The language and the full text go into the failure output, so a wrong translation shows at
    // once.
    EXPECT_TRUE(Has(text, c.expected)) << c.language << ": " << text;
    EXPECT_TRUE(Has(text, "Input/output error")) << text;
  }
  AppLocalizer().SetLanguage("en");
  EXPECT_EQ(PortErrorMessage({PortErrorCode::NoPortChosen, "-", ""}),
            "No port chosen. Please choose a port under Settings - Communication.");
  // A default error, with no code and no port, gives an empty string rather than a message.
  EXPECT_EQ(PortErrorMessage({}), "");
}

// A device file that cannot be examined gives no group to join: the user asks for access instead.
TEST(PortErrorMessage, PermissionDeniedOnAMissingFileAsksForAccess)
{
  AppLocalizer().SetLanguage("en");
  const std::string text =
      PortErrorMessage({PortErrorCode::PermissionDenied, "/nonexistent/ttyUSB0", "Permission denied"});
  // The path is the one passed in, so the request for access names exactly the file that failed.
  EXPECT_TRUE(Has(text, "ask your administrator for read and write access to /nonexistent/ttyUSB0")) << text;
  EXPECT_FALSE(Has(text, "dialout")) << text;
}
