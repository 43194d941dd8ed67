// The start-up benchmark's anchor: the least a Qt Widgets program does to show a window, a main
// window with a menu bar, a list and a status bar, ended once it has been painted.
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {

class QuitAfterFirstPaint : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

int main(int argc, char* argv[])
{
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
  window.setCentralWidget(new QListWidget(&window));
  window.statusBar()->showMessage(QStringLiteral("COM1"));
  window.resize(520, 300);
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
