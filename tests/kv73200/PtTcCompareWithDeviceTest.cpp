// "Mit Gerät vergleichen" in the Pt/thermocouple window, for both kinds: the device's changed range
// end is listed, and "Alle Gerätewerte übernehmen" puts it into the window's field.
#include "PtTcWindowFixture.h"

#include "TDeviceCompareForm.h"
#include "device/TransmitterRegisters.h"

#include "UserInput.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace parmix;
using parmix::test::PtTcWindowTest;

namespace {

using PtTcCompareWithDeviceTest = PtTcWindowTest;

// Loads the device into the window, then changes only the range end inside the device so the
// comparison has exactly one difference.
TEST_P(PtTcCompareWithDeviceTest, TheDevicesRangeEndIsListedAndTaken)
{
  AttachDevice(Kind());
  TPtTcForm& f = Open();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(Load());
  // Waits for the transfer window to close so the keys below reach the device window.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 8000));
  device->registers().setSingle(kPcSettings.rangeEnd, 300.0F);
  const TDeviceParams before = state.DevParams;

  // Alt+G opens the device menu and V picks the compare entry, which reads the device in a
  // transfer run by the clock.
  test::Key(&f, Qt::Key_G, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_EQ(menu, f.MenuGeraet);
  test::Key(menu, Qt::Key_V);
  ASSERT_TRUE(RunTransfer());
  ASSERT_TRUE(QTest::qWaitFor([&f] { return f.Compare().Form() != nullptr && f.Compare().Form()->isVisible(); }, 8000));
  TDeviceCompareForm& c = *f.Compare().Form();
  // Comparing alone must leave the window's parameters unchanged.
  EXPECT_EQ(state.DevParams, before);
  ASSERT_EQ(c.DiffTable->rowCount(), 1);
  EXPECT_EQ(c.DiffTable->item(0, TDeviceCompareForm::kFieldColumn)->text(), QStringLiteral("Messbereichsende (MbEnde)"));
  EXPECT_EQ(c.DiffTable->item(0, TDeviceCompareForm::kDeviceColumn)->text(), QStringLiteral("300 °C"));

  // Taking all values empties the list and writes 300 into both the field and the parameters,
  // marking the device data as changed.
  test::Click(c.TakeAllButton);
  EXPECT_EQ(c.DiffTable->rowCount(), 0);
  EXPECT_EQ(c.SummaryLabel->text(), QStringLiteral("Keine Unterschiede."));
  EXPECT_EQ(f.EndFloatSpinEdit->value(), 300.0);
  EXPECT_EQ(state.DevParams.MbEnde, 300.0F);
  EXPECT_TRUE(state.DeviceChanged);
  test::Click(c.CloseButton);
  EXPECT_TRUE(QTest::qWaitFor([&f] { return f.Compare().Form() == nullptr; }, 2000));
}

// Runs the test once per kind, named by KindName.
INSTANTIATE_TEST_SUITE_P(Kinds, PtTcCompareWithDeviceTest, ::testing::Values(DeviceKind::Pt, DeviceKind::Thermocouple),
                         test::KindName);

} // namespace
