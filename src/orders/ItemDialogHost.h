#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <optional>

namespace kv::orders {

class DeliveryDateDialog;
class NoteDialog;
class Order;

// What the item entry models need of the program around them: running the
// two small dialogs and the catalog's entries. The shell implements it; tests
// answer from a script.
class ItemDialogHost {
public:
    virtual ~ItemDialogHost() = default;
    // Run a dialog; the view calls the model's accept() (or deleteNotes())
    // on its buttons and returns true once the dialog ended with a result,
    // false on Cancel.
    virtual bool runDeliveryDate(DeliveryDateDialog& dialog) = 0;
    virtual bool runNote(NoteDialog& dialog) = 0;
    // Whether the catalog has an entry for the item.
    virtual bool itemHasEntry(itemdb::ItemIndex item) = 0;
    // Shows the item's catalog entry; false when none was shown.
    virtual bool goToItemEntry(itemdb::ItemIndex item) = 0;
};

// The delivery choice of live material being ordered: the order's default
// when it has one, else the choice made in the delivery date dialog, whose
// default result becomes the order's default. Nothing when cancelled.
std::optional<int32_t> liveDeliveryChoice(Order& order, ItemDialogHost& host);

} // namespace kv::orders
