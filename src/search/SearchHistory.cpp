/*
 * Keeps the search results as a tree under a root that is not itself a result: new searches are
 * the root's children, and refinements hang below the result they narrowed. A parent owns its
 * children, while the parent links, the current result and the pointers handed out in entries are
 * plain and end with the result. Adding moves the newest chain to the front of every level and
 * pruning takes from the back, so pruning relies on that order.
 */
#include "search/SearchHistory.h"

#include <algorithm>

namespace kv::search {

SearchHistory::SearchHistory() = default;

CSearchResult* SearchHistory::add(CSearchResult* parent, CSearchResult::Kind kind,
                                  std::string_view description, common::ItemSet items) {
    if (parent == nullptr)
        parent = &m_root;
    auto result = std::make_unique<CSearchResult>();
    result->m_kind = kind;
    // A text of exactly kMaxDescription characters keeps them all and still gets the dots, so the
    // longest stored text is three characters over the limit.
    result->m_description =
        description.size() >= CSearchResult::kMaxDescription
            ? std::string(description.substr(0, CSearchResult::kMaxDescription)) + "..."
            : std::string(description);
    // Counted before the set is moved away on the next line.
    result->m_count = items.count();
    result->m_items = std::move(items);
    result->m_parent = parent;
    CSearchResult* made = result.get();
    parent->m_children.insert(parent->m_children.begin(), std::move(result));
    ++m_count;
    m_current = made;

    // The chain from the root to the new result stands first at every level.
    for (CSearchResult* p = parent; !p->isRoot(); p = p->m_parent) {
        auto& siblings = p->m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [p](const auto& c) { return c.get() == p; });
        // Only p changes its place relative to the others: A B C with p at C becomes C A B.
        std::rotate(siblings.begin(), it, it + 1);
    }
    // The new result survives this, because it and its ancestors stand first at their levels and
    // only the last of two or more is removed.
    prune();
    return made;
}

// Removes the refinements first, so that m_count drops by one for each result and m_current is
// cleared wherever in the subtree it stands. A result with two refinements lowers the count by
// three.
void SearchHistory::remove(CSearchResult* parent, size_t childIndex) {
    CSearchResult* victim = parent->m_children[childIndex].get();
    while (!victim->m_children.empty())
        remove(victim, 0);
    if (m_current == victim)
        m_current = nullptr;
    parent->m_children.erase(parent->m_children.begin() + static_cast<std::ptrdiff_t>(childIndex));
    --m_count;
}

// Goes down the front of the tree. A level with several results loses its last one, refinements
// included, until the count fits or one is left; then the walk steps into that one. Reaching a
// leaf ends it.
void SearchHistory::prune() {
    CSearchResult* position = &m_root;
    while (position != nullptr && m_count > kMaxResults) {
        if (position->m_children.size() <= 1)
            position = position->m_children.empty() ? nullptr : position->m_children.front().get();
        else
            remove(position, position->m_children.size() - 1);
    }
}

std::vector<SearchHistory::Entry> SearchHistory::entries() const {
    std::vector<Entry> out;
    out.reserve(m_count);
    // Depth first, newest first, without recursion.
    std::vector<const CSearchResult*> stack;
    // Pushed in reverse so that the first child is popped first: A with refinement A1, then B,
    // come out as A, A1, B.
    for (auto it = m_root.m_children.rbegin(); it != m_root.m_children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const CSearchResult* r = stack.back();
        stack.pop_back();
        out.push_back({historyEntryText(*r), r});
        for (auto it = r->m_children.rbegin(); it != r->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
    return out;
}

int SearchHistory::currentPosition() const {
    if (m_current == nullptr)
        return -1;
    auto list = entries();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].result == m_current)
            return static_cast<int>(i);
    return -1;
}

// Compares addresses without reading through the argument, so null or a pointer that is not in the
// tree gives null. The root is passed through but not returned.
CSearchResult* SearchHistory::find(const CSearchResult* result) {
    std::vector<CSearchResult*> stack{&m_root};
    while (!stack.empty()) {
        CSearchResult* r = stack.back();
        stack.pop_back();
        if (r == result && !r->isRoot())
            return r;
        for (auto& c : r->m_children)
            stack.push_back(c.get());
    }
    return nullptr;
}

} // namespace kv::search
