#include "CliRunner.h"

#include "Crc16.h"

#include <gtest/gtest.h>

namespace {

// Recomputes the checksum of a file image after a test changed its bytes.
void FixChecksum(std::vector<unsigned char>& bytes)
{
  const std::uint16_t crc = parmix::Crc16Arc(std::span<const std::uint8_t>(bytes.data(), bytes.size() - 2));
  bytes[bytes.size() - 2] = static_cast<unsigned char>(crc & 0xFF);
  bytes[bytes.size() - 1] = static_cast<unsigned char>(crc >> 8);
}

class CliFiles : public ::testing::Test {
protected:
  TempFolder folder;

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
  const struct { const char* kind; std::size_t size; const char* sensor; } cases[] = {
      {"73000", 273, "\"Sensor\": 0,"}, {"73200", 265, "\"Sensor\": 0,"}, {"73800", 265, "\"Sensor\": 4,"}};
  for (const auto& c : cases) {
    const std::string path = NewFile(c.kind);
    EXPECT_EQ(FileBytes(path).size(), c.size);
    const CliResult shown = RunCli({"show", path, "--json"});
    ASSERT_EQ(shown.ExitStatus, 0) << shown.Err;
    EXPECT_NE(shown.Out.find(std::string("\"kind\": \"") + c.kind + "\""), std::string::npos);
    EXPECT_NE(shown.Out.find(c.sensor), std::string::npos) << shown.Out;
  }
}

TEST_F(CliFiles, ShowPrintsTheSettingsInTheChosenLanguage)
{
  const std::string path = NewFile("73000");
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
  ASSERT_EQ(RunCli({"set", path, "MbAnfang=10"}).ExitStatus, 0);
  const CliResult r = RunCli({"show", path, "--lang", "en"});
  EXPECT_NE(r.Out.find("This setting is only possible in PC mode"), std::string::npos) << r.Out;
  EXPECT_NE(RunCli({"show", path, "--json"}).Out.find("\"DipWord\": 7"), std::string::npos);
}

TEST_F(CliFiles, SetRefusesWhatTheWindowWouldNotAllow)
{
  const std::string universal = NewFile("73000");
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
    const std::vector<unsigned char> before = FileBytes(c.file);
    std::vector<std::string> args{"set", c.file};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const CliResult refused = RunCli(args);
    EXPECT_EQ(refused.ExitStatus, 1) << c.assignments[0];
    EXPECT_NE(refused.Err.find(c.field), std::string::npos) << refused.Err;
    EXPECT_EQ(FileBytes(c.file), before) << c.assignments[0];
  }
  const CliResult forced = RunCli({"set", pt, "Ausgang=4", "--force"});
  EXPECT_EQ(forced.ExitStatus, 0) << forced.Err;
  EXPECT_NE(RunCli({"show", pt, "--json"}).Out.find("\"Ausgang\": 4,"), std::string::npos);
}

TEST_F(CliFiles, SetRefusesMalformedAssignments)
{
  const std::string path = NewFile("73000");
  const std::vector<unsigned char> before = FileBytes(path);
  for (const char* bad : {"Sensor", "Nope=1", "Sensor=x", "PcMode=0", "MessStelle=0123456789abcdef"})
    EXPECT_EQ(RunCli({"set", path, bad}).ExitStatus, 1) << bad;
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(CliFiles, SinglesReadBackExactly)
{
  const std::string path = NewFile("73000");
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
  const CliResult missing = RunCli({"show", folder.File("none.dat").string(), "--lang", "de"});
  EXPECT_EQ(missing.ExitStatus, 1);
  EXPECT_EQ(missing.Err, "Fehler beim Lesen der Datei!\n");
}

TEST_F(CliFiles, HelpAndBadCommandLines)
{
  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_NE(help.Out.find("parmix-cli"), std::string::npos);
  EXPECT_EQ(RunCli({"frobnicate"}).ExitStatus, 2);
  EXPECT_EQ(RunCli({"show", "x.dat", "--lang", "es"}).ExitStatus, 2);
  EXPECT_EQ(RunCli({"new", "--kind", "73000"}).ExitStatus, 2);
}
