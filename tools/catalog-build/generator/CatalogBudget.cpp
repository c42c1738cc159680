/*
 * Reads the settings of catalog.txt into the counts that the finished catalog has to meet, and
 * remembers the line of each setting. load() goes through the fields of the first block, handles
 * the word groups and the page layout by themselves, and sends the other keys through a table of
 * pointers into the budget. It stops at the first fault. error() uses the remembered lines, so
 * load() has to run before a later stage can report a missed count at the setting that asked for
 * it.
 */
#include "generator/CatalogBudget.h"

#include "formats/NumberText.h"

#include <limits>

namespace kv::build {

std::optional<BuildError> CatalogBudget::load(const std::filesystem::path& sourceDir) {
    if (auto e = readSourceFile(sourceDir / "catalog.txt", "catalog.txt", m_file))
        return e;
    const std::map<std::string, long*> single = {
        {"items", &m_budget.items},
        {"index entries", &m_budget.entries},
        {"index headings", &m_budget.headings},
        {"pages", &m_budget.pages},
        {"short descriptions", &m_budget.shortDescriptions},
        {"sub-categories", &m_budget.subCategories},
        {"unread count", &m_budget.unread}};
    for (const auto& f : m_file.blocks.front().fields) {
        m_line[f.key] = f.line;
        if (f.key == "words") {
            auto parts = splitTrim(f.value, " ");
            std::vector<long> v;
            for (auto& p : parts)
                if (auto n = parseNumberIn<long>(p, 0, std::numeric_limits<long>::max()))
                    v.push_back(*n);
            if (v.size() != 3)
                return m_file.error(f.line, "words: give the three group sizes");
            m_budget.group1 = v[0];
            m_budget.group2 = v[1];
            m_budget.group3 = v[2];
            continue;
        }
        if (f.key == "page layout") {
            if (f.value != "spread" && f.value != "as given")
                return m_file.error(f.line, "page layout: expected \"spread\" or \"as given\"");
            m_budget.spreadPages = f.value == "spread";
            continue;
        }
        auto it = single.find(f.key);
        if (it == single.end())
            return m_file.error(f.line, "unknown setting \"" + f.key + "\"");
        auto n = parseNumberIn<long>(f.value, 0, 65535);
        if (!n)
            return m_file.error(f.line, f.key + ": expected a count from 0 to 65535");
        *it->second = *n;
    }
    if (m_budget.items == 0 || m_budget.pages == 0)
        return m_file.error(0, "items and pages must be given");
    return std::nullopt;
}

// A setting that catalog.txt does not have is reported against the file as a whole.
BuildError CatalogBudget::error(const std::string& key, const std::string& message) const {
    auto it = m_line.find(key);
    return m_file.error(it == m_line.end() ? 0 : it->second, message);
}

} // namespace kv::build
