#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The frame of a window not yet framed by the window manager: a common title bar and border.
constexpr QMargins kAssumedFrame(4, 30, 4, 4);

QMargins FrameOf(const QWidget& window)
{
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  return frame.isNull() ? kAssumedFrame : frame;
}

QRect AvailableAreaNear(QPoint point)
{
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The position in [low, high] nearest to `wanted`; `low` where the range is empty.
int Clamped(int wanted, int low, int high) { return std::max(low, std::min(wanted, high)); }

} // namespace

QPoint ClientTopLeft(const QWidget& window) { return window.geometry().topLeft(); }

QPoint KeptOnScreen(QPoint wanted, QSize size, QMargins frame, const QRect& available)
{
  if (available.isEmpty())
    return wanted;
  const int left = available.left() + frame.left();
  const int top = available.top() + frame.top();
  const int right = available.left() + available.width() - frame.right() - size.width();
  const int bottom = available.top() + available.height() - frame.bottom() - size.height();
  return {Clamped(wanted.x(), left, right), Clamped(wanted.y(), top, bottom)};
}

void PlaceWindow(QWidget& window, QPoint clientTopLeft)
{
  const QRect available = AvailableAreaNear(clientTopLeft);
  const QPoint place = KeptOnScreen(clientTopLeft, window.size(), FrameOf(window), available);
  // setGeometry places the inside; move() would place the frame.
  window.setGeometry(QRect(place, window.size()));
}
