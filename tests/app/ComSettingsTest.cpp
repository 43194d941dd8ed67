// The three communication values in the settings store.
#include "ComSettings.h"
#include "DialogTestSupport.h"
#include "SettingsStore.h"

using namespace parmix;
using parmix::testing::DialogTest;

using ComSettingsTest = DialogTest;

// The native user-scope store must lie under XDG_CONFIG_HOME as the fixture sets it, so the writes
// in these tests stay in the test's own folder.
TEST_F(ComSettingsTest, TheStoreIsTheTestsOwn)
{
  QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvath"), QStringLiteral("Parmix"));
  EXPECT_TRUE(key.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << key.fileName().toStdString();
}

// With nothing stored, the dialog flag is on, the port is "-" and the port is not confirmed, even
// though COM1 and COM2 are present.
TEST_F(ComSettingsTest, AnEmptyStoreGivesTheDefaults)
{
  const ComSettings s = LoadComSettings(QStringLiteral("COM1,COM2"));
  EXPECT_TRUE(s.ComDialog);
  EXPECT_EQ(s.PortName, "-");
  EXPECT_FALSE(s.ComConfirmed);
}

// The present ports form a comma-separated list that is matched by whole names, so COM1 is not
// found inside COM10. A stored port that is absent, or an empty list, gives "-". A stored "-"
// stays "-".
TEST_F(ComSettingsTest, AStoredPortIsKeptOnlyWhileItIsPresent)
{
  struct Case {
    QString stored;
    QString present;
    QString result;
  };
  const std::vector<Case> cases{
      {"COM1", "COM10,COM2", "-"}, // COM1, does not occur in COM10,COM2,
      {"COM1", "COM10,COM1", "COM1"},
      {"COM2", "COM10,COM2", "COM2"},
      {"COM3", "", "-"},
      {"/dev/ttyUSB0", "/dev/ttyS0,/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"-", "COM1", "-"},
  };
  for (const Case& c : cases) {
    WriteStringValue(QStringLiteral("Port"), c.stored);
    EXPECT_EQ(LoadComSettings(c.present).PortName, c.result) << c.stored.toStdString() << " in " << c.present.toStdString();
  }
}

// Each value goes to its own key: COMdialog, Port and COMconfirmed. LoadComSettings reads them
// back unchanged as long as the saved port is present.
TEST_F(ComSettingsTest, SavedValuesReadBack)
{
  SaveComSettings(false, QStringLiteral("COM7"));
  SaveComConfirmed(true);
  EXPECT_EQ(ReadBoolValue(QStringLiteral("COMdialog")), false);
  EXPECT_EQ(ReadStringValue(QStringLiteral("Port")), QStringLiteral("COM7"));
  EXPECT_EQ(ReadBoolValue(QStringLiteral("COMconfirmed")), true);
  const ComSettings s = LoadComSettings(QStringLiteral("COM7"));
  EXPECT_FALSE(s.ComDialog);
  EXPECT_EQ(s.PortName, "COM7");
  EXPECT_TRUE(s.ComConfirmed);
  // booleans are kept as the numbers 0 and 1
  QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvath"), QStringLiteral("Parmix"));
  EXPECT_EQ(key.value(QStringLiteral("COMdialog")).toString(), "0");
  EXPECT_EQ(key.value(QStringLiteral("COMconfirmed")).toString(), "1");
}

// SaveComSettings writes only the dialog flag and the port, so COMconfirmed keeps its earlier
// value.
TEST_F(ComSettingsTest, SavingTheChoiceLeavesConfirmedAlone)
{
  SaveComConfirmed(true);
  SaveComSettings(true, QStringLiteral("-"));
  EXPECT_EQ(ReadBoolValue(QStringLiteral("COMconfirmed")), true);
}
