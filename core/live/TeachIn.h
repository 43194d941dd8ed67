#pragma once
// The teach-in window's conversation with the universal transmitter, without the window. The device
// records the lowest and highest value of a resistance, mV or potentiometer input (drag pointers),
// or takes the present value as an end point on command (manual end points); saving stores them and
// the record takes them as the new measuring range.
//
// Start (after the identity read and CheckTeachInAdmission): step 5 reads the sensor code (5100), and
// only a code of 5 to 8 gets command 1 (step 1). Poll every 700 ms: step 2 reads the live value
// (0-1), step 6 the status word (17), step 7 the simulation mode (1000), step 3 the end points
// (6024-6027). Commands to register 1100: 1 drag pointers, 3 take the present value, 2 save (step 1
// each), 0 end (step 4).
//
// The live value is shown as live only while the device answers and vouches for it: a failed poll,
// a sensor break or device fault, or an input the device simulates each show as such instead of a
// number, and the controls that take the live value ("Speichern", MAN/SET) wait meanwhile.
#include "DeviceParams.h"
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"
#include "i18n/ResourceString.h"
#include "live/ExpectedIdentity.h"

#include <cstdint>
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

// What the live value panel (Panel3) stands for.
enum class TeachInLive {
  Waiting,   // no poll has brought a value yet
  Live,      // the last poll brought it and the device vouches for it
  NoAnswer,  // the last poll failed: the last value would be stale
  Invalid,   // sensor break or device fault (status word 17)
  Simulated, // the device simulates its input (1000 = 2): the value is not the sensor's
};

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
  // The last poll ended with every answer in (false after a poll the device left unanswered).
  bool Answering = true;
  std::optional<std::uint16_t> Status;        // register 17
  std::optional<std::uint8_t> SimulationMode; // low byte of register 1000
};

ChainAction StartTeachIn(TeachInState& state);
ChainAction StartTeachInPoll();
// The end of a poll: completed when every answer came in. A failed poll leaves the value stale, so
// it is no longer shown as live, and nothing flashes.
void TakeTeachInPollEnd(TeachInState& state, bool completed);
TeachInLive LiveStateOf(const TeachInState& state);
// The device simulates (register 1000 not 0); empty before the first poll read it.
std::optional<bool> TeachInSeesSimulation(const TeachInState& state);
// BitBtn1 ("MAN", then "SET"): manual end points from now on, and command 3.
ChainAction PressTeachInSet(TeachInState& state);
// "Speichern": command 2. Allowed only while TeachInSaveEnabled.
ChainAction SaveTeachInEndPoints();
// Closing: command 0.
ChainAction EndTeachIn();
// Reads fail on a short, foreign or exception answer; writes on anything but a regular answer.
ChainAction HandleTeachInResponse(int step, const ResponseFrame& answer, TeachInState& state);

// "Speichern" needs end points more than 10.0 apart, and a live value the device vouches for.
bool TeachInSaveEnabled(const TeachInState& state);
// After saving: the end points become the measuring range begin and end (the device's unit, as the
// record holds it for these inputs).
void TakeTeachInRange(const TeachInState& state, TDeviceParams& params);

struct TeachInView {
  TeachInLive Live = TeachInLive::Waiting;
  std::string LiveText;  // Panel3, "%4.1f" while Live; empty otherwise
  // Panel3 instead of a number: "Keine Antwort", "Messwert ungueltig", "Wert simuliert".
  std::optional<ResourceString> LiveStateText;
  bool EndPointsCurrent = true; // Panel1/Panel2 hold what the last poll read
  std::string MinText;   // Panel1
  std::string MaxText;   // Panel2
  bool MinGreen = false; // the panel flashes green for one poll when its text changed
  bool MaxGreen = false;
  bool SaveEnabled = false;
  bool SetEnabled = false; // BitBtn1 (MAN/SET): takes the present value, so only a live one
  ResourceString ButtonCaption; // rsman, after the first press rsset
  ResourceString ModeLabel;     // rsschleppzeige, after the first press rsmanuelleendp
};

TeachInView MakeTeachInView(const TeachInState& state, char decimalSeparator);

} // namespace parmix
