/*
 * Tries a phrase at each start in an item's values, left to right, leaving a start at its first
 * mismatch.
 */
#include "search/QueryNode.h"


namespace kv::search {

PhraseNode::PhraseNode(std::vector<QueryTree> words) : m_words(std::move(words)) {}

bool PhraseNode::wordMatchesValue(int j, uint16_t value) const {
    const QueryNode& node = *m_words[static_cast<size_t>(j)];
    if (node.kind() == Kind::Word)
        return static_cast<const WordNode&>(node).matchesValue(value);
    // The cast is unchecked, so a phrase may hold no kinds but Word and WordSet.
    return static_cast<const WordSetNode&>(node).matchesValue(value);
}

bool PhraseNode::matches(int count, const uint16_t* values) const {
    const int k = wordCount();
    // Keeps s + j below count: 5 values and 3 words give starts 0 to 2, and a text shorter than
    // the phrase gives none.
    for (int s = 0; s + k <= count; ++s) {
        int j = 0;
        while (j < k && wordMatchesValue(j, values[s + j]))
            ++j;
        if (j == k)
            return true;
    }
    return false;
}

} // namespace kv::search
