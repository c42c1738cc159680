/*
 * Walks the chain of parents from a search result to describe it. The root ends each walk and is
 * not counted as a search.
 */
#include "search/CSearchResult.h"

#include <algorithm>

namespace kv::search {

std::string CSearchResult::GetDesc(int n) const {
    const CSearchResult* r = this;
    for (int i = 0; i < n && r != nullptr && !r->isRoot(); ++i)
        r = r->m_parent;
    // Reaching the root means n was at least the depth: a top-level search answers only for 0.
    if (n < 0 || r == nullptr || r->isRoot())
        return "[internal error in CSearchResult::GetDesc]";
    return r->m_description;
}

int depth(const CSearchResult& result) {
    int d = 0;
    for (const CSearchResult* r = &result; r != nullptr && !r->isRoot(); r = r->parent())
        ++d;
    return d;
}

std::string historyEntryText(const CSearchResult& result) {
    std::string head;
    for (int level = depth(result); level > 1; --level)
        head += "== ";
    if (result.kind() == CSearchResult::Kind::Refinement)
        head += "AND ";
    head += result.description();
    std::string tail =
        " [" + std::to_string(result.count()) + " item" + (result.count() == 1 ? "" : "s") + "]";
    const size_t room = kEntryTextBuffer - 1;
    // The tail has at most 19 characters, with a ten-digit count, so at least 180 remain for the
    // head.
    if (head.size() + tail.size() > room)
        head.resize(room - tail.size());
    return head + tail;
}

} // namespace kv::search
