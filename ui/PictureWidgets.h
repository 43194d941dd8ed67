#pragma once
// The universal window's pictures as widgets: each holds what it shows and paints it with the
// vector painters at the widget's size, so the pictures stay sharp at any screen scale, in the
// colours of the widget's palette (lines and texts follow a dark theme). Mouse moves are reported in
// design pixels of the picture.
#include "kv73000/DiagramGeometry.h"
#include "kv73000/DipBlocks.h"

#include <QWidget>

#include <string>

namespace parmix {

// DiagrammImage: the transfer-function diagram.
class DiagramImageWidget : public QWidget {
  Q_OBJECT

public:
  explicit DiagramImageWidget(QWidget* parent = nullptr);
  void SetDiagram(DiagramGeometry diagram);
  const DiagramGeometry& Diagram() const { return diagram_; }

signals:
  void pixelHovered(int x, int y); // DiagrammImageMouseMove
  void left();                     // DiagrammImageMouseLeave

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  DiagramGeometry diagram_;
};

// Image1 with Image1Overlay: the device; the terminal numbers show while the mouse is over it.
class DeviceImageWidget : public QWidget {
  Q_OBJECT

public:
  explicit DeviceImageWidget(QWidget* parent = nullptr);
  bool OverlayVisible() const { return overlay_; }
  void SetOverlayVisible(bool visible);
  // The model name on the front plate ("KV 73000" unless told).
  void SetModel(const QString& model);

signals:
  void pixelHovered(int x, int y); // Image1MouseMove
  void left();                     // Image1MouseLeave

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  bool overlay_ = false;
  QString model_ = QStringLiteral("KV 73000");
};

// ImageAnschaltung: the wiring of the input.
class WiringImageWidget : public QWidget {
  Q_OBJECT

public:
  explicit WiringImageWidget(QWidget* parent = nullptr);
  void SetPicture(std::string picture);
  const std::string& PictureName() const { return picture_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::string picture_;
};

// ImageDipS1, ImageDipS2: one DIP switch block.
class DipImageWidget : public QWidget {
  Q_OBJECT

public:
  explicit DipImageWidget(QWidget* parent = nullptr);
  void SetBlock(const DipBlock& block);
  const DipBlock& Block() const { return block_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  DipBlock block_;
};

} // namespace parmix
