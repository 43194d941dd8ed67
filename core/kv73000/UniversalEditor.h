#pragma once
// The rules of the universal transmitter's configuration window, without the window.
//
// The editor works on the program's record DevParams and the two change flags. Each handler of the
// window is one command here; a command writes the record at once and marks the data changed, and
// View() returns everything the window shows. A window binds to it one line per handler:
//
//   void TKV73000Form::SensorComboBoxChange() { editor_.SelectSensor(SensorComboBox->currentIndex()); ShowView(); }
//   void TKV73000Form::ShowView() { const UniversalView v = editor_.View(); ... }  // applies v to the controls
//
// Life of a window: Start() once when it opens (defaults, first sensor, range 0 ... 100, flags
// cleared); the record's life (file read, device read, saved, the flags and the title) is the
// Document()'s, which has the editor show a record a read replaced; ShowData() after anything else
// changed the record behind the window's back (teach-in). SetLanguage() after the program's catalog
// was switched (AppLocalizer); texts of the view come from AppLocalizer in its current language.
//
// Values in the record stay in the sensor's own unit (°C); °F exists only in the view and in the
// values the range commands take.
#include "DeviceEditorSettings.h"
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "DipWord.h"
#include "sensors/SensorCatalogue.h"
#include "TempUnit.h"
#include "document/ConfigurationEditor.h"
#include "document/RecordDocument.h"
#include "kv73000/UniversalView.h"

#include <string>
#include <string_view>

namespace parmix {

// The universal window takes the settings every device window takes.
using UniversalEditorSettings = DeviceEditorSettings;

class UniversalEditor final : public ConfigurationEditor {
public:
  UniversalEditor(TDeviceParams& devParams, bool& dataChanged, bool& deviceChanged,
                  UniversalEditorSettings settings = {});
  // The document calls back into this editor: an editor stays where it was made.
  UniversalEditor(const UniversalEditor&) = delete;
  UniversalEditor& operator=(const UniversalEditor&) = delete;

  // ---- Window life ----------------------------------------------------------------------------
  // The opened window: default record, first sensor and connection, range 0 ... 100, flags cleared.
  void Start() override;
  // Shows the whole record: its sensor (in DIP mode the DIP block's values), connection, range, line
  // resistance, manual temperature, output, characteristic, error behaviour and tag. The lists follow
  // the record's firmware. Values the fields cannot hold are clamped into the record (PC mode only);
  // the change flags stay as they are.
  void ShowData() override;
  // The characteristic window stored an edited table in the record: an edit like any other.
  void CharacteristicStored();
  RecordDocument& Document() override { return document_; }
  const RecordDocument& Document() const override { return document_; }

  // ---- Handlers -------------------------------------------------------------------------------
  void SelectSensor(int position);       // SensorComboBoxChange
  void SelectConnection(int position);   // KompensationComboBoxChange
  void SetRangeBegin(float shown);       // AnfangFloatSpinEditChange (typed by the user)
  void SetRangeEnd(float shown);         // EndFloatSpinEditChange
  void SetOfs2Wire(std::string_view text); // EditOfs2WireChange for EditOfs2Wire
  void SetManTemp(std::string_view text);  // EditOfs2WireChange for EditManTemp
  void SetTag(std::string_view text);      // EditMessStelleChange
  void SetOutput(int position);          // AusgangRadioGroupClick
  void SetCharacteristic(int position);  // KennlinieRadioGroupClick
  void SetErrorMode(int position);       // FehlerRadioGroupClick
  void SetOutputBegin(float value);      // OutAnfangFloatSpinEditChange for the begin field
  void SetOutputEnd(float value);        // OutAnfangFloatSpinEditChange for the end field
  void SetTempUnit(TempUnit unit) override;          // MenuItem18Click
  void SetLanguage(std::string language) override;   // MenuItem11Click, after the catalog was switched

  // ---- What the window shows ------------------------------------------------------------------
  UniversalView View() const;
  // ValueLabel for the mouse at pixel (x, y) of the diagram; empty outside the line's area.
  std::string ValueLabelText(int x, int y) const;
  // The catalogue row of the sensor list's selection; nullptr while none is selected.
  const TSensorEntry* SelectedEntry() const;
  // The window's selections as the DIP word and the protocol take them (range in the record's unit).
  DipInputs Selections() const;
  UniversalEditorSettings Settings() const override;

private:
  int OutputCode() const;
  float ToShown(float recordValue) const;
  float FromShown(float shownValue) const;
  void RebuildSensorList(int keepPosition);
  void ApplySensor();
  void ApplyOutput(bool writeRecord);
  void ShowRecordBlock();
  void ShowDipBlock();
  int ValidErrorPosition(int position) const;
  bool SpanError() const;
  bool SpanError1() const;
  DiagramInputs DiagramInputsOf() const;

  TDeviceParams& params_;
  UniversalEditorSettings settings_; // language, unit and separator; file and company are the document's
  RecordDocument document_;

  // The window's controls beside the record: list selections and field values. Range values are
  // kept in the record's unit, so that a °C/°F switch changes nothing but the view.
  SensorList sensors_;
  int connectionPosition_ = -1;
  float rangeBegin_ = 0.0F;
  float rangeEnd_ = 100.0F;
  std::string ofs2WireText_;
  std::string manTempText_;
  std::string tagText_;
  int outputPosition_ = 0;
  int characteristicPosition_ = 0;
  int errorPosition_ = 0;
  float outBegin_ = 0.0F;
  float outEnd_ = 20.0F;
  float outMax_ = 20.0F;
};

} // namespace parmix
