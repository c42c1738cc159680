/*
 * Tests the ways an item gets onto an order: the quick-add fields and the full item dialog, along
 * with the delivery date and note dialogs they open. Date coding and the note dialog are tested
 * without a catalog; the rest runs on ItemEntryFixture, where ui records messages and supplies
 * answers, and entryHost plays the dialogs. A question with no queued answer counts as No, and a
 * delivery dialog with no callback counts as cancelled. Tests check the order, the fields and the
 * messages after each step, so the sequence of steps within a test matters.
 */
#include "ItemEntryFixture.h"
#include "orders/DeliveryDate.h"
#include "orders/DeliveryDateDialog.h"
#include "orders/ItemDialog.h"
#include "orders/NoteDialog.h"
#include "orders/QuickAdd.h"

#include <gtest/gtest.h>

using namespace kv::orders;
using kv::orders::testing::ItemEntryFixture;
using kv::platform::Icon;
using Option = DeliveryDateDialog::Option;
namespace word = kv::usage::word;

namespace {

const char* kDiscontinued =
    "Sorry, this item was discontinued after the catalog went to press. You cannot add it to your "
    "order.";

// Confirms the delivery dialog with one of the shipping options.
auto shipping(Option option, bool useForLater) {
    // Captures its arguments by value, because the callback runs after this function has returned.
    // It leaves accept() to the host, which calls it once the callback returns true.
    return [option, useForLater](DeliveryDateDialog& d) {
        d.choose(option);
        d.setUseForLater(useForLater);
        return true;
    };
}

} // namespace

// A date is coded as its day number times 86400, with 1 January 1980 as day 1. That leaves 0 free
// to mean no date, which is also the result for impossible dates and for years outside 1980 to
// 2047. 1 March 2001 is 7730 days after the first day, hence 7731.
TEST(DeliveryDates, CodingWorkedExamplesAndBounds) {
    struct Case {
        int y, m, d;
        int32_t value;
    };
    for (const Case& c : std::vector<Case>{{1980, 1, 1, 86400},
                                           {2001, 3, 1, 86400 * 7731},
                                           {2001, 2, 29, 0},
                                           {2000, 2, 29, 86400 * 7365},
                                           {1979, 12, 31, 0},
                                           {2048, 1, 1, 0},
                                           {2026, 13, 1, 0},
                                           {2026, 4, 31, 0},
                                           {2026, 1, 0, 0}})
        EXPECT_EQ(encodeDate(c.y, c.m, c.d), c.value) << c.y << "-" << c.m << "-" << c.d;

    // Every day of the coded range decodes to itself.
    int32_t previous = 0;
    // The last day, 31 December 2047, is day 24837 and codes as 2,145,916,800, which still fits an
    // int32_t. In January 2048 the values would pass its limit.
    for (int y = 1980; y <= 2047; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= daysInMonth(y, m); ++d) {
                int32_t v = encodeDate(y, m, d);
                // Requiring a step of exactly one day rules out gaps and duplicates. It is an
                // assertion because one wrong day would make the thousands after it fail as well.
                ASSERT_EQ(v, previous + 86400) << y << "-" << m << "-" << d;
                previous = v;
                ASSERT_EQ(decodeDate(v), (kv::platform::Date{y, m, d}));
            }
    // 0 is no date, and -1 and -2 are the two shipping options without a date, so none of them may
    // decode.
    EXPECT_EQ(decodeDate(0), std::nullopt);
    EXPECT_EQ(decodeDate(-1), std::nullopt);
    EXPECT_EQ(decodeDate(-2), std::nullopt);
}

TEST(DeliveryDates, AllowedYearsFollowTodayUnlessSet) {
    kv::platform::testing::ScopedFakeHost host;
    // Without a setting the range is the current year and the next.
    host.date = {2031, 6, 1};
    EXPECT_EQ(deliveryYears(), (YearRange{2031, 2032}));
    setDeliveryYears(YearRange{2001, 2002});
    EXPECT_EQ(deliveryYears(), (YearRange{2001, 2002}));
    // A range wider than the coding allows is clamped to it and not rejected.
    setDeliveryYears(YearRange{1900, 3000});
    EXPECT_EQ(deliveryYears(), (YearRange{1980, 2047}));
    // The override is global and would carry over into later tests. Clearing it also brings back
    // the default that the settings below are compared with.
    setDeliveryYears(std::nullopt);
    EXPECT_EQ(deliveryYears(), (YearRange{2031, 2032}));
    // The setting in Kestrava.INI; a malformed one keeps the default.
    host.ini["Orders/DeliveryYears"] = "2033 - 2035";
    EXPECT_EQ(deliveryYears(), (YearRange{2033, 2035}));
    for (const char* bad : {"2035-2033", "2033", "2033-2035x", "soon"}) {
        // The new text takes effect on the next call, with no reload step. A reversed range counts
        // as malformed, just like a single year or trailing characters.
        host.ini["Orders/DeliveryYears"] = bad;
        EXPECT_EQ(deliveryYears(), (YearRange{2031, 2032})) << bad;
    }
}

// Uses the fixture for its fake date, which decides the open years, and for its record of
// messages.
class DeliveryDialog : public ItemEntryFixture {};

// The line's own choice wins, and the order's default fills in when the choice is 0. The box is
// ticked when the dialog opens on the default, so -1 against a default of -2 leaves it clear.
TEST_F(DeliveryDialog, OpensOnChoiceOrDefault) {
    const int32_t dec20 = encodeDate(2026, 12, 20);
    struct Case {
        int32_t choice, defaultChoice;
        Option option;
        std::string month, day, year;
        bool useForLater;
    };
    for (const Case& c : std::vector<Case>{{0, 0, Option::None, "", "", "", false},
                                           {-1, 0, Option::ShipImmediately, "", "", "", false},
                                           {0, -2, Option::HoldUntilNotice, "", "", "", true},
                                           {-1, -2, Option::ShipImmediately, "", "", "", false},
                                           {dec20, dec20, Option::Date, "12", "20", "2026", true},
                                           {0, dec20, Option::Date, "12", "20", "2026", true}}) {
        DeliveryDateDialog d(c.choice, c.defaultChoice);
        EXPECT_EQ(d.option(), c.option) << c.choice << "/" << c.defaultChoice;
        EXPECT_EQ(d.month() + "/" + d.day() + "/" + d.year(), c.month + "/" + c.day + "/" + c.year);
        EXPECT_EQ(d.useForLater(), c.useForLater) << c.choice << "/" << c.defaultChoice;
    }
    // The date fields follow the selected option and are usable just for Option::Date. This local
    // variable hides the shipping() helper.
    DeliveryDateDialog shipping(-1, 0);
    EXPECT_FALSE(shipping.dateFieldsEnabled());
    shipping.choose(Option::Date);
    EXPECT_TRUE(shipping.dateFieldsEnabled());
}

TEST_F(DeliveryDialog, DateChecksShowTheRealBounds) {
    // Today is 18 December 2026, so 2026 and 2027 are open.
    struct Case {
        // The parts are passed as text because the dialog has to cope with what a user types,
        // including empty fields and letters.
        const char* month;
        const char* day;
        const char* year;
        const char* message; // nullptr: accepted
        DeliveryDateDialog::Field focus;
    };
    using F = DeliveryDateDialog::Field;
    // The first row shows that today itself is accepted. January 2001 is reported as a year out of
    // range and not as a past date, so the range check comes first. The upper bound for the day
    // follows the month and year: 28 for February 2027.
    for (const Case& c : std::vector<Case>{
             {"12", "18", "2026", nullptr, F::None},
             {"2", "28", "2027", nullptr, F::None},
             {"12", "17", "2026", "You cannot schedule delivery in the past.", F::Month},
             {"13", "1", "2027", "Please enter an integer between 1 and 12.", F::Month},
             {"x", "1", "2027", "Please enter an integer.", F::Month},
             {"1", "1", "2001", "Please enter an integer between 2026 and 2027.", F::Year},
             {"1", "1", "2028", "Please enter an integer between 2026 and 2027.", F::Year},
             {"2", "29", "2027", "Please enter an integer between 1 and 28.", F::Day},
             {"", "1", "2027", "Please enter an integer.", F::Month},
         }) {
        // Each row compares the complete list of messages, so those of the row before must go.
        ui.clear();
        DeliveryDateDialog d(0, 0);
        d.choose(Option::Date);
        d.setDate(c.month, c.day, c.year);
        bool ok = d.accept();
        if (!c.message) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(decodeDate(d.choice())->day, std::stoi(c.day));
            continue;
        }
        EXPECT_FALSE(ok) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(d.focus(), c.focus) << c.message;
    }
    // The last row of the table was refused for a malformed number, and such messages carry the
    // information icon.
    EXPECT_EQ(ui.shown.back().icon, Icon::Information);
    ui.clear();
    DeliveryDateDialog past(0, 0);
    past.setDate("1", "1", "2026");
    EXPECT_FALSE(past.accept());
    EXPECT_EQ(ui.shown.at(0).icon, Icon::Exclamation);
}

TEST_F(DeliveryDialog, DefaultResultOnlyWithTheCheckBox) {
    DeliveryDateDialog kept(0, 0);
    kept.choose(Option::HoldUntilNotice);
    kept.setUseForLater(true);
    // The results are read after accept() has succeeded. With the box ticked, the same value comes
    // back both as the choice and as the new default.
    ASSERT_TRUE(kept.accept());
    EXPECT_EQ(kept.choice(), delivery::HoldUntilNotice);
    EXPECT_EQ(kept.defaultResult(), delivery::HoldUntilNotice);

    DeliveryDateDialog once(0, 0);
    once.choose(Option::Date);
    // Leading zeros are accepted.
    once.setDate("01", "05", "2027");
    ASSERT_TRUE(once.accept());
    EXPECT_EQ(once.choice(), encodeDate(2027, 1, 5));
    // 0 tells the caller that no new default was chosen, although a date was.
    EXPECT_EQ(once.defaultResult(), 0);
}

TEST(NoteDialogs, TrimsTrailingBlanksAndLimitsLength) {
    kv::platform::testing::ScopedScriptedUi ui;
    NoteDialog empty("");
    EXPECT_STREQ(empty.okText(), "Add Item &Note");
    EXPECT_FALSE(empty.deleteEnabled());
    // Trailing blanks, tabs, line ends and control characters are cut, while the leading blanks
    // stay.
    empty.setText("  keep cold \t\r\n\x01 ");
    ASSERT_TRUE(empty.accept());
    EXPECT_EQ(empty.result(), "  keep cold");

    // Existing text changes the button to an update and enables deletion.
    NoteDialog full("old");
    EXPECT_STREQ(full.okText(), "Update Item &Note");
    EXPECT_TRUE(full.deleteEnabled());
    // 501 and 500 characters stand on either side of the limit. The dialog remains usable after
    // the refusal, so a shorter text can be accepted in the same dialog.
    full.setText(std::string(501, 'n'));
    EXPECT_FALSE(full.accept());
    EXPECT_EQ(ui.lastText(), "Please enter no more than 500 characters.");
    full.setText(std::string(500, 'n'));
    EXPECT_TRUE(full.accept());
    full.deleteNotes();
    EXPECT_EQ(full.result(), "");
}

class QuickAdding : public ItemEntryFixture {
protected:
    // Fills both fields on each call, as text. The QuickAdd object itself lives for the whole
    // test, so what a press leaves in the fields can be checked afterwards.
    bool add(const std::string& number, const std::string& quantity = "1") {
        quick.setItemNumber(number);
        quick.setQuantity(quantity);
        return quick.add(*order, entryHost);
    }
    QuickAdd quick;
};

TEST_F(QuickAdding, RefusalsInOrder) {
    struct Case {
        std::string number, quantity;
        std::string message;
        QuickAdd::Field focus;
    };
    using F = QuickAdd::Field;
    // The order of checks shows in rows with two faults: an empty number with the quantity "two"
    // is reported as a bad quantity. After the quantity come length, emptiness, format, existence
    // in the catalog and discontinuation. "20001-00-00" has 11 characters and fails on length
    // before its format is looked at.
    const std::vector<Case> cases{
        {"20001", "0", "Please enter an integer between 1 and 9999.", F::Quantity},
        {"20001", "10000", "Please enter an integer between 1 and 9999.", F::Quantity},
        {"", "two", "Please enter an integer.", F::Quantity},
        {"20001-00-00", "1", "Please enter no more than 10 characters.", F::ItemNumber},
        {"", "1", "You must enter a item number to add.", F::ItemNumber},
        {"20001A", "1",
         "Invalid item number format. You must enter an item number (in the format \"99999\", "
         "\"9999999\" or \"99999-99\") before you can add it to your order.\n\nAlso, do not "
         "include "
         "alphabetic characters at the end of your entry. Kestrava will perform all package size "
         "calculations for you.",
         F::ItemNumber},
        {"99999", "1", "Sorry, that item number does not exist in the database.", F::ItemNumber},
        {"20004", "1", kDiscontinued, F::ItemNumber},
    };
    for (const Case& c : cases) {
        // Keeps the messages of different rows apart, so that a refusal giving two messages would
        // be noticed.
        ui.clear();
        EXPECT_FALSE(add(c.number, c.quantity));
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message}) << c.number;
        EXPECT_EQ(ui.shown.at(0).icon, Icon::Information);
        EXPECT_EQ(quick.focus(), c.focus) << c.number;
        EXPECT_EQ(quick.itemNumber(), c.number) << "the field keeps what was typed";
    }
    EXPECT_EQ(order->lineCount(), 0);
    EXPECT_EQ(order->usage().words[word::QuickAdd], cases.size()) << "every press counts";
}

TEST_F(QuickAdding, AddsAtThePriceForTheQuantityAndResetsTheFields) {
    // Blanks around the quantity are accepted. Three units are below the break at 10, so the unit
    // price is 450.
    ASSERT_TRUE(add("20001", " 3 "));
    ASSERT_EQ(order->lineCount(), 1);
    EXPECT_EQ(order->line(0).itemNumber, kBeaker);
    EXPECT_EQ(order->line(0).quantity, 3);
    EXPECT_EQ(order->line(0).unitPrice, 450);
    EXPECT_EQ(order->line(0).delivery, 0);
    EXPECT_EQ(order->line(0).lineFlags, 0);
    EXPECT_EQ(quick.itemNumber(), "");
    EXPECT_EQ(quick.quantity(), "1");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(QuickAdding, AlreadyOnOrderAddsToTheLineAtItsPrice) {
    ASSERT_TRUE(add("20001", "3"));
    // The answer has to be queued before the press, because the question is asked during add().
    ui.answerNext(true);
    ASSERT_TRUE(add("20001", "2"));
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{"You already have 3 of this item on your order.\n"
                                       "Do you want to add 2 more to your order for a "
                                       "total of 5?"});
    ASSERT_EQ(order->lineCount(), 1);
    EXPECT_EQ(order->line(0).quantity, 5);
    EXPECT_EQ(order->line(0).unitPrice, 450);
    EXPECT_EQ(order->currentLine(), 0);
    EXPECT_EQ(quick.itemNumber(), "");

    // Reaching the break this way keeps the old price too, and No changes nothing.
    ui.clear();
    ui.answerNext(true);
    // 5 + 7 = 12 passes the break at 10, yet the line stays at 450 because a top-up does not price
    // the line again.
    ASSERT_TRUE(add("20001", "7"));
    EXPECT_EQ(order->line(0).quantity, 12);
    EXPECT_EQ(order->line(0).unitPrice, 450);
    // No answer is queued, so the question counts as declined. That makes add() fail and leaves
    // the typed number in its field.
    EXPECT_FALSE(add("20001", "2"));
    EXPECT_EQ(order->line(0).quantity, 12);
    EXPECT_EQ(quick.itemNumber(), "20001");

    // A top-up past the order's cap is refused, and says so.
    ASSERT_TRUE(order->setQuantity(0, 4772184)); // x 450 = 2,147,482,800
    ui.clear();
    ui.answerNext(true);
    EXPECT_FALSE(add("20001", "9999"));
    // The question comes first and is answered Yes; the refusal follows as the second message. The
    // assertion guards the index below.
    ASSERT_EQ(ui.texts().size(), 2u);
    EXPECT_EQ(ui.texts()[1], kTooLargeMessage);
    EXPECT_EQ(order->line(0).quantity, 4772184);
}

TEST_F(QuickAdding, DiscountOfferTakenOrDeclined) {
    // Eight units are near enough to the break at 10 for an offer. Accepting raises the quantity
    // to 10 as well as lowering the price to 400.
    ui.answerNext(true);
    ASSERT_TRUE(add("20001", "8"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, kv::platform::testing::ScriptedUi::Shown::Kind::Question);
    EXPECT_EQ(order->line(0).quantity, 10);
    EXPECT_EQ(order->line(0).unitPrice, 400);

    ASSERT_TRUE(add("20003", "2")); // 24 units make 2 packages: at the break already
    // The line price is per package: 90 * 12 = 1080. The count of one message below shows that no
    // second offer was made.
    EXPECT_EQ(order->line(1).unitPrice, 1080);
    EXPECT_EQ(ui.shown.size(), 1u);

    order->deleteLine(0);
    // Declining the offer is not a refusal: the item is still added, with the quantity and price
    // asked for.
    ASSERT_TRUE(add("20001", "8")); // answered No
    EXPECT_EQ(order->line(1).quantity, 8);
    EXPECT_EQ(order->line(1).unitPrice, 450);
}

TEST_F(QuickAdding, LiveMaterialTakesTheDefaultOrAsks) {
    // A default spares the user the dialog, which the count of zero confirms.
    order->setDefaultDelivery(delivery::HoldUntilNotice);
    ASSERT_TRUE(add("20002"));
    EXPECT_EQ(order->line(0).delivery, delivery::HoldUntilNotice);
    EXPECT_EQ(entryHost.deliveryDialogs, 0);
    // The item has to leave the order, or the next press would ask about adding to the existing
    // line.
    order->deleteLine(0);

    order->setDefaultDelivery(0);
    // Cancelling the dialog abandons the whole addition: the order stays empty and the number
    // stays in its field.
    EXPECT_FALSE(add("20002")); // cancelled
    EXPECT_EQ(entryHost.deliveryDialogs, 1);
    EXPECT_EQ(order->lineCount(), 0);
    EXPECT_EQ(quick.itemNumber(), "20002");

    // With the box ticked, the choice goes to the new line and also becomes the order's default.
    entryHost.onDelivery = shipping(Option::ShipImmediately, true);
    ASSERT_TRUE(add("20002"));
    EXPECT_EQ(order->line(0).delivery, delivery::ShipImmediately);
    EXPECT_EQ(order->defaultDelivery(), delivery::ShipImmediately);
    EXPECT_EQ(entryHost.deliveryDialogs, 2);

    // Items that are not live material get no choice.
    ASSERT_TRUE(add("20001"));
    // The default is ShipImmediately by now, but it is not applied to this item.
    EXPECT_EQ(order->line(1).delivery, 0);
}

TEST_F(QuickAdding, DialogChoiceWithoutTheCheckBoxAsksAgainNextTime) {
    // The choice reaches the line while the order's default stays 0, which is the value that makes
    // the next live item ask.
    entryHost.onDelivery = shipping(Option::HoldUntilNotice, false);
    ASSERT_TRUE(add("20002"));
    EXPECT_EQ(order->line(0).delivery, delivery::HoldUntilNotice);
    EXPECT_EQ(order->defaultDelivery(), 0);
}

TEST_F(QuickAdding, LineKeptAtZeroTakesTheQuantityInsteadOfASecondLine) {
    // A line can remain on the order with a quantity of 0. Adding the item then fills that line,
    // and succeeds with no Yes queued for the question about items already on the order.
    ASSERT_TRUE(order->addLine(kBeaker, 0, 450, 0, "", 0));
    ASSERT_TRUE(add("20001", "4"));
    ASSERT_EQ(order->lineCount(), 1);
    EXPECT_EQ(order->line(0).quantity, 4);
}

class ItemDialogs : public ItemEntryFixture {
protected:
    std::unique_ptr<ItemDialog> open(kv::itemdb::ItemNumber number) {
        // entryHost is passed twice because it plays two parts, the dialog host and the source of
        // catalog pages. The item must be in the catalog for indexOf to work.
        return std::make_unique<ItemDialog>(*order, indexOf(number), entryHost, entryHost);
    }
};

TEST_F(ItemDialogs, AddingShowsPricesPagesAndButtons) {
    // Has to be set before the dialog is opened. The selection is a position in this list: the
    // item's own page, 12, stands at position 1.
    entryHost.pages[indexOf(kBeaker)] = {3, 12, 40};
    entryHost.entries[indexOf(kBeaker)] = true;
    auto beaker = open(kBeaker);
    EXPECT_EQ(beaker->windowTitle(), "Add Item Number 20001-00");
    EXPECT_EQ(beaker->description(),
              (std::array<std::string, 4>{"Beaker Glass", "Griffin", "", ""}));
    EXPECT_STREQ(beaker->priceLabel(), "Unit price:");
    EXPECT_EQ(beaker->priceText(), "4.50");
    EXPECT_EQ(beaker->discountLabel(), "Buy 10 or more units at:");
    EXPECT_EQ(beaker->discountText(), "4.00");
    EXPECT_EQ(beaker->pageTexts(), (std::vector<std::string>{"3", "12", "40"}));
    EXPECT_EQ(beaker->selectedPage(), 1) << "the item's own page";
    EXPECT_STREQ(beaker->okText(), "Add to &Order");
    EXPECT_FALSE(beaker->deleteEnabled());
    EXPECT_STREQ(beaker->noteButtonText(), "Add &Note");
    EXPECT_STREQ(beaker->dateButtonText(), "Add D&ate");
    EXPECT_FALSE(beaker->dateEnabled());
    EXPECT_TRUE(beaker->browseEnabled());
    // A new item starts with an empty quantity, so the user has to enter one.
    EXPECT_EQ(beaker->quantityField(), "");

    auto pipettes = open(kPipettes);
    // Packaged items get an extra first line, which moves the catalog text down by one.
    EXPECT_EQ(pipettes->description()[0], "A package of 12 units of...");
    EXPECT_EQ(pipettes->description()[1], "Pipette Glass");
    EXPECT_STREQ(pipettes->priceLabel(), "Package price:");
    // Prices are shown per package, 12 * 1.00, and the break at 24 units appears as 2 packages.
    EXPECT_EQ(pipettes->priceText(), "12.00");
    EXPECT_EQ(pipettes->discountLabel(), "Buy 2 or more packages at:");
    EXPECT_FALSE(pipettes->pagesEnabled());
    // With no pages known nothing is selected, and the page search is refused.
    EXPECT_EQ(pipettes->selectedPage(), -1);
    EXPECT_FALSE(pipettes->pageSearch());
    EXPECT_FALSE(pipettes->browseEnabled());

    auto frog = open(kFrog);
    EXPECT_EQ(frog->discountLabel(), "");
    // Live material enables the date button even before the item is on the order.
    EXPECT_TRUE(frog->dateEnabled());
}

TEST_F(ItemDialogs, QuantityChecksWhenAdding) {
    auto d = open(kBeaker);
    // An empty field and a zero are treated alike when adding.
    for (const char* field : {"", "0"}) {
        d->setQuantityField(field);
        EXPECT_FALSE(d->ok());
        EXPECT_EQ(ui.lastText(),
                  "You must enter a non-zero quantity before you can add an item to your order.");
    }
    // The range starts at 0 because zero is a meaningful entry when editing, where it leads to
    // deletion. The upper limit is also higher than in quick add, 99999 against 9999.
    d->setQuantityField("100000");
    EXPECT_FALSE(d->ok());
    EXPECT_EQ(ui.lastText(), "Please enter an integer between 0 and 99999.");
    EXPECT_EQ(d->focus(), ItemDialog::Field::Quantity);

    auto old = open(kOld);
    // The quantity is valid, so the refusal comes from the item's status.
    old->setQuantityField("1");
    EXPECT_FALSE(old->ok());
    EXPECT_EQ(ui.lastText(), kDiscontinued);
    EXPECT_EQ(order->lineCount(), 0);
    // A refused OK leaves the dialog open for another attempt.
    EXPECT_EQ(d->outcome(), ItemDialog::Outcome::Open);
}

TEST_F(ItemDialogs, AddsWithNoteAndDiscountPrice) {
    auto d = open(kBeaker);
    // Has to accept the dialog itself, since the scripted host does not do so for notes. Accepting
    // also trims the trailing blanks.
    entryHost.onNote = [](NoteDialog& n) {
        n.setText("for lab 3  ");
        return n.accept();
    };
    // The dialog holds the note until OK, and its button already changes to editing.
    d->editNote();
    EXPECT_STREQ(d->noteButtonText(), "Edit &Note");
    EXPECT_EQ(order->lineCount(), 0) << "the order changes only on OK";
    d->setQuantityField("12");
    ASSERT_TRUE(d->ok());
    EXPECT_EQ(d->outcome(), ItemDialog::Outcome::Closed);
    ASSERT_EQ(order->lineCount(), 1);
    EXPECT_EQ(order->line(0).quantity, 12);
    // Twelve units reach the break at 10, so the line gets the discount price at once.
    EXPECT_EQ(order->line(0).unitPrice, 400);
    EXPECT_EQ(order->lineNote(0), std::optional<std::string>("for lab 3"));
}

TEST_F(ItemDialogs, EditingUpdatesTheLine) {
    // With the item already on the order, the dialog opens for editing and takes its quantity,
    // note and date from that line. The second line makes sure the right one is updated.
    ASSERT_TRUE(order->addLine(kFrog, 2, 1200, delivery::ShipImmediately, "cold", 0));
    ASSERT_TRUE(order->addLine(kBeaker, 12, 400, 0, "", 0));
    auto frog = open(kFrog);
    EXPECT_EQ(frog->windowTitle(), "Edit Item Number 20002-00");
    EXPECT_EQ(frog->quantityField(), "2");
    EXPECT_STREQ(frog->okText(), "Update &Order");
    EXPECT_STREQ(frog->noteButtonText(), "Edit &Note");
    EXPECT_STREQ(frog->dateButtonText(), "Edit D&ate");
    entryHost.onDelivery = shipping(Option::HoldUntilNotice, true);
    frog->editDate();
    EXPECT_EQ(frog->deliveryChoice(), delivery::HoldUntilNotice);
    // The order's default changes as soon as the delivery dialog is confirmed, before OK is
    // pressed.
    EXPECT_EQ(order->defaultDelivery(), delivery::HoldUntilNotice);
    frog->setQuantityField("5");
    ASSERT_TRUE(frog->ok());
    EXPECT_EQ(order->line(0).quantity, 5);
    EXPECT_EQ(order->line(0).delivery, delivery::HoldUntilNotice);
    // The note was not edited, so it must survive the update.
    EXPECT_EQ(order->lineNote(0), std::optional<std::string>("cold"));
    EXPECT_EQ(order->currentLine(), 0);

    // Below the break the price goes back up.
    auto beaker = open(kBeaker);
    // Nine units fall short of the break at 10, so the line is priced again at 450. The quick-add
    // top-up, by contrast, keeps the price of the line.
    beaker->setQuantityField("9");
    ASSERT_TRUE(beaker->ok());
    EXPECT_EQ(order->line(1).unitPrice, 450);
}

TEST_F(ItemDialogs, ZeroWhenEditingAsksBeforeDeleting) {
    ASSERT_TRUE(order->addLine(kBeaker, 3, 450, 0, "", 0));
    auto d = open(kBeaker);
    d->setQuantityField("0");
    EXPECT_FALSE(d->ok()); // answered No
    EXPECT_EQ(ui.lastText(),
              "You entered a quantity of zero. Do you want to delete this item from your order? "
              "\n\r\n\rNOTE: You can avoid this message by using the \"Delete From Order\" button "
              "instead of entering a quantity of zero to delete items from your order.");
    // Enter must not delete: No is the default button.
    EXPECT_EQ(ui.shown.back().defaultAnswer, kv::platform::Answer::No);
    EXPECT_EQ(order->lineCount(), 1);
    // The same dialog can be confirmed again after a No, this time with Yes queued, and the line
    // goes.
    ui.answerNext(true);
    EXPECT_TRUE(d->ok());
    EXPECT_EQ(order->lineCount(), 0);
}

TEST_F(ItemDialogs, LiveMaterialAsksForADateOnlyWithoutOne) {
    auto d = open(kFrog);
    d->setQuantityField("1");
    EXPECT_FALSE(d->ok()); // the delivery dialog was cancelled
    // After the cancelled date the user is back at the quantity field with the dialog still open,
    // so OK can be tried again.
    EXPECT_EQ(d->focus(), ItemDialog::Field::Quantity);
    EXPECT_EQ(entryHost.deliveryDialogs, 1);
    entryHost.onDelivery = shipping(Option::ShipImmediately, false);
    // The second attempt takes the chosen date for this line. The box was not ticked, so the
    // order's default stays 0.
    ASSERT_TRUE(d->ok());
    EXPECT_EQ(order->line(0).delivery, delivery::ShipImmediately);
    EXPECT_EQ(order->defaultDelivery(), 0);
}

TEST_F(ItemDialogs, ButtonsThatLeadElsewhereStoreNothing) {
    ASSERT_TRUE(order->addLine(kBeaker, 3, 450, 0, "", 0));
    entryHost.pages[indexOf(kBeaker)] = {7, 9};
    auto d = open(kBeaker);
    // Typed but not confirmed, so the line must still hold 3 after the search.
    d->setQuantityField("8");
    // Selects by position, so 1 means page 9.
    d->selectPage(1);
    ASSERT_TRUE(d->pageSearch());
    EXPECT_EQ(d->outcome(), ItemDialog::Outcome::PageSearch);
    EXPECT_EQ(d->searchPage(), 9u);
    EXPECT_EQ(order->line(0).quantity, 3);

    auto related = open(kBeaker);
    ASSERT_TRUE(related->relatedSearch());
    EXPECT_EQ(related->outcome(), ItemDialog::Outcome::RelatedSearch);

    auto browse = open(kBeaker);
    // The dialog consults itemHasEntry first and does not ask the host to go to an entry that does
    // not exist.
    EXPECT_FALSE(browse->browse()) << "no catalog entry";
    EXPECT_TRUE(entryHost.browsedTo.empty());

    auto del = open(kBeaker);
    // Deletes without asking, unlike a quantity of zero: it succeeds although no Yes is queued.
    ASSERT_TRUE(del->deleteFromOrder());
    EXPECT_EQ(order->lineCount(), 0);
}
