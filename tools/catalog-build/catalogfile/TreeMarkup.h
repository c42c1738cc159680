#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv::build {

// UTF-8 source text to the Windows-1252 bytes the catalog holds. Nothing
// when the text is not valid UTF-8, holds a character 1252 lacks, or holds a
// control character (the catalog text allows none).
std::optional<std::string> toWindows1252(std::string_view utf8);
// Windows-1252 bytes (the generated items' texts) to UTF-8, so that they
// pass through the tree like source text. Codes 1252 leaves unused become
// U+FFFD, which toWindows1252 then refuses.
std::string fromWindows1252(std::string_view text);

// Turns inline markup into catalog text bytes, one source line at a time,
// keeping the current style from line to line as the entry layout does:
//     {N}               style N (0..63)
//     {!}               a bare style code byte (the next character then
//                       shows in style 63)
//     [[TARGET|TEXT]]   a link in style 21; [[TARGET|TEXT|22]] in style 22.
//                       After the link the style before it comes back.
//     \{ \} \[ \] \\    the character itself
// TARGET goes through the resolver, which may rewrite it (entry names to
// numbers, item references to item numbers) or refuse it with a message.
class MarkupEncoder {
public:
    using TargetResolver =
        std::function<std::optional<std::string>(std::string_view target, std::string& error)>;

    explicit MarkupEncoder(TargetResolver resolver) : m_resolve(std::move(resolver)) {}

    // Appends the encoded line (without a line feed) to out; on a fault
    // returns its message and leaves out unspecified.
    std::optional<std::string> encodeLine(std::string_view line, std::string& out);

private:
    void selectStyle(int style, std::string& out);

    TargetResolver m_resolve;
    int m_style = 0;
};

} // namespace kv::build
