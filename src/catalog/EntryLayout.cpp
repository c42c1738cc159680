/*
 * Places a catalog entry's title, bookmark tags, icons, picture, text, item lines and links as
 * rectangles in one list, then paints and hit-tests from that list. layoutEntry rebuilds the list
 * from the top down while a running point marks the next free position; the text methods hand back
 * whatever they could not place, so text can start beside the picture and continue below it. The
 * current style and link are members that carry over from line to line. Elements point into the
 * entry and node given to layoutEntry, so both must outlive the list.
 */
#include "catalog/EntryLayout.h"

#include "catalog/EntryBookmarks.h"
#include "catalog/ItemStatusProvider.h"
#include "catalog/PictureSource.h"
#include "catalog/TextStyles.h"

#include <algorithm>

namespace kv::catalog {

namespace {

// The cast keeps bytes from 128 up positive where char is signed; otherwise the style code would
// not compare equal and high letters would fall below 32.
uint8_t at(std::string_view t, size_t i) {
    return static_cast<uint8_t>(t[i]);
}

// Blanks separate words. Control bytes other than 0 and 10 should not occur
// in entry text; they are passed over like blanks so they cannot stall a line.
bool isBlank(uint8_t c) {
    return c < 32 ? (c != 0 && c != 10) : c == 32;
}
// Bytes 0 and 10 and the style code are neither blank nor word bytes, so both scans in layoutLine
// stop at them.
bool isWordByte(uint8_t c) {
    return c > 32 && c != kStyleCode;
}

} // namespace

EntryLayout::EntryLayout(Parts parts) : m_parts(parts) {}

// Both parts get the same device, because layoutEntry combines text widths from the one with
// picture sizes from the other.
void EntryLayout::attach(TextDevice& device) {
    if (m_parts.renderer)
        m_parts.renderer->attach(device);
    if (m_parts.pictures)
        m_parts.pictures->attach(&device);
}

void EntryLayout::detach() {
    if (m_parts.renderer)
        m_parts.renderer->detach();
    if (m_parts.pictures)
        m_parts.pictures->attach(nullptr);
}

// A style code at text[i] (0x80): selects style n - 1 for n in 1..64 and
// skips both bytes, else selects style 63 and leaves n to be shown. The link
// styles take the bytes up to '~' as their target.
void EntryLayout::applyCode(std::string_view text, size_t& i) {
    ++i;
    if (i < text.size() && at(text, i) >= 1 && at(text, i) <= kStyleCount) {
        // Codes count from 1 and styles from 0, so the bytes 0x80, 3 select style 2.
        m_style = at(text, i) - 1;
        ++i;
    } else {
        m_style = style::Fallback;
    }
    if (isLinkStyle(m_style)) {
        size_t end = text.find('~', i);
        // Without a closing '~' the whole rest of the text becomes the target and nothing is left
        // to show.
        if (end == std::string_view::npos)
            end = text.size();
        m_link = text.substr(i, end - i);
        i = end < text.size() ? end + 1 : end;
    } else {
        m_link.reset();
    }
}

std::string_view EntryLayout::layoutLine(ElementList& out, Point& pos, int32_t right,
                                         std::string_view text) {
    StyleRenderer& r = *m_parts.renderer;
    const size_t n = text.size();
    size_t i = 0;
    int32_t x = pos.x;
    int32_t maxAscent = 0;
    ElementList line;

    // Adds a run in the current style and link, so it has to be called before a later code changes
    // them. It moves x on and keeps the largest ascent for the baseline step.
    auto emit = [&](size_t from, size_t to, int32_t width) {
        auto run = std::make_unique<LayoutElement>();
        run->kind = ElementKind::Text;
        run->style = m_style;
        run->text = text.substr(from, to - from);
        run->linkTarget = m_link;
        run->rect = {x, pos.y, x + width, pos.y + r.lineHeight(m_style)};
        x += width;
        maxAscent = std::max(maxAscent, r.ascent(m_style));
        line.push_back(std::move(run));
    };
    // Drops carriage returns and applies codes. Blanks are dropped too only after a wrap, so that
    // the next line does not begin with them; codes met there take effect for that next line.
    auto skipCodes = [&](bool blanksToo) {
        while (i < n) {
            uint8_t c = at(text, i);
            if (c == 13 || (blanksToo && isBlank(c)))
                ++i;
            else if (c == kStyleCode)
                applyCode(text, i);
            else
                break;
        }
    };

    for (;;) {
        skipCodes(false);
        if (i >= n || at(text, i) == 0 || at(text, i) == 10)
            break;

        // The longest run of blanks and whole words that fits.
        size_t fitEnd = i;
        int32_t fitWidth = 0;
        bool tooWide = false;
        size_t wordStart = i, wordEnd = i;
        // Each try measures everything from i to the end of the next word, including the blanks
        // between, so fitWidth is the width of the whole run up to fitEnd and not a sum of word
        // widths.
        for (size_t j = i;;) {
            size_t k = j;
            while (k < n && isBlank(at(text, k)))
                ++k;
            size_t w = k;
            while (w < n && isWordByte(at(text, w)))
                ++w;
            // No word follows: the text ends here, or a code, a line feed or a 0 comes next.
            if (w == k) {
                // Blanks before a style code belong to this line's text: they
                // part the words on either side of the code.
                const bool midLine = !line.empty() || j > i;
                if (k > j && k < n && at(text, k) == kStyleCode && midLine) {
                    int32_t width = r.measure(m_style, text.substr(i, k - i));
                    if (width <= right - x) {
                        fitEnd = k;
                        fitWidth = width;
                    }
                }
                break;
            }
            int32_t width = r.measure(m_style, text.substr(i, w - i));
            if (width > right - x) {
                tooWide = true;
                wordStart = k;
                wordEnd = w;
                break;
            }
            fitEnd = w;
            fitWidth = width;
            j = w;
        }

        if (fitEnd > i) {
            emit(i, fitEnd, fitWidth);
            i = fitEnd;
        } else if (!tooWide) {
            // Only blanks before the end, a code or a line feed.
            while (i < n && isBlank(at(text, i)))
                ++i;
            // Nothing was placed, so the loop starts again to deal with whatever ended the blanks.
            continue;
        } else if (line.empty()) {
            // Leading blanks and the first word do not fit together. The blanks are dropped and
            // this line ends without a run, so that the word gets the full width of the next line.
            if (isBlank(at(text, i))) {
                while (i < n && isBlank(at(text, i)))
                    ++i;
                break;
            }
            // A word wider than the line: as many bytes as fit, at least one.
            size_t cut = wordStart + 1;
            // The first byte is taken even when it is too wide, or the same text would come back
            // forever. With 30 pixels free and 8 per byte, widths 8, 16 and 24 fit and 32 does
            // not, so three bytes are placed.
            int32_t width = r.measure(m_style, text.substr(wordStart, 1));
            for (size_t e = cut + 1; e <= wordEnd; ++e) {
                int32_t w = r.measure(m_style, text.substr(wordStart, e - wordStart));
                if (w > right - x)
                    break;
                cut = e;
                width = w;
            }
            emit(wordStart, cut, width);
            i = cut;
        }
        if (tooWide) {
            skipCodes(true);
            break;
        }
    }

    if (i < n && at(text, i) == 10)
        ++i;
    // A 0 ends the text wherever it stands: returning an empty rest stops layoutParagraphs, even
    // if bytes follow.
    if (i < n && at(text, i) == 0)
        i = n;
    // A line without runs still counts as 8 pixels high, so with the gap of 2 an empty line moves
    // pos.y from 100 to 110.
    int32_t bottom = pos.y + 8;
    for (auto& run : line) {
        // With ascents of 12 and 9 on one line, the smaller run moves down by 3 and both stand on
        // the same baseline.
        int32_t shift = maxAscent - r.ascent(run->style);
        run->rect = run->rect.moved(0, shift);
        bottom = std::max(bottom, run->rect.bottom);
        out.push_back(std::move(run));
    }
    pos.y = bottom + 2;
    return text.substr(i);
}

// Places lines until the text is used up or pos.y reaches bottom. The limit is tested between
// lines only, so the last line may reach past it. An empty result means that all the text was
// placed, whatever pos.y is.
std::string_view EntryLayout::layoutParagraphs(ElementList& out, Point& pos, int32_t right,
                                               int32_t bottom, std::string_view text) {
    if (pos.y >= bottom)
        return text;
    while (!text.empty()) {
        text = layoutLine(out, pos, right, text);
        if (pos.y >= bottom)
            return text;
    }
    return text;
}

// Lays out text in a style from a point with no bottom limit; returns the
// bottom of its last line (its start y less 2 when there is no line).
int32_t EntryLayout::textBlock(ElementList& out, int style, Point at, int32_t right,
                               std::string_view text) {
    setStyle(style);
    layoutParagraphs(out, at, right, kNoLimit, text);
    // layoutLine leaves y 2 pixels below the line's bottom. The point is a copy, so the caller's
    // position does not move.
    return at.y - 2;
}

// Puts the title at the top and the bookmark tags in rows under it, then leaves pos 10 pixels
// below the lowest of them. Without bookmarks that is 10 below the title.
void EntryLayout::layoutTitleAndBookmarks(const CatalogEntry& entry, const CatalogNode& node,
                                          Point& pos, int32_t width) {
    (void)entry;
    setStyle(style::Title);
    pos = {0, 0};
    layoutParagraphs(m_elements, pos, width - 5, kNoLimit, node.title);

    std::vector<BookmarkMark> marks;
    // Only a screen layout makes the entry the watched one; printing must not change which entry
    // is watched.
    if (m_parts.bookmarks)
        marks = m_parts.bookmarks->bookmarksOnEntry(node.position, !m_parts.print);
    int32_t rowY = pos.y;
    int32_t rowBottom = pos.y;
    int32_t x = 0;
    for (auto& mark : marks) {
        // Tags take 180 pixels each, of which 170 are drawn. At width 600 three fit in a row,
        // since a fourth would end at 720, past 595.
        if (x + 180 > width - 5) {
            x = 0;
            rowY = rowBottom + 10;
        }
        auto tag = std::make_unique<LayoutElement>();
        tag->kind = ElementKind::Bkmk;
        // The mark is moved from here on, so the name and note below are read from tag->mark.
        tag->mark = std::move(mark);
        int32_t left = x + 5, right = x + 175;
        int32_t textBottom =
            textBlock(tag->children, style::BookmarkSet,
                      {left + (m_parts.print ? 5 : 45), rowY + 5}, right - 10, tag->mark.setName);
        if (!tag->mark.note.empty())
            textBottom = textBlock(tag->children, style::BookmarkNote, {left + 5, textBottom + 5},
                                   right - 5, tag->mark.note);
        // A tag is at least 60 pixels high and grows with its text; rowBottom follows the tallest
        // so that the next row clears it.
        int32_t bottom = std::max(rowY + 60, textBottom + 5);
        tag->rect = {left, rowY, right, bottom};
        rowBottom = std::max(rowBottom, bottom);
        m_elements.push_back(std::move(tag));
        x += 180;
    }
    pos = {0, rowBottom + 10};
}

// Measures sample texts so that the column has one width for all items. The order status texts
// count on screen only, as print leaves them out.
int32_t EntryLayout::priceColumn() {
    StyleRenderer& r = *m_parts.renderer;
    int32_t p = r.measure(style::Price, "$999,999,999.99");
    if (!m_parts.print)
        for (std::string_view s : {"No current order", "Click to order", "9,999,999 on order"})
            p = std::max(p, r.measure(style::OrderStatus, s));
    return p;
}

// Returns true when all item lines end at or above bottom, or when there are none. On false some
// elements may already be in the list and pos may have moved, so the caller has to restore both.
bool EntryLayout::placeItems(const CatalogEntry& entry, Point& pos, int32_t right, int32_t bottom) {
    if (entry.itemLines.empty())
        return true;
    StyleRenderer& r = *m_parts.renderer;
    const int32_t a = right - pos.x;
    const int32_t p = priceColumn();
    // At the least width accepted, p + 150, the item text still has 81 pixels on screen and 125 in
    // print: it starts at p + 15 and ends 54 or 10 pixels before the right edge.
    if (a < p + 150)
        return false;
    if (!m_parts.print) {
        setStyle(style::Heading);
        if (!layoutParagraphs(m_elements, pos, right, bottom,
                              "Click on an item below to add it to your order:")
                 .empty())
            return false;
    }
    for (const EntryItemLine& line : entry.itemLines) {
        auto item = std::make_unique<LayoutElement>();
        item->kind = ElementKind::Item;
        item->itemLine = &line;
        if (line.kind == EntryItemLine::GroupHeading) {
            int32_t textBottom = textBlock(item->children, style::GroupHeading,
                                           {pos.x + 10, pos.y + 10}, pos.x + a - 10, line.text);
            item->rect = {pos.x + 5, pos.y + 5, pos.x + a - 5, textBottom + 5};
            pos.y = textBottom + 4;
        } else {
            if (m_parts.provider)
                item->status = m_parts.provider->describe(line);
            else
                item->status.price = ItemStatus::NotInDatabase;
            int32_t minBottom = pos.y + 10;
            // Only a price of 0 or more reserves height for the price and, on screen, for the
            // order status under it.
            if (item->status.price >= 0) {
                minBottom = pos.y + r.lineHeight(style::Price) + 10;
                if (!m_parts.print)
                    minBottom += r.lineHeight(style::OrderStatus);
            }
            if (!m_parts.print)
                minBottom = std::max(minBottom, pos.y + 28);
            int32_t textRight = pos.x + a - 10 - (m_parts.print ? 0 : 44);
            int32_t textX = pos.x + p + 15;
            int32_t textBottom = textBlock(item->children, style::ItemText, {textX, pos.y + 5},
                                           textRight, line.text);
            if (!item->status.packageText.empty())
                textBottom = textBlock(item->children, style::PackageText, {textX, textBottom + 2},
                                       textRight, item->status.packageText);
            if (!item->status.message.empty())
                textBottom = textBlock(item->children, style::ItemMessage, {textX, textBottom + 2},
                                       textRight, item->status.message);
            // The price column and the texts stand side by side, so the taller of the two sets the
            // height.
            int32_t lineBottom = std::max(textBottom, minBottom);
            item->rect = {pos.x + 5, pos.y, pos.x + a - 5, lineBottom + 5};
            // The next item starts one pixel above this rectangle's bottom, so the two share an
            // edge: with lineBottom 200 this one ends at 205 and the next begins at 204.
            pos.y = lineBottom + 4;
        }
        m_elements.push_back(std::move(item));
        // Tested after the item was added, so the item that crosses the limit is in the list when
        // false is returned.
        if (pos.y > bottom)
            return false;
    }
    pos.y += 3;
    return pos.y <= bottom;
}

// Works under the same terms as placeItems: true when everything fits or there is nothing to
// place, and on false the caller undoes the partial result.
bool EntryLayout::placeLinks(const CatalogNode& node, Point& pos, int32_t right, int32_t bottom) {
    if (node.refs.empty())
        return true;
    const int32_t a = right - pos.x;
    if (a < 130)
        return false;
    if (!m_parts.print) {
        setStyle(style::Heading);
        if (!layoutParagraphs(m_elements, pos, right, bottom, "Click on an item below:").empty())
            return false;
    }
    for (const NodeRef& ref : node.refs) {
        auto link = std::make_unique<LayoutElement>();
        link->kind = ElementKind::Link;
        link->ref = &ref;
        int32_t textBottom =
            textBlock(link->children, style::ChildLink, {pos.x + 10, pos.y}, pos.x + a, ref.title);
        link->rect = {pos.x + 10, pos.y, pos.x + a, textBottom};
        pos.y = textBottom + 2;
        m_elements.push_back(std::move(link));
        if (pos.y > bottom)
            return false;
    }
    pos.y += 3;
    return pos.y <= bottom;
}

// Rebuilds the whole layout. Without an entry or a renderer it stays empty with height 0. The
// order in which elements are added matters later, because painting goes through the list forwards
// and hitTest takes the first match.
void EntryLayout::layoutEntry(const CatalogEntry* entry, const CatalogNode& node, int32_t width) {
    m_elements.clear();
    m_height = 0;
    if (!entry || !m_parts.renderer)
        return;
    StyleRenderer& r = *m_parts.renderer;
    Point pos;
    layoutTitleAndBookmarks(*entry, node, pos, width);

    // Icons in rows of as many 40-pixel columns as fit.
    const int32_t columns = std::max<int32_t>(1, (width - 32) / 40 + 1);
    const int32_t y0 = pos.y;
    const int32_t iconCount = static_cast<int32_t>(entry->icons.size());
    for (int32_t i = 0; i < iconCount; ++i) {
        auto icon = std::make_unique<LayoutElement>();
        icon->kind = ElementKind::Icon;
        icon->number = entry->icons[static_cast<size_t>(i)];
        // At width 200 there are five columns, so icon 7 goes to column 2 of row 1, at x 85 and y0
        // + 40.
        int32_t x = (i % columns) * 40 + 5, y = y0 + (i / columns) * 40;
        icon->rect = {x, y, x + 32, y + 32};
        m_elements.push_back(std::move(icon));
    }
    // The row count is rounded up: seven icons in five columns take two rows, and no icons take
    // none.
    const int32_t top = y0 + (iconCount + columns - 1) / columns * 40;

    int32_t w = 0, h = 0;
    if (entry->hasPicture() && m_parts.pictures) {
        if (auto size = m_parts.pictures->loadPicture(entry->pictureNumber)) {
            w = size->width;
            h = size->height;
            auto graf = std::make_unique<LayoutElement>();
            graf->kind = ElementKind::Graf;
            graf->number = entry->pictureNumber;
            graf->rect = {0, top, w, top + h};
            for (const PictureHotspot& spot : entry->hotspots) {
                auto thumb = std::make_unique<LayoutElement>();
                thumb->kind = ElementKind::Thmb;
                // Hotspots are relative to the picture, which stands at x 0, so they need only the
                // vertical move.
                thumb->rect = Rect{spot.left, spot.top, spot.right, spot.bottom}.moved(0, top);
                size_t index = static_cast<size_t>(spot.targetIndex);
                // The index comes from the entry's data; one outside the target list gives a
                // hotspot without a target.
                thumb->target = spot.targetIndex >= 0 && index < entry->targets.size()
                                    ? entry->targets[index]
                                    : kNoEntry;
                graf->children.push_back(std::move(thumb));
            }
            m_elements.push_back(std::move(graf));
            for (const PictureCaption& c : m_parts.pictures->captions()) {
                auto capt = std::make_unique<LayoutElement>();
                capt->kind = ElementKind::Capt;
                capt->caption = c.text;
                int32_t cw = r.measure(style::Caption, c.text) + 4;
                int32_t ch = r.lineHeight(style::Caption) + 2;
                // The caption's point is its centre: one 50 pixels wide at x 100 spans 75 to 125.
                int32_t left = c.x - cw / 2, ctop = top + c.y - ch / 2;
                capt->rect = {left, ctop, left + cw, ctop + ch};
                m_elements.push_back(std::move(capt));
            }
        }
    }

    setStyle(style::Body);
    std::string_view text = entry->text;
    bool itemsPlaced = false, linksPlaced = false;
    // Text goes beside the picture only if more than 100 pixels remain there after the gap of 8.
    // For a picture 300 wide that takes a width of at least 409.
    if (w == 0) {
        pos = {0, top};
    } else if (w + 108 >= width) {
        pos = {0, top + h + 8};
    } else {
        pos = {w + 8, top};
        int32_t partial = iconCount % columns;
        // If the last icon row is short enough, the text starts beside it, one row higher. With
        // two icons and a picture 200 wide, 144 is within 208; the icons end at x 77 and the text
        // begins at 208.
        if (partial != 0 && partial * 72 <= w + 8)
            pos.y = top - 40;
        const int32_t besideBottom = top + h + 8;
        text = layoutParagraphs(m_elements, pos, width, besideBottom, text);
        // Items are tried beside the picture only when all the text fitted there, and links only
        // after the items, so the reading order stays text, items, links.
        if (text.empty() && w + 158 < width) {
            size_t mark = m_elements.size();
            Point saved = pos;
            itemsPlaced = placeItems(*entry, pos, width, besideBottom);
            if (!itemsPlaced) {
                // Takes back the elements of the failed try; finalPass places them again below the
                // picture.
                m_elements.resize(mark);
                pos = saved;
            } else {
                mark = m_elements.size();
                saved = pos;
                linksPlaced = placeLinks(node, pos, width, besideBottom);
                if (!linksPlaced) {
                    m_elements.resize(mark);
                    pos = saved;
                }
            }
        }
        // The last line beside the picture may reach below it, so the lower of the two bottoms
        // counts.
        pos = {0, std::max(pos.y, besideBottom)};
    }
    // The text left over below the picture goes on in the style and link it
    // had reached beside it.
    layoutParagraphs(m_elements, pos, width, kNoLimit, text);

    // Places what did not go beside the picture. With no bottom limit only too small a width can
    // fail here, and then the whole group is left out instead of being shown in part.
    auto finalPass = [&](bool placed, auto place) {
        if (placed)
            return;
        size_t mark = m_elements.size();
        Point saved = pos;
        if (!place()) {
            m_elements.resize(mark);
            pos = saved;
        }
    };
    finalPass(itemsPlaced, [&] { return placeItems(*entry, pos, width, kNoLimit); });
    finalPass(linksPlaced, [&] { return placeLinks(node, pos, width, kNoLimit); });

    m_height = pos.y;
    // Finish: icons load their images.
    for (auto& e : m_elements)
        if (e->kind == ElementKind::Icon)
            e->iconLoaded = r.device() && r.device()->hasIcon(e->number);
}

void EntryLayout::paintRect(const Rect& rect) {
    if (!m_parts.renderer)
        return;
    DrawContext context{m_parts.print, m_parts.provider, m_parts.pictures};
    // Captions come after their picture in the list and are therefore drawn over it.
    for (auto& e : m_elements)
        if (e->rect.intersects(rect))
            m_parts.renderer->drawElement(*e, context);
}

// Finds the first element containing the point and narrows it to a link run in an item or a
// hotspot in a picture; children use the same coordinates as their parents. Plain text ends the
// search with no hit. The offset returned is relative to the narrowed element, and its pointer
// holds only until the next layoutEntry.
std::optional<EntryLayout::Hit> EntryLayout::hitTest(Point point) const {
    for (const auto& e : m_elements) {
        if (!e->rect.contains(point))
            continue;
        LayoutElement* hit = e.get();
        if (e->kind == ElementKind::Item) {
            for (const auto& run : e->children)
                if (run->kind == ElementKind::Text && run->linkTarget &&
                    run->rect.contains(point)) {
                    hit = run.get();
                    break;
                }
        } else if (e->kind == ElementKind::Graf) {
            for (const auto& spot : e->children)
                if (spot->kind == ElementKind::Thmb && spot->rect.contains(point)) {
                    hit = spot.get();
                    break;
                }
        } else if (e->kind == ElementKind::Text && !e->linkTarget) {
            return std::nullopt;
        }
        return Hit{hit, {point.x - hit->rect.left, point.y - hit->rect.top}};
    }
    return std::nullopt;
}

// Elements are not sorted by position, so all are looked at. With bottoms at 40, 90 and 130, y 100
// gives 90; the result is -1 when none qualifies.
int32_t EntryLayout::lastBottomAtOrAbove(int32_t y) const {
    int32_t best = -1;
    for (const auto& e : m_elements)
        if (e->rect.bottom <= y)
            best = std::max(best, e->rect.bottom);
    return best;
}

// The test is strict: an element starting exactly at y does not count. kNoTopBelow means that
// nothing starts lower.
int32_t EntryLayout::firstTopBelow(int32_t y) const {
    int32_t best = kNoTopBelow;
    for (const auto& e : m_elements)
        if (e->rect.top > y)
            best = std::min(best, e->rect.top);
    return best;
}

// Asks for a repaint of just those items whose quantity on order differs from the one last drawn.
// No new layout is needed, since placeItems already reserved room for the order status of priced
// items.
void EntryLayout::refreshAll() {
    if (!m_parts.provider)
        return;
    for (auto& e : m_elements) {
        if (e->kind != ElementKind::Item || e->status.itemIndex < 0)
            continue;
        if (m_parts.provider->quantityOnOrder(e->status) != e->status.quantityDrawn && m_repaint)
            m_repaint(e->rect);
    }
}

} // namespace kv::catalog
