#pragma once
// What the configuration protocol of one record says, independent of paper and PDF: the title, the
// settings rows, the pictures' data, the date, the footer, the characteristic page and the document
// info. The device windows and parmix-cli build it the same way from the record, so a window's
// export and the command line's PDF of the same record and language say the same.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "TempUnit.h"
#include "kv73000/DiagramGeometry.h"
#include "kv73000/DipBlocks.h"
#include "reports/ConfigurationOrigin.h"
#include "LocalDateTime.h"
#include "reports/ProtocolTable.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace parmix {

// When the protocol is made: its date on the signature line, with the time in the provenance.
using ProtocolDate = LocalDateTime;

// Everything the protocol takes from outside the record.
struct ProtocolSettings {
  std::string Language = "de";
  TempUnit Unit = TempUnit::Celsius;
  char DecimalSeparator = ',';
  std::string FileName;        // the current data-set file (window caption); empty for none
  bool DataChanged = false;    // the caption's " *"
  std::string CompanyText;     // footer line; empty: no footer
  std::string CompanyContacts; // up to 10 fields separated by "|", appended to the footer
  ProtocolDate Date;
  // Where the configuration came from: its serial number and firmware are printed, not those the
  // record holds for the attached device.
  ConfigurationOrigin Origin;
};

struct ProtocolDocumentInfo {
  std::string Author;  // "Parmix"
  std::string Creator; // "Parmix Version 3.4.0"
  std::string Title;   // the protocol title, and " - " + tag when there is a tag
  std::string Subject; // the device window's caption
};

// The second page of the universal transmitter with the editable characteristic: three columns.
struct CharacteristicPageContent {
  struct Row {
    std::string Label, Value, Temperature;
    bool operator==(const Row&) const = default;
  };
  std::string Title;     // rseingebbareke
  std::vector<Row> Rows; // 7 heading rows, then 21 point rows
};

struct ProtocolContent {
  DeviceKind Kind = DeviceKind::Universal;
  std::string Title;              // rskonfigurationsprotok
  std::vector<ProtocolRow> Rows;  // the settings table of the first page
  std::string PcNote;             // rsdieseeinstel; empty when the settings need no PC mode
  std::string DipCaption;         // rsdipschalter
  std::array<DipBlock, 2> DipBlocks{};
  DiagramGeometry Diagram;
  std::string WiringPicture;      // IDB_4POL ... (TerminalPainter)
  std::string Date;               // "07.03.2013"
  std::string SignatureCaption;   // rsdatumsignatur
  std::string Footer;             // empty: neither footer nor footer rule
  std::optional<CharacteristicPageContent> Characteristic; // sensor code 30 only
  ProtocolDocumentInfo Info;
  // On every page: where the configuration came from (a device read, with its serial number and
  // time, a file, or neither), the mode the settings are for (PC settings or DIP switches), and
  // when and by which program the protocol was made.
  std::vector<std::string> Provenance;
  std::string PageNumberPattern; // "Seite %s von %s"
};

// "Seite 1 von 2": the page's number (from 1) and the number of pages.
std::string PageNumberText(const ProtocolContent& content, std::size_t page, std::size_t pages);

// The protocol of the record as its device window shows it after loading it: the window's editor
// runs on a copy, so the record itself is not touched.
ProtocolContent BuildProtocolContent(const TDeviceParams& params, DeviceKind kind, const ProtocolSettings& settings);

// "%02d.%02d.%04d" of day, month and year.
std::string ProtocolDateText(const ProtocolDate& date);

// The local date and time now.
ProtocolDate Today();

// CompanyText, then ", " + each non-empty field of CompanyContacts (fields 1 to 10); empty without
// CompanyText.
std::string ProtocolFooter(const std::string& companyText, const std::string& companyContacts);

// The program's version as the document info names it.
inline constexpr const char* kProtocolProgramVersion = "3.4.0";

} // namespace parmix
