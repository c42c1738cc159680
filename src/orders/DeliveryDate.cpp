/*
 * Converts calendar dates to and from the second counts that order lines keep, and decides which
 * years a delivery may fall in. encodeDate and decodeDate share one day numbering and the same
 * month lengths, so they must change together. deliveryYears works out its answer afresh on each
 * call: a range fixed by setDeliveryYears wins, then the setting, then today's date.
 */
#include "orders/DeliveryDate.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kv::orders {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2047;
constexpr int32_t kSecondsPerDay = 86400;
constexpr std::array<int, 12> kDaysBefore{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Enough for 1980 to 2047, where the one century year, 2000, is a leap year.
bool leap(int year) {
    return year % 4 == 0;
}

std::optional<YearRange>& fixedYears() {
    static std::optional<YearRange> years;
    return years;
}

} // namespace

int daysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    return kMonthDays[static_cast<size_t>(month - 1)] + (month == 2 && leap(year) ? 1 : 0);
}

int32_t encodeDate(int year, int month, int day) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return 0;
    // (year - 1977) / 4 counts the leap days of earlier years: 0 for 1980, 1 for 1981. So 1 March
    // 1980 gives 59 + 1 + 1 = 61. The last day of 2047 is 24837, whose seconds still fit int32_t.
    int64_t d = 365LL * (year - kFirstYear) + (year - 1977) / 4 +
                kDaysBefore[static_cast<size_t>(month - 1)] + day +
                (leap(year) && month > 2 ? 1 : 0);
    return static_cast<int32_t>(d * kSecondsPerDay);
}

std::optional<platform::Date> decodeDate(int32_t value) {
    int32_t d = value / kSecondsPerDay;
    if (d < 1)
        return std::nullopt;
    platform::Date date{kFirstYear, 1, 0};
    // Day 366 stays in 1980 as 31 December; 367 becomes day 1 of 1981.
    while (d > (leap(date.year) ? 366 : 365)) {
        d -= leap(date.year) ? 366 : 365;
        ++date.year;
    }
    while (d > daysInMonth(date.year, date.month)) {
        d -= daysInMonth(date.year, date.month);
        ++date.month;
    }
    date.day = d;
    return date;
}

namespace {

// "FIRST-LAST", e.g. "2026-2027"; nothing when the text is not of that form.
std::optional<YearRange> parseYearRange(const std::string& text) {
    int first = 0;
    int last = 0;
    char tail = 0;
    // The final %c matches only when text follows the second year; the count is then 3 and the
    // setting is refused.
    if (std::sscanf(text.c_str(), " %d - %d %c", &first, &last, &tail) != 2 || last < first)
        return std::nullopt;
    return YearRange{first, last};
}

} // namespace

YearRange deliveryYears() {
    if (fixedYears())
        return *fixedYears();
    if (auto set = parseYearRange(platform::host().iniValue("Orders", "DeliveryYears"))) {
        set->first = std::clamp(set->first, kFirstYear, kLastYear);
        set->last = std::clamp(set->last, set->first, kLastYear);
        return *set;
    }
    int year = platform::host().today().year;
    return {year, year + 1};
}

void setDeliveryYears(std::optional<YearRange> years) {
    if (years) {
        years->first = std::clamp(years->first, kFirstYear, kLastYear);
        // A last year below the first is raised to it: 2030 to 2025 becomes 2030 to 2030.
        years->last = std::clamp(years->last, years->first, kLastYear);
    }
    fixedYears() = years;
}

} // namespace kv::orders
