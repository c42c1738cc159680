/*
 * Checks how a catalog entry is cut into page slices and printed. EntryPrintoutTest builds a small
 * catalog and opens it as a CatalogTextFile; EntryPrintout::build then lays the chosen entries out
 * as pages, and printPage draws one page at a time, so build has to come first. RecordingCanvas
 * takes the place of the printer: footers land on its page surface, entry text on its device, and
 * the slices asked for in a list that the tests compare.
 */
#include "printing/EntryPrintout.h"

#include "../catalog/CatalogFileFixture.h"
#include "TestCatalog.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/testing/RecordingTextDevice.h"
#include "platform/testing/FakeHost.h"
#include "printing/RecordingSurface.h"

#include <gtest/gtest.h>
#include <set>

using namespace kv::printing;
using kv::catalog::EntryLayout;
using kv::catalog::LayoutElement;
using kv::catalog::Rect;

namespace {

constexpr PrintSurface::Size kLetter{8000, 10500};

struct SliceCase {
    const char* name;
    std::vector<Rect> elements;
    int32_t height;
    std::vector<EntrySlice> slices;
};

// A canvas that records the footers and every content slice asked for.
class RecordingCanvas : public EntryPageCanvas {
public:
    RecordingSurface page{kLetter};
    kv::catalog::testing::RecordingTextDevice device;
    std::vector<EntrySlice> slices;

    PrintSurface& surface() override { return page; }
    // Hands out the same device for every slice, so calls from earlier pages stay in it until they
    // are cleared.
    kv::catalog::TextDevice& content(int32_t top, int32_t bottom) override {
        slices.push_back({top, bottom});
        return device;
    }
};

} // namespace

TEST(SliceEntry, BreaksAtElementBoundariesWithoutLosingAnything) {
    const SliceCase cases[] = {
        {"shorter than a page", {{0, 0, 50, 30}, {0, 40, 50, 90}}, 90, {{0, 90}}},
        {"breaks at bottoms, resumes at the next top",
         {{0, 0, 50, 60}, {0, 70, 50, 130}, {0, 140, 50, 220}},
         220,
         {{0, 60}, {70, 130}, {140, 220}}},
        // A picture right below the title and taller than a page goes on
        // page after page instead of being skipped.
        {"taller than a page",
         {{0, 0, 50, 20}, {0, 20, 50, 350}},
         350,
         {{0, 20}, {20, 120}, {120, 220}, {220, 320}, {320, 350}}},
        // Item lines overlap their neighbour by a pixel; the second one is
        // carried on, not lost.
        {"overlapping neighbours", {{0, 0, 50, 50}, {0, 49, 50, 120}}, 120, {{0, 50}, {50, 120}}},
        {"empty entry", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryLayout layout({});
        for (const Rect& r : c.elements) {
            auto e = std::make_unique<LayoutElement>();
            e->rect = r;
            layout.elements().push_back(std::move(e));
        }
        // With 100 units a page, the second case starts at 0 and may reach 100; the element from
        // 70 to 130 does not fit, so the slice ends at 60 and the next one starts at 70, leaving
        // out the gap. An element taller than a page is cut every 100 units instead: 20, 120, 220,
        // 320, 350.
        EXPECT_EQ(sliceEntry(layout, c.height, 100), c.slices);
    }
}

// The results are hundredths of an inch. At 600 dpi, 4800 dots are 8 inches and leave 700; 6300
// are 10.5 inches and leave 900. Fractions go to the nearest unit: 1001 dots at 300 dpi are
// 333.67, so 334 - 100 = 234, while 1000 dots give 233.
TEST(EntryPageGeometry, LessOneInchAcrossAndAnInchAndAHalfDown) {
    struct Case {
        int width, height, dpi;
        int32_t layoutWidth, sliceHeight;
    };
    for (const Case c : {Case{4800, 6300, 600, 700, 900}, Case{1001, 1000, 300, 234, 183},
                         Case{1000, 1000, 300, 233, 183}}) {
        const auto g = EntryPageGeometry::forDevice(c.width, c.height, c.dpi, c.dpi);
        EXPECT_EQ(g.layoutWidth, c.layoutWidth) << c.width;
        EXPECT_EQ(g.sliceHeight, c.sliceHeight) << c.height;
    }
}

class EntryPrintoutTest : public ::testing::Test {
protected:
    // The values index fixture.nodes and fixture.positions; NodeCount must stay last, as it gives
    // the number of nodes.
    enum Node { Root, Short, Long, NodeCount };

    void SetUp() override {
        fixture.nodes.resize(NodeCount);
        fixture.nodes[Root] = {"Catalog", {Short, Long}, {}, {}, {}};
        fixture.nodes[Short] = {"Short entry", {}, {}, {}, {}};
        fixture.nodes[Short].entry.body = "One paragraph.";
        fixture.nodes[Long] = {"Long entry", {}, {}, {}, {}};
        // Each paragraph has its own number, so that a line lost or printed twice at a page break
        // changes the collected texts.
        std::string body;
        for (int i = 0; i < 40; ++i)
            body += "Paragraph " + std::to_string(i) + " of the long entry.\n";
        fixture.nodes[Long].entry.body = body;
        fixture.build();
        file = std::make_unique<kv::catalog::CatalogTextFile>(fixture.textStream(), std::nullopt,
                                                              true);
    }

    kv::catalog::EntryPosition at(Node n) const { return fixture.positions[n]; }

    // The texts drawn by printing every page of a build.
    static std::multiset<std::string> printAll(EntryPrintout& printout, RecordingCanvas& canvas,
                                               int pages) {
        // A multiset keeps repeats; a plain set would hide a line drawn on two pages.
        std::multiset<std::string> texts;
        for (int n = 1; n <= pages; ++n) {
            canvas.device.calls.clear();
            printout.printPage(canvas, n);
            for (const auto& call : canvas.device.calls)
                if (call.op == "text")
                    texts.insert(call.text);
        }
        return texts;
    }

    kv::testing::TestCatalog items;
    kv::platform::testing::ScopedFakeHost host;
    kv::catalog::testing::FixtureCatalog fixture;
    std::unique_ptr<kv::catalog::CatalogTextFile> file;
};

TEST_F(EntryPrintoutTest, TheSameEntryTwicePrintsTwiceWithFootersAndNoFrame) {
    EntryPrintout printout(*file, {at(Short), at(Short)}, PrintSettings::defaults());
    RecordingCanvas canvas;
    ASSERT_EQ(printout.build(canvas.device, {600, 900}), 2);
    EXPECT_EQ(printout.layout().pagesSideBySide, 1);
    for (const auto& page : printout.layout().pages) {
        EXPECT_EQ(page.entryPosition, at(Short));
        EXPECT_EQ(page.sliceTop, 0);
    }
    const auto texts = printAll(printout, canvas, 2);
    EXPECT_EQ(texts.count("Short entry"), 2u);
    EXPECT_EQ(texts.count("One paragraph."), 2u);

    const auto footer = PrintSettings::defaults().entryFooterLines;
    const auto* first = canvas.page.findText(footer[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->b, 10500 - 350);
    // Centred at 100 units a character: half the width, 4000, less 50 for each character.
    EXPECT_EQ(first->a, 4000 - int(footer[0].size()) * 50);
    EXPECT_EQ(first->c, PrintSurface::kLargeFont);
    ASSERT_NE(canvas.page.findText(footer[1]), nullptr);
    EXPECT_EQ(canvas.page.findText(footer[1])->b, 10500 - 200);
    EXPECT_EQ(canvas.page.findText("Page:"), nullptr);
    for (const auto& call : canvas.page.calls)
        EXPECT_NE(call.op, RecordingSurface::Op::Rect);
}

TEST_F(EntryPrintoutTest, ALongEntryPrintsEveryLineOnceAcrossItsPages) {
    RecordingCanvas canvas;
    EntryPrintout whole(*file, {at(Long)}, PrintSettings::defaults());
    // A slice height far beyond the entry puts it all on one page, which gives the texts to
    // compare with.
    ASSERT_EQ(whole.build(canvas.device, {600, 100000}), 1);
    const auto expected = printAll(whole, canvas, 1);

    EntryPrintout sliced(*file, {at(Long)}, PrintSettings::defaults());
    const int pages = sliced.build(canvas.device, {600, 150});
    ASSERT_GT(pages, 3);
    // The single page printed above left a slice of more than 150 units in the list, which would
    // fail the checks below.
    canvas.slices.clear();
    EXPECT_EQ(printAll(sliced, canvas, pages), expected);
    // Pages follow each other down the entry, each within the slice height.
    for (size_t i = 0; i < canvas.slices.size(); ++i) {
        EXPECT_LE(canvas.slices[i].bottom - canvas.slices[i].top, 150);
        if (i > 0) {
            // A slice may start below the end of the one before, where a gap is skipped, but not
            // above it, or a line could print twice.
            EXPECT_GE(canvas.slices[i].top, canvas.slices[i - 1].bottom);
        }
    }
}

TEST_F(EntryPrintoutTest, EntriesThatCannotBeReadAreLeftOut) {
    EntryPrintout printout(*file, {123456789, at(Short)}, PrintSettings::defaults());
    RecordingCanvas canvas;
    ASSERT_EQ(printout.build(canvas.device, {600, 900}), 1);
    EXPECT_EQ(printout.layout().pages[0].entryPosition, at(Short));
}
