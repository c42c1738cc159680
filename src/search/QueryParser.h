#pragma once

#include "search/QueryNode.h"
#include "search/SearchMode.h"
#include "search/WordBankView.h"

#include <optional>
#include <string>
#include <string_view>

namespace kv::search {

class WordFinder;

// Tokens of the keyword query, with the numbers the parser uses.
enum class TokenKind : int {
    End = 0,        // end of the text
    CloseParen = 1, // )
    OpenParen = 2,  // (
    Or = 3,         // |  or the word OR (any case)
    And = 4,        // &  or the word AND
    Not = 5,        // ~  or the word NOT
    Quote = 6,      // "
    Word = 7,       // letters, "*" and "?"; a run of stars counts as one
};

struct QueryError {
    std::string message;
    int position = -1; // character offset of the token at which it was found
};

// A tree, or an error; never both.
struct ParsedQuery {
    QueryTree tree;
    std::optional<QueryError> error;
};

// Keyword query grammar, loosest binding first:
//
//   query   := or End
//   or      := and { Or and }                      left-associative
//   and     := primary { [And] primary }           a missing operator is "and"
//   primary := "(" or ")" | Not primary | Quote Word{1..30} Quote | Word
//
//   input                  tree
//   a or b c               Or(a, And(b, c))
//   not a b                And(Not(a), b)
//   not a or b             Or(Not(a), b)
//   a&b, a and b, a b      And(a, b)
//   ~a, not a              Not(a)
//   "battery holder"       Phrase(battery, holder): next to each other, in order
//   batter*                WordSet of the words the pattern matches
//
// Errors carry the start of the token current when they were found; the
// texts are the ones the keyword page shows (see the .cpp). The word-bank
// tables are held from the first token to the end of the parse.
class QueryParser {
public:
    QueryParser(SearchMode mode, bool similarWords, const WordFinder* finder = nullptr);

    ParsedQuery parse(std::string_view text);

    // Deeper nesting, or more nodes, than any hand-typed query needs would
    // only put the stack at risk, so such a query is refused.
    static constexpr int kMaxDepth = 200;
    static constexpr int kMaxNodes = 2000;

private:
    bool nextToken();
    QueryTree parseOr();
    QueryTree parseAnd();
    QueryTree parsePrimary();
    QueryTree parsePhrase();
    QueryTree lookupWord();
    QueryTree fail(const char* message);
    bool countNode();

    SearchMode m_mode;
    bool m_similar;
    const WordFinder* m_finder;
    uint32_t m_searchable = 0;

    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_tokenStart = 0;
    TokenKind m_token = TokenKind::End;
    char m_word[40] = {};
    int m_wordFlags = 0; // bit 0 "*", bit 1 "?", bit 2 a letter
    const char* m_error = nullptr;
    bool m_failed = false;
    int m_depth = 0;
    int m_nodes = 0;
};

// Parses with a parser of its own. Position -1 on success.
ParsedQuery parseQuery(std::string_view text, SearchMode mode, bool similarWords,
                       const WordFinder* finder = nullptr);

// The text of the keyword page's error box: the message, then the query
// with "<*>" at the position.
std::string formatQueryError(std::string_view query, std::string_view message, int position);

} // namespace kv::search
