// parmix_icon_export: the program's icon, as the program paints it, in the files the desktops
// install: a PNG for each hicolor size, the scalable icon and the Windows .ico.
//
//   parmix_icon_export OUTPUT_DIR NAME
//     OUTPUT_DIR/hicolor/<N>x<N>/apps/NAME.png    N = 16, 22, 24, 32, 48, 64, 128, 256, 512
//     OUTPUT_DIR/hicolor/scalable/apps/NAME.svg   vectors, as the program paints them
//     OUTPUT_DIR/NAME.ico                          16 ... 256, each stored as PNG
#include "Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kIcoSizes[] = {16, 24, 32, 48, 64, 256};

QByteArray Png(int size)
{
  const QImage image = parmix::Picture(QStringLiteral("IDI_KORVATH"), QSize(size, size)).toImage();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

bool Write(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "parmix_icon_export: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The scalable icon: the program's own painter drawing into an SVG, so it stays vectors at any size.
QByteArray Svg(int size)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(size, size));
  svg.setViewBox(QRect(0, 0, size, size));
  svg.setTitle(QStringLiteral("Parmix"));
  QPainter painter(&svg);
  parmix::PaintPicture(painter, QStringLiteral("IDI_KORVATH"), QRectF(0, 0, size, size));
  painter.end();
  return bytes;
}

// An .ico of PNG images: a 6-byte header, a 16-byte entry per image, then the images.
QByteArray Ico()
{
  std::vector<QByteArray> images;
  for (int size : kIcoSizes)
    images.push_back(Png(size));
  QByteArray ico;
  auto put16 = [&ico](quint16 value) { ico.append(char(value & 0xFF)).append(char(value >> 8)); };
  auto put32 = [&](quint32 value) { put16(quint16(value & 0xFFFF)); put16(quint16(value >> 16)); };
  put16(0);
  put16(1); // icon
  put16(static_cast<quint16>(images.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = kIcoSizes[i];
    ico.append(char(size >= 256 ? 0 : size)).append(char(size >= 256 ? 0 : size)); // 0 stands for 256
    ico.append(char(0)).append(char(0)); // no palette, reserved
    put16(1);  // planes
    put16(32); // bits per pixel
    put32(static_cast<quint32>(images[i].size()));
    put32(offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images)
    ico.append(image);
  return ico;
}

} // namespace

int main(int argc, char* argv[])
{
  QGuiApplication app(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() != 3) {
    std::fputs("usage: parmix_icon_export OUTPUT_DIR NAME\n", stderr);
    return 2;
  }
  const QString out = arguments.at(1);
  const QString name = arguments.at(2);
  bool ok = true;
  for (int size : kSizes)
    ok = Write(QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(out).arg(size).arg(name), Png(size)) && ok;
  ok = Write(QStringLiteral("%1/hicolor/scalable/apps/%2.svg").arg(out, name), Svg(48)) && ok;
  ok = Write(QStringLiteral("%1/%2.ico").arg(out, name), Ico()) && ok;
  return ok ? 0 : 1;
}
