/*
 * Checks how printed text is formed: integers become padded amounts, and long strings break into
 * lines of limited length. Wrapped lines are drawn on a recording surface, each one step below the
 * last, and wrapText returns how many it used.
 */
#include "printing/PrintText.h"

#include "printing/RecordingSurface.h"

#include <gtest/gtest.h>

using namespace kv::printing;

TEST(PrintText, Numbers) {
    struct Case {
        // Counted in units of the last decimal place: 1234567 with two decimals is 12,345.67.
        int64_t value;
        // The least length, filled with blanks on the left; commas and the dollar sign count
        // towards it.
        int width;
        int decimals;
        bool dollar;
        const char* text;
    } cases[] = {
        {1234567, 0, 2, false, "12,345.67"},
        {5, 0, 2, false, "0.05"},
        {1, 6, 0, false, "     1"},
        {-150, 0, 2, false, "-1.50"},
        {123456, 12, 2, false, "    1,234.56"},
        {250, 8, 2, true, "   $2.50"},
        {1234567890, 4, 0, false, "1,234,567,890"}, // wider than the width: not cut
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.value, c.width, c.decimals, c.dollar), c.text) << c.value;
}

TEST(PrintText, WrapsAtTheLastBlankThatFits) {
    RecordingSurface surface({8000, 10500});
    const std::string word70(70, 'w');
    // There is no blank to cut at, so 70 characters split into 65 and 5, the second line at 1600 +
    // 150.
    EXPECT_EQ(wrapText(&surface, 150, word70, 1016, 65, 1600, true), 2);
    ASSERT_EQ(surface.texts().size(), 2u);
    EXPECT_EQ(surface.texts()[0].s, std::string(65, 'w'));
    EXPECT_EQ(surface.texts()[1].s, "wwwww");
    EXPECT_EQ(surface.texts()[1].b, 1750);

    struct Case {
        const char* text;
        int chars;
        // Only the blank at the cut is dropped, so "one  two" at 4 keeps the first of its two
        // blanks.
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {""}},
        {"abc def ghi", 7, {"abc def", "ghi"}}, // a blank right after the limit still cuts
        {"abc defghij", 7, {"abc", "defghij"}},
        {"abcdefghij klm", 5, {"abcde", "fghij", "klm"}},
        {"one  two", 4, {"one ", "two"}},
    };
    for (const auto& c : cases) {
        RecordingSurface s({8000, 10500});
        EXPECT_EQ(wrapText(&s, 100, c.text, 0, c.chars, 0, true), int(c.lines.size())) << c.text;
        std::vector<std::string> got;
        for (const auto& t : s.texts())
            got.push_back(t.s);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(PrintText, ParagraphsSplitAtCarriageReturns) {
    EXPECT_EQ(countParagraphs("first\r\nsecond\rthird", 40), 3);
    EXPECT_EQ(countParagraphs("a\r\n\r\nb", 40), 3); // an empty paragraph is a line
    EXPECT_EQ(countParagraphs("", 40), 1);
    RecordingSurface s({8000, 10500});
    wrapParagraphs(&s, 200, "aaaa bbbb\r\ncc", 500, 4, 1000, true);
    ASSERT_EQ(s.texts().size(), 3u);
    EXPECT_EQ(s.texts()[2].s, "cc");
    // The first paragraph wraps into two lines, which puts "cc" two steps of 200 below 1000.
    EXPECT_EQ(s.texts()[2].b, 1400);
}
