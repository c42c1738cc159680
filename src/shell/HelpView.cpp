#include "shell/HelpView.h"

#include "catalog/CatalogNotesDialogModel.h"
#include "catalog/HelpDialogModel.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::toQString;

HelpView::HelpView(Source source, QWidget* parent) : QDialog(parent), m_source(std::move(source)) {
    setWindowTitle(toQString(m_source.caption));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(toQString(catalog::HelpDialogModel::kTopicLabel), this);
    m_topics = new QComboBox(this);
    for (const std::string& t : *m_source.titles)
        m_topics->addItem(toQString(t));
    m_topics->setCurrentIndex(int(m_source.selected));
    label->setBuddy(m_topics);
    row->addWidget(label);
    row->addWidget(m_topics, 1);
    layout->addLayout(row);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    layout->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    setLayout(layout);
    DialogStrip::install(*this);
    resize(620, 460);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_topics, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        m_source.select(uint32_t(i));
        showText();
    });
    showText();
}

void HelpView::showText() {
    QString text = toQString(m_source.text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(text);
}

void QtHelpPresenter::runHelp(catalog::HelpDialogModel& model) {
    HelpView view({catalog::HelpDialogModel::kCaption, &model.titles(), model.selected(),
                   [&model](uint32_t i) { model.select(i); },
                   [&model]() -> const std::string& { return model.text(); }},
                  m_parent);
    view.exec();
}

void QtHelpPresenter::runCatalogNotes(catalog::CatalogNotesDialogModel& model) {
    HelpView view({catalog::CatalogNotesDialogModel::kCaption, &model.titles(), model.selected(),
                   [&model](uint32_t i) { model.select(i); },
                   [&model]() -> const std::string& { return model.text(); }},
                  m_parent);
    view.exec();
}

} // namespace kv::shell
