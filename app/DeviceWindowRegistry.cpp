/*
 * Keeps one window factory per device kind in a table built on first use; RegisterDeviceWindow
 * fills or clears a kind's slot, and CreateDeviceWindow calls it.
 */
#include "DeviceWindowRegistry.h"

#include <array>
#include <utility>

namespace parmix {
namespace {

std::array<DeviceWindowFactory, 3>& Factories()
{
  static std::array<DeviceWindowFactory, 3> factories;
  return factories;
}

std::size_t IndexOf(DeviceKind kind) { return static_cast<std::size_t>(kind); }

} // namespace

void RegisterDeviceWindow(DeviceKind kind, DeviceWindowFactory factory)
{
  // A kind outside the three slots is ignored.
  if (IndexOf(kind) < Factories().size())
    Factories()[IndexOf(kind)] = std::move(factory);
}

std::unique_ptr<QDialog> CreateDeviceWindow(DeviceKind kind, TCoreForm& core)
{
  // An out-of-range kind or an empty slot gives nullptr.
  if (IndexOf(kind) >= Factories().size() || !Factories()[IndexOf(kind)])
    return nullptr;
  return Factories()[IndexOf(kind)](core);
}

} // namespace parmix
