#pragma once
// The program-wide values that tie the windows together:
// one AppState lives as long as the program; main creates it before the first window, and every
// window gets it by reference. The Modbus link and its session (which keeps the step code ModbusStep
// and the identity of the attached device) live here too, so a device window, the diagnosis window
// and the selection window all talk through the same master.
#include "DeviceParams.h"
#include "ModbusLink.h"
#include "session/DeviceSession.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace parmix {

class CommissioningRecorder;

class TModbusForm;
class TPopupForm;
class TAboutForm;

// The program's smaller windows, each made when it is first needed, so that a start pays only for
// the selection window. A window that does not exist (yet, or in a test that leaves it out) is
// nullptr; the code that uses one skips what it would do.
struct AppWindows {
  TModbusForm* ModbusForm = nullptr;
  TPopupForm* PopupForm = nullptr;
  TAboutForm* AboutForm = nullptr;
  // Makes the transfer window (the program installs it; a test may set PopupForm itself).
  std::function<TPopupForm*()> MakePopupForm;

  // The transfer window, made now if it is not there yet.
  TPopupForm* Popup()
  {
    if (PopupForm == nullptr && MakePopupForm)
      PopupForm = MakePopupForm();
    return PopupForm;
  }
};

struct AppState {
  // Without a clock the link runs on Qt's timers; tests hand in a manual clock.
  explicit AppState(LinkClock* clock = nullptr);
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // FormCreate step 3 of the selection window: ComConfirmed false, DeviceKind -1, TempUnit 0, the
  // identity defaults and both change flags false. ModbusStep is the session's: 0 while nothing
  // runs.
  void ResetShared();

  // The Modbus master on the chosen port.
  ModbusLink Link;
  // The one owner of device operations (detection, transfers, live polls) and the identity of the
  // device last read (DeviceType 255, ... by default).
  DeviceSession& Session;

  QString Language = QStringLiteral("en"); // "de", "en", "fr"; any other code is kept as is
  int TempUnit = 0;                        // 0 °C, 1 °F; stored as "TempMWZ"
  QString FileName;                        // data-set file chosen in the selection window, or empty
  bool LoadPending = false;                // the opened device window loads the chosen file
  bool SelvikMode = false;                 // first argument "/SELVIK": the diagnosis shows the CJC line
  bool ComAutoStart = true;                // identify the attached device at start
  bool ComConfirmed = false;               // a device has answered on the chosen port ("COMconfirmed")
  bool ComDialog = false;                  // "COM-Port Auswahl anzeigen" as read at start, until the settings window exists
  bool StartInfo = true;                   // About window at start
  int DeviceKind = -1;                     // row of the open device window, -1 before the first
  bool DataChanged = false;                // the record differs from the last file opened or saved
  bool DeviceChanged = false;              // the record was edited since the last device read
  // The attached device was last seen simulating (register 1000 not 0): every window of it says so,
  // and closing the device window or the program offers to end the simulation first.
  bool DeviceSimulating = false;
  TDeviceParams DevParams;                 // the one parameter record every device window edits
  QString CompanyText;                     // protocol footer and title; empty in this program
  QString CompanyContacts;

  // The demo (parmix --demo): the port is the built-in emulated transmitter, in-process. It is the
  // chosen port for this run only: neither "Port" nor "COMconfirmed" are written for it.
  bool DemoMode = false;

  AppWindows Windows;

  // The commissioning record every write into a device is kept in, made when first asked for; none
  // (tests) keeps nothing.
  std::function<CommissioningRecorder*()> Recorder;

  // The chosen serial port ("-" for none), kept by the master.
  QString PortName() const;
  void SetPortName(const QString& name);
};

// SelvikMode from the program's arguments (the program name first): the first argument equals
// "/SELVIK" exactly, case-sensitive.
bool SelvikModeOf(const QStringList& arguments);

} // namespace parmix
