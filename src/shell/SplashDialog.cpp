/*
 * Shows the program's picture, a few text lines and a Continue button, either as a timed splash or
 * as an About box. The constructor lays out the text below an area kept free for the picture,
 * which paintEvent then fills, so the two must agree on its place. In splash mode showBefore
 * brings the dialog up ahead of the main window.
 */
#include "shell/SplashDialog.h"

#include "shell/Pictures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace kv::shell {

SplashDialog::SplashDialog(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode) {
    setWindowTitle(mode == Mode::About ? QStringLiteral("About Kestrava")
                                       : QStringLiteral("Calvex Kestrava"));
    if (mode == Mode::Splash)
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    QScreen* screen = QGuiApplication::primaryScreen();
    // More than 14 bits per pixel gets the true-colour picture; our pictures
    // are drawn at the screen's depth either way.
    m_picture = pictures::storedSplash(screen ? screen->devicePixelRatio() : 1.0);
    if (screen && screen->depth() <= 14)
        m_picture = m_picture.convertToFormat(QImage::Format_Indexed8);

    auto* layout = new QVBoxLayout(this);
    const QSize pic = pictures::kSplashSize;
    // The top margin leaves 8 pixels above the picture, its height and a gap of 12; paintEvent
    // draws at the same 8.
    layout->setContentsMargins(16, pic.height() + 8 + 12, 16, 14);
    layout->setSpacing(4);
    const char* lines[] = {
        "Calvex Kestrava, version 1.0",
        "Calvex school science supply",
        "Catalog and ordering for teachers and school buyers",
    };
    for (const char* l : lines) {
        auto* label = new QLabel(QString::fromLatin1(l), this);
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    auto* cont = new QPushButton(QStringLiteral("Continue"), this);
    cont->setDefault(true);
    connect(cont, &QPushButton::clicked, this, &QDialog::accept);
    layout->addSpacing(8);
    layout->addWidget(cont, 0, Qt::AlignHCenter);

    // The hint already includes the picture's space. It is taken out here and added back in h,
    // while the width is at least the picture plus 8 pixels on each side.
    const QSize own = layout->sizeHint() - QSize(0, pic.height() + 8);
    const int w = std::max(pic.width() + 16, own.width());
    const int h = own.height() + pic.height() + 8;
    setFixedSize(w, h);
    if (screen)
        move(screen->geometry().center() - QPoint(w / 2, h / 2));

    if (mode == Mode::Splash) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(kSplashMs);
        connect(m_timer, &QTimer::timeout, this, &QDialog::accept);
        // The time runs from construction, not from show(); timeout and Continue both end in
        // accept().
        m_timer->start();
    }
}

void SplashDialog::showBefore(QWidget& window) {
    show();
    // Wait (briefly) until the window system has mapped the splash, so the
    // main window cannot come up first.
    const QDeadlineTimer limit(500);
    // Stops once the splash is exposed or after 500 ms. User input is held back meanwhile, so
    // Continue cannot be pressed inside this loop.
    while (windowHandle() && !windowHandle()->isExposed() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // Paints at once instead of queueing, so the picture is drawn before the main window starts to
    // show.
    repaint();
    window.show();
    // The window shown last may cover the splash, so it is brought to the front again.
    raise();
}

void SplashDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QSize pic = pictures::kSplashSize;
    p.drawImage(QRectF((width() - pic.width()) / 2.0, 8, pic.width(), pic.height()), m_picture);
}

} // namespace kv::shell
