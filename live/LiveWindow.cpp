#include "LiveWindow.h"

#include "UserPrompts.h"
#include "TextFormat.h"

namespace parmix {

LiveWindow::LiveWindow(AppState& state, QWidget* parent, const char* objectName, int width, int height,
                       const ResourceString& noAnswerText)
    : QDialog(parent), app_(state), life_(state.Session, state.Link.clock(), *this, noAnswerText)
{
  setObjectName(QLatin1String(objectName));
  // fixed border, only the close box
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(width, height);
  // A port that broke down is reported once by the link; asking it again would only repeat that.
  connect(&state.Link, &ModbusLink::portError, this, [this] {
    if (isVisible())
      PortBroken();
  });
}

void LiveWindow::Fail(const ResourceString* text)
{
  if (text != nullptr)
    ShowMessage(this, QTr(*text));
  CloseNow();
}

void LiveWindow::CloseNow(int result)
{
  life_.Closed();
  done(result);
}

void LiveWindow::CloseWhenIdle(int boundMs, bool cancel)
{
  if (life_.BeginClosing(cancel))
    life_.WhenIdle(boundMs, [this] { CloseNow(); });
}

void LiveWindow::hideEvent(QHideEvent* event)
{
  life_.Hide();
  QDialog::hideEvent(event);
}

} // namespace parmix
