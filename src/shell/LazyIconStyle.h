#pragma once

#include <QProxyStyle>

namespace kv::shell {

// The application's own style (the desktop's choice, unchanged in every
// other respect) with the overflow buttons' icons read when first drawn or
// measured rather than when asked for. Qt's menu bar asks for its overflow
// button's icon as it is built, and reading that icon file makes Qt load
// its image format plugins before the window's first frame; the button only
// shows when the menus do not fit.
class LazyIconStyle : public QProxyStyle {
public:
    // Over a new instance of the style the application uses now.
    LazyIconStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace kv::shell
