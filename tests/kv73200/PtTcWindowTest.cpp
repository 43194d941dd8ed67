// The Pt/thermocouple window on its own, for both kinds: what it shows after opening, the kinds'
// differences, user edits reaching the record through the editor, the radio groups, the span block,
// °F, the language switch, the menu and the help keywords.
#include "PtTcWindowFixture.h"
#include "ShownTitle.h"

#include "HelpSystem.h"
#include "PictureWidgets.h"
#include "RadioGroup.h"

#include "DeviceKind.h"
#include "DipWord.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace parmix;
using parmix::test::PtTcWindowTest;

namespace {

// Returns the item texts in display order; an empty box gives an empty list.
QStringList ItemsOf(const QComboBox* box)
{
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items << box->itemText(i);
  return items;
}

// Selects by exact text. If the text is missing, the ASSERT fails the test and returns from this
// helper only, so the selection stays as it was.
void Select(QComboBox* box, const QString& text)
{
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box->setCurrentIndex(index); // as the user's pick: the change signal runs the handler
}

// What differs between the two windows right after opening.
struct KindRow {
  // Each field holds the value a freshly opened window of that kind must show.
  DeviceKind Kind;
  const char* Model;
  const char* Heading;
  const char* ConnectionLabel;
  QStringList Connections;
  int Sensors;
  const char* FirstSensor;
  // The record's sensor code after opening, which is not the list index: for the thermocouple it
  // is 4.
  int SensorCode;
  const char* Wiring;
  // The x position of the "bis" label, which differs by kind: 264 for Pt and 268 for the
  // thermocouple.
  int BisLeft;
  const char* ObjectName;
};

// Both rows are function-local statics built on the first call; any kind other than Pt gets the
// thermocouple row.
const KindRow& RowOf(DeviceKind kind)
{
  static const KindRow pt{DeviceKind::Pt, "VEXA-K732-Pt", "Pt-Temp.-Messumformer VEXA-K732-Pt", "Anschluss",
                          {"4-Leiter", "3-Leiter", "2-Leiter"}, 7, "Pt 100    (TK 3850)", 0, "IDB_4POL", 264,
                          "KV73200Form"};
  static const KindRow tc{DeviceKind::Thermocouple, "VEXA-K738-TC", "TC-Messumformer VEXA-K738-TC", "Kompensation",
                          {"intern", "aus"}, 13, "Thermoelement Typ K", 4, "IDB_TC_INT", 268, "KV73800Form"};
  return kind == DeviceKind::Pt ? pt : tc;
}

} // namespace

// Opening must leave both change flags false; the checks cover titles, lists, defaults, pictures
// and the DIP block.
TEST_P(PtTcWindowTest, OpensWithTheKindsDefaultsAndNothingChanged)
{
  const KindRow& row = RowOf(Kind());
  TPtTcForm& f = Open();
  EXPECT_EQ(f.objectName(), row.ObjectName);
  EXPECT_EQ(test::ShownTitle(f), QStringLiteral("Parmix :: %1 :: Korvath Instruments").arg(row.Model));
  EXPECT_EQ(f.Label1->text(), row.Heading);
  EXPECT_EQ(f.Label3->text(), row.ConnectionLabel);
  EXPECT_EQ(ItemsOf(f.KompensationComboBox), row.Connections);
  EXPECT_EQ(f.KompensationComboBox->currentIndex(), 0);
  EXPECT_EQ(f.SensorComboBox->count(), row.Sensors);
  EXPECT_EQ(f.SensorComboBox->currentText(), row.FirstSensor);
  EXPECT_EQ(state.DevParams.Sensor, row.SensorCode); // the thermocouple's default 0 becomes type K's 4
  EXPECT_EQ(f.ImageAnschaltung->PictureName(), row.Wiring);
  EXPECT_EQ(f.Label137->x(), row.BisLeft);
  EXPECT_EQ(f.Label137->text(), "bis");
  EXPECT_DOUBLE_EQ(f.AnfangFloatSpinEdit->value(), 0.0);
  EXPECT_DOUBLE_EQ(f.EndFloatSpinEdit->value(), 100.0);
  EXPECT_EQ(f.AusgangRadioGroup->Items(), (QStringList{"0 ... 20 mA", "4 ... 20 mA", "0 ... 10 V", "0 ... 5 V"}));
  EXPECT_EQ(f.AusgangRadioGroup->ItemIndex(), 0);
  EXPECT_EQ(f.FehlerRadioGroup->Items(), (QStringList{"22 mA", "0 mA"}));
  EXPECT_EQ(f.KennlinieRadioGroup->Items(), (QStringList{"steigend", "fallend"}));
  EXPECT_EQ(f.AusgangRadioGroup->title(), " Ausgang ");
  EXPECT_EQ(f.FehlerRadioGroup->title(), " bei Fehler ");
  EXPECT_EQ(f.KennlinieRadioGroup->title(), " Kennlinie ");
  EXPECT_EQ(f.ImageDipS1->Block(), DipBlock{}); // 0 ... 100 °C, first sensor and connection: all off
  EXPECT_FALSE(f.SpanError->isVisibleTo(&f));
  EXPECT_EQ(f.GetButton->text(), "&Aus dem Gerät laden");
  EXPECT_FALSE(state.DataChanged);
  EXPECT_FALSE(state.DeviceChanged);
  // A second ShowView only redraws, so DataChanged must stay false.
  f.ShowView(); // showing again is no edit
  EXPECT_FALSE(state.DataChanged);
}

// Checks every entry's German text and shortcut. It also checks that the protocol and live entries
// are enabled, the hidden ones are invisible and °C is ticked.
TEST_P(PtTcWindowTest, MenuHasEveryEntryShortcutAndTheProtocolAndLiveOnesAreEnabled)
{
  TPtTcForm& f = Open();
  EXPECT_EQ(f.MenuItem3->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(f.MenuItem4->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(f.MenuItem8->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  const std::pair<QAction*, const char*> entries[] = {
      {f.MenuItem3, "Ö&ffnen ..."}, {f.MenuItem4, "&Speichern"}, {f.MenuItem5, "Speichern &unter ..."},
      {f.MenuItem7, "&Export als PDF"}, {f.MenuItem8, "&Drucken ..."}, {f.MenuItem2, "&Zurück zur Geräteauswahl"},
      {f.MenuDeviceLoad, "&Aus dem Gerät laden"}, {f.MenuDeviceSave, "&Im Gerät speichern"},
      {f.MenuDeviceDiag, "&Diagnose ..."}, {f.MenuItem13, "&Simulation"}, {f.MenuItem11, "&Deutsch"},
      {f.MenuItem12, "&English"}, {f.MenuItem22, "Fr&ançais"}, {f.MenuItem18, "°&C"}, {f.MenuItem19, "°&F"},
      {f.MenuItem21, "Ü&ber Parmix ..."}};
  // Texts are UTF-8 literals because several contain umlauts or a cedilla.
  for (const auto& [action, text] : entries)
    EXPECT_EQ(action->text(), QString::fromUtf8(text));
  EXPECT_EQ(f.MenuItem1->title(), "&Datei");
  EXPECT_EQ(f.MenuGeraet->title(), "&Gerät");
  EXPECT_EQ(f.MenuItem10->title(), "&Einstellungen");
  EXPECT_EQ(f.MenuItem14->title(), "&Hilfe");
  for (QAction* wired : {f.MenuItem7, f.MenuItem8, f.MenuDeviceDiag, f.MenuItem13})
    EXPECT_TRUE(wired->isEnabled()) << wired->text().toStdString();
  for (QAction* hidden : {f.MenuItem15, f.MenuItem16, f.MenuItem20})
    EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(f.MenuItem18->isChecked());
  EXPECT_FALSE(f.MenuItem19->isChecked());
}

// Every control of the kind's help list carries its keyword in the kind's folder, and the page
// exists in every language.
TEST_P(PtTcWindowTest, HelpKeywordsNameExistingPages)
{
  TPtTcForm& f = Open();
  // UnitName is handed over as data and length, and it names the help folder of the kind.
  const QString folder = QString::fromUtf8(f.Kind().UnitName.data(), static_cast<qsizetype>(f.Kind().UnitName.size()));
  EXPECT_EQ(HelpKeyword(&f), QStringLiteral("HTML/%1/index.html").arg(folder));
  int controls = 0;
  for (const ControlHelp& help : PtTcHelpFiles()) {
    const QString control = QString::fromUtf8(help.Control.data(), static_cast<qsizetype>(help.Control.size()));
    const QString file = QString::fromUtf8(help.File.data(), static_cast<qsizetype>(help.File.size()));
    // No widget has this name, so findChild would return null; its keyword belongs to Image1.
    if (control == QLatin1String("Image1Overlay"))
      continue; // drawn by Image1
    auto* widget = f.findChild<QWidget*>(control);
    ASSERT_NE(widget, nullptr) << control.toStdString();
    EXPECT_EQ(HelpKeyword(widget), QStringLiteral("HTML/%1/%2").arg(folder, file)) << control.toStdString();
    for (const char* language : {"de", "en", "fr"})
      EXPECT_TRUE(QFileInfo::exists(QStringLiteral(PARMIX_HELP_PAGES "/%1/%2/%3").arg(language, folder, file)))
          << language << "/" << file.toStdString();
    ++controls;
  }
  // 17 counts only the checked controls, without the skipped entry, so adding or removing a help
  // list entry changes it.
  EXPECT_EQ(controls, 17);
}

// The error levels are named for the output shown, and each click stores its index.
TEST_P(PtTcWindowTest, OutputRelabelsTheErrorLevels)
{
  TPtTcForm& f = Open();
  struct Row {
    int Output;
    QStringList ErrorItems;
  };
  // Ends on output 0 so the later checks start from the default error labels "22 mA" / "0 mA".
  for (const Row& row : {Row{1, {"22 mA", "4 mA"}}, Row{2, {"11 V", "0 V"}}, Row{3, {"5,5 V", "0 V"}},
                         Row{0, {"22 mA", "0 mA"}}}) {
    SCOPED_TRACE(row.Output);
    f.AusgangRadioGroup->Click(row.Output);
    EXPECT_EQ(state.DevParams.Ausgang, row.Output);
    EXPECT_EQ(f.AusgangRadioGroup->ItemIndex(), row.Output);
    EXPECT_EQ(f.FehlerRadioGroup->Items(), row.ErrorItems);
  }
  // Both index 1: the lower error level and a falling characteristic, which the DIP assertion
  // below depends on.
  f.FehlerRadioGroup->Click(1);
  f.KennlinieRadioGroup->Click(1);
  EXPECT_EQ(state.DevParams.Fehler, 1);
  EXPECT_EQ(state.DevParams.Kennlinie, 1);
  EXPECT_EQ(f.FehlerRadioGroup->ItemIndex(), 1);
  EXPECT_EQ(f.KennlinieRadioGroup->ItemIndex(), 1);
  // A radio click sets both change flags, unlike the connection list.
  EXPECT_TRUE(state.DataChanged);
  EXPECT_TRUE(state.DeviceChanged);
  // Falling with the lower error level: bits 18 and 19 of the DIP word, switches 9 and 10 of S2.
  EXPECT_EQ(f.ImageDipS2->Block().Bits, (1U << 8) | (1U << 9));
}

// A span below the sensor's minimum turns both fields red and blocks PutButton, SaveButton and both
// device menu entries; GetButton stays. Pt 100 needs 25 °C, type K 50 °C.
TEST_P(PtTcWindowTest, ASpanBelowTheMinimumBlocksTheSaveControls)
{
  TPtTcForm& f = Open();
  const bool pt = Kind() == DeviceKind::Pt;
  // Begin stays 0, so the span equals the end value: 20 is below Pt 100's 25 and 45 below type K's
  // 50.
  const double refused = pt ? 20.0 : 45.0;
  const double accepted = pt ? 25.0 : 50.0;
  f.EndFloatSpinEdit->setValue(refused);
  EXPECT_TRUE(f.SpanError->isVisibleTo(&f));
  EXPECT_EQ(f.SpanError->text(), pt ? "min. Spanne = 25 °C !" : "min. Spanne = 50 °C !");
  EXPECT_EQ(f.AnfangFloatSpinEdit->palette().color(QPalette::Base), QColor(255, 188, 193));
  EXPECT_EQ(f.EndFloatSpinEdit->palette().color(QPalette::Base), QColor(255, 188, 193));
  EXPECT_FALSE(f.PutButton->isEnabled());
  EXPECT_FALSE(f.SaveButton->isEnabled());
  EXPECT_FALSE(f.MenuDeviceLoad->isEnabled());
  EXPECT_FALSE(f.MenuDeviceSave->isEnabled());
  EXPECT_FALSE(f.MenuItem4->isEnabled());
  EXPECT_TRUE(f.GetButton->isEnabled());
  EXPECT_FLOAT_EQ(state.DevParams.MbEnde, static_cast<float>(refused)); // stored anyway
  // While blocked, SaveAs returns false before any file dialog is asked for.
  EXPECT_FALSE(f.SaveButtonClick(TPtTcForm::SaveCommand::SaveAs));
  EXPECT_TRUE(answers.FileRequests.isEmpty());

  // Exactly the minimum is accepted (25 − 0 = 25), so the block is only for a span below it.
  f.EndFloatSpinEdit->setValue(accepted);
  EXPECT_FALSE(f.SpanError->isVisibleTo(&f));
  for (QWidget* w : {static_cast<QWidget*>(f.PutButton), static_cast<QWidget*>(f.SaveButton)})
    EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(f.MenuDeviceLoad->isEnabled());
  EXPECT_TRUE(f.MenuDeviceSave->isEnabled());
}

// The fields clamp typed values into the sensor's limits, in the unit shown.
TEST_P(PtTcWindowTest, LimitsBySensorAndUnit)
{
  TPtTcForm& f = Open();
  struct Row {
    DeviceKind Kind;
    const char* Sensor;
    int Unit;
    double BeginMin, BeginMax, EndMin, EndMax;
    const char* SpanText;
  };
  // Each limit in °F is the °C limit × 1.8 + 32. For example, Pt 100: −200 → −328, 825 → 1517, 850
  // → 1562, and a 25 °C span is 45 °F. EndMin is BeginMin plus the span (−200 + 25 = −175), and
  // BeginMax is EndMax minus it.
  const Row rows[] = {
      {DeviceKind::Pt, "Pt 100    (TK 3850)", 0, -200, 825, -175, 850, "min. Spanne = 25 °C !"},
      {DeviceKind::Pt, "Pt 100    (TK 3850)", 1, -328, 1517, -283, 1562, "min. Spanne = 45 °F !"},
      {DeviceKind::Pt, "Pt 2000  (TK 3850)", 0, -200, 375, -175, 400, "min. Spanne = 25 °C !"},
      {DeviceKind::Thermocouple, "Thermoelement Typ B", 0, 250, 1720, 350, 1820, "min. Spanne = 100 °C !"},
      {DeviceKind::Thermocouple, "Thermoelement Typ K", 1, -454, 2411.6, -364, 2501.6, "min. Spanne = 90 °F !"},
  };
  for (const Row& row : rows) {
    // Rows of the other kind are skipped, so each run checks only its own sensors.
    if (row.Kind != Kind())
      continue;
    SCOPED_TRACE(row.Sensor);
    // The unit is switched before the sensor is picked, so the limits read next are in the row's
    // unit.
    f.MenuItem18Click(row.Unit);
    Select(f.SensorComboBox, QString::fromUtf8(row.Sensor));
    // A tolerance of 0.05 allows for limits that are not whole numbers after conversion, such as
    // 2411.6 °F.
    EXPECT_NEAR(f.AnfangFloatSpinEdit->minimum(), row.BeginMin, 0.05);
    EXPECT_NEAR(f.AnfangFloatSpinEdit->maximum(), row.BeginMax, 0.05);
    EXPECT_NEAR(f.EndFloatSpinEdit->minimum(), row.EndMin, 0.05);
    EXPECT_NEAR(f.EndFloatSpinEdit->maximum(), row.EndMax, 0.05);
    EXPECT_EQ(f.Label138->text(), row.Unit == 1 ? "°F" : "°C");
    // An end one degree above the begin is below every minimum span here, so SpanError shows its
    // text.
    f.EndFloatSpinEdit->setValue(f.AnfangFloatSpinEdit->value() + 1.0); // shows the span text
    EXPECT_EQ(f.SpanError->text(), QString::fromUtf8(row.SpanText));
    // A value beyond the maximum is clamped by the field, and the record is in °C.
    f.EndFloatSpinEdit->setValue(99999.0);
    EXPECT_NEAR(f.EndFloatSpinEdit->value(), row.EndMax, 0.05);
  }
  // Puts the window back to °C after the last row.
  f.MenuItem18Click(0);
}

TEST_P(PtTcWindowTest, FahrenheitChangesTheFieldsButNotTheRecord)
{
  TPtTcForm& f = Open();
  f.MenuItem18Click(1);
  EXPECT_TRUE(f.MenuItem19->isChecked());
  // 0 °C shows as 32 °F and 100 °C as 100 × 1.8 + 32 = 212 °F, while the record keeps °C.
  EXPECT_DOUBLE_EQ(f.AnfangFloatSpinEdit->value(), 32.0);
  EXPECT_DOUBLE_EQ(f.EndFloatSpinEdit->value(), 212.0);
  EXPECT_FLOAT_EQ(state.DevParams.MbAnfang, 0.0F);
  EXPECT_FLOAT_EQ(state.DevParams.MbEnde, 100.0F);
  EXPECT_EQ(f.ImageDipS1->Block(), DipBlock{}); // 32 ... 212 °F is 0 ... 100 °C for the switches
  f.MenuItem18Click(0);
}

// Pt: the index is the code and chooses the wiring picture. Thermocouple: "aus" is code 2, and
// the wiring stays the same. The connection list sets no change flag.
TEST_P(PtTcWindowTest, ConnectionListStoresItsCodeAndPicture)
{
  TPtTcForm& f = Open();
  struct Row {
    DeviceKind Kind;
    const char* Item;
    int Code;
    const char* Picture;
  };
  // For Pt, the item index is the code. For the thermocouple, "aus" is code 2 although it is item
  // 1, and both items keep the same picture.
  const Row rows[] = {{DeviceKind::Pt, "2-Leiter", 2, "IDB_2POL"}, {DeviceKind::Pt, "3-Leiter", 1, "IDB_3POL"},
                      {DeviceKind::Pt, "4-Leiter", 0, "IDB_4POL"}, {DeviceKind::Thermocouple, "aus", 2, "IDB_TC_INT"},
                      {DeviceKind::Thermocouple, "intern", 0, "IDB_TC_INT"}};
  for (const Row& row : rows) {
    if (row.Kind != Kind())
      continue;
    SCOPED_TRACE(row.Item);
    Select(f.KompensationComboBox, row.Item);
    // The handler runs because Select changes the current index, as a user's pick would.
    EXPECT_EQ(state.DevParams.Anschluss, row.Code);
    EXPECT_EQ(f.ImageAnschaltung->PictureName(), row.Picture);
  }
}

TEST_P(PtTcWindowTest, TheTagIsCutAt15Characters)
{
  TPtTcForm& f = Open();
  // The edit holds at most 16 characters, and the record keeps only the first 15 of those.
  f.EditMessStelle->setText("TANK-0123456789AB"); // 17 typed, the edit holds 16
  f.EditMessStelleChange();
  EXPECT_EQ(f.EditMessStelle->text(), "TANK-0123456789A");
  EXPECT_EQ(state.DevParams.MessStelle.text(), "TANK-0123456789");
}

TEST_P(PtTcWindowTest, LanguageSwitchTranslatesAndKeepsTheLastSensor)
{
  TPtTcForm& f = Open();
  // The last sensor's name differs by language, so it is the one most likely to move if the list
  // were refilled.
  const int last = f.SensorComboBox->count() - 1;
  f.SensorComboBox->setCurrentIndex(last);
  const int code = state.DevParams.Sensor;
  struct Row {
    int Tag;
    const char* Sensor;
    const char* Range;
    const char* Output;
    const char* Falling;
  };
  // German comes last, so the window is back in German when the loop ends.
  for (const Row& row : {Row{1, "Sensor type", "Measuring range", " Output ", "falling"},
                         Row{2, "Type de capteur", "Plage de mesure", " Sortie ", "descend."},
                         Row{0, "Sensortyp", "Messbereich", " Ausgang ", "fallend"}}) {
    SCOPED_TRACE(row.Sensor);
    f.MenuItem11Click(row.Tag);
    EXPECT_EQ(f.Label2->text(), row.Sensor);
    EXPECT_EQ(f.Label4->text(), row.Range);
    EXPECT_EQ(f.AusgangRadioGroup->title(), row.Output);
    EXPECT_EQ(f.KennlinieRadioGroup->Items().value(1), row.Falling);
    // Both the index and the record's code must survive each switch; the list is refilled with the
    // same order.
    EXPECT_EQ(f.SensorComboBox->currentIndex(), last);
    EXPECT_EQ(state.DevParams.Sensor, code);
  }
  // English again, to check the last sensor's English name and the kind's connection label.
  f.MenuItem11Click(1);
  EXPECT_EQ(f.SensorComboBox->currentText(), Kind() == DeviceKind::Pt ? "JPt 100   (Tc 3916)" : "Thermocouple Type U");
  EXPECT_EQ(f.Label3->text(), Kind() == DeviceKind::Pt ? "Connector" : "Compensation");
  // Leaves the window in German for the rest of the test.
  f.MenuItem11Click(0);
}

// The diagram's read-out and the terminal hints of the device picture.
TEST_P(PtTcWindowTest, PicturesAnswerTheMouse)
{
  TPtTcForm& f = Open();
  // Coordinates inside the diagram give a read-out beginning "Temp"; leaving it clears the label.
  f.DiagrammImageMouseMove(150, 100);
  EXPECT_TRUE(f.ValueLabel->text().startsWith("Temp")) << f.ValueLabel->text().toStdString();
  f.DiagrammImageMouseLeave();
  EXPECT_TRUE(f.ValueLabel->text().isEmpty());
  // A point on the device picture shows the terminal overlay, and leaving the picture hides it.
  f.Image1MouseMove(60, 60);
  EXPECT_TRUE(f.Image1->OverlayVisible());
  f.Image1MouseLeave();
  EXPECT_FALSE(f.Image1->OverlayVisible());
}

// Every TEST_P of PtTcWindowTest runs once per kind, named "Pt" and "Thermocouple" by KindName.
INSTANTIATE_TEST_SUITE_P(BothKinds, PtTcWindowTest, ::testing::Values(DeviceKind::Pt, DeviceKind::Thermocouple),
                         parmix::test::KindName);
