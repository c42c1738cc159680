/*
 * Turns the two page boxes into a search: text is parsed and range-checked, the items of each page
 * in the range are gathered into one set, and the set goes to the session with a description. A
 * box that fails ends the search before anything is recorded and becomes the focus.
 */
#include "search/PagesPage.h"

#include "common/ItemSet.h"
#include "itemdb/TableHeader.h"
#include "platform/Ui.h"
#include "search/PageSearch.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

namespace kv::search {

std::optional<int32_t> parseBoxInteger(const std::string& text) {
    size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == end)
        return std::nullopt;
    int64_t value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing, however long the run.
        // One more than INT32_MAX is let through because the sign is not applied yet:
        // "-2147483648" must pass.
        if (value > INT32_MAX + int64_t(1))
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Refuses the one value the loop let through too many, 2147483648 without a minus sign.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

namespace {

// The box's value within [low, high], or the message to show.
std::optional<int32_t> checkBox(const std::string& text, int32_t low, int32_t high) {
    auto value = parseBoxInteger(text);
    if (!value) {
        platform::ui().message("Please enter an integer.");
        return std::nullopt;
    }
    if (*value < low || *value > high) {
        platform::ui().message("Please enter an integer between " + std::to_string(low) + " and " +
                               std::to_string(high) + ".");
        return std::nullopt;
    }
    return value;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

void PagesPage::search() {
    usage::countUse(usage::word::PageSearch);
    m_focus.reset();
    // Slot 0 is not offered: with a pageCount of 500 the boxes accept 1 to 499.
    const int32_t lastSlot = static_cast<int32_t>(itemdb::tableHeader().pageCount) - 1;
    auto first = checkBox(firstPage, 1, lastSlot);
    if (!first) {
        m_focus = Box::First;
        return;
    }
    int32_t last = *first;
    if (!blank(lastPage)) {
        // The first page is the lower bound, so the range cannot run backwards: with 12 in the
        // first box, 10 here is refused.
        auto value = checkBox(lastPage, *first, lastSlot);
        if (!value) {
            m_focus = Box::Last;
            return;
        }
        last = *value;
    }
    common::ItemSet items(itemdb::tableHeader().itemCount);
    m_session.shell().setWaitCursor(true);
    // Both ends are included, so a blank last box gives one pass. Pages that share items add them
    // to the same set.
    for (int32_t p = *first; p <= last; ++p)
        pageItems(items, static_cast<uint32_t>(p));
    m_session.shell().setWaitCursor(false);
    std::string description = "Page: " + std::to_string(*first);
    if (last != *first)
        description += " through " + std::to_string(last);
    m_session.recordSearchResult(description, std::move(items));
}

void PagesPage::prefillPages(uint32_t page) {
    firstPage = std::to_string(page);
    lastPage.clear();
    m_session.shell().showNewSearchTab(SearchPage::Pages);
}

} // namespace kv::search
