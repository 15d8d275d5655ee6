// Ashvale - fire-growth engine interface
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace caldrix {
class IEngine;
struct GridCells;
}

namespace ashvale {

class CAsciiGrid;
class CCaldrixComponent;
class CFuelLookup;
class CLandscapeGrids;
class IReporter;

/// Number of firebreak vector slots of a landscape.
constexpr int kVectorSlots = 5;

/// The temporary copies of the landscape inputs that the engine imports (members of the project
/// document). Each set-up deletes the previous files first; the names stay until the next set-up or
/// DeleteTemporaryFiles.
struct TempFileNames {
    std::string m_csTempLookupTable;           ///< fuel lookup table, no extension
    std::string m_csTempProjection;            ///< base + ".PRJ"
    std::string m_csTempFuelGrid;              ///< same base + ".ASC"
    std::string m_csTempElevation;             ///< second base + ".ASC"; empty without elevation
    std::string m_csTempElevationProjection;   ///< second base + ".PRJ"
    std::array<std::string, kVectorSlots> m_aTempFirebreaks;  ///< bases; a slot's files add .shp .shx .dbf .prj
};

/// Writes the landscape's temporary files (names made by MakeTempFile with the prefix "ASV") and
/// stores their names, deleting the previous files first. Shows the failure's message and returns
/// false when the lookup table or a projection file cannot be written; a grid that cannot be written
/// shows its message and the steps go on. The engine takes the fuel and elevation grids from memory,
/// so their ASCII copies are written only when `gridCopies` asks for them (a project read from a
/// transport file keeps its grids in them); a previous copy that is one of the landscape's own
/// inputs is then kept.
bool WriteTemporaryFiles(const CLandscapeGrids& landscape, const CFuelLookup& lookup, TempFileNames& names,
                         IReporter& reporter, bool gridCopies = true);

/// Deletes every temporary file named in `names` (and the names' reserved base files) and empties the
/// names; for the project being emptied.
void DeleteTemporaryFiles(TempFileNames& names);

/// Paths and widths handed to ImportLandscape.
struct LandscapeImportPaths {
    std::string lookup;
    std::string projection;
    std::string fuelGrid;
    std::string elevation;
    std::array<std::string, kVectorSlots> vectorBases;
    std::array<double, kVectorSlots> firebreakWidths{};  ///< metres
    /// The fuel and elevation grids in memory; where set, the grid is sent from it and its path is not
    /// used (not owned).
    const caldrix::GridCells* fuelCells = nullptr;
    const caldrix::GridCells* elevationCells = nullptr;
    /// Called once the engine holds the fuel grid, before the elevation's slopes are worked out (may
    /// be empty): work of the caller's that can go beside them.
    std::function<void()> afterFuelGrid;
};

/// Imports the landscape's files into the engine: lookup table, fuel grid, elevation and firebreak
/// vectors ("Vector %d", width in cells). The first engine error ends the import; it is shown as its
/// tag + "Err = %ld : %s" unless quiet (printed to standard output when there is no main window).
/// `engine` may be null (its creation failed): the import then fails at its first step. Sets
/// `engineFailed` and returns false on any failure (silently when the projection path is empty or the
/// fuel grid has neither a path nor cells).
bool ImportLandscape(caldrix::IEngine* engine, const LandscapeImportPaths& paths, IReporter& reporter, bool quiet,
                     bool hasMainWindow, bool& engineFailed);

/// Everything the set-up for a landscape reads and changes, passed in by the project document.
/// Pointers are not owned and must be set; every callback may be empty (then that step has nothing to
/// do).
struct LandscapeSetupContext {
    CCaldrixComponent* component = nullptr;  ///< the engine instance, replaced by the set-up
    bool* engineFailed = nullptr;
    TempFileNames* tempFiles = nullptr;
    CLandscapeGrids* landscape = nullptr;    ///< receives latitude, longitude and default elevation
    const CFuelLookup* fuelLookup = nullptr;
    IReporter* reporter = nullptr;
    bool quiet = false;
    bool hasMainWindow = true;
    /// Also write ASCII copies of the fuel and elevation grids (see WriteTemporaryFiles).
    bool writeGridCopies = false;

    /// Drops the previous run's statistics table and burn iteration table and closes the debug trace.
    std::function<void()> dropRunState;
    /// Clears the ignition table so that the next run builds it again.
    std::function<void()> clearIgnitionTable;
    /// Discards the ignition grids when they no longer fit the landscape.
    std::function<void()> discardUnfitIgnitionGrids;
    /// Handed to ImportLandscape (LandscapeImportPaths::afterFuelGrid).
    std::function<void()> afterFuelGrid;
    /// Wind grids: import into the engine (false = failed) and removal of the set from the project.
    /// An empty import callback means the project has no such grid set.
    std::function<bool(caldrix::IEngine&)> importWindDirectionGrids;
    std::function<void()> removeWindDirectionGrids;
    std::function<bool(caldrix::IEngine&)> importWindSpeedGrids;
    std::function<void()> removeWindSpeedGrids;
};

/// Loads the landscape into a fresh engine instance: shuts the old one down, writes the temporary
/// files, creates and initialises the engine (through the installed engine factory), imports the
/// landscape (the fuel and elevation grids from memory, see EngineGridCells), reads the lower-left
/// corner's latitude and longitude and the median elevation, resets the wind filters and imports the
/// wind grids. 1 on success, 0 otherwise (`*engineFailed` then tells
/// the Run command to refuse).
int SendLandscapeToEngine(LandscapeSetupContext& context);

/// A grid of the landscape as the engine gets it: what its ESRI ASCII integer copy (WriteIntGrid)
/// would give back, without the file. The header's numbers as that copy prints them, NODATA and the
/// cells truncated to integers, `projection` as the text of the copy's projection file, `name` for the
/// engine's messages. The result points into the grid's own cells when they are whole numbers already,
/// else into `cells`, which receives the truncated ones.
caldrix::GridCells EngineGridCells(const CAsciiGrid& grid, const std::string& name, const std::string& projection,
                                   std::vector<float>& cells);

/// Latitude and longitude in degrees from the engine's radians: fmod(value × 180 ÷ π, 90) and
/// fmod(value × 180 ÷ π, 180); both stay as they are when both are 1000 (location unknown).
void ConvertGridLocation(double& latitude, double& longitude);

}  // namespace ashvale
