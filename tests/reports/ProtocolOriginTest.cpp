// The serial number and firmware a protocol prints belong to the configuration shown: a file opened
// after a device read prints the file's, and the window's protocol of a file says what
// parmix-cli protocol says of it.
#include "ProtocolFixture.h"
#include "dataset/DataSetFile.h"
#include "dataset/StoredDataSet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace parmix::test {
namespace {

std::string ValueOf(const ProtocolContent& c, const std::string& label)
{
  for (const ProtocolRow& row : c.Rows)
    if (row.Label == label)
      return row.Value;
  return "(no row)";
}

TDeviceParams DeviceRead()
{
  TDeviceParams p = UniversalRecord();
  p.SerialNo = 100001;
  p.Firmware = 0x0210;
  return p;
}

TEST(ProtocolOrigin, FileOpenedAfterADeviceReadPrintsTheFilesIdentityAsTheCommandLineDoes)
{
  QTemporaryDir dir;
  const std::filesystem::path file = dir.filePath("tank1.dat").toStdString();
  TDeviceParams saved = UniversalRecord(); // 00004711, 02.1.3
  saved.MessStelle.assign("TT-201");
  ASSERT_EQ(WriteDataSet(file, saved, DeviceKind::Universal), DataSetStatus::Ok);

  // The window: a device was read, then the file opened into the same record.
  TDeviceParams window = DeviceRead();
  ASSERT_EQ(ReadDataSet(file, DeviceKind::Universal, window), DataSetStatus::Ok);
  ASSERT_EQ(window.SerialNo, 4711U) << "the serial number comes with the file's configuration";
  ASSERT_EQ(window.Firmware, 0x0210) << "the firmware stays the attached device's";
  ProtocolSettings s = Settings();
  s.Origin = OriginOfFile(file);
  const ProtocolContent fromWindow = BuildProtocolContent(window, DeviceKind::Universal, s);
  EXPECT_EQ(ValueOf(fromWindow, "Seriennummer"), "00004711");
  EXPECT_EQ(ValueOf(fromWindow, "Firmware"), "Version 02.1.3");

  // parmix-cli protocol: the file as stored.
  const StoredDataSet stored = ReadStoredDataSet(file);
  ProtocolSettings cli = Settings();
  cli.Origin = OriginOfFile(file);
  const ProtocolContent fromCli = BuildProtocolContent(stored.Params, stored.Kind, cli);
  EXPECT_EQ(fromCli.Rows, fromWindow.Rows);
  EXPECT_EQ(fromCli.Provenance, fromWindow.Provenance);
  EXPECT_EQ(fromWindow.Provenance.front(), "Aus der Datei tank1.dat");
}

TEST(ProtocolOrigin, DeviceReadPrintsTheDevicesIdentity)
{
  const TDeviceParams read = DeviceRead();
  ProtocolSettings s = Settings();
  s.Origin = OriginOfDeviceRead(read);
  TDeviceParams edited = read;
  edited.MbEnde = 150;
  const ProtocolContent c = BuildProtocolContent(edited, DeviceKind::Universal, s);
  EXPECT_EQ(ValueOf(c, "Seriennummer"), "00100001");
  EXPECT_EQ(ValueOf(c, "Firmware"), "Version 02.1.0");
}

TEST(ProtocolOrigin, UnreadableFileLeavesTheRecordsIdentity)
{
  QTemporaryDir dir;
  const ConfigurationOrigin origin = OriginOfFile(dir.filePath("missing.dat").toStdString());
  EXPECT_EQ(origin.From, ConfigurationOrigin::Source::Record);
  ProtocolSettings s = Settings();
  s.Origin = origin;
  EXPECT_EQ(ValueOf(BuildProtocolContent(DeviceRead(), DeviceKind::Universal, s), "Seriennummer"), "00100001");
}

} // namespace
} // namespace parmix::test
