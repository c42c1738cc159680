/*
 * Builds the small widget groups that the search pages place in their own layouts. New widgets get
 * the caller's parent, which then owns them, and the returned pointers are for further wiring.
 * Connections that act on a list use that list as their context object, so they end when it is
 * destroyed.
 */
#include "shell/search/SearchPageParts.h"

#include "shell/GridList.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace kv::shell {

namespace {

// Passes a left click on the text to its check box through click(), which toggles the box and
// emits its signals as a real click would. The box is not owned here and must live as long as the
// label can be clicked.
class TickingLabel : public QLabel {
public:
    TickingLabel(const QString& text, QCheckBox* box, QWidget* parent)
        : QLabel(text, parent), m_box(box) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the label is ignored, so dragging off the text before letting go
        // cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_box->click();
    }

private:
    QCheckBox* m_box;
};

} // namespace

QLineEdit* findRow(const QString& accessibleName, QBoxLayout& layout, QWidget* parent) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Find:"), parent);
    auto* box = new QLineEdit(parent);
    box->setAccessibleName(accessibleName);
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box, 1);
    layout.addLayout(row);
    return box;
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // The width limit makes a long caption wrap instead of widening the button column.
    label->setMaximumWidth(220);
    return label;
}

void followFindBox(QLineEdit* box, GridList* list, std::function<int(const QString&)> find) {
    // textChanged also fires when code sets the text, so the list follows the box in that case
    // too.
    QObject::connect(box, &QLineEdit::textChanged, list,
                     [list, find = std::move(find)](const QString& text) {
                         const int top = find(text);
                         if (top < 0)
                             return;
                         list->scrollTo(top);
                         list->setFocusRow(top);
                     });
}

TickListButtons tickListButtons(const QString& caption, QBoxLayout& columns, GridList* list,
                                std::function<void()> search, std::function<void()> deselect,
                                QWidget* parent) {
    auto* column = new QVBoxLayout;
    TickListButtons b{new QPushButton(QStringLiteral("Search"), parent),
                      new QPushButton(QStringLiteral("Deselect All"), parent)};
    column->addWidget(b.search);
    column->addWidget(b.deselect);
    column->addWidget(captionLabel(caption, parent));
    column->addStretch(1);
    columns.addLayout(column);
    // The callback runs before update(), so the repaint that update() schedules shows the ticks as
    // the callback left them.
    QObject::connect(b.search, &QPushButton::clicked, list, [list, search = std::move(search)] {
        search();
        list->viewport()->update();
    });
    QObject::connect(b.deselect, &QPushButton::clicked, list,
                     [list, deselect = std::move(deselect)] {
                         deselect();
                         list->viewport()->update();
                     });
    return b;
}

QCheckBox* wrappingCheckBox(const QString& text, QBoxLayout& layout, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // QCheckBox does not wrap its own text, so the box stays without any and a separate label
    // shows it; the accessible name keeps the text available to screen readers.
    auto* box = new QCheckBox(parent);
    box->setAccessibleName(text);
    auto* label = new TickingLabel(text, box, parent);
    label->setWordWrap(true);
    // Top alignment keeps the box beside the first line when the label wraps.
    row->addWidget(box, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    layout.addLayout(row);
    return box;
}

} // namespace kv::shell
