#pragma once
// The Pt transmitter (KV 73200) and the thermocouple transmitter (KV 73800) share one configuration
// window. Everything in which the two differ is data, gathered here per kind: the device kind (which
// names the catalogue, the connection or compensation list and the DIP column to the core), the
// unit whose texts the window shows, the wiring pictures, the help folder and the design captions.
// The editor (PtTcEditor) and the window take one of these two and contain no "if Pt" themselves.
#include "DeviceKind.h"
#include "i18n/ResourceString.h"
#include "kv73000/TerminalView.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace parmix {

// The texts of the window's unit ("kv73200" or "kv73800"); both units use the same identifiers.
struct PtTcTexts {
  ResourceString rsmessstellennummer, rssensortyp, rsmessbereich, rsbis, rsminspanne50c;
  ResourceString rsausgang, rskennlinie, rssteigend, rsfallend, rsbeifehler;
  ResourceString rsdateioeffnen, rsdatensatzspeichern, rsausdemgeraetladen, rsimgeraetspeichern;
  ResourceString rsdatei, rsoeffnen, rsspeichern, rsspeichernunter, rsexportalspdf, rsdrucken, rszurueck;
  ResourceString rsgeraet, rsdiagnose, rssimulation, rseinstellungen, rsdeutsch, rsenglish;
  ResourceString rshilfe, rshilfethemen, rszurwebsite, rsueberparmix;
  ResourceString rstemp, rscausgang;
  ResourceString rsmoechtensieihredaten, rsmoechtensiediedatenz, rsja, rsnein, rsabbrechen;
  ResourceString rsgertedatenlesen, rseinstellungenindasge, rsdiedipschalt;
  ResourceString rsfehlerbeimlesenderda, rsdateifehlerhaft, rsdatensatzversionwird, rsdatensatzpasstnichtz,
      rsfehlerbeimschreibend;
  ResourceString ConnectionLabel; // Label3: rsanschluss (Pt) or rskompensation (thermocouple)
  TerminalNames Terminals;        // hints of the device picture's terminals
};

struct PtTcKind {
  DeviceKind Kind;                // DeviceKind::Pt or DeviceKind::Thermocouple
  std::string_view UnitName;      // "kv73200": translation unit, help folder, diagnosis and simulation
  std::string_view ClassName;     // "TKV73200Form"
  std::string_view DesignHeading; // Label1 before the first translation
  // ImageAnschaltung by position in the connection list.
  std::span<const std::string_view> WiringPictures;
  int BisLabelLeft;               // Label137: the thermocouple window has it 4 pixels further right
  PtTcTexts Texts;
};

const PtTcKind& PtWindowKind();
const PtTcKind& TcWindowKind();
// The window data of DeviceKind::Pt or DeviceKind::Thermocouple; nullptr for the universal kind.
const PtTcKind* PtTcKindOf(DeviceKind kind);

// "HTML/" + the unit name + "/" + file: the help keyword of a control, e.g.
// "HTML/kv73800/output.html". The same folder for every control of the window.
std::string HelpKeyword(const PtTcKind& kind, std::string_view file);

// The help file of each control that has one, by the control's name; the same for both kinds.
struct ControlHelp {
  std::string_view Control;
  std::string_view File;
};
std::span<const ControlHelp> PtTcHelpFiles();

} // namespace parmix
