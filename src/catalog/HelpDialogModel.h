#pragma once

#include "catalog/HelpCollection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::catalog {

// The "Help" dialog: a "Topic:" drop-down of every topic title, a read-only
// multi-line text field with a vertical scroll bar, and OK. The view fills
// the list from titles(), selects selected(), shows text() and puts the
// focus on the text field when it opens.
class HelpDialogModel {
public:
    static constexpr const char* kCaption = "Help";
    static constexpr const char* kTopicLabel = "Topic:";

    // Reads the topics from the installed tables and selects `topic`
    // (the first topic when it is not below the topic count).
    explicit HelpDialogModel(uint32_t topic);

    const std::vector<std::string>& titles() const { return m_topics.titles(); }
    uint32_t selected() const { return m_selected; }
    // The selected topic's text; empty when there are no topics.
    const std::string& text() const;

    // The user chose another title; an index past the list is ignored.
    void select(uint32_t topic);

private:
    HelpCollection m_topics;
    uint32_t m_selected = 0;
};

} // namespace kv::catalog
