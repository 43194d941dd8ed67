// The commissioning list as the technician meets it: a sheet loaded through the file dialog, a
// refused line that shows why and cannot be written, a good line written into the emulated device
// through the transfer window, read back and recorded, and the line's state read again from the
// record by a window opened later.
#include "CommissioningRecorder.h"
#include "DeviceWindowFixture.h"
#include "HelpSystem.h"
#include "Mnemonics.h"
#include "ModalWindow.h"
#include "TCommissioningListForm.h"
#include "UserInput.h"
#include "device/TransmitterRegisters.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace parmix {
namespace {

constexpr char kSheet[] = "Messstelle;Typ;Sensor;Anschluss;Anfang;Ende;Ausgang;Kennlinie;Fehlerverhalten\n"
                          "TT 101;73000;Pt 1000;2-Leiter;-50;150,5;0 ... 10 V;fallend;1\n"
                          "TT 102;73000;Pt 100;4-Leiter;0;9999;4 ... 20 mA;steigend;0\n";

class CommissioningListFormTest : public ::testing::Test, public test::DeviceWindowFixture {
protected:
  CommissioningListFormTest()
  {
    sheet_ = TempFile(QStringLiteral("plant.csv"));
    QFile file(sheet_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSheet);
    db_ = TempFile(QStringLiteral("record.sqlite"));
    location_.Path = db_;
    host.show();
  }

  // Opens the window over the host as the selection window opens it and acts.
  void WithList(const QString& databaseText, const std::function<void(TCommissioningListForm&)>& act)
  {
    EXPECT_TRUE(test::WhileModal<TCommissioningListForm>([&] { OpenCommissioningList(&host, state, databaseText); }, act));
  }
  // The same after loading the sheet through the file dialog.
  void WithLoadedList(const QString& databaseText, const std::function<void(TCommissioningListForm&)>& act)
  {
    WithList(databaseText, [&](TCommissioningListForm& w) {
      answers.FileAnswers << sheet_;
      test::Click(w.ButtonLoad);
      ASSERT_EQ(w.LineTable->rowCount(), 2);
      act(w);
    });
  }
  // The text in a row under the column headed so.
  static QString Cell(const TCommissioningListForm& w, int row, const char* header)
  {
    for (int column = 0; column < w.LineTable->columnCount(); ++column)
      if (w.LineTable->horizontalHeaderItem(column)->text() == QString::fromUtf8(header))
        return w.LineTable->item(row, column)->text();
    ADD_FAILURE() << "no column " << header;
    return {};
  }
  static void ClickRow(TCommissioningListForm& w, int row)
  {
    const QModelIndex index = w.LineTable->model()->index(row, 0);
    test::Click(w.LineTable->viewport(), w.LineTable->visualRect(index).center());
  }

  QString sheet_;
  QString db_;
  DatabaseLocation location_;
};

TEST_F(CommissioningListFormTest, RefusedLineShowsWhyAndCannotBeWritten)
{
  WithLoadedList(db_, [&](TCommissioningListForm& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inbetriebnahme-Liste"));
    QUrl help;
    SetHelpOpener([&help](const QUrl& page) {
      help = page;
      return true;
    });
    test::Key(&w, Qt::Key_F1);
    SetHelpOpener({});
    EXPECT_TRUE(help.path().endsWith(QStringLiteral("/de/common/commissioning.html"))) << help.toString().toStdString();
    EXPECT_TRUE(test::MnemonicFaults(w).isEmpty()) << test::MnemonicFaults(w).join(' ').toStdString();
    EXPECT_EQ(Cell(w, 0, "Messstelle"), QStringLiteral("TT 101"));
    EXPECT_EQ(Cell(w, 0, "Typ"), QStringLiteral("KV 73000"));
    EXPECT_EQ(Cell(w, 0, "Sensor und Messbereich"), QStringLiteral("Pt 1000, -50 ... 150,5 °C"));
    EXPECT_EQ(Cell(w, 0, "Prüfung"), QStringLiteral("in Ordnung"));
    EXPECT_EQ(Cell(w, 0, "Zustand"), QStringLiteral("offen"));
    EXPECT_TRUE(Cell(w, 1, "Prüfung").startsWith(QStringLiteral("Zeile 3, Spalte \"Ende\""))) << Cell(w, 1, "Prüfung").toStdString();
    EXPECT_EQ(Cell(w, 1, "Zustand"), QStringLiteral("abgelehnt"));
    EXPECT_TRUE(w.ButtonWrite->isEnabled());
    EXPECT_FALSE(w.ButtonBack->isEnabled());

    ClickRow(w, 1);
    EXPECT_FALSE(w.ButtonWrite->isEnabled());
    EXPECT_TRUE(w.StatusLabel->text().contains(QStringLiteral("Zeile 3, Spalte \"Ende\""))) << w.StatusLabel->text().toStdString();
    // skipped, then back to it
    test::Click(w.ButtonSkip);
    EXPECT_EQ(Cell(w, 1, "Zustand"), QStringLiteral("übersprungen"));
    EXPECT_EQ(w.StatusLabel->text(), QStringLiteral("Alle Zeilen sind bearbeitet."));
    EXPECT_FALSE(w.ButtonWrite->isEnabled());
    test::Click(w.ButtonBack);
    EXPECT_EQ(w.LineTable->currentRow(), 1);
    test::Click(w.ButtonBack);
    EXPECT_EQ(w.LineTable->currentRow(), 0);
    EXPECT_TRUE(w.ButtonWrite->isEnabled());
  });
}

TEST_F(CommissioningListFormTest, WrittenLineIsVerifiedRecordedAndShownAgainLater)
{
  emulator::EmulatorOptions options;
  options.serial = 7001;
  emulator::EmulatedPort& transmitter = AttachDevice(DeviceKind::Universal, options);
  CommissioningRecorder recorder(location_, TempFile(QStringLiteral("queue")).toStdString());
  state.Recorder = [&recorder] { return &recorder; };
  const SheetPoint wanted = ParseCommissioningSheet(kSheet).Points.front();

  WithLoadedList(QString(), [&](TCommissioningListForm& w) {
    test::Click(w.ButtonWrite);
    ASSERT_TRUE(popup->isVisible());
    test::Click(popup->Button2); // "starten"
    ASSERT_TRUE(clock.runUntil([&] { return !w.Transfer().Running(); }, 20000));
    emulator::RegisterMap& r = transmitter.registers();
    EXPECT_EQ(r.value(kPcSettings.sensor) & 0xFF, wanted.Params.Sensor);
    EXPECT_EQ(r.single(kPcSettings.rangeBegin), -50.0F);
    EXPECT_EQ(r.single(kPcSettings.rangeEnd), 150.5F);
    EXPECT_EQ(Cell(w, 0, "Zustand"), QStringLiteral("geprüft"));
    EXPECT_EQ(Cell(w, 0, "Seriennummer"), QStringLiteral("7001"));
    EXPECT_EQ(w.LineTable->currentRow(), 1); // on to the next line
    EXPECT_TRUE(w.ButtonBack->isEnabled());
  });
  std::string message;
  const auto entries = recorder.Store()->List(&message);
  ASSERT_TRUE(entries) << message;
  ASSERT_EQ(entries->size(), 1U);
  EXPECT_EQ(entries->front().Tag, "TT 101");
  EXPECT_TRUE(entries->front().Succeeded);

  // A window opened later, on the database alone, comes back with the sheet and reads the state
  // from the record, at the line where the work stopped.
  state.Recorder = {};
  WithList(db_, [&](TCommissioningListForm& w) {
    ASSERT_EQ(w.LineTable->rowCount(), 2);
    EXPECT_EQ(w.FileLabel->text(), QStringLiteral("plant.csv"));
    EXPECT_EQ(w.StatusLabel->text(), QStringLiteral("Alle Zeilen sind bearbeitet.")); // no line is open
    EXPECT_EQ(Cell(w, 0, "Zustand"), QStringLiteral("geprüft"));
    EXPECT_EQ(Cell(w, 0, "Seriennummer"), QStringLiteral("7001"));
    EXPECT_EQ(Cell(w, 1, "Zustand"), QStringLiteral("abgelehnt"));
  });
}

} // namespace
} // namespace parmix
