// The characteristic window: a table typed into the grid is stored on "OK"; a refused table shows
// the message, keeps the window open with the invalid rows removed and stores nothing; the chart
// follows the grid; the Ohm/mV choice reloads the stored table.
#include "TKennlinieForm.h"

#include "RecordingAnswerer.h"
#include "i18n/Localizer.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>


using namespace parmix;

namespace {

// Each test gets German texts, a record holding the universal transmitter's defaults, and the
// fixture's RecordingAnswerer as the prompt answerer, so a form's message lands in
// answers.Messages instead of a dialog.
class KennlinieFormTest : public ::testing::Test {
protected:
  KennlinieFormTest()
  {
    AppLocalizer().SetLanguage("de");
    SetDefaultParams(record, DeviceKind::Universal);
    SetPromptAnswerer(&answers);
  }
  // The answerer is a member that dies with the fixture, so it is unregistered here and no later
  // code reaches a destroyed one.
  ~KennlinieFormTest() override { SetPromptAnswerer(nullptr); }

  // Types rows (input, temperature) from row 1 on and empties the rest.
  void Type(TKennlinieForm& form, const std::vector<std::pair<QString, QString>>& rows)
  {
    // Every one of the kRows grid rows is written, so rows past the given pairs are emptied; three
    // pairs fill rows 0 to 2 and clear the rest. Each cell's item must already exist.
    for (int row = 0; row < CharacteristicEditor::kRows; ++row) {
      const bool filled = row < static_cast<int>(rows.size());
      form.StringGrid1->item(row, 0)->setText(filled ? rows[static_cast<std::size_t>(row)].first : QString());
      form.StringGrid1->item(row, 1)->setText(filled ? rows[static_cast<std::size_t>(row)].second : QString());
    }
  }

  // The record the form reads on construction and writes on OK; the tests compare it with a copy
  // to see whether anything was stored.
  TDeviceParams record;
  RecordingAnswerer answers;
};

} // namespace

TEST_F(KennlinieFormTest, ShowsTheStoredTableAndItsChart)
{
  TKennlinieForm form(record, TempUnit::Celsius, ',');
  // The default table is in Ohm; its first point, 18.5 Ohm at -200 °C, shows with the comma and
  // three decimals as 18,500.
  EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), "18,500");
  EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), "-200");
  EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(0)->text(), "Eingangswert [Ohm]");
  EXPECT_TRUE(form.RadioOhm->isChecked());
  EXPECT_EQ(form.Edit1->text(), "Pt100");
  EXPECT_EQ(form.ChartPoints().size(), 21);
  EXPECT_EQ(form.ChartPoints().front(), QPointF(18.5, -200));
}

TEST_F(KennlinieFormTest, OkStoresAValidTableWithoutTheInvalidRows)
{
  TKennlinieForm form(record, TempUnit::Celsius, ',');
  // Switching to mV first reloads the grid, so the rows typed next replace the mV table.
  form.RadioGroup1Click(1);
  form.RadioMv->setChecked(true);
  Type(form, {{"-10", "-50"}, {"9000", "0"}, {"20", "100"}, {"40", "200"}});
  EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), "-10,000"); // the cell check rewrote the number
  EXPECT_EQ(form.ChartPoints().size(), 4);
  form.ButtonOkClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(answers.Messages.isEmpty());
  // The 9000 mV row is dropped, leaving three points, hence KlCode 3; the stored point holds the
  // temperature in X and the input in Y, and the slot after the last point holds a value above
  // 1e36.
  EXPECT_EQ(record.KlSignal, 1);
  EXPECT_EQ(record.KlCode, 3);
  EXPECT_EQ(record.KlPunkte[0].X, -50);
  EXPECT_EQ(record.KlPunkte[1].X, 100); // row 2 (9000 mV) was removed
  EXPECT_FLOAT_EQ(record.KlPunkte[2].Y, 40.0F);
  EXPECT_GT(record.KlPunkte[3].Y, 1.0e36F);
}

TEST_F(KennlinieFormTest, ARefusedTableShowsTheMessageAndStoresNothing)
{
  const TDeviceParams before = record;
  TKennlinieForm form(record, TempUnit::Celsius, ',');
  // The first two inputs are both 10, so the inputs do not rise strictly and the whole table is
  // refused.
  Type(form, {{"10", "0"}, {"10", "50"}, {"20", "100"}}); // inputs must rise strictly
  form.ButtonOkClick();
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_EQ(answers.Messages[0], QString::fromStdString(Tr(CharacteristicEditor::kErrorText)));
  EXPECT_TRUE(answers.Messages[0].startsWith("Fehler in der eingegebenen Kennlinie!"));
  EXPECT_NE(form.result(), QDialog::Accepted);
  // The whole record is compared, not just the table, so a partly stored table would also fail
  // here.
  EXPECT_TRUE(record == before);
}

TEST_F(KennlinieFormTest, SwitchingTheSignalDropsUnsavedEdits)
{
  TKennlinieForm form(record, TempUnit::Celsius, ',');
  form.StringGrid1->item(0, 0)->setText("1");
  // Switching the signal reloads the stored table, so the typed "1" is gone and the stored first
  // input shows again.
  form.RadioGroup1Click(1);
  EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(0)->text(), "Eingangswert [mV]");
  EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), "18,500");
}

TEST_F(KennlinieFormTest, FahrenheitIsTypedAndShownInWholeDegrees)
{
  TKennlinieForm form(record, TempUnit::Fahrenheit, ',');
  form.StringGrid1->item(0, 1)->setText("100");
  EXPECT_EQ(form.StringGrid1->item(0, 1)->text(), "100"); // stored as 38 °C = 100.4 °F
  EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(1)->text(), "Temperatur [°F]");
}

TEST_F(KennlinieFormTest, AllRowsAndTheWholeTitlesAreShownInEveryLanguage)
{
  // Twelve forms in all, three languages by two units by two signals; the language is set before
  // each form is built so its titles are in that language.
  for (const char* language : {"de", "en", "fr"})
    for (const TempUnit unit : {TempUnit::Celsius, TempUnit::Fahrenheit})
      for (const int signal : {0, 1}) {
        AppLocalizer().SetLanguage(language);
        TKennlinieForm form(record, unit, ',');
        form.show();
        form.RadioGroup1Click(signal);
        QTableWidget& grid = *form.StringGrid1;
        // The last row's bottom edge is its position plus the height of row 0, which takes all
        // rows to be equally high.
        const int lastRowBottom = grid.rowViewportPosition(CharacteristicEditor::kRows - 1) + grid.rowHeight(0);
        EXPECT_LE(lastRowBottom, grid.viewport()->height()) << language << " signal " << signal;
        const QFontMetrics metrics(grid.horizontalHeader()->font());
        for (int column = 0; column < 2; ++column) {
          const QString title = grid.horizontalHeaderItem(column)->text();
          EXPECT_GT(grid.columnWidth(column), metrics.horizontalAdvance(title)) << language << " " << title.toStdString();
        }
        EXPECT_LE(grid.geometry().right(), form.width()) << language;
        EXPECT_LE(grid.geometry().bottom(), form.height()) << language;
      }
}

TEST_F(KennlinieFormTest, ChartTicksUseTheUsersDecimalMark)
{
  for (const char separator : {',', '.'}) {
    TKennlinieForm form(record, TempUnit::Celsius, separator);
    QChart* chart = form.Chart1->chart();
    EXPECT_TRUE(chart->localizeNumbers());
    EXPECT_EQ(chart->locale().decimalPoint(), QString(QChar::fromLatin1(separator)));
    // With 'g' and six digits, 1000.5 keeps its single decimal, so only the decimal mark differs
    // between the two cases.
    EXPECT_EQ(chart->locale().toString(1000.5, 'g', 6), separator == ',' ? "1000,5" : "1000.5");
  }
}
