#include "shell/LazyIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>
#include <memory>
#include <optional>

namespace kv::shell {

namespace {

// Stands for one standard icon of a style and asks the style for it on the
// first use of any kind, then answers from it.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(const_cast<QStyle*>(style)), m_which(which),
          m_widget(const_cast<QWidget*>(widget)), m_forWidget(widget != nullptr) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    // Asked for device pixels at a scale: the icon is asked for the same
    // pixels in its own units.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const qreal s = scale > 0 ? scale : 1;
        return icon().pixmap((QSizeF(size) / s).toSize(), s, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("kv-deferred-standard-icon"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(m_style, m_which, m_widget);
        copy->m_forWidget = m_forWidget;
        copy->m_icon = m_icon;
        return copy;
    }

private:
    const QIcon& icon() {
        // A widget gone since is asked about as no widget.
        if (!m_icon)
            m_icon = m_style ? m_style->standardIcon(m_which, nullptr,
                                                     m_forWidget ? m_widget.data() : nullptr)
                             : QIcon();
        return *m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<QWidget> m_widget;
    bool m_forWidget;
    std::optional<QIcon> m_icon;
};

} // namespace

LazyIconStyle::LazyIconStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QIcon LazyIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
    // Only the menu bar's overflow button asks before the first frame; an
    // option lives only for the call, so with one the icon is read at once.
    const bool overflow =
        icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    if (!overflow || option)
        return QProxyStyle::standardIcon(icon, option, widget);
    return QIcon(new DeferredIconEngine(baseStyle(), icon, widget));
}

} // namespace kv::shell
