// Ashvale - analysis: what differs between two projects run in lockstep
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outputs/BPMap.h"
#include "simulation/PairedRun.h"

namespace ashvale {

class CASHVALEDoc;

/// Empty when the two projects can be run in lockstep: a fuel grid each, the same columns, rows,
/// corner and cell size, the same reference system, run mode 0 in both and the same number of
/// iterations. Otherwise the first that differs, with both values.
std::string PairingMismatch(const CASHVALEDoc& base, const CASHVALEDoc& alt);

/// Collects both runs' iterations of a paired run as they are committed and turns them into the
/// comparison: ΔBP, the cells that burned in only one run, the exact paired test of each cell with a
/// false-discovery-rate correction, the paired fires and the standard errors of the change in area
/// burned, paired and as two independent runs would give it.
class CPairedComparison : public IPairedRunObserver {
public:
    /// `cells`: the landscape's cell count.
    explicit CPairedComparison(size_t cells);

    void OnIteration(const PairedIteration& iteration) override;

    /// Per cell (buffer order): iterations burned by the base only (b) and by the alternative only (c),
    /// the McNemar p-value (-1: not tested, b + c = 0) and whether it is significant after the
    /// Benjamini-Hochberg correction at `fdr` over the tested cells.
    struct CellTests {
        std::vector<float> deltaBP;  ///< ALT − BASE, percentage points
        std::vector<uint32_t> b, c;
        std::vector<double> p;
        std::vector<uint8_t> significant;
        int64_t tested = 0, significantCells = 0, lower = 0, higher = 0;  ///< lower/higher: ΔBP < 0 / > 0
    };
    CellTests TestCells(const CBPMap& base, const CBPMap& alt, double fdr = 0.05) const;

    struct Summary {
        int iterations = 0;
        int64_t baseFires = 0, altFires = 0, pairedFires = 0;
        std::array<int64_t, kUnpairedKinds> unpaired{};  ///< by Unpaired value (entry 0 unused)
        int64_t grew = 0, shrank = 0, unchanged = 0;      ///< among paired fires
        double baseMeanArea = 0.0, altMeanArea = 0.0;     ///< ha per iteration
        double meanChange = 0.0, changeLow = 0.0, changeHigh = 0.0;  ///< ALT − BASE and its 95 % interval
        double pairedSE = 0.0;    ///< standard error of the mean change, from the per-iteration differences
        double unpairedSE = 0.0;  ///< the same for two independent runs of this length: √(s²_A/n + s²_B/n)
        double Ratio() const { return unpairedSE > 0.0 ? pairedSE / unpairedSE : 0.0; }
    };
    Summary Summarise() const;

    /// The summary as the text of summary.txt (and of standard output), ending with the line
    /// "pairing: paired/unpaired standard error ratio R".
    static std::string SummaryText(const Summary& summary, const CellTests& cells, const std::string& basePath,
                                   const std::string& altPath);

    /// Writes into `dir`: delta_bp.tif (ALT − BASE, percentage points), base_only.tif and alt_only.tif
    /// (b and c), mcnemar_p.tif, significant.tif (1 where significant), paired_fires.csv,
    /// unpaired_draws.csv and summary.txt; GeoTIFFs in `base`'s geometry and reference system. False
    /// with `error` naming the file that could not be written.
    bool WriteOutputs(const std::string& dir, const CBPMap& base, const CellTests& cells, const std::string& summary,
                      std::string& error) const;

private:
    struct FireRow {
        int iteration;
        PairedFire fire;
    };
    std::vector<uint32_t> m_bothBurned;  ///< per cell: iterations burned by both runs
    std::vector<double> m_baseAreas, m_altAreas;  ///< per iteration, in order
    std::vector<FireRow> m_fires;
};

}  // namespace ashvale
