#include "usage/UsageCounters.h"

#include <gtest/gtest.h>

using namespace kv::usage;
using kv::platform::OsVersion;

TEST(UsageCode, WorkedExamples) {
    UsageCounters empty;
    refreshFixedWords(empty, 0, 9);
    EXPECT_EQ(encodeUsage(empty, 60), "82222-22222-82");
    EXPECT_EQ(empty.words[word::Checksum], 9u);

    UsageCounters three;
    refreshFixedWords(three, 3, 9);
    EXPECT_EQ(encodeUsage(three, 60), "B5222-22222-2D2");
}

TEST(UsageCode, TooLongForTheLimitGivesNothing) {
    UsageCounters busy;
    for (int i = 0; i < 43; ++i)
        busy.words[size_t(i)] = 100;
    EXPECT_EQ(encodeUsage(busy, 60), std::nullopt);
    // The same record fits in a larger buffer, dashes every five characters.
    auto code = encodeUsage(busy, 1000);
    ASSERT_TRUE(code.has_value());
    EXPECT_GE(code->size(), 60u);
    for (size_t i = 0; i < code->size(); ++i)
        EXPECT_EQ((*code)[i] == '-', i % 6 == 5) << i;
    EXPECT_NE(code->back(), '-');
}

TEST(UsageCode, ValueClassesCostTheirBits) {
    // Word 0 alone: 8 codes as 1,0 then 7 in three bits; 9 as 1,1,0 then six zeros.
    // The first group holds bits 0..4 with weights 1, 2, 4, 8, 16.
    UsageCounters eight;
    eight.words[0] = 8;
    auto a = encodeUsage(eight, 100);
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)[0], kCodeAlphabet[1 + 4 + 8 + 16]);
    UsageCounters nine;
    nine.words[0] = 9;
    auto b = encodeUsage(nine, 100);
    ASSERT_TRUE(b);
    EXPECT_EQ((*b)[0], kCodeAlphabet[1 + 2]);
    // The largest value is still coded (eleven one-bits and its 33 value bits).
    UsageCounters max;
    max.words[5] = 0xFFFFFFFFu;
    EXPECT_TRUE(encodeUsage(max, 100).has_value());
}

TEST(UsageCounting, CurrentOrderHelpRequestsAndWrapping) {
    countUse(word::QuickAdd); // no current order: nothing happens
    UsageCounters c;
    setCurrentCounters(&c);
    countUse(word::QuickAdd);
    countUse(word::QuickAdd);
    EXPECT_EQ(c.words[word::QuickAdd], 2u);
    c.words[word::PrintOrder] = 0xFFFFFFFFu;
    countUse(word::PrintOrder);
    EXPECT_EQ(c.words[word::PrintOrder], 0u);
    for (uint32_t v : {1u, 52u, 3u, 4u, 5u, 77u})
        logHelpRequest(v);
    EXPECT_EQ(c.words[word::HelpRequests], 6u);
    EXPECT_EQ(c.words[38], 1u);
    EXPECT_EQ(c.words[39], 52u);
    EXPECT_EQ(c.words[42], 5u);
    EXPECT_EQ(c.words[43], 0u); // the sixth only counts
    setCurrentCounters(nullptr);
}

TEST(UsageCounting, PlatformCodes) {
    EXPECT_EQ(platformCode({OsVersion::Family::WindowsNT, 5, 1}), 9u);
    EXPECT_EQ(platformCode({OsVersion::Family::Windows9x, 4, 0}), 5u);
    EXPECT_EQ(platformCode({OsVersion::Family::Windows9x, 4, 10}), 7u);
    EXPECT_EQ(platformCode({OsVersion::Family::Other, 6, 1}), 2u * (6 * 256 + 1) + 11);
}
