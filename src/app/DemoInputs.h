// Ashvale - application shell: the input files of the demo project
#pragma once

#include <string>
#include <vector>

namespace ashvale::app {

/// The input files the demo writes, by role.
struct DemoInputFiles {
    std::string fuelGrid, elevationGrid, projection, fireZoneGrid, weatherZoneGrid, dictionary, weatherList,
        fireNumbers, spreadDays;
    /// Hours of burning by season, in season order (spring, summer).
    std::vector<std::string> burnHours;
    /// Ignition grids: one per season x cause, with the codes.
    struct IgnitionGrid {
        std::string path, name;
        int season = 0, cause = 0;
    };
    std::vector<IgnitionGrid> ignitionGrids;

    /// Every file written, the grids' projection files included.
    std::vector<std::string> All() const;
};

/// The demo's input files in `dir` (made absolute), as WriteDemoInputs names them.
DemoInputFiles DemoInputFilesIn(const std::string& dir);

/// Size of the generated landscape.
struct DemoSize {
    int columns = 400;
    int rows = 400;
    double cellSize = 100.0;  ///< metres
};

/// Writes the inputs of the demo project into `dir` (created when missing): a generated boreal
/// landscape (ESRI ASCII grids of fuels, elevation, fire and weather zones, ignition weights by season
/// and cause, and the projection file), the dictionary file, a fire weather list computed with the FWI
/// System from generated noon weather, and the distribution tables of the number of fires,
/// spread-event days and hours of burning. Every random choice comes from a fixed seed, so the demo
/// is the same on every machine. False with `error` set when a file cannot be written.
bool WriteDemoInputs(const std::string& dir, const DemoSize& size, DemoInputFiles& files, std::string& error);

}  // namespace ashvale::app
