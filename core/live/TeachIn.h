#pragma once
// The teach-in window's conversation with the universal transmitter, without the window. The device
// records the lowest and highest value of a resistance, mV or potentiometer input (drag pointers),
// or takes the present value as an end point on command (manual end points); saving stores them and
// the record takes them as the new measuring range.
//
// Start (after the identity read and CheckTeachInAdmission): step 5 reads the sensor code (5100), and
// only a code of 5 to 8 gets command 1 (step 1). Poll every 700 ms: step 2 reads the live value
// (0-1), step 3 the end points (6024-6027). Commands to register 1100: 1 drag pointers, 3 take the
// present value, 2 save (step 1 each), 0 end (step 4).
#include "DeviceParams.h"
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"
#include "i18n/ResourceString.h"
#include "live/ExpectedIdentity.h"

#include <optional>
#include <string>

namespace parmix {

enum class TeachInAdmission {
  Allowed,
  WrongDevice,     // teachin.rsfehlerteachunzulaessig
  NotOnPcSettings, // teachin.rsfehlerteachnurpcbetrieb: on DIP switches, or a sensor without teach-in
};

// The identity must match; the device must work on its PC settings and the opener must offer
// teach-in for the selected sensor (its TeachInBitBtn is visible).
TeachInAdmission CheckTeachInAdmission(const ExpectedIdentity& expected, const DeviceIdentity& identity,
                                       bool teachInOffered);
// The message of a refusal; nullptr for Allowed.
const ResourceString* TeachInRefusalText(TeachInAdmission admission);

struct TeachInState {
  // Command 1 was sent: closing must end teach-in on the device with command 0. A start that was
  // refused or got no answer sends no command at all.
  bool EndOnClose = false;
  // The device's sensor code (step 5) has no teach-in.
  bool SensorRefused = false;
  // BitBtn1 was pressed once: the device takes end points on SET instead of dragging pointers.
  bool ManualMode = false;
  std::optional<float> LiveValue; // Panel3
  // The end points, ordered; the panels start with their design texts 0.0 and 100.0.
  float MinPoint = 0.0F;
  float MaxPoint = 100.0F;
  bool EndPointsRead = false;
  // The panel's text differs from the one it showed before this poll (it shows green).
  bool MinChanged = false;
  bool MaxChanged = false;
};

ChainAction StartTeachIn(TeachInState& state);
ChainAction StartTeachInPoll();
// BitBtn1 ("MAN", then "SET"): manual end points from now on, and command 3.
ChainAction PressTeachInSet(TeachInState& state);
// "Speichern": command 2. Allowed only while TeachInSaveEnabled.
ChainAction SaveTeachInEndPoints();
// Closing: command 0.
ChainAction EndTeachIn();
// Reads fail on a short, foreign or exception answer; writes on anything but a regular answer.
ChainAction HandleTeachInResponse(int step, const ResponseFrame& answer, TeachInState& state);

// "Speichern" needs end points more than 10.0 apart.
bool TeachInSaveEnabled(const TeachInState& state);
// After saving: the end points become the measuring range begin and end (the device's unit, as the
// record holds it for these inputs).
void TakeTeachInRange(const TeachInState& state, TDeviceParams& params);

struct TeachInView {
  std::string LiveText;  // Panel3, "%4.1f"; empty before the first value
  std::string MinText;   // Panel1
  std::string MaxText;   // Panel2
  bool MinGreen = false; // the panel flashes green for one poll when its text changed
  bool MaxGreen = false;
  bool SaveEnabled = false;
  ResourceString ButtonCaption; // rsman, after the first press rsset
  ResourceString ModeLabel;     // rsschleppzeige, after the first press rsmanuelleendp
};

TeachInView MakeTeachInView(const TeachInState& state, char decimalSeparator);

} // namespace parmix
