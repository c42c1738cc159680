#pragma once

#include <QDialog>

namespace kv::orders {
class OldOrderDialog;
}

namespace kv::shell {

// The "Old Order" dialog: a view over its model, which has already
// re-priced the order and lists the dropped items.
class OldOrderView : public QDialog {
    Q_OBJECT
public:
    OldOrderView(const orders::OldOrderDialog& model, QWidget* parent = nullptr);

signals:
    void helpRequested(int topic);
};

} // namespace kv::shell
