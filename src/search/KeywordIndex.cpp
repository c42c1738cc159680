#include "search/KeywordIndex.h"

#include <algorithm>
#include <bit>

namespace kv::search {

using common::ItemSet;

namespace {

// Setting an item's bit from a list costs about twice reading one text
// value; past that the texts are read instead. Lists that together hold
// more entries than twice the items also mean that most texts hold a word
// of the set early on, where the reading stops.
constexpr size_t kListCostPerText = 2;
constexpr size_t kListsPerItem = 2;
// Phrase candidates are read with PhraseNode::matches while there are at
// most one per this many words; more pay for a mask per word first.
constexpr size_t kCandidatesPerMask = 16;

// Adds the words of an "or" of words and word sets to `into`; false when
// the tree holds anything else.
bool collectWords(const QueryNode& node, WordSet& into) {
    switch (node.kind()) {
    case QueryNode::Kind::Word: {
        const uint32_t w = static_cast<const WordNode&>(node).index();
        into.insert(w);
        return w < into.size();
    }
    case QueryNode::Kind::WordSet:
        into.uniteWith(static_cast<const WordSetNode&>(node).words());
        return true;
    case QueryNode::Kind::Or: {
        const auto& o = static_cast<const OrNode&>(node);
        return collectWords(o.left(), into) && collectWords(o.right(), into);
    }
    default:
        return false;
    }
}

} // namespace

KeywordIndex::KeywordIndex(SearchMode mode) : KeywordIndex(mode, keptSearchData()) {}

KeywordIndex::KeywordIndex(SearchMode mode, std::shared_ptr<const KeptSearchData> data)
    : m_mode(mode), m_data(std::move(data)), m_items(m_data->itemCount()) {}

void KeywordIndex::addItems(uint32_t word, ItemSet& bits) const {
    for (const uint16_t d : m_data->items(word, m_mode))
        bits.insert(d);
}

ItemSet KeywordIndex::allItems() const {
    ItemSet bits(m_items);
    bits.complement();
    return bits;
}

ItemSet KeywordIndex::wordItems(uint32_t word) const {
    ItemSet bits = none();
    if (word < m_data->listedWords()) {
        addItems(word, bits);
        return bits;
    }
    // A value past the bank (damaged tables) has no list.
    for (uint32_t d = 0; d < m_items; ++d)
        for (const uint16_t v : m_data->text(d, m_mode))
            if (v == word) {
                bits.insert(d);
                break;
            }
    return bits;
}

ItemSet KeywordIndex::wordSetItems(const WordSet& words) const {
    size_t cost = 0;
    words.forEach([&](uint32_t w) { cost += m_data->items(w, m_mode).size(); });
    ItemSet bits = none();
    if (cost * kListCostPerText <= textValues() && cost <= kListsPerItem * m_items) {
        words.forEach([&](uint32_t w) { addItems(w, bits); });
        return bits;
    }
    // One byte per value below the set's size: the reading loop then makes
    // one load and one test per value.
    std::vector<uint8_t> in(words.size(), 0);
    words.forEach([&](uint32_t w) { in[w] = 1; });
    const uint32_t limit = words.size();
    const KeptSearchData::Texts texts = m_data->texts(m_mode);
    for (uint32_t d = 0; d < m_items; ++d) {
        const auto text = texts(d);
        const uint16_t* v = text.data();
        const uint16_t* end = v + text.size();
        while (v != end && !(*v < limit && in[*v]))
            ++v;
        bits.insertIf(d, v != end);
    }
    return bits;
}

bool KeywordIndex::listsAtMost(const QueryNode& word, size_t cap) const {
    if (word.kind() == QueryNode::Kind::Word) {
        const uint32_t w = static_cast<const WordNode&>(word).index();
        return w < m_data->listedWords() && m_data->items(w, m_mode).size() <= cap;
    }
    // Stops adding up once past the cap: a wide word set need not be read
    // through.
    const auto words = static_cast<const WordSetNode&>(word).words().words();
    size_t n = 0;
    for (size_t j = 0; j < words.size() && n <= cap; ++j)
        for (ItemSet::Word b = words[j]; b != 0; b &= b - 1) {
            const uint32_t w = static_cast<uint32_t>(j * ItemSet::kWordBits) +
                               static_cast<uint32_t>(std::countr_zero(b));
            n += m_data->items(w, m_mode).size();
        }
    return n <= cap;
}

ItemSet KeywordIndex::phraseItems(const PhraseNode& phrase) const {
    const int k = phrase.wordCount();
    if (k == 1)
        return narrow(phrase.word(0));
    // Candidates: the items holding every word whose list is short next to
    // the items (reading a text costs about what setting its bit from a list
    // does, so a word on most items narrows nothing worth its list), or
    // every item.
    ItemSet bits = allItems();
    for (int j = 0; j < k; ++j)
        if (listsAtMost(phrase.word(j), m_items / 2))
            bits.intersectWith(narrow(phrase.word(j)));
    const size_t candidates = bits.count();
    uint32_t words = m_data->listedWords();
    for (int j = 0; j < k; ++j)
        if (phrase.word(j).kind() == QueryNode::Kind::Word)
            words = std::max<uint32_t>(words,
                                       static_cast<const WordNode&>(phrase.word(j)).index() + 1u);
    // A few candidates are read with the tree's own test; more pay for a
    // mask per word first.
    if (candidates * kCandidatesPerMask <= words) {
        keepItems(bits, [&](const uint16_t* v, const uint16_t* end) {
            return phrase.matches(static_cast<int>(end - v), v);
        });
    } else if (k <= 8) {
        // A byte for every value, the separator's too (0 unless a word node
        // names it), so the walk reads the mask without a test.
        std::vector<uint8_t> mask(0x10000, 0);
        keepPhrases(phrase, mask.data(), 0x10000, bits);
    } else {
        std::vector<uint32_t> mask(words, 0);
        keepPhrases(phrase, mask.data(), words, bits);
    }
    return bits;
}

template <typename Keep> void KeywordIndex::keepItems(ItemSet& bits, Keep&& keep) const {
    const KeptSearchData::Texts texts = m_data->texts(m_mode);
    bits.keepIf([&](uint32_t d) {
        const auto text = texts(d);
        return keep(text.data(), text.data() + text.size());
    });
}

template <typename Mask>
void KeywordIndex::keepPhrases(const PhraseNode& phrase, Mask* mask, uint32_t limit,
                               ItemSet& bits) const {
    // Bit j of a value's mask: phrase word j matches it. A shift-and walk
    // over a text then has bit j set where words 0..j end side by side.
    const int k = phrase.wordCount();
    for (int j = 0; j < k; ++j) {
        const QueryNode& w = phrase.word(j);
        const Mask bit = static_cast<Mask>(1u << j);
        if (w.kind() == QueryNode::Kind::Word)
            mask[static_cast<const WordNode&>(w).index()] |= bit;
        else
            static_cast<const WordSetNode&>(w).words().forEach([&](uint32_t v) { mask[v] |= bit; });
    }
    const Mask goal = static_cast<Mask>(1u << (k - 1));
    const auto walk = [&](auto maskOf) {
        if (k == 2) {
            // Two words need no running state: the pair ends here when the
            // value before matched the first word and this one the second.
            keepItems(bits, [&](const uint16_t* v, const uint16_t* end) {
                Mask before = 0;
                // Most pairs that match start a description: the first four
                // values are read and tested at once, which takes a branch
                // the processor cannot foresee out of most texts.
                if (end - v >= 4) {
                    const Mask m0 = maskOf(v[0]), m1 = maskOf(v[1]), m2 = maskOf(v[2]),
                               m3 = maskOf(v[3]);
                    if ((m0 & (m1 >> 1)) | (m1 & (m2 >> 1)) | (m2 & (m3 >> 1)))
                        return true;
                    before = m3;
                    v += 4;
                }
                for (; v != end; ++v) {
                    const Mask m = maskOf(*v);
                    if (before & (m >> 1))
                        return true;
                    before = m;
                }
                return false;
            });
            return;
        }
        keepItems(bits, [&](const uint16_t* v, const uint16_t* end) {
            Mask state = 0;
            for (; v != end; ++v) {
                state = static_cast<Mask>(((state << 1) | 1) & maskOf(*v));
                if (state & goal)
                    return true;
            }
            return false;
        });
    };
    if (limit > 0xFFFF)
        walk([mask](uint16_t v) { return mask[v]; });
    else
        walk([mask, limit](uint16_t v) { return v < limit ? mask[v] : Mask(0); });
}

ItemSet KeywordIndex::narrow(const QueryNode& node) const {
    switch (node.kind()) {
    case QueryNode::Kind::Word:
        return wordItems(static_cast<const WordNode&>(node).index());
    case QueryNode::Kind::WordSet:
        return wordSetItems(static_cast<const WordSetNode&>(node).words());
    case QueryNode::Kind::Phrase:
        return phraseItems(static_cast<const PhraseNode&>(node));
    case QueryNode::Kind::Or: {
        WordSet words(m_data->listedWords());
        if (collectWords(node, words))
            return wordSetItems(words);
        const auto& o = static_cast<const OrNode&>(node);
        ItemSet a = narrow(o.left());
        a.uniteWith(narrow(o.right()));
        return a;
    }
    case QueryNode::Kind::And: {
        const auto& a = static_cast<const AndNode&>(node);
        ItemSet l = narrow(a.left());
        l.intersectWith(narrow(a.right()));
        return l;
    }
    case QueryNode::Kind::Not: {
        ItemSet c = narrow(static_cast<const NotNode&>(node).child());
        c.complement();
        return c;
    }
    }
    return none();
}

uint32_t KeywordIndex::search(const QueryNode& tree, common::ItemSet& result) const {
    const ItemSet bits = narrow(tree);
    result.uniteWith(bits);
    return bits.count();
}

} // namespace kv::search
