/*
 * Keeps an order's lines with their notes and catalog indexes in three parallel vectors, next to
 * the set of items on order and a running sub-total in cents. Edits that change amounts test them
 * in 64 bits first, then update the vectors and the sub-total together, and finally tell the
 * observers and mark the order modified through its link. load() and reprice() work without
 * telling observers and leave the catalog indexes unset, so rebuildItemIndexes() has to follow
 * before anything asks by item. Lookups by item number work from the lines themselves and do not
 * depend on that step.
 */
#include "orders/Order.h"

#include "common/ByteReader.h"
#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "itemdb/TableHeader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace kv::orders {

namespace {

// Stands in m_itemIndexes for a line whose item is not in the catalog or has not been looked up
// yet.
constexpr uint16_t kNoItem = 0xFFFF;

// A missing text and an empty one count as the same, so clearing an already empty field does not
// mark the order modified.
bool sameText(const std::optional<std::string>& old, std::string_view text) {
    if (!old)
        return text.empty();
    return *old == text;
}

// Empty text is stored as no text, so has_value() can answer whether there is one, as
// infoForSave() asks.
std::optional<std::string> storedText(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

} // namespace

bool fitsAmount(int64_t cents) {
    return cents >= std::numeric_limits<int32_t>::min() &&
           cents <= std::numeric_limits<int32_t>::max();
}

// Writes 16 bytes, high byte first; out must have room for them. The item number gets three bytes,
// so 1606000 becomes 0x18 0x81 0x70 and higher bits would be lost.
void OrderLine::encode(uint8_t* out) const {
    out[0] = static_cast<uint8_t>(itemNumber >> 16);
    out[1] = static_cast<uint8_t>(itemNumber >> 8);
    out[2] = static_cast<uint8_t>(itemNumber);
    out[3] = lineFlags;
    auto put = [](uint8_t* p, int32_t v) {
        // Shifting the unsigned form gives the two's complement bytes of negative values: -1 is
        // written as four times 0xFF.
        uint32_t u = static_cast<uint32_t>(v);
        p[0] = static_cast<uint8_t>(u >> 24);
        p[1] = static_cast<uint8_t>(u >> 16);
        p[2] = static_cast<uint8_t>(u >> 8);
        p[3] = static_cast<uint8_t>(u);
    };
    put(out + 4, quantity);
    put(out + 8, delivery);
    put(out + 12, unitPrice);
}

// Reads the fields at the offsets encode() uses; the casts bring negative values back.
OrderLine OrderLine::decode(const uint8_t* in) {
    OrderLine line;
    line.itemNumber = common::loadU24(in);
    line.lineFlags = in[3];
    line.quantity = static_cast<int32_t>(common::loadU32(in + 4));
    line.delivery = static_cast<int32_t>(common::loadU32(in + 8));
    line.unitPrice = static_cast<int32_t>(common::loadU32(in + 12));
    return line;
}

std::string LineResult::message() const {
    switch (status) {
    case Status::Ok:
        return {};
    case Status::NoRoom:
        return kNoRoomMessage;
    case Status::TooLarge:
        return kTooLargeMessage;
    case Status::BadLine:
        return "There is no such line on the order.";
    }
    return {};
}

Order::Order() : Order(itemdb::tableHeader().itemCount) {}

// itemCount fixes the size of the on-order set for good. lookUp() refuses indexes beyond it, so a
// set sized for fewer items than the catalog holds is not written past its end.
Order::Order(uint32_t itemCount) : m_onOrder(itemCount) {
    m_info.setTaxMode(OrderInfo::PaysTax);
}

// Null and repeated observers are ignored, so an observer hears of a change once however often it
// was added.
void Order::addObserver(OrderObserver* observer) {
    if (observer &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Order::removeObserver(OrderObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

void Order::markModified() {
    if (m_link)
        m_link->setModified();
}

// Accepts kNoLine so that callers can pass the former current line without testing it.
void Order::tellLineChanged(uint16_t line) {
    if (line == kNoLine)
        return;
    for (auto* o : m_observers)
        o->lineChanged(line);
}

// The observers are walked in place here and in the other notifications, so a callback must not
// add or remove one.
void Order::tellSummary() {
    for (auto* o : m_observers)
        o->summaryChanged();
}

// Changes to many lines at once pass -1 in place of an item index.
void Order::tellResultRow(int32_t item) {
    for (auto* o : m_observers)
        o->resultRowChanged(item);
}

std::optional<itemdb::ItemIndex> Order::lookUp(itemdb::ItemNumber number) const {
    auto index = itemdb::findItem(number);
    if (index && *index < m_onOrder.size())
        return index;
    return std::nullopt;
}

std::optional<itemdb::ItemIndex> Order::lineItemIndex(uint16_t index) const {
    if (index >= m_itemIndexes.size() || m_itemIndexes[index] == kNoItem)
        return std::nullopt;
    return m_itemIndexes[index];
}

// Refuses before changing anything. load() sets the capacity to the exact line count, so an order
// loaded with 120 lines reports 170 when the next one is added, provided kMaxLines allows it.
bool Order::growTo(uint32_t needed) {
    if (needed > kMaxLines)
        return false;
    // The capacity the order reports grows in steps of 50; the storage itself
    // grows geometrically, so filling a large order stays linear.
    while (m_capacity < needed)
        m_capacity = std::min<uint32_t>(m_capacity + kLineGrowth, kMaxLines);
    if (m_lines.capacity() < needed) {
        // The three vectors get the same room because a line takes one entry in each.
        const size_t room = std::max<size_t>(needed, 2 * m_lines.capacity());
        m_lines.reserve(room);
        m_notes.reserve(room);
        m_itemIndexes.reserve(room);
    }
    return true;
}

LineResult Order::addLine(itemdb::ItemNumber number, int32_t quantity, int32_t unitPrice,
                          int32_t deliveryChoice, std::string_view note, uint8_t flags) {
    // Both the line's amount and the new sub-total must fit 32 bits. These tests and growTo() come
    // before the first change to the lines, so a refusal leaves them as they were.
    const int64_t extended = int64_t(quantity) * unitPrice;
    if (!fitsAmount(extended) || !fitsAmount(int64_t(m_subtotal) + extended))
        return {LineResult::Status::TooLarge};
    if (!growTo(uint32_t(m_lines.size()) + 1))
        return {LineResult::Status::NoRoom};

    OrderLine line;
    // Cut to the 24 bits that encode() can store, so the number in memory is the one a saved line
    // has.
    line.itemNumber = number & 0xFFFFFF;
    line.lineFlags = flags;
    line.quantity = quantity;
    line.delivery = deliveryChoice;
    line.unitPrice = unitPrice;
    m_lines.push_back(line);
    m_subtotal = static_cast<int32_t>(m_subtotal + extended);
    m_notes.push_back(storedText(note));
    auto item = lookUp(line.itemNumber);
    m_itemIndexes.push_back(item ? *item : kNoItem);
    if (item) {
        m_onOrder.insert(*item);
        tellResultRow(*item);
    }

    // The new line becomes the current one. The former one is told as well, since it has just lost
    // that state; its index still holds because the new line goes to the end.
    const uint16_t previous = m_currentLine;
    const uint16_t added = static_cast<uint16_t>(m_lines.size() - 1);
    m_currentLine = added;
    tellLineChanged(previous);
    for (auto* o : m_observers)
        o->lineInserted(added);
    tellSummary();
    markModified();
    return {};
}

void Order::deleteLine(uint16_t index) {
    if (index >= m_lines.size())
        return;
    // The amount and the item index are read before the erasing below, which moves later lines
    // into this place.
    m_subtotal = static_cast<int32_t>(m_subtotal - m_lines[index].extendedPrice());
    if (auto item = lineItemIndex(index)) {
        // Another line of the same item (from a merge of a foreign file) keeps it on order.
        bool still = false;
        for (size_t i = 0; i < m_itemIndexes.size() && !still; ++i)
            still = i != index && m_itemIndexes[i] == *item;
        if (!still)
            m_onOrder.erase(*item);
        tellResultRow(*item);
    }
    m_lines.erase(m_lines.begin() + index);
    m_notes.erase(m_notes.begin() + index);
    m_itemIndexes.erase(m_itemIndexes.begin() + index);
    // Later lines have moved down by one, so an old current index could now mean another line.
    m_currentLine = kNoLine;
    for (auto* o : m_observers)
        o->lineDeleted(index);
    tellSummary();
    markModified();
}

LineResult Order::setQuantityAndPrice(uint16_t index, int32_t quantity, int32_t cents) {
    if (index >= m_lines.size())
        return {LineResult::Status::BadLine};
    OrderLine& line = m_lines[index];
    if (quantity != line.quantity || cents != line.unitPrice) {
        const int64_t extended = int64_t(quantity) * cents;
        // The old amount is taken out before the new one goes in: with a sub-total of 1000,
        // changing 2 at 300 to 3 at 300 gives 1000 - 600 + 900 = 1300.
        const int64_t sum = int64_t(m_subtotal) - line.extendedPrice() + extended;
        if (!fitsAmount(extended) || !fitsAmount(sum))
            return {LineResult::Status::TooLarge};
        m_subtotal = static_cast<int32_t>(sum);
        line.quantity = quantity;
        line.unitPrice = cents;
        tellLineChanged(index);
        tellSummary();
    }
    // Reached even when both values were the same, whereas the observers hear only of a real
    // change.
    markModified();
    return {};
}

LineResult Order::setQuantity(uint16_t index, int32_t quantity) {
    // Tested here as well as in setQuantityAndPrice(), because the line's price is read before
    // that call.
    if (index >= m_lines.size())
        return {LineResult::Status::BadLine};
    return setQuantityAndPrice(index, quantity, m_lines[index].unitPrice);
}

LineResult Order::setUnitPrice(uint16_t index, int32_t cents) {
    if (index >= m_lines.size())
        return {LineResult::Status::BadLine};
    return setQuantityAndPrice(index, m_lines[index].quantity, cents);
}

void Order::setDelivery(uint16_t index, int32_t deliveryChoice) {
    if (index >= m_lines.size() || m_lines[index].delivery == deliveryChoice)
        return;
    m_lines[index].delivery = deliveryChoice;
    tellLineChanged(index);
    markModified();
}

void Order::setLineNote(uint16_t index, std::string_view text) {
    if (index >= m_lines.size() || sameText(m_notes[index], text))
        return;
    m_notes[index] = storedText(text);
    tellLineChanged(index);
    markModified();
}

void Order::setOrderText(OrderText which, std::string_view text) {
    // Either text can be changed without telling the observers; the order is just marked modified.
    auto& slot = which == OrderText::Description ? m_description : m_notesText;
    if (sameText(slot, text))
        return;
    slot = storedText(text);
    markModified();
}

const std::optional<std::string>& Order::orderText(OrderText which) const {
    return which == OrderText::Description ? m_description : m_notesText;
}

void Order::setCurrentLine(uint16_t index) {
    // An index past the end is treated as no current line rather than refused.
    if (index != kNoLine && index >= m_lines.size())
        index = kNoLine;
    const uint16_t old = m_currentLine;
    m_currentLine = index;
    // The former line is told even when it is selected again. The test below keeps it from being
    // told twice.
    tellLineChanged(old);
    if (index != kNoLine && index != old)
        tellLineChanged(index);
    if (auto item = index == kNoLine ? std::nullopt : lineItemIndex(index))
        tellResultRow(*item);
}

// The hint is tried first and updated on a hit, which spares callers that ask for the same line
// repeatedly a scan. A miss leaves it alone. The answer comes from m_itemIndexes, so after load()
// nothing is found until the indexes are rebuilt.
std::optional<uint16_t> Order::findLineOfItem(itemdb::ItemIndex item, uint16_t& hint) const {
    if (hint < m_itemIndexes.size() && m_itemIndexes[hint] == item)
        return hint;
    for (size_t i = 0; i < m_itemIndexes.size(); ++i) {
        if (m_itemIndexes[i] == item) {
            hint = static_cast<uint16_t>(i);
            return hint;
        }
    }
    return std::nullopt;
}

std::optional<uint16_t> Order::findLineOfNumber(itemdb::ItemNumber number, uint16_t& hint) const {
    if (hint < m_lines.size() && m_lines[hint].itemNumber == number)
        return hint;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].itemNumber == number) {
            hint = static_cast<uint16_t>(i);
            return hint;
        }
    }
    return std::nullopt;
}

std::optional<uint16_t> Order::findLineOfItem(itemdb::ItemIndex item) const {
    // kNoLine is no line's index, so the scan runs from the start and gives the first match.
    uint16_t hint = kNoLine;
    return findLineOfItem(item, hint);
}

std::optional<uint16_t> Order::findLineOfNumber(itemdb::ItemNumber number) const {
    uint16_t hint = kNoLine;
    return findLineOfNumber(number, hint);
}

int32_t Order::quantityOnOrder(itemdb::ItemIndex item) const {
    // The set answers for items that are not on order without a scan of the lines.
    if (!m_onOrder.contains(item))
        return 0;
    auto line = findLineOfItem(item);
    return line ? m_lines[*line].quantity : 0;
}

int32_t Order::taxAmount() const {
    if (m_info.taxMode() != OrderInfo::PaysTax)
        return 0;
    // In 64 bits: the two-part form stays exact for any stored rate and sub-total.
    const int64_t r = m_info.taxRate();
    const int64_t s = m_subtotal;
    // The rate counts in 1/100000 of the sub-total, and splitting the sub-total there keeps the
    // products small. A rate of 8250 on 1234567 gives high 12 and low 34567: 2852 after rounding,
    // plus 99000, makes 101852.
    int64_t low = s % 100000;
    int64_t high = s / 100000;
    if (low < 0) { // floor division, as the unsigned original behaves for the usual positive case
        // Keeps low from 0 to 99999, as the rounding expects: -150000 is first split into -1 and
        // -50000, then becomes -2 and 50000.
        low += 100000;
        high -= 1;
    }
    const int64_t tax = (r * low + 50000) / 100000 + r * high;
    // A result past 32 bits is held at the nearest limit instead of wrapping.
    if (tax > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (tax < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(tax);
}

void Order::setTax(uint8_t mode, int32_t rate) {
    if (m_info.taxMode() == mode && m_info.taxRate() == rate)
        return;
    m_info.setTaxMode(mode);
    m_info.setTaxRate(rate);
    markModified();
    tellSummary();
}

// Two lines worth 1200 cents at a rate of 8250 read "2 items. $12.00 (12.99 w/tax)". The bracket
// is left out when the tax rounds to zero.
std::string Order::summaryText() const {
    if (m_lines.empty())
        return "You have no items in your order.";
    std::string text = std::to_string(m_lines.size());
    text += m_lines.size() == 1 ? " item. $" : " items. $";
    text += common::formatMoney(m_subtotal);
    const int32_t tax = taxAmount();
    if (m_info.taxMode() == OrderInfo::PaysTax && m_info.taxRate() > 0 && tax != 0) {
        text += " (";
        text += common::formatMoney(int64_t(m_subtotal) + tax);
        text += " w/tax)";
    }
    return text;
}

void Order::infoChanged() {
    markModified();
    tellSummary();
}

// Closes the gaps of dropped lines in place: i reads, j writes and never passes i. The observers
// are not told and the on-order set is not updated; rebuildItemIndexes() does both.
std::vector<itemdb::ItemNumber> Order::reprice(PriceChanges* changes) {
    const int32_t oldSubtotal = m_subtotal;
    std::vector<itemdb::ItemNumber> dropped;
    dropped.reserve(8);
    std::vector<int32_t> oldPrices;
    oldPrices.reserve(m_lines.size());
    int64_t sum = 0;
    size_t j = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto item = lookUp(m_lines[i].itemNumber);
        if (!item) {
            dropped.push_back(m_lines[i].itemNumber);
            continue;
        }
        OrderLine line = m_lines[i];
        // Pushed for kept lines only, so oldPrices is numbered like the closed-up lines and not
        // like the original ones.
        oldPrices.push_back(line.unitPrice);
        const int32_t price = itemdb::linePrice(itemdb::priceItem(*item), line.quantity);
        // If the new price would take the line past 32 bits, the line keeps its old price.
        if (fitsAmount(int64_t(line.quantity) * price))
            line.unitPrice = price;
        sum += line.extendedPrice();
        m_lines[j] = line;
        // A string moved onto itself is left empty: move only across a gap.
        if (i != j)
            m_notes[j] = std::move(m_notes[i]);
        ++j;
    }
    m_lines.resize(j);
    m_notes.resize(j);
    // The old indexes belong to positions that may have shifted, so all are unset until the
    // rebuild.
    m_itemIndexes.assign(j, kNoItem);
    if (!fitsAmount(sum)) {
        // The current prices would take the sub-total past 32 bits: the
        // order keeps the prices it came with rather than a wrapped total.
        sum = 0;
        for (size_t k = 0; k < j; ++k) {
            m_lines[k].unitPrice = oldPrices[k];
            sum += m_lines[k].extendedPrice();
        }
    }
    // Even the old prices may not add up within 32 bits; the sub-total is then held at the
    // maximum.
    m_subtotal = fitsAmount(sum) ? static_cast<int32_t>(sum) : std::numeric_limits<int32_t>::max();
    if (m_currentLine != kNoLine && m_currentLine >= j)
        m_currentLine = kNoLine;
    if (changes) {
        changes->lines.clear();
        // Compared after a possible return to the old prices, in which case no line is listed. The
        // sub-totals can differ even then, because dropped lines no longer count.
        for (size_t k = 0; k < j; ++k)
            if (m_lines[k].unitPrice != oldPrices[k])
                changes->lines.push_back({m_lines[k].itemNumber, m_lines[k].quantity, oldPrices[k],
                                          m_lines[k].unitPrice});
        changes->oldSubtotal = oldSubtotal;
        changes->newSubtotal = m_subtotal;
    }
    return dropped;
}

bool Order::load(OrderContent content) {
    // The sum is checked before any member is touched, so refused content leaves the order as it
    // was.
    int64_t sum = 0;
    for (const OrderLine& line : content.lines)
        sum += line.extendedPrice();
    if (!fitsAmount(sum))
        return false;
    m_info = content.info;
    m_description = std::move(content.description);
    m_notesText = std::move(content.notes);
    m_bookmarkHeader = content.bookmarkHeader;
    m_usage = content.usage;
    m_lines = std::move(content.lines);
    m_notes = std::move(content.lineNotes);
    // The notes must run parallel to the lines even when the content brings fewer or more of them.
    // Empty notes become missing ones, the form storedText() gives.
    m_notes.resize(m_lines.size());
    for (auto& note : m_notes)
        if (note && note->empty())
            note.reset();
    // The on-order set still describes the former lines at this point; rebuildItemIndexes()
    // replaces it and tells the observers.
    m_itemIndexes.assign(m_lines.size(), kNoItem);
    m_capacity = static_cast<uint32_t>(m_lines.size());
    m_currentLine = kNoLine;
    m_subtotal = static_cast<int32_t>(sum);
    m_info.setSubtotal(m_subtotal);
    return true;
}

// Works on a copy. Edits keep m_subtotal up to date but not the sub-total inside m_info, so that
// figure, the line count and the text flags are filled in here.
OrderInfo Order::infoForSave() const {
    OrderInfo info = m_info;
    info.setTextsPresent(m_description.has_value(), m_notesText.has_value());
    info.setSubtotal(m_subtotal);
    info.setLineCount(static_cast<uint32_t>(m_lines.size()));
    return info;
}

void Order::rebuildItemIndexes() {
    // Cleared first, so that items of replaced or dropped lines do not stay on order.
    m_onOrder.clearAll();
    m_itemIndexes.resize(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto item = lookUp(m_lines[i].itemNumber);
        m_itemIndexes[i] = item ? *item : kNoItem;
        if (item)
            m_onOrder.insert(*item);
    }
    tellResultRow(-1);
    for (auto* o : m_observers)
        o->linesReset();
    tellSummary();
}

// An incoming line whose number is already there adds its quantity at the existing price, and that
// line keeps its delivery and flags. Others are appended whole. The first pass does the arithmetic
// on copies, the second repeats it on the order.
LineResult Order::mergeLines(std::span<const OrderLine> lines,
                             std::span<const std::optional<std::string>> notes) {
    // Plan the whole merge first so a refusal leaves the order untouched.
    struct Planned {
        int64_t quantity;
        int32_t unitPrice;
    };
    std::vector<Planned> planned;
    planned.reserve(m_lines.size() + lines.size());
    std::unordered_map<itemdb::ItemNumber, size_t> lineOf;
    // Runs backwards so that the first of several lines with one number stays in the map.
    // findLineOfNumber() picks the same line in the second pass, which keeps plan and result
    // alike.
    for (size_t i = m_lines.size(); i-- > 0;)
        lineOf[m_lines[i].itemNumber] = i;
    for (const auto& line : m_lines)
        planned.push_back({line.quantity, line.unitPrice});
    int64_t sum = m_subtotal;
    for (const auto& in : lines) {
        auto it = lineOf.find(in.itemNumber);
        if (it != lineOf.end()) {
            Planned& target = planned[it->second];
            target.quantity += in.quantity;
            // The quantity is tested before it is multiplied; within 32 bits, its product with a
            // 32-bit price cannot overflow 64.
            if (!fitsAmount(target.quantity) || !fitsAmount(target.quantity * target.unitPrice))
                return {LineResult::Status::TooLarge};
            sum += int64_t(target.unitPrice) * in.quantity;
        } else {
            if (!fitsAmount(in.extendedPrice()))
                return {LineResult::Status::TooLarge};
            sum += in.extendedPrice();
            // Position in planned is the index the line will have. Recording it lets a later entry
            // with the same number add up to this one.
            lineOf[in.itemNumber] = planned.size();
            planned.push_back({in.quantity, in.unitPrice});
        }
        if (!fitsAmount(sum))
            return {LineResult::Status::TooLarge};
    }
    // The size is compared before it is narrowed for growTo(). This is the last refusal; from here
    // on the order changes.
    if (planned.size() > kMaxLines || !growTo(uint32_t(planned.size())))
        return {LineResult::Status::NoRoom};

    uint16_t hint = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const OrderLine& in = lines[k];
        const std::optional<std::string>* note = k < notes.size() ? &notes[k] : nullptr;
        if (auto at = findLineOfNumber(in.itemNumber, hint)) {
            OrderLine& target = m_lines[*at];
            target.quantity += in.quantity;
            // A note already on the line wins; the incoming one fills in only where there is none.
            if (!m_notes[*at] && note && *note && !(*note)->empty())
                m_notes[*at] = **note;
            m_subtotal = static_cast<int32_t>(m_subtotal + int64_t(target.unitPrice) * in.quantity);
        } else {
            m_lines.push_back(in);
            m_notes.push_back(note && *note && !(*note)->empty() ? *note : std::nullopt);
            m_subtotal = static_cast<int32_t>(m_subtotal + in.extendedPrice());
            auto item = lookUp(in.itemNumber);
            m_itemIndexes.push_back(item ? *item : kNoItem);
            if (item)
                m_onOrder.insert(*item);
        }
    }
    // One reset replaces single notifications, as lines may have been both changed and appended.
    tellResultRow(-1);
    for (auto* o : m_observers)
        o->linesReset();
    tellSummary();
    markModified();
    return {};
}

// Reorders the given indexes, not the lines. The size of the code picks the key and a negative
// sign reverses the order; code 1 has no key of its own and sorts by line index.
void Order::sortLineIndexes(std::span<uint16_t> indexes, int sortCode) const {
    const int code = std::abs(sortCode);
    if (code < 1 || code > 7)
        return;
    const bool descending = sortCode < 0;
    const size_t n = m_lines.size();
    auto valid = [n](uint16_t i) { return i < n; };
    // The keys use the indexes unchecked, so one index outside the lines leaves the whole span as
    // it was.
    if (!std::all_of(indexes.begin(), indexes.end(), valid))
        return;

    // Keys that need the item record are read once per line.
    std::vector<itemdb::ItemRecord> records;
    if (code == 3 || code == 5) {
        records.resize(n);
        for (uint16_t i : indexes)
            if (auto item = lineItemIndex(i))
                records[i] = itemdb::readItemRecord(*item);
    }
    auto keyLess = [&](uint16_t a, uint16_t b) -> int {
        const OrderLine& la = m_lines[a];
        const OrderLine& lb = m_lines[b];
        auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        switch (code) {
        case 2: {
            // 0x10000 lies above any 16-bit index, so lines without a catalog item come after all
            // others, or before them when descending.
            const uint32_t ia = m_itemIndexes[a] == kNoItem ? 0x10000u : m_itemIndexes[a];
            const uint32_t ib = m_itemIndexes[b] == kNoItem ? 0x10000u : m_itemIndexes[b];
            return cmp(ia, ib);
        }
        case 3:
            for (int part = 0; part < itemdb::kDescriptionLines; ++part) {
                // Description lines are compared in turn and the first difference decides.
                // strcmp() goes by bytes, so capitals come before small letters.
                int c = std::strcmp(records[a].description[part], records[b].description[part]);
                if (c != 0)
                    return c < 0 ? -1 : 1;
            }
            return 0;
        case 4:
            return cmp(la.quantity, lb.quantity);
        case 5:
            // Package sizes compare by magnitude, so -12 and 12 count as equal.
            return cmp(std::abs(int32_t(records[a].packageSize)),
                       std::abs(int32_t(records[b].packageSize)));
        case 6:
            return cmp(la.unitPrice, lb.unitPrice);
        case 7:
            return cmp(la.extendedPrice(), lb.extendedPrice());
        default:
            return 0;
        }
    };
    std::sort(indexes.begin(), indexes.end(), [&](uint16_t a, uint16_t b) {
        int c = keyLess(a, b);
        if (c == 0)
            c = a < b ? -1 : (a > b ? 1 : 0);
        return descending ? c > 0 : c < 0;
    });
}

} // namespace kv::orders
