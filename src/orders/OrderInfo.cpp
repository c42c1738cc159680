/*
 * Gives typed access to a 504-byte block that stays in its stored form, so loading it is a plain
 * copy. Texts are found through a table of offsets and widths, numbers through big-endian loads
 * and stores at fixed offsets. parseFixed stands apart and turns typed text into a scaled integer
 * without floating point.
 */
#include "orders/OrderInfo.h"

#include "common/ByteReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kv::orders {

namespace {

// Indexed by the value of Field, so the rows must keep the order of the enum. The gap after {464,
// 2} is the card type at 467, which is no text.
constexpr OrderInfo::FieldSpec kSpecs[OrderInfo::kFieldCount] = {
    {15, 35},  {51, 35},  {87, 35},  {123, 35}, {159, 35}, {195, 17}, {213, 2},
    {216, 10}, {227, 3},  {231, 15}, {247, 17}, {265, 35}, {301, 35}, {337, 35},
    {373, 35}, {409, 17}, {427, 2},  {430, 10}, {441, 4},  {446, 4},  {451, 4},
    {456, 4},  {461, 2},  {464, 2},  {468, 35},
};

void storeU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

} // namespace

OrderInfo::FieldSpec OrderInfo::spec(Field field) {
    return kSpecs[static_cast<int>(field)];
}

OrderInfo::OrderInfo() = default;

std::string OrderInfo::text(Field field) const {
    const FieldSpec s = spec(field);
    const uint8_t* begin = m_bytes.data() + s.offset;
    // A loaded field may lack its zero; never read past the field.
    const uint8_t* end = std::find(begin, begin + s.width + 1, uint8_t{0});
    return std::string(begin, end);
}

bool OrderInfo::holdsCardNumber() const {
    for (Field part : {Field::Card1, Field::Card2, Field::Card3, Field::Card4})
        if (!text(part).empty())
            return true;
    return false;
}

bool OrderInfo::setText(Field field, std::string_view value) {
    const FieldSpec s = spec(field);
    if (value.size() > s.width)
        value = value.substr(0, s.width);
    // A zero inside the text would end it early on the next read.
    value = value.substr(0, std::min(value.size(), value.find('\0')));
    // An equal text leaves the block untouched, including any bytes a loaded field holds behind
    // its zero.
    if (value == std::string_view(text(field)))
        return false;
    uint8_t* p = m_bytes.data() + s.offset;
    // Clears width + 1 bytes and then copies at most width, so the final zero survives: "ABC" for
    // a state is stored as "AB" and a zero.
    std::memset(p, 0, s.width + 1u);
    std::memcpy(p, value.data(), value.size());
    return true;
}

int32_t OrderInfo::taxRate() const {
    return static_cast<int32_t>(common::loadU32(&m_bytes[0]));
}
void OrderInfo::setTaxRate(int32_t rate) {
    storeU32(&m_bytes[0], static_cast<uint32_t>(rate));
}
int32_t OrderInfo::subtotal() const {
    return static_cast<int32_t>(common::loadU32(&m_bytes[4]));
}
void OrderInfo::setSubtotal(int32_t cents) {
    storeU32(&m_bytes[4], static_cast<uint32_t>(cents));
}
uint32_t OrderInfo::lineCount() const {
    return common::loadU32(&m_bytes[8]);
}
void OrderInfo::setLineCount(uint32_t count) {
    storeU32(&m_bytes[8], count);
}

void OrderInfo::setTextsPresent(bool description, bool notes) {
    m_bytes[13] = description ? 1 : 0;
    m_bytes[14] = notes ? 1 : 0;
}

void OrderInfo::setBytes(const uint8_t* block) {
    std::memcpy(m_bytes.data(), block, kBytes);
}

std::optional<int32_t> parseFixed(std::string_view text, int decimals, int32_t minimum,
                                  int32_t maximum) {
    size_t pos = 0;
    // The cast matters where char is signed: bytes from 128 up would be negative and skipped as
    // blanks.
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= 32)
        ++pos;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    int64_t value = 0;
    int digits = 0;
    int afterPoint = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            // Surplus decimals fail instead of being rounded, even zeros: "5.5000" is refused for
            // 3 decimals.
            if (point && ++afterPoint > decimals)
                return std::nullopt;
            ++digits;
            value = value * 10 + (c - '0');
            // Far beyond any 32-bit bound: stop before 64 bits could wrap.
            if (value > int64_t(std::numeric_limits<int32_t>::max()) * 10)
                return std::nullopt;
        } else if (c == '.' && decimals > 0 && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses "", "-" and "."; "5." and ".5" pass.
    if (digits == 0)
        return std::nullopt;
    // Supplies the decimals not typed: "5.5" with 3 decimals arrives as 55 with one digit after
    // the point and becomes 550, then 5500.
    for (int i = afterPoint; i < decimals; ++i) {
        value *= 10;
        if (value > int64_t(std::numeric_limits<int32_t>::max()) * 10)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Tested in 64 bits and after the sign is applied, so the cast below cannot change the value.
    if (value < minimum || value > maximum)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace kv::orders
