#pragma once

#include "platform/Host.h"

#include <cstdint>
#include <optional>

namespace kv::orders {

// A delivery date as order lines keep it: 86400 x d, where d counts
// 1 January 1980 as day 1. Years 1980 to 2047 (every fourth year, from
// 1980, is a leap year); anything else, or a day the month lacks, codes as 0.
int32_t encodeDate(int year, int month, int day);
// The date of a coded value; nothing for values below one day (0 and the
// delivery choices -1 and -2 are not dates).
std::optional<platform::Date> decodeDate(int32_t value);
// Days in the month, February having 29 in years divisible by 4.
int daysInMonth(int year, int month);

// The years the delivery date dialog accepts.
struct YearRange {
    int first = 0;
    int last = 0;
    bool operator==(const YearRange&) const = default;
};
// By default this year and next, from the host's local date, so the range
// moves on with the calendar. Key DeliveryYears of section [Orders] in
// Kestrava.INI ("2027-2028") fixes other years; setDeliveryYears overrides both.
YearRange deliveryYears();
// Fixes the range (clamped to the years a date can code); nothing goes back
// to the setting or the default.
void setDeliveryYears(std::optional<YearRange> years);

} // namespace kv::orders
