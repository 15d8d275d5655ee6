// Ashvale - simulation run
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outputs/BPPrecision.h"

namespace ashvale {

class CModelSetting;

/// What a run needs to be done again, written beside its run log as a small JSON file: the four
/// stream seeds it used, the randomisation control, the draw order, the worker count, the program
/// version and a checksum of each input file (so that a reviewer sees whether the inputs changed).
struct CRunRecord {
    struct Input {
        std::string path;
        uint64_t bytes = 0;
        uint32_t crc32 = 0;
        bool found = false;
    };
    std::string programVersion;
    std::array<uint32_t, 4> seeds{};  ///< fire number, location, weather, spread days
    int randomChoice = 1;
    std::array<bool, 4> same{};
    bool sharedStreamOrder = false;
    int workers = 1;
    int processes = 1;
    int runMode = 0;
    int iterations = 0;
    int result = 0;
    std::vector<Input> inputs;
    /// Inputs of the project that could not be read whole and were replaced (what by what).
    std::vector<std::string> substitutions;
    /// The iteration (or listed fire) whose results the output files on disk hold when the run ended
    /// before writing its final outputs (its last auto-save); -1 when they hold the final results or
    /// nothing of this run.
    int savedIteration = -1;
    /// The BP precision block, written only when the run had the precision grid or target on.
    bool precisionOn = false;
    std::string precisionGrid;
    double precisionTarget = 0.0;
    std::vector<BPPrecisionSummary> precision;  ///< at each auto-save (or check) and at the end
    int precisionStop = 0;                      ///< iteration at which the target stopped the run

    /// Seeds, control flags, mode and iterations of `settings` after a run.
    void TakeSettings(const CModelSetting& settings);
    /// Adds an input file with its size and CRC-32 (empty paths are skipped; a missing file is listed
    /// as not found).
    void AddInput(const std::string& path);

    std::string ToJson() const;
    /// False with `error` naming the file and what is wrong.
    bool Read(const std::string& path, std::string& error);
    bool Write(const std::string& path) const;

    /// Makes the next run of `settings` reuse this record's four seeds (every "same" flag set).
    void ApplySeeds(CModelSetting& settings) const;
};

/// The record's path beside the run log: the run log's path with ".log" replaced by ".run.json".
std::string RunRecordPathFor(const std::string& runLogPath);

}  // namespace ashvale
