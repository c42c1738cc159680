#pragma once

#include "bookmarks/BookmarkCollection.h"
#include "common/ItemSet.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/OnOrder.h"
#include "orders/OrderInfo.h"
#include "usage/UsageCounters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::orders {

// "No line": the value of currentLine when nothing is current.
inline constexpr uint16_t kNoLine = 65535;
// The line count is a 16-bit number in the file.
inline constexpr uint32_t kMaxLines = 65535;
// The arrays grow in steps of this many lines.
inline constexpr uint32_t kLineGrowth = 50;

namespace lineflag {
inline constexpr uint8_t HasNote = 0x01;         // recomputed by prepareForSave
inline constexpr uint8_t FromRecommended = 0x02; // printed as "J" on the order form
} // namespace lineflag

// The delivery choice of a line; any other value is a coded date.
namespace delivery {
inline constexpr int32_t None = 0;
inline constexpr int32_t ShipImmediately = -1;
inline constexpr int32_t HoldUntilNotice = -2;
} // namespace delivery

// One order line. Its file form is 16 big-endian bytes:
//   0-2   item number (3 bytes)
//   3     line flags (lineflag::)
//   4-7   quantity, signed, in ordering units (packages for packaged items)
//   8-11  delivery, signed (delivery:: or a coded date)
//   12-15 unit price, signed cents per ordering unit
struct OrderLine {
    static constexpr size_t kBytes = 16;

    itemdb::ItemNumber itemNumber = 0;
    uint8_t lineFlags = 0;
    int32_t quantity = 0;
    int32_t delivery = 0;
    int32_t unitPrice = 0;

    bool hasNoteFlag() const { return (lineFlags & lineflag::HasNote) != 0; }
    // quantity x unitPrice, in 64 bits so it never wraps.
    int64_t extendedPrice() const { return int64_t(quantity) * unitPrice; }

    void encode(uint8_t* out16) const;
    static OrderLine decode(const uint8_t* in16);

    bool operator==(const OrderLine&) const = default;
};

// An order as a file holds it: what a reader hands to Order::load.
struct OrderContent {
    OrderInfo info;
    std::optional<std::string> description;
    std::optional<std::string> notes;
    std::array<uint8_t, bookmarks::BookmarkBlockHeader::kSize> bookmarkHeader{};
    usage::UsageCounters usage;
    std::vector<OrderLine> lines;
    std::vector<std::optional<std::string>> lineNotes; // one for each line
};

// A line whose unit price re-pricing changed (quantity unchanged).
struct PriceChange {
    itemdb::ItemNumber itemNumber = 0;
    int32_t quantity = 0;
    int32_t oldUnitPrice = 0;
    int32_t newUnitPrice = 0;
    // New extended price less the old one.
    int64_t difference() const { return int64_t(quantity) * (int64_t(newUnitPrice) - oldUnitPrice); }
    bool operator==(const PriceChange&) const = default;
};

// What a re-pricing moved: the lines whose price changed, in order, and the
// sub-total before (every line the order came with, dropped ones included)
// and after.
struct PriceChanges {
    std::vector<PriceChange> lines;
    int32_t oldSubtotal = 0;
    int32_t newSubtotal = 0;
};

// How the views learn of changes. Every hook has an empty default so a view
// overrides only what it shows. Line positions are the order's stored order.
class OrderObserver {
public:
    virtual ~OrderObserver() = default;
    // A row's content or highlight changed.
    virtual void lineChanged(uint16_t /*line*/) {}
    virtual void lineInserted(uint16_t /*line*/) {}
    virtual void lineDeleted(uint16_t /*line*/) {}
    // Many lines changed at once (load, merge, reprice): redraw everything.
    virtual void linesReset() {}
    // The summary line must be rebuilt (Order::summaryText gives the text).
    virtual void summaryChanged() {}
    // The search results row of an item must be redrawn; -1 means all rows.
    virtual void resultRowChanged(int32_t /*itemIndex*/) {}
};

// Through this the order marks its document modified.
class ModifiedLink {
public:
    virtual ~ModifiedLink() = default;
    virtual void setModified() = 0;
};

// Which of the order's two free texts.
enum class OrderText { Description, Notes };

// Outcome of an operation that can refuse a line.
struct LineResult {
    enum class Status { Ok, NoRoom, TooLarge, BadLine };
    Status status = Status::Ok;

    explicit operator bool() const { return status == Status::Ok; }
    // The text to show for a refusal (empty for Ok).
    std::string message() const;
};

inline constexpr const char* kNoRoomMessage =
    "Sorry, there is no more room to add additional items to this order.";
// Shown instead of letting a line's extended price or the sub-total wrap.
inline constexpr const char* kTooLargeMessage =
    "Sorry, this quantity and price would make the order's total larger than "
    "$21,474,836.47, which this program cannot handle. Please use a smaller quantity.";

// The one open order: lines, sub-total, tax, information block, texts,
// usage counters and the saved bookmark header. Every change goes through
// these operations, which keep the sub-total and the on-order set in step,
// tell the observers and mark the document modified.
//
// Money is int32 cents. The sub-total is kept equal to the sum of the lines'
// extended prices; operations refuse (LineResult::TooLarge) a change that
// would take an extended price or the sub-total outside 32 bits.
class Order : public itemdb::OnOrderQuery {
public:
    // onOrder is sized by the item count of the table header.
    Order();
    // For tests and tools that size the on-order set themselves.
    explicit Order(uint32_t itemCount);

    Order(const Order&) = delete;
    Order& operator=(const Order&) = delete;

    // Not owned; may be null.
    void setModifiedLink(ModifiedLink* link) { m_link = link; }
    // Not owned; the observer must be removed before it is destroyed.
    void addObserver(OrderObserver* observer);
    void removeObserver(OrderObserver* observer);

    // --- lines --------------------------------------------------------------
    uint16_t lineCount() const { return static_cast<uint16_t>(m_lines.size()); }
    // Capacity as the order counts it: grows in steps of 50.
    uint32_t capacity() const { return m_capacity; }
    const OrderLine& line(uint16_t index) const { return m_lines[index]; }
    std::span<const OrderLine> lines() const { return m_lines; }
    // The note of a line, or none.
    const std::optional<std::string>& lineNote(uint16_t index) const { return m_notes[index]; }
    // The item index of a line, or none when its number is not in the catalog.
    std::optional<itemdb::ItemIndex> lineItemIndex(uint16_t index) const;

    // Appends a line. The caller makes sure the item is not already on the
    // order. Fails with NoRoom past 65535 lines and TooLarge when the amounts
    // would not fit 32 bits; nothing changes then.
    LineResult addLine(itemdb::ItemNumber number, int32_t quantity, int32_t unitPrice,
                       int32_t deliveryChoice, std::string_view note, uint8_t flags);
    // Out-of-range lines are ignored.
    void deleteLine(uint16_t index);
    // Both refuse TooLarge (and change nothing) when the line or the sub-total
    // would leave 32 bits; otherwise mark modified even when nothing changed.
    LineResult setQuantity(uint16_t index, int32_t quantity);
    LineResult setUnitPrice(uint16_t index, int32_t cents);
    // Both at once, checked once: a new quantity at its new (discount) price
    // may fit where the new quantity at the old price would not.
    LineResult setQuantityAndPrice(uint16_t index, int32_t quantity, int32_t cents);
    // Not part of the sub-total; marks modified when the value changed.
    void setDelivery(uint16_t index, int32_t deliveryChoice);

    // Equal text (or none replaced by empty) changes nothing; an empty text
    // is stored as none.
    void setLineNote(uint16_t index, std::string_view text);
    void setOrderText(OrderText which, std::string_view text);
    const std::optional<std::string>& orderText(OrderText which) const;

    uint16_t currentLine() const { return m_currentLine; }
    void setCurrentLine(uint16_t index); // kNoLine for none

    // The hint is tried first and receives the line found.
    std::optional<uint16_t> findLineOfItem(itemdb::ItemIndex item, uint16_t& hint) const;
    std::optional<uint16_t> findLineOfNumber(itemdb::ItemNumber number, uint16_t& hint) const;
    std::optional<uint16_t> findLineOfItem(itemdb::ItemIndex item) const;
    std::optional<uint16_t> findLineOfNumber(itemdb::ItemNumber number) const;
    int32_t quantityOnOrder(itemdb::ItemIndex item) const override;

    const common::ItemSet& onOrder() const { return m_onOrder; }

    // --- totals -------------------------------------------------------------
    int32_t subtotal() const { return m_subtotal; }
    // 0 unless the tax mode is 1; else subtotal x rate / 100000 rounded half up.
    int32_t taxAmount() const;
    int64_t total() const { return int64_t(m_subtotal) + taxAmount(); }
    void setTax(uint8_t mode, int32_t rate);
    // "You have no items in your order." or "3 items. $1,234.50 (1,302.40 w/tax)".
    std::string summaryText() const;

    // --- information block, usage, bookmark header -------------------------
    OrderInfo& info() { return m_info; }
    const OrderInfo& info() const { return m_info; }
    // Call after changing info() directly: marks modified and refreshes the summary.
    void infoChanged();
    usage::UsageCounters& usage() { return m_usage; }
    const usage::UsageCounters& usage() const { return m_usage; }
    // The bookmark header the order was loaded with (zeros for a new order).
    using BookmarkHeaderBytes = std::array<uint8_t, bookmarks::BookmarkBlockHeader::kSize>;
    BookmarkHeaderBytes& bookmarkHeader() { return m_bookmarkHeader; }
    const BookmarkHeaderBytes& bookmarkHeader() const { return m_bookmarkHeader; }
    int32_t defaultDelivery() const { return m_defaultDelivery; }
    void setDefaultDelivery(int32_t choice) { m_defaultDelivery = choice; }

    // --- file and merge support ------------------------------------------
    // Re-prices every line to the current catalog and drops the lines whose
    // items left it; returns the dropped item numbers. A line whose new
    // extended price would not fit 32 bits keeps its old price, and every
    // line does when the new sub-total would not. Run rebuildItemIndexes
    // afterwards.
    // `changes`, when given, receives the lines whose price moved.
    std::vector<itemdb::ItemNumber> reprice(PriceChanges* changes = nullptr);
    void rebuildItemIndexes();
    // Takes a new, empty order's whole content from a file; the sub-total is
    // the sum of the lines (the stored one is only a copy). False, with the
    // order left empty, when that sum does not fit 32 bits. Tells no view
    // and marks nothing modified; rebuildItemIndexes comes afterwards.
    bool load(OrderContent content);
    // The information block as a file stores it: the text-present flags,
    // the sub-total and the line count filled in.
    OrderInfo infoForSave() const;
    // Adds quantities to lines of the same item (at their price, keeping
    // their delivery; the incoming note only where there was none) and
    // appends the others as they came. All or nothing: refuses NoRoom past
    // 65535 lines and TooLarge past 32-bit amounts. notes may be shorter
    // than lines (missing ones are none).
    LineResult mergeLines(std::span<const OrderLine> lines,
                          std::span<const std::optional<std::string>> notes);

    // Sorts line positions for display. Codes: 1 stored order, 2 item index,
    // 3 description parts, 4 quantity, 5 package size (absolute), 6 unit
    // price, 7 extended price; negative reverses (tie-break included); ties
    // by line position; other codes leave the list unchanged.
    void sortLineIndexes(std::span<uint16_t> indexes, int sortCode) const;

private:
    void markModified();
    void tellLineChanged(uint16_t line);
    void tellSummary();
    void tellResultRow(int32_t item);
    bool growTo(uint32_t needed);
    std::optional<itemdb::ItemIndex> lookUp(itemdb::ItemNumber number) const;

    ModifiedLink* m_link = nullptr;
    std::vector<OrderObserver*> m_observers;

    std::vector<OrderLine> m_lines;
    std::vector<std::optional<std::string>> m_notes;
    std::vector<uint16_t> m_itemIndexes; // kNoItem when not in the catalog
    uint32_t m_capacity = 0;
    uint16_t m_currentLine = kNoLine;
    common::ItemSet m_onOrder;
    int32_t m_subtotal = 0;
    std::optional<std::string> m_description;
    std::optional<std::string> m_notesText;
    usage::UsageCounters m_usage;
    OrderInfo m_info;
    BookmarkHeaderBytes m_bookmarkHeader{};
    int32_t m_defaultDelivery = 0;
};

// Whether quantity x price fits a 32-bit amount.
bool fitsAmount(int64_t cents);

} // namespace kv::orders
