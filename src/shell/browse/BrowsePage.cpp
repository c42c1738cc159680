/*
 * Connects the browse model to the catalog tree, the entry display and the button bar, and
 * arranges them in the page. Commands and requests from other pages start the model on first need
 * and are then passed to it; the model answers through Actions, which refreshes the widgets or
 * calls the hooks. An item to scroll to waits in m_reveal until the display is visible and wide
 * enough. Lifetimes matter throughout: the model borrows Actions, and the widgets borrow the
 * model.
 */
#include "shell/browse/BrowsePage.h"

#include "catalog/CatalogTextFile.h"
#include "platform/qt/TextCodec.h"
#include "shell/PictureButtonBar.h"
#include "shell/StatusHover.h"
#include "shell/browse/BrowsePictures.h"
#include "shell/browse/CatalogTree.h"
#include "shell/browse/EntryDisplay.h"

#include <QShortcut>

namespace kv::shell {

using platform::qt::toQString;

// The model's calls out of the page.
class BrowsePage::Actions : public catalog::BrowseActions {
public:
    explicit Actions(BrowsePage& page) : m_page(page) {}

    // Empty text ends the hover rather than showing a blank one; the display receives the text in
    // both cases.
    void statusText(const std::string& text) override {
        const QString t = toQString(text);
        if (t.isEmpty())
            endHover();
        else
            showHover(t);
        if (m_page.m_display)
            m_page.m_display->setHoverText(t);
    }
    void openItemDialog(itemdb::ItemIndex item) override {
        if (m_page.m_hooks.openItemDialog)
            m_page.m_hooks.openItemDialog(item);
    }
    void relatedItemsSearch(itemdb::ItemIndex item) override {
        if (m_page.m_hooks.relatedSearch)
            m_page.m_hooks.relatedSearch(item);
    }
    // Without a list hook the group's first item is opened instead. An empty group then does
    // nothing.
    void orderRecommended(const itemdb::RecommendedMaterials& group) override {
        if (m_page.m_hooks.showRecommendedList)
            m_page.m_hooks.showRecommendedList(group);
        else if (!group.items.empty())
            openItemDialog(group.items.front().item);
    }
    void bookmarkClicked(const catalog::BookmarkMark& mark, int zone) override {
        if (m_page.m_hooks.bookmarkClicked)
            m_page.m_hooks.bookmarkClicked(mark, zone);
    }
    // The dialog is closed by the time this returns or is cancelled here, so a hook that comes
    // back without a choice counts as a cancel.
    void chooseEntry(catalog::MultipleEntriesDialog& dialog) override {
        if (m_page.m_hooks.chooseEntry)
            m_page.m_hooks.chooseEntry(dialog);
        else
            dialog.activate(0);
        if (!dialog.closed())
            dialog.cancel();
    }
    void showBookmarkList() override {
        if (m_page.m_hooks.showBookmarkList)
            m_page.m_hooks.showBookmarkList();
    }
    void treeChanged() override {
        if (m_page.m_tree)
            m_page.m_tree->refresh();
    }
    void entryChanged() override {
        if (!m_page.m_display)
            return;
        // The display has to take in the new layout before it can scroll to an item in it.
        m_page.m_display->entryChanged();
        m_page.revealPending();
    }
    void repaint(const catalog::Rect& rect) override {
        if (m_page.m_display)
            m_page.m_display->repaintLayoutRect(rect);
    }

private:
    BrowsePage& m_page;
};

// Actions is made before the model that receives it, which works because the header declares
// m_actions ahead of m_model.
BrowsePage::BrowsePage(catalog::CatalogTextFile& catalog, platform::Host& host,
                       catalog::EntryBookmarks* bookmarks, QWidget* parent)
    : QWidget(parent), m_actions(std::make_unique<Actions>(*this)),
      m_model(std::make_unique<catalog::BrowseModel>(catalog, host, *m_actions, bookmarks)) {
    setAccessibleName(QStringLiteral("Browse"));
    m_left = new QWidget(this);
    m_tree = new CatalogTree(*m_model, m_left);
    m_display = new EntryDisplay(*m_model, this);
    // buildBar() ends in arrange(), which moves the tree and the display, so both must exist by
    // now.
    buildBar();
    m_model->setScreen(&m_display->device(), m_display->viewport()->width());
    m_model->setClientHeight(m_display->viewport()->height());
    setFocusProxy(m_tree);

    // Back and forward from the keyboard, as in other browsers.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    // The shortcut works while the focus is on the page or any widget inside it.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [this] { runCommand(kBack); });
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    forward->setContext(Qt::WidgetWithChildrenShortcut);
    connect(forward, &QShortcut::activated, this, [this] { runCommand(kForward); });
    // The mouse's back and forward buttons.
    for (auto [key, id] : {std::pair{Qt::Key_Back, kBack}, std::pair{Qt::Key_Forward, kForward}}) {
        auto* s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, id] { runCommand(id); });
    }
}

// Left to Qt, the tree and display would be deleted in the QWidget destructor, after m_model is
// gone. Clearing each pointer lets later calls from the model skip the deleted widget.
BrowsePage::~BrowsePage() {
    // The widgets go first: they call the model while they are torn down.
    delete m_display;
    m_display = nullptr;
    delete m_tree;
    m_tree = nullptr;
}

// Makes the bar anew, since its click zones are fixed when it is constructed. Without a bookmark
// list hook the first zone is left out and the picture is drawn with that button dimmed.
void BrowsePage::buildBar() {
    const bool bookmarks = static_cast<bool>(m_hooks.showBookmarkList);
    std::vector<PictureButtonBar::Zone> zones;
    if (bookmarks)
        zones.push_back(
            {{1, 4, 91, 20}, kShowBookmarkList, QStringLiteral("Show the bookmark list")});
    zones.push_back({{101, 4, 24, 20}, kBack, QStringLiteral("Back to previously viewed entry")});
    zones.push_back(
        {{125, 4, 24, 20}, kForward, QStringLiteral("Forward to previously viewed entry")});
    zones.push_back(
        {{158, 4, 29, 20}, kPrintEntry, QStringLiteral("Print the current catalog entry")});
    delete m_bar;
    m_bar = new PictureButtonBar(
        [bookmarks](qreal dpr, const QColor& fg) {
            return pictures::browseBar(dpr, fg, bookmarks);
        },
        pictures::kBrowseBarSize, pictures::kBrowseBarStretch, pictures::kBrowseBarStretch,
        std::move(zones), m_left);
    m_bar->setAccessibleName(QStringLiteral("Browse buttons"));
    connect(m_bar, &PictureButtonBar::command, this, &BrowsePage::runCommand);
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_bar->show();
    arrange();
}

void BrowsePage::setHooks(Hooks hooks) {
    const bool hadBookmarks = static_cast<bool>(m_hooks.showBookmarkList);
    m_hooks = std::move(hooks);
    // Only the presence of this hook changes the bar. The other hooks are looked up at the moment
    // they are called.
    if (hadBookmarks != static_cast<bool>(m_hooks.showBookmarkList))
        buildBar();
}

catalog::BrowseModel& BrowsePage::model() {
    return *m_model;
}

void BrowsePage::ensureStarted() {
    if (m_started)
        return;
    // Set before the model is touched, so that a call back into the page during start() does not
    // start it again.
    m_started = true;
    m_model->setClientHeight(m_display->viewport()->height());
    // A page not yet shown may have hardly any width; a viewport 40 wide is laid out as 100.
    m_model->resize(std::max(100, m_display->viewport()->width()));
    m_tree->refresh();
    m_model->start();
}

void BrowsePage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ensureStarted();
    revealPending();
}

// Bar buttons and keyboard shortcuts both arrive here. An unknown id does nothing beyond starting
// the page.
void BrowsePage::runCommand(int id) {
    ensureStarted();
    switch (id) {
    case kShowBookmarkList:
        m_actions->showBookmarkList();
        return;
    case kBack:
        m_model->back();
        return;
    case kForward:
        m_model->forward();
        return;
    case kPrintEntry:
        emit printRequested();
        return;
    default:
        return;
    }
}

bool BrowsePage::goToItemEntry(itemdb::ItemIndex item) {
    ensureStarted();
    // The model may report entryChanged() while it moves, and that would look for the previous
    // item in the new entry. The new item is therefore stored only after the move succeeds, and a
    // failed move leaves nothing waiting.
    m_reveal.reset();
    if (!m_model->goToItemEntry(catalog::CatalogTextFile::keyOf(itemdb::itemNumberAt(item))))
        return false;
    m_reveal = item;
    revealPending();
    return true;
}

bool BrowsePage::goToNamedTarget(const std::string& name) {
    ensureStarted();
    // An item still waiting from an earlier request must not scroll the entry opened now.
    m_reveal.reset();
    return m_model->goToNamedTarget(name);
}

bool BrowsePage::goToEntry(catalog::EntryPosition position) {
    ensureStarted();
    m_reveal.reset();
    return m_model->goToEntry(position, true);
}

catalog::EntryPosition BrowsePage::currentEntryPosition() const {
    // Asking for the position does not start the page; until then the answer is kNoEntry.
    return m_started ? m_model->currentEntryPosition() : catalog::kNoEntry;
}

void BrowsePage::orderChanged(bool newOrOpened) {
    if (!m_started)
        return; // the first showing lays out with the order as it is then
    m_reveal.reset();
    m_model->orderChanged(newOrOpened);
}

void BrowsePage::revealPending() {
    // The request stays pending while the display is hidden or narrower than the 100 pixels used
    // as the least layout width. showEvent() and entryChanged() try again.
    if (!m_reveal || !m_display->isVisible() || m_display->viewport()->width() < 100)
        return;
    const int32_t item = static_cast<int32_t>(*m_reveal);
    // Cleared before the search, so a request is used once even if the entry has no line for the
    // item. The first matching line wins.
    m_reveal.reset();
    for (const auto& e : m_model->layout().elements())
        if (e->kind == catalog::ElementKind::Item && e->status.itemIndex == item) {
            m_display->reveal(e->rect);
            return;
        }
}

void BrowsePage::setBookmarkPanel(QWidget* panel) {
    // Setting the same panel again must stop here, or the delete below would destroy the panel
    // being set.
    if (m_bookmarkPanel == panel)
        return;
    delete m_bookmarkPanel;
    m_bookmarkPanel = panel;
    if (panel) {
        panel->setParent(m_left);
        // setParent() hides a widget, so its visibility has to be set after the move.
        panel->setVisible(m_bookmarksShown);
    }
    arrange();
}

void BrowsePage::setBookmarkListShown(bool shown) {
    // Remembered even without a panel; setBookmarkPanel() applies it when one arrives.
    m_bookmarksShown = shown;
    if (m_bookmarkPanel)
        m_bookmarkPanel->setVisible(shown);
    arrange();
}

void BrowsePage::setBookmarkPercent(int percent) {
    m_bookmarkPercent = std::clamp(percent, 20, 80);
    arrange();
}

void BrowsePage::resizeEvent(QResizeEvent*) {
    arrange();
}

void BrowsePage::arrange() {
    if (!m_bar)
        return;
    // The left pane takes about 35 per cent of the width, but at least the bar's 190 pixels or
    // half the page, whichever is less. A width of 1000 gives 350, 400 gives 190 and 300 gives
    // 150.
    const int w = width(), h = height();
    // A narrow window keeps the whole button bar in the left pane.
    const int left =
        std::max((w * 35 + 17) / 100, std::min(pictures::kBrowseBarSize.width(), w / 2));
    const bool panel = m_bookmarkPanel && m_bookmarksShown;
    const int barHeight = pictures::kBrowseBarSize.height();
    // The panel starts 4 pixels up into the bar, at 24 instead of 28, and is raised below so that
    // it covers that strip.
    const int top = panel ? barHeight - 4 : barHeight;
    m_left->setGeometry(0, 0, left, h);
    m_bar->setGeometry(0, 0, left, barHeight);
    int treeTop = top;
    if (panel) {
        const int pct = m_bookmarkPercent;
        // With a height of 600, top at 24 and 40 per cent, this is (23040 + 20) / 100 = 230, so
        // the tree starts at 254 and gets 346.
        const int ph = (pct * (h - top) + pct / 2) / 100;
        m_bookmarkPanel->setGeometry(0, top, left, ph);
        m_bookmarkPanel->raise();
        treeTop = top + ph;
    }
    m_tree->setGeometry(0, treeTop, left, std::max(0, h - treeTop));
    m_display->setGeometry(left, 0, std::max(0, w - left), h);
}

} // namespace kv::shell
