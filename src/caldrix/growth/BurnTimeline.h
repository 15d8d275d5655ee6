// Ashvale - caldrix fire-growth engine
#pragma once

#include <limits>
#include <vector>

namespace caldrix::growth {

/// The hours in which a fire may spread, on the scenario's timeline: minutes from midnight at the
/// start of the scenario's first day, hour h covering [60 h, 60 h + 60). Outside burning hours the
/// front stands still. Immutable once built; shared by the threads that read it.
class BurnTimeline {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    /// burning[h] says whether hour h is a burning hour; the fire is lit at `ignitionMinute` and
    /// stops at `endMinute` (exclusive of anything later).
    BurnTimeline(std::vector<unsigned char> burning, double ignitionMinute, double endMinute);

    int HourCount() const { return static_cast<int>(m_burning.size()); }
    bool IsBurning(int hour) const { return hour >= 0 && hour < HourCount() && m_burning[hour] != 0; }
    double IgnitionMinute() const { return m_ignition; }
    double EndMinute() const { return m_end; }
    /// Start of the first burning hour at or after `hour`, kNever when there is none.
    double NextBurningStart(int hour) const;
    /// Burning minutes between the ignition and `minute` (the age of the fire for acceleration).
    double BurningMinutesSinceIgnition(double minute) const {
        const double age = BurningBefore(minute) - m_burningAtIgnition;
        return age > 0.0 ? age : 0.0;
    }

private:
    double BurningBefore(double minute) const {
        if (minute <= 0.0) return 0.0;
        const int count = HourCount();
        const int hour = static_cast<int>(minute * (1.0 / 60.0));
        if (hour >= count) return m_cumulative[count];
        return m_cumulative[hour] + (m_burning[hour] ? minute - 60.0 * hour : 0.0);
    }

    std::vector<unsigned char> m_burning;
    std::vector<double> m_cumulative;  // burning minutes before hour h
    std::vector<int> m_nextBurning;    // first burning hour >= h, or -1
    double m_ignition;
    double m_end;
    double m_burningAtIgnition;
};

}  // namespace caldrix::growth
