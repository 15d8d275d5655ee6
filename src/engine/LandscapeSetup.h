// Ashvale - fire-growth engine interface
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace caldrix {
class IEngine;
}

namespace ashvale {

class CAsciiGrid;
class IReporter;

/// Number of firebreak vector slots of a landscape.
constexpr int kFirebreakSlots = 5;

/// The temporary copies of the landscape inputs that the engine imports (members of the project
/// document). Each set-up deletes the previous files first; the names stay until the next set-up.
struct TempFileNames {
    std::string m_csTempLookupTable;           ///< fuel lookup table, no extension
    std::string m_csTempProjection;            ///< base + ".PRJ"
    std::string m_csTempFuelGrid;              ///< same base + ".ASC"
    std::string m_csTempElevation;             ///< second base + ".ASC"; empty without elevation
    std::string m_csTempElevationProjection;   ///< second base + ".PRJ"
    std::array<std::string, kFirebreakSlots> m_aTempFirebreaks;  ///< bases; a slot's files add .shp .shx .dbf .prj
};

/// The stored shapefile of one firebreak slot (all empty when the slot holds no firebreak).
struct FirebreakFiles {
    bool m_bPresent = false;
    std::vector<uint8_t> m_aShp, m_aShx, m_aDbf, m_aPrj;
    double m_dWidth = 0.0;  ///< metres
};

/// The landscape pieces the temporary files are written from. References are not owned.
struct LandscapeFileSources {
    /// Writes the fuel lookup table in the engine's lookup format to a path; false on failure.
    std::function<bool(const std::string& path)> writeLookupTable;
    std::string projectionText;
    const CAsciiGrid* fuelGrid = nullptr;       ///< required
    const CAsciiGrid* elevationGrid = nullptr;  ///< null without elevation grid
    std::array<FirebreakFiles, kFirebreakSlots> firebreaks;
};

/// Writes the landscape's temporary files (names from MakeTempFile with the prefix "ASV") and stores
/// their names in `names`, deleting the previous files first. Shows the failure's message and returns
/// false when the lookup table or a projection file cannot be written; a grid that cannot be written
/// shows its message and the steps go on.
bool WriteTemporaryFiles(const LandscapeFileSources& sources, TempFileNames& names, IReporter& reporter);

/// Paths and widths handed to ImportLandscape.
struct LandscapeImportPaths {
    std::string lookup;
    std::string projection;
    std::string fuelGrid;
    std::string elevation;
    std::array<std::string, kFirebreakSlots> vectorBases;
    std::array<double, kFirebreakSlots> firebreakWidths{};  ///< metres
};

/// Imports the landscape's files into the engine: lookup table, fuel grid, elevation, firebreak
/// vectors ("Vector %d", width in cells). The first engine error ends the import; it is shown as its
/// tag + "Err = %ld : %s" unless quiet (printed to standard output when `hasMainWindow` is false).
/// Sets `engineFailed` and returns false on any failure (silently when the projection or fuel grid
/// path is empty).
bool ImportLandscape(caldrix::IEngine& engine, const LandscapeImportPaths& paths, IReporter& reporter, bool quiet,
                     bool hasMainWindow, bool& engineFailed);

/// Makes a new engine instance; throws caldrix::Error (or returns null) when it cannot be created.
using EngineFactory = std::function<std::unique_ptr<caldrix::IEngine>()>;

/// Everything the set-up for a landscape reads and changes. References are not owned; every callback
/// may be empty (then that step has nothing to do).
struct LandscapeSetupContext {
    std::unique_ptr<caldrix::IEngine>* engine = nullptr;  ///< the instance slot; replaced by the set-up
    EngineFactory createEngine;
    bool* engineFailed = nullptr;
    TempFileNames* tempFiles = nullptr;
    LandscapeFileSources sources;
    /// Widths of the five firebreak slots in metres (the bases come from the temporary files).
    std::array<double, kFirebreakSlots> firebreakWidths{};
    double* latitude = nullptr;          ///< degrees
    double* longitude = nullptr;         ///< degrees
    double* defaultElevation = nullptr;  ///< metres
    IReporter* reporter = nullptr;
    bool quiet = false;
    bool hasMainWindow = true;

    /// Drops the previous run's statistics table and burn iteration table and closes the debug trace.
    std::function<void()> dropRunState;
    /// Clears the ignition table so that the next run builds it again.
    std::function<void()> clearIgnitionTable;
    /// Discards the ignition grids when they no longer fit the landscape.
    std::function<void()> discardUnfitIgnitionGrids;
    /// Wind grids: import into the engine (false = failed) and remove the set from the project. An
    /// empty import callback means the project has no such grid set.
    std::function<bool(caldrix::IEngine&)> importWindDirectionGrids;
    std::function<void()> removeWindDirectionGrids;
    std::function<bool(caldrix::IEngine&)> importWindSpeedGrids;
    std::function<void()> removeWindSpeedGrids;
};

/// Loads the landscape into a fresh engine instance: shuts the old one down, writes the temporary
/// files, creates and initialises the engine, imports the landscape, reads the lower-left corner's
/// latitude and longitude and the median elevation, resets the wind filters and imports the wind
/// grids. 1 on success, 0 otherwise (`*engineFailed` then tells the Run command to refuse).
int SendLandscapeToEngine(LandscapeSetupContext& context);

/// The engine error text of the program: tag + "Err = %ld : %s" with the code and the description.
std::string EngineErrorText(const std::string& tag, int32_t code, const std::string& description);

}  // namespace ashvale
