#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <cstdio>

namespace kv::shell {

// Installed on a widget, ends the program once that widget's first frame
// has been painted (the start-up benchmark; header-only so the bare window
// it is measured against shares it without linking the shell).
//
// The widget's paint event starts the window's paint pass; the children
// paint and the frame is flushed before the next posted event. A
// high-priority event therefore marks the frame as shown, ahead of any work
// the program queued for after its first paint. At that moment the wall
// clock in nanoseconds since the epoch is written to standard output as
// "first-paint <ns>", so the benchmark counts launch to frame, not the work
// that follows it or the program's teardown.
class FirstPaintQuit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_posted) {
            m_posted = true;
            QCoreApplication::postEvent(this, new QEvent(kShown), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, e);
    }
    bool event(QEvent* e) override {
        if (e->type() != kShown)
            return QObject::event(e);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first-paint %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::quit();
        return true;
    }

private:
    static constexpr QEvent::Type kShown = static_cast<QEvent::Type>(QEvent::User + 517);
    bool m_posted = false;
};

} // namespace kv::shell
