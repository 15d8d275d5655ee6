// Ashvale - simulation run
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "outputs/BPMap.h"

namespace ashvale {

/// The convergence table of a run in iteration mode: at each auto-save (and at the end) how much the
/// BP map changed since the previous auto-save, and how the maps of odd and even iterations differ.
class CConvergenceStats {
public:
    struct Row {
        std::time_t time = 0;
        int iterations = 0;
        int fires = 0;
        double mean = 0.0;
        double cumulative[4] = {0, 0, 0, 0};  ///< relative diff, relative change, absolute diff, relative_log
        double individual[4] = {0, 0, 0, 0};
    };

    void Clear() { m_rows.clear(); }
    /// Appends one row; `previous` may be null (cumulative values 0).
    void AddRow(std::time_t time, const CBPMap& map, const CBPMap* previous, const CBPMap& odd, const CBPMap& even,
                const BurnableMask& burnable, int fireCount);
    /// Rewrites "<map path without extension>_map_stats.csv"; skipped when it cannot be created.
    bool WriteFile(const std::string& bpMapFile) const;
    /// The path of the convergence table of a BP map path.
    static std::string PathFor(const std::string& bpMapFile);

    const std::vector<Row>& Rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

}  // namespace ashvale
