#include "cli/CliText.h"

#include <gtest/gtest.h>
#include <string>

using kv::cli::messageUtf8;

// A message that is UTF-8 already (a typed path or query) is kept; anything
// else is the core's Windows-1252 and is converted whole.
TEST(CliMessages, Utf8KeptAndWindows1252Converted) {
    const struct {
        std::string text, utf8;
    } cases[] = {
        {"Unable to open file \"a.qlm\".", "Unable to open file \"a.qlm\"."},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x84", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x84"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"},                     // 1252's euro sign, no UTF-8 lead byte
        {"\xC3", "\xC3\x83"},                             // a sequence cut short
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                 // an overlong '/'
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // a surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"}, // past U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageUtf8(c.text), c.utf8) << c.text;
}
