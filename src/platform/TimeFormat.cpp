// Ashvale - platform layer
#include "platform/TimeFormat.h"

#include <cstdio>

namespace ashvale {

namespace {
// Turns times into text for logs and gives the current year. Calendar fields come from
// localtime_r, which fills the caller's struct rather than shared storage; its tm_mon runs from 0
// to 11 and indexes this table directly.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

std::string FormatLogTime(std::time_t t) {
    std::tm tm {};
    localtime_r(&t, &tm);
    char buffer[64];
    // Month names are spelled out here so that the user's locale never changes them.
    std::snprintf(buffer, sizeof buffer, "%02d-%s-%02d %02d:%02d:%02d", tm.tm_mday, kMonths[tm.tm_mon],
                  tm.tm_year % 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

// Negative times show as zero. 90061 seconds give 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute
// and 1 second: "1:01:01:01".
std::string FormatElapsed(long long seconds) {
    if (seconds < 0) seconds = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld:%02lld", seconds / 86400, (seconds / 3600) % 24,
                  (seconds / 60) % 60, seconds % 60);
    return buffer;
}

int CurrentYear() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

}  // namespace ashvale
