#pragma once
// Where windows go on the screen. Positions are those of a window's inside (its client area): the
// window system places the inside exactly, while a frame's size is known only once the window
// manager has framed the window, so a position read as "frame" and set back before the frame is
// known drifts one title bar per round trip.
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// The top left of a window's inside on the desktop.
QPoint ClientTopLeft(const QWidget& window);

// The top left nearest to `wanted` at which a window's inside of `size` with a frame of `frame`
// lies within `available`: the title bar always on screen, the whole window where it fits.
QPoint KeptOnScreen(QPoint wanted, QSize size, QMargins frame, const QRect& available);

// Places a window's inside at `clientTopLeft`, kept on the screen nearest to it.
void PlaceWindow(QWidget& window, QPoint clientTopLeft);
