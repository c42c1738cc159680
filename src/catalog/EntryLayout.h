#pragma once

#include "catalog/CatalogEntry.h"
#include "catalog/CatalogNode.h"
#include "catalog/LayoutElement.h"
#include "catalog/StyleRenderer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace kv::catalog {

class EntryBookmarks;
class ItemStatusProvider;
class PictureSource;

// Turns one catalog entry into positioned elements that can be drawn,
// hit-tested and split into pages. Coordinates: x 0 is the layout's left
// edge, y 0 the top of the entry, in device pixels (32-bit, so very long
// entries neither get cut nor overflow).
//
// The layout keeps pointers into the entry, the node and their texts: both
// must outlive it or the next layoutEntry. The renderer, picture source,
// provider and bookmarks are borrowed and may be null (no picture, every
// item as if off the order, no bookmarks).
class EntryLayout {
public:
    // Bottom limit meaning "lay out everything".
    static constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max() / 4;
    // firstTopBelow when no element starts below.
    static constexpr int32_t kNoTopBelow = std::numeric_limits<int32_t>::max();

    struct Parts {
        StyleRenderer* renderer = nullptr;
        PictureSource* pictures = nullptr;
        ItemStatusProvider* provider = nullptr;
        EntryBookmarks* bookmarks = nullptr;
        bool print = false;
    };

    explicit EntryLayout(Parts parts);
    EntryLayout(const EntryLayout&) = delete;
    EntryLayout& operator=(const EntryLayout&) = delete;

    // Binds renderer and picture source to a device for a layout or paint.
    void attach(TextDevice& device);
    void detach();

    // Rebuilds the elements for the given width; without an entry the
    // layout is empty with height 0.
    void layoutEntry(const CatalogEntry* entry, const CatalogNode& node, int32_t width);
    int32_t height() const { return m_height; }
    const ElementList& elements() const { return m_elements; }
    ElementList& elements() { return m_elements; }
    bool print() const { return m_parts.print; }

    // Draws every top-level element that intersects rect, in list order.
    void paintRect(const Rect& rect);

    struct Hit {
        LayoutElement* element = nullptr;
        Point offset; // relative to the element's left and top
    };
    std::optional<Hit> hitTest(Point point) const;

    // Largest top-level bottom that is <= y, or -1.
    int32_t lastBottomAtOrAbove(int32_t y) const;
    // Smallest top-level top that is > y, or kNoTopBelow.
    int32_t firstTopBelow(int32_t y) const;

    // Asks for a repaint of every item line whose quantity on order changed.
    void refreshAll();
    // Where refreshAll's repaints go (the entry display).
    void setRepaint(std::function<void(const Rect&)> repaint) { m_repaint = std::move(repaint); }

    // The layout's building blocks, open for the printout and for tests.
    // Lays out one line from pos up to right limit, appending "Text" runs;
    // returns the text left over and moves pos.y below the line.
    std::string_view layoutLine(ElementList& out, Point& pos, int32_t right, std::string_view text);
    // Lines until the text is used up or pos.y reaches bottom.
    std::string_view layoutParagraphs(ElementList& out, Point& pos, int32_t right, int32_t bottom,
                                      std::string_view text);
    // The current style and link target used by the two above.
    void setStyle(int style) {
        m_style = style;
        m_link.reset();
    }
    int style() const { return m_style; }

private:
    void applyCode(std::string_view text, size_t& i);
    int32_t textBlock(ElementList& out, int style, Point at, int32_t right, std::string_view text);
    void layoutTitleAndBookmarks(const CatalogEntry& entry, const CatalogNode& node, Point& pos,
                                 int32_t width);
    bool placeItems(const CatalogEntry& entry, Point& pos, int32_t right, int32_t bottom);
    bool placeLinks(const CatalogNode& node, Point& pos, int32_t right, int32_t bottom);
    int32_t priceColumn();

    Parts m_parts;
    ElementList m_elements;
    int32_t m_height = 0;
    int m_style = 0;
    std::optional<std::string_view> m_link;
    std::function<void(const Rect&)> m_repaint;
};

} // namespace kv::catalog
