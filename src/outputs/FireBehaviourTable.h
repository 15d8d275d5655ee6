// Ashvale - outputs: the per-fire behaviour summary, a table beside the statistics table
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ashvale {

struct CellBehaviour;

/// How one fire burned, over its burned cells: mean and largest head-fire intensity, rate of spread
/// and crown fraction burned (percent, as the engine gives it), and the share of its cells of each fire
/// type (surface: crown fraction burned below 10 %; intermittent crown: 10 to 90 %; continuous crown:
/// 90 % and above).
struct FireBehaviour {
    uint32_t cells = 0;
    double meanIntensity = 0, maxIntensity = 0;  ///< kW/m
    double meanSpread = 0, maxSpread = 0;        ///< m/min
    double meanCrownFraction = 0, maxCrownFraction = 0;
    std::array<double, 3> typeShare{};  ///< percent of its cells: surface, intermittent crown, continuous crown
};

/// The summary of a fire from the engine's values at each of its burned cells.
FireBehaviour SummariseFire(const std::vector<CellBehaviour>& cells);

/// The table's rows in the run's fire order; thread-safe. Written as
/// "fire,iteration,cells,mean_hfi,max_hfi,mean_ros,max_ros,mean_cfb_pct,max_cfb_pct,surface_pct,
/// intermittent_crown_pct,continuous_crown_pct".
class CFireBehaviourTable {
public:
    /// `<statistics table without extension>_behaviour.csv`.
    static std::string PathFor(const std::string& statisticsPath);
    void Clear();
    void Add(int fire, int iteration, const FireBehaviour& behaviour);
    /// Rewrites the file with every row so far; false when it cannot be written.
    bool Write(const std::string& path) const;

private:
    struct Row {
        int fire, iteration;
        FireBehaviour behaviour;
    };
    mutable std::mutex m_mutex;
    std::vector<Row> m_rows;
};

}  // namespace ashvale
