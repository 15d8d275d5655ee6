// Ashvale - caldrix fire-growth engine
#include "caldrix/CivilTime.h"

#include <cstdio>

namespace caldrix {

// Day counting after H. Hinnant's days_from_civil / civil_from_days (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March so that the leap day falls at the end: 2024-02-29 belongs to
    // year 2023 here.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Integer division truncates toward zero, so negative years are shifted first: -1 gives era
    // -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: March counts as month 0 and February as 11, so 1 April gives 155 / 5 =
    // 31.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CivilTime CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing. On the last day of an era, 146096, this gives
    // 145999 / 365 = 399; without the final term it would reach 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilTime out;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Undoes the March start: 9 is December, 10 is January, whose year is then raised by one.
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
    return out;
}

std::int64_t SecondsSinceEpoch(const CivilTime& time) {
    return DaysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 + time.minute * 60 +
           time.second;
}

CivilTime CivilFromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // The remainder is negative before 1970: -1 becomes 86399 on day -1, which is 1969-12-31
    // 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilTime out = CivilFromDays(days);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DayOfYear(int year, int month, int day) {
    // Counts from 1, so 31 December is 365, or 366 in a leap year.
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

namespace {

bool ValidDate(int year, int month, int day) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kLengths.
    if (month < 1 || month > 12 || day < 1) return false;
    const int length = kLengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= length;
}

}  // namespace

// Accepts one fixed layout, without fraction or zone. The length is tested first, which keeps the
// indexing that follows inside the text.
std::optional<CivilTime> ParseIsoTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length, int& value) {
        value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            // Digits only, so a sign or blank within a field is refused.
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    CivilTime t;
    if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) || !number(11, 2, t.hour) ||
        !number(14, 2, t.minute) || !number(17, 2, t.second)) {
        return std::nullopt;
    }
    // Hour 24 and second 60 are refused.
    if (!ValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

std::string FormatIsoTime(const CivilTime& time) {
    char buffer[48];
    // Widths are minimums: year 12024 gives 20 characters, which ParseIsoTime does not accept
    // back.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return buffer;
}

}  // namespace caldrix
