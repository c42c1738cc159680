// The one reader of numbers in the catalog source: whole text or nothing,
// decimals for factors and amounts, whole numbers within a range.
#include "formats/NumberText.h"

#include <gtest/gtest.h>

using kv::build::parseNumber;
using kv::build::parseNumberIn;

TEST(NumberText, ReadsTheWholeTextOrNothing) {
    EXPECT_EQ(parseNumber<long>("16060"), 16060);
    EXPECT_EQ(parseNumber<long>("-12"), -12);
    // The second argument is the base; the digits stand without a prefix: 15 x 16 + 15 = 255.
    EXPECT_EQ(parseNumber<uint64_t>("ff", 16), 255u);
    EXPECT_EQ(parseNumber<double>("10.50"), 10.5);
    EXPECT_EQ(parseNumber<double>("2.5"), 2.5);
    EXPECT_EQ(parseNumber<double>("3"), 3.0);
    for (const char* bad : {"", " 1", "1 ", "+1", "1.5x", "1,5", "x"}) {
        EXPECT_FALSE(parseNumber<long>(bad)) << bad;
        EXPECT_FALSE(parseNumber<double>(bad)) << bad;
    }
    // The same text is valid as a double above; a whole-number type does not cut it down to 2.
    EXPECT_FALSE(parseNumber<long>("2.5"));
    // A value too large for the type gives nothing, not a clipped or wrapped number.
    EXPECT_FALSE(parseNumber<int>("99999999999"));
    EXPECT_FALSE(parseNumber<unsigned>("-1"));
}

TEST(NumberText, WholeNumbersWithinARange) {
    struct Case {
        const char* text;
        long lo, hi;
        std::optional<long> value;
    };
    // Both bounds belong to the range: 99999 passes and 100000 does not. A leading zero is allowed
    // and "07" is 7, but "1.0" is not a whole number.
    const Case cases[] = {
        {"1", 1, 99999, 1},
        {"99999", 1, 99999, 99999},
        {"0", 1, 99999, std::nullopt},
        {"100000", 1, 99999, std::nullopt},
        {"-32768", -32768, 32767, -32768},
        {"32768", -32768, 32767, std::nullopt},
        {"07", 0, 99, 7},
        {"1.0", 0, 99, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumberIn<long>(c.text, c.lo, c.hi), c.value) << c.text;
}
