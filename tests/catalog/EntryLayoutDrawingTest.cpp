/*
 * Checks how catalog styles and layout elements turn into drawing calls, using a device that
 * records the calls instead of painting. A renderer is attached to the device, an element is
 * filled in by hand or produced by a layout, and drawElement or paintRect runs; callsOf then picks
 * out the recorded calls by kind. The record keeps growing, so tests clear it between two
 * drawings. The first drawing option switches from screen to print, which changes boxes, images
 * and status lines.
 */
#include "catalog/EntryLayout.h"
#include "catalog/ItemStatusProvider.h"
#include "catalog/StyleRenderer.h"
#include "catalog/TextStyles.h"
#include "catalog/testing/RecordingTextDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kv::catalog {
namespace {

using testing::RecordingTextDevice;

// The elements here get their status by hand, so describe can return an empty one, and only the
// quantity that a test sets matters.
class Quantity : public ItemStatusProvider {
public:
    int32_t quantity = 0;
    ItemStatus describe(const EntryItemLine&) override { return {}; }
    int32_t quantityOnOrder(const ItemStatus&) override { return quantity; }
};

TEST(StyleTableTest, FacesSizesAndColours) {
    FontSpec title = styleFont(14);
    EXPECT_EQ(title, (FontSpec{Face::Arial, 22, true, true, false}));
    EXPECT_EQ(styleColour(14), (Rgb{0, 0, 192}));
    EXPECT_EQ(styleFont(21), (FontSpec{Face::Arial, 16, true, false, true}));
    EXPECT_EQ(styleColour(21), (Rgb{128, 0, 128}));
    EXPECT_EQ(styleFont(2), (FontSpec{Face::TimesNewRoman, 16, false, true, false}));
    // Styles 25 to 63 have no look of their own and fall back to style 0, so text with such a
    // style number still gets a usable font.
    for (int s = 25; s < 64; ++s) {
        EXPECT_EQ(styleFont(s), styleFont(0)) << s;
        EXPECT_EQ(styleColour(s), styleColour(0)) << s;
    }
    EXPECT_EQ(colourAt(9), (Rgb{0, 0, 0}));
}

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() { renderer.attach(device); }

    // The element points at the fixture's line, so a second call also changes the kind seen
    // through an element made earlier. The price is in cents, and with a negative one no price is
    // drawn.
    LayoutElement item(int32_t price, uint8_t kind = EntryItemLine::Ordinary) {
        line.kind = kind;
        LayoutElement e;
        e.kind = ElementKind::Item;
        e.rect = {10, 20, 400, 80};
        e.itemLine = &line;
        e.status.itemIndex = 1;
        e.status.price = price;
        return e;
    }

    RecordingTextDevice device;
    StyleRenderer renderer;
    Quantity provider;
    EntryItemLine line;
};

TEST_F(DrawingTest, FontsAreMadeOnceAndSelectedOnlyOnChange) {
    renderer.drawText(0, 0, 0, "a");
    renderer.drawText(0, 10, 0, "b");
    renderer.drawText(30, 20, 0, "c"); // same face, another style: its own font
    renderer.drawText(30, 30, 0, "d");
    EXPECT_EQ(device.fontsCreated, 2);
    // Four draws need only two selections, because b and d use the font that the draw before them
    // left selected.
    EXPECT_EQ(device.fontsSelected, 2);
    // Comes after the counts, since style 14 would add a font of its own. Three bytes at 11 pixels
    // give 33.
    EXPECT_EQ(renderer.measure(14, "abc"), 33);
    EXPECT_EQ(renderer.lineHeight(14), 22);
    renderer.detach();
    EXPECT_EQ(device.restores, 1);
}

// The renderer keeps fonts between paints, so it may well outlive the device
// they were made on (a view's device goes before the model that owns the
// renderer). Run under the sanitizer build, a call into the freed device
// fails here; a stale font id handed to a new device at the same address
// throws from the recording device's font table.
TEST(StyleRendererLifetimeTest, DeviceMayGoBeforeTheRenderer) {
    std::optional<RecordingTextDevice> device;
    device.emplace();
    {
        StyleRenderer renderer;
        renderer.attach(*device);
        renderer.drawText(0, 0, 0, "a");
        renderer.detach();
        renderer.attach(*device); // the same live device keeps its fonts
        renderer.drawText(0, 0, 0, "a");
        renderer.detach();
        EXPECT_EQ(device->fontsCreated, 1);
        device.reset();
        // The optional reuses its storage, so the address alone cannot tell the renderer that the
        // device has changed.
        device.emplace(); // the same storage, a new device
        renderer.attach(*device);
        renderer.drawText(0, 0, 0, "b");
        // This count belongs to the new device and started from nothing, so 1 proves that the font
        // was made again and not carried over.
        EXPECT_EQ(device->fontsCreated, 1);
        renderer.detach();
        device.reset();
        // No device is alive at this point, so giving up the font must not call one.
        renderer.releaseFont(0);
    } // destroyed after its device
    // The same with a device on the heap: its memory is really freed, and the renderer is
    // destroyed after it at the end of the scope.
    auto last = std::make_unique<RecordingTextDevice>();
    StyleRenderer renderer;
    renderer.attach(*last);
    renderer.drawText(3, 0, 0, "c");
    renderer.detach();
    last.reset();
}

TEST_F(DrawingTest, ItemLineOnScreen) {
    LayoutElement e = item(1250);
    provider.quantity = 1234;
    renderer.drawElement(e, {false, &provider, nullptr});
    auto fills = device.callsOf("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(fills[0].background, (Rgb{0, 255, 0})); // the border
    auto texts = device.callsOf("text");
    ASSERT_EQ(texts.size(), 2u);
    // 1250 cents. The text starts 10 in from the left edge and 5 down from the top of the
    // rectangle 10, 20, 400, 80.
    EXPECT_EQ(texts[0].text, "$12.50");
    EXPECT_EQ(texts[0].rect.left, 20);
    EXPECT_EQ(texts[0].rect.top, 25);
    EXPECT_EQ(texts[0].background, (Rgb{255, 255, 0}));
    EXPECT_EQ(texts[1].text, "1,234 on order");
    EXPECT_EQ(texts[1].rect.top, 25 + 14);
    // Drawing writes the shown quantity back into the element. A later refresh depends on it to
    // tell which items need repainting.
    EXPECT_EQ(e.status.quantityDrawn, 1234);
    auto images = device.callsOf("image");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].text, "related");
    // The image is placed from the right and bottom edges, here at 363 and 54, so it stays in the
    // corner whatever the size of the item.
    EXPECT_EQ(images[0].rect.left, 400 - 37);
    EXPECT_EQ(images[0].rect.top, 80 - 26);
}

TEST_F(DrawingTest, ItemLineVariants) {
    struct Case {
        const char* name;
        int32_t price;
        uint8_t kind;
        bool print;
        std::vector<std::string> texts;
        size_t images;
        const char* box;
    };
    // Price 0 is a real price and is shown, with "Click to order" below because the quantity is 0.
    // A price of -1 gives no text, and a heading ignores its price of 500. Print keeps the price,
    // leaves out the status line and draws a frame instead of a filled box.
    const std::vector<Case> cases = {
        {"free item", 0, EntryItemLine::Ordinary, false, {"$0.00", "Click to order"}, 0, "fill"},
        {"local item", -1, EntryItemLine::Ordinary, false, {}, 0, "fill"},
        {"heading", 500, EntryItemLine::GroupHeading, false, {}, 0, "fill"},
        {"print", 1250, EntryItemLine::Ordinary, true, {"$12.50"}, 0, "frame"},
    };
    for (const Case& c : cases) {
        device.calls.clear();
        LayoutElement e = item(c.price, c.kind);
        renderer.drawElement(e, {c.print, &provider, nullptr});
        std::vector<std::string> texts;
        for (const auto& t : device.callsOf("text"))
            texts.push_back(t.text);
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(device.callsOf("image").size(), c.images) << c.name;
        // The box has to be the first call, or it would paint over the text.
        EXPECT_EQ(device.calls[0].op, c.box) << c.name;
        if (c.kind == EntryItemLine::GroupHeading) {
            EXPECT_EQ(device.calls[0].colour, (Rgb{0, 255, 255}));
        }
    }
}

TEST_F(DrawingTest, BookmarkTagAndCaption) {
    LayoutElement tag;
    tag.kind = ElementKind::Bkmk;
    tag.rect = {5, 30, 175, 90};
    tag.mark.colour = {255, 0, 255};
    renderer.drawElement(tag, {false, nullptr, nullptr});
    auto polygons = device.callsOf("polygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].text, "filled");
    EXPECT_EQ(polygons[0].colour, (Rgb{255, 0, 255}));
    EXPECT_EQ(polygons[0].rect, tag.rect);
    EXPECT_EQ(device.callsOf("line").size(), 2u);
    ASSERT_EQ(device.callsOf("image").size(), 1u);
    EXPECT_EQ(device.callsOf("image")[0].rect.left, 9);

    device.calls.clear();
    renderer.drawElement(tag, {true, nullptr, nullptr});
    // On paper the tag is only an outline: the same polygon is not filled, and the image is left
    // out.
    EXPECT_EQ(device.callsOf("polygon")[0].text, "");
    EXPECT_TRUE(device.callsOf("image").empty());

    device.calls.clear();
    LayoutElement caption;
    caption.kind = ElementKind::Capt;
    // The 34 by 14 pixels are what "Flask" needs in style 20: five bytes of 6 plus 4, and 12 high
    // plus 2. The text therefore starts 2 in and 1 down, at 12 and 11.
    caption.rect = {10, 10, 44, 24};
    caption.caption = "Flask";
    renderer.drawElement(caption, {false, nullptr, nullptr});
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(device.calls[0].background, (Rgb{0, 0, 0}));
    EXPECT_EQ(device.calls[1].rect.left, 12);
    EXPECT_EQ(device.calls[1].rect.top, 11);
    EXPECT_EQ(device.calls[1].font, styleFont(20));
}

TEST_F(DrawingTest, PaintDrawsOnlyWhatIntersects) {
    CatalogNode node;
    node.title = "T";
    CatalogEntry entry;
    entry.text = "one\ntwo\nthree";
    // Only the renderer is given, so plain text has to lay out without pictures, item status or
    // bookmarks.
    EntryLayout layout({&renderer, nullptr, nullptr, nullptr, false});
    layout.layoutEntry(&entry, node, 300);
    device.calls.clear();
    // Title 0-22, body lines at 34, 52 and 70, 16 high.
    layout.paintRect({0, 50, 300, 60});
    auto texts = device.callsOf("text");
    // The strip runs from 50 to 60. The first line covers 34 to 50 and merely touches it, which
    // does not count, while "two" covers 52 to 68.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "two");
}

} // namespace
} // namespace kv::catalog
