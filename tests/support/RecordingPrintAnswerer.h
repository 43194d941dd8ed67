#pragma once
// Answers the print dialog and the print preview without a display: the chosen "printer" writes a
// PDF file, so a test reads what would have gone to paper.
#include "PrintPrompts.h"

#include <QPrinter>
#include <QString>

#include <functional>
#include <utility>

namespace parmix::test {

class RecordingPrintAnswerer : public PrintAnswerer {
public:
  explicit RecordingPrintAnswerer(QString outputPdf) : output_(std::move(outputPdf)) { SetPrintAnswerer(this); }
  ~RecordingPrintAnswerer() override { SetPrintAnswerer(nullptr); }
  RecordingPrintAnswerer(const RecordingPrintAnswerer&) = delete;
  RecordingPrintAnswerer& operator=(const RecordingPrintAnswerer&) = delete;

  bool PrinterInstalled = true;
  bool PrintAccepted = true;
  int PrintDialogs = 0;
  int Previews = 0;

  bool hasPrinter() override { return PrinterInstalled; }
  bool printDialog(QPrinter& printer) override
  {
    ++PrintDialogs;
    ToFile(printer);
    return PrintAccepted;
  }
  void preview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override
  {
    ++Previews;
    ToFile(printer);
    paint(&printer);
  }

private:
  void ToFile(QPrinter& printer) const
  {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output_);
  }

  QString output_;
};

} // namespace parmix::test
