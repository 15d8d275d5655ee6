// Ashvale - platform layer
#pragma once

#include <ctime>
#include <string>

namespace ashvale {

/// Local time as the logs write it: "%d-%b-%y %H:%M:%S" with English month names, e.g.
/// "18-Dec-26 14:05:09".
std::string FormatLogTime(std::time_t t);
/// An elapsed time in whole seconds as "%D:%H:%M:%S": days, then two-digit hours, minutes and
/// seconds, e.g. "0:01:02:03".
std::string FormatElapsed(long long seconds);
/// The current calendar year of the local clock.
int CurrentYear();

}  // namespace ashvale
