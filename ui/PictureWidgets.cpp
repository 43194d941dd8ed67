/*
 * Each widget stores what it shows and, when that changes, calls update() to schedule a repaint.
 * In paintEvent it draws with the painter function for its kind at its fixed size; the diagram and
 * wiring widgets take their colours from their palette. The diagram and device widgets turn on
 * mouse tracking, map each move to picture pixels and emit pixelHovered; leaving the widget emits
 * left.
 */
#include "PictureWidgets.h"

#include "DiagramPainter.h"
#include "DipPainter.h"
#include "TerminalPainter.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace parmix {

DiagramImageWidget::DiagramImageWidget(QWidget* parent) : QWidget(parent)
{
  // Tracking delivers mouse moves with no button pressed, which hovering needs.
  setMouseTracking(true);
  // The widget is fixed at the diagram's design size, which the pixel mapping and the painter both
  // use.
  setFixedSize(DiagramGeometry::kWidth, DiagramGeometry::kHeight);
}

void DiagramImageWidget::SetDiagram(DiagramGeometry diagram)
{
  diagram_ = std::move(diagram);
  update();
}

void DiagramImageWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  DrawDiagram(painter, rect(), diagram_, PaintColours::FromPalette(palette()));
}

void DiagramImageWidget::mouseMoveEvent(QMouseEvent* event)
{
  const QPoint pixel = DiagramPixelAt(rect(), event->position());
  emit pixelHovered(pixel.x(), pixel.y());
}

void DiagramImageWidget::leaveEvent(QEvent*) { emit left(); }

DeviceImageWidget::DeviceImageWidget(QWidget* parent) : QWidget(parent)
{
  setMouseTracking(true);
  setFixedSize(kDevicePictureSize);
}

void DeviceImageWidget::SetOverlayVisible(bool visible)
{
  // An unchanged value skips the repaint.
  if (overlay_ == visible)
    return;
  overlay_ = visible;
  update();
}

void DeviceImageWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  DrawDevice(painter, rect(), overlay_, model_);
}

void DeviceImageWidget::mouseMoveEvent(QMouseEvent* event)
{
  // The position is mapped against the design picture size, so the hovered pixel matches the
  // picture's own coordinates.
  const QPoint pixel = PicturePixelAt(rect(), kDevicePictureSize, event->position());
  emit pixelHovered(pixel.x(), pixel.y());
}

void DeviceImageWidget::leaveEvent(QEvent*) { emit left(); }

void DeviceImageWidget::SetModel(const QString& model)
{
  model_ = model;
  update();
}

WiringImageWidget::WiringImageWidget(QWidget* parent) : QWidget(parent) { setFixedSize(kWiringPictureSize); }

void WiringImageWidget::SetPicture(std::string picture)
{
  // An unchanged picture name skips the repaint.
  if (picture_ == picture)
    return;
  picture_ = std::move(picture);
  update();
}

void WiringImageWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  DrawWiring(painter, rect(), picture_, PaintColours::FromPalette(palette()));
}

DipImageWidget::DipImageWidget(QWidget* parent) : QWidget(parent) { setFixedSize(kDipPictureSize); }

void DipImageWidget::SetBlock(const DipBlock& block)
{
  if (block_ == block)
    return;
  block_ = block;
  update();
}

void DipImageWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  DrawDipBlock(painter, rect(), block_);
}

} // namespace parmix
