// Ashvale - caldrix fire-growth engine
#include "growth/BurnTimeline.h"

#include <algorithm>
#include <cmath>

namespace caldrix::growth {

// Turns hourly burning flags into a running total of burning minutes and a next-burning-hour
// table, so lookups need no scan.
BurnTimeline::BurnTimeline(std::vector<unsigned char> burning, double ignitionMinute, double endMinute)
    : m_burning(std::move(burning)), m_ignition(ignitionMinute), m_end(endMinute) {
    const int count = HourCount();
    m_cumulative.assign(count + 1, 0.0);
    for (int h = 0; h < count; ++h) {
        m_cumulative[h + 1] = m_cumulative[h] + (m_burning[h] ? 60.0 : 0.0);
    }
    m_nextBurning.assign(count + 1, -1);
    for (int h = count - 1; h >= 0; --h) {
        // Filled backwards from the -1 sentinel: flags 1, 0, 1 give 0, 2, 2, -1.
        m_nextBurning[h] = m_burning[h] ? h : m_nextBurning[h + 1];
    }
    m_burningAtIgnition = BurningBefore(m_ignition);
}

// Returns minutes, or kNever when no burning hour remains; negative hours count as hour 0.
double BurnTimeline::NextBurningStart(int hour) const {
    if (hour < 0) {
        hour = 0;
    }
    if (hour >= HourCount()) {
        return kNever;
    }
    const int next = m_nextBurning[hour];
    return next < 0 ? kNever : 60.0 * next;
}

}  // namespace caldrix::growth
