// Ashvale - application shell: two projects run in lockstep and what differs between them
#include "app/PairedCompare.h"

#include <filesystem>
#include <vector>

#include "analysis/PairedComparison.h"
#include "app/MapRender.h"
#include "document/ASHVALEDoc.h"
#include "platform/Paths.h"
#include "simulation/MpiGroup.h"
#include "simulation/SimulationStrings.h"

namespace ashvale::app {

namespace {

// The run's own outputs of one project go into DIR/<name>/, so that a comparison never overwrites
// the outputs of the projects' own runs: the BP map and statistics only, nothing else.
void RedirectOutputs(CModelSetting& s, const std::string& folder) {
    for (CAdvFileCollection* c : s.Collections()) c->ClearSelection();
    s.m_csBurnIterationFile.clear();
    s.m_csPerimeterFile.clear();
    s.m_csReplayListFile.clear();
    s.m_csBPPrecisionFile.clear();
    s.m_dUntilPrecision = 0.0;  // both runs go the whole length, so that every iteration is paired
    s.m_csBPMapFile = (std::filesystem::path(folder) / "bp.tif").string();
    s.m_csStatisticsFile = (std::filesystem::path(folder) / "statistics.csv").string();
}

}  // namespace

PairedCompareOutcome RunPairedComparison(CASHVALEDoc& base, CASHVALEDoc& alt, const std::string& folder) {
    PairedCompareOutcome outcome;
    const CMpiGroup& processes = CMpiGroup::World();
    const std::string basePath = NativePath(base.GetPathName()), altPath = NativePath(alt.GetPathName());
    if (const std::string mismatch = PairingMismatch(base, alt); !mismatch.empty()) {
        outcome.error = basePath + " and " + altPath + " cannot be paired: " + mismatch;
        return outcome;
    }
    // Unattended, like a batch run: failures are reported here, not in message boxes.
    base.m_bBatch = alt.m_bBatch = 1;
    const std::string dir = NativePath(folder);
    RedirectOutputs(base.m_settings, (std::filesystem::path(dir) / "base").string());
    RedirectOutputs(alt.m_settings, (std::filesystem::path(dir) / "alt").string());

    // The Run command's checks, with their messages (an unattended run would only fail).
    for (auto [doc, path] : {std::pair{&base, &basePath}, std::pair{&alt, &altPath}}) {
        const std::vector<std::string> failures = doc->RunCheckFailures();
        if (failures.empty()) continue;
        outcome.error = *path + " cannot run:";
        for (const std::string& failure : failures) outcome.error += "\n  " + failure;
        return outcome;
    }
    const CAsciiGrid& fuel = *base.m_landscape.m_fuelGrid.m_pRaster;
    CPairedComparison comparison(fuel.CellCount());
    const int result = base.OnRunPaired(alt, comparison);
    if (result != 1) {
        outcome.error = "the paired run ended with result " + std::to_string(result) + ": " +
                        (result == 0 ? std::string("a project failed the run's checks") : ResultMessage(result)) +
                        " (see the run logs in " + dir + "/base and " + dir + "/alt)";
        return outcome;
    }
    // The other processes of a shared run leave the files to process 0.
    if (!processes.IsRoot()) {
        outcome.ok = true;
        return outcome;
    }
    const CBPMap& baseMap = *base.m_collector.m_pBPMap;
    const CBPMap& altMap = *alt.m_collector.m_pBPMap;
    const CPairedComparison::CellTests cells = comparison.TestCells(baseMap, altMap);
    const CPairedComparison::Summary summary = comparison.Summarise();
    const std::string text = CPairedComparison::SummaryText(summary, cells, basePath, altPath);
    if (!comparison.WriteOutputs(dir, baseMap, cells, text, outcome.error)) return outcome;
    // The picture: ΔBP with the significant cells outlined and the cells the alternative cannot burn grey.
    CAsciiGrid delta(baseMap, CAsciiGrid::GeometryOnly{});
    delta.m_cells = cells.deltaBP;
    std::vector<uint8_t> greyed(fuel.CellCount(), 0);
    const CAsciiGrid& altFuel = *alt.m_landscape.m_fuelGrid.m_pRaster;
    for (size_t i = 0; i < greyed.size() && i < altFuel.m_cells.size(); ++i) {
        const float v = altFuel.m_cells[i];
        greyed[i] = !altFuel.IsNoData(v) && !alt.m_fuelLookup.IsFuel(static_cast<int32_t>(v)) ? 1 : 0;
    }
    DeltaRenderOptions options;
    options.title = "CHANGE IN BP, ALT - BASE (PERCENTAGE POINTS)";
    options.outlined = &cells.significant;
    options.greyed = &greyed;
    const std::string png = (std::filesystem::path(dir) / "delta_bp.png").string();
    if (!WritePng(RenderDeltaMap(delta, options), png)) {
        outcome.error = png + ": cannot be written";
        return outcome;
    }
    outcome.ok = true;
    outcome.summary = text;
    return outcome;
}

}  // namespace ashvale::app
