// The universal window's protocol and live entries on the emulated transmitter: the PDF export
// through the answered save dialog, printing and the preview through the answered print prompts,
// and diagnosis, simulation and teach-in opening their windows; a saved teach-in shows as the new
// measuring range.
#include "ModalWindow.h"
#include "PdfText.h"
#include "RecordingPrintAnswerer.h"
#include "WindowFixture.h"

#include "TFormDiag.h"
#include "TSimulationForm.h"
#include "TTeachInForm.h"
#include "device/TransmitterRegisters.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

using namespace parmix;

namespace {

class UniversalMenuEntriesTest : public test::UniversalWindowFixture {
protected:
  void Load()
  {
    form->DeviceLoadData();
    ASSERT_TRUE(RunTransfer());
  }
  void SetTag(const QString& tag)
  {
    form->EditMessStelle->setText(tag);
    form->EditMessStelleChange();
  }
  void SetLowByte(RegisterBlock block, std::uint8_t value)
  {
    auto& registers = device->registers();
    registers.set(block, static_cast<std::uint16_t>((registers.value(block) & 0xFF00) | value));
  }
  bool Closed(QDialog& window, int limitMs = 5000) { return clock.runUntil([&] { return !window.isVisible(); }, limitMs); }
};

QString FirstPageText(const QString& pdf) { return test::PageText(test::PdfWords(pdf), 0); }

} // namespace

// Every entry is there and enabled, "Druckvorschau ..." right after "Drucken ...".
TEST_F(UniversalMenuEntriesTest, ProtocolAndLiveEntriesAreEnabled)
{
  TKV73000Form& f = Open();
  for (QAction* entry : {f.MenuItem7, f.MenuItem8, f.MenuPreview, f.MenuDeviceDiag, f.MenuItem13}) {
    SCOPED_TRACE(entry->text().toStdString());
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_FALSE(entry->text().isEmpty());
  }
  const QList<QAction*> file = f.MenuItem1->actions();
  EXPECT_EQ(file.indexOf(f.MenuPreview), file.indexOf(f.MenuItem8) + 1);
  EXPECT_EQ(f.MenuPreview->text(), QStringLiteral("Druckvorsc&hau ..."));
  EXPECT_EQ(f.MenuItem8->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

// "Export als PDF" proposes a name from the tag and writes the protocol of what the window shows.
TEST_F(UniversalMenuEntriesTest, PdfExportWritesTheProtocolThroughTheSaveDialog)
{
  TKV73000Form& f = Open();
  SetTag(QStringLiteral("TT-4711"));
  f.SensorComboBox->setCurrentIndex(f.SensorComboBox->findText(QStringLiteral("Pt 1000")));
  const QString pdf = TempFile(QStringLiteral("protocol.pdf"));
  answers.FileAnswers << pdf;
  f.MenuItem7->trigger();

  ASSERT_EQ(answers.FileRequests.size(), 1);
  EXPECT_TRUE(answers.FileRequests.front().FileName.startsWith(QStringLiteral("TT-4711")));
  EXPECT_TRUE(answers.FileRequests.front().FileName.endsWith(QStringLiteral(".pdf")));
  EXPECT_TRUE(answers.Messages.isEmpty());
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString text = FirstPageText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Protokoll der Programmierung"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("TT-4711"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Pt 1000"))) << text.toStdString();
  // the dialog keeps the folder for the next export
  EXPECT_EQ(QFileInfo(host.SavePdfDialog().Folder).absoluteFilePath(), QFileInfo(pdf).absolutePath());
}

TEST_F(UniversalMenuEntriesTest, CancelledPdfDialogWritesNothing)
{
  TKV73000Form& f = Open();
  f.MenuItem7->trigger();
  EXPECT_EQ(answers.FileRequests.size(), 1);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_TRUE(answers.Messages.isEmpty());
}

struct PrintCase {
  const char* name;
  bool preview; // "Druckvorschau ..." instead of "Drucken ..."
  bool printerInstalled;
  bool accepted;
  int dialogs, previews;
  bool printed;
  bool message; // "no printer"
};

// "Drucken ..." asks for the printer and prints; "Druckvorschau ..." shows the pages; without a
// printer printing says so and the preview still works.
TEST_F(UniversalMenuEntriesTest, PrintAndPreviewGoThroughThePrintPrompts)
{
  const PrintCase cases[] = {
      {"print", false, true, true, 1, 0, true, false},
      {"print cancelled", false, true, false, 1, 0, false, false},
      {"print without a printer", false, false, true, 1, 0, true, false}, // printing to a file is a printer
      {"preview", true, true, true, 0, 1, true, false},
      {"preview without a printer", true, false, true, 0, 1, true, false},
  };
  TKV73000Form& f = Open();
  SetTag(QStringLiteral("PT-12"));
  int n = 0;
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString pdf = TempFile(QStringLiteral("paper%1.pdf").arg(++n));
    test::RecordingPrintAnswerer printer(pdf);
    printer.PrinterInstalled = c.printerInstalled;
    printer.PrintAccepted = c.accepted;
    answers.Messages.clear();
    (c.preview ? f.MenuPreview : f.MenuItem8)->trigger();
    EXPECT_EQ(printer.PrintDialogs, c.dialogs);
    EXPECT_EQ(printer.Previews, c.previews);
    EXPECT_EQ(answers.Messages.size(), c.message ? 1 : 0);
    ASSERT_EQ(QFileInfo::exists(pdf), c.printed);
    if (c.printed) {
      const QString text = FirstPageText(pdf);
      EXPECT_TRUE(text.contains(QStringLiteral("Protokoll der Programmierung"))) << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("PT-12"))) << text.toStdString();
    }
  }
}

// "Diagnose ..." opens the diagnosis window for the universal transmitter, which polls it.
TEST_F(UniversalMenuEntriesTest, DiagnosisPollsTheTransmitter)
{
  AttachDevice();
  TKV73000Form& f = Open();
  const bool seen = test::WhileModal<TFormDiag>([&] { f.MenuDeviceDiag->trigger(); }, [&](TFormDiag& diag) {
    EXPECT_EQ(diag.HelpFolder, QStringLiteral("kv73000"));
    EXPECT_TRUE(clock.runUntil([&] { return !diag.Samples().empty(); }, 3000));
    diag.Button1Click();
    EXPECT_TRUE(Closed(diag));
  });
  EXPECT_TRUE(seen);
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('|').toStdString();
}

// "Simulation ..." opens the simulation window, which reads the device's simulation state.
TEST_F(UniversalMenuEntriesTest, SimulationReadsTheTransmittersState)
{
  AttachDevice();
  TKV73000Form& f = Open();
  const bool seen = test::WhileModal<TSimulationForm>([&] { f.MenuItem13->trigger(); }, [&](TSimulationForm& sim) {
    EXPECT_TRUE(clock.runUntil([&] { return sim.State().DeviceMode.has_value(); }, 3000));
    sim.ButtonCloseClick();
    EXPECT_TRUE(Closed(sim));
  });
  EXPECT_TRUE(seen);
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('|').toStdString();
}

// The teach-in button of a potentiometer opens teach-in; the saved end points are the window's new
// measuring range.
TEST_F(UniversalMenuEntriesTest, TeachInStoresTheRangeTheWindowThenShows)
{
  emulator::EmulatorOptions options;
  options.live = false; // the drag pointers stay as set here
  AttachDevice(options);
  SetLowByte(kPcSettings.sensor, 8); // potentiometer
  device->registers().setSingle(kTeachInFirstEnd, 12.5F);
  device->registers().setSingle(kTeachInSecondEnd, 87.5F);
  TKV73000Form& f = Open();
  Load();
  ASSERT_EQ(f.SensorComboBox->currentText(), QStringLiteral("Potentiometer"));
  ASSERT_TRUE(f.TeachInBitBtn->isVisibleTo(&f));
  ASSERT_TRUE(f.TeachInBitBtn->isEnabled());

  const bool seen = test::WhileModal<TTeachInForm>([&] { f.TeachInBitBtn->click(); }, [&](TTeachInForm& teach) {
    EXPECT_EQ(teach.Label1->text(), QStringLiteral("Potentiometer"));
    ASSERT_TRUE(clock.runUntil([&] { return teach.State().EndPointsRead; }, 4000));
    ASSERT_TRUE(clock.runUntil([&] { return teach.Button1->isEnabled(); }, 2000));
    teach.Button1->click();
    EXPECT_TRUE(Closed(teach));
  });
  EXPECT_TRUE(seen);
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('|').toStdString();
  EXPECT_NEAR(state.DevParams.MbAnfang, 12.5F, 0.05F);
  EXPECT_NEAR(state.DevParams.MbEnde, 87.5F, 0.05F);
  EXPECT_DOUBLE_EQ(f.AnfangFloatSpinEdit->value(), 12.5);
  EXPECT_DOUBLE_EQ(f.EndFloatSpinEdit->value(), 87.5);
  EXPECT_TRUE(state.DataChanged); // the record differs from its file now
}

// A device on its DIP switches is refused before any teach-in command; the window keeps its range.
TEST_F(UniversalMenuEntriesTest, TeachInRefusesADeviceOnItsDipSwitches)
{
  emulator::EmulatorOptions options;
  options.pcMode = false;
  AttachDevice(options);
  TKV73000Form& f = Open();
  f.SensorComboBox->setCurrentIndex(f.SensorComboBox->findText(QStringLiteral("Potentiometer")));
  ASSERT_TRUE(f.TeachInBitBtn->isVisibleTo(&f));
  const TDeviceParams before = state.DevParams;
  const bool seen = test::WhileModal<TTeachInForm>([&] { f.TeachInBitBtn->click(); },
                                                   [&](TTeachInForm& teach) { EXPECT_TRUE(Closed(teach)); });
  EXPECT_TRUE(seen);
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(answers.Messages.front().startsWith(QStringLiteral("Fehler:\nGer\u00e4t ist nicht im PC-Mode"))) << answers.Messages.front().toStdString();
  EXPECT_FALSE(device->registers().written(kTeachInCommand.first));
  EXPECT_EQ(state.DevParams.MbAnfang, before.MbAnfang);
  EXPECT_EQ(state.DevParams.MbEnde, before.MbEnde);
}

// For a person to look at: the window with its "Datei" and "Gerät" menus open, in each language.
TEST_F(UniversalMenuEntriesTest, ScreenshotsWithTheMenusOpen)
{
  TKV73000Form& f = Open();
  f.show();
  for (const char* language : {"de", "en", "fr"}) {
    SetLanguage(QString::fromLatin1(language));
    f.ApplyLanguage();
    for (QMenu* menu : {f.MenuItem1, f.MenuGeraet}) {
      const QPoint at = f.MainMenu1->actionGeometry(menu->menuAction()).bottomLeft();
      menu->popup(f.MainMenu1->mapToGlobal(at));
      QCoreApplication::processEvents();
      QPixmap picture = f.grab();
      {
        QPainter painter(&picture);
        painter.drawPixmap(f.mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
      }
      menu->hide();
      const QString name = QStringLiteral("menu-%1-%2").arg(menu == f.MenuItem1 ? QStringLiteral("file") : QStringLiteral("device"),
                                                                QString::fromLatin1(language));
      EXPECT_TRUE(picture.save(test::ScreenshotPath(name)));
    }
  }
  f.hide();
}
