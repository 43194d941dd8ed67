/*
 * Carries out a device window's protocol commands. PDF export asks for a file name through the
 * shared PDF dialog request and writes the file. Printing and preview set up a high-resolution A4
 * portrait printer and hand it to PrintProtocol. Printer questions go through PrintPrompts, so
 * tests can answer them. A print that cannot start is reported through PrintStartFailure, which
 * names the output file and the system's reason, or else the printer.
 */
#include "ProtocolCommands.h"

#include "FilePaths.h"
#include "dataset/DataSetName.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "PrintPrompts.h"
#include "ProtocolPdf.h"
#include "ProtocolPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

namespace parmix {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The data-set name proposal with ".pdf": tag, type number and date.
QString ProposedPdfName(const std::string& tag, DeviceKind kind)
{
  // A proposal ending in ".dat" loses those four characters before ".pdf" is added, so "x.dat"
  // becomes "x.pdf"; any other proposal keeps its whole text.
  QString name = Q(ProposedDataSetName(tag, kind));
  if (name.endsWith(QStringLiteral(".dat")))
    name.chop(4);
  return name + QStringLiteral(".pdf");
}

void PreparePrinter(QPrinter& printer)
{
  printer.setDocName(QGuiApplication::applicationDisplayName());
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
}

// Why the printer would not start: a file it prints to that cannot be written names the system's
// reason; a printer that refuses the job says so.
QString PrintStartFailure(const QPrinter& printer)
{
  const QString file = printer.outputFileName();
  if (!file.isEmpty()) {
    // The probe opens in append mode so an existing file keeps its content; a file that only the
    // probe created is removed again.
    const bool existed = QFileInfo::exists(file);
    QFile probe(file);
    const bool writable = probe.open(QIODevice::WriteOnly | QIODevice::Append);
    const QString reason = probe.errorString();
    probe.close();
    if (writable && !existed)
      QFile::remove(file);
    // When the file did open, the system gave no reason, so the general printer-error text is used
    // in its place.
    return Q(FormatText(Tr(rs::protocol::rsdrucknichtgestartet),
                        {QDir::toNativeSeparators(file).toStdString(),
                         (writable ? Q(Tr(rs::protocol::rsdruckerfehler)) : reason).toStdString()}));
  }
  return Q(FormatText(Tr(rs::protocol::rsdrucknichtgestartet),
                      {printer.printerName().toStdString(), Tr(rs::protocol::rsdruckerfehler)}));
}

void PrintOrSayWhy(QWidget* window, QPrinter& printer, const ProtocolContent& content)
{
  if (!PrintProtocol(printer, content))
    ShowMessage(window, PrintStartFailure(printer));
}

} // namespace

ProtocolSettings ProtocolSettingsOf(const DeviceEditorSettings& editor, bool dataChanged, const QString& companyContacts,
                                    const ConfigurationOrigin& origin)
{
  ProtocolSettings s;
  s.Language = editor.Language;
  s.Unit = editor.Unit;
  s.DecimalSeparator = editor.DecimalSeparator;
  s.FileName = editor.FileName;
  s.DataChanged = dataChanged;
  s.CompanyText = editor.CompanyText;
  s.CompanyContacts = companyContacts.toStdString();
  s.Date = Today();
  s.Origin = origin;
  return s;
}

QString ExportProtocolPdf(QWidget* window, FileDialogRequest& pdfDialog, const ProtocolContent& content,
                          const std::string& tag, DeviceKind kind)
{
  // The copy gets the PDF filter, suffix, start folder and proposed name; the caller's request
  // changes only after a name is chosen, so cancelling leaves its folder as it was.
  FileDialogRequest request = pdfDialog;
  request.Filter = QString::fromStdString(Tr(rs::main::rssavepdfdialogfilter));
  request.DefaultSuffix = QStringLiteral("pdf");
  request.Folder = StartFolderOf(pdfDialog.Folder);
  request.FileName = ProposedPdfName(tag, kind);
  const QString chosen = AskSaveFileName(window, request);
  if (chosen.isEmpty())
    return {};
  const QFileInfo file(chosen);
  pdfDialog.Folder = QDir::toNativeSeparators(file.absolutePath());
  pdfDialog.FileName = file.fileName();
  // An empty reason means the file was written; otherwise the message names the path and the
  // chosen name is not returned.
  const QString reason = WriteProtocolPdf(chosen, content);
  if (!reason.isEmpty()) {
    ShowMessage(window, Q(FormatText(Tr(rs::protocol::rspdfnichtgeschrieben),
                                     {QDir::toNativeSeparators(chosen).toStdString(), reason.toStdString()})));
    return {};
  }
  return chosen;
}

// The dialog opens also where no printer is set up: printing to a file is a printer too.
void PrintProtocolWithDialog(QWidget* window, const ProtocolContent& content)
{
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer);
  if (!AskPrinter(window, printer))
    return;
  PrintOrSayWhy(window, printer, content);
}

void PreviewProtocol(QWidget* window, const ProtocolContent& content)
{
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer);
  // Each page request from the preview, including a print started from it, goes through
  // PrintOrSayWhy, so a start that fails there is reported too.
  ShowPrintPreview(window, printer, [window, &content](QPrinter* target) { PrintOrSayWhy(window, *target, content); });
}

} // namespace parmix
