#pragma once

#include "catalog/TextDevice.h"
#include "platform/qt/QtTextDevice.h"

#include <QAbstractScrollArea>
#include <vector>

namespace kv::catalog {
class BrowseModel;
struct LayoutElement;
} // namespace kv::catalog

namespace kv::shell {

// The Browse page's entry display: the displayed entry as the model lays it
// out, on white, 5 pixels in from the left, with a vertical scroll bar. The
// wheel, Page Up/Down, Home/End and the arrow keys scroll; the element under
// the pointer gives its hover text and a click acts on it. From the
// keyboard, Tab and Shift+Tab step through the elements that act on a
// click (links, item lines, icons, hotspots) and Enter or Space clicks the
// one with the focus frame.
class EntryDisplay : public QAbstractScrollArea {
    Q_OBJECT
public:
    EntryDisplay(catalog::BrowseModel& model, QWidget* parent = nullptr);
    ~EntryDisplay() override;

    // The device the model measures and paints with (the viewport's).
    platform::qt::QtTextDevice& device() { return m_device; }
    // After the model laid the entry out again: scroll range, focus, repaint.
    void entryChanged();
    // A layout rectangle changed (an item line's quantity).
    void repaintLayoutRect(const catalog::Rect& rect);
    // Scrolls so that a layout rectangle is in view, near the top.
    void reveal(const catalog::Rect& rect);
    // The element with the keyboard focus frame, if any.
    const catalog::LayoutElement* focusedElement() const;
    // The last hover text given (the accessible description).
    void setHoverText(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void scrollContentsBy(int, int) override {}
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void syncScrollBar();
    void onScrollValue(int value);
    void applyScroll(int32_t before);
    catalog::Rect visibleLayoutRect() const;
    QRect toWindow(const catalog::Rect& r) const;
    void collectFocusable();
    bool moveFocus(bool next);
    void activateFocused();

    catalog::BrowseModel& m_model;
    platform::qt::QtTextDevice m_device;
    std::vector<catalog::LayoutElement*> m_focusable;
    int m_focus = -1;
    bool m_syncing = false;
};

} // namespace kv::shell
