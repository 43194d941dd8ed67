// Device loads and saves from the universal window on the emulated transmitter: the whole road of
// a technician (load, edit, save into the device, load again, save to a file, reopen), a device
// that falls silent mid-load, the DIP-switch device and the transfer controls while the link is busy.
#include "WindowFixture.h"

#include "PictureWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

using namespace parmix;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

struct Settings {
  QString Tag, Sensor, Begin, End, Output;
  bool operator==(const Settings&) const = default;
};

Settings SettingsShown(const TKV73000Form& f)
{
  return {f.EditMessStelle->text(), f.SensorComboBox->currentText(), f.AnfangFloatSpinEdit->text(),
          f.EndFloatSpinEdit->text(), f.AusgangComboBox->currentText()};
}

class DeviceTransferWindowTest : public test::UniversalWindowFixture {
protected:
  void Load()
  {
    form->DeviceLoadData();
    ASSERT_TRUE(RunTransfer());
  }
};

} // namespace

TEST_F(DeviceTransferWindowTest, LoadEditSaveIntoTheDeviceLoadAgainThenFileRoundTrip)
{
  AttachDevice();
  TKV73000Form& f = Open();
  Load();
  EXPECT_EQ(f.EditMessStelle->text(), "DEMO");
  EXPECT_EQ(state.DevParams.Firmware, 0x0210);
  EXPECT_FALSE(state.DeviceChanged);

  // Sensor, range and output as a technician changes them.
  f.SensorComboBox->setCurrentIndex(f.SensorComboBox->findText("Thermoelement Typ K"));
  f.AnfangFloatSpinEdit->setValue(-20.0);
  f.EndFloatSpinEdit->setValue(400.0);
  f.AusgangComboBox->setCurrentIndex(f.AusgangComboBox->findText("0 ... 10 V"));
  const Settings edited = SettingsShown(f);
  f.DeviceSaveData();
  ASSERT_TRUE(StartWriteAndRun());
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();

  // Something else on screen, then the device's values come back.
  f.SensorComboBox->setCurrentIndex(f.SensorComboBox->findText("Ni 100"));
  answers.QuestionAnswers << kAnswerNo; // do not save the unsaved data
  Load();
  EXPECT_EQ(answers.Questions, QStringList{"Möchten Sie Ihre Daten speichern?"});
  EXPECT_EQ(SettingsShown(f), edited);
  EXPECT_EQ(state.DevParams.Sensor, 4);
  EXPECT_FLOAT_EQ(state.DevParams.MbEnde, 400.0F);
  EXPECT_EQ(state.DevParams.Ausgang, 2);

  // Save to a file and reopen it: the same view.
  const QString path = TempFile(QStringLiteral("device.dat"));
  answers.FileAnswers << path;
  ASSERT_TRUE(f.SaveButtonClick(TKV73000Form::SaveCommand::SaveAs));
  f.SensorComboBox->setCurrentIndex(0);
  answers.QuestionAnswers << kAnswerNo << kAnswerNo;
  answers.FileAnswers << path;
  f.LoadButtonClick();
  EXPECT_EQ(SettingsShown(f), edited);
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
}

TEST_F(DeviceTransferWindowTest, ADeviceThatFallsSilentMidLoadLeavesRecordWindowAndFlags)
{
  emulator::EmulatedPort& port = AttachDevice();
  TKV73000Form& f = Open();
  Load();
  f.EditMessStelle->setText("EDITED");
  f.EditMessStelleChange();
  f.SensorComboBox->setCurrentIndex(f.SensorComboBox->findText("Pt 1000"));
  const TDeviceParams before = state.DevParams;
  const Settings shown = SettingsShown(f);
  // The identity read takes four requests; from the fourth request of the read chain on, the
  // device answers nothing.
  const std::uint64_t served = port.requestCount(); // faults count requests from the port's start
  std::vector<Fault> silence;
  for (std::uint64_t request = served + 8; request <= served + 30; ++request)
    silence.push_back(Fault::at(FaultKind::Silent, request));
  port.setFaults(silence);
  answers.QuestionAnswers << kAnswerNo;
  Load();
  EXPECT_GE(port.requestCount() - served, 8U); // the read chain had begun
  EXPECT_TRUE(state.DevParams == before);
  EXPECT_EQ(SettingsShown(f), shown);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_TRUE(state.DeviceChanged);
  EXPECT_TRUE(f.GetButton->isEnabled());
}

TEST_F(DeviceTransferWindowTest, TransferControlsWaitWhileTheLinkIsBusy)
{
  AttachDevice();
  TKV73000Form& f = Open();
  f.DeviceLoadData();
  for (QWidget* w : {static_cast<QWidget*>(f.GetButton), static_cast<QWidget*>(f.PutButton)})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_FALSE(f.MenuDeviceLoad->isEnabled());
  EXPECT_FALSE(f.MenuDeviceSave->isEnabled());
  ASSERT_TRUE(RunTransfer());
  EXPECT_TRUE(f.GetButton->isEnabled());
  EXPECT_TRUE(f.PutButton->isEnabled());
  EXPECT_TRUE(f.MenuDeviceSave->isEnabled());
}

TEST_F(DeviceTransferWindowTest, ADeviceOnItsDipSwitchesShowsThemAndTakesOnlyTheTag)
{
  emulator::EmulatorOptions options;
  options.pcMode = false;
  AttachDevice(options);
  TKV73000Form& f = Open();
  Load();
  EXPECT_EQ(state.DevParams.PcMode, 0);
  f.EditMessStelle->setText("DIP 1");
  f.EditMessStelleChange();
  f.DeviceSaveData();
  ASSERT_TRUE(StartWriteAndRun());
  QCoreApplication::processEvents(); // the message follows the transfer's callback
  EXPECT_EQ(answers.Messages, QStringList{"Die DIP-Schalter sind nicht auf PC-Modus"});
  answers.QuestionAnswers << kAnswerNo;
  Load();
  EXPECT_EQ(f.EditMessStelle->text(), "DIP 1");
}

TEST_F(DeviceTransferWindowTest, WithoutAPortTheLoadFailsAndNothingChanges)
{
  TKV73000Form& f = Open();
  const TDeviceParams before = state.DevParams;
  f.DeviceLoadData();
  ASSERT_TRUE(RunTransfer());
  EXPECT_TRUE(state.DevParams == before);
  EXPECT_FALSE(state.DataChanged);
}
