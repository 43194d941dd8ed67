/*
 * Defines the Pt and thermocouple kinds as constants: texts from their own unit, wiring pictures
 * and a table of help pages. PtWindowKind, TcWindowKind and PtTcKindOf hand out these constants,
 * which live as long as the program, so holders such as PtTcEditor's reference member stay valid.
 * PtTcHelpFiles lists help files per control name, and HelpKeyword joins one of them with a kind's
 * unit name into a help path.
 */
#include "ptc/PtTcKind.h"

#include "i18n/Strings.h"

namespace parmix {
namespace {

// Both units declare the same identifiers; only the connection label and the terminal texts are
// picked per unit beside them.
#define PARMIX_PTTC_TEXTS(unit, connectionLabel)                                                                \
  PtTcTexts                                                                                                    \
  {                                                                                                            \
    rs::unit::rsmessstellennummer, rs::unit::rssensortyp, rs::unit::rsmessbereich, rs::unit::rsbis,           \
        rs::unit::rsminspanne50c, rs::unit::rsausgang, rs::unit::rskennlinie, rs::unit::rssteigend,            \
        rs::unit::rsfallend, rs::unit::rsbeifehler, rs::unit::rsdateioeffnen, rs::unit::rsdatensatzspeichern,  \
        rs::unit::rsausdemgeraetladen, rs::unit::rsimgeraetspeichern, rs::unit::rsdatei, rs::unit::rsoeffnen,  \
        rs::unit::rsspeichern, rs::unit::rsspeichernunter, rs::unit::rsexportalspdf, rs::unit::rsdrucken,      \
        rs::unit::rszurueck, rs::unit::rsgeraet, rs::unit::rsdiagnose, rs::unit::rssimulation,                 \
        rs::unit::rseinstellungen, rs::unit::rsdeutsch, rs::unit::rsenglish, rs::unit::rshilfe,                \
        rs::unit::rshilfethemen, rs::unit::rszurwebsite, rs::unit::rsueberparmix, rs::unit::rstemp,            \
        rs::unit::rscausgang, rs::unit::rsmoechtensieihredaten, rs::unit::rsmoechtensiediedatenz,              \
        rs::unit::rsja, rs::unit::rsnein, rs::unit::rsabbrechen, rs::unit::rsgertedatenlesen,                  \
        rs::unit::rseinstellungenindasge, rs::unit::rsdiedipschalt, rs::unit::rsfehlerbeimlesenderda,          \
        rs::unit::rsdateifehlerhaft, rs::unit::rsdatensatzversionwird, rs::unit::rsdatensatzpasstnichtz,       \
        rs::unit::rsfehlerbeimschreibend, rs::unit::connectionLabel,                                           \
    {                                                                                                          \
      {                                                                                                        \
        rs::unit::rshilfsenergieminus, rs::unit::rshilfsenergieplus, rs::unit::rsausgangminus,                 \
            rs::unit::rsausgangplus, rs::unit::rseingang                                                       \
      }                                                                                                        \
    }                                                                                                          \
  }

// 4-, 3- and 2-wire; the thermocouple is wired the same way whatever the compensation.
constexpr std::array<std::string_view, 3> kPtWiring{"IDB_4POL", "IDB_3POL", "IDB_2POL"};
// One picture per compensation list position, so both positions find an entry; the editor shows
// the first picture for any position outside the array.
constexpr std::array<std::string_view, 2> kTcWiring{"IDB_TC_INT", "IDB_TC_INT"};

// The Pt kind's connection list is labelled with rsanschluss, the thermocouple's below with
// rskompensation; all other texts come from the same names in the kind's own unit.
const PtTcKind kPt{DeviceKind::Pt,  "kv73200", "TKV73200Form", "Pt-Temperatur-Messumformer KV 73200", kPtWiring, 264,
                   PARMIX_PTTC_TEXTS(kv73200, rsanschluss)};
const PtTcKind kTc{DeviceKind::Thermocouple, "kv73800", "TKV73800Form", "Thermoelement-Messumformer KV 73800",
                   kTcWiring, 268, PARMIX_PTTC_TEXTS(kv73800, rskompensation)};

#undef PARMIX_PTTC_TEXTS

// Several controls may share a page: the three image controls lead to one page, the two DIP switch
// images to another. The 18 in the type must match the rows: one more is rejected by the compiler,
// one fewer leaves a trailing entry with empty views.
constexpr std::array<ControlHelp, 18> kHelpFiles{{
    {"EditMessStelle", "point-of-measurement.html"},
    {"SensorComboBox", "sensortype.html"},
    {"KompensationComboBox", "compensation.html"},
    {"AnfangFloatSpinEdit", "begin-of-measuring-range.html"},
    {"EndFloatSpinEdit", "end-of-measuring-range.html"},
    {"Image1", "terminal-ports.html"},
    {"Image1Overlay", "terminal-ports.html"},
    {"ImageAnschaltung", "terminal-ports.html"},
    {"LoadButton", "file-open.html"},
    {"SaveButton", "file-save.html"},
    {"GetButton", "load-from-device.html"},
    {"PutButton", "save-into-device.html"},
    {"AusgangRadioGroup", "output.html"},
    {"FehlerRadioGroup", "output-on-error.html"},
    {"KennlinieRadioGroup", "characteristic.html"},
    {"DiagrammImage", "transfer-function.html"},
    {"ImageDipS1", "dip-switches.html"},
    {"ImageDipS2", "dip-switches.html"},
}};

} // namespace

const PtTcKind& PtWindowKind() { return kPt; }
const PtTcKind& TcWindowKind() { return kTc; }

// Only Pt and Thermocouple have a kind; Universal, or any other value, gives nullptr, which
// callers must check.
const PtTcKind* PtTcKindOf(DeviceKind kind)
{
  switch (kind) {
  case DeviceKind::Pt: return &kPt;
  case DeviceKind::Thermocouple: return &kTc;
  case DeviceKind::Universal: break;
  }
  return nullptr;
}

// The span views the namespace-scope array, so it stays valid after the call.
std::span<const ControlHelp> PtTcHelpFiles() { return kHelpFiles; }

std::string HelpKeyword(const PtTcKind& kind, std::string_view file)
{
  // For a UnitName "kv73200" and file "output.html", the keyword is "HTML/kv73200/output.html".
  return "HTML/" + std::string(kind.UnitName) + "/" + std::string(file);
}

} // namespace parmix
