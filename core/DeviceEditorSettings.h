#pragma once
// What a device window's editor takes from the rest of the program: the language and temperature
// unit of the display, the user's decimal separator, the current data-set file and the company.
#include "TempUnit.h"

#include <string>

namespace parmix {

struct DeviceEditorSettings {
  std::string Language = "de"; // "de", "en", "fr"; any other code shows English sensor names
  TempUnit Unit = TempUnit::Celsius;
  char DecimalSeparator = ','; // the user's decimal separator, for number texts and typed numbers
  std::string FileName;        // the current data-set file, empty for none
  std::string CompanyText;     // the title's company when no file is open; empty: "Korvath Instruments"
};

} // namespace parmix
