#pragma once

#include <QWidget>
#include <initializer_list>

class QBoxLayout;
class QDialog;

namespace kv::shell {

// The decorative strip at the left edge of the program's dialogs: it widens
// the dialog by 37 pixels and moves its controls to the right.
class DialogStrip : public QWidget {
    Q_OBJECT
public:
    // Puts the dialog's current layout beside a new strip.
    static void install(QDialog& dialog);

    explicit DialogStrip(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A dialog's row of buttons at the foot of its layout: `left` at the left
// edge, `right` at the right, in the order given.
void addButtonRow(QBoxLayout& layout, std::initializer_list<QWidget*> left,
                  std::initializer_list<QWidget*> right);

} // namespace kv::shell
