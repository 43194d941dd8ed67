// parmix_protocol_anchor OUT.pdf: the least a Qt program does to write a one-page PDF of text: a
// QGuiApplication on the offscreen platform, a QPdfWriter on A4 and a few lines of text. The
// protocol benchmark times parmix-cli protocol against it.
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char* argv[])
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication app(argc, argv);
  if (argc < 2)
    return 2;
  QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
  writer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter(&writer);
  painter.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
  for (int line = 0; line < 20; ++line)
    painter.drawText(QPointF(500, 800 + line * 250), QStringLiteral("Messstellennummer %1").arg(line));
  return painter.end() ? 0 : 1;
}
