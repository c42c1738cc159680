#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::build {

// Turns plain text into encoded text: each run of letters and digits that
// the word bank holds becomes a word reference (with a following blank or
// ", " folded in), known fragments become their one-byte codes, and '\n'
// ends a line. Other printable ASCII is kept as it is; bytes the encoding
// cannot carry are an error.
class TextEncoder {
public:
    using WordLookup = std::function<std::optional<uint32_t>(std::string_view)>;

    explicit TextEncoder(WordLookup lookup) : m_lookup(std::move(lookup)) {}

    // The encoded bytes, or nothing when the text holds a byte that cannot be encoded.
    std::optional<std::vector<uint8_t>> encode(std::string_view text) const;

    // The runs of letters and digits that the encoder would look up.
    static std::vector<std::string_view> words(std::string_view text);

private:
    WordLookup m_lookup;
};

} // namespace kv::build
