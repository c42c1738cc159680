/*
 * Shows the bookmark collection as rows under a button bar and carries commands between the user,
 * the command object and the page. Bar clicks and the list's command keys meet in runCommand(),
 * which handles hiding and resizing here and passes other ids to m_commands; that object works
 * back on the panel through the BookmarkView methods. The collection is the one source of the
 * rows: drawing, hover texts and clicks look a row up in it afresh, so the list's row count must
 * be renewed after a set is folded or unfolded.
 */
#include "shell/bookmarks/BookmarkPanel.h"

#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkSetDialog.h"
#include "bookmarks/EntryTitles.h"
#include "catalog/HelpTopics.h"
#include "common/ByteWriter.h"
#include "platform/qt/TextCodec.h"
#include "shell/GridList.h"
#include "shell/PictureButtonBar.h"
#include "shell/bookmarks/BookmarkPictures.h"
#include "shell/bookmarks/BookmarkViews.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace kv::shell {

using bookmarks::Bookmark;
using bookmarks::BookmarkSet;
using platform::qt::toQString;
namespace command = bookmarks::command;

namespace {

// Shared by resizeEvent(), which ends the list this many pixels early, and paintEvent(), which
// fills the strip left free.
constexpr int kBottomEdge = 3;

// What the order file would save of the sets (folding is not saved).
std::vector<uint8_t> savedForm(const bookmarks::BookmarkCollection& collection) {
    common::ByteWriter out;
    collection.writeSets(out);
    return out.take();
}

// The order here must match the names given to setZoneNames() in the constructor, nine of each.
// Smaller and Bigger are stacked: the first covers y 3 to 11, the second starts at 12.
std::vector<PictureButtonBar::Zone> panelZones() {
    return {
        {{1, 0, 19, 18}, command::Hide, QStringLiteral("Hide the bookmark list")},
        {{31, 5, 17, 14},
         command::BookmarkEntry,
         QStringLiteral("Bookmark the current catalog entry")},
        {{51, 5, 18, 14}, command::NewSet, QStringLiteral("Create a new set of bookmarks")},
        {{72, 5, 18, 14}, command::Edit, QStringLiteral("Edit a bookmark or set of bookmarks")},
        {{93, 5, 18, 14}, command::Delete, QStringLiteral("Delete a bookmark or set of bookmarks")},
        {{114, 5, 18, 14},
         command::PrintSet,
         QStringLiteral("Print all the catalog entries in a bookmark set")},
        {{135, 5, 17, 14}, command::Help, QStringLiteral("Display help for using bookmarks")},
        {{163, 3, 24, 9}, command::Smaller, QStringLiteral("Show less of the bookmark list")},
        {{163, 12, 24, 9}, command::Bigger, QStringLiteral("Show more of the bookmark list")},
    };
}

} // namespace

BookmarkPanel::BookmarkPanel(bookmarks::BookmarkCollection& collection,
                             bookmarks::EntryTitles& titles, Page page, QWidget* parent)
    : QWidget(parent), m_collection(collection), m_titles(titles), m_page(std::move(page)),
      m_commands(collection, *this, titles) {
    setAccessibleName(QStringLiteral("Bookmark list"));
    m_bar = new PictureButtonBar(
        [](qreal dpr, const QColor& fg) { return pictures::panelBar(dpr, fg); },
        pictures::kPanelBarSize, pictures::kPanelBarStretch, pictures::kPanelBarStretch,
        panelZones(), this);
    m_bar->setAccessibleName(QStringLiteral("Bookmark buttons"));
    // Short names as on the main bar; the hover texts describe them.
    m_bar->setZoneNames({QStringLiteral("Hide"), QStringLiteral("Bookmark"),
                         QStringLiteral("New Set"), QStringLiteral("Edit"),
                         QStringLiteral("Delete"), QStringLiteral("Print Set"),
                         QStringLiteral("Help"), QStringLiteral("Smaller"),
                         QStringLiteral("Bigger")});
    connect(m_bar, &PictureButtonBar::command, this, [this](int id) { runCommand(id); });

    // The callbacks set below capture the panel and look up m_collection by row number when they
    // are called, so they hold no row data that a change to the sets could make stale.
    m_list = new GridList(GridList::Selection::Single, 16, this);
    m_list->setGlyphs(
        pictures::bookmarkStrip(devicePixelRatioF(), palette().color(QPalette::Text)));
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setAccessibleName(QStringLiteral("Bookmark sets and bookmarks"));
    m_list->installEventFilter(this);
    m_list->drawRow = [this](GridRowPainter& p, int row, bool selected) {
        const bookmarks::BookmarkRow item = m_collection.rowToItem(row);
        if (!item.set)
            return;
        if (selected)
            p.icon(4, 0);
        // Bookmarks are drawn 4 pixels further right than their set: glyph at 40 and title at 56,
        // against 36 and 52. The set's fold glyph stands at 20, left of both.
        if (item.bookmark) {
            p.icon(40, pictures::bookmarkGlyph(item.set->colour()));
            p.textBox(56, m_list->clientWidth() - 2, toQString(item.bookmark->title(m_titles)));
        } else {
            p.icon(20, item.set->expanded() ? pictures::kGlyphExpanded : pictures::kGlyphCollapsed);
            p.icon(36, pictures::setGlyph(item.set->colour()));
            p.textBox(52, m_list->clientWidth() - 2, toQString(item.set->nameText()));
        }
    };
    m_list->clickRow = [this](int row, int x) { clickRow(row, x); };
    m_list->rowHover = [this](int row, int x) -> QString {
        const bookmarks::BookmarkRow item = m_collection.rowToItem(row);
        if (!item.set)
            return {};
        if (item.bookmark)
            return QStringLiteral("Go to this topic in the catalog");
        // The same range as in clickRow(), both ends included. Change the two together, or the
        // hint will promise a fold where a click does not do it.
        if (x >= 20 && x <= 36)
            return item.set->expanded()
                       ? QStringLiteral("Collapse the display of bookmarks in this set")
                       : QStringLiteral("Expand the display of bookmarks in this set");
        return QStringLiteral("Select this set of bookmarks");
    };
    // Focus given to the panel lands in the list, whose key presses eventFilter() then handles.
    setFocusProxy(m_list);
    // Needs m_list, so it comes after the list is made; it also sets the first accessible
    // description.
    rebuildRows();
}

int BookmarkPanel::selectedRow() const {
    return m_list->selectedRow();
}

void BookmarkPanel::resizeEvent(QResizeEvent*) {
    const int barHeight = pictures::kPanelBarSize.height();
    m_bar->setGeometry(0, 0, width(), barHeight);
    // The list gets what the bar and the bottom edge leave; in a panel shorter than those two its
    // height is 0 instead of negative.
    m_list->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight - kBottomEdge));
}

void BookmarkPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect edge(0, height() - kBottomEdge, width(), kBottomEdge);
    p.fillRect(edge, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(edge.bottomLeft(), edge.bottomRight());
}

void BookmarkPanel::showPanel(bool shown) {
    // Showing a panel that is already shown does nothing, so it does not pull the keyboard focus
    // into the list.
    if (m_page.shown() == shown)
        return;
    m_page.setShown(shown);
    if (shown)
        m_list->setFocus(Qt::OtherFocusReason);
}

void BookmarkPanel::resizePanel(int step) {
    // From 40, step -1 gives 35; from 80, step +1 gives 85, which is clamped back to 80.
    m_page.setPercent(std::clamp(m_page.percent() + kPercentStep * step, kMinPercent, kMaxPercent));
}

void BookmarkPanel::selectBookmark(Bookmark& bookmark) {
    // A collapsed set has no rows for its bookmarks, so it is opened and the rows counted again
    // before the bookmark's row is looked up. The bookmark must have an owner. Folding is not part
    // of the saved form, so this needs no changing().
    if (!bookmark.owner()->expanded()) {
        bookmark.owner()->setExpanded(true);
        rebuildRows();
    }
    selectRow(m_collection.rowOfBookmark(&bookmark));
}

// Writes the sets out before and after the command and compares the bytes. A cancelled dialog, or
// a command that leaves the same bytes, therefore reports nothing, and commands need not say
// whether they changed anything. New code that edits the sets should run inside this, or the page
// is not told.
template <class Command> void BookmarkPanel::changing(Command&& command) {
    const std::vector<uint8_t> before = savedForm(m_collection);
    command();
    if (m_page.changed && savedForm(m_collection) != before)
        m_page.changed();
}

bool BookmarkPanel::runCommand(int id) {
    switch (id) {
    case command::Hide:
        showPanel(false);
        return true;
    case command::Smaller:
        resizePanel(-1);
        return true;
    case command::Bigger:
        resizePanel(+1);
        return true;
    default: {
        bool ours = false;
        // The selected row is read when the command starts. The result says whether the command
        // object knew the id, not whether anything changed.
        changing([&] { ours = m_commands.run(id, selectedRow()); });
        return ours;
    }
    }
}

void BookmarkPanel::clickMark(Bookmark& bookmark, int zone) {
    changing([&] {
        // The zone is forced into 0 to 3 before the cast, so -1 becomes 0 and 7 becomes 3.
        m_commands.clickMark(bookmark, static_cast<bookmarks::MarkZone>(std::clamp(zone, 0, 3)));
    });
}

// Serves both the mouse and the keyboard, which passes a made-up x. It does not select the row
// itself: describeSelection() describes whatever row the list has selected.
void BookmarkPanel::clickRow(int row, int x) {
    const bookmarks::BookmarkRow item = m_collection.rowToItem(row);
    if (!item.set)
        return;
    describeSelection();
    if (item.bookmark) {
        m_page.showEntry(item.bookmark->entry());
        return;
    }
    if (x >= 20 && x <= 36) {
        item.set->setExpanded(!item.set->expanded());
        // Folding changes the number of rows, so the list is recounted first and the set's row
        // then looked up and selected again.
        rebuildRows();
        selectRow(m_collection.rowOfSet(item.set));
    }
}

QString BookmarkPanel::rowText(int row) const {
    const bookmarks::BookmarkRow item = m_collection.rowToItem(row);
    if (!item.set)
        return {};
    if (item.bookmark)
        return QStringLiteral("Bookmark: %1").arg(toQString(item.bookmark->title(m_titles)));
    // Reads like "Set Garden, collapsed, 3 bookmarks"; the count is the set's own, so it is given
    // even while the bookmarks have no rows.
    return QStringLiteral("Set %1, %2, %3 bookmarks")
        .arg(toQString(item.set->nameText()),
             item.set->expanded() ? QStringLiteral("expanded") : QStringLiteral("collapsed"))
        .arg(item.set->count());
}

// The list is painted row by row; its description tells assistive tools
// which row is selected.
void BookmarkPanel::describeSelection() {
    m_list->setAccessibleDescription(rowText(selectedRow()));
    QAccessibleEvent event(m_list, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// Sees the list's key presses before the list does. Returning true keeps a key from the list, so
// its own handling cannot move the selection a second time; keys not named here go on to it.
bool BookmarkPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int rows = m_collection.rowCount();
    const int row = selectedRow();
    switch (key->key()) {
    case Qt::Key_Up:
        // With five rows, Down from row 4 stays at 4 and Up from row 0 stays at 0. From row -1,
        // both give row 0.
        selectRow(std::max(0, row - 1));
        return true;
    case Qt::Key_Down:
        selectRow(std::min(rows - 1, row + 1));
        return true;
    case Qt::Key_Home:
        selectRow(0);
        return true;
    case Qt::Key_End:
        selectRow(rows - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // 24 lies within the fold glyph's range of 20 to 36, so the key opens or closes a set. For
        // a bookmark clickRow() ignores x.
        if (row >= 0)
            clickRow(row, m_collection.rowToItem(row).bookmark ? 56 : 24);
        return true;
    case Qt::Key_Insert:
        runCommand(key->modifiers() & Qt::ShiftModifier ? command::NewSet : command::BookmarkEntry);
        return true;
    case Qt::Key_F2:
        runCommand(command::Edit);
        return true;
    case Qt::Key_F1:
        runCommand(command::Help);
        return true;
    case Qt::Key_Delete:
        runCommand(command::Delete);
        return true;
    case Qt::Key_Plus:
        runCommand(command::Bigger);
        return true;
    case Qt::Key_Minus:
        runCommand(command::Smaller);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// ---- BookmarkView ---------------------------------------------------------------

int32_t BookmarkPanel::displayedEntry() {
    // Called without a check, as are the other Page functions except `changed`; an empty
    // std::function would throw std::bad_function_call.
    return m_page.displayedEntry();
}

bool BookmarkPanel::runBookmarkDialog(bookmarks::BookmarkDialog& dialog) {
    // exec() returns when the dialog closes, so a command run inside changing() is compared after
    // the user has finished. Closing it any way but by accepting gives false.
    BookmarkDialogView view(dialog, window());
    return view.exec() == QDialog::Accepted;
}

bool BookmarkPanel::runSetDialog(bookmarks::BookmarkSetDialog& dialog) {
    BookmarkSetDialogView view(dialog, window());
    return view.exec() == QDialog::Accepted;
}

void BookmarkPanel::relayoutEntry() {
    m_page.relayoutEntry();
}

void BookmarkPanel::rebuildRows() {
    // Only the count is handed over; what a row shows is fetched when it is drawn. The selection
    // may differ afterwards, so it is described again.
    m_list->setRowCount(m_collection.rowCount());
    describeSelection();
}

void BookmarkPanel::redrawRow(int row) {
    m_list->redrawRows(row, 1);
}

void BookmarkPanel::removeRows(int firstRow, int count) {
    m_list->deleteRows(firstRow, count);
}

void BookmarkPanel::selectRow(int row) {
    m_list->select(row);
    // The keyboard's frame goes along, or it would stay where the rows were
    // last rebuilt while the arrows move the selection.
    if (m_list->selectedRow() >= 0)
        m_list->setFocusRow(row);
    // Comes last because it reads the selection back from the list.
    describeSelection();
}

void BookmarkPanel::goToBookmark(Bookmark& bookmark) {
    m_page.showEntry(bookmark.entry());
    // Unlike a click on the bookmark's row, this must also work while its set is collapsed, so it
    // goes through selectBookmark(), which opens the set if needed.
    selectBookmark(bookmark);
}

void BookmarkPanel::printSet(BookmarkSet& set) {
    m_page.printSet(set);
}

void BookmarkPanel::showHelp(int topic) {
    catalog::showHelp(uint32_t(topic));
}

} // namespace kv::shell
