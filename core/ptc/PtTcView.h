#pragma once
// Everything the Pt/thermocouple window shows that follows the data, as PtTcEditor::View() computes
// it from the record and the window's selections. The window applies it to its controls (ShowView);
// the fixed captions come from CaptionsOf (ptc/PtTcCaptions.h).
#include "DipWord.h"
#include "EditorControls.h"
#include "kv73000/DiagramGeometry.h"
#include "kv73000/DipBlocks.h"
#include "kv73000/TerminalView.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace parmix {

struct PtTcView {
  std::string Title;   // window caption, e.g. "Parmix :: VEXA-K732-Pt - tank1.dat *"
  std::string Heading; // Label1: device description and model name

  std::string Tag; // EditMessStelle

  ListView Sensors;            // SensorComboBox; no entry has a hint
  std::string ConnectionLabel; // Label3: "Anschluss" (Pt) or "Kompensation" (thermocouple)
  ListView Connections;        // KompensationComboBox

  NumberFieldView RangeBegin; // AnfangFloatSpinEdit, in the unit shown
  NumberFieldView RangeEnd;   // EndFloatSpinEdit
  std::string RangeUnit;      // Label139 and Label138
  bool SpanErrorVisible = false;
  std::string SpanErrorText;  // e.g. "min. Spanne = 25 °C !"

  std::string_view DevicePicture = kDevicePicture; // Image1; Image1Overlay shows kTerminalOverlay
  std::string_view WiringPicture;                  // ImageAnschaltung

  ListView Outputs;         // AusgangRadioGroup: "0 ... 20 mA", "4 ... 20 mA", "0 ... 10 V", "0 ... 5 V"
  ListView Characteristics; // KennlinieRadioGroup
  ListView ErrorModes;      // FehlerRadioGroup: the upper and the lower level of the shown output

  // PutButton, SaveButton, MenuDeviceSave, MenuItem4 and MenuItem5: the settings may be written to
  // the device or a file. Off while the span is too small or no sensor is selected.
  bool SaveAllowed = false;
  // MenuDeviceLoad, which this window disables together with the save controls on a span error.
  bool DeviceLoadMenuEnabled = false;

  std::uint32_t DipWord = kNoDipWord;
  std::array<DipBlock, 2> DipBlocks{}; // ImageDipS1, ImageDipS2

  DiagramGeometry Diagram; // DiagrammImage
  ReadOutTexts ReadOut;    // ValueLabel under the mouse: DiagramReadOut(Diagram, x, y, ReadOut, ...)

  // Whether closing, opening a file or a device load has to ask first.
  std::string DipModeText; // the device works on its DIP switches (empty in PC mode)
  bool AskSave = false;     // "Moechten Sie Ihre Daten speichern?" (DataChanged)
  bool AskTransmit = false; // "Moechten Sie die Daten zum Geraet uebertragen?" (DeviceChanged)
};

} // namespace parmix
