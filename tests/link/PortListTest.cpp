#include "PortList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
  AddExtraPort(path);
  EXPECT_EQ(SerialPortNames().count(path), 1);
  EXPECT_TRUE(IsPortPresent(path));
  EXPECT_TRUE(ListSerialPorts().endsWith(path));

  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(IsPortPresent(path));
}
