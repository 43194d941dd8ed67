/*
 * Checks the port-list helpers on ports made from files and links in temporary folders: joining
 * names into one comma-separated text, finding a whole name in such a text, ports added by path
 * that stay listed only while their file exists, the by-id link that resolves to a device, and the
 * description of each listed port. Each test creates its own files, and the temporary folder
 * removes them at its end.
 */
#include "PortList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using namespace parmix;

TEST(PortList, JoinsWithCommasAndQuotesNamesThatNeedIt)
{
  struct Case { QStringList names; QString joined; };
  const std::vector<Case> cases{
      {{}, ""},
      {{"COM1"}, "COM1"},
      {{"COM10", "COM2", "/dev/ttyUSB0"}, "COM10,COM2,/dev/ttyUSB0"},
      {{"COM3", "/tmp/my port", "a,b", "say \"x\""}, "COM3,\"/tmp/my port\",\"a,b\",\"say \"\"x\"\"\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoinPortNames(c.names), c.joined) << c.joined.toStdString();
}

TEST(PortList, APortIsPresentWhenItsNameAndACommaOccurInTheListAndAComma)
{
  struct Case { QString list; QString name; bool present; };
  // "COM1" is a prefix of "COM10" and "/dev/ttyS" of "/dev/ttyUSB0" and "/dev/ttyS0", yet both are
  // absent: only whole entries between commas match.
  const std::vector<Case> cases{
      {"COM10,COM2", "COM1", false},
      {"COM10,COM2", "COM10", true},
      {"COM10,COM2", "COM2", true},
      {"", "COM1", false},
      {"/dev/ttyUSB0,/dev/ttyS0", "/dev/ttyS0", true},
      {"/dev/ttyUSB0,/dev/ttyS0", "/dev/ttyS", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortListContains(c.list, c.name), c.present) << c.list.toStdString() << " / " << c.name.toStdString();
}

TEST(PortList, AddedPortsAreListedWhileTheirDeviceFileExists)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("ttyEMU0");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  AddExtraPort(path);
  // Adding the same path twice still lists it only once, as the count below requires.
  AddExtraPort(path);
  EXPECT_EQ(SerialPortNames().count(path), 1);
  EXPECT_TRUE(IsPortPresent(path));
  // The added path comes last, after the ports that were found on the system.
  EXPECT_TRUE(ListSerialPorts().endsWith(path));

  // Once the file is gone the port no longer counts as present, although it was added.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(IsPortPresent(path));
}

// The stable name is the by-id link that leads to the device file, also through a chain of links;
// a link to another device, a plain file in the folder or a missing folder gives none.
TEST(PortList, TheStableNameIsTheLinkInTheFolderThatLeadsToThePort)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir root(dir.path());
  ASSERT_TRUE(root.mkdir("by-id"));
  for (const char* device : {"ttyUSB0", "ttyUSB1"}) {
    QFile file(root.filePath(device));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::link(root.filePath("ttyUSB1"), root.filePath("by-id/usb-Other_Adapter-if00-port0")));
  ASSERT_TRUE(QFile::link(root.filePath("ttyUSB0"), root.filePath("hop")));
  // The by-id name reaches ttyUSB0 only through "hop", a link outside the folder, so the chain of
  // links is followed to its end.
  ASSERT_TRUE(QFile::link(root.filePath("hop"), root.filePath("by-id/usb-FTDI_USB-RS485_A1B2C3-if00-port0")));
  QFile plain(root.filePath("by-id/notes"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));

  EXPECT_EQ(StableNameIn(root.filePath("by-id"), root.filePath("ttyUSB0")),
            root.filePath("by-id/usb-FTDI_USB-RS485_A1B2C3-if00-port0"));
  EXPECT_EQ(StableNameIn(root.filePath("by-id"), root.filePath("ttyUSB1")),
            root.filePath("by-id/usb-Other_Adapter-if00-port0"));
  EXPECT_EQ(StableNameIn(root.filePath("by-id"), root.filePath("ttyUSB2")), QString());
  EXPECT_EQ(StableNameIn(root.filePath("none"), root.filePath("ttyUSB0")), QString());
}

// Every port listed is described, an added one (a pseudo-terminal) by its name alone.
TEST(PortList, EveryListedPortIsDescribed)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("ttyEMU1");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  AddExtraPort(path);
  const QList<PortDescription> described = DescribePorts();
  QStringList names;
  for (const PortDescription& d : described)
    names << d.Name;
  // The descriptions follow the names of SerialPortNames one to one and in the same order.
  EXPECT_EQ(names, SerialPortNames());
  const auto added = std::find_if(described.begin(), described.end(), [&](const PortDescription& d) { return d.Name == path; });
  ASSERT_NE(added, described.end());
  EXPECT_TRUE(added->Description.isEmpty());
  EXPECT_FALSE(added->VendorId.has_value());
  EXPECT_EQ(added->Summary(), QString());
}
