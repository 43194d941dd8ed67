/*
 * Implements the placeholder device window for the shell's tests: a dialog showing the kind's
 * picture, model name, description and a note, with a title built from the host's AppState. The
 * constructor builds the widgets and then calls ApplyLanguage, which fills the texts and the
 * title. The first show applies the language again and queues LoadPendingFile on a zero-delay
 * timer, so the read happens once the window is on screen. LoadPendingFile clears the host's
 * LoadPending flag and reads the file named by the host's save dialog into DevParams; on success
 * it clears DataChanged and records the file name. CreatePlaceholderDeviceWindow picks the
 * subclass by kind.
 */
#include "PlaceholderDeviceForms.h"

#include "DeviceWindowHost.h"
#include "FilePaths.h"
#include "Pictures.h"
#include "UserPrompts.h"

#include "dataset/DataSetFile.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>


namespace parmix {
namespace {

// Looks up the resource string through Tr, in whatever language is current when it is called.
QString T(const ResourceString& rs) { return QString::fromStdString(Tr(rs)); }
// Passes the data and the size explicitly, so the string_view need not be null-terminated.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

TPlaceholderDeviceForm::TPlaceholderDeviceForm(DeviceWindowHost& host, DeviceKind kind, QWidget* parent)
    : QDialog(parent), host_(host), kind_(kind)
{
  // The type number makes the object name, "KV" followed by the device's number, so each kind gets
  // its own name.
  setObjectName(QStringLiteral("KV%1Form").arg(Q(TypeNumberOf(kind))));
  setWindowIcon(AppIcon());
  // Shown in the task bar like the real device windows; closing it never ends the program.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Without this, closing the form as the last visible window could end the application's event
  // loop.
  setAttribute(Qt::WA_QuitOnClose, false);

  picture_ = new QLabel(this);
  picture_->setPixmap(Picture(Q(DeviceNames(kind).ImageName)));
  picture_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  model_ = new QLabel(Q(DeviceNames(kind).ModelName), this);
  QFont big = model_->font();
  // The model name is shown at one and a half times the label's default point size, in bold.
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  model_->setFont(big);
  description_ = new QLabel(this);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("NoteLabel"));
  note_->setWordWrap(true);
  closeButton_ = new QPushButton(this);
  closeButton_->setDefault(true);
  // Closing goes through accept, so a modal exec() returns Accepted.
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(model_);
  texts->addWidget(description_);
  texts->addSpacing(12);
  texts->addWidget(note_);
  texts->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(picture_);
  top->addSpacing(16);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  resize(560, 240);
  // Called only after every label and the button exist, because ApplyLanguage writes to all of
  // them.
  ApplyLanguage();
}

void TPlaceholderDeviceForm::ApplyLanguage()
{
  // The language is read from the host's state on each call, so a language switch shows up only
  // when ApplyLanguage runs again.
  description_->setText(Q(DeviceDescription(kind_, host_.state().Language.toStdString())));
  note_->setText(T(rs::main::rsgeraetefensterfolgt));
  closeButton_->setText(T(rs::main::rsschliessen));
  UpdateTitle();
}

void TPlaceholderDeviceForm::UpdateTitle()
{
  const AppState& state = host_.state();
  QString title = QStringLiteral("Parmix :: ") + Q(DeviceNames(kind_).ModelName);
  // With a file open, only its base name is shown, plus " *" when DataChanged is set. Without a
  // file, the company text appears, or a built-in default when that text is empty.
  if (!state.FileName.isEmpty()) {
    title += QStringLiteral(" - ") + QFileInfo(state.FileName).fileName();
    if (state.DataChanged)
      title += QStringLiteral(" *");
  } else {
    title += QStringLiteral(" :: ") +
             (state.CompanyText.isEmpty() ? QStringLiteral("Korvath Instruments") : state.CompanyText);
  }
  setWindowTitle(title);
}

void TPlaceholderDeviceForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // The guard keeps a hide followed by another show from reapplying the texts or queuing a second
  // load.
  if (shownOnce_)
    return;
  shownOnce_ = true;
  ApplyLanguage();
  // Like the device windows' first timer tick: the window is on screen before a message shows.
  QTimer::singleShot(0, this, &TPlaceholderDeviceForm::LoadPendingFile);
}

void TPlaceholderDeviceForm::LoadPendingFile()
{
  AppState& state = host_.state();
  // The flag is cleared before the read, so a failed read is not tried again on a later call.
  if (!state.LoadPending)
    return;
  state.LoadPending = false;
  // The path comes from the host's save dialog, which holds the file chosen in the selection
  // window.
  const QString path = host_.SaveDataSetDialog().FileName;
  std::string reason;
  const DataSetStatus status = ReadDataSet(PathFromQString(path), kind_, state.DevParams, &reason);
  if (status == DataSetStatus::Ok) {
    state.DataChanged = false;
    state.FileName = path;
  } else {
    // On failure FileName and DataChanged are left as they were; only the message is shown.
    ShowMessage(this, QString::fromStdString(DataSetFailureText(status, kind_, PathFromQString(path), reason)));
  }
  // Runs on both paths, so a successful load puts the new file name in the title.
  UpdateTitle();
}

std::unique_ptr<QDialog> CreatePlaceholderDeviceWindow(DeviceKind kind, DeviceWindowHost& host)
{
  // Universal, and any other kind not listed, gets the KV73000 placeholder.
  switch (kind) {
  case DeviceKind::Pt:
    return std::make_unique<TKV73200PlaceholderForm>(host);
  case DeviceKind::Thermocouple:
    return std::make_unique<TKV73800PlaceholderForm>(host);
  default:
    return std::make_unique<TKV73000PlaceholderForm>(host);
  }
}

} // namespace parmix
