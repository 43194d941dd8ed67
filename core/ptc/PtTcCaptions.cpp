/*
 * Builds the Pt/thermocouple window's captions by passing each of the kind's texts through Tr, so
 * the result is in whatever language is current at the call; calling again after a language switch
 * gives fresh captions.
 */
#include "ptc/PtTcCaptions.h"

#include "i18n/Localizer.h"

namespace parmix {

PtTcCaptions CaptionsOf(const PtTcKind& kind)
{
  const PtTcTexts& t = kind.Texts;
  PtTcCaptions c;
  c.MessstelleLabel = Tr(t.rsmessstellennummer);
  c.Label2 = Tr(t.rssensortyp);
  c.Label4 = Tr(t.rsmessbereich);
  c.Label137 = Tr(t.rsbis);
  c.AusgangRadioGroup = " " + Tr(t.rsausgang) + " ";
  c.KennlinieRadioGroup = " " + Tr(t.rskennlinie) + " ";
  c.FehlerRadioGroup = " " + Tr(t.rsbeifehler) + " ";
  c.LoadButton = Tr(t.rsdateioeffnen);
  c.SaveButton = Tr(t.rsdatensatzspeichern);
  // The button and the device menu entry below share one text each, so one translation covers
  // both.
  c.GetButton = Tr(t.rsausdemgeraetladen);
  c.PutButton = Tr(t.rsimgeraetspeichern);
  c.MenuItem1 = Tr(t.rsdatei);
  c.MenuItem3 = Tr(t.rsoeffnen);
  c.MenuItem4 = Tr(t.rsspeichern);
  c.MenuItem5 = Tr(t.rsspeichernunter);
  c.MenuItem7 = Tr(t.rsexportalspdf);
  c.MenuItem8 = Tr(t.rsdrucken);
  c.MenuItem2 = Tr(t.rszurueck);
  c.MenuGeraet = Tr(t.rsgeraet);
  c.MenuDeviceLoad = Tr(t.rsausdemgeraetladen);
  c.MenuDeviceSave = Tr(t.rsimgeraetspeichern);
  c.MenuDeviceDiag = Tr(t.rsdiagnose);
  c.MenuItem13 = Tr(t.rssimulation);
  c.MenuItem10 = Tr(t.rseinstellungen);
  c.MenuItem11 = Tr(t.rsdeutsch);
  c.MenuItem12 = Tr(t.rsenglish);
  c.MenuItem22 = "Français"; // no text of the unit: the language's own name
  c.MenuItem14 = Tr(t.rshilfe);
  c.MenuItem15 = Tr(t.rshilfethemen);
  c.MenuItem16 = Tr(t.rszurwebsite);
  // Only the translated part follows the language; " Parmix ..." is appended unchanged.
  c.MenuItem21 = Tr(t.rsueberparmix) + " Parmix ...";
  c.AskSaveText = Tr(t.rsmoechtensieihredaten);
  c.AskTransmitText = Tr(t.rsmoechtensiediedatenz);
  c.Yes = Tr(t.rsja);
  c.No = Tr(t.rsnein);
  c.Cancel = Tr(t.rsabbrechen);
  return c;
}

} // namespace parmix
