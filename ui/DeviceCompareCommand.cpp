#include "DeviceCompareCommand.h"

#include "AppState.h"
#include "CommissioningRecorder.h"
#include "UserPrompts.h"
#include "compare/ComparisonText.h"
#include "record/CompareEntry.h"
#include "ConfigurationWindow.h"
#include "TDeviceCompareForm.h"
#include "TextFormat.h"
#include "i18n/Strings.h"

#include <QAction>
#include <QMenu>

namespace parmix {

DeviceCompareCommand::DeviceCompareCommand(ConfigurationWindow& window, AppState& state, DeviceKind kind, Take take)
    : QObject(&window), window_(window), state_(state), kind_(kind), take_(std::move(take))
{
  action_ = new QAction(&window);
  action_->setObjectName(QStringLiteral("MenuDeviceCompare"));
  window.MenuGeraet->insertAction(window.MenuDeviceSave, action_); // below "Aus dem Gerät laden"
  connect(action_, &QAction::triggered, this, &DeviceCompareCommand::Run);
  connect(&state_.Link, &ModbusLink::busyChanged, this, &DeviceCompareCommand::UpdateEnable);
  connect(&window.Transfer(), &DeviceTransfer::stateChanged, this, &DeviceCompareCommand::UpdateEnable);
  UpdateCaption();
  UpdateEnable();
}

TDeviceCompareForm* DeviceCompareCommand::Form() const { return form_; }

void DeviceCompareCommand::UpdateCaption() { action_->setText(QTr(rs::compare::rsvergleichen)); }

void DeviceCompareCommand::UpdateEnable()
{
  action_->setEnabled(!state_.Session.Busy() && !window_.Transfer().Running());
}

void DeviceCompareCommand::Run()
{
  window_.Transfer().Read(kind_, QTr(rs::compare::rsvergleichlesen), [this](const TransferReport& report) {
    // A failed read, or a device of another kind, is told in the transfer window; nothing to compare.
    if (!report.Succeeded())
      return;
    // Shown once the transfer has ended, not from within its last answer.
    QMetaObject::invokeMethod(this, [this, device = report.Params] { Show(device); }, Qt::QueuedConnection);
  });
}

void DeviceCompareCommand::Show(const TDeviceParams& device)
{
  if (form_)
    form_->close();
  const DeviceEditorSettings settings = EditorSettingsOf(state_);
  const ProtocolOptions options{settings.Language, settings.Unit, settings.DecimalSeparator};
  form_ = new TDeviceCompareForm(&window_, state_.DevParams, kind_, device, options,
                                 [this, device](const std::vector<ComparedDifference>& differences) {
                                   return take_(device, differences);
                                 });
  form_->setAttribute(Qt::WA_DeleteOnClose);
  form_->open(); // over the device window, which waits until it is closed
  Record(device, form_->Comparison());
}

// The compare is kept in the commissioning record: the device as read against the window's
// configuration. A record that cannot take it is a warning over the comparison, which stands.
void DeviceCompareCommand::Record(const TDeviceParams& device, const DeviceComparison& comparison)
{
  CommissioningRecorder* recorder = state_.Recorder ? state_.Recorder() : nullptr;
  if (recorder == nullptr)
    return;
  CommissioningEntry entry =
      CompareEntryOf(comparison, ComparisonText(comparison, Tr(rs::compare::rsimfenster), Tr(rs::compare::rsimgeraet)),
                     kind_, device, kind_, state_.DevParams);
  entry.Port = state_.PortName().toStdString();
  const RecordResult stored = recorder->Record(std::move(entry));
  if (!stored.Message.empty())
    QMetaObject::invokeMethod(
        this, [form = form_, message = QString::fromStdString(stored.Message)] {
          if (form)
            ShowMessage(form, message);
        },
        Qt::QueuedConnection);
}

} // namespace parmix
