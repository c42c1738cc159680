#pragma once

#include "catalog/CatalogEntry.h"

#include <array>
#include <optional>

namespace kv::catalog {

// The entries visited, as a ring of 50 positions: at most 49 steps back,
// and forward steps only after going back.
class BrowseHistory {
public:
    static constexpr int kSlots = 50;

    // A position equal to the current one adds nothing; any other clears the
    // forward steps.
    void push(EntryPosition position);
    // The position one step back (or on), moving there; nothing when there
    // is no such step.
    std::optional<EntryPosition> back();
    std::optional<EntryPosition> forward();

    bool empty() const { return m_current < 0; }
    std::optional<EntryPosition> current() const;
    int backCount() const { return m_back; }
    int forwardCount() const { return m_forward; }

private:
    std::array<EntryPosition, kSlots> m_ring{};
    int m_current = -1;
    int m_back = 0;
    int m_forward = 0;
};

} // namespace kv::catalog
