#pragma once
// The rules of the Pt and thermocouple transmitters' configuration window, without the window. One
// editor serves both kinds; what differs between them is the PtTcKind it is given (catalogue,
// connection or compensation list, DIP column, texts, pictures).
//
// The editor works on the program's record DevParams and the two change flags, as the universal
// window's editor does. Each handler of the window is one command here; a command writes the record
// at once and marks the data changed, and View() returns everything the window shows:
//
//   void TKV73200Form::SensorComboBoxChange() { editor_.SelectSensor(SensorComboBox->currentIndex()); ShowView(); }
//
// Life of a window: Start() once when it opens (defaults, first sensor, range 0 ... 100, flags
// cleared); the record's life (file read, device read, saved, the flags and the title) is the
// Document()'s, which has the editor show a record a read replaced; ShowData() after anything else
// changed the record behind the window's back. SetLanguage() after the program's catalog was
// switched (AppLocalizer).
//
// A sensor code the catalogue does not hold (a foreign file, a device's DIP block) leaves the sensor
// list without a selection: the record keeps the code until the user picks a sensor, the range
// fields keep their design limits, there is no span to check, the DIP word is 7 and the settings
// cannot be saved. Nothing is then read from a catalogue row.
#include "DeviceEditorSettings.h"
#include "DeviceParams.h"
#include "DipWord.h"
#include "sensors/SensorCatalogue.h"
#include "document/ConfigurationEditor.h"
#include "document/RecordDocument.h"
#include "ptc/PtTcKind.h"
#include "ptc/PtTcView.h"

#include <string>
#include <string_view>

namespace parmix {

class PtTcEditor final : public ConfigurationEditor {
public:
  PtTcEditor(const PtTcKind& kind, TDeviceParams& devParams, bool& dataChanged, bool& deviceChanged,
             DeviceEditorSettings settings = {});
  // The document calls back into this editor: an editor stays where it was made.
  PtTcEditor(const PtTcEditor&) = delete;
  PtTcEditor& operator=(const PtTcEditor&) = delete;

  // ---- Window life ----------------------------------------------------------------------------
  // The opened window: the kind's default record, the first sensor (the thermocouple window thus
  // replaces the default code 0 by 4), the first connection, range 0 ... 100, flags cleared.
  void Start() override;
  // Shows the record: the PC block, or in DIP mode (PcMode 0) the block the switches set. A shown DIP
  // block becomes the PC settings, so that what the window shows is what a file or the device gets.
  // The change flags stay as they are.
  void ShowData() override;
  RecordDocument& Document() override { return document_; }
  const RecordDocument& Document() const override { return document_; }

  // ---- Handlers -------------------------------------------------------------------------------
  void SelectSensor(int position);       // SensorComboBoxChange
  void SelectConnection(int position);   // KompensationComboBoxChange
  void SetRangeBegin(float shown);       // AnfangFloatSpinEditChange (typed by the user)
  void SetRangeEnd(float shown);         // EndFloatSpinEditChange
  void SetTag(std::string_view text);    // EditMessStelleChange
  void SetOutput(int position);          // AusgangRadioGroupClick
  void SetCharacteristic(int position);  // KennlinieRadioGroupClick
  void SetErrorMode(int position);       // FehlerRadioGroupClick
  void SetTempUnit(TempUnit unit) override;        // MenuItem18Click
  void SetLanguage(std::string language) override; // MenuItem11Click, after the catalog was switched

  // ---- What the window shows ------------------------------------------------------------------
  PtTcView View() const;
  // ValueLabel for the mouse at pixel (x, y) of the diagram; empty outside the line's area.
  std::string ValueLabelText(int x, int y) const;
  // The hint of the terminal under pixel (x, y) of the device picture, in the unit's texts.
  std::string TerminalHint(int x, int y) const;
  // The catalogue row of the sensor list's selection; nullptr while none is selected.
  const TSensorEntry* SelectedEntry() const;
  // The window's selections as the DIP word and the protocol take them (range in °C).
  DipInputs Selections() const;
  const PtTcKind& Kind() const { return kind_; }
  DeviceEditorSettings Settings() const override;

private:
  float ToShown(float recordValue) const;
  float FromShown(float shownValue) const;
  void RebuildSensorList(int keepPosition);
  void ApplySensor();
  void ShowPcBlock();
  void ShowDipBlock();
  int ConnectionPositionOfCode(int anschluss) const;
  bool SpanError() const;
  DiagramInputs DiagramInputsOf() const;

  const PtTcKind& kind_;
  TDeviceParams& params_;
  DeviceEditorSettings settings_; // language, unit and separator; file and company are the document's
  RecordDocument document_;

  // The window's controls beside the record. The range fields always show the record's range.
  SensorList sensors_;
  int connectionPosition_ = 0;
  std::string tagText_;
  int outputPosition_ = 0;
  int characteristicPosition_ = 0;
  int errorPosition_ = 0;
};

} // namespace parmix
