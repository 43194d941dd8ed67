// Data-set files from the Pt/thermocouple window, for both kinds: the 265-byte round trip, the
// proposed name, the questions before the data are replaced, files of another kind, broken files,
// and a record whose sensor code the catalogue does not hold.
#include "PtTcWindowFixture.h"
#include "ShownTitle.h"

#include "FilePaths.h"
#include "PictureWidgets.h"
#include "RadioGroup.h"

#include "DipWord.h"
#include "dataset/DataSetFile.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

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

// A file of the given kind holding that kind's defaults with the changes of edit.
template <class Edit> QString WriteFile(const QString& path, DeviceKind kind, Edit edit)
{
  TDeviceParams params{};
  SetDefaultParams(params, kind);
  edit(params);
  EXPECT_EQ(WriteDataSet(PathFromQString(path), params, kind), DataSetStatus::Ok);
  return path;
}

// The window's edits of the round trip: sensor, connection, range, output, characteristic, error level, tag.
void EditEverything(TPtTcForm& f)
{
  f.SensorComboBox->setCurrentIndex(2);
  f.KompensationComboBox->setCurrentIndex(1);
  f.AnfangFloatSpinEdit->setValue(50.0);
  f.EndFloatSpinEdit->setValue(250.0);
  f.AusgangRadioGroup->Click(2);
  f.KennlinieRadioGroup->Click(1);
  f.FehlerRadioGroup->Click(1);
  f.EditMessStelle->setText("TANK 7");
  f.EditMessStelleChange();
}

} // namespace

TEST_P(PtTcWindowTest, FileRoundTripKeepsWhatTheWindowShows)
{
  TPtTcForm& f = Open();
  EditEverything(f);
  const Shown edited = ShownBy(f);
  const TDeviceParams record = state.DevParams;

  const QString path = TempFile(QStringLiteral("tank.dat"));
  answers.FileAnswers << path;
  ASSERT_TRUE(f.SaveButtonClick(TPtTcForm::SaveCommand::SaveAs));
  EXPECT_EQ(QFileInfo(path).size(), 265);
  ASSERT_EQ(answers.FileRequests.size(), 1);
  const QString typeNumber = Kind() == DeviceKind::Pt ? "73200" : "73800";
  EXPECT_TRUE(answers.FileRequests.constFirst().FileName.startsWith("TANK_7_")) << answers.FileRequests.constFirst().FileName.toStdString();
  EXPECT_TRUE(answers.FileRequests.constFirst().FileName.contains(typeNumber));
  EXPECT_FALSE(state.DataChanged);
  EXPECT_FALSE(state.DeviceChanged);
  EXPECT_TRUE(test::ShownTitle(f).endsWith(" - tank.dat")) << test::ShownTitle(f).toStdString();

  // Something else on screen, then the file again: the same record and view.
  f.SensorComboBox->setCurrentIndex(0);
  f.AusgangRadioGroup->Click(0);
  answers.QuestionAnswers << kAnswerNo << kAnswerNo;
  answers.FileAnswers << path;
  f.LoadButtonClick();
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  EXPECT_EQ(ShownBy(f), edited);
  EXPECT_TRUE(state.DevParams == record);
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(test::ShownTitle(f).endsWith(" - tank.dat"));

  // "Speichern" writes the current file again without asking.
  answers.FileRequests.clear();
  ASSERT_TRUE(f.SaveButtonClick(TPtTcForm::SaveCommand::Save));
  EXPECT_TRUE(answers.FileRequests.isEmpty());
}

TEST_P(PtTcWindowTest, OpeningAFileAsksFirstAndCancelKeepsEverything)
{
  TPtTcForm& f = Open();
  f.AusgangRadioGroup->Click(1);
  const TDeviceParams before = state.DevParams;
  answers.QuestionAnswers << kAnswerCancel;
  f.LoadButtonClick();
  EXPECT_EQ(answers.Questions, QStringList{"Möchten Sie Ihre Daten speichern?"});
  EXPECT_TRUE(answers.FileRequests.isEmpty());

  answers.QuestionAnswers << kAnswerNo << kAnswerCancel;
  f.LoadButtonClick();
  EXPECT_EQ(answers.Questions.value(2), "Möchten Sie die Daten zum Gerät übertragen?");
  EXPECT_TRUE(answers.FileRequests.isEmpty());
  EXPECT_TRUE(state.DevParams == before);
}

// Files the window refuses: a message, and the record keeps everything but LoadStatus.
TEST_P(PtTcWindowTest, RefusedFilesChangeNothingInTheWindow)
{
  TPtTcForm& f = Open();
  f.AusgangRadioGroup->Click(3);
  const Shown shown = ShownBy(f);
  struct Row {
    const char* Name;
    QString Path;
    const char* Message;
  };
  const QString otherKind = WriteFile(TempFile("other.dat"), OtherKind(Kind()), [](TDeviceParams&) {});
  const QString universal = WriteFile(TempFile("universal.dat"), DeviceKind::Universal, [](TDeviceParams&) {});
  const QString corrupt = WriteFile(TempFile("corrupt.dat"), Kind(), [](TDeviceParams&) {});
  {
    QFile file(corrupt);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(60);
    file.write("\x7f", 1); // a payload byte without fixing the checksum
  }
  const Row rows[] = {{"other kind", otherKind, "Datensatz passt nicht zum Gerät!"},
                      {"universal", universal, "Datensatz passt nicht zum Gerät!"},
                      {"corrupt", corrupt, "Datei fehlerhaft!"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TDeviceParams before = state.DevParams;
    answers.Messages.clear();
    answers.QuestionAnswers << kAnswerNo << kAnswerNo;
    answers.FileAnswers << row.Path;
    f.LoadButtonClick();
    EXPECT_EQ(answers.Messages, QStringList{QString::fromUtf8(row.Message)});
    before.LoadStatus = state.DevParams.LoadStatus; // a file of another kind sets LoadStatus 0
    EXPECT_TRUE(state.DevParams == before);
    EXPECT_EQ(ShownBy(f), shown);
  }
}

// A sensor code the catalogue does not hold (Pt: 2, thermocouple: 0): no selection, the record
// keeps the code, nothing can be saved and the switches show "no DIP equivalent", until the user
// picks a sensor.
TEST_P(PtTcWindowTest, AFileWithAnUnknownSensorCodeLeavesTheListWithoutSelection)
{
  TPtTcForm& f = Open();
  const int unknown = Kind() == DeviceKind::Pt ? 2 : 0;
  const QString path = WriteFile(TempFile("unknown.dat"), Kind(), [unknown](TDeviceParams& p) {
    p.Sensor = static_cast<std::uint8_t>(unknown);
    p.MbAnfang = -20.0F;
    p.MbEnde = 300.0F;
  });
  answers.FileAnswers << path;
  f.LoadButtonClick();
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  EXPECT_EQ(f.SensorComboBox->currentIndex(), -1);
  EXPECT_EQ(state.DevParams.Sensor, unknown);
  EXPECT_DOUBLE_EQ(f.AnfangFloatSpinEdit->value(), -20.0);
  EXPECT_DOUBLE_EQ(f.EndFloatSpinEdit->value(), 300.0);
  EXPECT_FALSE(f.SaveButton->isEnabled());
  EXPECT_FALSE(f.PutButton->isEnabled());
  EXPECT_EQ(f.ImageDipS1->Block(), DipBlocksOf(kNoDipWord)[0]);

  f.SensorComboBox->setCurrentIndex(1);
  EXPECT_NE(state.DevParams.Sensor, unknown);
  EXPECT_TRUE(f.SaveButton->isEnabled());
}

// The selection window hands over a file of this kind: the window reads it when it opens.
TEST_P(PtTcWindowTest, AFileChosenInTheSelectionWindowIsReadOnOpening)
{
  const QString path = WriteFile(TempFile("chosen.dat"), Kind(), [](TDeviceParams& p) {
    p.MessStelle.assign("CHOSEN");
    p.Ausgang = 3;
  });
  state.LoadPending = true;
  host.SaveDataSetDialog().FileName = path;
  TPtTcForm& f = Open();
  EXPECT_FALSE(state.LoadPending);
  EXPECT_EQ(f.EditMessStelle->text(), "CHOSEN");
  EXPECT_EQ(f.AusgangRadioGroup->ItemIndex(), 3);
  EXPECT_EQ(f.FehlerRadioGroup->Items().value(0), "5,5 V");
  EXPECT_TRUE(answers.Messages.isEmpty());
}
