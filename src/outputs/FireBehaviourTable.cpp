// Ashvale - outputs: the per-fire behaviour summary, a table beside the statistics table
#include "outputs/FireBehaviourTable.h"

#include <algorithm>

#include "outputs/RunOutputs.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace ashvale {

// Reduces the engine's values at a fire's burned cells to one summary, and collects such summaries
// as rows that are written out as CSV. SummariseFire keeps no shared state, while Add, Clear and
// Write use one row list under one mutex. Rows stay in the order Add received them, and writing
// does not empty the list, so a later write repeats the earlier rows until Clear is called.
FireBehaviour SummariseFire(const std::vector<CellBehaviour>& cells) {
    FireBehaviour b;
    if (cells.empty()) return b;
    b.cells = static_cast<uint32_t>(cells.size());
    for (const CellBehaviour& c : cells) {
        const double fi = c.values[CellBehaviour::kFI], ros = c.values[CellBehaviour::kROS],
                     cfb = c.values[CellBehaviour::kCFB];
        b.meanIntensity += fi, b.maxIntensity = std::max(b.maxIntensity, fi);
        b.meanSpread += ros, b.maxSpread = std::max(b.maxSpread, ros);
        b.meanCrownFraction += cfb, b.maxCrownFraction = std::max(b.maxCrownFraction, cfb);
        // Counts cells here, turned into percent after the loop: crown fractions of 5, 10, 89.9
        // and 90 count as 1, 2 and 1, giving shares of 25, 50 and 25.
        b.typeShare[cfb < 10 ? 0 : cfb < 90 ? 1 : 2] += 1;  // the engine gives it in percent
    }
    const double n = static_cast<double>(cells.size());
    // Until this line the mean fields hold plain sums; the early return for an empty list keeps n
    // above 0.
    b.meanIntensity /= n, b.meanSpread /= n, b.meanCrownFraction /= n;
    for (double& share : b.typeShare) share *= 100.0 / n;
    return b;
}

std::string CFireBehaviourTable::PathFor(const std::string& statisticsPath) {
    return WithoutExtension(statisticsPath) + "_behaviour.csv";
}

void CFireBehaviourTable::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rows.clear();
}

void CFireBehaviourTable::Add(int fire, int iteration, const FireBehaviour& behaviour) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rows.push_back({fire, iteration, behaviour});
}

bool CFireBehaviourTable::Write(const std::string& path) const {
    std::string text =
        "fire,iteration,cells,mean_hfi,max_hfi,mean_ros,max_ros,mean_cfb_pct,max_cfb_pct,surface_pct,intermittent_crown_pct,"
        "continuous_crown_pct\n";
    // Held through the file write as well, so no row is added or cleared between formatting and
    // writing.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Row& r : m_rows) {
        const FireBehaviour& b = r.behaviour;
        text += StringPrintf("%d,%d,%u,%.1f,%.1f,%.3f,%.3f,%.2f,%.2f,%.2f,%.2f,%.2f\n", r.fire, r.iteration, b.cells,
                             b.meanIntensity, b.maxIntensity, b.meanSpread, b.maxSpread, b.meanCrownFraction,
                             b.maxCrownFraction, b.typeShare[0], b.typeShare[1], b.typeShare[2]);
    }
    return WriteTextFile(path, text);
}

}  // namespace ashvale
