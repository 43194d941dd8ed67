// The program's icon as vectors: each size is drawn when the window system first asks for it (and
// kept), so a start that is never asked for the icon draws nothing.
#include "Pictures.h"

#include <QIconEngine>
#include <QMap>
#include <QPainter>

namespace parmix {

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 256};

class MarkIconEngine : public QIconEngine {
public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
  {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
  {
    const quint64 key = (static_cast<quint64>(size.width()) << 32) | static_cast<quint32>(size.height());
    auto found = drawn_.find(key);
    if (found == drawn_.end())
      found = drawn_.insert(key, Picture(QStringLiteral("IDI_KORVATH"), size));
    return *found;
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
  {
    QList<QSize> sizes;
    for (int size : kIconSizes)
      sizes << QSize(size, size);
    return sizes;
  }

  QIconEngine* clone() const override { return new MarkIconEngine(*this); }
  QString key() const override { return QStringLiteral("parmix-mark"); }

private:
  QMap<quint64, QPixmap> drawn_;
};

} // namespace

QIcon AppIcon() { return QIcon(new MarkIconEngine); }

} // namespace parmix
