#include "shell/OldOrderView.h"

#include "orders/OldOrderDialog.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::toQString;
using M = orders::OldOrderDialog;

OldOrderView::OldOrderView(const orders::OldOrderDialog& model, QWidget* parent) : QDialog(parent) {
    setWindowTitle(toQString(M::kTitle));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(14, 12, 14, 12);
    auto* warning = new QLabel(toQString(M::kWarning), this);
    warning->setWordWrap(true);
    layout->addWidget(warning);

    auto* group = new QGroupBox(toQString(M::kGroup), this);
    auto* inner = new QVBoxLayout(group);
    auto* explanation = new QLabel(toQString(M::kExplanation), group);
    explanation->setWordWrap(true);
    auto* list = new QListWidget(group);
    list->setObjectName(QStringLiteral("droppedItems"));
    for (const std::string& row : model.rows())
        list->addItem(toQString(row));
    auto* contact = new QLabel(toQString(M::kContact), group);
    contact->setWordWrap(true);
    inner->addWidget(explanation);
    inner->addWidget(list);
    inner->addWidget(contact);
    group->setEnabled(model.listEnabled());
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(toQString(M::kOkButton), this);
    ok->setDefault(true);
    auto* help = new QPushButton(toQString(M::kHelpButton), this);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    setLayout(layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(M::kHelpTopic); });
    DialogStrip::install(*this);
    resize(460, 360);
}

} // namespace kv::shell
