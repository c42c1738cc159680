#pragma once

#include "catalog/CatalogEntry.h"
#include "catalog/CatalogNode.h"
#include "catalog/TextDevice.h"
#include "itemdb/ItemToken.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::bookmarks {
class Bookmark;
}

namespace kv::catalog {

// What an item line's token stands for (filled in by the item status
// provider when the line is laid out), and what the line last showed.
struct ItemStatus : itemdb::ItemTokenStatus {
    int32_t quantityDrawn = 0;
    int32_t orderLineIndex = -1;
};

// A bookmark shown on the displayed entry, with copies of what its tag shows.
struct BookmarkMark {
    bookmarks::Bookmark* bookmark = nullptr; // owned by its set
    std::string setName;
    std::string note;
    Rgb colour;
};

enum class ElementKind { Text, Capt, Graf, Thmb, Icon, Item, Link, Bkmk };

// One positioned piece of a laid-out entry. Only the fields of its kind are
// used. Rectangles are in layout coordinates, children included.
struct LayoutElement {
    ElementKind kind = ElementKind::Text;
    Rect rect;
    std::vector<std::unique_ptr<LayoutElement>> children;

    // Text: a run of one style on one line. The bytes belong to someone
    // else (entry, node, item line or the parent element's copies).
    int style = 0;
    std::string_view text;
    std::optional<std::string_view> linkTarget; // up to the '~'

    // Capt: its own copy of the caption.
    std::string caption;
    // Graf: picture number. Icon: icon number.
    int32_t number = 0;
    bool iconLoaded = false;
    // Thmb: the target entry.
    EntryPosition target = kNoEntry;
    // Item.
    const EntryItemLine* itemLine = nullptr;
    ItemStatus status;
    // Link.
    const NodeRef* ref = nullptr;
    // Bkmk (its text runs point into mark's copies).
    BookmarkMark mark;

    // "Text", "Capt", "Graf", "Thmb", "Icon", "Item", "Link" or "Bkmk".
    const char* kindName() const;
    bool isGroupHeading() const {
        return kind == ElementKind::Item && itemLine &&
               itemLine->kind == EntryItemLine::GroupHeading;
    }
};

using ElementList = std::vector<std::unique_ptr<LayoutElement>>;

} // namespace kv::catalog
