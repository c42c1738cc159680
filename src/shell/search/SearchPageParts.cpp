#include "shell/search/SearchPageParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kv::shell {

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

} // namespace kv::shell
