#pragma once

#include <QWidget>

namespace kv::shell {

// The band above the Order Info sub-pages, 30 pixels high. Its text is drawn
// with 10 pixels of margin, broken into words, and ends in an ellipsis when
// it is too long.
class MessageBand : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    explicit MessageBand(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
};

} // namespace kv::shell
