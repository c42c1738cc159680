// The yardstick for the start-up benchmark: a bare Qt 6 window of the same
// size as Kestrava's, which quits once it has painted its first frame.
#include "shell/FirstPaintQuit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    window.statusBar();
    kv::shell::FirstPaintQuit quit;
    central->installEventFilter(&quit);
    const QSize s = QGuiApplication::primaryScreen()->geometry().size();
    window.resize(s.width() * 85 / 100, s.height() * 70 / 100);
    window.show();
    window.repaint();
    return QApplication::exec();
}
