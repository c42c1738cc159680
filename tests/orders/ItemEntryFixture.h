/*
 * Gives item-entry tests a four-item catalog, an order, and a host whose dialogs are answered by
 * callbacks instead of a user. SetUp installs the catalog, makes the order and then points the
 * usage counters into it; TearDown takes that pointer away while the order still exists. Tests
 * script the host through its public fields and read from them which dialogs and entries were
 * asked for.
 */
#pragma once

#include "TestCatalog.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/PageSource.h"
#include "orders/DeliveryDateDialog.h"
#include "orders/ItemDialogHost.h"
#include "orders/NoteDialog.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "usage/UsageCounters.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace kv::orders::testing {

// Dialogs are filled by the test's callbacks and confirmed when one is set
// (the callback may return false to cancel); pages and entries from tables.
struct ScriptedEntryHost : ItemDialogHost, itemdb::PageSource {
    std::function<bool(DeliveryDateDialog&)> onDelivery;
    std::function<bool(NoteDialog&)> onNote;
    int deliveryDialogs = 0;
    std::map<itemdb::ItemIndex, std::vector<uint32_t>> pages;
    std::map<itemdb::ItemIndex, bool> entries;
    std::vector<itemdb::ItemIndex> browsedTo;

    bool runDeliveryDate(DeliveryDateDialog& d) override {
        // Counted before the callback runs, so a cancelled or unscripted dialog counts too.
        ++deliveryDialogs;
        // Without a callback the dialog is cancelled. A callback that returns true is not enough:
        // accept() must also agree to the values.
        return onDelivery && onDelivery(d) && d.accept();
    }
    // Unlike the delivery dialog, the callback's answer is final here.
    bool runNote(NoteDialog& d) override { return onNote && onNote(d); }
    bool itemHasEntry(itemdb::ItemIndex item) override { return entries[item]; }
    bool goToItemEntry(itemdb::ItemIndex item) override {
        // Recorded before the result is known, so a jump to an item without an entry shows as
        // well.
        browsedTo.push_back(item);
        return entries[item];
    }
    std::vector<uint32_t> pagesOfItem(itemdb::ItemIndex item) override { return pages[item]; }
};

// A small catalog for item entry, today 18 December 2026:
//   kBeaker   20001-00  450 a unit, 400 from 10, page 12
//   kFrog     20002-00  1200, live material
//   kPipettes 20003-00  package of 12 at 100 a unit, 90 from 24 units
//   kOld      20004-00  discontinued
class ItemEntryFixture : public ::testing::Test {
public:
    static constexpr itemdb::ItemNumber kBeaker = 2000100;
    static constexpr itemdb::ItemNumber kFrog = 2000200;
    static constexpr itemdb::ItemNumber kPipettes = 2000300;
    static constexpr itemdb::ItemNumber kOld = 2000400;

protected:
    void SetUp() override {
        catalog.group1 = {"Beaker",  "Glass", "Griffin", "Frog",
                          "Leopard", "Live",  "Pipette", "Old"};
        auto& beaker = catalog.addItem(kBeaker, "Beaker Glass\nGriffin", 450);
        beaker.discountPrice = 400;
        beaker.discountQuantity = 10;
        beaker.catalogPage = 12;
        catalog.addItem(kFrog, "Frog Live\n\nLeopard", 1200).liveMaterial = true;
        // Prices and the break are per unit: a package costs 12 * 100 = 1200, and 24 units are 2
        // packages.
        auto& pipettes = catalog.addItem(kPipettes, "Pipette Glass", 100);
        pipettes.packageSize = 12;
        pipettes.discountPrice = 90;
        pipettes.discountQuantity = 24;
        catalog.addItem(kOld, "Old Beaker", 500).status = 0x01;
        catalog.buildAndInstall();
        order = std::make_unique<Order>();
        usage::setCurrentCounters(&order->usage());
    }
    void TearDown() override { usage::setCurrentCounters(nullptr); }

    static itemdb::ItemIndex indexOf(itemdb::ItemNumber number) {
        // The number must be in the installed catalog, because the result is dereferenced
        // untested.
        return *itemdb::findItem(number);
    }

    kv::testing::TestCatalog catalog;
    platform::testing::ScopedScriptedUi ui;
    platform::testing::ScopedFakeHost clock;
    ScriptedEntryHost entryHost;
    std::unique_ptr<Order> order;
};

} // namespace kv::orders::testing
