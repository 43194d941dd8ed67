#pragma once
// Leaving a device that still simulates: the device window and the program ask first whether to
// end the simulation (register 1000 := 0), so a transmitter never stays on simulated values
// unnoticed after the technician has gone.
#include <QString>

#include <functional>

class QWidget;

namespace parmix {

struct AppState;

enum class SimulationExit {
  Leave,  // not simulating, or "Nein": the caller goes on leaving (the simulation runs on)
  Ending, // "Ja": the switch-off runs; `leave` is called once the device has confirmed it
  Stay,   // "Abbrechen", or a switch-off that cannot start
};

// Asks while state.DeviceSimulating. A switch-off that fails or cannot start is reported once, and
// the caller stays.
SimulationExit OfferToEndSimulation(AppState& state, QWidget* parent, std::function<void()> leave);

// The banner of a device window: "Simulation aktiv" while the device simulates, else empty.
QString SimulationBannerText(const AppState& state);

} // namespace parmix
