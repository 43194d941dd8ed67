#pragma once
// The captions of the Pt/thermocouple window that do not follow the data: labels, radio group
// titles, buttons and menu entries, in the program's current language (AppLocalizer) from the texts
// of the kind's unit. The window sets them after each language switch (UpdateCaptions).
#include "ptc/PtTcKind.h"

#include <string>

namespace parmix {

struct PtTcCaptions {
  std::string MessstelleLabel; // "Messstellennummer"
  std::string Label2;          // "Sensortyp"
  std::string Label4;          // "Messbereich"
  std::string Label137;        // "bis"
  // Radio group titles with a blank on either side, e.g. " Ausgang ".
  std::string AusgangRadioGroup, KennlinieRadioGroup, FehlerRadioGroup;
  std::string LoadButton, SaveButton, GetButton, PutButton;
  // Menu: File
  std::string MenuItem1, MenuItem3, MenuItem4, MenuItem5, MenuItem7, MenuItem8, MenuItem2;
  // Menu: Device
  std::string MenuGeraet, MenuDeviceLoad, MenuDeviceSave, MenuDeviceDiag, MenuItem13;
  // Menu: Settings (languages; the unit entries read "°C" and "°F" in every language)
  std::string MenuItem10, MenuItem11, MenuItem12, MenuItem22;
  // Menu: Help
  std::string MenuItem14, MenuItem15, MenuItem16, MenuItem21;
  // The questions before data are replaced and their buttons.
  std::string AskSaveText, AskTransmitText, Yes, No, Cancel;
};

PtTcCaptions CaptionsOf(const PtTcKind& kind);

} // namespace parmix
