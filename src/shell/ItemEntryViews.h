#pragma once

#include "itemdb/ItemNumbers.h"

#include <functional>
#include <string>

class QWidget;

namespace kv::orders {
class PageSource;
}

namespace kv::shell {

class ItemsOnOrderPage;

// The item-entry dialogs and the quick add, each a view over its model in
// the orders module (QuickAdd, ItemDialog, NoteDialog, DeliveryDateDialog).
class ItemEntryViews {
public:
    // What the dialogs reach outside the order; every member may be empty.
    struct Context {
        std::function<bool(itemdb::ItemIndex)> hasCatalogEntry;
        std::function<bool(itemdb::ItemIndex)> goToItemEntry;
        std::function<void(int topic)> showHelp;
        orders::PageSource* pages = nullptr; // none: no page lists
    };
    // Where the item dialog led.
    enum class Outcome { Closed, Browse, RelatedSearch, PageSearch };

    // The Add button of the Items on Order page.
    static void quickAdd(ItemsOnOrderPage& page, const Context& context);
    // The paste-list dialog over `text`; true when lines were added.
    static bool pasteList(QWidget* parent, const std::string& text, const Context& context);
    // The item dialog for an item.
    static Outcome openItemDialog(QWidget* parent, itemdb::ItemIndex item, const Context& context);
};

} // namespace kv::shell
