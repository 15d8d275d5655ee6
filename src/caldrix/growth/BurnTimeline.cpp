// Ashvale - caldrix fire-growth engine
#include "growth/BurnTimeline.h"

#include <algorithm>
#include <cmath>

namespace caldrix::growth {

BurnTimeline::BurnTimeline(std::vector<unsigned char> burning, double ignitionMinute, double endMinute)
    : m_burning(std::move(burning)), m_ignition(ignitionMinute), m_end(endMinute) {
    const int count = HourCount();
    m_cumulative.assign(count + 1, 0.0);
    for (int h = 0; h < count; ++h) {
        m_cumulative[h + 1] = m_cumulative[h] + (m_burning[h] ? 60.0 : 0.0);
    }
    m_nextBurning.assign(count + 1, -1);
    for (int h = count - 1; h >= 0; --h) {
        m_nextBurning[h] = m_burning[h] ? h : m_nextBurning[h + 1];
    }
    m_burningAtIgnition = BurningBefore(m_ignition);
}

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

double BurnTimeline::BurningBefore(double minute) const {
    if (minute <= 0.0) {
        return 0.0;
    }
    const int count = HourCount();
    const int hour = static_cast<int>(std::floor(minute / 60.0));
    if (hour >= count) {
        return m_cumulative[count];
    }
    return m_cumulative[hour] + (m_burning[hour] ? minute - 60.0 * hour : 0.0);
}

double BurnTimeline::BurningMinutesSinceIgnition(double minute) const {
    return std::max(0.0, BurningBefore(minute) - m_burningAtIgnition);
}

}  // namespace caldrix::growth
