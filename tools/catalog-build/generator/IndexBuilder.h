#pragma once

#include "generator/CatalogBudget.h"
#include "generator/FamilyExpander.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kv::build {

struct HeadingData {
    std::set<itemdb::ItemIndex> items;
    std::map<std::string, std::set<itemdb::ItemIndex>> subs;
    size_t total() const {
        size_t n = items.size();
        for (const auto& [text, s] : subs)
            n += s.size();
        return n;
    }
};

// The subject index: the entries the families' "index:" fields name, the
// headings and sub-entries of index.txt, then trimmed to the counts of
// catalog.txt (the entries with the most items stay).
class IndexBuilder {
public:
    void addItemEntries(const ExpandedItems& items);
    std::optional<BuildError> load(const std::filesystem::path& sourceDir,
                                   const ExpandedItems& items);
    std::optional<BuildError> trim(const CatalogBudget& budget);

    const std::map<std::string, HeadingData>& headings() const { return m_headings; }
    const SourceFile& file() const { return m_file; }

private:
    void add(const std::string& heading, const std::string& sub, itemdb::ItemIndex item);

    SourceFile m_file;
    std::map<std::string, HeadingData> m_headings;
};

} // namespace kv::build
