#pragma once
// The print dialog and the print preview, beside the message boxes and file dialogs of
// UserPrompts.h: windows call these; tests install a PrintAnswerer that answers without a display.
#include <functional>

class QPrinter;
class QWidget;

namespace parmix {

class PrintAnswerer {
public:
  virtual ~PrintAnswerer() = default;
  virtual bool hasPrinter() = 0;
  virtual bool printDialog(QPrinter& printer) = 0; // false: cancelled
  virtual void preview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
};

// Installs an answerer (nullptr restores the real dialogs). The caller keeps ownership.
void SetPrintAnswerer(PrintAnswerer* answerer);

// Whether the system has a printer to print on.
bool HasPrinter();
// The system's print dialog for the printer; false when cancelled.
bool AskPrinter(QWidget* parent, QPrinter& printer);
// The print preview; paint draws the pages on the printer it is given (also when printing from it).
void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint);

} // namespace parmix
