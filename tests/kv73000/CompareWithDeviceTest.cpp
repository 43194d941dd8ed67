// "Mit Gerät vergleichen" in the universal window: reached by keys through the device menu, it
// reads the emulated transmitter without touching the window's record, lists what differs, and a
// click on "Gerätewert übernehmen" (or "Alle ...") puts the device's value into the window's field.
#include "WindowFixture.h"

#include "CommissioningRecorder.h"
#include "TDeviceCompareForm.h"
#include "record/EntryConfiguration.h"
#include "TextFormat.h"
#include "device/TransmitterRegisters.h"
#include "i18n/Strings.h"

#include "UserInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace parmix;
using test::Click;
using test::Key;

namespace {

class CompareWithDeviceTest : public test::UniversalWindowFixture {
protected:
  // The window with the device's configuration loaded, shown as the program shows it.
  TKV73000Form& OpenLoaded()
  {
    AttachDevice();
    TKV73000Form& f = Open();
    f.show();
    f.activateWindow();
    EXPECT_TRUE(Load());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 8000));
    return f;
  }

  // Alt+G opens the device menu, V its "Mit Gerät vergleichen"; the read runs to its end.
  TDeviceCompareForm* CompareByKeys(TKV73000Form& f)
  {
    Key(&f, Qt::Key_G, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_EQ(menu, f.MenuGeraet);
    if (menu == nullptr)
      return nullptr;
    Key(menu, Qt::Key_V);
    EXPECT_TRUE(RunTransfer());
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.Compare().Form() != nullptr && f.Compare().Form()->isVisible(); }, 8000));
    return f.Compare().Form();
  }

  static QString Cell(const TDeviceCompareForm& c, int row, int column)
  {
    const QTableWidgetItem* item = c.DiffTable->item(row, column);
    return item != nullptr ? item->text() : QStringLiteral("<none>");
  }
};

TEST_F(CompareWithDeviceTest, TheEntrySitsBelowLoadingFromTheDevice)
{
  TKV73000Form& f = Open();
  const QList<QAction*> entries = f.MenuGeraet->actions();
  const QAction* compare = f.Compare().Action();
  EXPECT_EQ(entries.indexOf(compare), entries.indexOf(f.MenuDeviceLoad) + 1);
  EXPECT_EQ(compare->text(), QStringLiteral("Mit Gerät &vergleichen"));
  f.MenuItem11Click(1);
  EXPECT_EQ(compare->text(), QStringLiteral("&Compare with device"));
  f.MenuItem11Click(2);
  EXPECT_EQ(compare->text(), QStringLiteral("C&omparer avec l'appareil"));
  f.MenuItem11Click(0);
}

TEST_F(CompareWithDeviceTest, ADeviceValueIsListedAndTakenIntoTheWindow)
{
  DatabaseLocation location;
  location.Path = TempFile(QStringLiteral("record.sqlite"));
  CommissioningRecorder recorder(location, TempFile(QStringLiteral("queue")).toStdString());
  state.Recorder = [&recorder] { return &recorder; };
  TKV73000Form& f = OpenLoaded();
  const float windowEnd = state.DevParams.MbEnde;
  device->registers().setSingle(kPcSettings.rangeEnd, 150.0F);
  const TDeviceParams before = state.DevParams;

  TDeviceCompareForm* c = CompareByKeys(f);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(state.DevParams, before) << "the comparison's read went into the window's record";
  ASSERT_EQ(c->DiffTable->rowCount(), 1);
  EXPECT_EQ(Cell(*c, 0, TDeviceCompareForm::kFieldColumn), QStringLiteral("Messbereichsende (MbEnde)"));
  EXPECT_EQ(Cell(*c, 0, TDeviceCompareForm::kWindowColumn), QStringLiteral("%1 °C").arg(double(windowEnd)));
  EXPECT_EQ(Cell(*c, 0, TDeviceCompareForm::kDeviceColumn), QStringLiteral("150 °C"));
  EXPECT_TRUE(c->LeftOutLabel->text().contains(QStringLiteral("DIP-Schalter"))) << c->LeftOutLabel->text().toStdString();
  EXPECT_FALSE(state.DeviceChanged);

  // The compare is kept in the commissioning record: the device as read against the window's record.
  std::string message;
  const auto entries = recorder.Store()->List(&message);
  ASSERT_TRUE(entries) << message;
  ASSERT_EQ(entries->size(), 1U);
  const auto entry = recorder.Store()->Load(entries->front().Id, &message);
  ASSERT_TRUE(entry) << message;
  EXPECT_EQ(entry->Operation, RecordOperation::Compare);
  EXPECT_FALSE(entry->Succeeded);
  EXPECT_NE(entry->Outcome.find("[MbEnde]"), std::string::npos) << entry->Outcome;
  EXPECT_EQ(ConfigurationOfImage(entry->Before)->Params.MbEnde, 150.0F);
  EXPECT_EQ(ConfigurationOfImage(entry->After)->Params.MbEnde, windowEnd);
  EXPECT_EQ(entry->SerialNo, before.SerialNo);

  ASSERT_NE(c->TakeButton(0), nullptr);
  EXPECT_EQ(c->TakeButton(0)->text(), QStringLiteral("Gerätewert übernehmen"));
  Click(c->TakeButton(0));
  ASSERT_TRUE(QTest::qWaitFor([c] { return c->DiffTable->rowCount() == 0; }, 2000));
  EXPECT_EQ(f.EndFloatSpinEdit->value(), 150.0);
  EXPECT_EQ(state.DevParams.MbEnde, 150.0F);
  EXPECT_TRUE(state.DeviceChanged); // an edit like a typed one: the window asks to transfer it
  EXPECT_TRUE(f.isWindowModified());
  EXPECT_EQ(c->SummaryLabel->text(), QStringLiteral("Keine Unterschiede."));
  Click(c->CloseButton);
  EXPECT_TRUE(QTest::qWaitFor([&f] { return f.Compare().Form() == nullptr; }, 2000));
  state.Recorder = {};
}

TEST_F(CompareWithDeviceTest, TakeAllFollowsTheWindowsRules)
{
  TKV73000Form& f = OpenLoaded();
  emulator::RegisterMap& r = device->registers();
  r.set(kPcSettings.sensor.first, 4); // thermocouple type K ...
  r.setSingle(kPcSettings.rangeEnd, 1200.0F); // ... with a range end beyond any resistance thermometer's
  r.set(kPcSettings.output.first, static_cast<std::uint16_t>((1 << 8) | (r.value(kPcSettings.output) & 0xFF))); // falling

  TDeviceCompareForm* c = CompareByKeys(f);
  ASSERT_NE(c, nullptr);
  QStringList fields;
  for (int row = 0; row < c->DiffTable->rowCount(); ++row)
    fields << Cell(*c, row, TDeviceCompareForm::kFieldColumn);
  EXPECT_TRUE(fields.contains(QStringLiteral("Sensor (Sensor)"))) << fields.join(", ").toStdString();
  EXPECT_TRUE(fields.contains(QStringLiteral("Kennlinie (Kennlinie)"))) << fields.join(", ").toStdString();

  Click(c->TakeAllButton);
  EXPECT_EQ(c->DiffTable->rowCount(), 0) << c->NotTakenLabel->text().toStdString();
  EXPECT_EQ(f.SensorComboBox->currentText(), QStringLiteral("Thermoelement Typ K"));
  EXPECT_EQ(f.EndFloatSpinEdit->value(), 1200.0);
  EXPECT_EQ(f.KennlinieComboBox->currentIndex(), 1);
  Key(c, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&f] { return f.Compare().Form() == nullptr; }, 2000));
}

TEST_F(CompareWithDeviceTest, AnEqualDeviceSaysSo)
{
  TKV73000Form& f = OpenLoaded();
  TDeviceCompareForm* c = CompareByKeys(f);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->SummaryLabel->text(), QStringLiteral("Keine Unterschiede."));
  EXPECT_FALSE(c->DiffTable->isVisible());
  EXPECT_FALSE(c->TakeAllButton->isEnabled());
  // a loaded record holds the device's serial number: the identity was compared
  EXPECT_FALSE(c->LeftOutLabel->text().contains(QStringLiteral("Seriennummer"))) << c->LeftOutLabel->text().toStdString();
  EXPECT_FALSE(state.DeviceChanged);
  Click(c->CloseButton);
}

} // namespace
