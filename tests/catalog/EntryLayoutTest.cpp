/*
 * Checks where the entry layout puts its elements, using a recording device with fixed text sizes
 * so that each coordinate can be worked out by hand. Fakes supply pictures, item status and
 * bookmarks; a test fills in an entry and a node, calls layoutEntry with a width and looks at the
 * resulting elements by kind. Some tests call layoutParagraphs directly to study line breaking
 * without a title above the text. Others use the finished layout for hit tests, page breaks,
 * painting and refreshing, and the last one compares the print variant.
 */
#include "catalog/EntryLayout.h"

#include "catalog/EntryBookmarks.h"
#include "catalog/ItemStatusProvider.h"
#include "catalog/PictureSource.h"
#include "catalog/testing/RecordingTextDevice.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv::catalog {
namespace {

using testing::RecordingTextDevice;

// Fixed metrics of the recording device: style 0 is 8 pixels a byte, 16
// high with ascent 12; the title style 14 is 11 a byte, 22 high, ascent 16.
class FakePictures : public PictureSource {
public:
    // Empty until a test sets it, and then loadPicture reports that there is no picture to place.
    std::optional<PictureSize> size;
    std::vector<PictureCaption> caps;
    int loads = 0;
    std::vector<int32_t> drawn; // the numbers drawPicture was asked for
    void attach(TextDevice*) override {}
    std::optional<PictureSize> loadPicture(int32_t) override {
        ++loads;
        return size;
    }
    const std::vector<PictureCaption>& captions() const override { return caps; }
    void drawPicture(int32_t number, const Rect&) override { drawn.push_back(number); }
};

// Gives each item line the same index and price, so differences between items in a layout come
// only from their kind and text. The quantity can be changed between two calls, which is what the
// refresh test needs.
class FixedStatus : public ItemStatusProvider {
public:
    int32_t price = 1250;
    int32_t quantity = 0;
    ItemStatus describe(const EntryItemLine&) override {
        ItemStatus s;
        s.itemIndex = 3;
        s.price = price;
        return s;
    }
    int32_t quantityOnOrder(const ItemStatus&) override { return quantity; }
};

class FixedBookmarks : public EntryBookmarks {
public:
    std::vector<BookmarkMark> marks;
    // One flag per call, so a test can check both how often the layout asked and whether it asked
    // for the marks to be remembered.
    std::vector<bool> remembered;
    std::vector<BookmarkMark> bookmarksOnEntry(EntryPosition, bool remember) override {
        remembered.push_back(remember);
        return marks;
    }
};

struct Runs {
    std::vector<const LayoutElement*> all;
    // Each run is followed by a bar, so the string shows where runs end: "aa bb|cc|" is two runs,
    // the first with a blank inside.
    std::string texts() const {
        std::string s;
        for (auto* r : all)
            s += std::string(r->text) + "|";
        return s;
    }
};

// Takes only the top level of the list, so text held as children of items or tags is not included,
// but the title is. The pointers refer to elements owned by the list and are good only until the
// next layout replaces them.
Runs collectRuns(const ElementList& list) {
    Runs runs;
    for (const auto& e : list)
        if (e->kind == ElementKind::Text)
            runs.all.push_back(e.get());
    return runs;
}

std::vector<const LayoutElement*> ofKind(const ElementList& list, ElementKind kind) {
    std::vector<const LayoutElement*> out;
    for (const auto& e : list)
        if (e->kind == kind)
            out.push_back(e.get());
    return out;
}

class EntryLayoutTest : public ::testing::Test {
protected:
    EntryLayoutTest() : layout({&renderer, &pictures, &status, &bookmarks, false}) {
        layout.attach(device);
        node.title = "Beakers";
        node.position = 400;
    }

    // Sets style 0 first because style codes in one text change the layout's current style, which
    // would otherwise carry over into the next case. The returned view is the text that was not
    // placed, empty when there is no bottom limit.
    std::string_view lines(std::string_view text, int32_t right, ElementList& out, Point& pos) {
        layout.setStyle(0);
        return layout.layoutParagraphs(out, pos, right, EntryLayout::kNoLimit, text);
    }

    // The layout is given pointers to the renderer and the fakes, so they are declared before it
    // and are destroyed after it.
    RecordingTextDevice device;
    StyleRenderer renderer;
    FakePictures pictures;
    FixedStatus status;
    FixedBookmarks bookmarks;
    EntryLayout layout;
    CatalogNode node;
    CatalogEntry entry;
};

TEST_F(EntryLayoutTest, LineBreakingCases) {
    struct Case {
        const char* name;
        std::string text;
        int32_t right;
        std::string runs;
        std::vector<int32_t> tops;
    };
    // A byte is 8 pixels wide and a line step is 16 + 2 = 18. In 40 pixels "aa bb" fits exactly;
    // in 36 only four bytes do, since five need 40. At width 3 not even one byte fits, yet one is
    // placed, or the loop would never move on. Some literals are split because a letter such as A
    // or c after a hex escape would be read as part of it.
    const std::vector<Case> cases = {
        // One letter, two line feeds, another: a 10-pixel empty line between.
        {"empty paragraph", "a\n\nb", 500, "a|b|", {0, 28}},
        {"words wrap", "aa bb cc", 40, "aa bb|cc|", {0, 18}},
        // A word wider than the line is cut at the last byte that fits.
        {"split word", "abcdefghij", 36, "abcd|efgh|ij|", {0, 18, 36}},
        {"one byte at least", "ab", 3, "a|b|", {0, 18}},
        {"0x80 then A",
         "x\x80"
         "A",
         500,
         "x|A|",
         {0, 0}},
        {"carriage returns ignored", "\r\rab\r\ncd", 500, "ab|cd|", {0, 18}},
        // A blank before a style code stays: it parts the words around the code.
        {"blank before a code",
         "our \x80\x02"
         "word",
         500,
         "our |word|",
         {0, 0}},
        {"no blank run at a line start",
         "aaaa \x80\x02"
         "bb",
         32,
         "aaaa|bb|",
         {0, 18}},
        // A zero byte ends the entry's text; what follows is never shown.
        {"zero byte ends the text", std::string("one\0two", 7), 500, "one|", {0}},
        {"stray control byte",
         "ab\x07"
         "cd",
         500,
         "ab\x07"
         "cd|",
         {0}},
    };
    for (const Case& c : cases) {
        ElementList out;
        Point pos;
        EXPECT_TRUE(lines(c.text, c.right, out, pos).empty()) << c.name;
        Runs runs = collectRuns(out);
        EXPECT_EQ(runs.texts(), c.runs) << c.name;
        // Tops are compared apart from the texts, since the same runs could sit on the wrong
        // lines.
        std::vector<int32_t> tops;
        for (auto* r : runs.all)
            tops.push_back(r->rect.top);
        EXPECT_EQ(tops, c.tops) << c.name;
    }
}

TEST_F(EntryLayoutTest, StyleCodesAndLinks) {
    ElementList out;
    Point pos;
    // The byte after 0x80 is the style plus one: 0x16 is 22 and gives style 21, and 0x01 gives
    // style 0. In style 21 the part before the tilde is the link target and is not shown. The
    // letter A is 65 and would give 64, which is held at the highest style, 63.
    lines("\x80\x16"
          "#12345~two words\x80\x01 after \x80"
          "A",
          500, out, pos);
    Runs runs = collectRuns(out);
    ASSERT_EQ(runs.texts(), "two words| after |A|");
    EXPECT_EQ(runs.all[0]->style, 21);
    ASSERT_TRUE(runs.all[0]->linkTarget);
    EXPECT_EQ(*runs.all[0]->linkTarget, "#12345");
    EXPECT_EQ(runs.all[1]->style, 0);
    EXPECT_FALSE(runs.all[1]->linkTarget);
    EXPECT_EQ(runs.all[2]->style, 63);
}

TEST_F(EntryLayoutTest, RunsOfOneLineShareTheBaseline) {
    ElementList out;
    Point pos;
    // Code 0x0f is 15 and selects style 14, the tall title style, on the same line as body text.
    lines("\x80\x0f"
          "Big\x80\x01 small",
          500, out, pos);
    Runs runs = collectRuns(out);
    ASSERT_EQ(runs.all.size(), 2u);
    // Ascent 16 against 12: the body run sits 4 lower, and the line ends at
    // the lower of the two bottoms.
    EXPECT_EQ(runs.all[0]->rect.top, 0);
    EXPECT_EQ(runs.all[1]->rect.top, 4);
    // The title run ends at 22 and the body run at 4 + 16 = 20, so the line ends at 22, and the
    // usual 2 below it make 24.
    EXPECT_EQ(pos.y, 24);
}

TEST_F(EntryLayoutTest, ParagraphsStopAtTheBottomLimit) {
    ElementList out;
    Point pos;
    layout.setStyle(0);
    // The limit is tested against the top of a line, not its bottom: "two" starts at 18, above 30,
    // and is placed although it ends at 34. The next line would start at 36, so its text is
    // returned, and the caller can go on with it elsewhere.
    std::string_view rest = layout.layoutParagraphs(out, pos, 500, 30, "one\ntwo\nthree");
    EXPECT_EQ(rest, "three");
    EXPECT_EQ(collectRuns(out).texts(), "one|two|");
}

TEST_F(EntryLayoutTest, IconsFillColumnsOfForty) {
    entry.icons = {1, 2, 3, 4, 5, 6, 7, 8};
    layout.layoutEntry(&entry, node, 300);
    auto icons = ofKind(layout.elements(), ElementKind::Icon);
    ASSERT_EQ(icons.size(), 8u);
    // C = (300 - 32) / 40 + 1 = 7: seven in the first row, one below.
    int32_t y0 = icons[0]->rect.top;
    EXPECT_EQ(icons[0]->rect.left, 5);
    EXPECT_EQ(icons[1]->rect.left, 45);
    EXPECT_EQ(icons[2]->rect.left, 85);
    EXPECT_EQ(icons[6]->rect.top, y0);
    EXPECT_EQ(icons[7]->rect.left, 5);
    EXPECT_EQ(icons[7]->rect.top, y0 + 40);
    // Title 22 high, +2, then the gap of 10 below it.
    EXPECT_EQ(y0, 34);
    // Icon 7 cannot be loaded but keeps its element and its cell, so the icons after it do not
    // move up.
    EXPECT_TRUE(icons[0]->iconLoaded);
    EXPECT_FALSE(icons[6]->iconLoaded);
}

TEST_F(EntryLayoutTest, TextBesideOrBelowThePicture) {
    entry.pictureNumber = 3;
    entry.text = "Some words";
    pictures.size = PictureSize{200, 100};
    struct Case {
        int32_t width;
        Point textAt;
    };
    const int32_t y = 34;
    // At width 350 the text starts 8 right of the picture and has 350 - 208 = 142 pixels. At 300
    // only 92 would be left, which is too narrow, so the text goes 8 below the picture, at 34 +
    // 100 + 8.
    for (Case c : {Case{350, {208, y}}, Case{300, {0, y + 108}}}) {
        layout.layoutEntry(&entry, node, c.width);
        auto graf = ofKind(layout.elements(), ElementKind::Graf);
        ASSERT_EQ(graf.size(), 1u);
        EXPECT_EQ(graf[0]->rect, (Rect{0, y, 200, y + 100}));
        Runs runs = collectRuns(layout.elements());
        ASSERT_EQ(runs.all.size(), 2u) << c.width; // title and body
        EXPECT_EQ(runs.all[1]->rect.left, c.textAt.x) << c.width;
        EXPECT_EQ(runs.all[1]->rect.top, c.textAt.y) << c.width;
    }
    // The picture element carries the entry's picture number to the drawing.
    layout.paintRect({0, 0, 400, 400});
    // A single number, because only painting draws the picture; the two layouts before it do not.
    EXPECT_EQ(pictures.drawn, std::vector<int32_t>{3});
}

TEST_F(EntryLayoutTest, ARunThatContinuesBelowThePictureKeepsItsStyleAndLink) {
    entry.pictureNumber = 1;
    pictures.size = PictureSize{200, 20};
    // Beside the picture 142 pixels are left, 17 bytes of style 21; the
    // picture ends after the first line, so the link run goes on below it.
    entry.text = "\x80\x16#12345~back to eye protection and goggles\x80\x01 plain";
    layout.layoutEntry(&entry, node, 350);
    Runs runs = collectRuns(layout.elements());
    ASSERT_GE(runs.all.size(), 4u);
    // Looks for the first run at the left edge that starts below the picture, whose bottom is at
    // 34 + 20. The title is also at the left edge but lies above, so the test on the top leaves it
    // out.
    const LayoutElement* below = nullptr;
    for (auto* run : runs.all)
        if (run->rect.left == 0 && run->rect.top > 34 + 20)
            below = below ? below : run;
    ASSERT_TRUE(below) << runs.texts();
    EXPECT_EQ(below->style, 21) << below->text;
    ASSERT_TRUE(below->linkTarget) << below->text;
    EXPECT_EQ(*below->linkTarget, "#12345");
    // The code for style 0 ends the link, so the last run must have lost both the target and the
    // link style.
    EXPECT_FALSE(runs.all.back()->linkTarget);
    EXPECT_EQ(runs.all.back()->style, 0);
}

TEST_F(EntryLayoutTest, HotspotsAndCaptionsOnThePicture) {
    entry.pictureNumber = 1;
    // The fifth number of a hotspot is an index into this list, so the first one leads to 900 and
    // the second to -1.
    entry.targets = {900, -1};
    entry.hotspots = {{10, 10, 50, 50, 0}, {60, 0, 90, 20, 1}};
    pictures.size = PictureSize{200, 100};
    pictures.caps = {{30, 30, "Flask"}};
    layout.layoutEntry(&entry, node, 600);
    const int32_t y = 34;

    auto capts = ofKind(layout.elements(), ElementKind::Capt);
    ASSERT_EQ(capts.size(), 1u);
    // Style 20 is 12 high, 6 a byte: 5 * 6 + 4 wide, 14 high, centred.
    EXPECT_EQ(capts[0]->rect, (Rect{13, y + 23, 47, y + 37}));

    struct Probe {
        Point at;
        const char* kind;
        EntryPosition target;
    };
    // The first point lies in a hotspot, in the caption and in the picture, and the hotspot has to
    // win. The second is on the bare picture. The third shows that a hotspot whose target is -1 is
    // still found.
    for (Probe p : {Probe{{30, y + 30}, "Thmb", 900}, Probe{{150, y + 50}, "Graf", -1},
                    Probe{{70, y + 10}, "Thmb", -1}}) {
        auto hit = layout.hitTest(p.at);
        ASSERT_TRUE(hit);
        EXPECT_STREQ(hit->element->kindName(), p.kind);
        if (hit->element->kind == ElementKind::Thmb) {
            EXPECT_EQ(hit->element->target, p.target);
        }
    }
    auto hit = layout.hitTest({35, y + 35});
    ASSERT_TRUE(hit);
    // The offset is measured from the corner of the element that was hit: the hotspot starts at
    // 10, y + 10, so 35, y + 35 gives 25 and 25.
    EXPECT_EQ(hit->offset, (Point{25, 25}));
    // Plain body text is no hit; the title is a run without a link.
    EXPECT_FALSE(layout.hitTest({3, 3}));
    EXPECT_FALSE(layout.hitTest({5, 5000}));
}

TEST_F(EntryLayoutTest, ItemsThatDoNotFitBesideThePictureGoBelowIt) {
    entry.pictureNumber = 1;
    pictures.size = PictureSize{100, 20};
    entry.text = "x";
    entry.itemLines = {{EntryItemLine::Ordinary, 0, "12345 Beaker"},
                       {EntryItemLine::Ordinary, 0, "12346 Flask"}};
    layout.layoutEntry(&entry, node, 400);

    auto items = ofKind(layout.elements(), ElementKind::Item);
    ASSERT_EQ(items.size(), 2u);
    for (auto* item : items) {
        EXPECT_EQ(item->rect.left, 5);
        EXPECT_EQ(item->rect.right, 395);
        // The picture ends at 34 + 20, and 8 more are kept free below it. The sides of 5 and 395
        // show that the items use the full width again and not the space beside the picture.
        EXPECT_GE(item->rect.top, 34 + 20 + 8);
    }
    // The heading must appear exactly once, although the items it belongs to have moved below the
    // picture.
    int headings = 0;
    for (auto* run : collectRuns(layout.elements()).all)
        headings += run->text.starts_with("Click on an item");
    EXPECT_EQ(headings, 1);
}

TEST_F(EntryLayoutTest, NarrowLayoutsDropItemsAndLinks) {
    entry.itemLines = {{EntryItemLine::Ordinary, 0, "12345 Beaker"}};
    node.refs = {{"Child", 800}};
    // Price column: "9,999,999 on order" in style 11 is 18 * 7 = 126.
    struct Case {
        int32_t width;
        size_t items;
        size_t links;
    };
    // Each pair of widths sits on both sides of a limit: items need at least 276 pixels and links
    // at least 130. Below that the elements are left out rather than squeezed, and items go well
    // before links do.
    for (Case c : {Case{276, 1, 1}, Case{275, 0, 1}, Case{130, 0, 1}, Case{129, 0, 0}}) {
        layout.layoutEntry(&entry, node, c.width);
        EXPECT_EQ(ofKind(layout.elements(), ElementKind::Item).size(), c.items) << c.width;
        EXPECT_EQ(ofKind(layout.elements(), ElementKind::Link).size(), c.links) << c.width;
    }
}

TEST_F(EntryLayoutTest, ItemLineGeometry) {
    entry.itemLines = {{EntryItemLine::GroupHeading, 0, "Group"},
                       {EntryItemLine::Recommended, 2, "12345 Beaker"}};
    layout.layoutEntry(&entry, node, 600);
    auto items = ofKind(layout.elements(), ElementKind::Item);
    ASSERT_EQ(items.size(), 2u);
    const LayoutElement& heading = *items[0];
    ASSERT_EQ(heading.children.size(), 1u);
    // A heading has no price column, so its text starts just 5 inside the item, where the ordinary
    // line below starts at 141.
    EXPECT_EQ(heading.children[0]->rect.left, heading.rect.left + 5);
    EXPECT_EQ(heading.children[0]->style, 18);
    // Price shown: the text starts right of the price column, and the line is
    // at least the price and status high (14 + 10 + 14).
    const LayoutElement& line = *items[1];
    // The price column is 126 wide, from the widest status text, and the item text keeps 15 away
    // from it.
    EXPECT_EQ(line.children[0]->rect.left, 126 + 15);
    EXPECT_EQ(line.rect.bottom - line.rect.top, 38 + 5);
    // The height follows the last element and ends 2 below its bottom edge.
    EXPECT_EQ(layout.height(), line.rect.bottom - 1 + 3);
}

TEST_F(EntryLayoutTest, BookmarkTagsInRows) {
    // The first two marks are equal, and both must get a tag: the layout does not merge
    // duplicates.
    bookmarks.marks = {{nullptr, "Lab", "", {255, 0, 0}},
                       {nullptr, "Lab", "", {255, 0, 0}},
                       {nullptr, "Trip", "note", {0, 255, 0}}};
    layout.layoutEntry(&entry, node, 380);
    auto tags = ofKind(layout.elements(), ElementKind::Bkmk);
    ASSERT_EQ(tags.size(), 3u);
    // Tags are 170 by 60 and stand 10 apart. The second ends at 355; a third in that row would end
    // at 535, past the width of 380, so it starts a new row at 24 + 60 + 10 = 94.
    EXPECT_EQ(tags[0]->rect, (Rect{5, 24, 175, 84}));
    EXPECT_EQ(tags[1]->rect, (Rect{185, 24, 355, 84}));
    EXPECT_EQ(tags[2]->rect.left, 5);
    EXPECT_EQ(tags[2]->rect.top, 94);
    // On screen the tag's text starts 45 from its left edge; in print the distance is only 5.
    EXPECT_EQ(tags[0]->children[0]->rect.left, 50);
    EXPECT_EQ(bookmarks.remembered, std::vector<bool>{true});
    EXPECT_EQ(layout.height(), 94 + 60 + 10);
}

TEST_F(EntryLayoutTest, EntriesLongerThanTheOldSentinelAreNotCut) {
    for (int i = 0; i < 3000; ++i)
        entry.text += "line\n";
    entry.text += "last";
    layout.layoutEntry(&entry, node, 400);
    Runs runs = collectRuns(layout.elements());
    ASSERT_FALSE(runs.all.empty());
    EXPECT_EQ(runs.all.back()->text, "last");
    // 3000 lines with a step of 18 make 54000 pixels, so the bound of 52000 fails if the layout
    // stops anywhere near 32000.
    EXPECT_GT(layout.height(), 32000 * 1 + 20000);
    // No element starts below the end, so the query returns its marker for "none" and not a
    // position.
    EXPECT_EQ(layout.firstTopBelow(layout.height()), EntryLayout::kNoTopBelow);
}

TEST_F(EntryLayoutTest, PageBreakQueries) {
    entry.text = "a\nb\nc";
    layout.layoutEntry(&entry, node, 400);
    // Title 0-22, then a at 34, b at 52, c at 70.
    EXPECT_EQ(layout.lastBottomAtOrAbove(60), 50);
    // The title ends at 22, so nothing is finished by 10, and -1 tells the caller that no break
    // fits there.
    EXPECT_EQ(layout.lastBottomAtOrAbove(10), -1);
    // Strictly below: the line that starts at 34 itself does not count, so the answer is the next
    // one.
    EXPECT_EQ(layout.firstTopBelow(34), 52);
}

TEST_F(EntryLayoutTest, RefreshRepaintsItemsWhoseQuantityChanged) {
    entry.itemLines = {{EntryItemLine::Ordinary, 0, "12345 Beaker"}};
    layout.layoutEntry(&entry, node, 600);
    std::vector<Rect> repainted;
    // The layout does not draw on a change; it hands the rectangle to this callback, and the test
    // only collects it.
    layout.setRepaint([&](const Rect& r) { repainted.push_back(r); });
    // Painting comes first because it stores the drawn quantity, 0, in each item. The first
    // refresh finds the same 0 and repaints nothing; after the change to 4 it reports exactly the
    // item's rectangle.
    layout.paintRect({0, 0, 600, 1000});
    layout.refreshAll();
    EXPECT_TRUE(repainted.empty());
    status.quantity = 4;
    layout.refreshAll();
    ASSERT_EQ(repainted.size(), 1u);
    EXPECT_EQ(repainted[0], ofKind(layout.elements(), ElementKind::Item)[0]->rect);
}

TEST_F(EntryLayoutTest, NoEntryMeansEmptyLayout) {
    entry.text = "x";
    layout.layoutEntry(&entry, node, 400);
    // A null entry has to clear what the layout before it left behind, both the elements and the
    // height.
    layout.layoutEntry(nullptr, node, 400);
    EXPECT_TRUE(layout.elements().empty());
    EXPECT_EQ(layout.height(), 0);
}

} // namespace
} // namespace kv::catalog

namespace kv::catalog {
namespace {

// The unnamed namespace is the same one throughout a source file, so the fixture above can be used
// here.
TEST_F(EntryLayoutTest, PrintLayoutDropsScreenOnlyParts) {
    // Shares the renderer, which the fixture has already connected to the device, so this second
    // layout can measure text without an attach of its own. The last value, true, selects print.
    EntryLayout print({&renderer, &pictures, &status, &bookmarks, true});
    bookmarks.marks = {{nullptr, "Lab", "", {255, 0, 0}}};
    entry.itemLines = {{EntryItemLine::Ordinary, 0, "12345 Beaker"}};
    node.refs = {{"Child", 800}};
    print.layoutEntry(&entry, node, 600);
    for (const auto* run : collectRuns(print.elements()).all)
        EXPECT_FALSE(run->text.starts_with("Click on")) << run->text;
    auto items = ofKind(print.elements(), ElementKind::Item);
    ASSERT_EQ(items.size(), 1u);
    // Price column: "$999,999,999.99" alone, 15 * 7; no status line below it.
    EXPECT_EQ(items[0]->children[0]->rect.left, 105 + 15);
    // The price line, 10 and 5 make 29, against 43 on screen: the 14 of the status line are gone.
    EXPECT_EQ(items[0]->rect.height(), 14 + 10 + 5);
    auto tags = ofKind(print.elements(), ElementKind::Bkmk);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->children[0]->rect.left, tags[0]->rect.left + 5);
    // A print layout must ask for the marks without having them remembered, or it would disturb
    // what the screen layout relies on.
    EXPECT_EQ(bookmarks.remembered, std::vector<bool>{false});
    // The heading that invites a click is gone, but the link itself is still laid out on paper.
    EXPECT_EQ(ofKind(print.elements(), ElementKind::Link).size(), 1u);
}

} // namespace
} // namespace kv::catalog
