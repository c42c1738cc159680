#pragma once

#include <QWidget>

namespace kv::shell {

// The order summary line beside the button bar: "Arial" bold, 12 pixels
// high, drawn at (0, 4), with a one-pixel line along its bottom edge. Too
// long for its width, it is cut with "..." and the full text is its tooltip.
class SummaryLine : public QWidget {
    Q_OBJECT
public:
    explicit SummaryLine(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    // The text as drawn at the current width.
    QString shownText() const;
    // The height the text needs, from its top at y 4.
    int neededHeight() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void updateToolTip();

    QString m_text;
    QFont m_font;
};

} // namespace kv::shell
