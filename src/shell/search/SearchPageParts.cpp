#include "shell/search/SearchPageParts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace kv::shell {

namespace {

class TickingLabel : public QLabel {
public:
    TickingLabel(const QString& text, QCheckBox* box, QWidget* parent)
        : QLabel(text, parent), m_box(box) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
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
    label->setMaximumWidth(220);
    return label;
}

QCheckBox* wrappingCheckBox(const QString& text, QBoxLayout& layout, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* box = new QCheckBox(parent);
    box->setAccessibleName(text);
    auto* label = new TickingLabel(text, box, parent);
    label->setWordWrap(true);
    row->addWidget(box, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    layout.addLayout(row);
    return box;
}

} // namespace kv::shell
