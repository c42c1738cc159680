/*
 * Lays out the two bookmark dialogs as Qt views over models they hold by reference, so a model
 * must outlive its view. Each constructor fills its widgets from the model first and connects the
 * signals last, so the filling itself writes nothing back. In the bookmark dialog a change of set
 * goes to the model at once, because the model decides the colour shown, while the note waits for
 * OK. The set dialog keeps both name and colour in its widgets until OK, and closes on it when the
 * model accepts them.
 */
#include "shell/bookmarks/BookmarkViews.h"

#include "bookmarks/BookmarkColours.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkSetDialog.h"
#include "catalog/HelpTopics.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"
#include "shell/bookmarks/BookmarkPictures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

// OK, Cancel and Help in a row; Help opens `topic`.
QPushButton* addButtons(QDialog& dialog, QBoxLayout& layout, int topic) {
    // The buttons are children of the dialog, which deletes them. OK is returned unconnected,
    // since each dialog has its own data to store before it may close.
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto* help = new QPushButton(QStringLiteral("&Help"), &dialog);
    addButtonRow(layout, {}, {ok, cancel, help});
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(help, &QPushButton::clicked, &dialog,
                     [topic] { catalog::showHelp(uint32_t(topic)); });
    return ok;
}

QLabel* colourLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(16, 16);
    return label;
}

void showColourIn(QLabel* label, int colour) {
    // The picture is made for the label's own pixel ratio, and the colour's name goes into the
    // accessible name because a pixmap has no text to read out.
    label->setPixmap(pictures::colourIcon(colour, label->devicePixelRatioF()));
    label->setAccessibleName(toQString(
        bookmarks::kBookmarkColours[size_t(bookmarks::foldColour(uint32_t(colour)))].name));
}

} // namespace

BookmarkDialogView::BookmarkDialogView(bookmarks::BookmarkDialog& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(model.title()));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    auto* grid = new QGridLayout;
    auto* setLabel = new QLabel(QStringLiteral("Place bookmark in &Set"), this);
    m_sets = new QComboBox(this);
    m_sets->setAccessibleName(QStringLiteral("Place bookmark in Set"));
    m_colour = colourLabel(this);
    setLabel->setBuddy(m_sets);
    grid->addWidget(setLabel, 0, 0);
    grid->addWidget(m_colour, 0, 1);
    grid->addWidget(m_sets, 0, 2);
    auto* noteLabel = new QLabel(QStringLiteral("&Bookmark"), this);
    m_note = new QPlainTextEdit(this);
    m_note->setAccessibleName(QStringLiteral("Bookmark note"));
    m_note->setTabChangesFocus(true);
    noteLabel->setBuddy(m_note);
    grid->addWidget(noteLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_note, 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid, 1);
    m_ok = addButtons(*this, *layout, bookmarks::BookmarkDialog::kHelpTopic);
    setLayout(layout);
    DialogStrip::install(*this);
    resize(520, 260);

    // The list keeps the order of setNames(), so a row in the box is the index that chosenSet()
    // and chooseSet() use.
    const auto names = model.setNames();
    for (size_t i = 0; i < names.size(); ++i)
        m_sets->addItem(toQString(names[i]));
    m_sets->setCurrentIndex(model.chosenSet());
    // The model's note breaks lines with CR LF and the editor with LF alone. "a\r\nb" is edited as
    // "a\nb" and becomes "a\r\nb" again on OK.
    QString note = toQString(model.note());
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_note->setPlainText(note);
    // The change signal is not connected yet, so the first colour has to be shown by hand.
    showColour();
    m_note->setFocus(Qt::OtherFocusReason);

    // The model must learn the new set first, as showColour() reads the colour back from it.
    connect(m_sets, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.chooseSet(index);
        showColour();
    });
    // The note has to be in the model before its accept() runs; the dialog closes afterwards
    // whatever happened there.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        QString text = m_note->toPlainText();
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        m_model.setNote(fromQString(text));
        m_model.accept();
        accept();
    });
}

void BookmarkDialogView::showColour() {
    showColourIn(m_colour, m_model.chosenColour());
}

BookmarkSetDialogView::BookmarkSetDialogView(bookmarks::BookmarkSetDialog& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(model.title()));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Set &name"), this);
    m_name = new QLineEdit(toQString(model.name()), this);
    m_name->setEnabled(model.nameEnabled());
    m_name->setAccessibleName(QStringLiteral("Set name"));
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    auto* colourText = new QLabel(QStringLiteral("&Color"), this);
    m_colours = new QComboBox(this);
    m_colours->setAccessibleName(QStringLiteral("Color"));
    // Colours are added in order from 0, so a row's index is its colour number. The lines below
    // that set or read currentIndex() as a colour depend on this.
    for (int c = 0; c < bookmarks::kColourCount; ++c)
        m_colours->addItem(QIcon(pictures::colourIcon(c, devicePixelRatioF())),
                           toQString(bookmarks::kBookmarkColours[size_t(c)].name));
    // foldColour() turns the model's value into an index of the colour table before it picks a
    // row.
    m_colours->setCurrentIndex(bookmarks::foldColour(uint32_t(model.colour())));
    colourText->setBuddy(m_colours);
    m_colour = colourLabel(this);
    grid->addWidget(colourText, 1, 0);
    grid->addWidget(m_colour, 1, 1);
    grid->addWidget(m_colours, 1, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    m_ok = addButtons(*this, *layout, bookmarks::BookmarkSetDialog::kHelpTopic);
    setLayout(layout);
    DialogStrip::install(*this);
    resize(400, 140);
    showColourIn(m_colour, m_colours->currentIndex());
    // A disabled field cannot take the focus, so the colour list gets it when the model locks the
    // name.
    if (m_name->isEnabled())
        m_name->setFocus(Qt::OtherFocusReason);
    else
        m_colours->setFocus(Qt::OtherFocusReason);

    connect(m_colours, &QComboBox::currentIndexChanged, this, [this](int colour) {
        // Qt reports -1 when no row is current, which is no colour.
        if (colour >= 0)
            showColourIn(m_colour, colour);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_model.setName(fromQString(m_name->text()));
        m_model.setColour(m_colours->currentIndex());
        // The model judges the name and colour just handed to it. On refusal the dialog stays open
        // with the whole name selected, so that typing replaces it.
        if (m_model.accept()) {
            accept();
            return;
        }
        m_name->setFocus(Qt::OtherFocusReason);
        m_name->selectAll();
    });
}

} // namespace kv::shell
