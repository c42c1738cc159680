/*
 * Keeps visited positions in a ring of kSlots, with m_back and m_forward counting the steps
 * possible each way from m_current.
 */
#include "catalog/BrowseHistory.h"

namespace kv::catalog {

void BrowseHistory::push(EntryPosition position) {
    if (m_current < 0) {
        m_current = 0;
        m_ring[0] = position;
        return;
    }
    // Repeating the current position keeps the forward steps.
    if (m_ring[size_t(m_current)] == position)
        return;
    m_forward = 0;
    // One slot holds the current position, leaving at most kSlots - 1 behind it; beyond that the
    // oldest is overwritten.
    if (m_back < kSlots - 1)
        ++m_back;
    m_current = (m_current + 1) % kSlots;
    m_ring[size_t(m_current)] = position;
}

std::optional<EntryPosition> BrowseHistory::back() {
    if (m_back <= 0)
        return std::nullopt;
    --m_back;
    ++m_forward;
    // Adding kSlots - 1 steps back without going negative: slot 0 wraps to the last slot.
    m_current = (m_current + kSlots - 1) % kSlots;
    return m_ring[size_t(m_current)];
}

std::optional<EntryPosition> BrowseHistory::forward() {
    if (m_forward <= 0)
        return std::nullopt;
    --m_forward;
    ++m_back;
    m_current = (m_current + 1) % kSlots;
    return m_ring[size_t(m_current)];
}

std::optional<EntryPosition> BrowseHistory::current() const {
    if (m_current < 0)
        return std::nullopt;
    return m_ring[size_t(m_current)];
}

} // namespace kv::catalog
