// Ashvale - caldrix fire-growth engine
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace caldrix {

/// A proleptic Gregorian date and time of day, local standard time, whole seconds.
struct CivilTime {
    int year = 1970;
    int month = 1;   ///< 1-12
    int day = 1;     ///< 1-31
    int hour = 0;    ///< 0-23
    int minute = 0;
    int second = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

/// Days since 1970-01-01 of a date (negative before).
std::int64_t DaysFromCivil(int year, int month, int day);

/// The date of a day number of DaysFromCivil; hour, minute and second are 0.
CivilTime CivilFromDays(std::int64_t days);

/// Seconds since 1970-01-01T00:00:00 (of the same local standard time).
std::int64_t SecondsSinceEpoch(const CivilTime& time);

/// The time of SecondsSinceEpoch.
CivilTime CivilFromSeconds(std::int64_t seconds);

/// True for a leap year of the Gregorian calendar.
bool IsLeapYear(int year);

/// Day of year, 1-366.
int DayOfYear(int year, int month, int day);

/// Parses "YYYY-MM-DDTHH:MM:SS" (exactly that form; a valid date and time). Nothing otherwise.
std::optional<CivilTime> ParseIsoTime(std::string_view text);

/// "YYYY-MM-DDTHH:MM:SS".
std::string FormatIsoTime(const CivilTime& time);

}  // namespace caldrix
