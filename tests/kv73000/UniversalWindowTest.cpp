// The universal window on its own: what it shows after opening, user edits reaching the record
// through the editor, the save permission, °F, the language switch, files, the questions, and the
// pictures of the window in each language.
#include "WindowFixture.h"
#include "ClippedTexts.h"
#include "ShownTitle.h"

#include "FilePaths.h"
#include "PictureWidgets.h"

#include "dataset/DataSetFile.h"
#include "dataset/DataSetName.h"
#include "i18n/Localizer.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace parmix;
using parmix::test::UniversalWindowFixture;

namespace {

// The parts of the window a reader compares between two showings of the same record.
struct Shown {
  // Each member holds a widget's text as the window shows it, not the record's value, so
  // formatting, unit and language all count; the defaulted operator== compares all eight members.
  QString Tag, Sensor, Connection, Begin, End, Output, Characteristic, Error;
  bool operator==(const Shown&) const = default;
};

// Reads the widgets in member order: tag edit, sensor, connection, begin, end, output,
// characteristic, error. The spin edits are read through text(), so their decimal separator counts
// too.
Shown ShownBy(const TKV73000Form& f)
{
  return {f.EditMessStelle->text(),          f.SensorComboBox->currentText(),   f.KompensationComboBox->currentText(),
          f.AnfangFloatSpinEdit->text(),     f.EndFloatSpinEdit->text(),        f.AusgangComboBox->currentText(),
          f.KennlinieComboBox->currentText(), f.FehlerComboBox->currentText()};
}

// Picks an item by its exact shown text, so callers must use the texts of the language currently
// shown. If the text is missing, the failed ASSERT_GE returns from this helper only, leaving the
// box as it was.
void Select(QComboBox* box, const QString& text)
{
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box->setCurrentIndex(index); // as the user's pick: the change signal runs the handler
}

// Adds nothing to UniversalWindowFixture; it only gives these tests their own suite name.
class UniversalWindowTest : public UniversalWindowFixture {};

} // namespace

TEST_F(UniversalWindowTest, OpensWithTheDefaultRecordAndNothingChanged)
{
  TKV73000Form& f = Open();
  // The title joins the program name, the universal model's name and the maker with " :: ", with
  // no file name yet because nothing was loaded or saved.
  EXPECT_EQ(test::ShownTitle(f).toStdString(), "Parmix :: " + std::string(DeviceNames(DeviceKind::Universal).ModelName) + " :: Korvath Instruments");
  EXPECT_FALSE(state.DataChanged);
  EXPECT_FALSE(state.DeviceChanged);
  EXPECT_EQ(f.SensorComboBox->currentText(), "Pt 100");
  EXPECT_EQ(f.AnfangFloatSpinEdit->value(), 0.0);
  EXPECT_EQ(f.EndFloatSpinEdit->value(), 100.0);
  EXPECT_EQ(f.AusgangComboBox->count(), 10); // no device read yet: firmware 0x9999 offers the adjustable outputs
  EXPECT_EQ(f.Label7->text(), "Ausgang");
  EXPECT_EQ(f.GetButton->text(), "&Aus dem Gerät laden");
  // Showing the view again is no edit.
  f.ShowView();
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(UniversalWindowTest, MenuHasEveryEntryAndTheProtocolAndLiveOnesAreEnabled)
{
  TKV73000Form& f = Open();
  EXPECT_EQ(f.MenuItem3->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(f.MenuItem4->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(f.MenuItem8->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  // These four actions must carry a text and be enabled right after opening, before any device is
  // attached.
  for (QAction* wired : {f.MenuItem7, f.MenuItem8, f.MenuDeviceDiag, f.MenuItem13}) {
    EXPECT_FALSE(wired->text().isEmpty());
    EXPECT_TRUE(wired->isEnabled()) << wired->text().toStdString();
  }
  EXPECT_TRUE(f.TeachInBitBtn->isEnabled());
  // These entries exist in the menu but are hidden, so isVisible() must be false for each.
  for (QAction* hidden : {f.MenuItem15, f.MenuItem16, f.MenuItem20})
    EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(f.MenuItem21->text(), "Ü&ber Parmix ...");
}

// Choosing the potentiometer makes the handler write sensor code 8 and connection 3 into the
// record. It leaves one connection choice, shows % as the unit and the teach-in button instead of
// the table button. It sets both change flags.
TEST_F(UniversalWindowTest, PotentiometerShowsItsSingleConnectionUnitAndTeachInButton)
{
  TKV73000Form& f = Open();
  Select(f.SensorComboBox, "Potentiometer");
  EXPECT_EQ(state.DevParams.Sensor, 8);
  EXPECT_EQ(state.DevParams.Anschluss, 3);
  EXPECT_EQ(f.KompensationComboBox->count(), 1);
  EXPECT_EQ(f.KompensationComboBox->currentText(), "3-Leiter");
  EXPECT_EQ(f.Label139->text(), "%");
  EXPECT_TRUE(f.TeachInBitBtn->isVisibleTo(&f));
  EXPECT_FALSE(f.TabelleBitBtn->isVisibleTo(&f));
  EXPECT_EQ(f.ImageAnschaltung->PictureName(), "IDB_POTI");
  EXPECT_TRUE(state.DataChanged);
  EXPECT_TRUE(state.DeviceChanged);
}

TEST_F(UniversalWindowTest, ThermocoupleConnectionsChooseWiringAndFields)
{
  TKV73000Form& f = Open();
  Select(f.SensorComboBox, "Thermoelement Typ K");
  EXPECT_EQ(f.Label3->text(), "Kompensation");
  struct Row {
    const char* Connection;
    const char* Picture;
    bool ManTemp;
  };
  // "aus" and "manuell" reuse the internal cold-junction picture. Only "manuell" shows the manual
  // temperature field, and the 2-wire offset never shows for a thermocouple.
  for (const Row& row : {Row{"intern", "IDB_TC_INT", false}, Row{"extern", "IDB_TC_EXT", false},
                         Row{"aus", "IDB_TC_INT", false}, Row{"manuell", "IDB_TC_INT", true}}) {
    SCOPED_TRACE(row.Connection);
    Select(f.KompensationComboBox, QString::fromUtf8(row.Connection));
    EXPECT_EQ(f.ImageAnschaltung->PictureName(), row.Picture);
    EXPECT_EQ(f.EditManTemp->isVisibleTo(&f), row.ManTemp);
    EXPECT_FALSE(f.EditOfs2Wire->isVisibleTo(&f));
  }
}

TEST_F(UniversalWindowTest, LettersInTheNumberEditsAreTakenAsZero)
{
  TKV73000Form& f = Open();
  Select(f.KompensationComboBox, "2-Leiter");
  ASSERT_TRUE(f.EditOfs2Wire->isVisibleTo(&f));
  // The comma is read as the decimal separator, so "2,5" reaches the record as 2.5; the handler is
  // called by hand after each setText.
  f.EditOfs2Wire->setText("2,5");
  f.EditOfs2WireChange(f.EditOfs2Wire);
  EXPECT_FLOAT_EQ(state.DevParams.Ofs2Wire, 2.5F);
  // Text that is no number leaves 0 in the record, while the field keeps the letters.
  f.EditOfs2Wire->setText("abc");
  f.EditOfs2WireChange(f.EditOfs2Wire);
  EXPECT_FLOAT_EQ(state.DevParams.Ofs2Wire, 0.0F);
  EXPECT_EQ(f.EditOfs2Wire->text(), "abc"); // what the user typed stays in the field
}

TEST_F(UniversalWindowTest, ASpanBelowTheMinimumBlocksEverySavePath)
{
  TKV73000Form& f = Open();
  // With begin 0 and end 5 the span is 5 °C, below the 10 °C the message names.
  f.EndFloatSpinEdit->setValue(5.0); // Pt 100 needs 10 °C
  EXPECT_TRUE(f.SpanError->isVisibleTo(&f));
  EXPECT_EQ(f.SpanError->text(), "min. Spanne = 10 °C !");
  for (QWidget* w : {static_cast<QWidget*>(f.SaveButton), static_cast<QWidget*>(f.PutButton)})
    EXPECT_FALSE(w->isEnabled());
  for (QAction* a : {f.MenuItem4, f.MenuItem5, f.MenuDeviceSave})
    EXPECT_FALSE(a->isEnabled());
  // SaveAs refuses at once: it returns false and never asks for a file name, so FileRequests stays
  // empty.
  EXPECT_FALSE(f.SaveButtonClick(TKV73000Form::SaveCommand::SaveAs));
  EXPECT_TRUE(answers.FileRequests.isEmpty());
  // A span of 50 °C clears the error and enables saving again.
  f.EndFloatSpinEdit->setValue(50.0);
  EXPECT_FALSE(f.SpanError->isVisibleTo(&f));
  EXPECT_TRUE(f.SaveButton->isEnabled());
}

TEST_F(UniversalWindowTest, AdjustableCurrentWithASmallSpanShowsSpanError1AndBlocksSaving)
{
  TKV73000Form& f = Open();
  Select(f.AusgangComboBox, "Stromausgang einstellbar");
  EXPECT_TRUE(f.OutAnfangFloatSpinEdit->isVisibleTo(&f));
  EXPECT_EQ(f.Label11->text(), "mA");
  // 4.0 to 4.5 mA is a 0.5 mA span, below the 1 mA minimum, so the second span error shows and the
  // end field turns red.
  f.OutAnfangFloatSpinEdit->setValue(4.0);
  f.OutEndFloatSpinEdit->setValue(4.5);
  EXPECT_FLOAT_EQ(state.DevParams.OutAnfang, 4.0F);
  EXPECT_FLOAT_EQ(state.DevParams.OutEnde, 4.5F);
  EXPECT_TRUE(f.SpanError1->isVisibleTo(&f));
  EXPECT_EQ(f.SpanError1->text(), "min. Spanne = 1 mA");
  EXPECT_EQ(f.OutEndFloatSpinEdit->palette().color(QPalette::Base), QColor(255, 188, 193));
  EXPECT_FALSE(f.SaveButton->isEnabled());
  EXPECT_FALSE(f.MenuDeviceSave->isEnabled());
  // Out-of-range values are clamped by the field.
  f.OutEndFloatSpinEdit->setValue(25.0);
  // The field caps 25 at 20, giving a 16 mA span, which lifts the block on saving.
  EXPECT_FLOAT_EQ(state.DevParams.OutEnde, 20.0F);
  EXPECT_TRUE(f.SaveButton->isEnabled());
}

TEST_F(UniversalWindowTest, FahrenheitChangesTheFieldsButNotTheRecord)
{
  TKV73000Form& f = Open();
  // Tag 1 picks °F. The fields convert the record's Celsius values: 0 °C gives 32 °F and 100 °C
  // gives 212 °F (times 9/5 plus 32). The record keeps its Celsius values.
  f.MenuItem18Click(1);
  EXPECT_TRUE(f.MenuItem19->isChecked());
  EXPECT_FALSE(f.MenuItem18->isChecked());
  EXPECT_DOUBLE_EQ(f.AnfangFloatSpinEdit->value(), 32.0);
  EXPECT_DOUBLE_EQ(f.EndFloatSpinEdit->value(), 212.0);
  EXPECT_EQ(f.Label138->text(), "°F");
  EXPECT_FLOAT_EQ(state.DevParams.MbAnfang, 0.0F);
  EXPECT_FLOAT_EQ(state.DevParams.MbEnde, 100.0F);
  // Switches back to Celsius before the test ends.
  f.MenuItem18Click(0);
}

TEST_F(UniversalWindowTest, LanguageSwitchTranslatesAndKeepsTheSelections)
{
  TKV73000Form& f = Open();
  Select(f.SensorComboBox, "Thermoelement Typ J");
  Select(f.AusgangComboBox, "0 ... 10 V");
  const int sensor = f.SensorComboBox->currentIndex();
  // Tag 1 turns the texts English and tag 2 French, while the selected indexes stay. The voltage
  // item reads the same in every language.
  f.MenuItem11Click(1);
  EXPECT_EQ(f.Label2->text(), "Sensor type");
  EXPECT_EQ(f.SensorComboBox->currentIndex(), sensor);
  EXPECT_EQ(f.SensorComboBox->currentText(), "Thermocouple Type J");
  EXPECT_EQ(f.AusgangComboBox->currentText(), "0 ... 10 V");
  EXPECT_EQ(f.MenuItem1->title(), "&File");
  f.MenuItem11Click(2);
  EXPECT_EQ(f.SensorComboBox->currentText(), "Thermocouple typ J");
  // Tag 0 brings back the German texts.
  f.MenuItem11Click(0);
  EXPECT_EQ(f.SensorComboBox->currentText(), "Thermoelement Typ J");
}

TEST_F(UniversalWindowTest, SaveProposesANameAndReopeningShowsTheSameView)
{
  TKV73000Form& f = Open();
  f.EditMessStelle->setText("TT 101");
  f.EditMessStelleChange();
  Select(f.SensorComboBox, "Pt 1000");
  f.EndFloatSpinEdit->setValue(250.0);
  Select(f.AusgangComboBox, "0 ... 10 V");
  Select(f.KennlinieComboBox, "fallend");
  // a changed record that was never saved is marked too
  EXPECT_TRUE(f.isWindowModified());
  EXPECT_TRUE(test::ShownTitle(f).endsWith(" :: Korvath Instruments *"));
  const Shown saved = ShownBy(f);
  // The name holds a space and an umlaut, so the save and the title must keep non-ASCII paths
  // whole.
  const QString path = TempFile(QStringLiteral("tank ü1.dat"));
  answers.FileAnswers << path;
  ASSERT_TRUE(f.SaveButtonClick(TKV73000Form::SaveCommand::SaveAs));
  ASSERT_EQ(answers.FileRequests.size(), 1);
  // The dialog's proposed name is derived from the tag "TT 101" and the device kind, not from the
  // path the dialog returns.
  EXPECT_EQ(answers.FileRequests[0].FileName.toStdString(), ProposedDataSetName("TT 101", DeviceKind::Universal));
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_FALSE(state.DataChanged);
  EXPECT_FALSE(state.DeviceChanged);
  // After saving, the title ends with " - " and the file name. The " *" marker goes away together
  // with both change flags.
  EXPECT_TRUE(test::ShownTitle(f).endsWith(" - tank ü1.dat"));
  EXPECT_FALSE(f.isWindowModified());
  const TDeviceParams record = state.DevParams;

  // Edited again, then the file is opened: both questions, answered "Nein".
  Select(f.SensorComboBox, "Ni 100");
  EXPECT_TRUE(test::ShownTitle(f).endsWith(" - tank ü1.dat *"));
  EXPECT_TRUE(f.isWindowModified());
  // Answers are used in order: the first No declines saving the edited data, the second declines
  // the transfer to the device.
  answers.QuestionAnswers << kAnswerNo << kAnswerNo;
  answers.FileAnswers << path;
  f.LoadButtonClick();
  EXPECT_EQ(answers.Questions, (QStringList{"Möchten Sie Ihre Daten speichern?", "Möchten Sie die Daten zum Gerät übertragen?"}));
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  EXPECT_EQ(ShownBy(f), saved);
  // The reloaded record equals the one saved, and the window shows the same texts as at saving
  // time.
  EXPECT_TRUE(state.DevParams == record);
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(test::ShownTitle(f).endsWith(" - tank ü1.dat"));
}

TEST_F(UniversalWindowTest, RejectedFilesChangeNothingInTheWindow)
{
  struct Case {
    const char* Name;
    QByteArray Content;
    QString Message;
  };
  TDeviceParams pt;
  SetDefaultParams(pt, DeviceKind::Pt);
  const std::vector<std::uint8_t> ptImage = BuildDataSetImage(pt, DeviceKind::Pt);
  const Case cases[] = {
      {"short.dat", QByteArray("\x01\x0c\x01", 3), QStringLiteral("Datei fehlerhaft!")},
      {"pt.dat", QByteArray(reinterpret_cast<const char*>(ptImage.data()), static_cast<qsizetype>(ptImage.size())),
       QStringLiteral("Datensatz passt nicht zum Gerät!")},
  };
  TKV73000Form& f = Open();
  Select(f.SensorComboBox, "Pt 500");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile file(TempFile(QString::fromLatin1(c.Name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.Content);
    file.close();
    TDeviceParams before = state.DevParams;
    const Shown shown = ShownBy(f);
    const QString title = test::ShownTitle(f);
    answers.Messages.clear();
    answers.QuestionAnswers << kAnswerNo << kAnswerNo;
    answers.FileAnswers << file.fileName();
    f.LoadButtonClick();
    ASSERT_EQ(answers.Messages.size(), 1);
    EXPECT_EQ(answers.Messages[0], c.Message);
    before.LoadStatus = state.DevParams.LoadStatus; // a file of another kind sets LoadStatus 0
    // Apart from LoadStatus, a refused file leaves the record, the shown texts and the title
    // exactly as before.
    EXPECT_TRUE(state.DevParams == before);
    EXPECT_EQ(ShownBy(f), shown);
    EXPECT_EQ(test::ShownTitle(f), title);
    // DataChanged stays set because the Pt 500 pick before the loop is still unsaved.
    EXPECT_TRUE(state.DataChanged);
  }
}

TEST_F(UniversalWindowTest, APendingFileFromTheSelectionWindowIsReadAtTheFirstTick)
{
  TDeviceParams record;
  SetDefaultParams(record, DeviceKind::Universal);
  // Every value set here differs from the defaults, so the test can tell that the file was read.
  record.Sensor = 4; // thermocouple K
  record.MbAnfang = -50.0F;
  record.MbEnde = 150.0F;
  record.Ausgang = 0;
  record.MessStelle.assign("TANK 7");
  const QString path = TempFile(QStringLiteral("pending.dat"));
  ASSERT_EQ(WriteDataSet(PathFromQString(path), record, DeviceKind::Universal), DataSetStatus::Ok);
  state.FileName = path;
  state.LoadPending = true;
  // The fixture's save dialog gets the same path, matching the title the window shows after
  // loading.
  host.SaveDataSetDialog().FileName = path;
  TKV73000Form& f = Open();
  // The first tick during Open consumes the pending flag and loads the file. Output 0 shows as "0
  // ... 20 mA", and the loaded record counts as unchanged.
  EXPECT_FALSE(state.LoadPending);
  EXPECT_EQ(f.SensorComboBox->currentText(), "Thermoelement Typ K");
  EXPECT_EQ(f.EditMessStelle->text(), "TANK 7");
  EXPECT_DOUBLE_EQ(f.AnfangFloatSpinEdit->value(), -50.0);
  EXPECT_EQ(f.AusgangComboBox->currentText(), "0 ... 20 mA");
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(test::ShownTitle(f).endsWith(" - pending.dat"));
}

TEST_F(UniversalWindowTest, ClosingAsksAboutUnsavedDataAndCancelKeepsTheWindow)
{
  TKV73000Form& f = Open();
  int closed = 0;
  QObject::connect(&f, &QDialog::rejected, [&closed] { ++closed; });
  // With nothing changed, reject closes at once without asking.
  f.reject(); // nothing changed: no question
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(answers.Questions.isEmpty());

  Select(f.SensorComboBox, "Pt 200");
  // Cancel on the first question keeps the window, so the count stays 1. The next reject gets No
  // and closes, and each attempt asked one question.
  answers.QuestionAnswers << kAnswerCancel << kAnswerNo;
  f.reject();
  EXPECT_EQ(closed, 1);
  f.reject();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(answers.Questions.size(), 2);
}

TEST_F(UniversalWindowTest, DipWordSevenShowsThePcLabel)
{
  TKV73000Form& f = Open();
  // Pt 200 has no DIP code, so the switches show the first block of kNoDipWord and the PC label
  // appears. Back on Pt 100 the label goes away.
  Select(f.SensorComboBox, "Pt 200"); // no DIP code: only in PC mode
  EXPECT_TRUE(f.PCLabel->isVisibleTo(&f));
  EXPECT_EQ(f.ImageDipS1->Block(), DipBlocksOf(kNoDipWord)[0]);
  Select(f.SensorComboBox, "Pt 100");
  EXPECT_FALSE(f.PCLabel->isVisibleTo(&f));
}

TEST_F(UniversalWindowTest, DiagramReadOutUsesTheUsersDecimalSeparator)
{
  TKV73000Form& f = Open();
  Select(f.AusgangComboBox, "4 ... 20 mA");
  // At x 70 the read-out gives the output's begin, 4 mA for 4 ... 20 mA. It is written with the
  // German comma as "4,00 mA", and leaving the picture empties it.
  f.DiagrammImageMouseMove(70, 60);
  EXPECT_TRUE(f.ValueLabel->text().endsWith("4,00 mA")) << f.ValueLabel->text().toStdString();
  f.DiagrammImageMouseLeave();
  EXPECT_TRUE(f.ValueLabel->text().isEmpty());
}

TEST_F(UniversalWindowTest, TerminalHintsFollowTheMouse)
{
  TKV73000Form& f = Open();
  // Over a terminal the hint names it and the number overlay shows. Over an empty spot the hint is
  // empty but the overlay stays until the mouse leaves.
  f.Image1MouseMove(70, 20);
  EXPECT_EQ(f.Image1->toolTip(), "(7) Versorgung +");
  EXPECT_TRUE(f.Image1->OverlayVisible());
  f.Image1MouseMove(5, 70);
  EXPECT_TRUE(f.Image1->toolTip().isEmpty());
  f.Image1MouseLeave();
  EXPECT_FALSE(f.Image1->OverlayVisible());
}

// Pictures of the window for a person to look at: every language, a plain and a busy setting
// (thermocouple with manual cold junction, adjustable output with a span error). Run once more
// with QT_SCALE_FACTOR=2 for the 200 % pictures.
TEST_F(UniversalWindowTest, PicturesInEveryLanguageShowEveryTextWhole)
{
  // With QT_SCALE_FACTOR unset the label is "100"; a factor of 2 gives "200" by appending "00".
  const QString scale = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? QStringLiteral("100") : qEnvironmentVariable("QT_SCALE_FACTOR") + QStringLiteral("00");
  TKV73000Form& f = Open();
  f.show();
  for (int tag : {0, 1, 2}) {
    const QString language = QStringList{"de", "en", "fr"}[tag];
    // Each pass goes back to German first, because Select and the later settings look up the
    // German item texts, and only then switches to the language under test.
    f.MenuItem11Click(0);
    Select(f.SensorComboBox, "Pt 100");
    Select(f.KompensationComboBox, "2-Leiter");
    f.AusgangComboBox->setCurrentIndex(1);
    f.MenuItem11Click(tag);
    EXPECT_TRUE(test::ClippedTexts(f).isEmpty()) << language.toStdString() << ": " << test::ClippedTexts(f).join(", ").toStdString();
    test::SaveScreenshot(f, QStringLiteral("KV73000Form-%1-%2-plain").arg(language, scale));
    f.MenuItem11Click(0);
    Select(f.SensorComboBox, "Thermoelement Typ K");
    f.KompensationComboBox->setCurrentIndex(3);
    f.AusgangComboBox->setCurrentIndex(9);
    // Small spans (output end 0.5, measuring end 1.0) make both span errors show, which fills the
    // window with its longest texts.
    f.OutEndFloatSpinEdit->setValue(0.5);
    f.EndFloatSpinEdit->setValue(1.0);
    f.MenuItem11Click(tag);
    f.DiagrammImageMouseMove(150, 60);
    EXPECT_TRUE(test::ClippedTexts(f).isEmpty()) << language.toStdString() << ": " << test::ClippedTexts(f).join(", ").toStdString();
    test::SaveScreenshot(f, QStringLiteral("KV73000Form-%1-%2-busy").arg(language, scale));
    // Restores valid spans so the next language starts from a savable state.
    f.OutEndFloatSpinEdit->setValue(20.0);
    f.EndFloatSpinEdit->setValue(100.0);
  }
  f.MenuItem11Click(0);
  // The flag is cleared by hand so the edits made for the pictures count as unchanged afterwards.
  state.DataChanged = false;
}
