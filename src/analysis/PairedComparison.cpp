// Ashvale - analysis: what differs between two projects run in lockstep
#include "analysis/PairedComparison.h"

#include "analysis/McNemarTest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <ogr_spatialref.h>

#include "document/ASHVALEDoc.h"
#include "landscape/AsciiGrid.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace ashvale {

namespace {

// Checks that two projects can be compared iteration by iteration, gathers what each pair of
// iterations burned, and turns that into cell tests, a summary and files. PairingMismatch belongs
// before the runs, since the later arithmetic assumes equal grids and iteration counts.
// OnIteration then feeds the shared state: a count per cell of iterations in which both runs
// burned it, the two lists of areas, and the fires. TestCells combines the cell counts with the
// two finished burn maps, while Summarise uses only the areas and fires. SummaryText and
// WriteOutputs format those results and compute no tests of their own.
const char* UnpairedName(Unpaired why) {
    switch (why) {
        case Unpaired::kPaired: return "paired";
        case Unpaired::kIgnitionCannotBurn: return "ignition cannot burn in the alternative";
        case Unpaired::kBelowMinimumSize: return "repeated fire below the minimum size in the alternative";
        case Unpaired::kOnlyInBase: return "only in the base (the alternative drew fewer fires)";
        case Unpaired::kOnlyInAlternative: return "only in the alternative (it drew more fires)";
    }
    return "?";
}

bool SameReferenceSystem(const std::string& a, const std::string& b) {
    // Identical text is settled without parsing, which also lets two projects with no projection
    // text match. When the texts differ, both must parse, or the systems count as different.
    if (a == b) return true;
    OGRSpatialReference ra, rb;
    if (ra.SetFromUserInput(a.c_str()) != OGRERR_NONE || rb.SetFromUserInput(b.c_str()) != OGRERR_NONE) return false;
    return ra.IsSame(&rb) != 0;
}

double Mean(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

double Variance(const std::vector<double>& v) {
    // The sum is divided by n - 1, so a single value would divide by zero; fewer than two values
    // give 0 instead. For {1, 3} the mean is 2, the squares add up to 2, and the variance is 2 / 1
    // = 2.
    if (v.size() < 2) return 0.0;
    const double m = Mean(v);
    double s = 0.0;
    for (double x : v) s += (x - m) * (x - m);
    return s / static_cast<double>(v.size() - 1);
}

}  // namespace

// Returns the first difference found as a sentence for the user, and an empty string when the
// projects can be paired. The grids are checked for presence first because the geometry checks
// below dereference them.
std::string PairingMismatch(const CASHVALEDoc& base, const CASHVALEDoc& alt) {
    const CAsciiGrid* a = base.m_landscape.m_fuelGrid.m_pRaster.get();
    const CAsciiGrid* b = alt.m_landscape.m_fuelGrid.m_pRaster.get();
    if (!a || !a->HasCells()) return "the base project has no fuel grid";
    if (!b || !b->HasCells()) return "the alternative project has no fuel grid";
    auto differs = [](const std::string& what, const std::string& x, const std::string& y) {
        return what + " differs: base " + x + ", alternative " + y;
    };
    if (a->m_ncols != b->m_ncols || a->m_nrows != b->m_nrows)
        return differs("the landscape's size (columns x rows)", StringPrintf("%d x %d", a->m_ncols, a->m_nrows),
                       StringPrintf("%d x %d", b->m_ncols, b->m_nrows));
    if (a->m_cellsize != b->m_cellsize)
        return differs("the cell size", StringPrintf("%.6g m", a->m_cellsize), StringPrintf("%.6g m", b->m_cellsize));
    // Corners may differ by up to a hundredth of a cell, so rounding in the stored coordinates
    // does not block a pairing: with 100 m cells, a shift of 1 m passes and 1.5 m does not.
    if (std::fabs(a->m_xllcorner - b->m_xllcorner) > a->m_cellsize / 100.0 ||
        std::fabs(a->m_yllcorner - b->m_yllcorner) > a->m_cellsize / 100.0)
        return differs("the extent (lower-left corner)", StringPrintf("%.3f, %.3f", a->m_xllcorner, a->m_yllcorner),
                       StringPrintf("%.3f, %.3f", b->m_xllcorner, b->m_yllcorner));
    if (!SameReferenceSystem(base.m_landscape.ProjectionText(), alt.m_landscape.ProjectionText()))
        return "the reference system (projection) differs: base " + base.m_landscape.m_csProjectionPath +
               ", alternative " + alt.m_landscape.m_csProjectionPath;
    const CModelSetting& s = base.m_settings;
    const CModelSetting& t = alt.m_settings;
    if (s.m_nRunMode != t.m_nRunMode)
        return differs("the run mode", std::to_string(s.m_nRunMode), std::to_string(t.m_nRunMode));
    // Testing the base alone is enough, as the modes are known to be equal here.
    if (s.m_nRunMode != 0)
        return "both projects run a list of ignition locations (run mode 2): paired runs are made of iterations "
               "(run mode 0)";
    if (s.m_nIterations != t.m_nIterations)
        return differs("the number of iterations", std::to_string(s.m_nIterations), std::to_string(t.m_nIterations));
    return {};
}

CPairedComparison::CPairedComparison(size_t cells) : m_bothBurned(cells, 0) {}

// Expects one call per iteration. Both area lists grow together, so the same index means the same
// iteration in each, and their length is the number of iterations that Summarise reports.
void CPairedComparison::OnIteration(const PairedIteration& it) {
    if (it.bothBurned)
        for (uint32_t cell : *it.bothBurned)
            if (cell < m_bothBurned.size()) ++m_bothBurned[cell];
    m_baseAreas.push_back(it.baseArea);
    m_altAreas.push_back(it.altArea);
    for (const PairedFire& f : it.fires) m_fires.push_back({it.iteration, f});
}

CPairedComparison::CellTests CPairedComparison::TestCells(const CBPMap& base, const CBPMap& alt, double fdr) const {
    CellTests t;
    // Limits the work to the cells that all three arrays have, so no index runs past a shorter
    // one.
    const size_t n = std::min({base.m_cells.size(), alt.m_cells.size(), m_bothBurned.size()});
    t.deltaBP.assign(n, 0.0f);
    t.b.assign(n, 0);
    t.c.assign(n, 0);
    // A p-value of -1 marks a cell as not tested. BenjaminiHochberg leaves negative entries out of
    // its number of tests, so untouched cells do not make the correction stricter.
    t.p.assign(n, -1.0);
    // At least 1, so a map without iterations does not divide by zero.
    const double iterations = std::max(1, base.m_nIterations);
    std::map<std::pair<uint32_t, uint32_t>, double> known;  // cells share their (b, c) often
    for (size_t i = 0; i < n; ++i) {
        const uint32_t burnsA = static_cast<uint32_t>(std::max(0.0f, base.m_cells[i]));
        const uint32_t burnsB = static_cast<uint32_t>(std::max(0.0f, alt.m_cells[i]));
        // The shared count is capped by both burn counts because the subtractions below are
        // unsigned and would wrap around. With 30 burns in the base, 22 in the alternative and 18
        // shared, b is 12 and c is 4. Over 200 iterations the change in BP is (22 - 30) / 200 ×
        // 100 = -4 percentage points.
        const uint32_t both = std::min({m_bothBurned[i], burnsA, burnsB});
        t.b[i] = burnsA - both;
        t.c[i] = burnsB - both;
        // exact: the difference of the two counts over the same iterations
        t.deltaBP[i] = static_cast<float>((static_cast<double>(burnsB) - static_cast<double>(burnsA)) / iterations * 100.0);
        if (t.deltaBP[i] < 0.0f) ++t.lower;
        if (t.deltaBP[i] > 0.0f) ++t.higher;
        // Without iterations that burned in one run only there is nothing to test, and the BP
        // change is 0 as well. The reverse does not hold: b = c = 5 also gives a change of 0 but
        // is tested, with p = 1.
        if (t.b[i] + t.c[i] == 0) continue;
        ++t.tested;
        // The test depends only on the smaller count and the total, so (12, 4) and (4, 12) share
        // the key (4, 16) and the sum is worked out once for both.
        const auto key = std::make_pair(std::min(t.b[i], t.c[i]), t.b[i] + t.c[i]);
        auto found = known.find(key);
        if (found == known.end()) found = known.emplace(key, McNemarExactP(t.b[i], t.c[i])).first;
        t.p[i] = found->second;
    }
    // Has to wait until the loop is done, since the threshold depends on the p-values of all
    // tested cells together.
    t.significant = BenjaminiHochberg(t.p, fdr);
    for (uint8_t s : t.significant) t.significantCells += s;
    return t;
}

CPairedComparison::Summary CPairedComparison::Summarise() const {
    Summary s;
    s.iterations = static_cast<int>(m_baseAreas.size());
    const size_t n = m_baseAreas.size();
    std::vector<double> diff(n);
    // The difference is taken within each iteration before anything is averaged; this is what lets
    // variation common to both runs cancel out in the paired standard error.
    for (size_t i = 0; i < n; ++i) diff[i] = m_altAreas[i] - m_baseAreas[i];
    s.baseMeanArea = Mean(m_baseAreas);
    s.altMeanArea = Mean(m_altAreas);
    s.meanChange = Mean(diff);
    if (n > 0) {
        // With base areas {10, 20} and alternative areas {8, 16} the differences are {-2, -4},
        // with mean -3 and variance 2, so the paired error is sqrt(2 / 2) = 1. The separate
        // variances are 50 and 32, which makes the unpaired error sqrt(82 / 2), about 6.4. The 95%
        // interval then runs from about -4.96 to -1.04.
        s.pairedSE = std::sqrt(Variance(diff) / static_cast<double>(n));
        // Two independent runs of n iterations each: the variance of the difference of their means is
        // the sum of the variances of the means (the covariance that pairing brings is gone).
        s.unpairedSE = std::sqrt((Variance(m_baseAreas) + Variance(m_altAreas)) / static_cast<double>(n));
    }
    // normal approximation of the mean of n per-iteration differences
    s.changeLow = s.meanChange - 1.959963984540054 * s.pairedSE;
    s.changeHigh = s.meanChange + 1.959963984540054 * s.pairedSE;
    for (const FireRow& row : m_fires) {
        const PairedFire& f = row.fire;
        // A negative area means that the run has no such fire. An area of 0 still counts as a
        // fire.
        if (f.baseArea >= 0.0) ++s.baseFires;
        if (f.altArea >= 0.0) ++s.altFires;
        // Unpaired fires are counted by reason and then left out, so grew, shrank and unchanged
        // add up to pairedFires.
        if (f.pairing != Unpaired::kPaired) {
            ++s.unpaired[static_cast<size_t>(f.pairing)];
            continue;
        }
        ++s.pairedFires;
        if (f.altArea > f.baseArea) ++s.grew;
        else if (f.altArea < f.baseArea) ++s.shrank;
        else ++s.unchanged;
    }
    return s;
}

std::string CPairedComparison::SummaryText(const Summary& s, const CellTests& cells, const std::string& basePath,
                                           const std::string& altPath) {
    std::string t;
    t += "base: " + basePath + "\n";
    t += "alternative: " + altPath + "\n";
    t += StringPrintf("iterations: %d, run in lockstep (iteration i of both from the same random streams)\n", s.iterations);
    // The larger of the two fire counts is the base of the percentage: with 100 base fires, 96
    // alternative fires and 90 paired, the line reads 90.0% paired and 10 not paired. With no
    // fires at all the share is given as 0.
    const int64_t fires = std::max(s.baseFires, s.altFires);
    t += StringPrintf("fires: base %lld, alternative %lld, paired %lld (%.1f%%), not paired %lld\n",
                      static_cast<long long>(s.baseFires), static_cast<long long>(s.altFires),
                      static_cast<long long>(s.pairedFires), fires > 0 ? 100.0 * s.pairedFires / fires : 0.0,
                      static_cast<long long>(fires - s.pairedFires));
    // Reasons that never occurred get no line.
    for (int k = 1; k < kUnpairedKinds; ++k)
        if (s.unpaired[static_cast<size_t>(k)] > 0)
            t += StringPrintf("  not paired, %s: %lld\n", UnpairedName(static_cast<Unpaired>(k)),
                              static_cast<long long>(s.unpaired[static_cast<size_t>(k)]));
    t += StringPrintf("paired fires that grew: %lld, shrank: %lld, unchanged: %lld\n", static_cast<long long>(s.grew),
                      static_cast<long long>(s.shrank), static_cast<long long>(s.unchanged));
    t += StringPrintf("area burned per iteration: base %.2f ha, alternative %.2f ha\n", s.baseMeanArea, s.altMeanArea);
    t += StringPrintf("mean change in area burned per iteration (alternative - base): %.2f ha, 95%% interval %.2f to %.2f ha\n",
                      s.meanChange, s.changeLow, s.changeHigh);
    t += StringPrintf("standard error of the mean change: paired %.4f ha, two independent runs of %d iterations %.4f ha\n",
                      s.pairedSE, s.iterations, s.unpairedSE);
    t += StringPrintf("cells: BP lower in the alternative %lld, higher %lld; tested %lld (burned in one run only in some "
                      "iteration), significant %lld (McNemar exact test, p < 0.05 after a Benjamini-Hochberg "
                      "false-discovery-rate correction over the tested cells)\n",
                      static_cast<long long>(cells.lower), static_cast<long long>(cells.higher),
                      static_cast<long long>(cells.tested), static_cast<long long>(cells.significantCells));
    t += StringPrintf("pairing: paired/unpaired standard error ratio %.4f\n", s.Ratio());
    return t;
}

bool CPairedComparison::WriteOutputs(const std::string& dir, const CBPMap& base, const CellTests& cells,
                                     const std::string& summary, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(NativePath(dir), ec);
    auto path = [&dir](const char* name) { return (std::filesystem::path(NativePath(dir)) / name).string(); };
    // Writes one value per cell as a raster with the base map's geometry; `value` maps a cell
    // index to its number. The loop ends at the shorter of the map and the test arrays, so `value`
    // is not asked for a cell without results.
    auto grid = [&](const char* name, auto value) {
        CAsciiGrid out(base, CAsciiGrid::GeometryOnly{});
        out.m_cells.resize(base.m_cells.size());
        for (size_t i = 0; i < out.m_cells.size() && i < cells.b.size(); ++i) out.m_cells[i] = value(i);
        if (out.WriteRealGrid(path(name))) return true;
        error = path(name) + ": cannot be written";
        return false;
    };
    // The chain stops at the first grid that fails, with `error` already set by the lambda. In
    // mcnemar_p.tif the -1 of an untested cell is written as 1, so it reads as no evidence of a
    // change.
    if (!grid("delta_bp.tif", [&](size_t i) { return cells.deltaBP[i]; }) ||
        !grid("base_only.tif", [&](size_t i) { return static_cast<float>(cells.b[i]); }) ||
        !grid("alt_only.tif", [&](size_t i) { return static_cast<float>(cells.c[i]); }) ||
        !grid("mcnemar_p.tif", [&](size_t i) { return static_cast<float>(cells.p[i] < 0.0 ? 1.0 : cells.p[i]); }) ||
        !grid("significant.tif", [&](size_t i) { return static_cast<float>(cells.significant[i]); }))
        return false;

    std::string fires = "iteration,fire,base_fire,alt_fire,base_x,base_y,alt_x,alt_y,base_area_ha,alt_area_ha,difference_ha,pairing\n";
    std::string unpaired = "iteration,fire,reason,base_x,base_y,alt_x,alt_y\n";
    for (const FireRow& row : m_fires) {
        const PairedFire& f = row.fire;
        // A difference needs an area on both sides. A fire missing from one run leaves its fields
        // empty instead of 0, so a base fire of 12.5 ha with no counterpart ends its row with
        // "12.50,,,no".
        const bool both = f.baseArea >= 0.0 && f.altArea >= 0.0;
        fires += StringPrintf("%d,%d,%d,%d,%.2f,%.2f,%.2f,%.2f,", row.iteration, f.fire, f.baseNumber, f.altNumber, f.baseX,
                              f.baseY, f.altX, f.altY);
        fires += (f.baseArea >= 0.0 ? StringPrintf("%.2f", f.baseArea) : std::string()) + ",";
        fires += (f.altArea >= 0.0 ? StringPrintf("%.2f", f.altArea) : std::string()) + ",";
        fires += (both ? StringPrintf("%.2f", f.altArea - f.baseArea) : std::string()) + ",";
        fires += std::string(f.pairing == Unpaired::kPaired ? "yes" : "no") + "\n";
        // An unpaired fire appears in both tables, here with its reason. The texts from
        // UnpairedName go in unquoted, so they must stay free of commas.
        if (f.pairing != Unpaired::kPaired)
            unpaired += StringPrintf("%d,%d,%s,%.2f,%.2f,%.2f,%.2f\n", row.iteration, f.fire, UnpairedName(f.pairing),
                                     f.baseX, f.baseY, f.altX, f.altY);
    }
    // The table holds pointers to the texts, so they are not copied and must outlive the loop
    // below.
    const std::pair<const char*, const std::string*> tables[] = {
        {"paired_fires.csv", &fires}, {"unpaired_draws.csv", &unpaired}, {"summary.txt", &summary}};
    for (const auto& [name, text] : tables)
        if (!WriteTextFile(path(name), *text)) {
            error = path(name) + ": cannot be written";
            return false;
        }
    return true;
}

}  // namespace ashvale
