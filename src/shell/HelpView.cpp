/*
 * Shows a drop-down of titles with the chosen title's text below it, reaching the model through
 * the calls in Source. A new choice goes to the model through select, and showText then fetches
 * the text, and the icon if there is one, for that choice. The two presenter methods wrap their
 * model in a Source and block in exec until the dialog closes. The wrapped calls refer to the
 * model, so it must outlive the view.
 */
#include "shell/HelpView.h"

#include "catalog/CatalogNotesDialogModel.h"
#include "catalog/HelpDialogModel.h"
#include "platform/qt/QtTextDevice.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::toQString;

namespace {

// A catalog icon as the entry display draws it, 32 pixels square.
QPixmap catalogIcon(int number, qreal dpr) {
    // Sized in device pixels but drawn in logical ones: at ratio 1.5 the image is 48 pixels square
    // and the icon still covers 32 units.
    QImage image(QSize(32, 32) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised memory, so it is cleared before the icon is drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    platform::qt::QtTextDevice device(&image);
    device.begin(&painter);
    device.drawIcon(number, 0, 0);
    device.end();
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

HelpView::HelpView(Source source, QWidget* parent) : QDialog(parent), m_source(std::move(source)) {
    setWindowTitle(toQString(m_source.caption));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    auto* row = new QHBoxLayout;
    if (m_source.icon) {
        m_icon = new QLabel(this);
        m_icon->setFixedSize(32, 32);
        row->addWidget(m_icon);
    }
    auto* label = new QLabel(toQString(catalog::HelpDialogModel::kTopicLabel), this);
    m_topics = new QComboBox(this);
    for (const std::string& t : *m_source.titles)
        m_topics->addItem(toQString(t));
    m_topics->setCurrentIndex(int(m_source.selected));
    m_topics->setAccessibleName(QStringLiteral("Titles"));
    label->setBuddy(m_topics);
    row->addWidget(label);
    row->addWidget(m_topics, 1);
    layout->addLayout(row);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setAccessibleName(QStringLiteral("Text"));
    layout->addWidget(m_text, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    addButtonRow(*layout, {}, {ok});
    setLayout(layout);
    DialogStrip::install(*this);
    resize(620, 460);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after the list is filled and its index set, so neither calls select; the showText
    // at the end does the first fill instead.
    connect(m_topics, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The index is -1 when nothing is chosen, which would turn into a huge unsigned number.
        if (i < 0)
            return;
        // The model must move first, since showText asks it for the current text and icon.
        m_source.select(uint32_t(i));
        showText();
    });
    showText();
}

void HelpView::showText() {
    QString text = toQString(m_source.text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(text);
    if (m_icon) {
        m_iconShown = m_source.icon();
        m_icon->setPixmap(catalogIcon(m_iconShown, devicePixelRatioF()));
        m_icon->setAccessibleName(QStringLiteral("Catalog icon %1").arg(m_iconShown));
    }
}

void QtHelpPresenter::runHelp(catalog::HelpDialogModel& model) {
    // The text call spells out its reference return type; without it the lambda would return a
    // copy, and Source::text would refer to a dead string.
    HelpView view({catalog::HelpDialogModel::kCaption, &model.titles(), model.selected(),
                   [&model](uint32_t i) { model.select(i); },
                   [&model]() -> const std::string& { return model.text(); }},
                  m_parent);
    view.exec();
}

void QtHelpPresenter::runCatalogNotes(catalog::CatalogNotesDialogModel& model) {
    HelpView view({catalog::CatalogNotesDialogModel::kCaption, &model.titles(), model.selected(),
                   [&model](uint32_t i) { model.select(i); },
                   [&model]() -> const std::string& { return model.text(); },
                   [&model] {
                       // Turns a resource number into a catalog icon number: the base plus 5 gives
                       // icon 5.
                       return int(model.iconResource() -
                                  catalog::CatalogNotesDialogModel::kIconResourceBase);
                   }},
                  m_parent);
    view.exec();
}

} // namespace kv::shell
