#pragma once
// Runs the real event loop for tests that wait on Qt's own timers (not the link's manual clock).
#include <functional>

namespace parmix::test {

// Runs the event loop until done() holds or guardMs have passed; whether it held.
bool PumpUntil(const std::function<bool()>& done, int guardMs = 5000);
// Runs the event loop for ms.
void Pump(int ms);

} // namespace parmix::test
