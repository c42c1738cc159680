/*
 * Gives order tests a small installed catalog, a scripted UI and a fake host, plus a recorder for
 * the callbacks an order sends out. GoogleTest builds a new fixture object for each test and calls
 * SetUp before the test body, so no test sees items or messages left in another test's members.
 * The recorder is not part of the fixture: a test creates its own and compares the counters and
 * lists after the step it checks.
 */
#pragma once

#include "TestCatalog.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv::orders::testing {

// A five-item catalog for order tests. Numbers and prices:
//   kBeaker     10001-00   450 a unit, 400 from 10
//   kFrog       10002-00   1200, live material
//   kPipettes   10003-00   package of 12 at 100 a unit (1200 a package)
//   kMicroscope 10004-00   25000
//   kBalance    10005-00   8000
// kRetired (09000-00) is not in the catalog but has a short description.
class OrdersFixture : public ::testing::Test {
public:
    // The last two digits are the part after the dash: 1000100 reads 10001-00, and 900000 reads
    // 09000-00 once the front is padded to five digits.
    static constexpr itemdb::ItemNumber kBeaker = 1000100;
    static constexpr itemdb::ItemNumber kFrog = 1000200;
    static constexpr itemdb::ItemNumber kPipettes = 1000300;
    static constexpr itemdb::ItemNumber kMicroscope = 1000400;
    static constexpr itemdb::ItemNumber kBalance = 1000500;
    static constexpr itemdb::ItemNumber kRetired = 900000;

protected:
    // A derived fixture that overrides SetUp has to call this one, or its tests run without these
    // items.
    void SetUp() override {
        // Holds each word of the five item descriptions below; a word used by two items, such as
        // Glass, is listed once.
        catalog.group1 = {"Beaker",  "Glass",      "Griffin", "Frog",    "Leopard", "Live",
                          "Pipette", "Microscope", "Student", "Balance", "Triple",  "Beam"};
        auto& beaker = catalog.addItem(kBeaker, "Beaker Glass\nGriffin", 450);
        beaker.discountPrice = 400;
        beaker.discountQuantity = 10;
        catalog.addItem(kFrog, "Frog Live\nLeopard", 1200).liveMaterial = true;
        catalog.addItem(kPipettes, "Pipette Glass", 100).packageSize = 12;
        catalog.addItem(kMicroscope, "Microscope Student", 25000);
        catalog.addItem(kBalance, "Balance Triple Beam", 8000);
        catalog.shortDescriptions = {{kRetired, "Retired balance"}};
        catalog.buildAndInstall();
    }

    // Members are constructed before SetUp runs, so the UI and host already exist when the catalog
    // is installed. Destruction goes in reverse, with the catalog last.
    kv::testing::TestCatalog catalog;
    platform::testing::ScopedScriptedUi ui;
    platform::testing::ScopedFakeHost host;
};

// Counts what an order tells its document and views.
class RecordingLink : public ModifiedLink, public OrderObserver {
public:
    void setModified() override { ++modified; }
    void lineChanged(uint16_t line) override {
        events.push_back("changed " + std::to_string(line));
    }
    void lineInserted(uint16_t line) override {
        events.push_back("inserted " + std::to_string(line));
    }
    void lineDeleted(uint16_t line) override {
        events.push_back("deleted " + std::to_string(line));
    }
    void linesReset() override { events.push_back("reset"); }
    void summaryChanged() override { ++summaries; }
    void resultRowChanged(int32_t item) override { resultRows.push_back(item); }

    // Counters and lists only grow, so a test interested in a single step must clear them or
    // compare with earlier values.
    int modified = 0;
    int summaries = 0;
    std::vector<std::string> events;
    std::vector<int32_t> resultRows;
};

} // namespace kv::orders::testing
