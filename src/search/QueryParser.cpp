/*
 * Parses a keyword query by recursive descent into a tree of query nodes. The tokenizer keeps one
 * current token; each parse method starts on its first token and, on success, leaves the token
 * after its construct current. Words go through the word lookup as they are met, so an unusable
 * word fails the parse at its own position. Failure travels up as a null tree, while the message
 * and the token start stay in the parser until parse() builds the error.
 */
#include "search/QueryParser.h"

#include "search/WordLookup.h"

#include <cstring>

namespace kv::search {

namespace {

constexpr int kStarFlag = 1;
constexpr int kQuestionFlag = 2;
constexpr int kLetterFlag = 4;
// Leaves room for the terminating zero in the 40 characters of m_word.
constexpr size_t kMaxWordLength = 39;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

QueryParser::QueryParser(SearchMode mode, bool similarWords, const WordFinder* finder)
    : m_mode(mode), m_similar(similarWords), m_finder(finder) {}

// Keeps only the first message, so a later failure on the way out cannot replace the cause. The
// null result lets callers return the call directly.
QueryTree QueryParser::fail(const char* message) {
    if (!m_failed) {
        m_failed = true;
        m_error = message;
    }
    return nullptr;
}

// Limits the tree's size; the 2000th node passes and the next is refused. Long operator chains are
// built by loops and never reach kMaxDepth, so this count is what bounds their depth, and with it
// the recursion when the tree is matched or deleted.
bool QueryParser::countNode() {
    if (++m_nodes > kMaxNodes) {
        fail("Query is too complex.");
        return false;
    }
    return true;
}

bool QueryParser::nextToken() {
    while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
        ++m_pos;
    // Taken after the blanks, so an error points at the token itself, or at the end of the text.
    m_tokenStart = m_pos;
    if (m_pos >= m_text.size()) {
        m_token = TokenKind::End;
        return true;
    }
    const char c = m_text[m_pos];
    switch (c) {
    case ')':
        m_token = TokenKind::CloseParen;
        ++m_pos;
        return true;
    case '(':
        m_token = TokenKind::OpenParen;
        ++m_pos;
        return true;
    case '|':
        m_token = TokenKind::Or;
        ++m_pos;
        return true;
    case '&':
        m_token = TokenKind::And;
        ++m_pos;
        return true;
    case '~':
        m_token = TokenKind::Not;
        ++m_pos;
        return true;
    case '"':
        m_token = TokenKind::Quote;
        ++m_pos;
        return true;
    default:
        break;
    }
    if (c != '*' && c != '?' && !isLetter(c)) {
        fail("Illegal character.");
        return false;
    }
    size_t length = 0;
    m_wordFlags = 0;
    while (m_pos < m_text.size()) {
        char ch = m_text[m_pos];
        if (ch != '*' && ch != '?' && !isLetter(ch))
            break;
        ++m_pos;
        // Drops a repeated star before the length check, so "bat***" is stored as "BAT*" and the
        // extra stars do not count towards the limit.
        if (ch == '*' && length > 0 && m_word[length - 1] == '*')
            continue;
        if (length == kMaxWordLength) {
            fail("Word is too long.");
            return false;
        }
        // Upper case lets the operator comparisons below accept any spelling, such as "or" or
        // "Or".
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        m_word[length++] = ch;
        m_wordFlags |= ch == '*' ? kStarFlag : ch == '?' ? kQuestionFlag : kLetterFlag;
    }
    m_word[length] = 0;
    // Compares the whole word, so "ORANGE" and "OR*" stay ordinary words.
    if (std::strcmp(m_word, "OR") == 0)
        m_token = TokenKind::Or;
    else if (std::strcmp(m_word, "AND") == 0)
        m_token = TokenKind::And;
    else if (std::strcmp(m_word, "NOT") == 0)
        m_token = TokenKind::Not;
    else if (m_wordFlags == kStarFlag) {
        fail("A '*' cannot be used by itself. It must be part of a word.");
        return false;
    } else
        m_token = TokenKind::Word;
    return true;
}

// Joins to the left as it goes: "a or b or c" becomes Or(Or(a, b), c). The right side is a full
// parseAnd(), which makes "and" bind tighter.
QueryTree QueryParser::parseOr() {
    QueryTree left = parseAnd();
    while (left && m_token == TokenKind::Or) {
        if (!nextToken())
            return nullptr;
        QueryTree right = parseAnd();
        if (!right || !countNode())
            return nullptr;
        left = std::make_unique<OrNode>(std::move(left), std::move(right));
    }
    return left;
}

QueryTree QueryParser::parseAnd() {
    QueryTree left = parsePrimary();
    while (left) {
        // These three tokens end an "and" chain and are left for the caller. Any other token
        // starts another operand, which is how "a b" becomes And(a, b).
        if (m_token == TokenKind::End || m_token == TokenKind::CloseParen ||
            m_token == TokenKind::Or)
            break;
        if (m_token == TokenKind::And && !nextToken())
            return nullptr;
        QueryTree right = parsePrimary();
        if (!right || !countNode())
            return nullptr;
        left = std::make_unique<AndNode>(std::move(left), std::move(right));
    }
    return left;
}

QueryTree QueryParser::parsePrimary() {
    // Parentheses and "not" recurse through here, so this check bounds the parser's stack use.
    // "((a))" reaches depth 3; the guard below lowers the count again on every return.
    if (m_depth >= kMaxDepth)
        return fail("Query is too complex.");
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_depth);

    switch (m_token) {
    case TokenKind::End:
        return fail("Unexpected end of query.");
    case TokenKind::CloseParen:
        return fail("Extra ')'.");
    case TokenKind::OpenParen: {
        if (!nextToken())
            return nullptr;
        QueryTree inner = parseOr();
        if (!inner)
            return nullptr;
        if (m_token != TokenKind::CloseParen)
            return fail("Missing ')'.");
        if (!nextToken())
            return nullptr;
        return inner;
    }
    case TokenKind::Not: {
        if (!nextToken())
            return nullptr;
        // Takes a single primary, so "not" covers just the next word, phrase or group; a whole
        // "and" chain needs parentheses.
        QueryTree child = parsePrimary();
        if (!child || !countNode())
            return nullptr;
        return std::make_unique<NotNode>(std::move(child));
    }
    case TokenKind::Quote:
        return parsePhrase();
    case TokenKind::Word: {
        QueryTree word = lookupWord();
        if (!word || !nextToken())
            return nullptr;
        return word;
    }
    case TokenKind::Or:
    case TokenKind::And:
        return fail("This is not allowed here.");
    }
    // A null message turns into "Internal Error!" in parse(). The cases above cover every token
    // kind.
    return fail(nullptr);
}

// Leaves the current token in place: callers must call nextToken() afterwards, since that
// overwrites m_word, and a lookup error still points at the word.
QueryTree QueryParser::lookupWord() {
    if (!countNode())
        return nullptr;
    WordLookupResult found = lookupWordPattern(m_word, m_searchable, m_similar, m_finder);
    if (!found.node)
        return fail(found.error);
    return std::move(found.node);
}

QueryTree QueryParser::parsePhrase() {
    if (!nextToken())
        return nullptr;
    if (m_token != TokenKind::Word)
        return fail("You must have at least one word following a quote character.");
    std::vector<QueryTree> words;
    do {
        QueryTree word = lookupWord();
        if (!word || !nextToken())
            return nullptr;
        // The 30th word finds 29 stored and passes; the 31st finds 30 and is refused.
        if (words.size() == kMaxPhraseWords)
            return fail("Too many words inside quotes.");
        words.push_back(std::move(word));
    } while (m_token == TokenKind::Word);
    if (m_token != TokenKind::Quote)
        return fail("Missing closing quote character");
    if (!nextToken())
        return nullptr;
    return std::make_unique<PhraseNode>(std::move(words));
}

ParsedQuery QueryParser::parse(std::string_view text) {
    m_text = text;
    m_pos = 0;
    m_tokenStart = 0;
    m_error = nullptr;
    m_failed = false;
    m_depth = 0;
    m_nodes = 0;
    m_searchable = searchableWordCount(m_mode);

    ParsedQuery result;
    {
        WordBankView heldTables; // held for the whole parse, released on every path
        QueryTree tree;
        if (nextToken()) {
            tree = parseOr();
            // parseOr() stops at a token it cannot use. In "a )" it returns a with the parenthesis
            // current, and the query is refused here.
            if (tree && m_token != TokenKind::End)
                tree = fail("Unexpected extra text at end of query.");
        }
        if (tree && !m_failed) {
            result.tree = std::move(tree);
            return result;
        }
    }
    result.error =
        QueryError{m_error ? m_error : "Internal Error!", static_cast<int>(m_tokenStart)};
    return result;
}

ParsedQuery parseQuery(std::string_view text, SearchMode mode, bool similarWords,
                       const WordFinder* finder) {
    return QueryParser(mode, similarWords, finder).parse(text);
}

std::string formatQueryError(std::string_view query, std::string_view message, int position) {
    // Clamped to the query, so a negative position marks the start and one past the end marks the
    // end. For "a )" and position 2 the result shows "a <*>)".
    size_t at = position < 0 ? 0 : std::min(static_cast<size_t>(position), query.size());
    std::string text = "The error:\n\n\t\"";
    text += message;
    text += "\"\n\nwas found at <*> in your query:\n\n\t";
    text += query.substr(0, at);
    text += "<*>";
    text += query.substr(at);
    return text;
}

} // namespace kv::search
