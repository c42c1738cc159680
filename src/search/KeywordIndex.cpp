#include "search/KeywordIndex.h"

#include "search/SearchTextAssembler.h"

#include <bit>

namespace kv::search {

KeywordIndex::KeywordIndex(SearchMode mode) {
    SearchTextAssembler assembler(mode);
    m_items = assembler.itemCount();
    m_bitWords = (m_items + 63) / 64;
    m_textStart.reserve(m_items + 1);
    uint16_t text[kMaxSearchText];
    for (uint32_t d = 0; d < m_items; ++d) {
        m_textStart.push_back(static_cast<uint32_t>(m_text.size()));
        const int n = assembler.assemble(static_cast<itemdb::ItemIndex>(d), text);
        m_text.insert(m_text.end(), text, text + n);
    }
    m_textStart.push_back(static_cast<uint32_t>(m_text.size()));

    // Per-word item lists, each item once per word, in two passes.
    std::vector<uint32_t> count(0x10000, 0);
    std::vector<uint32_t> lastItem(0x10000, UINT32_MAX);
    auto eachDistinct = [&](auto&& f) {
        std::fill(lastItem.begin(), lastItem.end(), UINT32_MAX);
        for (uint32_t d = 0; d < m_items; ++d)
            for (uint32_t i = m_textStart[d]; i < m_textStart[d + 1]; ++i) {
                const uint16_t w = m_text[i];
                if (w != kTextSeparator && lastItem[w] != d) {
                    lastItem[w] = d;
                    f(w, d);
                }
            }
    };
    eachDistinct([&](uint16_t w, uint32_t) { ++count[w]; });
    m_postStart.assign(0x10001, 0);
    for (uint32_t w = 0; w < 0x10000; ++w)
        m_postStart[w + 1] = m_postStart[w] + count[w];
    m_postItems.resize(m_postStart.back());
    std::vector<uint32_t> fill(m_postStart.begin(), m_postStart.end() - 1);
    eachDistinct(
        [&](uint16_t w, uint32_t d) { m_postItems[fill[w]++] = static_cast<uint16_t>(d); });
}

void KeywordIndex::addPostings(uint32_t word, Bits& bits) const {
    if (word >= 0xFFFF)
        return;
    for (uint32_t i = m_postStart[word]; i < m_postStart[word + 1]; ++i) {
        const uint16_t d = m_postItems[i];
        bits[d / 64] |= uint64_t(1) << (d % 64);
    }
}

KeywordIndex::Bits KeywordIndex::allItems() const {
    Bits bits(m_bitWords, ~uint64_t(0));
    if (m_items % 64 != 0)
        bits.back() = (uint64_t(1) << (m_items % 64)) - 1;
    return bits;
}

KeywordIndex::Candidates KeywordIndex::narrow(const QueryNode& node) const {
    switch (node.kind()) {
    case QueryNode::Kind::Word: {
        Candidates c{Bits(m_bitWords, 0), true};
        addPostings(static_cast<const WordNode&>(node).index(), c.bits);
        return c;
    }
    case QueryNode::Kind::WordSet: {
        Candidates c{Bits(m_bitWords, 0), true};
        const auto& bits = static_cast<const WordSetNode&>(node).words().bits();
        for (size_t j = 0; j < bits.size(); ++j)
            for (uint32_t w = bits[j]; w != 0; w &= w - 1)
                addPostings(static_cast<uint32_t>(j * 32 + std::countr_zero(w)), c.bits);
        return c;
    }
    case QueryNode::Kind::Phrase: {
        const auto& phrase = static_cast<const PhraseNode&>(node);
        Candidates c = narrow(phrase.word(0));
        for (int j = 1; j < phrase.wordCount(); ++j) {
            Candidates w = narrow(phrase.word(j));
            for (size_t i = 0; i < m_bitWords; ++i)
                c.bits[i] &= w.bits[i];
        }
        c.exact = phrase.wordCount() == 1;
        return c;
    }
    case QueryNode::Kind::And:
    case QueryNode::Kind::Or: {
        const bool isAnd = node.kind() == QueryNode::Kind::And;
        const QueryNode& l = isAnd ? static_cast<const AndNode&>(node).left()
                                   : static_cast<const OrNode&>(node).left();
        const QueryNode& r = isAnd ? static_cast<const AndNode&>(node).right()
                                   : static_cast<const OrNode&>(node).right();
        Candidates a = narrow(l);
        Candidates b = narrow(r);
        for (size_t i = 0; i < m_bitWords; ++i)
            a.bits[i] = isAnd ? (a.bits[i] & b.bits[i]) : (a.bits[i] | b.bits[i]);
        a.exact = a.exact && b.exact;
        return a;
    }
    case QueryNode::Kind::Not: {
        Candidates c = narrow(static_cast<const NotNode&>(node).child());
        if (!c.exact)
            return {allItems(), false};
        Bits all = allItems();
        for (size_t i = 0; i < m_bitWords; ++i)
            c.bits[i] = all[i] & ~c.bits[i];
        return c;
    }
    }
    return {allItems(), false};
}

uint32_t KeywordIndex::search(const QueryNode& tree, common::ItemSet& result) const {
    Candidates c = narrow(tree);
    uint32_t found = 0;
    for (size_t i = 0; i < m_bitWords; ++i)
        for (uint64_t w = c.bits[i]; w != 0; w &= w - 1) {
            const uint32_t d = static_cast<uint32_t>(i * 64 + std::countr_zero(w));
            if (!c.exact && !tree.matches(static_cast<int>(m_textStart[d + 1] - m_textStart[d]),
                                          m_text.data() + m_textStart[d]))
                continue;
            result.insert(d);
            ++found;
        }
    return found;
}

} // namespace kv::search
