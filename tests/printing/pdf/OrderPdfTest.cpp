// A varied order printed to PDF, read back with pdftotext. Set
// KV_PRINT_PDF_DIR to keep the file for a look.
#include "TestCatalog.h"
#include "itemdb/TableHeader.h"
#include "orders/DeliveryDate.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "printing/OrderForm.h"
#include "printing/qt/PrintJob.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace kv::printing;
using kv::orders::Order;

namespace {

// Returns the text of a whole PDF. The final "-" sends pdftotext's output to the pipe, and -layout
// keeps texts that share a printed line together. If the pipe can't be opened the result is empty,
// so the searches for expected texts then fail.
std::string pdfText(const std::string& path) {
    const std::string command = std::string(KV_PDFTOTEXT) + " -layout '" + path + "' -";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // The output can be longer than the buffer, so it is read in pieces until a read returns
        // nothing.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Prints through Qt into a real file, so the suite shares one QGuiApplication, while each test
// gets a fresh catalog and an empty order.
class OrderPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt keeps referring to argc and argv for as long as the application lives, so they are
        // static and outlast this function.
        static int argc = 1;
        static char name[] = "kv_printing_pdf_tests";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Ends the application while the program is still running normally instead of leaving it to
    // static destruction.
    static void TearDownTestSuite() { app.reset(); }

    void SetUp() override {
        struct Spec {
            uint32_t number;
            // Cents for a single unit, also when the item is sold in packages.
            uint32_t price;
            // Units in a package, or 0 for an item sold singly.
            int16_t package;
            uint16_t page;
            const char* text;
        };
        const Spec specs[] = {
            {2153400, 395, 0, 112, "Beaker, Griffin Low Form, Borosilicate Glass\n250 mL"},
            {2153500, 260, 12, 112, "Test Tubes, Borosilicate Glass, Rimless\n16 x 150 mm"},
            {3810200, 1895, 0, 431,
             "Frogs, Leopard, Live\nMedium, 2 to 3 in.\nShipped by overnight carrier"},
            {3810400, 895, 0, 431, "Crayfish, Live\nPack of 6"},
            {4402100, 4950, 0, 688, "Microscope Slide Set, Plant Tissues\n25 prepared slides"},
            {5120300, 1250, 0, 802, "Safety Goggles, Indirect Vent\nFits over glasses"},
            {5120400, 675, 24, 802, "Nitrile Gloves, Medium\nPowder free"},
            {6014400, 2995, 0, 955, "Rock and Mineral Collection\n24 specimens with guide"},
            {6233000, 1495, 0, 0, "Owl Pellets, Heat Sterilized\nLarge"},
            {7003100, 850, 0, 1010, "Litmus Paper, Blue\n100 strips"},
            {7003200, 850, 0, 1010, "Litmus Paper, Red\n100 strips"},
            {8125600, 38900, 0, 1044, "Balance, Electronic, 600 g x 0.1 g"},
        };
        for (const auto& s : specs) {
            kv::testing::TestCatalog::Item item;
            item.spec.number = s.number;
            item.spec.price = s.price;
            item.spec.packageSize = s.package;
            item.spec.catalogPage = s.page;
            item.description = s.text;
            catalog.items.push_back(item);
        }
        catalog.buildAndInstall();
        // The order is sized by the installed table's item count, so the catalog has to be built
        // first.
        order = std::make_unique<Order>(kv::itemdb::tableHeader().itemCount);
    }

    static std::unique_ptr<QGuiApplication> app;
    kv::platform::testing::ScopedFakeHost host;
    kv::testing::TestCatalog catalog;
    // Declared last and so destroyed first, before the catalog it was made for.
    std::unique_ptr<Order> order;
};

std::unique_ptr<QGuiApplication> OrderPdfTest::app;

} // namespace

// The lines mix single items and packages, delivery choices, and notes of one and two lines, so
// that the form runs to a second page. The amounts looked for follow from the quantities and
// prices below.
TEST_F(OrderPdfTest, PrintedOrderCarriesItsTextsAndAmounts) {
    using Field = kv::orders::OrderInfo::Field;
    namespace delivery = kv::orders::delivery;
    const int32_t april = kv::orders::encodeDate(2027, 4, 12);
    struct Line {
        uint32_t number;
        int32_t quantity;
        // Cents for whatever one of the quantity stands for. For a packaged item that is the whole
        // package: 12 x 260 = 3120 for the test tubes and 24 x 675 = 16200 for the gloves.
        int32_t price;
        int32_t delivery;
        // A carriage return starts a new line in the printed note.
        const char* note;
        uint8_t flags;
    };
    const Line lines[] = {
        {2153400, 12, 395, delivery::None, "", 0},
        {2153500, 3, 3120, delivery::None, "", 0},
        {3810200, 24, 1895, april, "Deliver to the science office, room 114", 0},
        {3810400, 2, 895, delivery::HoldUntilNotice, "", 0},
        {4402100, 1, 4950, delivery::None, "", kv::orders::lineflag::FromRecommended},
        {5120300, 30, 1250, delivery::None, "", 0},
        {5120400, 4, 16200, delivery::ShipImmediately, "", 0},
        {6014400, 2, 2995, delivery::None, "One for each lab table\rLabel both boxes", 0},
        {6233000, 15, 1495, delivery::None, "", 0},
        {7003100, 5, 850, delivery::None, "", 0},
        {7003200, 5, 850, delivery::None, "", 0},
        {8125600, 1, 38900, delivery::None, "", 0},
    };
    for (const auto& l : lines)
        ASSERT_TRUE(order->addLine(l.number, l.quantity, l.price, l.delivery, l.note, l.flags));
    // The rate is in thousandths of a percent: 6250 prints as 6.250. On the sub-total of 2,444.35
    // that makes 152.772, rounded to 152.77, and a total of 2,597.12.
    order->setTax(1, 6250);
    auto& info = order->info();
    info.setText(Field::BillSchool, "Lincoln Middle School");
    info.setText(Field::BillCity, "Springfield");
    info.setText(Field::ShipTeacher, "Ms. Alvarez");
    info.setText(Field::PoNumber, "PO-2027-0412");
    order->setOrderText(kv::orders::OrderText::Notes,
                        "Please call before delivering live material.\r\nThank you!");

    const char* keep = std::getenv("KV_PRINT_PDF_DIR");
    // Without the variable the file goes to the temporary folder and is removed once its text has
    // been read.
    const std::string dir = keep ? std::string(keep) : ::testing::TempDir();
    const std::string path = dir + "/order-form.pdf";
    OrderForm form(*order, PrintSettings::defaults(), {});
    const auto pages = printToPdf(path, QPageSize::Letter, orderFormJob(form));
    // The page count exists only if printing succeeded, so this has to hold before it is read.
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(*pages, 2);

    const std::string text = pdfText(path);
    if (!keep)
        std::remove(path.c_str());
    size_t pageBreaks = 0;
    // pdftotext ends every page with a form feed, the last one included, so two of them confirm
    // the page count from the file itself.
    for (char c : text)
        pageBreaks += c == '\f';
    EXPECT_EQ(pageBreaks, 2u);
    // The texts are looked up one by one, in no order. Among them are line totals such as 3 x
    // 31.20 = 93.60 and 24 x 18.95 = 454.80. Long notes are matched by a short piece, which is
    // found even if the note wraps elsewhere.
    for (const char* wanted : {"PURCHASE ORDER FORM FOR",
                               "Calvex Kestrava",
                               "Lincoln Middle School",
                               "Ms. Alvarez",
                               "PO-2027-0412",
                               "21535-00G",
                               "Package of 12 units of:",
                               "Frogs, Leopard, Live",
                               "Ship for delivery on 04/12/2027",
                               "Hold until further notice",
                               "room 114",
                               "Label both boxes",
                               "93.60",
                               "454.80",
                               "Line items",
                               "Sub-Total:",
                               "2,444.35",
                               "6.250",
                               "152.77",
                               "Total:",
                               "2,597.12",
                               "1087",
                               "Thank you!",
                               "46324-XX",
                               "*FREE*"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
}

TEST_F(OrderPdfTest, AnUnwritablePathFails) {
    // The order has no lines here, because only opening the file matters.
    OrderForm form(*order, PrintSettings::defaults(), {});
    // The folder doesn't exist, so the file can't be created; failure is an empty result and not a
    // count of 0 pages.
    EXPECT_FALSE(printToPdf("/nonexistent-folder/order.pdf", QPageSize::Letter, orderFormJob(form))
                     .has_value());
}
