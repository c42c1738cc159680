#pragma once

#include "search/WordSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::search {

// The value that separates two texts (a description and each index entry)
// inside one item's search text. No word index has it, so no word node
// matches it and a phrase never spans two texts.
inline constexpr uint16_t kTextSeparator = 0xFFFF;
// Longest search text of one item, in values.
inline constexpr int kMaxSearchText = 1500;

// A parsed keyword query. A node owns its children; deleting the root
// deletes the tree. `matches` decides one item's search text: it reads
// `count` word indexes (with separators) and allocates nothing.
class QueryNode {
public:
    enum class Kind { Or, And, Not, Word, WordSet, Phrase };

    virtual ~QueryNode() = default;
    virtual bool matches(int count, const uint16_t* values) const = 0;
    virtual Kind kind() const = 0;
};

using QueryTree = std::unique_ptr<QueryNode>;

// Left, or else right (right is read only when left does not match).
class OrNode final : public QueryNode {
public:
    OrNode(QueryTree left, QueryTree right) : m_left(std::move(left)), m_right(std::move(right)) {}
    bool matches(int count, const uint16_t* values) const override {
        return m_left->matches(count, values) || m_right->matches(count, values);
    }
    Kind kind() const override { return Kind::Or; }
    const QueryNode& left() const { return *m_left; }
    const QueryNode& right() const { return *m_right; }

private:
    QueryTree m_left, m_right;
};

class AndNode final : public QueryNode {
public:
    AndNode(QueryTree left, QueryTree right) : m_left(std::move(left)), m_right(std::move(right)) {}
    bool matches(int count, const uint16_t* values) const override {
        return m_left->matches(count, values) && m_right->matches(count, values);
    }
    Kind kind() const override { return Kind::And; }
    const QueryNode& left() const { return *m_left; }
    const QueryNode& right() const { return *m_right; }

private:
    QueryTree m_left, m_right;
};

class NotNode final : public QueryNode {
public:
    explicit NotNode(QueryTree child) : m_child(std::move(child)) {}
    bool matches(int count, const uint16_t* values) const override {
        return !m_child->matches(count, values);
    }
    Kind kind() const override { return Kind::Not; }
    const QueryNode& child() const { return *m_child; }

private:
    QueryTree m_child;
};

// One word-bank index: some value equals it.
class WordNode final : public QueryNode {
public:
    explicit WordNode(uint16_t index) : m_index(index) {}
    bool matches(int count, const uint16_t* values) const override {
        for (int i = 0; i < count; ++i)
            if (values[i] == m_index)
                return true;
        return false;
    }
    bool matchesValue(uint16_t value) const { return value == m_index; }
    Kind kind() const override { return Kind::Word; }
    uint16_t index() const { return m_index; }

private:
    uint16_t m_index;
};

// Several words: some value is below the set's size and its bit is set.
class WordSetNode final : public QueryNode {
public:
    explicit WordSetNode(WordSet words) : m_words(std::move(words)) {}
    bool matches(int count, const uint16_t* values) const override {
        for (int i = 0; i < count; ++i)
            if (m_words.contains(values[i]))
                return true;
        return false;
    }
    bool matchesValue(uint16_t value) const { return m_words.contains(value); }
    Kind kind() const override { return Kind::WordSet; }
    const WordSet& words() const { return m_words; }

private:
    WordSet m_words;
};

inline constexpr int kMaxPhraseWords = 30;

// Words that must stand next to each other, in order: there is a start s
// with word j matching the single value at s + j for every j. Each word is
// a WordNode or a WordSetNode.
class PhraseNode final : public QueryNode {
public:
    explicit PhraseNode(std::vector<QueryTree> words);
    bool matches(int count, const uint16_t* values) const override;
    Kind kind() const override { return Kind::Phrase; }
    int wordCount() const { return static_cast<int>(m_words.size()); }
    const QueryNode& word(int j) const { return *m_words[static_cast<size_t>(j)]; }

private:
    bool wordMatchesValue(int j, uint16_t value) const;

    std::vector<QueryTree> m_words;
};

} // namespace kv::search
