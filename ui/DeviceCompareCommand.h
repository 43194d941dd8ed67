#pragma once
// "Mit Gerät vergleichen" of a device window: an entry of the device menu below "Aus dem Gerät
// laden", enabled while the link is idle, that reads the device through the window's transfer into
// a record of its own (the window's record stays as it is) and shows TDeviceCompareForm over the
// window, and keeps the compare in the commissioning record. Taking a value is the window's: it hands
// the value to its editor and shows the view.
//
//   compare_ = new DeviceCompareCommand(*this, state_, kKind, [this](const TDeviceParams& device, const auto& d) {
//     auto notTaken = TakeAllDeviceValues(editor_, device, d);
//     ShowView();
//     return notTaken;
//   });
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "compare/DeviceComparison.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;

namespace parmix {

struct AppState;
class ConfigurationWindow;
class TDeviceCompareForm;

class DeviceCompareCommand : public QObject {
  Q_OBJECT

public:
  using Take = std::function<std::vector<const RecordField*>(const TDeviceParams& device,
                                                              const std::vector<ComparedDifference>& differences)>;

  DeviceCompareCommand(ConfigurationWindow& window, AppState& state, DeviceKind kind, Take take);

  // The menu entry's handler: reads the device, then shows the comparison.
  void Run();
  // After a language switch.
  void UpdateCaption();

  QAction* Action() const { return action_; }
  // The comparison shown now; nullptr when none is.
  TDeviceCompareForm* Form() const;

private:
  void UpdateEnable();
  void Show(const TDeviceParams& device);
  void Record(const TDeviceParams& device, const DeviceComparison& comparison);

  ConfigurationWindow& window_;
  AppState& state_;
  DeviceKind kind_;
  Take take_;
  QAction* action_ = nullptr;
  QPointer<TDeviceCompareForm> form_;
};

} // namespace parmix
