#pragma once

#include "search/QueryNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

class WordFinder;

// True when the pattern matches the whole text: "*" matches any run of
// characters (the empty run too), "?" exactly one, any other character the
// same letter in either case (ASCII). Runs in time proportional to the
// product of the two lengths, whatever the stars.
bool globMatch(std::string_view pattern, const char* text, size_t length);
inline bool globMatch(std::string_view pattern, std::string_view text) {
    return globMatch(pattern, text.data(), text.size());
}

// The plural spellings tried for an upper-case pattern when similar words
// are on: ...F -> ...VES; ...FE -> ...VES; consonant + Y -> ...IES;
// otherwise P + "S" and P + "ES". Wildcards are kept as they stand.
std::vector<std::string> pluralForms(std::string_view pattern);

inline constexpr const char* kNoWordMessage = "This word is not in the word bank.";
inline constexpr const char* kNoPatternMatchMessage =
    "No words in the word bank match this pattern.";

// A resolved query word: a node, or the message of a word that finds
// nothing.
struct WordLookupResult {
    QueryTree node;
    const char* error = nullptr;
};

// Resolves one query word (upper case, 1 to 39 letters, "*" and "?")
// against the first `searchable` words of the bank. With `similar`, the
// similar-words table (1022) and the plural spellings add words. One word
// found gives a WordNode; more give a WordSetNode (a listed similar word at
// or beyond `searchable` counts as found but matches nothing).
//
// Without a finder every word is compared; with one, only each spelling's
// candidates (the words with its literal prefix or holding one of its
// letter runs), with the same outcome. The word tables must be loaded (the
// parser holds them).
WordLookupResult lookupWordPattern(std::string_view pattern, uint32_t searchable, bool similar,
                                   const WordFinder* finder = nullptr);

} // namespace kv::search
