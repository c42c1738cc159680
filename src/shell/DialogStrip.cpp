/*
 * Gives dialogs a picture strip down the left edge and a common button row. install() wraps the
 * layout a dialog already has, so it runs after that layout is set.
 */
#include "shell/DialogStrip.h"

#include "shell/Pictures.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>

namespace kv::shell {

DialogStrip::DialogStrip(QWidget* parent) : QWidget(parent) {
    setFixedWidth(pictures::kDialogStripWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize DialogStrip::sizeHint() const {
    return {pictures::kDialogStripWidth, 100};
}

void DialogStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The picture is requested for the present height and pixel ratio, so it follows a resized
    // dialog.
    p.drawImage(QPoint(0, 0), pictures::dialogStrip(height(), devicePixelRatioF()));
}

void DialogStrip::install(QDialog& dialog) {
    QLayout* inner = dialog.layout();
    auto* holder = new QWidget(&dialog);
    if (inner)
        holder->setLayout(inner); // moves the controls to the holder
    // A widget holds one layout at a time; this one can be installed only because the old one has
    // moved to the holder.
    auto* outer = new QHBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new DialogStrip(&dialog));
    outer->addWidget(holder, 1);
}

void addButtonRow(QBoxLayout& layout, std::initializer_list<QWidget*> left,
                  std::initializer_list<QWidget*> right) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : left)
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget* w : right)
        row->addWidget(w);
    layout.addLayout(row);
}

} // namespace kv::shell
