#pragma once

#include "itemdb/ItemNumbers.h"
#include "orders/ItemDialog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kv::itemdb {
class PageSource;
}

namespace kv::shell {

class ItemsOnOrderPage;

// The item-entry dialogs and the quick add, each a view over its model in
// the orders module (QuickAdd, ItemDialog, NoteDialog, DeliveryDateDialog).
class ItemEntryViews {
public:
    // What the user typed in an item dialog that led elsewhere (a search or
    // the catalog); the next dialog for that item starts from it. OK,
    // Delete and Cancel in that dialog let it go.
    struct Draft {
        std::optional<itemdb::ItemIndex> item;
        orders::ItemDialog::Edits edits;
    };
    // What the dialogs reach outside the order; every member may be empty.
    struct Context {
        std::function<bool(itemdb::ItemIndex)> hasCatalogEntry;
        std::function<bool(itemdb::ItemIndex)> goToItemEntry;
        std::function<void(int topic)> showHelp;
        itemdb::PageSource* pages = nullptr; // none: no page lists
        Draft* draft = nullptr;              // none: nothing is kept
    };
    // Where the item dialog led.
    enum class Outcome { Closed, Browse, RelatedSearch, PageSearch };

    // The Add button of the Items on Order page.
    static void quickAdd(ItemsOnOrderPage& page, const Context& context);
    // The paste-list dialog over `text`; true when lines were added.
    static bool pasteList(QWidget* parent, const std::string& text, const Context& context);
    // The item dialog for an item. After Outcome::PageSearch, `page` (when
    // given) holds the page chosen in the dialog's page list.
    static Outcome openItemDialog(QWidget* parent, itemdb::ItemIndex item, const Context& context,
                                  uint32_t* page = nullptr);
};

} // namespace kv::shell
