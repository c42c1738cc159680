/*
 * Runs the item-entry dialogs and the quick add against the current order. Each entry point does
 * nothing when there is no current order; otherwise it builds a DialogHost on the stack, through
 * which the models open the note and delivery date dialogs and reach the catalog. openItemDialog
 * also carries unfinished edits from one dialog to the next through the caller's Draft.
 */
#include "shell/ItemEntryViews.h"

#include "itemdb/PageSource.h"
#include "orders/CurrentOrder.h"
#include "orders/DeliveryDateDialog.h"
#include "orders/ItemDialog.h"
#include "orders/ItemDialogHost.h"
#include "orders/NoteDialog.h"
#include "orders/Order.h"
#include "orders/QuickAdd.h"
#include "platform/qt/TextCodec.h"
#include "shell/DeliveryDateView.h"
#include "shell/ItemDialogView.h"
#include "shell/ItemsOnOrderPage.h"
#include "shell/NoteView.h"
#include "shell/PasteListDialog.h"

#include <QApplication>
#include <QLineEdit>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

// Stands in when the context has no page source, so the item dialog's model can take a reference:
// each item then has no pages.
class NoPages : public itemdb::PageSource {
public:
    std::vector<uint32_t> pagesOfItem(itemdb::ItemIndex) override { return {}; }
};

// The shell's side of the item entry models: the two small dialogs and the
// catalog hooks.
class DialogHost : public orders::ItemDialogHost {
public:
    // The context is kept by reference, so it must outlive the host; here both last for one call.
    DialogHost(QWidget* parent, const ItemEntryViews::Context& context)
        : m_parent(parent), m_context(context) {}

    bool runDeliveryDate(orders::DeliveryDateDialog& dialog) override {
        DeliveryDateView view(dialog, m_context.showHelp, m_parent);
        return view.exec() == QDialog::Accepted;
    }
    bool runNote(orders::NoteDialog& dialog) override {
        NoteView view(dialog, m_context.showHelp, m_parent);
        return view.exec() == QDialog::Accepted;
    }
    bool itemHasEntry(itemdb::ItemIndex item) override {
        // An unset hook counts as "no", since calling an empty std::function would throw.
        return m_context.hasCatalogEntry && m_context.hasCatalogEntry(item);
    }
    bool goToItemEntry(itemdb::ItemIndex item) override {
        return m_context.goToItemEntry && m_context.goToItemEntry(item);
    }

private:
    QWidget* m_parent;
    const ItemEntryViews::Context& m_context;
};

} // namespace

void ItemEntryViews::quickAdd(ItemsOnOrderPage& page, const Context& context) {
    orders::Order* order = orders::currentOrder();
    if (!order)
        return;
    orders::QuickAdd model;
    model.setItemNumber(fromQString(page.itemField()->text()));
    model.setQuantity(fromQString(page.quantityField()->text()));
    DialogHost host(page.window(), context);
    model.add(*order, host);
    // The model may have changed both texts while adding, so the fields are filled from it again,
    // and it also picks the field to go on with.
    page.itemField()->setText(toQString(model.itemNumber()));
    page.quantityField()->setText(toQString(model.quantity()));
    if (model.focus() == orders::QuickAdd::Field::Quantity) {
        page.quantityField()->setFocus(Qt::OtherFocusReason);
        page.quantityField()->selectAll();
    } else {
        page.itemField()->setFocus(Qt::OtherFocusReason);
    }
}

bool ItemEntryViews::pasteList(QWidget* parent, const std::string& text, const Context& context) {
    orders::Order* order = orders::currentOrder();
    if (!order)
        return false;
    DialogHost host(parent, context);
    PasteListDialog dialog(*order, host, text, parent);
    return dialog.exec() == QDialog::Accepted;
}

ItemEntryViews::Outcome ItemEntryViews::openItemDialog(QWidget* parent, itemdb::ItemIndex item,
                                                       const Context& context, uint32_t* page) {
    orders::Order* order = orders::currentOrder();
    if (!order)
        return Outcome::Closed;
    // Declared before the model, as are the host and the model before the view, so that each
    // outlives what refers to it.
    NoPages none;
    DialogHost host(parent, context);
    orders::ItemDialog model(*order, item, context.pages ? *context.pages : none, host);
    // Taken before the draft is restored, so that the comparison below is with the dialog's own
    // starting values. A restored draft left untouched still differs from them and is kept; edits
    // put back to the start are not.
    const orders::ItemDialog::Edits initial = model.edits();
    Draft* draft = context.draft;
    if (draft && draft->item == item)
        model.restoreEdits(draft->edits);
    ItemDialogView view(model, context.showHelp, parent);
    view.exec();
    const auto outcome = model.outcome();
    if (draft) {
        // These outcomes leave the dialog for somewhere else, so the user may come back to the
        // same item.
        const bool ledElsewhere = outcome == orders::ItemDialog::Outcome::RelatedSearch ||
                                  outcome == orders::ItemDialog::Outcome::PageSearch ||
                                  outcome == orders::ItemDialog::Outcome::Browsed;
        // There is room for one draft: storing this one replaces that of another item. Otherwise a
        // draft is dropped only if it belongs to this item, so closing item B's dialog leaves item
        // A's draft alone.
        if (ledElsewhere && model.edits() != initial)
            *draft = {item, model.edits()};
        else if (draft->item == item)
            *draft = {};
    }
    // Left untouched for other outcomes, so the caller should read it only after a page search.
    if (page && outcome == orders::ItemDialog::Outcome::PageSearch)
        *page = model.searchPage();
    switch (outcome) {
    case orders::ItemDialog::Outcome::Browsed:
        return Outcome::Browse;
    case orders::ItemDialog::Outcome::RelatedSearch:
        return Outcome::RelatedSearch;
    case orders::ItemDialog::Outcome::PageSearch:
        return Outcome::PageSearch;
    // Whatever else ended the dialog, such as OK or Cancel, leaves the caller nowhere to go.
    default:
        return Outcome::Closed;
    }
}

} // namespace kv::shell
