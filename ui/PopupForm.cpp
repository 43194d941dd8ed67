#include "PopupForm.h"

#include "HelpSystem.h"
#include "Pictures.h"
#include "TextFormat.h"
#include "device/LoadStatusText.h"
#include "i18n/Strings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace parmix {
namespace {

// The bar carries no text, so it keeps the program's blue in every theme; the window, its text and
// buttons take the palette's colours.
const QColor kBarColour(0, 95, 161);

} // namespace

TPopupForm::TPopupForm(QWidget* parent) : QDialog(parent), home_(parent)
{
  setObjectName(QStringLiteral("PopupForm"));
  // fixed border without title buttons, always on top
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("Parmix"));
  setFixedSize(kDesignWidth, kDesignHeight);
  setAutoFillBackground(true);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(12, 10, 90, 90);
  Image1->setAlignment(Qt::AlignCenter);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(112, 12, kMemoWidth, kMemoHeight);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A longer text (a failure in French, a cancelled write) makes the window taller, never scrolls.
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TPopupForm::FitText);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(22, 106, 276, 20);
  ProgressBar1->setRange(0, kBarMaximum);
  ProgressBar1->setTextVisible(false);

  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(213, 134, 95, 26);
  Button1->setAutoDefault(false);
  Button2 = new QPushButton(this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(110, 134, 95, 26);
  connect(Button1, &QPushButton::clicked, this, &TPopupForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TPopupForm::Button2Click);
  connect(&Timer1, &QTimer::timeout, this, &TPopupForm::Timer1Timer);

  SetHelpKeyword(this, QStringLiteral("HTML/common/transfer.html"));
  // FormCreate
  Button2->hide();
  Retranslate();
  SetImage(QStringLiteral("IDB_USB"));
}

void TPopupForm::ShowFor(QWidget* owner)
{
  // A window that belongs to a hidden window is blocked by any modal window shown later; as the
  // modal child of the window that asks, it is the one that takes the input.
  QWidget* window = owner != nullptr ? owner->window() : nullptr;
  if (window != nullptr && parentWidget() != window) {
    hide();
    setParent(window, windowFlags());
  }
  setWindowModality(window != nullptr ? Qt::WindowModal : Qt::NonModal);
  show();
  raise();
  activateWindow();
}

void TPopupForm::ReturnFrom(QWidget* owner)
{
  if (owner == nullptr || parentWidget() != owner->window())
    return;
  hide();
  Timer1.stop();
  setWindowModality(Qt::NonModal);
  setParent(home_, windowFlags());
}

void TPopupForm::FitText()
{
  const int margin = static_cast<int>(Memo1->document()->documentMargin());
  const QRect needed = QFontMetrics(Memo1->font())
                           .boundingRect(QRect(0, 0, kMemoWidth - 2 * margin, 10000), Qt::TextWordWrap,
                                         Memo1->toPlainText());
  const int extra = std::max(0, needed.height() + 2 * margin + 4 - kMemoHeight);
  setFixedSize(kDesignWidth, kDesignHeight + extra);
  Memo1->setGeometry(112, 12, kMemoWidth, kMemoHeight + extra);
  ProgressBar1->move(22, 106 + extra);
  Button1->move(213, 134 + extra);
  Button2->move(110, 134 + extra);
}

QString TPopupForm::FailureText(int loadStatus)
{
  return QString::fromStdString(LoadStatusText(loadStatus, "\r\n"));
}

void TPopupForm::Retranslate()
{
  setWindowTitle(QStringLiteral("Parmix"));
  Button1->setText(QTr(button1Closes_ ? rs::popup::rsschlieen : rs::popup::rsabbrechen));
  Button2->setText(QTr(rs::popup::rsstarten));
}

void TPopupForm::showEvent(QShowEvent* event)
{
  button1Closes_ = false;
  startRefused_ = false;
  Retranslate();
  QPalette memoPalette = Memo1->palette();
  memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  Memo1->setPalette(memoPalette);
  SetImage(QStringLiteral("IDB_USB"));
  Timer1.setInterval(kTickMs);
  ProgressBar1->setRange(0, kBarMaximum);
  ProgressBar1->setValue(0);
  QPalette barPalette = ProgressBar1->palette();
  barPalette.setColor(QPalette::Highlight, kBarColour);
  ProgressBar1->setPalette(barPalette);
  if (transfer_ == DeviceTransfer::State::WaitingForStart) {
    Button2->setText(QTr(rs::popup::rsstarten));
    Button2->show();
    Button2->setDefault(true);
    Button2->setFocus();
    Timer1.stop();
  } else {
    Button2->hide();
    Timer1.start();
  }
  QDialog::showEvent(event);
}

void TPopupForm::hideEvent(QHideEvent* event)
{
  Button2->hide();
  QDialog::hideEvent(event);
  // The window that asked takes the keyboard again, whatever the window manager does on its own,
  // so typing goes on where it stopped.
  QWidget* owner = parentWidget();
  if (owner != nullptr && owner != home_ && owner->isVisible())
    owner->activateWindow();
}

void TPopupForm::FollowTransfer(DeviceTransfer::State state)
{
  transfer_ = state;
  // "Abbrechen" has asked for the stop: the button waits for the transfer's end.
  Button1->setEnabled(state != DeviceTransfer::State::Cancelling);
}

bool TPopupForm::Ended() const { return transfer_ == DeviceTransfer::State::Succeeded || startRefused_; }

void TPopupForm::Button2Click()
{
  Button2->hide();
  Timer1.start();
  if (transfer_ == DeviceTransfer::State::WaitingForStart)
    emit started();
}

void TPopupForm::SetFailureTexts(const QString& text, const QString& extraLine)
{
  failureText_ = text;
  extraLine_ = extraLine;
}

void TPopupForm::Button1Click()
{
  if (!button1Closes_) {
    switch (transfer_) {
    case DeviceTransfer::State::WaitingForStart:
      RefuseStart();
      return;
    case DeviceTransfer::State::Running:
      // Asked to stop; its end is shown when it comes (never as a success).
      Button1->setEnabled(false);
      emit cancelRequested();
      return;
    case DeviceTransfer::State::Cancelling:
      return;
    default:
      break;
    }
  }
  // The transfer has ended: its end shows at once, or the window closes.
  Button2->hide();
  ProgressBar1->setValue(ProgressBar1->maximum());
  QCoreApplication::processEvents();
  Timer1.start();
  Timer1Timer();
}

void TPopupForm::RefuseStart()
{
  startRefused_ = true;
  Button2->hide();
  ProgressBar1->setValue(ProgressBar1->maximum());
  QCoreApplication::processEvents();
  Timer1.start();
  Timer1Timer();
  emit refused();
}

void TPopupForm::reject()
{
  // Esc or the window manager's close while a transfer runs would stop a write part-way: only a
  // deliberate click on "Abbrechen" does that.
  if (!button1Closes_ &&
      (transfer_ == DeviceTransfer::State::Running || transfer_ == DeviceTransfer::State::Cancelling))
    return;
  Button1Click();
}

void TPopupForm::Timer1Timer()
{
  if (ProgressBar1->value() < ProgressBar1->maximum()) {
    // two steps once the transfer succeeded, one until then
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + (Ended() ? 2 : 1)));
    return;
  }
  if (button1Closes_) {
    Timer1.stop();
    hide();
    return;
  }
  if (Ended()) {
    Timer1.setInterval(kRefusedCloseMs);
    if (!startRefused_) {
      SetImage(QStringLiteral("IDB_OKUSB"));
      if (!successLine_.isEmpty())
        Memo1->appendPlainText(successLine_);
      Timer1.setInterval(kSuccessShowMs);
    }
    successLine_.clear();
    SetButton1Closes(true);
    return;
  }
  Timer1.stop();
  SetImage(QStringLiteral("IDB_NOUSB"));
  Memo1->appendPlainText(failureText_.isEmpty() ? FailureText(LoadStatus()) : failureText_);
  if (!extraLine_.isEmpty())
    Memo1->appendPlainText(extraLine_);
  failureText_.clear();
  extraLine_.clear();
  Button1->setEnabled(true);
  SetButton1Closes(true);
  if (transfer_ == DeviceTransfer::State::Running)
    emit gaveUp(); // the bar's time limit: the transfer is stopped, its late end is not shown
}

void TPopupForm::SetImage(const QString& name)
{
  imageName_ = name;
  Image1->setPixmap(Picture(name));
}

void TPopupForm::SetButton1Closes(bool closes)
{
  button1Closes_ = closes;
  Button1->setText(QTr(closes ? rs::popup::rsschlieen : rs::popup::rsabbrechen));
}

} // namespace parmix
