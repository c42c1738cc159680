#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kv::search {

class SearchSession;

// The Pages page: "Fir&st page:" and "&Last page:" (blank for a single
// page). Both boxes start empty.
class PagesPage {
public:
    enum class Box { First, Last };

    explicit PagesPage(SearchSession& session) : m_session(session) {}

    std::string firstPage;
    std::string lastPage;

    // "Search". A box that fails its check shows its message and takes the
    // focus (focus() tells which).
    void search();
    std::optional<Box> focus() const { return m_focus; }

    // From the item dialog's page list: the page in the first box, the last
    // box emptied, then the New Search tab's Pages page.
    void prefillPages(uint32_t page);

private:
    SearchSession& m_session;
    std::optional<Box> m_focus;
};

// The integer a dialog box holds: optional blanks around an optionally
// signed run of digits that fits 32 bits; nothing otherwise.
std::optional<int32_t> parseBoxInteger(const std::string& text);

} // namespace kv::search
