// Ashvale - outputs: how precisely a run has estimated each cell's burn probability
#pragma once

#include <cstdint>
#include <string>

#include "outputs/BPMap.h"

namespace ashvale {

/// The half-width, in percentage points, of the 95 % Wilson score interval of a proportion of
/// `burns` successes in `trials` trials (a cell's BP: an iteration counts a cell once). The Wilson
/// interval keeps a sensible width at 0 and at every trial (the normal approximation gives a width
/// of 0 there). 0 for no trials.
double WilsonHalfWidth(double burns, int trials);

/// The 95 % Wilson score interval of `burns` in `trials`, as proportions (0 to 1).
void WilsonInterval(double burns, int trials, double& low, double& high);

/// The precision of a BP map over the cells that burned at least once.
struct BPPrecisionSummary {
    int iterations = 0;
    int64_t burnedCells = 0;
    double largestHalfWidth = 0.0;  ///< percentage points
    double meanHalfWidth = 0.0;     ///< percentage points
    int64_t aboveTarget = 0;        ///< burned cells whose half-width is not below the target (0 without one)

    /// True when there is a target, some cell burned and every burned cell's half-width is below it.
    bool Reached(double target) const { return target > 0.0 && burnedCells > 0 && aboveTarget == 0; }
};

/// Summarises `map` (counts and iterations) against `target` percentage points (0: no target).
BPPrecisionSummary SummarisePrecision(const CBPMap& map, double target);

/// The run log's line of a summary: iterations, burned cells, largest and mean half-width, and the
/// cells above the target when there is one.
std::string PrecisionLogLine(const BPPrecisionSummary& summary, double target);

/// Writes the "BP precision" grid: each cell's 95 % half-width in percentage points, for cells that
/// burned or can burn (`burnable`, buffer order), 0 elsewhere; GeoTIFF when the extension is ".tif"
/// in any letter case, else an ESRI ASCII grid, with the map's reference system beside or inside it.
bool WriteBPPrecisionGrid(const CBPMap& map, const BurnableMask& burnable, const std::string& path);

}  // namespace ashvale
