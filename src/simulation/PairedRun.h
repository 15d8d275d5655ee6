// Ashvale - simulation run: two projects run in lockstep, iteration by iteration
#pragma once

#include <cstdint>
#include <vector>

namespace ashvale {

/// Why fire k of an iteration of the alternative project could not repeat fire k of the base project.
enum class Unpaired : int32_t {
    kPaired = 0,
    kIgnitionCannotBurn,   ///< the base's ignition cell is NODATA, non-fuel, water, unburnable or restricted in the alternative
    kBelowMinimumSize,     ///< the repeated fire stayed below the minimum fire size: the alternative drew a new one
    kOnlyInBase,           ///< the alternative drew fewer fires in the iteration
    kOnlyInAlternative,    ///< the alternative drew more fires in the iteration
};
constexpr int kUnpairedKinds = 5;

/// Fire k of one iteration in both runs (an area of -1: the run has no such fire).
struct PairedFire {
    int fire = 0;  ///< 1-based within the iteration
    int baseNumber = 0, altNumber = 0;  ///< fire numbers of the statistics tables (0: none)
    double baseX = 0.0, baseY = 0.0, altX = 0.0, altY = 0.0;  ///< ignition points, map units
    double baseArea = -1.0, altArea = -1.0;  ///< hectares
    Unpaired pairing = Unpaired::kPaired;
};

/// One iteration of both runs, handed over in iteration order as it is committed.
struct PairedIteration {
    int iteration = 0;  ///< 1-based
    std::vector<PairedFire> fires;
    double baseArea = 0.0, altArea = 0.0;  ///< hectares burned by all its fires
    /// Cells burned in the iteration by both runs (buffer indices of the landscape, top row first).
    const std::vector<uint32_t>* bothBurned = nullptr;
};

/// Receives each iteration of a paired run, in order, on the committing thread of process 0.
class IPairedRunObserver {
public:
    virtual ~IPairedRunObserver() = default;
    virtual void OnIteration(const PairedIteration& iteration) = 0;
};

}  // namespace ashvale
