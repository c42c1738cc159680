/*
 * Displays the entry that a BrowseModel has laid out, and feeds it scrolling, pointer and keyboard
 * input. The model holds the layout and the scroll position; the scroll bar and the viewport
 * follow it. Handlers therefore note the old position, let the model move, and pass the old value
 * to applyScroll(), which shifts the pixels and updates the bar. Tab focus is an index into a list
 * of raw pointers to the model's layout elements, so entryChanged() has to run after each new
 * layout, before that list is used again.
 */
#include "shell/browse/EntryDisplay.h"

#include "catalog/BrowseModel.h"
#include "platform/qt/TextCodec.h"
#include "shell/ShellAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace kv::shell {

using catalog::BrowseModel;
using catalog::ElementKind;
using catalog::LayoutElement;

namespace {

// Decides which elements Tab can stop on. Plain text counts only when it carries a link target.
bool actsOnClick(const LayoutElement& e) {
    switch (e.kind) {
    case ElementKind::Link:
    case ElementKind::Item:
    case ElementKind::Icon:
    case ElementKind::Thmb:
    case ElementKind::Bkmk:
        return true;
    case ElementKind::Text:
        return e.linkTarget.has_value();
    default:
        return false;
    }
}

} // namespace

EntryDisplay::EntryDisplay(BrowseModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), m_model(model), m_device(viewport()) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The entries are drawn in their own colours on white, whatever the
    // desktop's theme.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Highlight, QColor(0x2a, 0x6a, 0x8f));
    viewport()->setPalette(pal);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so paintEvent() has to fill the whole
    // damaged area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(QStringLiteral("Catalog entry"));
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(BrowseModel::kLineStep);
    connect(bar, &QScrollBar::valueChanged, this, &EntryDisplay::onScrollValue);
    installShellAccessibility();
}

EntryDisplay::~EntryDisplay() {
    // The model was given a pointer to m_device's screen side, and members are destroyed only
    // after this body, so the model is told while the device still exists.
    m_model.setScreen(nullptr, 0);
}

void EntryDisplay::entryChanged() {
    collectFocusable();
    m_focus = -1;
    syncScrollBar();
    viewport()->update();
    const catalog::CatalogNode* node = m_model.currentNode();
    setAccessibleDescription(node ? platform::qt::toQString(node->title) : QString());
}

// Builds the Tab order in layout order. An item line with two linked children gives three stops:
// the line, then each child. A Graf gives only its children, and an element with no qualifying
// child is a stop itself if it acts on a click.
void EntryDisplay::collectFocusable() {
    m_focusable.clear();
    for (auto& e : m_model.layout().elements()) {
        bool child = false;
        if (e->kind == ElementKind::Item || e->kind == ElementKind::Graf)
            for (auto& c : e->children)
                if (actsOnClick(*c) && (c->kind == ElementKind::Thmb || c->linkTarget)) {
                    // The line goes in once, ahead of its first qualifying child; the flag also
                    // keeps the test after the loop from adding it a second time.
                    if (e->kind == ElementKind::Item && !child)
                        m_focusable.push_back(e.get());
                    m_focusable.push_back(c.get());
                    child = true;
                }
        if (!child && actsOnClick(*e))
            m_focusable.push_back(e.get());
    }
}

const LayoutElement* EntryDisplay::focusedElement() const {
    return m_focus >= 0 && size_t(m_focus) < m_focusable.size() ? m_focusable[size_t(m_focus)]
                                                                : nullptr;
}

void EntryDisplay::syncScrollBar() {
    // setRange() and setValue() can emit valueChanged at once. If the bar stood at 500 and the new
    // maximum is 300, the clamped 300 would reach onScrollValue() and move the model, so the flag
    // holds such signals off.
    m_syncing = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, m_model.scrollMaximum());
    // A page keeps 20 pixels of overlap: a viewport 400 high steps by 380.
    bar->setPageStep(std::max(1, viewport()->height() - 20));
    bar->setValue(m_model.scrollPosition());
    m_syncing = false;
}

void EntryDisplay::onScrollValue(int value) {
    if (m_syncing || value == m_model.scrollPosition())
        return;
    const int32_t before = m_model.scrollPosition();
    m_model.scrollTo(value);
    applyScroll(before);
}

// Expects the position from before the model moved. Going from 100 to 132 gives a delta of -32:
// the pixels move up by 32 and the strip at the bottom is painted. A jump of a full viewport
// height or more leaves nothing to reuse, so everything is repainted.
void EntryDisplay::applyScroll(int32_t before) {
    const int32_t delta = before - m_model.scrollPosition();
    if (delta == 0)
        return;
    // Only the strip that comes into view is painted.
    if (std::abs(delta) < viewport()->height())
        viewport()->scroll(0, delta);
    else
        viewport()->update();
    syncScrollBar();
}

void EntryDisplay::reveal(const catalog::Rect& rect) {
    const int32_t top = m_model.scrollPosition();
    const int32_t h = viewport()->height();
    // A rectangle already fully in view causes no scrolling. Otherwise its top lands one line step
    // below the viewport's top, or higher if the entry starts there; one taller than the viewport
    // shows its beginning.
    if (rect.top >= top && rect.bottom <= top + h)
        return;
    m_model.scrollTo(std::max(0, rect.top - BrowseModel::kLineStep));
    applyScroll(top);
}

void EntryDisplay::repaintLayoutRect(const catalog::Rect& rect) {
    viewport()->update(toWindow(rect).adjusted(-1, -1, 1, 1));
}

// Only the vertical axis scrolls: with the position at 200, a rectangle at layout y 250 lands at
// window y 50. The result is stale as soon as the model scrolls.
QRect EntryDisplay::toWindow(const catalog::Rect& r) const {
    return QRect(r.left + BrowseModel::kDisplayMargin, r.top - m_model.scrollPosition(), r.width(),
                 r.height());
}

catalog::Rect EntryDisplay::visibleLayoutRect() const {
    const catalog::Point tl = m_model.toLayoutPoint({0, 0});
    return {tl.x, tl.y, tl.x + viewport()->width(), tl.y + viewport()->height()};
}

void EntryDisplay::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const QRect damaged = e->rect();
    p.fillRect(damaged, viewport()->palette().color(QPalette::Base));
    p.save();
    p.translate(BrowseModel::kDisplayMargin, -m_model.scrollPosition());
    // The damaged area is converted to layout coordinates, because the model paints in those while
    // the painter's translation puts the result in the right place.
    const catalog::Point tl = m_model.toLayoutPoint({damaged.left(), damaged.top()});
    const catalog::Rect area{tl.x, tl.y, tl.x + damaged.width(), tl.y + damaged.height()};
    // The model draws through m_device, which is tied to this painter only between begin() and
    // end().
    m_device.begin(&p);
    m_model.paint(area);
    m_device.end();
    // The translation has to be undone before the focus frame is drawn, since toWindow() already
    // includes the margin and the scroll position.
    p.restore();
    if (const LayoutElement* f = focusedElement(); f && hasFocus()) {
        QPen pen(viewport()->palette().color(QPalette::Highlight), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(toWindow(f->rect).adjusted(-2, -1, 1, 0));
    }
}

void EntryDisplay::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The height is passed on even when the width is too small for a new layout; in that case the
    // bar is synchronised here, as its page step depends on the height.
    m_model.setClientHeight(viewport()->height());
    // Narrower than 100 pixels (or minimised) keeps the last layout.
    if (viewport()->width() >= 100)
        m_model.resize(viewport()->width());
    else
        syncScrollBar();
}

void EntryDisplay::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    m_model.pointerMoved(m_model.toLayoutPoint({pos.x(), pos.y()}));
}

void EntryDisplay::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    m_model.pointerPressed(m_model.toLayoutPoint({pos.x(), pos.y()}));
}

void EntryDisplay::leaveEvent(QEvent*) {
    // Far outside any element: clears the hover.
    m_model.pointerMoved({-100000, -100000});
}

void EntryDisplay::setHoverText(const QString& text) {
    viewport()->setCursor(text.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // An empty text does not replace the description while an element is focused, so the pointer
    // leaving a link does not wipe what the keyboard focus announced.
    if (!text.isEmpty() || !focusedElement())
        setAccessibleDescription(text);
}

void EntryDisplay::keyPressEvent(QKeyEvent* e) {
    const int32_t before = m_model.scrollPosition();
    switch (e->key()) {
    case Qt::Key_PageUp:
        m_model.scrollPages(-1);
        break;
    case Qt::Key_PageDown:
        m_model.scrollPages(1);
        break;
    case Qt::Key_Home:
        m_model.scrollHome();
        break;
    case Qt::Key_End:
        m_model.scrollEnd();
        break;
    case Qt::Key_Up:
        m_model.scrollLines(-1);
        break;
    case Qt::Key_Down:
        m_model.scrollLines(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (focusedElement()) {
            activateFocused();
            return;
        }
        // Without a focused element Space pages down, while Return and Enter go on to the base
        // class.
        if (e->key() == Qt::Key_Space) {
            m_model.scrollPages(1);
            break;
        }
        QAbstractScrollArea::keyPressEvent(e);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    applyScroll(before);
}

void EntryDisplay::wheelEvent(QWheelEvent* e) {
    const int32_t before = m_model.scrollPosition();
    // Three lines for each notch of the wheel.
    const int notches = e->angleDelta().y() / 120;
    // Division truncates toward zero, so a delta of 240 is 2 notches and scrolls six lines up,
    // while -30 is no notch and leaves a rest of -30. Such a small step uses the pixel delta if
    // there is one, and otherwise moves a single line.
    const int rest = e->angleDelta().y() % 120;
    if (notches != 0)
        m_model.scrollLines(-3 * notches);
    else if (e->pixelDelta().y() != 0)
        m_model.scrollTo(m_model.scrollPosition() - e->pixelDelta().y());
    else if (rest != 0)
        m_model.scrollLines(rest > 0 ? -1 : 1);
    applyScroll(before);
    e->accept();
}

bool EntryDisplay::focusNextPrevChild(bool next) {
    // Qt calls this for Tab and Shift+Tab. Returning true keeps the focus in this widget; once
    // moveFocus() runs out of elements the base class moves on to the next widget.
    if (hasFocus() && moveFocus(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool EntryDisplay::moveFocus(bool next) {
    const int n = static_cast<int>(m_focusable.size());
    // With three elements and none focused, Tab starts at 0 and Shift+Tab at 2. From 2, Tab gives
    // 3, which is out of range and leaves the display. An empty list always leaves.
    const int to = m_focus < 0 ? (next ? 0 : n - 1) : m_focus + (next ? 1 : -1);
    if (n == 0 || to < 0 || to >= n) {
        // Leaving the display: the next Tab into it starts over.
        if (const LayoutElement* f = focusedElement())
            repaintLayoutRect(f->rect);
        m_focus = -1;
        return false;
    }
    // The old element must be looked up before m_focus changes, as focusedElement() reads that
    // index.
    if (const LayoutElement* f = focusedElement())
        repaintLayoutRect(f->rect);
    m_focus = to;
    const LayoutElement& now = *m_focusable[size_t(to)];
    // Scrolling comes before the repaint request, because the window rectangle is worked out from
    // the current scroll position.
    reveal(now.rect);
    repaintLayoutRect(now.rect);
    const QString text = platform::qt::toQString(m_model.hoverText(now, {0, 0}));
    setAccessibleDescription(text);
    // The status bar says what Enter will do, as it does for the pointer.
    m_model.pointerMoved({now.rect.left, now.rect.top});
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&ev);
    }
    return true;
}

void EntryDisplay::activateFocused() {
    // The cast is sound because m_focusable holds non-const pointers; only the accessor adds the
    // const.
    LayoutElement* f = const_cast<LayoutElement*>(focusedElement());
    if (!f)
        return;
    // The element's corner: clear of an item line's related-items button
    // and, on a bookmark tag, its edit zone.
    m_model.click(*f, {0, 0});
}

void EntryDisplay::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    // The frame is drawn only while the widget has focus, so its area is repainted on losing it.
    // The index is kept, and Tab later goes on from the same element.
    if (const LayoutElement* f = focusedElement())
        repaintLayoutRect(f->rect);
}

} // namespace kv::shell
