#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::orders {

// The order's 504-byte information block, held in memory exactly as the
// order file stores it (the same in every file version). Integers are
// big-endian; a text field of width n takes n + 1 bytes: the text, then zero
// bytes to the field's end.
//
//   offset size field
//   0      4    tax rate, thousandths of a per cent (5.5 % is 5500)
//   4      4    sub-total in cents (copy written on save)
//   8      4    line count (copy written on save)
//   12     1    tax mode: 0 not required to pay tax, 1 pays tax at the rate
//   13     1    description text present
//   14     1    notes text present
//   15     36   ship-to school (35)         51  36 teacher's name (35)
//   87     36   ship-to street 1 (35)       123 36 street 2 (35)
//   159    36   ship-to street 3 (35)       195 18 city (17)
//   213    3    ship-to state (2)           216 11 zip (10)
//   227    4    phone area code (3)         231 16 phone number (15)
//   247    18   purchase order number (17)
//   265    36   bill-to school or district  301/337/373 36 street 1..3 (35)
//   409    18   bill-to city (17)           427 3 state (2)   430 11 zip (10)
//   441    4x5  card number, four groups of 4
//   461    3    card expiration month (2)   464 3 expiration year (2)
//   467    1    card type: 0 none, 1 Master Card, 2 Visa
//   468    36   name exactly as on the card (35)
class OrderInfo {
public:
    static constexpr size_t kBytes = 504;

    enum class Field {
        ShipSchool,
        ShipTeacher,
        ShipStreet1,
        ShipStreet2,
        ShipStreet3,
        ShipCity,
        ShipState,
        ShipZip,
        ShipAreaCode,
        ShipPhone,
        PoNumber,
        BillSchool,
        BillStreet1,
        BillStreet2,
        BillStreet3,
        BillCity,
        BillState,
        BillZip,
        Card1,
        Card2,
        Card3,
        Card4,
        CardMonth,
        CardYear,
        CardName,
    };
    static constexpr int kFieldCount = static_cast<int>(Field::CardName) + 1;

    struct FieldSpec {
        uint16_t offset;
        uint16_t width; // longest text; the field takes width + 1 bytes
    };
    static FieldSpec spec(Field field);

    enum CardType : uint8_t { NoCard = 0, MasterCard = 1, Visa = 2 };
    enum TaxMode : uint8_t { TaxExempt = 0, PaysTax = 1 };

    OrderInfo();

    // The field's text up to its first zero byte.
    std::string text(Field field) const;
    // Cuts the text to the field's width; when it differs from the stored
    // text, clears the field and writes it. True when it changed.
    bool setText(Field field, std::string_view text);

    int32_t taxRate() const;
    void setTaxRate(int32_t rate);
    uint8_t taxMode() const { return m_bytes[12]; }
    void setTaxMode(uint8_t mode) { m_bytes[12] = mode; }
    int32_t subtotal() const;
    void setSubtotal(int32_t cents);
    uint32_t lineCount() const;
    void setLineCount(uint32_t count);
    bool descriptionPresent() const { return m_bytes[13] != 0; }
    bool notesPresent() const { return m_bytes[14] != 0; }
    void setTextsPresent(bool description, bool notes);
    uint8_t cardType() const { return m_bytes[467]; }
    void setCardType(uint8_t type) { m_bytes[467] = type; }
    // Whether any part of a card number is filled in (whatever the card
    // type): such a block is kept owner-only on disk.
    bool holdsCardNumber() const;

    const std::array<uint8_t, kBytes>& bytes() const { return m_bytes; }
    void setBytes(const uint8_t* block504);

    bool operator==(const OrderInfo&) const = default;

private:
    std::array<uint8_t, kBytes> m_bytes{};
};

// The text as a number scaled by 10^decimals: leading characters of code 32
// or less are skipped, then one optional "-"; digits with at most one "."
// (when decimals > 0) and at most `decimals` digits after it; nothing else.
// Fails without a digit, on any other character, and outside [minimum, maximum].
// parseFixed("5.5", 3, 0, 20000) == 5500.
std::optional<int32_t> parseFixed(std::string_view text, int decimals, int32_t minimum,
                                  int32_t maximum);

} // namespace kv::orders
