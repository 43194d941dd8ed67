#pragma once
// What the configuration windows' shell asks of a device kind's editor, whatever the kind: the
// record's document, starting and showing the record again, the display's language and unit, and
// the settings the protocol is built with. UniversalEditor and PtTcEditor are the two.
#include "DeviceEditorSettings.h"
#include "TempUnit.h"
#include "document/RecordDocument.h"

#include <string>

namespace parmix {

class ConfigurationEditor {
public:
  virtual ~ConfigurationEditor() = default;

  virtual RecordDocument& Document() = 0;
  virtual const RecordDocument& Document() const = 0;
  // The opened window: the kind's default record, the first sensor, flags cleared.
  virtual void Start() = 0;
  // Shows the whole record again after something behind the window changed it; flags stay.
  virtual void ShowData() = 0;
  virtual void SetLanguage(std::string language) = 0;
  virtual void SetTempUnit(TempUnit unit) = 0;
  // Language, unit and separator of the display, with the document's file and company.
  virtual DeviceEditorSettings Settings() const = 0;
};

} // namespace parmix
