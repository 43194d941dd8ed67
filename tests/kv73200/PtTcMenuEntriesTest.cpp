// The Pt/thermocouple window's protocol and live entries, for both kinds, on the emulated
// transmitter: the PDF export through the answered save dialog, printing and the preview through
// the answered print prompts, and diagnosis and simulation opening their windows for the kind.
#include "ModalWindow.h"
#include "PdfText.h"
#include "PtTcWindowFixture.h"
#include "RecordingPrintAnswerer.h"

#include "TFormDiag.h"
#include "TSimulationForm.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

using namespace parmix;

namespace {

class PtTcMenuEntriesTest : public ::testing::TestWithParam<DeviceKind>, public test::PtTcWindowFixture {
protected:
  DeviceKind Kind() const { return GetParam(); }
  TPtTcForm& Open() { return PtTcWindowFixture::Open(Kind()); }
  void SetTag(const QString& tag)
  {
    form->EditMessStelle->setText(tag);
    form->EditMessStelleChange();
  }
  bool Closed(QDialog& window) { return clock.runUntil([&] { return !window.isVisible(); }, 5000); }
  QString HelpFolder() const { return Kind() == DeviceKind::Pt ? QStringLiteral("kv73200") : QStringLiteral("kv73800"); }
};

QString FirstPageText(const QString& pdf) { return test::PageText(test::PdfWords(pdf), 0); }

} // namespace

// Every entry is there and enabled, "Druckvorschau ..." right after "Drucken ...".
TEST_P(PtTcMenuEntriesTest, ProtocolAndLiveEntriesAreEnabled)
{
  TPtTcForm& f = Open();
  for (QAction* entry : {f.MenuItem7, f.MenuItem8, f.MenuPreview, f.MenuDeviceDiag, f.MenuItem13}) {
    SCOPED_TRACE(entry->text().toStdString());
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_FALSE(entry->text().isEmpty());
  }
  const QList<QAction*> file = f.MenuItem1->actions();
  EXPECT_EQ(file.indexOf(f.MenuPreview), file.indexOf(f.MenuItem8) + 1);
  EXPECT_EQ(f.MenuPreview->text(), QStringLiteral("Druckvorsc&hau ..."));
}

// "Export als PDF" proposes a name from the tag and writes the protocol of the kind.
TEST_P(PtTcMenuEntriesTest, PdfExportWritesTheProtocolThroughTheSaveDialog)
{
  TPtTcForm& f = Open();
  SetTag(QStringLiteral("TI-815"));
  const QString pdf = TempFile(QStringLiteral("protocol.pdf"));
  answers.FileAnswers << pdf;
  f.MenuItem7->trigger();

  ASSERT_EQ(answers.FileRequests.size(), 1);
  const QString proposed = answers.FileRequests.front().FileName;
  EXPECT_TRUE(proposed.startsWith(QStringLiteral("TI-815"))) << proposed.toStdString();
  EXPECT_TRUE(proposed.contains(Kind() == DeviceKind::Pt ? QStringLiteral("73200") : QStringLiteral("73800"))) << proposed.toStdString();
  EXPECT_TRUE(answers.Messages.isEmpty());
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString text = FirstPageText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Protokoll der Programmierung"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("TI-815"))) << text.toStdString();
}

// "Drucken ..." asks for the printer and prints; "Druckvorschau ..." shows the same pages.
TEST_P(PtTcMenuEntriesTest, PrintAndPreviewGoThroughThePrintPrompts)
{
  TPtTcForm& f = Open();
  SetTag(QStringLiteral("TI-816"));
  for (QAction* entry : {f.MenuItem8, f.MenuPreview}) {
    SCOPED_TRACE(entry->text().toStdString());
    const QString pdf = TempFile(entry == f.MenuItem8 ? QStringLiteral("print.pdf") : QStringLiteral("preview.pdf"));
    test::RecordingPrintAnswerer printer(pdf);
    entry->trigger();
    EXPECT_EQ(printer.PrintDialogs, entry == f.MenuItem8 ? 1 : 0);
    EXPECT_EQ(printer.Previews, entry == f.MenuPreview ? 1 : 0);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = FirstPageText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Protokoll der Programmierung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TI-816"))) << text.toStdString();
  }
  EXPECT_TRUE(answers.Messages.isEmpty());
}

struct DiagnosisCase {
  const char* name;
  bool sameKind;  // the attached transmitter is of the window's kind; else a universal one
  bool polls;
};

// "Diagnose ..." opens the diagnosis window for the window's kind: it polls a transmitter of that
// kind and refuses a universal one.
TEST_P(PtTcMenuEntriesTest, DiagnosisIsForTheWindowsKind)
{
  const DiagnosisCase cases[] = {
      {"same kind", true, true},
      {"universal transmitter", false, false},
  };
  for (const DiagnosisCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.Link.master().ClosePort();
    AttachDevice(c.sameKind ? Kind() : DeviceKind::Universal);
    TPtTcForm& f = Open();
    answers.Messages.clear();
    const bool seen = test::WhileModal<TFormDiag>([&] { f.MenuDeviceDiag->trigger(); }, [&](TFormDiag& diag) {
      EXPECT_EQ(diag.HelpFolder, HelpFolder());
      if (c.polls) {
        EXPECT_TRUE(clock.runUntil([&] { return !diag.Samples().empty(); }, 3000));
        diag.Button1Click();
      }
      EXPECT_TRUE(Closed(diag));
    });
    EXPECT_TRUE(seen);
    if (c.polls) {
      EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('|').toStdString();
    } else {
      ASSERT_EQ(answers.Messages.size(), 1);
      EXPECT_EQ(answers.Messages.front(), QStringLiteral("Diagnose unzulässig"));
    }
  }
}

// "Simulation" opens the simulation window, which reads the transmitter's simulation state.
TEST_P(PtTcMenuEntriesTest, SimulationReadsTheTransmittersState)
{
  AttachDevice(Kind());
  TPtTcForm& f = Open();
  const bool seen = test::WhileModal<TSimulationForm>([&] { f.MenuItem13->trigger(); }, [&](TSimulationForm& sim) {
    EXPECT_EQ(sim.HelpFolder, HelpFolder());
    EXPECT_TRUE(clock.runUntil([&] { return sim.State().DeviceMode.has_value(); }, 3000));
    sim.ButtonCloseClick();
    EXPECT_TRUE(Closed(sim));
  });
  EXPECT_TRUE(seen);
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PtTcMenuEntriesTest, ::testing::Values(DeviceKind::Pt, DeviceKind::Thermocouple),
                         parmix::test::KindName);
