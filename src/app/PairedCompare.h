// Ashvale - application shell: two projects run in lockstep and what differs between them
#pragma once

#include <string>

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::app {

/// What a paired comparison gave: its summary text (ending with the line "pairing: paired/unpaired
/// standard error ratio R"), or why it could not be made.
struct PairedCompareOutcome {
    bool ok = false;
    std::string summary;
    std::string error;
};

/// Runs the open projects `base` and `alt` in lockstep (iteration i of both from the base's streams,
/// fire k of the alternative repeating fire k of the base wherever it can) and writes into `dir` the
/// change in BP and its tests (delta_bp.tif, delta_bp.png, base_only.tif, alt_only.tif, mcnemar_p.tif,
/// significant.tif, paired_fires.csv, unpaired_draws.csv, summary.txt). Each project's own BP map,
/// statistics and run log go to dir/base and dir/alt: their output settings are changed for it, so
/// pass documents opened for the comparison. Refused, with what differs, when the two cannot be paired.
PairedCompareOutcome RunPairedComparison(CASHVALEDoc& base, CASHVALEDoc& alt, const std::string& dir);

}  // namespace ashvale::app
