#pragma once
// Everything the universal configuration window shows, as UniversalEditor::View() computes it from
// the record and the window's selections. The window applies it to its controls (ShowView); captions
// that never change with the data (menu entries, button texts) the window translates itself.
#include "EditorControls.h"
#include "kv73000/DiagramGeometry.h"
#include "kv73000/DipBlocks.h"
#include "kv73000/TerminalView.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

struct UniversalView {
  std::string Title;   // window caption, e.g. "Parmix :: VEXA-K730-Uni - tank1.dat *"
  std::string Heading; // Label1: device description and model name

  std::string Tag; // EditMessStelle

  ListView Sensors;                     // SensorComboBox
  std::vector<std::string> SensorHints; // per sensor list position the hint of the open list; mostly empty
  bool TableButtonVisible = false;      // TabelleBitBtn: editable characteristic
  bool TeachInButtonVisible = false;    // TeachInBitBtn

  std::string ConnectionLabel; // Label3: "Anschluss" or "Kompensation"
  ListView Connections;        // KompensationComboBox

  NumberFieldView RangeBegin; // AnfangFloatSpinEdit, in the unit shown
  NumberFieldView RangeEnd;   // EndFloatSpinEdit
  std::string RangeUnit;      // Label139 and Label138
  bool SpanErrorVisible = false;
  std::string SpanErrorText;  // e.g. "min. Spanne = 50 °C !"

  bool Ofs2WireVisible = false; // EditOfs2Wire with Label142, Label144
  std::string Ofs2WireText;
  bool ManTempVisible = false;  // EditManTemp with Label143, Label145
  std::string ManTempText;
  std::string ManTempUnit;      // Label145

  std::string_view DevicePicture = kDevicePicture; // Image1; Image1Overlay shows kTerminalOverlay
  std::string_view WiringPicture;                  // ImageAnschaltung

  ListView Outputs;         // AusgangComboBox
  ListView Characteristics; // KennlinieComboBox
  ListView ErrorModes;      // FehlerComboBox

  bool OutRangeVisible = false; // Label9, both output-range fields, Label141, Label11
  NumberFieldView OutBegin;     // OutAnfangFloatSpinEdit
  NumberFieldView OutEnd;       // OutEndFloatSpinEdit
  std::string OutUnit;          // Label11: "mA" or "V"
  bool SpanError1Visible = false;
  std::string SpanError1Text;   // e.g. "min. Spanne = 1 mA"

  // PutButton, SaveButton, MenuDeviceSave, MenuItem4 and MenuItem5.
  bool SaveAllowed = false;

  std::uint32_t DipWord = kNoDipWord;
  std::array<DipBlock, 2> DipBlocks{}; // ImageDipS1, ImageDipS2
  bool PCLabelVisible = false;         // the settings need PC mode (DIP word 7)
  std::string DipModeText;             // the device works on its DIP switches (empty in PC mode)

  DiagramGeometry Diagram; // DiagrammImage
  ReadOutTexts ReadOut;    // ValueLabel under the mouse: DiagramReadOut(Diagram, x, y, ReadOut, ...)

  // Whether closing, opening a file or a device load has to ask first.
  bool AskSave = false;     // "Moechten Sie Ihre Daten speichern?" (DataChanged)
  bool AskTransmit = false; // "Moechten Sie die Daten zum Geraet uebertragen?" (DeviceChanged)
};

} // namespace parmix
