// "Drucken ..." as a window runs it: the print dialog opens also where no printer is set up (the
// dialog prints to a file), and a print that cannot start says why.
#include "ProtocolCommands.h"
#include "PdfText.h"
#include "PrintPrompts.h"
#include "ProtocolFixture.h"
#include "RecordingAnswerer.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace parmix::test {
namespace {

// The dialog's choice: print into the file output.
class FilePrinterAnswerer : public PrintAnswerer {
public:
  explicit FilePrinterAnswerer(QString output) : output_(std::move(output)) { SetPrintAnswerer(this); }
  ~FilePrinterAnswerer() override { SetPrintAnswerer(nullptr); }
  int Dialogs = 0;
  bool hasPrinter() override { return false; } // no printer set up on this system
  bool printDialog(QPrinter& printer) override
  {
    ++Dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output_);
    return true;
  }
  void preview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override
  {
    printDialog(printer);
    paint(&printer);
  }

private:
  QString output_;
};

class ProtocolPrintCommand : public ::testing::Test {
protected:
  void SetUp() override { SetPromptAnswerer(&answers_); }
  void TearDown() override { SetPromptAnswerer(nullptr); }
  RecordingAnswerer answers_;
  QWidget window_;
  QTemporaryDir dir_;
};

TEST_F(ProtocolPrintCommand, PrintsWithoutAPrinterSetUp)
{
  for (const bool preview : {false, true}) {
    const QString pdf = dir_.filePath(preview ? "preview.pdf" : "print.pdf");
    FilePrinterAnswerer printer(pdf);
    const ProtocolContent content = BuildProtocolContent(UniversalRecord(), DeviceKind::Universal, Settings());
    preview ? PreviewProtocol(&window_, content) : PrintProtocolWithDialog(&window_, content);
    EXPECT_EQ(printer.Dialogs, 1);
    EXPECT_TRUE(answers_.Messages.isEmpty()) << answers_.Messages.join('|').toStdString();
    EXPECT_TRUE(PageText(PdfWords(pdf), 0).contains("TT-101")) << preview;
  }
}

TEST_F(ProtocolPrintCommand, APrintThatCannotStartSaysWhy)
{
  const QString pdf = dir_.filePath("missing/print.pdf");
  FilePrinterAnswerer printer(pdf);
  PrintProtocolWithDialog(&window_, BuildProtocolContent(UniversalRecord(), DeviceKind::Universal, Settings()));
  ASSERT_EQ(answers_.Messages.size(), 1);
  const QString message = answers_.Messages.front();
  EXPECT_TRUE(message.startsWith("Der Druck auf")) << message.toStdString();
  EXPECT_TRUE(message.contains("missing")) << "names the file: " << message.toStdString();
  EXPECT_FALSE(message.endsWith(": ")) << "and the reason: " << message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
} // namespace parmix::test
