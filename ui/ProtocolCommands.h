#pragma once
// The device windows' protocol commands: "Export als PDF" (MenuItem7Click), "Drucken ..."
// (MenuItem8Click) and the print preview. A window builds the content from its record and calls one
// of these; questions and messages go through UserPrompts and PrintPrompts.
//
//   void TKV73000Form::MenuItem7Click() { ExportProtocolPdf(this, host_.SavePdfDialog(), Protocol()); }
#include "DeviceEditorSettings.h"
#include "UserPrompts.h"
#include "ProtocolContent.h"

#include <QString>

class QWidget;

namespace parmix {

// The protocol settings of a window: its editor's language, unit, separator, file and company, the
// data-changed mark of its caption, the company's contacts, today's date and where the shown
// configuration came from (the device read or the file opened last: OriginOfDeviceRead,
// OriginOfFile), whose serial number and firmware the protocol prints.
ProtocolSettings ProtocolSettingsOf(const DeviceEditorSettings& editor, bool dataChanged, const QString& companyContacts,
                                    const ConfigurationOrigin& origin = {});

// Asks for the file (the selection window's PDF dialog: its folder, and a name proposed from the tag)
// and writes it. The dialog keeps the chosen folder. A file that cannot be written is reported with
// its path and the reason; nothing is left behind. Returns the file written, empty otherwise.
QString ExportProtocolPdf(QWidget* window, FileDialogRequest& pdfDialog, const ProtocolContent& content,
                          const std::string& tag, DeviceKind kind);

// The print dialog, also with no printer set up (it offers printing to a file), then the protocol on
// the chosen printer; a print that cannot start says why.
void PrintProtocolWithDialog(QWidget* window, const ProtocolContent& content);

// The protocol in the print preview, from which it can be printed too (a print that cannot start
// says why).
void PreviewProtocol(QWidget* window, const ProtocolContent& content);

} // namespace parmix
