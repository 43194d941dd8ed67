// parmix-cli protocol and the command line's option order: options before or after the command
// alike, for every command, and the protocol of a file in the language's numbers with the file's
// own serial number.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs pdftotext with '-' as output, so the text arrives on the pipe, and returns all of it; if
// the pipe cannot be opened the text stays empty and every find on it fails.
std::string PdfText(const std::filesystem::path& pdf)
{
  std::string text;
  const std::string command = "pdftotext '" + pdf.string() + "' -";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    // Reads 4096-byte chunks until fread returns 0; appending only n bytes keeps a short last
    // chunk from adding stale buffer contents.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The text without the line that says when the protocol was made (two runs may fall in two minutes).
std::string WithoutCreationTime(std::string text)
{
  // Erases from the label up to, but not including, that line's newline, so an empty line stays:
  // "a\nErstellt am X\nb" becomes "a\n\nb". Only the first such line goes, and with no newline
  // after it the erase runs to the end.
  const std::size_t at = text.find("Erstellt am ");
  if (at != std::string::npos)
    text.erase(at, text.find('\n', at) - at);
  return text;
}

// A KV 73000 data set with a serial number, 2-wire and a typed line resistance of 1.25 Ohm.
std::filesystem::path TankFile(const TempFolder& folder)
{
  // EXPECT_EQ rather than ASSERT_EQ, because gtest's ASSERT cannot stand in a function that
  // returns a value; a failed step is reported, the path is returned anyway, and the caller's
  // checks then fail.
  const auto file = folder.File("tank1.dat");
  EXPECT_EQ(RunCli({"new", "--kind", "73000", "-o", file.string()}).ExitStatus, 0);
  EXPECT_EQ(RunCli({"set", file.string(), "MessStelle=TT 101", "Sensor=0", "Anschluss=2", "Ofs2Wire=1.25",
                    "SerialNo=4711", "Firmware=0x0213", "--force"})
                .ExitStatus,
            0);
  return file;
}

// For each case, both argument orders must give the same exit status, stdout and stderr. The
// detect and watch cases name a port that does not exist in the folder, so they fail, but they
// must fail alike and not as a command-line error.
TEST(CliOptionOrder, OptionsBeforeOrAfterTheCommandAlike)
{
  TempFolder folder;
  const std::string file = TankFile(folder).string();
  const struct {
    std::vector<std::string> Before, After;
  } cases[] = {
      {{"--lang", "de", "show", file}, {"show", file, "--lang", "de"}},
      {{"--lang", "fr", "--json", "show", file}, {"show", file, "--json", "--lang", "fr"}},
      {{"--kind", "73200", "--lang", "en", "codes"}, {"codes", "--kind", "73200", "--lang", "en"}},
      {{"--lang", "en", "--port", folder.File("none").string(), "detect"},
       {"detect", "--port", folder.File("none").string(), "--lang", "en"}},
      {{"--lang", "en", "--port", folder.File("none").string(), "--count", "1", "watch"},
       {"watch", "--port", folder.File("none").string(), "--count", "1", "--lang", "en"}},
  };
  for (const auto& c : cases) {
    const CliResult before = RunCli(c.Before);
    const CliResult after = RunCli(c.After);
    // RunCli gives -1 when the program did not exit normally, and 2 is the status of a rejected
    // command line, whose message is then shown.
    EXPECT_GE(before.ExitStatus, 0) << c.Before[0] << ": no crash";
    EXPECT_NE(before.ExitStatus, 2) << c.Before[0] << ": " << before.Err;
    EXPECT_EQ(before.ExitStatus, after.ExitStatus) << c.After[0];
    EXPECT_EQ(before.Out, after.Out) << c.After[0];
    EXPECT_EQ(before.Err, after.Err) << c.After[0];
  }
}

TEST(CliProtocol, LanguageBeforeTheCommandWritesTheSameProtocol)
{
  TempFolder folder;
  const std::string file = TankFile(folder).string();
  const auto first = folder.File("first.pdf");
  const auto second = folder.File("second.pdf");
  const CliResult before = RunCli({"--lang", "de", "protocol", file, "-o", first.string()});
  ASSERT_EQ(before.ExitStatus, 0) << before.Err;
  ASSERT_EQ(RunCli({"protocol", file, "-o", second.string(), "--lang", "de"}).ExitStatus, 0);
  const std::string text = PdfText(first);
  EXPECT_NE(text.find("Protokoll der Programmierung"), std::string::npos) << text;
  // Only the creation line may differ; the rest of the text from the run with --lang first must
  // equal the text from the run with --lang last.
  EXPECT_EQ(WithoutCreationTime(text), WithoutCreationTime(PdfText(second)));
}

// The page says where its configuration came from (the file, by name), its mode, when and by what
// it was made, and its page number, in the chosen language.
TEST(CliProtocol, ThePageSaysWhereTheConfigurationCameFrom)
{
  TempFolder folder;
  const std::string file = TankFile(folder).string();
  const struct {
    const char* Language;
    std::vector<std::string> Lines;
  } cases[] = {
      {"de", {"Aus der Datei tank1.dat", "Modus: PC-Einstellungen", "Erstellt am ", " mit Parmix Version 3.4.0", "Seite 1 von 1"}},
      {"en", {"From the file tank1.dat", "Mode: PC settings", "Created on ", " with Parmix Version 3.4.0", "Page 1 of 1"}},
      {"fr", {"Du fichier tank1.dat", "Mode : réglages PC", "Établi le ", " avec Parmix Version 3.4.0", "Page 1 sur 1"}},
  };
  for (const auto& c : cases) {
    // Each language gets its own PDF, so a failed run cannot leave an earlier language's file to
    // be read.
    const auto pdf = folder.File(std::string(c.Language) + ".pdf");
    ASSERT_EQ(RunCli({"protocol", file, "-o", pdf.string(), "--lang", c.Language}).ExitStatus, 0);
    const std::string text = PdfText(pdf);
    for (const std::string& line : c.Lines)
      EXPECT_NE(text.find(line), std::string::npos) << c.Language << ": " << line << "\n" << text;
  }
}

TEST(CliProtocol, TheFilesValuesAsEnteredInTheLanguagesNumbers)
{
  TempFolder folder;
  const std::string file = TankFile(folder).string();
  const struct {
    const char* Language;
    const char* Resistance;
  } cases[] = {{"de", "1,25 Ohm"}, {"en", "1.25 Ohm"}, {"fr", "1,25 Ohm"}};
  for (const auto& c : cases) {
    const auto pdf = folder.File(std::string(c.Language) + ".pdf");
    ASSERT_EQ(RunCli({"protocol", file, "-o", pdf.string(), "--lang", c.Language}).ExitStatus, 0);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(c.Resistance), std::string::npos) << c.Language << ":\n" << text;
    // The serial number 4711 set by TankFile is expected zero-padded to eight digits, in every
    // language.
    EXPECT_NE(text.find("00004711"), std::string::npos) << "the file's serial number";
    EXPECT_NE(text.find("02.1.3"), std::string::npos) << "the file's firmware";
  }
}

} // namespace

namespace {

// Returns what ldd prints for the program, read the same way as in PdfText; the result is empty if
// the pipe cannot be opened.
std::string SharedLibraries(const std::string& program)
{
  std::string text;
  if (FILE* pipe = popen(("ldd '" + program + "'").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The protocol is painted by a program of its own; parmix-cli passes on what it says and its status.
TEST(CliProtocol, OnlyTheProtocolProgramLoadsQtGui)
{
  // The listing must name libQt6Core before the absence checks count, because an empty listing
  // from a failed ldd would pass them all.
  const std::string cli = SharedLibraries(PARMIX_CLI);
  ASSERT_NE(cli.find("libQt6Core"), std::string::npos) << cli;
  for (const char* library : {"libQt6Gui", "libQt6Widgets", "libX11", "libxcb", "libfontconfig"})
    EXPECT_EQ(cli.find(library), std::string::npos) << library << "\n" << cli;
  EXPECT_NE(SharedLibraries(PARMIX_CLI_PROTOCOL).find("libQt6Gui"), std::string::npos);
}

// Each case checks status and stdout exactly but stderr only as a substring, so other text around
// the message is allowed.
TEST(CliProtocol, TheProtocolProgramsOutputAndStatusPassThrough)
{
  TempFolder folder;
  const std::string file = TankFile(folder).string();
  const std::string missing = folder.File("none.dat").string();
  const std::string written = folder.File("written.pdf").string();
  const std::string refused = folder.File("refused.pdf").string();
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Out, Err;
  } cases[] = {
      {{"protocol", file, "-o", written, "--lang", "de"}, 0, written + "\n", ""},
      {{"protocol", missing, "-o", refused, "--lang", "de"},
       1,
       "",
       "Fehler beim Lesen der Datei!\n" + missing + ": No such file or directory\n"},
      {{"protocol", missing}, 2, "", "parmix-cli: protocol needs FILE and -o OUT.pdf; see parmix-cli protocol --help\n"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.Args);
    EXPECT_EQ(r.ExitStatus, c.Status) << c.Args[1] << ": " << r.Err;
    EXPECT_EQ(r.Out, c.Out);
    // An empty expected Err is found at position 0 of any stderr, so the successful case sets no
    // condition on stderr.
    EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
  }
  EXPECT_NE(PdfText(written).find("Protokoll"), std::string::npos);
  // The run that cannot read its input file must leave no PDF behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(refused));
}

} // namespace
