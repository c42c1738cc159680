/*
 * Tests the compressed catalog text: the word bank, the decoder that expands bytes into
 * fixed-width lines, and the encoder that produces those bytes. The fixture builds a bank of a few
 * words and installs it, after which wordText, decodeText and extractWords read from it. Word
 * references depend on positions in the sorted bank, so the tests look indexes up by word.
 */
#include "itemdb/WordBank.h"

#include "TestCatalog.h"
#include "formats/TextEncoder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kv::itemdb;

class WordBankText : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.group1 = {"AAA", "AA", "Beaker", "ac", "AC", "Glass"};
        catalog.group3 = {"and"};
        catalog.buildAndInstall();
    }
    // Encodes a word reference by hand: index * 3 + suffix, high byte first, with the top bit set
    // as the mark. Suffix 0 adds nothing, 1 a blank and 2 a comma and a blank. "Beaker" has index
    // 4, so with suffix 2 it is 14 and becomes 0x80 0x0E.
    std::vector<uint8_t> word(const std::string& w, int suffix) {
        uint32_t d = catalog.wordIndex(w) * 3 + uint32_t(suffix);
        return {uint8_t(0x80 | d >> 8), uint8_t(d)};
    }
    kv::testing::TestCatalog catalog;
};

TEST_F(WordBankText, WordsAreOrderedWithoutCaseAndShareText) {
    // Groups sorted without regard to case; case variants stand together.
    EXPECT_EQ(catalog.bank, (std::vector<std::string>{"AA", "AAA", "AC", "ac", "Beaker", "Glass",
                                                      "and"}));
    for (uint32_t i = 0; i < catalog.bank.size(); ++i)
        EXPECT_EQ(wordText(i), catalog.bank[i]);
    EXPECT_EQ(wordText(99), "");
    // "AA" lies inside "AAA": the pool holds it once.
    EXPECT_EQ(catalog.tables[1003].size(), std::string("AAABeakerGlassACacand").size());
}

TEST_F(WordBankText, DecodesSuffixesSubstringsAndLines) {
    std::vector<uint8_t> text;
    auto add = [&](std::vector<uint8_t> b) { text.insert(text.end(), b.begin(), b.end()); };
    add(word("Beaker", 2)); // "Beaker, "
    add(word("Glass", 1));  // "Glass "
    add({0x16, 'x', 0x09}); // "( x#29995"
    add({0x7F});
    add(word("AC", 0));
    add({'!'});
    char lines[3][35];
    // Fills the buffer with junk, so that the empty third line proves the decoder terminates lines
    // it puts no text on.
    std::memset(lines, 'z', sizeof lines);
    decodeText(text.data(), text.data() + text.size(), &lines[0][0], 35, 3);
    EXPECT_STREQ(lines[0], "Beaker, Glass ( x#29995");
    EXPECT_STREQ(lines[1], "AC!");
    EXPECT_STREQ(lines[2], "");

    uint16_t words[8];
    EXPECT_EQ(extractWords(text.data(), text.data() + text.size(), words, 8), 3);
    EXPECT_EQ(words[0], catalog.wordIndex("Beaker"));
    EXPECT_EQ(words[2], catalog.wordIndex("AC"));
    // The limit caps the result: the text has three words, but two are stored and counted.
    EXPECT_EQ(extractWords(text.data(), text.data() + text.size(), words, 2), 2);
    // Plain characters, fixed fragments and line breaks are not words and must not be counted.
    const uint8_t noWords[] = {'a', 0x03, 0x7F, 0x1F};
    EXPECT_EQ(extractWords(noWords, noWords + 4, words, 8), 0);
}

TEST_F(WordBankText, LinesStopShortOfTheirWidthAndTextPastTheLastIsDropped) {
    std::vector<uint8_t> text(50, 'x');
    text.push_back(0x7F);
    text.push_back('y');
    text.push_back(0x7F);
    text.push_back('w'); // a third line that does not exist
    char lines[2][10];
    // A width of 10 holds nine characters and the terminator. The other 41 are dropped up to the
    // line break, and do not flow onto the next line.
    decodeText(text.data(), text.data() + text.size(), &lines[0][0], 10, 2);
    EXPECT_STREQ(lines[0], "xxxxxxxxx");
    EXPECT_STREQ(lines[1], "y");
    // A word reference cut off at the end is not read past the end.
    const uint8_t cut[] = {'a', 0x80};
    char one[1][10];
    decodeText(cut, cut + 2, &one[0][0], 10, 1);
    EXPECT_STREQ(one[0], "a");
}

TEST_F(WordBankText, EncoderRoundTripsThroughTheDecoder) {
    // Exact comparison keeps "AC" and "ac" apart. No value tells the encoder that the word is not
    // in the bank.
    kv::build::TextEncoder encoder([&](std::string_view w) -> std::optional<uint32_t> {
        for (uint32_t i = 0; i < catalog.bank.size(); ++i)
            if (catalog.bank[i] == w)
                return i;
        return std::nullopt;
    });
    const std::string plain = "Beaker, Glass and AC 500 ml\nThe Glass w/ 1/2 lid";
    auto encoded = encoder.encode(plain);
    ASSERT_TRUE(encoded.has_value());
    char lines[3][35];
    decodeText(encoded->data(), encoded->data() + encoded->size(), &lines[0][0], 35, 3);
    EXPECT_STREQ(lines[0], "Beaker, Glass and AC 500 ml");
    EXPECT_STREQ(lines[1], "The Glass w/ 1/2 lid");
    uint16_t words[8];
    EXPECT_EQ(extractWords(encoded->data(), encoded->data() + encoded->size(), words, 8), 5); // "The" goes as a fixed fragment
    // A character the encoding cannot express fails the whole text, so nothing is dropped
    // silently.
    EXPECT_FALSE(encoder.encode("caf\xe9").has_value());
}
