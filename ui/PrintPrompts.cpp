/*
 * Sends each print question either to an installed PrintAnswerer or to Qt's own print dialogs. A
 * single file-scope pointer, set by SetPrintAnswerer, decides which one answers every call.
 */
#include "PrintPrompts.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

namespace parmix {
namespace {
PrintAnswerer* g_answerer = nullptr;
}

void SetPrintAnswerer(PrintAnswerer* answerer) { g_answerer = answerer; }

bool HasPrinter()
{
  if (g_answerer != nullptr)
    return g_answerer->hasPrinter();
  // With no answerer, any printer name the system lists counts, and an empty list means no
  // printer.
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool AskPrinter(QWidget* parent, QPrinter& printer)
{
  if (g_answerer != nullptr)
    return g_answerer->printDialog(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint)
{
  if (g_answerer != nullptr) {
    g_answerer->preview(printer, paint);
    return;
  }
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(p); });
  dialog.exec();
}

} // namespace parmix
