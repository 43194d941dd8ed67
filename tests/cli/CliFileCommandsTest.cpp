/*
 * Runs parmix-cli commands through RunCli and checks the exit status, standard output and standard
 * error of each run. The fixture gives each test a fresh TempFolder, and NewFile fills it with
 * default data sets made by the "new" command. The tests cover new, show, set, codes, diff and
 * history, plus help, option parsing, multi-file runs and "-" for standard input and output.
 * Status 0 means success, 1 a refused change or a file that could not be read, and 2 a malformed
 * command line. Every refusal is checked with FileBytes to prove the file kept its bytes. Tests
 * that edit raw bytes call FixChecksum so the reader does not reject the image for its checksum.
 */
#include "CliRunner.h"

#include "Crc16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include <sys/stat.h>

namespace {

// Recomputes the checksum of a file image after a test changed its bytes.
void FixChecksum(std::vector<unsigned char>& bytes)
{
  // The CRC-16/ARC is taken over every byte except the last two and stored low byte first. For
  // example, a crc of 0x1234 leaves 0x34 and then 0x12 at the end of the image.
  const std::uint16_t crc = parmix::Crc16Arc(std::span<const std::uint8_t>(bytes.data(), bytes.size() - 2));
  bytes[bytes.size() - 2] = static_cast<unsigned char>(crc & 0xFF);
  bytes[bytes.size() - 1] = static_cast<unsigned char>(crc >> 8);
}

class CliFiles : public ::testing::Test {
protected:
  TempFolder folder;

  // Creates a kind's default data set with "new -o", naming the file after the kind. The path is
  // returned even if "new" failed; that failure is already reported by the EXPECT.
  std::string NewFile(const std::string& kind)
  {
    const std::string path = folder.File(kind + ".dat").string();
    const CliResult r = RunCli({"new", "--kind", kind, "-o", path});
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    return path;
  }
};

} // namespace

TEST_F(CliFiles, NewWritesTheDefaultDataSetOfEachKind)
{
  // Each kind has its own file size and default Sensor code: 0 for 73000 and 73200, and 4 for
  // 73800.
  const struct { const char* kind; std::size_t size; const char* sensor; } cases[] = {
      {"73000", 273, "\"Sensor\": 0,"}, {"73200", 265, "\"Sensor\": 0,"}, {"73800", 265, "\"Sensor\": 4,"}};
  for (const auto& c : cases) {
    const std::string path = NewFile(c.kind);
    EXPECT_EQ(FileBytes(path).size(), c.size);
    const CliResult shown = RunCli({"show", path, "--json"});
    ASSERT_EQ(shown.ExitStatus, 0) << shown.Err;
    // In the JSON, the kind is the same number string that was given to --kind.
    EXPECT_NE(shown.Out.find(std::string("\"kind\": \"") + c.kind + "\""), std::string::npos);
    EXPECT_NE(shown.Out.find(c.sensor), std::string::npos) << shown.Out;
  }
}

TEST_F(CliFiles, ShowPrintsTheSettingsInTheChosenLanguage)
{
  const std::string path = NewFile("73000");
  // A tag and two codes are set first, so each language's output shows the tag and the connection
  // and output texts for those codes.
  ASSERT_EQ(RunCli({"set", path, "MessStelle=TT 101", "Anschluss=1", "Ausgang=1"}).ExitStatus, 0);
  const struct { const char* lang; std::vector<std::string> expected; } cases[] = {
      {"de", {"Messstellennummer:", "TT 101", "Pt 100", "3-Leiter", "100,0 °C", "4 ... 20 mA", "steigend",
              "22 mA; aufsteuernd", "S1 0 0 0 1 0 0 0 0 0 0   S2 0 0 0 0 0 0 1 0 0 0"}},
      {"en", {"Point of measuring:", "3-wire", "100.0 °C", "rising", "22 mA; upscale", "DIP switches:"}},
      {"fr", {"Point de mesure:", "3 fils", "montant", "Micro-interrupteurs:"}},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli({"show", path, "--lang", c.lang});
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    for (const std::string& text : c.expected)
      EXPECT_NE(r.Out.find(text), std::string::npos) << c.lang << ": " << text << "\n" << r.Out;
  }
}

TEST_F(CliFiles, SettingsNeedingPcModeAreNamed)
{
  const std::string path = NewFile("73000");
  // MbAnfang=10 is accepted into the file. show then warns that this setting needs PC mode, and
  // the JSON DipWord is 7.
  ASSERT_EQ(RunCli({"set", path, "MbAnfang=10"}).ExitStatus, 0);
  const CliResult r = RunCli({"show", path, "--lang", "en"});
  EXPECT_NE(r.Out.find("This setting is only possible in PC mode"), std::string::npos) << r.Out;
  EXPECT_NE(RunCli({"show", path, "--json"}).Out.find("\"DipWord\": 7"), std::string::npos);
}

TEST_F(CliFiles, SetRefusesWhatTheWindowWouldNotAllow)
{
  const std::string universal = NewFile("73000");
  // The universal file is set to firmware 0x0150 before the cases. Each case is judged against
  // that state, because a refused set changes nothing.
  ASSERT_EQ(RunCli({"set", universal, "Firmware=0x0150"}).ExitStatus, 0);
  const std::string pt = NewFile("73200");
  const struct { std::string file; std::vector<std::string> assignments; const char* field; } cases[] = {
      {universal, {"Firmware=0x0200"}, "Sensor"},                // Pt 100 is not offered from 0x199 to 0x200
      {universal, {"MbAnfang=-250"}, "MbAnfang"},               // below the sensor's limit
      {universal, {"MbEnde=20"}, "MbEnde"},                     // span 20 below the minimum of 50
      {universal, {"Ausgang=9"}, "Ausgang"},                    // adjustable output needs firmware 0x200
      {universal, {"Ausgang=10"}, "Ausgang"},
      {pt, {"Ausgang=4"}, "Ausgang"},
      {pt, {"Anschluss=3"}, "Anschluss"},
      {pt, {"Sensor=2"}, "Sensor"},
  };
  for (const auto& c : cases) {
    // For every case the set must end with status 1, name the field on standard error, and leave
    // the bytes exactly as they were.
    const std::vector<unsigned char> before = FileBytes(c.file);
    std::vector<std::string> args{"set", c.file};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const CliResult refused = RunCli(args);
    EXPECT_EQ(refused.ExitStatus, 1) << c.assignments[0];
    EXPECT_NE(refused.Err.find(c.field), std::string::npos) << refused.Err;
    EXPECT_EQ(FileBytes(c.file), before) << c.assignments[0];
  }
  // --force writes an output code that the Pt kind does not offer, and show then reports it.
  const CliResult forced = RunCli({"set", pt, "Ausgang=4", "--force"});
  EXPECT_EQ(forced.ExitStatus, 0) << forced.Err;
  EXPECT_NE(RunCli({"show", pt, "--json"}).Out.find("\"Ausgang\": 4,"), std::string::npos);
}

TEST_F(CliFiles, SetRefusesMalformedAssignments)
{
  const std::string path = NewFile("73000");
  const std::vector<unsigned char> before = FileBytes(path);
  // A malformed assignment is a malformed command line: exit status 2, as the help says.
  for (const char* bad : {"Sensor", "Nope=1", "Sensor=x", "Sensor=256", "PcMode=0", "MessStelle=0123456789abcdef",
                          "KlPunkte=1", "MessStelle=T\xFCr"}) {
    // The valid Anschluss=1 comes before the bad assignment, so the whole command must still be
    // refused before anything is written. The bad inputs include a missing '=', an unknown field,
    // a non-number and the out-of-range 256. They also include a tag of 16 characters and a byte
    // that is not valid UTF-8.
    const CliResult r = RunCli({"set", path, "Anschluss=1", bad});
    EXPECT_EQ(r.ExitStatus, 2) << bad;
    EXPECT_FALSE(r.Err.empty()) << bad;
  }
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(CliFiles, SetRefusesHeaderFieldsUnlessForced)
{
  const std::string path = NewFile("73000");
  const std::vector<unsigned char> before = FileBytes(path);
  // Header fields are refused with status 1 unless forced, and the message names both the field
  // and --force.
  for (const char* header : {"HdrType=3", "HdrVariant=2", "HdrCodeLow=1", "HdrCodeHigh=1"}) {
    const CliResult r = RunCli({"set", path, header});
    EXPECT_EQ(r.ExitStatus, 1) << header;
    // Taking the text before '=' turns "HdrType=3" into "HdrType", the name the message must
    // contain.
    EXPECT_NE(r.Err.find(std::string(header).substr(0, std::string(header).find('='))), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("--force"), std::string::npos) << r.Err;
  }
  EXPECT_EQ(FileBytes(path), before);

  // Forced: an identity code is harmless; a kind the file's layout does not fit is warned about.
  const CliResult code = RunCli({"set", path, "HdrCodeLow=7", "--force"});
  // The forced identity code is written with no warning at all, and it lands at byte 5 of the
  // image.
  EXPECT_EQ(code.ExitStatus, 0) << code.Err;
  EXPECT_EQ(code.Err, "");
  EXPECT_EQ(FileBytes(path)[5], 7);
  // HdrVariant=2 is still written with --force, but a warning says the header now names a KV 73200
  // data set.
  const CliResult kind = RunCli({"set", path, "HdrVariant=2", "--force", "--lang", "en"});
  EXPECT_EQ(kind.ExitStatus, 0) << kind.Err;
  EXPECT_NE(kind.Err.find("warning: HdrType and HdrVariant name a KV 73200 data set"), std::string::npos) << kind.Err;
}

TEST_F(CliFiles, FieldsAKindsFileDoesNotHoldAreRefusedAndNotShown)
{
  // For the two kinds whose files lack OutAnfang and OutEnde, setting either one fails with status
  // 1, with or without --force.
  for (const char* kindName : {"73200", "73800"}) {
    const std::string path = NewFile(kindName);
    const std::vector<unsigned char> before = FileBytes(path);
    for (const char* field : {"OutAnfang=1", "OutEnde=5"}) {
      for (const bool force : {false, true}) {
        std::vector<std::string> args{"set", path, field};
        if (force)
          args.push_back("--force");
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.ExitStatus, 1) << kindName << " " << field;
        EXPECT_NE(r.Err.find("is not stored in KV " + std::string(kindName)), std::string::npos) << r.Err;
      }
    }
    EXPECT_EQ(FileBytes(path), before);
    // show --json leaves out the fields the kind does not store but still shows KlPunkte. The
    // universal kind shows OutAnfang.
    const std::string json = RunCli({"show", path, "--json"}).Out;
    EXPECT_EQ(json.find("OutAnfang"), std::string::npos) << json;
    EXPECT_EQ(json.find("OutEnde"), std::string::npos) << json;
    EXPECT_NE(json.find("\"KlPunkte\""), std::string::npos) << json;
  }
  const std::string universal = RunCli({"show", NewFile("73000"), "--json"}).Out;
  EXPECT_NE(universal.find("\"OutAnfang\": 0,"), std::string::npos) << universal;
}

TEST_F(CliFiles, TagsAreUtf8AndShownReadably)
{
  const std::string path = NewFile("73000");
  // A UTF-8 tag is stored as given and shown unchanged in both JSON and text.
  ASSERT_EQ(RunCli({"set", path, "MessStelle=T\xC3\xBCr 1"}).ExitStatus, 0);
  EXPECT_NE(RunCli({"show", path, "--json"}).Out.find("\"MessStelle\": \"T\xC3\xBCr 1\""), std::string::npos);
  EXPECT_NE(RunCli({"show", path}).Out.find("T\xC3\xBCr 1\n"), std::string::npos);

  // Seven two-byte letters fit the 15 bytes, eight do not; the refusal counts characters.
  const std::string seven = "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84";
  // Seven two-byte letters make 14 bytes and fit. An eighth makes 16 bytes, one over 15, giving
  // status 2 and a message that offers the seven-character prefix.
  EXPECT_EQ(RunCli({"set", path, "MessStelle=" + seven}).ExitStatus, 0);
  const CliResult eight = RunCli({"set", path, "MessStelle=" + seven + "\xC3\x84"});
  EXPECT_EQ(eight.ExitStatus, 2);
  EXPECT_NE(eight.Err.find("has 8 characters but takes 16 bytes"), std::string::npos) << eight.Err;
  EXPECT_NE(eight.Err.find("the first 7 characters \"" + seven + "\" would fit"), std::string::npos) << eight.Err;

  // Bytes an older tool wrote in Windows-1252, and control characters, as a user should see them.
  std::vector<unsigned char> image = FileBytes(path);
  const unsigned char tag[] = {5, 'T', 0xFC, 'r', 0x1B, '1'};
  // Six bytes are overwritten starting at offset 7, and the checksum is then recomputed so the
  // reader accepts the changed image.
  std::copy(std::begin(tag), std::end(tag), image.begin() + 7);
  FixChecksum(image);
  WriteBytes(path, image);
  EXPECT_NE(RunCli({"show", path, "--json"}).Out.find("\"MessStelle\": \"T\xC3\xBCr\\u001b1\""), std::string::npos);
  const std::string text = RunCli({"show", path}).Out;
  EXPECT_NE(text.find("T\xC3\xBCr\\x1B1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
}

TEST_F(CliFiles, CheckMessagesAndDipNoteFollowTheLanguage)
{
  const std::string pt = NewFile("73200");
  // For each language, a refused set must print the refusal and the "nothing written" line in that
  // language, and show must print the DIP note.
  const struct { const char* lang; const char* refusal; const char* nothing; const char* dipNote; } cases[] = {
      {"de", "Ausgang: Ausgangscode 4 ist nicht verf\xC3\xBCgbar (verf\xC3\xBCgbar: 0-3)",
       "Es wurde nichts geschrieben", "(1 = EIN, Schalter 1 zuerst)"},
      {"en", "Ausgang: output code 4 is not offered (offered: 0-3)", "Nothing was written", "(1 = ON, switch 1 first)"},
      {"fr", "Ausgang: le code de sortie 4 n'est pas propos\xC3\xA9", "Rien n'a \xC3\xA9t\xC3\xA9 \xC3\xA9" "crit",
       "(1 = ON, interrupteur 1 en premier)"},
  };
  for (const auto& c : cases) {
    const CliResult refused = RunCli({"set", pt, "Ausgang=4", "--lang", c.lang});
    EXPECT_EQ(refused.ExitStatus, 1);
    EXPECT_NE(refused.Err.find(c.refusal), std::string::npos) << c.lang << ": " << refused.Err;
    EXPECT_NE(refused.Err.find(c.nothing), std::string::npos) << c.lang << ": " << refused.Err;
    EXPECT_NE(RunCli({"show", pt, "--lang", c.lang}).Out.find(c.dipNote), std::string::npos) << c.lang;
  }
}

TEST_F(CliFiles, SinglesReadBackExactly)
{
  const std::string path = NewFile("73000");
  // Both values must read back as typed. A float printed at full precision would show 0.1 as
  // something like 0.100000001 instead.
  ASSERT_EQ(RunCli({"set", path, "MbAnfang=0.1", "MbEnde=123.456"}).ExitStatus, 0);
  const CliResult r = RunCli({"show", path, "--json"});
  EXPECT_NE(r.Out.find("\"MbAnfang\": 0.1,"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("\"MbEnde\": 123.456,"), std::string::npos);
}

TEST_F(CliFiles, RejectedFilesGiveTheReadersMessage)
{
  const std::string good = NewFile("73000");
  const std::vector<unsigned char> image = FileBytes(good);
  std::vector<unsigned char> badCrc = image;
  // Flipping one bit at byte 60 breaks only the checksum. version2 changes the first byte and
  // fixes the checksum, so the version check rejects it and not the CRC check. longer is one byte
  // too long.
  badCrc[60] ^= 0x01;
  std::vector<unsigned char> version2 = image;
  version2[0] = 2;
  FixChecksum(version2);
  std::vector<unsigned char> longer = image;
  longer.push_back(0);
  const struct { const char* name; std::vector<unsigned char> bytes; const char* lang; const char* message; } cases[] = {
      {"short.dat", {image.begin(), image.begin() + 3}, "de", "Datei fehlerhaft!"},
      {"truncated.dat", {image.begin(), image.end() - 1}, "en", "File is corrupt!"},
      {"longer.dat", longer, "fr", "Le fichier est corrompu!"},
      {"crc.dat", badCrc, "de", "Datei fehlerhaft!"},
      {"version.dat", version2, "de", "Datensatz-Version wird nicht unterstützt!"},
      {"version-en.dat", version2, "en", "Record version is not supported!"},
  };
  for (const auto& c : cases) {
    const auto path = folder.File(c.name);
    WriteBytes(path, c.bytes);
    // show and set must each reject a bad file with status 1 and exactly the localized message,
    // and set must not rewrite it.
    for (const char* command : {"show", "set"}) {
      std::vector<std::string> args{command, path.string(), "--lang", c.lang};
      if (std::string(command) == "set")
        args.push_back("Sensor=1");
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.ExitStatus, 1) << c.name;
      EXPECT_EQ(r.Err, std::string(c.message) + "\n") << c.name;
      EXPECT_EQ(FileBytes(path), c.bytes) << c.name;
    }
  }
  // For a missing file the message is followed by the path and the system's reason.
  const CliResult missing = RunCli({"show", folder.File("none.dat").string(), "--lang", "de"});
  EXPECT_EQ(missing.ExitStatus, 1);
  EXPECT_EQ(missing.Err, "Fehler beim Lesen der Datei!\n" + folder.File("none.dat").string() + ": No such file or directory\n");
}

TEST_F(CliFiles, HelpAndBadCommandLines)
{
  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  for (const char* text : {"parmix-cli", "codes [--kind", "--force", "--kind auto (the default)"})
    EXPECT_NE(help.Out.find(text), std::string::npos) << text;
  // No command, an empty one, or only a global option all give status 2 with the usage text.
  for (const std::vector<std::string>& none : {std::vector<std::string>{}, {""}, {"--lang", "en"}}) {
    const CliResult r = RunCli(none);
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_NE(r.Err.find("Usage:"), std::string::npos);
  }
  EXPECT_EQ(RunCli({"frobnicate"}).ExitStatus, 2);
  // "es" is not one of the offered languages, and "new" without -o is incomplete; both give status
  // 2.
  EXPECT_EQ(RunCli({"show", "x.dat", "--lang", "es"}).ExitStatus, 2);
  EXPECT_EQ(RunCli({"new", "--kind", "73000"}).ExitStatus, 2);
}

TEST_F(CliFiles, CodesListsWhatFieldsTakeInTheChosenLanguage)
{
  // absent lists text that must not appear. For --kind 73800 the other kinds are not listed. For
  // firmware 0x0150, output code 8 and the firmware markers are absent.
  const struct { std::vector<std::string> args; std::vector<std::string> present; std::vector<std::string> absent; } cases[] = {
      {{"codes", "--lang", "en"},
       {"KV 73000", "KV 73200", "KV 73800", "Pt 100", "-200 ... 850 \xC2\xB0""C", "0 = 4-wire", "1\t4 ... 20 mA",
        "Kennlinie", "0\trising", "Ausgang=1: 0 = 22 mA; upscale", "[firmware >= 02.0.0]"},
       {}},
      {{"codes", "--kind", "73800", "--lang", "de"},
       {"Thermoelement Typ K", "-270 ... 1372", "0 = intern, 2 = aus", "1\tfallend"},
       {"KV 73000", "Pt 100"}},
      {{"codes", "--kind", "73000", "--firmware", "0x0150", "--lang", "fr"},
       {"firmware 01.5.0", "montant"},
       {"Ausgang=8", "[firmware"}},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    for (const std::string& text : c.present)
      EXPECT_NE(r.Out.find(text), std::string::npos) << c.args[2] << ": " << text << "\n" << r.Out;
    for (const std::string& text : c.absent)
      EXPECT_EQ(r.Out.find(text), std::string::npos) << c.args[2] << ": " << text;
  }
  // A firmware value that cannot be parsed is a command-line error.
  EXPECT_EQ(RunCli({"codes", "--firmware", "2.x"}).ExitStatus, 2);
}

TEST_F(CliFiles, FilesThatMayNotBeReplacedAreRefusedWithPathAndReason)
{
  // A read-only data set: refused even for the superuser, and left as it was.
  const std::string locked = NewFile("73000");
  // The data set is made owner-read-only, and set must then fail with the path and the system's
  // reason, leaving the bytes unchanged.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  const std::vector<unsigned char> before = FileBytes(locked);
  const CliResult r = RunCli({"set", locked, "Anschluss=1", "--lang", "en"});
  EXPECT_EQ(r.ExitStatus, 1);
  // rfind with position 0 only matches at the start, so this checks that Err begins with this
  // text.
  EXPECT_EQ(r.Err.rfind("Error writing file!\n" + locked + ": ", 0), 0U) << r.Err;
  EXPECT_EQ(FileBytes(locked), before);
  // Write permission is given back after the check.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

  // A FIFO is neither read (which would wait for a writer) nor replaced by a plain file.
  const std::string fifo = folder.File("pipe.dat").string();
  // mkfifo creates a named pipe. show, set and new must all refuse it as "not a regular file", and
  // it is still a pipe afterwards.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"show", fifo, "--lang", "de"},
                                               {"set", fifo, "Anschluss=1", "--lang", "de"}}) {
    const CliResult refused = RunCli(args);
    EXPECT_EQ(refused.ExitStatus, 1);
    EXPECT_EQ(refused.Err, "Fehler beim Lesen der Datei!\n" + fifo + ": not a regular file\n");
  }
  const CliResult created = RunCli({"new", "--kind", "73200", "-o", fifo, "--lang", "fr"});
  EXPECT_EQ(created.ExitStatus, 1);
  EXPECT_NE(created.Err.find(fifo + ": not a regular file"), std::string::npos) << created.Err;
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  // Through a symbolic link the linked file is written and the link stays.
  const std::string target = NewFile("73800");
  const std::string link = folder.File("link.dat").string();
  // set goes through the link to the target file, and show on the target then sees the change.
  std::filesystem::create_symlink(target, link);
  ASSERT_EQ(RunCli({"set", link, "Kennlinie=1"}).ExitStatus, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(RunCli({"show", target, "--json"}).Out.find("\"Kennlinie\": 1,"), std::string::npos);
}

// Several files in one run: each shown under its name, or changed alike; a bad one among them is
// named in its messages and left alone while the others are still done, and the status is 1.
TEST_F(CliFiles, ShowAndSetTakeSeveralFiles)
{
  const std::string universal = NewFile("73000");
  const std::string pt = NewFile("73200");
  const std::string corrupt = folder.File("corrupt.dat").string();
  WriteBytes(corrupt, {1, 2, 3});

  // The corrupt file sits between two good ones. It is reported only on standard error, prefixed
  // with its path, while the others are still shown.
  const CliResult shown = RunCli({"show", universal, corrupt, pt, "--lang", "en"});
  EXPECT_EQ(shown.ExitStatus, 1);
  EXPECT_EQ(shown.Err, corrupt + ": File is corrupt!\n");
  // Each shown file gets a "==> path <==" heading, and headings after the first are preceded by a
  // blank line.
  const std::size_t first = shown.Out.find("==> " + universal + " <==\nPoint of measuring:");
  const std::size_t second = shown.Out.find("\n\n==> " + pt + " <==\nPoint of measuring:");
  EXPECT_EQ(first, 0U) << shown.Out;
  ASSERT_NE(second, std::string::npos) << shown.Out;
  EXPECT_NE(shown.Out.find("Pt 100", second), std::string::npos) << "the Pt file's own settings under its name";
  EXPECT_EQ(shown.Out.find(corrupt), std::string::npos) << "no heading for a file that was not read";

  // The JSON for several files is one array of objects, each starting with file, format and kind.
  const CliResult json = RunCli({"show", universal, pt, "--json"});
  EXPECT_EQ(json.ExitStatus, 0) << json.Err;
  EXPECT_EQ(json.Out.rfind("[\n{\n  \"file\": \"" + universal + "\",\n  \"format\": 1,\n  \"kind\": \"73000\"", 0), 0U)
      << json.Out;
  EXPECT_NE(json.Out.find("},\n{\n  \"file\": \"" + pt + "\",\n  \"format\": 1,\n  \"kind\": \"73200\""), std::string::npos)
      << json.Out;
  EXPECT_TRUE(json.Out.ends_with("}\n]\n")) << json.Out;

  // OutAnfang is refused for the Pt file only; the universal file takes both assignments.
  const std::vector<unsigned char> ptBefore = FileBytes(pt);
  // Standard output lists only the files that were written. Every failure goes to standard error
  // with its file's path in front.
  const CliResult set = RunCli({"set", universal, corrupt, pt, "MessStelle=TT 7", "OutAnfang=2", "--lang", "en"});
  EXPECT_EQ(set.ExitStatus, 1);
  EXPECT_EQ(set.Out, universal + "\n");
  EXPECT_NE(set.Err.find(corrupt + ": File is corrupt!\n"), std::string::npos) << set.Err;
  EXPECT_NE(set.Err.find(pt + ": OutAnfang is not stored in KV 73200"), std::string::npos) << set.Err;
  EXPECT_NE(set.Err.find(pt + ": Nothing was written"), std::string::npos) << set.Err;
  EXPECT_EQ(FileBytes(pt), ptBefore);
  const std::string changed = RunCli({"show", universal, "--json"}).Out;
  EXPECT_NE(changed.find("\"MessStelle\": \"TT 7\""), std::string::npos) << changed;
  EXPECT_NE(changed.find("\"OutAnfang\": 2,"), std::string::npos) << changed;

  // A malformed assignment is said once and no file is touched.
  const std::vector<unsigned char> universalBefore = FileBytes(universal);
  // Nope=1 makes the whole line malformed. Status 2 and a single message follow, and no file
  // changes even though the tag assignment was valid.
  const CliResult malformed = RunCli({"set", universal, pt, "MessStelle=TT 8", "Nope=1"});
  EXPECT_EQ(malformed.ExitStatus, 2);
  EXPECT_EQ(malformed.Err, "\"Nope=1\": expected Field=Value with a field name of the record (see --help)\n");
  EXPECT_EQ(FileBytes(universal), universalBefore);
  EXPECT_EQ(FileBytes(pt), ptBefore);

  // Every file changed alike when all take the change.
  const CliResult both = RunCli({"set", universal, pt, "MessStelle=TT 9"});
  EXPECT_EQ(both.ExitStatus, 0) << both.Err;
  EXPECT_EQ(both.Out, universal + "\n" + pt + "\n");
  for (const std::string& path : {universal, pt})
    EXPECT_NE(RunCli({"show", path, "--json"}).Out.find("\"MessStelle\": \"TT 9\""), std::string::npos) << path;
}

// A command line as scripts write it: per-command help with status 0, a short usage error pointing
// to the help with status 2, --opt=value, "--" before arguments that look like options.
TEST_F(CliFiles, TheCommandLineScriptsCleanly)
{
  const std::string file = NewFile("73000");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart; // what standard output begins with
    std::string err;      // standard error, whole
  };
  // Help variants give status 0 with empty standard error. Usage errors give status 2 and exactly
  // one line pointing to the right help. After "--", "--json" is taken as a file name, so the run
  // fails reading it with status 1.
  const std::vector<Case> cases{
      {{"show", "--help"}, 0, "Usage: parmix-cli show FILE...", ""},
      {{"watch", "--help"}, 0, "Usage: parmix-cli watch --port P", ""},
      {{"--help", "read"}, 0, "Usage: parmix-cli read --port P", ""},
      {{"help", "ports"}, 0, "Usage: parmix-cli ports [--json]", ""},
      {{"--version"}, 0, "parmix-cli ", ""},
      {{"show", file, "--lang=fr"}, 0, "Point de mesure:", ""},
      {{"show", file, "--x"}, 2, "", "parmix-cli: unknown option --x; see parmix-cli show --help\n"},
      {{"show", file, "--port", "p"}, 2, "", "parmix-cli: unknown option --port for show; see parmix-cli show --help\n"},
      {{"show", file, "-o", "x"}, 2, "", "parmix-cli: unknown option -o for show; see parmix-cli show --help\n"},
      {{"codes", "--force"}, 2, "", "parmix-cli: unknown option --force for codes; see parmix-cli codes --help\n"},
      {{"show", file, "--lang"}, 2, "", "parmix-cli: missing value after '--lang'; see parmix-cli show --help\n"},
      {{"show", file, "--lang=es"}, 2, "", "parmix-cli: --lang takes de, en, fr, not 'es'; see parmix-cli show --help\n"},
      {{"frobnicate"}, 2, "", "parmix-cli: unknown command \"frobnicate\"; see parmix-cli --help\n"},
      {{"show", "--lang", "en", "--", "--json"}, 1, "", "Error reading file!\n--json: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.ExitStatus, c.status) << c.args[0] << " " << c.args[1];
    EXPECT_TRUE(r.Out.starts_with(c.outStart)) << r.Out.substr(0, 200);
    EXPECT_EQ(r.Err, c.err);
  }
}

// Output that cannot be written is a failure with the system's reason, never status 0.
TEST_F(CliFiles, OutputThatCannotBeWrittenFails)
{
  const std::string file = NewFile("73200");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"show", file, "--lang", "en"},
                                               {"show", file, "--json", "--lang", "en"},
                                               {"codes", "--lang", "en"},
                                               {"new", "--kind", "73000", "-o", "-", "--lang", "en"}}) {
    // Writing to /dev/full fails with "no space left". Each command must then give status 1 and
    // report the failure once.
    const CliResult r = RunCli(args, WithOutputTo("/dev/full"));
    EXPECT_EQ(r.ExitStatus, 1) << args[0];
    EXPECT_TRUE(r.Err.starts_with("The output cannot be written: ")) << args[0] << ": " << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << "said once: " << r.Err;
  }
}

// "-" is standard input or output: new -o - gives the file's bytes, show - and set - read them, set -
// writes the changed data set to standard output.
TEST_F(CliFiles, AMinusIsStandardInputOrOutput)
{
  const std::string file = NewFile("73800");
  // The bytes of a 73800 file made with -o FILE; "new -o -" must write exactly the same bytes.
  const std::string bytes = [&] {
    const std::vector<unsigned char> b = FileBytes(file);
    return std::string(b.begin(), b.end());
  }();
  const CliResult made = RunCli({"new", "--kind", "73800", "-o", "-"});
  EXPECT_EQ(made.ExitStatus, 0) << made.Err;
  EXPECT_EQ(made.Out, bytes);

  const CliResult shownFile = RunCli({"show", file, "--json"});
  const CliResult shownInput = RunCli({"show", "-", "--json"}, WithInput(bytes));
  EXPECT_EQ(shownInput.ExitStatus, 0) << shownInput.Err;
  // show - must give the same JSON as show on the file.
  EXPECT_EQ(shownInput.Out, shownFile.Out);

  // set - reads the data set from standard input and writes the changed one, of the same size, to
  // standard output.
  const CliResult changed = RunCli({"set", "-", "MessStelle=TT 9"}, WithInput(bytes));
  ASSERT_EQ(changed.ExitStatus, 0) << changed.Err;
  EXPECT_EQ(changed.Out.size(), bytes.size());
  EXPECT_NE(RunCli({"show", "-", "--json"}, WithInput(changed.Out)).Out.find("\"MessStelle\": \"TT 9\""), std::string::npos);

  // Input that is not a data set is reported as corrupt with status 1.
  const CliResult garbage = RunCli({"show", "-", "--lang", "en"}, WithInput("not a data set"));
  EXPECT_EQ(garbage.ExitStatus, 1);
  EXPECT_NE(garbage.Err.find("corrupt"), std::string::npos) << garbage.Err;
}

// --json on every command that lists: one document with "format", codes beside their names.
TEST_F(CliFiles, ListsAndDataSetsAsJsonWithFormatAndReadableNames)
{
  const CliResult codes = RunCli({"codes", "--kind", "73200", "--json", "--lang", "en"});
  EXPECT_EQ(codes.ExitStatus, 0) << codes.Err;
  for (const char* part : {"{\n  \"format\": 1,\n  \"kinds\": [", "\"kind\": \"73200\"", "{\"code\": 1, \"text\": \"falling\"}"})
    EXPECT_NE(codes.Out.find(part), std::string::npos) << part;
  // With XDG_RUNTIME_DIR unset, ports still prints a JSON document that starts with format and has
  // nothing on standard error.
  const CliResult ports = RunCli({"ports", "--json"}, WithEnv("env -u XDG_RUNTIME_DIR"));
  EXPECT_EQ(ports.ExitStatus, 0);
  EXPECT_EQ(ports.Err, "");
  EXPECT_TRUE(ports.Out.starts_with("{\n  \"format\": 1,\n  \"ports\": [")) << ports.Out;

  const std::string file = NewFile("73000");
  // After the forced codes, the German JSON shows each code next to a ...Text member with its
  // name.
  EXPECT_EQ(RunCli({"set", file, "Sensor=1", "Anschluss=1", "--force"}).ExitStatus, 0);
  const CliResult shown = RunCli({"show", file, "--json", "--lang", "de"}, WithEnv("env -u XDG_RUNTIME_DIR"));
  EXPECT_EQ(shown.Err, "");
  for (const char* part : {"{\n  \"format\": 1,\n  \"kind\": \"73000\",\n  \"KindText\": \"KV 73000 ", "\"Sensor\": 1,\n  \"SensorText\": \"Pt 1000\"",
                           "\"Anschluss\": 1,\n  \"AnschlussText\": \"3-Leiter\"", "\"KennlinieText\": \"steigend\""})
    EXPECT_NE(shown.Out.find(part), std::string::npos) << part << "\n" << shown.Out;
}

// diff and history are commands of the tool like the others: their options, their own help and a
// usage error that points to it.
TEST_F(CliFiles, DiffAndHistoryRunFromTheCommandLine)
{
  const std::string a = folder.File("a.dat").string();
  const std::string b = folder.File("b.dat").string();
  // Two 73200 data sets that differ only in MbEnde, 100 against 80.
  ASSERT_EQ(RunCli({"new", "--kind", "73200", "-o", a}).ExitStatus, 0);
  ASSERT_EQ(RunCli({"new", "--kind", "73200", "-o", b}).ExitStatus, 0);
  ASSERT_EQ(RunCli({"set", b, "MbEnde=80"}).ExitStatus, 0);
  // An empty database path for history; a database with no entries reports "0 of 0 entries".
  const std::string db = folder.File("record.sqlite").string();
  const struct {
    std::vector<std::string> args;
    int status;
    const char* output; // a part of standard output
  } cases[] = {
      {{"diff", a, b, "--lang", "en"}, 1, "[MbEnde]: 100 \xC2\xB0""C | 80 \xC2\xB0""C"},
      {{"diff", a, a, "--json"}, 0, "\"equal\": true"},
      {{"diff", a}, 2, ""},
      {{"diff", "--help"}, 0, "Usage: parmix-cli diff A B"},
      {{"history", "--db", db, "--lang", "en"}, 0, "0 of 0 entries"},
      {{"history", "--db=" + db, "--json"}, 0, "["},
      {{"history", "--help"}, 0, "Usage: parmix-cli history"},
      {{"history", "--force"}, 2, ""},
  };
  // The diff cases use statuses 0, 1 and 2. history takes --db both as a separate word and as
  // --db=value, and --force is an unknown option for it.
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.ExitStatus, c.status) << c.args[0] << " " << c.args[1] << ": " << r.Err;
    EXPECT_NE(r.Out.find(c.output), std::string::npos) << c.args[0] << " " << c.args[1] << ": " << r.Out;
  }
}
