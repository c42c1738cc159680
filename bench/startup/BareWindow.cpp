// The yardstick for the start-up benchmark: a bare Qt 6 window of the same
// size as Kestrava's, which quits once it has painted its first frame.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

class FirstPaintQuit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    window.statusBar();
    FirstPaintQuit quit;
    central->installEventFilter(&quit);
    const QSize s = QGuiApplication::primaryScreen()->availableGeometry().size();
    window.resize(s.width() * 85 / 100, s.height() * 70 / 100);
    window.show();
    window.repaint();
    return QApplication::exec();
}
