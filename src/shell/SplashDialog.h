#pragma once

#include <QDialog>
#include <QImage>

class QTimer;

namespace kv::shell {

// The splash at start-up and the About box. The picture sits at the top,
// centred, 8 pixels from the top edge; the "Continue" button and the
// maker's lines are moved below it. The dialog is as wide as the larger of
// the picture + 16 and its own width, its own height + the picture's + 8
// high, and centred on the screen. As a splash it closes by itself after
// kSplashMs; as the About box only on "Continue".
class SplashDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSplashMs = 5000;
    enum class Mode { Splash, About };

    explicit SplashDialog(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // Start-up: the splash is on the screen and painted before `window` is
    // shown, and stays above it.
    void showBefore(QWidget& window);
    QTimer* timer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Mode m_mode;
    QImage m_picture;
    QTimer* m_timer = nullptr;
};

} // namespace kv::shell
