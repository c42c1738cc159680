/*
 * Drives the catalog window: it keeps the tree selection, the displayed node with its entry text,
 * the scroll position and the visit history, and turns pointer input into navigation or orders.
 * Tree clicks, links, bookmarks and history steps nearly all end in selectRow or showNode, which
 * set m_current and m_entry together and then call relayout. Longer jumps go through goToEntry,
 * which opens the tree down to the target first. Hover texts and clicks classify a layout element
 * by the same kinds and zones, so the two have to be changed together.
 */
#include "catalog/BrowseModel.h"

#include "catalog/CatalogFormat.h"
#include "catalog/CatalogNotes.h"
#include "catalog/ExtrasFiles.h"
#include "itemdb/ItemNumbers.h"
#include "platform/Host.h"
#include "platform/Ui.h"
#include "usage/UsageCounters.h"

#include <algorithm>

namespace kv::catalog {

namespace {

constexpr const char* kNoCatalog =
    "Sorry, no functions of the Browse window are available because the file KVR01TXT.DAT, which "
    "is required to display the catalog, could not be found.";
// Most positions goToEntry accepts from an entry up to the root, both included. The limit also
// ends the walk if the parent links should form a loop.
constexpr int kMaxPath = 100;
constexpr int32_t kTreeIndent = 13;

void say(const std::string& text) {
    platform::ui().message(text);
}

// Depth 1 starts at x = 20 and each further level adds 13, so depth 3 starts at 46.
int32_t nodeImageX(int depth) {
    return kTreeIndent * (depth - 1) + 20;
}

} // namespace

// The layout receives pointers to members of this object and the repaint callback captures `this`,
// so the model has to stay at its address for as long as the layout is used.
BrowseModel::BrowseModel(CatalogTextFile& catalog, platform::Host& host, BrowseActions& actions,
                         EntryBookmarks* bookmarks)
    : m_catalog(catalog), m_host(host), m_actions(actions), m_pictures(catalog, false),
      m_layout({&m_renderer, &m_pictures, &m_status, bookmarks, false}) {
    m_layout.setRepaint([this](const Rect& r) { m_actions.repaint(r); });
}

void BrowseModel::setScreen(TextDevice* device, int32_t clientWidth) {
    m_screen = device;
    m_clientWidth = clientWidth;
}

void BrowseModel::setQuantityLookup(DatabaseItemStatus::QuantityLookup lookup) {
    m_status.setQuantityLookup(std::move(lookup));
}

void BrowseModel::start() {
    selectRow(0, true, true);
}

// There is no current node before the first selection, nor for a moment while clickRow collapses
// the branch on display; a listener asking during that relayout gets kNoEntry.
EntryPosition BrowseModel::currentEntryPosition() const {
    return m_current ? m_current->position : kNoEntry;
}

void BrowseModel::relayout() {
    // The hovered element belongs to the old layout, so the pointer is dropped and its status text
    // cleared before the elements are laid out anew.
    if (m_hover) {
        m_hover = nullptr;
        m_actions.statusText("");
    }
    m_scroll = 0;
    // Without a screen nothing is laid out, but the listener below is still told that the entry
    // changed. With no current node the root stands in for it.
    if (m_screen) {
        m_layout.attach(*m_screen);
        m_layout.layoutEntry(m_entry.get(), m_current ? *m_current : m_catalog.root(),
                             m_clientWidth - 2 * kDisplayMargin);
        m_layout.detach();
    }
    m_actions.entryChanged();
}

void BrowseModel::paint(const Rect& layoutRect) {
    if (!m_screen)
        return;
    // The layout is attached to the screen device just for the duration of the work, here as in
    // relayout.
    m_layout.attach(*m_screen);
    m_layout.paintRect(layoutRect);
    m_layout.detach();
}

void BrowseModel::setClientHeight(int32_t height) {
    m_clientHeight = std::max(0, height);
    // Scrolling to the same position again clamps it, as a taller window can lower the maximum.
    scrollTo(m_scroll);
}

int32_t BrowseModel::scrollMaximum() const {
    // A layout 500 high in a window of 300 scrolls up to 200; one that fits gives 0, never a
    // negative maximum, which std::clamp in scrollTo relies on.
    return std::max(0, m_layout.height() - m_clientHeight);
}

void BrowseModel::scrollTo(int32_t position) {
    m_scroll = std::clamp(position, 0, scrollMaximum());
}

void BrowseModel::resize(int32_t clientWidth) {
    // Narrower widths are ignored and the last layout stays. An accepted width lays the entry out
    // again, which also scrolls it back to the top.
    if (clientWidth < 100)
        return;
    m_clientWidth = clientWidth;
    relayout();
}

// ---- the tree ---------------------------------------------------------------

BrowseModel::TreeRow BrowseModel::treeRow(int32_t row) {
    TreeRow out;
    CatalogNode* node = m_catalog.nodeAtRow(row);
    // The selection mark is added before the node is looked up, so a selected row shows it even
    // when no node is found.
    if (row == m_selectedRow)
        out.images.push_back({SelectedMark, 4});
    if (!node) {
        out.title = "???internal error???";
        out.titleX = 36;
        return out;
    }
    const int d = node->depth;
    int image = !node->hasChildren() ? Leaf : node->expanded() ? Expanded : Collapsed;
    // Each image kind is followed by its variant for a last child, hence the + 1.
    out.images.push_back({image + (node->lastChild ? 1 : 0), nodeImageX(d)});
    int32_t x = nodeImageX(d);
    // Walks up from the parent, one indent to the left per level, and stops before the root, which
    // has no column. A node at depth 3 has its image at 46 and checks columns 33 and 20; a line is
    // drawn only where that ancestor has further siblings below it.
    for (const CatalogNode* up = node->parent; up && up->parent; up = up->parent) {
        x -= kTreeIndent;
        if (!up->lastChild)
            out.images.push_back({AncestorLine, x});
    }
    out.title = node->title;
    out.titleX = kTreeIndent * (d - 1) + 36;
    return out;
}

std::string BrowseModel::rowHoverText(int32_t row) {
    CatalogNode* node = m_catalog.nodeAtRow(row);
    return node ? node->title : std::string();
}

void BrowseModel::clickRow(int32_t row, int32_t x) {
    CatalogNode* node = m_catalog.nodeAtRow(row);
    if (!node)
        return;
    m_selectedRow = row;
    // The 15 positions from the image's left edge toggle the branch. A click elsewhere on the row
    // just shows the node, and a toggling click shows it too.
    const int32_t left = nodeImageX(node->depth);
    if (node->hasChildren() && x >= left && x <= left + 14) {
        if (node->expanded()) {
            // The displayed node may lie in the subtree that goes away.
            for (CatalogNode* n = m_current; n; n = n->parent)
                if (n->parent == node) {
                    m_current = nullptr;
                    m_entry.reset();
                    relayout();
                    break;
                }
            m_catalog.collapseNode(*node);
        } else {
            m_catalog.expandNode(*node);
        }
    }
    usage::countUse(usage::word::TreeRowClick);
    refreshTree();
    showNode(*node, true);
}

void BrowseModel::showNode(CatalogNode& node, bool addToHistory) {
    m_current = &node;
    // Two positions are in play: entryPosition locates the text to read, while position identifies
    // the node in the tree and is what the history stores and goToEntry takes.
    m_entry = m_catalog.readEntry(node.entryPosition);
    relayout();
    if (addToHistory)
        m_history.push(node.position);
}

void BrowseModel::selectRow(int32_t row, bool expand, bool addToHistory) {
    CatalogNode* node = m_catalog.nodeAtRow(row);
    if (!node)
        return;
    // Expanding comes before the tree refresh, so the refreshed rows include the children. The
    // row's own number stays valid, since children appear below it.
    if (expand && node->hasChildren() && !node->expanded())
        m_catalog.expandNode(*node);
    m_selectedRow = row;
    refreshTree();
    showNode(*node, addToHistory);
}

// ---- navigation -------------------------------------------------------------

void BrowseModel::navigationError(int type) {
    say("Sorry, an internal error prevented the display of the requested catalog entry. [Error "
        "type: " +
        std::to_string(type) + "]");
}

// Opens the tree down to `position` and selects it there. The parents are collected from the entry
// upwards, reversed, and then followed from the root: for root, A, B the loop finds A among the
// root's children and B among A's. A failure shows its own message with an error type, so callers
// need not add one, and the displayed entry then stays as it was.
bool BrowseModel::goToEntry(EntryPosition position, bool addToHistory) {
    if (position == kNoEntry) {
        navigationError(2);
        return false;
    }
    std::vector<EntryPosition> path;
    for (EntryPosition p = position; p != kNoEntry; p = m_catalog.parentOf(p)) {
        if (path.size() >= size_t{kMaxPath}) {
            navigationError(1);
            return false;
        }
        path.push_back(p);
    }
    // A path of one position has no parent, so it names the root or something outside the tree,
    // and there is no row to select.
    if (path.size() < 2) {
        navigationError(2);
        return false;
    }
    std::reverse(path.begin(), path.end());
    CatalogNode* node = &m_catalog.root();
    for (size_t i = 1; i < path.size(); ++i) {
        if (!node->hasChildren()) {
            navigationError(3);
            return false;
        }
        m_catalog.expandNode(*node);
        auto it = std::find_if(node->children.begin(), node->children.end(),
                               [&](const auto& c) { return c->position == path[i]; });
        // Some branches may already have been opened on the way, so the tree is refreshed before
        // the error is shown.
        if (it == node->children.end()) {
            refreshTree();
            navigationError(4);
            return false;
        }
        node = it->get();
    }
    // The row is asked for only now, because each expansion above can shift the row numbers.
    selectRow(m_catalog.rowOf(*node), false, addToHistory);
    return true;
}

// Shows a single entry at once and lets the user choose among several. Both callers here turn an
// empty list away first. chooseEntry has to finish before it returns, since the dialog is a local
// and its choice is read right after; no choice gives false.
bool BrowseModel::showEntries(const std::vector<EntryPosition>& entries) {
    if (entries.size() == 1)
        return goToEntry(entries[0], true);
    std::vector<std::string> titles;
    for (EntryPosition e : entries)
        titles.push_back(m_catalog.titleAt(e));
    MultipleEntriesDialog dialog(entries, std::move(titles));
    m_actions.chooseEntry(dialog);
    if (!dialog.chosen())
        return false;
    return goToEntry(*dialog.chosen(), true);
}

bool BrowseModel::goToItemEntry(const ItemKey& key) {
    if (!requireCatalog())
        return false;
    std::vector<EntryPosition> entries = m_catalog.entriesForItem(key);
    if (entries.empty()) {
        say("Sorry, that item can not be found in the on-line catalog. Please contact customer "
            "service for more information.");
        return false;
    }
    return showEntries(entries);
}

bool BrowseModel::goToNamedTarget(std::string_view name) {
    if (name.empty())
        return false;
    EntryPosition target = m_catalog.findTarget(name);
    if (target == kNoEntry)
        return false;
    // True means that the name was found. If the entry then can't be shown, goToEntry has already
    // told the user.
    goToEntry(target, true);
    return true;
}

bool BrowseModel::goToBookmark(EntryPosition entry) {
    if (!m_catalog.available())
        return false;
    bool shown = goToEntry(entry, true);
    // The bookmark list is brought up even when the entry could not be shown; the result reports
    // only the entry.
    m_actions.showBookmarkList();
    return shown;
}

void BrowseModel::back() {
    if (auto p = m_history.back())
        goToEntry(*p, false);
    else
        say("Sorry, there are no (more) entries to which you can go \"back\".");
}

void BrowseModel::forward() {
    if (auto p = m_history.forward())
        goToEntry(*p, false);
    else
        say("Sorry, you can only use the \"forward\" button after using the \"back\" button.");
}

bool BrowseModel::requireCatalog() {
    if (m_catalog.available())
        return true;
    say(kNoCatalog);
    return false;
}

void BrowseModel::orderChanged(bool newOrOpened) {
    // A new or opened order starts over at the first row, which counts as a visit. Any other
    // change keeps the entry, its scroll position and the hover, and only refreshes the layout.
    if (newOrOpened)
        selectRow(0, true, true);
    else
        m_layout.refreshAll();
}

void BrowseModel::bookmarksChanged() {
    relayout();
}

// ---- hover and click ----------------------------------------------------------

namespace {

// The button is measured from the element's lower right corner. In an element 200 wide and 60 high
// it covers x 163 to 195 and y 34 to 56. A price of 0 has no button, though such an item can still
// be ordered.
bool inRelatedButton(const LayoutElement& e, Point o) {
    const int32_t w = e.rect.width(), h = e.rect.height();
    return e.status.price > 0 && o.x >= w - 37 && o.x <= w - 5 && o.y >= h - 26 && o.y <= h - 4;
}

// Zones are 1 for x 4 to 14, 2 for 15 to 25 and 3 for 26 to 36; anything outside the buttons is 0,
// which means editing the bookmark.
int bookmarkZone(Point o) {
    if (o.x < 4 || o.x > 36 || o.y < 4 || o.y > 17)
        return 0;
    return std::min((o.x - 4) / 11 + 1, 3);
}

} // namespace

std::string BrowseModel::hoverText(const LayoutElement& e, Point offset) {
    switch (e.kind) {
    case ElementKind::Link:
        return e.ref ? e.ref->title : std::string();
    case ElementKind::Item:
        if (e.isGroupHeading())
            return "Order all the items in the group below";
        // The button lies inside the item's own area, so it must be tested before the item line;
        // click() keeps the same order.
        if (inRelatedButton(e, offset))
            return "Search for items that are often ordered with this item.";
        if (e.status.itemIndex >= 0 && e.status.price >= 0)
            return "Order this item";
        // The price field also carries markers such as LocalItem and Note in place of an amount,
        // so these are compared by value once the orderable case is out.
        if (e.status.price == ItemStatus::LocalItem)
            return "Local item: not orderable";
        if (e.status.price == ItemStatus::Note)
            return "Informational note: not orderable";
        return "Invalid item: Contact customer service";
    case ElementKind::Icon:
        // A negative number becomes note 0; cast directly to unsigned it would turn into a huge
        // one.
        return "Click for info on \"" + noteTitle(uint32_t(std::max(e.number, 0)), 25) + "\"";
    case ElementKind::Text:
        return e.linkTarget ? linkHoverText(*e.linkTarget) : std::string();
    case ElementKind::Thmb:
        return e.target == kNoEntry ? "Broken link - target undefined"
                                    : m_catalog.titleAt(e.target);
    case ElementKind::Bkmk:
        switch (bookmarkZone(offset)) {
        case 1:
            return "Go to previous bookmark in this set, if any";
        case 2:
            return "Go to next bookmark in this set, if any";
        case 3:
            return "Delete this bookmark";
        default:
            return "Edit this bookmark";
        }
    default:
        return {};
    }
}

void BrowseModel::click(LayoutElement& e, Point offset) {
    switch (e.kind) {
    case ElementKind::Link: {
        if (!m_current || !e.ref)
            return;
        CatalogNode& parent = *m_current;
        // Children are matched to refs by position: a link to refs[2] opens children[2]. The node
        // is expanded first so that its children can be indexed and the child has a row.
        m_catalog.expandNode(parent);
        // Holds only because e.ref points into the current node's refs, so the difference is an
        // index.
        size_t index = size_t(e.ref - parent.refs.data());
        if (index >= parent.children.size())
            return;
        CatalogNode& child = *parent.children[index];
        selectRow(m_catalog.rowOf(child), false, true);
        return;
    }
    case ElementKind::Item:
        if (e.isGroupHeading()) {
            orderGroup(e);
            return;
        }
        if (inRelatedButton(e, offset)) {
            usage::countUse(usage::word::EntryRelatedClick);
            m_actions.relatedItemsSearch(itemdb::ItemIndex(e.status.itemIndex));
            return;
        }
        usage::countUse(usage::word::EntryItemLineClick);
        if (e.status.itemIndex >= 0 && e.status.price >= 0)
            m_actions.openItemDialog(itemdb::ItemIndex(e.status.itemIndex));
        else if (e.status.price == ItemStatus::LocalItem)
            say("This item must be acquired locally. It is not available from Calvex.");
        else if (e.status.price == ItemStatus::Note)
            say("This is not an item you can order, but rather a note giving you further "
                "information.");
        else
            say("Sorry, you cannot add this item to your order due to an internal problem in "
                "Kestrava. Please contact customer service to order this item.");
        return;
    case ElementKind::Icon:
        showCatalogNote(uint32_t(std::max(e.number, 0)));
        return;
    case ElementKind::Text:
        if (e.linkTarget) {
            usage::countUse(usage::word::EntryLinkClick);
            followLink(*e.linkTarget);
        }
        return;
    case ElementKind::Thmb:
        goToEntry(e.target, true);
        return;
    case ElementKind::Bkmk:
        m_actions.bookmarkClicked(e.mark, bookmarkZone(offset));
        return;
    default:
        return;
    }
}

// Collects the recommended items that follow the heading in layout order and hands them over as
// one order. With the elements heading, A, B, text, C, only A and B are taken, because the first
// element of another kind ends the group.
void BrowseModel::orderGroup(const LayoutElement& heading) {
    const uint32_t flags = uint32_t(heading.itemLine->value);
    if (flags & kGroupLocalOnly) {
        say("The items in this group must be acquired locally. They are not available from "
            "Calvex");
        return;
    }
    itemdb::RecommendedMaterials group;
    const ElementList& list = m_layout.elements();
    // The heading is found by address, as the list holds pointers and two headings could have
    // equal content.
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == &heading; });
    if (it != list.end())
        for (++it; it != list.end(); ++it) {
            const LayoutElement& e = **it;
            if (e.kind != ElementKind::Item || !e.itemLine ||
                e.itemLine->kind != EntryItemLine::Recommended)
                break;
            // An item without a database index is left out but does not end the group.
            if (e.status.itemIndex >= 0)
                group.items.push_back(
                    {itemdb::ItemIndex(e.status.itemIndex), e.status.recommendedQuantity});
        }
    if (group.items.empty()) {
        say("Sorry, there are no items within this group that can be added to your order. This "
            "may be due to an internal problem in Kestrava. Please contact customer service for "
            "further information.");
        return;
    }
    group.consumable = (flags & kGroupFlagBit31) != 0;
    group.genericWording = (flags & kGroupFlagBit31) && (flags & kGroupFlagBit4);
    m_actions.orderRecommended(group);
}

void BrowseModel::pointerMoved(Point layoutPoint) {
    auto hit = m_layout.hitTest(layoutPoint);
    // No hit clears both the hover and the status text.
    const LayoutElement* now = hit ? hit->element : nullptr;
    m_hover = now;
    m_actions.statusText(now ? hoverText(*now, hit->offset) : std::string());
}

void BrowseModel::pointerPressed(Point layoutPoint) {
    // Updates the hover even when no move came before the press. The click comes last, as it may
    // lay out another entry and leave the hit element behind.
    pointerMoved(layoutPoint);
    if (auto hit = m_layout.hitTest(layoutPoint))
        click(*hit->element, hit->offset);
}

// ---- links ----------------------------------------------------------------------

std::optional<int32_t> BrowseModel::linkNumber(std::string_view digits) {
    // Signs and blanks are refused like any other non-digit, so a result is never negative and
    // callers can use it as an index after checking the upper bound.
    if (digits.empty())
        return std::nullopt;
    // Any count in the file is below INT32_MAX, so a larger number stops
    // there and still names no target.
    int64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The cap applies at each digit, which also keeps the 64-bit product from overflowing:
        // 3000000000 stops at 2147483647, and so does anything longer.
        n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(n);
}

// The first character of a target gives its type and the rest is the argument. The checks run in
// the same order as in followLink, so the hover text announces a broken link before it is clicked.
// For a file only the name is shown; whether it exists is not checked here.
std::string BrowseModel::linkHoverText(std::string_view target) {
    if (target.empty())
        return "Broken link - bad target type";
    std::string_view rest = target.substr(1);
    switch (target[0]) {
    case kLinkItem:
        return itemdb::parseItemNumber(rest) ? "Link to item" : "Invalid item number";
    case kLinkFile:
        return "Link to file: " + std::string(rest);
    case kLinkNumbered:
    case kLinkEntryTarget: {
        auto n = linkNumber(rest);
        if (!n)
            return "Broken link - invalid argument";
        EntryPosition p = kNoEntry;
        // One type looks its number up in the catalog as a whole, the other indexes the targets of
        // the displayed entry and therefore fails when no entry is loaded.
        if (target[0] == kLinkNumbered) {
            p = m_catalog.targetByNumber(*n);
        } else {
            if (!m_entry || size_t(*n) >= m_entry->targets.size())
                return "Broken link - invalid destination";
            p = m_entry->targets[size_t(*n)];
        }
        if (p == kNoEntry)
            return "Broken link - target undefined";
        return m_catalog.titleAt(p);
    }
    default:
        return "Broken link - bad target type";
    }
}

void BrowseModel::followLink(std::string_view target) {
    if (target.empty()) {
        say("Sorry, that link is broken. It contains an invalid target type.");
        return;
    }
    std::string_view rest = target.substr(1);
    switch (target[0]) {
    case kLinkItem: {
        auto number = itemdb::parseItemNumber(rest);
        if (!number) {
            say("Sorry, that link is broken. It contains an invalid item number.");
            return;
        }
        // An item can appear in several entries; showEntries then lets the user choose.
        std::vector<EntryPosition> entries =
            m_catalog.entriesForItem(CatalogTextFile::keyOf(*number));
        if (entries.empty()) {
            say("Sorry, the item to which the link points is not in the catalog tree. It is most "
                "likely an item which we no longer sell. Contact customer service for more "
                "information.");
            return;
        }
        showEntries(entries);
        return;
    }
    case kLinkFile:
        openExtrasFile(std::string(rest));
        return;
    case kLinkNumbered:
    case kLinkEntryTarget: {
        auto n = linkNumber(rest);
        if (!n) {
            say("Sorry, that link is broken. It contains an invalid argument.");
            return;
        }
        EntryPosition p = kNoEntry;
        if (target[0] == kLinkNumbered) {
            p = m_catalog.targetByNumber(*n);
        } else {
            if (!m_entry || size_t(*n) >= m_entry->targets.size()) {
                say("Sorry, this link has an invalid destination.");
                return;
            }
            // Copied out before goToEntry, which replaces m_entry and its targets.
            p = m_entry->targets[size_t(*n)];
        }
        if (p == kNoEntry) {
            say("Sorry, the target of this link is not defined.");
            return;
        }
        goToEntry(p, true);
        return;
    }
    default:
        say("Sorry, that link is broken. It contains an invalid target type.");
        return;
    }
}

bool BrowseModel::openExtrasFile(const std::string& name) {
    // The namespace has to be written out: inside the class the plain name finds this member,
    // which takes no host.
    return catalog::openExtrasFile(m_host, name);
}

} // namespace kv::catalog
