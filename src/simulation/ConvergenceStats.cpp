// Ashvale - simulation run
#include "simulation/ConvergenceStats.h"

#include <cstdio>

#include "platform/MessageFormat.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/TimeFormat.h"

namespace ashvale {

namespace {

// Copies the four measures in the order CBPMap::Comparisons returns them. WriteFile prints them by
// index under fixed headings, so that order must match the heading text.
void Compare(const CBPMap& a, const CBPMap& b, const BurnableMask& burnable, double out[4]) {
    const std::array<double, 4> measures = CBPMap::Comparisons(a, b, burnable);
    for (size_t k = 0; k < measures.size(); ++k) out[k] = measures[k];
}

}  // namespace

// A caller must replace its previous map only after this call, as AutoSave does; otherwise the map
// would be compared with a copy of itself.
void CConvergenceStats::AddRow(std::time_t time, const CBPMap& map, const CBPMap* previous, const CBPMap& odd,
                               const CBPMap& even, const BurnableMask& burnable, int fireCount) {
    Row row;
    // With no previous map the zero initialisers of Row stand, so zeros here can mean that nothing
    // was compared.
    if (previous) Compare(map, *previous, burnable, row.cumulative);
    Compare(odd, even, burnable, row.individual);
    row.time = time;
    row.mean = CBPMap::MeanProbability(map, burnable);
    row.iterations = map.m_nIterations;
    // The collector passes its running total, not the fires since the previous row.
    row.fires = fireCount;
    m_rows.push_back(row);
}

// For example, "out/bp.asc" gives "out/bp_map_stats.csv".
std::string CConvergenceStats::PathFor(const std::string& bpMapFile) {
    return WithoutExtension(bpMapFile) + "_map_stats.csv";
}

bool CConvergenceStats::WriteFile(const std::string& bpMapFile) const {
    AtomicFile file(PathFor(bpMapFile));
    std::FILE* f = file.Stream();
    if (!f) return false;
    std::fputs("time, iterations, fires, mean, cum. relative diff, cum. relative change, cum. absolute diff, cum. "
               "relative_log, ind. relative diff, ind. relative change, ind. absolute diff, ind. relative_log,\n",
               f);
    // Rows of earlier saves are written again, since each call makes the whole table anew.
    for (const Row& r : m_rows) {
        std::fprintf(f, "%s,%d,%d,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf\n", FormatLogTime(r.time).c_str(), r.iterations,
                     r.fires, r.mean, r.cumulative[0], r.cumulative[1], r.cumulative[2], r.cumulative[3],
                     r.individual[0], r.individual[1], r.individual[2], r.individual[3]);
    }
    return file.Commit();
}

}  // namespace ashvale
