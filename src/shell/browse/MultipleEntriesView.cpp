/*
 * Shows the titles of several catalog entries and lets the user pick one, with the model deciding
 * when the choice is finished. Selection, double-click and the buttons are passed to the model,
 * and the view closes on a choice once the model reports itself closed. Closing the window any
 * other way cancels the model, so it is closed whenever run() returns.
 */
#include "shell/browse/MultipleEntriesView.h"

#include "catalog/MultipleEntriesDialog.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using catalog::MultipleEntriesDialog;
using platform::qt::toQString;

MultipleEntriesView::MultipleEntriesView(MultipleEntriesDialog& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(MultipleEntriesDialog::kTitle));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Catalog entries"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows follow the order of titles(), so a row number can go to select() and activate() as it
    // is.
    for (const std::string& title : model.titles())
        m_list->addItem(toQString(title));
    // None selected at first; the arrows select from the first row on.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);
    auto* text = new QLabel(toQString(MultipleEntriesDialog::kText), this);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);

    m_display = new QPushButton(QStringLiteral("&Display"), this);
    m_display->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    addButtonRow(*layout, {m_display}, {cancel, help});
    setLayout(layout);
    DialogStrip::install(*this);
    resize(480, 300);
    m_list->setFocus(Qt::OtherFocusReason);

    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const auto rows = m_list->selectionModel()->selectedRows();
        // A cleared selection reaches the model as no value, not as row 0.
        m_model.select(rows.isEmpty() ? std::nullopt : std::optional<size_t>(rows[0].row()));
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_model.activate(size_t(m_list->row(item)));
        closeIfDone();
    });
    connect(m_display, &QPushButton::clicked, this, [this] {
        m_model.display();
        closeIfDone();
    });
    connect(cancel, &QPushButton::clicked, this, &MultipleEntriesView::reject);
    connect(help, &QPushButton::clicked, this, [this] { m_model.help(); });
}

void MultipleEntriesView::run(QWidget* parent, MultipleEntriesDialog& model) {
    MultipleEntriesView view(model, parent);
    view.exec();
    // Catches an exec() that ended without passing through the model.
    if (!model.closed())
        model.cancel();
}

// Escape and the window's close button arrive here as well as Cancel, so the model hears of each.
void MultipleEntriesView::reject() {
    m_model.cancel();
    QDialog::reject();
}

void MultipleEntriesView::closeIfDone() {
    // done() bypasses reject(), which would cancel a model that has already closed. If the model
    // is still open, the dialog stays up.
    if (m_model.closed())
        done(m_model.chosen() ? QDialog::Accepted : QDialog::Rejected);
}

// Return in the list is "&Display" for the selected title. With nothing
// selected yet the first arrow selects the first title, not the second (the
// list makes the first row current, unselected, when it takes the focus).
bool MultipleEntriesView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Goes through the button so that Return and a click share one path. Returning true
            // keeps the list from handling the key as well.
            m_display->click();
            return true;
        }
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_list->selectedItems().isEmpty() &&
            m_list->count() > 0) {
            // Up starts from the other end: with three titles it selects row 2. The key is
            // consumed, or the list would move one row further.
            m_list->setCurrentRow(key == Qt::Key_Down ? 0 : m_list->count() - 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kv::shell
