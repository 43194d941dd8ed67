#pragma once
// The program's bitmap resources, drawn in code: the program icon, the device list picture, the
// USB pictures of the transfer window, the question dialog's pictures and the maker's logo. A
// window asks for a picture by its resource name ("IDB_USB") and gets it at its design size on a
// transparent background.
//
//   Image1->setPixmap(Picture(QStringLiteral("IDB_OKUSB")));   // 90 x 90
//   setWindowIcon(AppIcon());
#include <QIcon>
#include <QRectF>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace parmix {

// The picture with that resource name at its design size; a null pixmap for an unknown name.
QPixmap Picture(const QString& name);
// The same drawn with more pixels for high-resolution screens, printers and PDF pages: the pixmap
// has size() = design size * devicePixelRatio and reports that ratio, so a label still shows it at
// its design size.
QPixmap Picture(const QString& name, qreal devicePixelRatio);
// The picture drawn to fit into size (keeping its proportions, centred), at one pixel per pixel.
QPixmap Picture(const QString& name, const QSize& size);
// The picture drawn with the painter as vectors into box (proportions kept, centred), e.g. into an
// SVG; false for an unknown name.
bool PaintPicture(QPainter& painter, const QString& name, const QRectF& box);
// The design size; an invalid size for an unknown name.
QSize PictureSize(const QString& name);
// Every name Picture() knows.
QStringList PictureNames();

// The program and window icon ("IDI_KORVATH") at 16, 24, 32, 48, 64 and 256 pixels, each drawn when
// first asked for (AppIcon.cpp).
QIcon AppIcon();

// The maker's logo ("IDB_KORVATH") drawn with the painter as vectors, scaled into box with its
// proportions kept, at the box's top-left corner. Every colour is opaque, mixed as the picture shows
// on white paper: an archive PDF (PDF/A) allows no transparency, and a page needs no bitmap.
void DrawLogoOnPaper(QPainter& painter, const QRectF& box);

} // namespace parmix
