#pragma once
// The texts of a configuration window's shell: menus, the big buttons, the tag's label, the two
// questions and the transfer lines. Each device kind's unit has its own copy of them ("kv73000",
// "kv73200", "kv73800"), so a window passes the ones of its unit.
#include "i18n/ResourceString.h"

namespace parmix {

struct ConfigurationTexts {
  // Datei
  ResourceString rsdatei, rsoeffnen, rsspeichern, rsspeichernunter, rsexportalspdf, rsdrucken, rszurueck;
  // Gerät
  ResourceString rsgeraet, rsausdemgeraetladen, rsimgeraetspeichern, rsdiagnose, rssimulation;
  // Einstellungen
  ResourceString rseinstellungen, rsdeutsch, rsenglish;
  // Hilfe
  ResourceString rshilfe, rshilfethemen, rszurwebsite, rsueberparmix;
  // LoadButton, SaveButton (GetButton and PutButton read as the device menu's entries); MessstelleLabel
  ResourceString rsdateioeffnen, rsdatensatzspeichern, rsmessstellennummer;
  // AskSave, AskTransmit
  ResourceString rsmoechtensieihredaten, rsmoechtensiediedatenz;
  // The transfer window's line for a read and a write; the note that a device on its DIP switches
  // took only the tag.
  ResourceString rsgertedatenlesen, rseinstellungenindasge, rsdiedipschalt;
};

} // namespace parmix
