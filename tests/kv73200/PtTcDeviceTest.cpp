// Device loads and saves from the Pt/thermocouple window on the emulated transmitter, for both
// kinds: the technician's whole road (load, edit, save into the device, load back, save to a file,
// reopen), a device on its DIP switches, a device of another kind, and a thermocouple's external
// compensation code that the window shows as "intern" and writes back unchanged.
#include "PtTcWindowFixture.h"

#include "PictureWidgets.h"
#include "RadioGroup.h"
#include "device/TransmitterRegisters.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace parmix;
using parmix::test::PtTcWindowTest;

namespace {

struct Shown {
  QString Tag, Sensor, Connection, Begin, End;
  int Output, Characteristic, Error;
  bool operator==(const Shown&) const = default;
};

Shown ShownBy(const TPtTcForm& f)
{
  return {f.EditMessStelle->text(),        f.SensorComboBox->currentText(),  f.KompensationComboBox->currentText(),
          f.AnfangFloatSpinEdit->text(),   f.EndFloatSpinEdit->text(),       f.AusgangRadioGroup->ItemIndex(),
          f.KennlinieRadioGroup->ItemIndex(), f.FehlerRadioGroup->ItemIndex()};
}

DeviceKind OtherKind(DeviceKind kind) { return kind == DeviceKind::Pt ? DeviceKind::Thermocouple : DeviceKind::Pt; }

} // namespace

TEST_P(PtTcWindowTest, LoadEditSaveIntoTheDeviceLoadBackThenFileRoundTrip)
{
  AttachDevice(Kind());
  TPtTcForm& f = Open();
  ASSERT_TRUE(Load());
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  EXPECT_GE(f.SensorComboBox->currentIndex(), 0);
  EXPECT_FALSE(state.DeviceChanged);
  EXPECT_TRUE(state.DataChanged); // the device's data are not those of a file

  // A technician's changes.
  f.SensorComboBox->setCurrentIndex(2);
  f.KompensationComboBox->setCurrentIndex(1);
  f.AnfangFloatSpinEdit->setValue(-20.0 + (Kind() == DeviceKind::Pt ? 0.0 : 20.0));
  f.EndFloatSpinEdit->setValue(400.0);
  f.AusgangRadioGroup->Click(2);
  f.KennlinieRadioGroup->Click(1);
  f.FehlerRadioGroup->Click(1);
  f.EditMessStelle->setText("KESSEL 3");
  f.EditMessStelleChange();
  const Shown edited = ShownBy(f);
  const TDeviceParams written = state.DevParams;
  f.DeviceSaveData();
  ASSERT_TRUE(StartWriteAndRun());
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  EXPECT_EQ(device->registers().value(kPcSettings.connection) & 0xFF, written.Anschluss);

  // Something else on screen, then the device's values come back.
  f.SensorComboBox->setCurrentIndex(0);
  f.AusgangRadioGroup->Click(0);
  answers.QuestionAnswers << kAnswerNo;
  ASSERT_TRUE(Load());
  EXPECT_EQ(answers.Questions, QStringList{"Möchten Sie Ihre Daten speichern?"});
  EXPECT_EQ(ShownBy(f), edited);
  EXPECT_EQ(state.DevParams.Sensor, written.Sensor);
  EXPECT_EQ(state.DevParams.Anschluss, written.Anschluss);
  EXPECT_FLOAT_EQ(state.DevParams.MbAnfang, written.MbAnfang);
  EXPECT_FLOAT_EQ(state.DevParams.MbEnde, written.MbEnde);
  EXPECT_EQ(state.DevParams.Ausgang, 2);
  EXPECT_EQ(state.DevParams.Kennlinie, 1);
  EXPECT_EQ(state.DevParams.Fehler, 1);
  EXPECT_EQ(state.DevParams.MessStelle.text(), "KESSEL 3");

  // Save to a file and reopen it: the same view and record.
  const QString path = TempFile(QStringLiteral("device.dat"));
  answers.FileAnswers << path;
  ASSERT_TRUE(f.SaveButtonClick(TPtTcForm::SaveCommand::SaveAs));
  const TDeviceParams saved = state.DevParams;
  f.SensorComboBox->setCurrentIndex(0);
  answers.QuestionAnswers << kAnswerNo << kAnswerNo;
  answers.FileAnswers << path;
  f.LoadButtonClick();
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  EXPECT_EQ(ShownBy(f), edited);
  EXPECT_TRUE(state.DevParams == saved);
}

TEST_P(PtTcWindowTest, ADeviceOnItsDipSwitchesShowsThemAndTakesOnlyTheTag)
{
  emulator::EmulatorOptions options;
  options.pcMode = false;
  AttachDevice(Kind(), options);
  TPtTcForm& f = Open();
  ASSERT_TRUE(Load());
  EXPECT_EQ(state.DevParams.PcMode, 0);
  const Shown dip = ShownBy(f);
  f.EditMessStelle->setText("DIP 1");
  f.EditMessStelleChange();
  f.AusgangRadioGroup->Click(3); // not taken by a device on its switches
  f.DeviceSaveData();
  ASSERT_TRUE(StartWriteAndRun());
  QCoreApplication::processEvents(); // the message follows the transfer's callback
  EXPECT_EQ(answers.Messages, QStringList{"Die DIP-Schalter sind nicht auf PC-Modus"});
  answers.QuestionAnswers << kAnswerNo;
  ASSERT_TRUE(Load());
  EXPECT_EQ(f.EditMessStelle->text(), "DIP 1");
  Shown expected = dip;
  expected.Tag = "DIP 1";
  EXPECT_EQ(ShownBy(f), expected);
}

// The transfer window refuses a transmitter of the other kind with "unknown device"; the record
// and the window stay as they were, and nothing is written into that device.
TEST_P(PtTcWindowTest, ADeviceOfTheOtherKindIsRefused)
{
  emulator::EmulatorOptions options;
  options.kind = OtherKind(Kind());
  AttachDevice(Kind(), options);
  TPtTcForm& f = Open();
  f.AusgangRadioGroup->Click(1);
  const TDeviceParams before = state.DevParams;
  const Shown shown = ShownBy(f);
  answers.QuestionAnswers << kAnswerNo; // do not save the changed output first
  ASSERT_TRUE(Load());
  EXPECT_EQ(answers.Questions.size(), 1);
  for (int tick = 0; tick < 5 && popup->ImageName() != QLatin1String("IDB_NOUSB"); ++tick)
    popup->Timer1Timer(); // the failure shows when the bar has run out
  // "unknown device", the first line of the refusal
  const QString refusal = TPopupForm::FailureText(0).split(QRegularExpression("[\\r\\n]")).constFirst();
  EXPECT_FALSE(refusal.isEmpty());
  EXPECT_TRUE(popup->Memo1->toPlainText().contains(refusal)) << popup->Memo1->toPlainText().toStdString();
  EXPECT_TRUE(state.DevParams == before);
  EXPECT_EQ(ShownBy(f), shown);

  f.DeviceSaveData();
  ASSERT_TRUE(StartWriteAndRun());
  EXPECT_FALSE(device->registers().written(kTag.first));
  EXPECT_TRUE(f.GetButton->isEnabled());
}

// An externally compensated thermocouple (code 1) has no item of its own: it shows as "intern" and
// a write that leaves the list alone sends 1 back.
TEST_P(PtTcWindowTest, AnExternalCompensationCodeIsShownAsInternAndWrittenBackAsRead)
{
  if (Kind() != DeviceKind::Thermocouple)
    GTEST_SKIP() << "thermocouple only";
  TDeviceParams config{};
  SetDefaultParams(config, DeviceKind::Thermocouple);
  config.Sensor = 3; // type J
  config.Anschluss = 1;
  emulator::EmulatorOptions options;
  options.config = config;
  AttachDevice(Kind(), options);
  TPtTcForm& f = Open();
  ASSERT_TRUE(Load());
  EXPECT_EQ(f.SensorComboBox->currentText(), "Thermoelement Typ J");
  EXPECT_EQ(f.KompensationComboBox->currentText(), "intern");
  EXPECT_EQ(state.DevParams.Anschluss, 1);
  f.AusgangRadioGroup->Click(1);
  f.DeviceSaveData();
  ASSERT_TRUE(StartWriteAndRun());
  EXPECT_TRUE(device->registers().written(kPcSettings.connection.first));
  EXPECT_EQ(device->registers().value(kPcSettings.connection) & 0xFF, 1);
}

TEST_P(PtTcWindowTest, TransferControlsWaitWhileTheLinkIsBusy)
{
  AttachDevice(Kind());
  TPtTcForm& f = Open();
  f.DeviceLoadData();
  EXPECT_FALSE(f.GetButton->isEnabled());
  EXPECT_FALSE(f.PutButton->isEnabled());
  EXPECT_FALSE(f.MenuDeviceLoad->isEnabled());
  EXPECT_FALSE(f.MenuDeviceSave->isEnabled());
  ASSERT_TRUE(RunTransfer());
  EXPECT_TRUE(f.GetButton->isEnabled());
  EXPECT_TRUE(f.PutButton->isEnabled());
}
