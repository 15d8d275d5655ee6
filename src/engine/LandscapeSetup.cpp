// Ashvale - fire-growth engine interface
#include "engine/LandscapeSetup.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "caldrix/GridCells.h"
#include "caldrix/IEngine.h"
#include "engine/CaldrixComponent.h"
#include "engine/EngineStrings.h"
#include "landscape/FuelLookup.h"
#include "landscape/LandscapeGrids.h"
#include "landscape/LargeBuffers.h"
#include "landscape/SideBySide.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"

namespace ashvale {

namespace {

// Passed to each MakeTempFile call below, so the reserved files of one landscape all carry the
// same prefix.
constexpr const char* kPrefix = "ASV";
constexpr int kAttributeCellSize = 10005;
constexpr int kAttributeMedianElevation = 10102;
// Both clean-up loops try all four extensions, although a slot without projection data never got a
// .prj; the delete of a file that isn't there is simply ignored.
constexpr const char* kShapeExtensions[] = {".shp", ".shx", ".dbf", ".prj"};

// The two failures are kept apart because WriteTemporaryFiles shows a different message for each.
enum class WriteResult { ok, cannotCreate, cannotWrite };

// The companions of a reserved temporary name are created exclusively.
WriteResult WriteBytes(const std::string& path, const void* data, size_t size)
{
    // An existing companion counts as cannotCreate and is left untouched; whatever goes wrong
    // after this check is reported as cannotWrite.
    if (FileExists(path))
        return WriteResult::cannotCreate;
    return WriteNewFile(NativePath(path), {static_cast<const char*>(data), size}) ? WriteResult::ok
                                                                                  : WriteResult::cannotWrite;
}

// Deletes a base name's reserved file (made by MakeTempFile) once its companions are gone.
void DeleteBase(const std::string& pathWithExtension)
{
    // The base is the name without its extension, so "X.PRJ" removes "X". An empty name means no
    // base was reserved, and nothing is deleted.
    if (!pathWithExtension.empty())
        DeleteFileQuietly(WithoutExtension(pathWithExtension));
}

void Show(IReporter& reporter, int id)
{
    reporter.MessageBox(EngineSetupText(id), IReporter::Kind::Error);
}

}  // namespace

// Works in two passes: the first only tests whether truncation would change a cell, the second
// fills the buffer when it would. The result holds a view, not a copy, so both the grid and
// `cells` must stay alive and unresized for as long as it is used.
caldrix::GridCells EngineGridCells(const CAsciiGrid& grid, const std::string& name, const std::string& projection,
                                   std::vector<float>& cells)
{
    caldrix::GridCells out;
    out.name = name;
    out.columns = grid.m_ncols;
    out.rows = grid.m_nrows;
    const CAsciiGrid::AsciiHeader header = grid.HeaderAsWritten();
    out.xllCorner = header.xllcorner;
    out.yllCorner = header.yllcorner;
    out.cellSize = header.cellsize;
    // NODATA goes through the same truncation as the cells, so a cell that equalled it before
    // still equals it afterwards.
    out.nodata = TruncateCell(grid.m_nodata);
    out.projectionFile = projection;
    // The smaller of the header's cell count and the cells really held, so a grid with too few
    // cells is not read past its end.
    const size_t count = std::min(grid.CellCount(), grid.m_cells.size());
    // One piece per started 65536 cells, at most four per thread: 1,000,000 cells give 15 + 1 = 16
    // pieces, cut to 8 with two threads. An empty grid still gives one piece, so the divisions by
    // `pieces` below never divide by zero.
    const size_t pieces = std::min<size_t>(count / 65536 + 1, 4 * size_t{SideBySideThreads()});
    auto eachPiece = [&](auto&& work) {
        // The end of one piece is computed by the same formula as the start of the next, so the
        // ranges meet without gap or overlap: 10 cells in 3 pieces give 0-3, 3-6 and 6-10.
        RunSideBySide(pieces, [&](size_t piece) { work(count * piece / pieces, count * (piece + 1) / pieces); });
    };
    // Cells that are whole numbers already (a grid of codes, or of whole metres) are sent as they are.
    std::atomic<bool> whole{true};
    eachPiece([&](size_t from, size_t to) {
        // The first piece to find a fraction clears the flag and the others stop at their next
        // cell. Relaxed loads are enough since the flag guards no other data; a late view only
        // costs a few more tests. The comparison is written as !(a == b) so that a NaN cell, which
        // equals nothing, also counts as not whole.
        for (size_t i = from; i < to && whole.load(std::memory_order_relaxed); ++i)
            if (!(static_cast<float>(TruncateCell(grid.m_cells[i])) == grid.m_cells[i]))
                whole = false;
    });
    if (whole) {
        // No copy is made on this path and `cells` stays as the caller passed it.
        out.cells = std::span<const float>(grid.m_cells.data(), count);
        return out;
    }
    // The buffer gets its full size before the pieces start, because they write to it side by
    // side, each in its own range; a resize during that work would move it under them.
    ResizeOnHugePages(cells, count);
    eachPiece([&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            cells[i] = static_cast<float>(TruncateCell(grid.m_cells[i]));
    });
    out.cells = cells;
    return out;
}

void ConvertGridLocation(double& latitude, double& longitude)
{
    // The pair is tested before the conversion because 1000 is a marker here, not an angle. Both
    // values must match; a single 1000 is converted like any other number.
    if (latitude == 1000.0 && longitude == 1000.0)
        return;
    const double pi = 3.141592653589793;
    // fmod keeps the sign of its first operand, so negative angles stay negative: a longitude of
    // -2.0 radians becomes about -114.59 degrees.
    latitude = std::fmod(latitude * 180.0 / pi, 90.0);
    longitude = std::fmod(longitude * 180.0 / pi, 180.0);
}

// Each name is stored in `names` as soon as it is made, before its file is written. After a false
// return the files written so far are therefore still known, and the next call or
// DeleteTemporaryFiles removes them.
bool WriteTemporaryFiles(const CLandscapeGrids& landscape, const CFuelLookup& lookup, TempFileNames& names,
                         IReporter& reporter, bool gridCopies)
{
    // The same text is written beside the fuel grid and beside the elevation grid.
    const std::string projection = landscape.ProjectionText();

    // 1. lookup table
    DeleteFileQuietly(names.m_csTempLookupTable);
    names.m_csTempLookupTable = MakeTempFile(kPrefix);
    if (names.m_csTempLookupTable.empty() || !lookup.ExportLut(names.m_csTempLookupTable)) {
        Show(reporter, IDS_ENG_TEMP_LOOKUP);
        return false;
    }

    // 2. projection of the fuel grid
    DeleteFileQuietly(names.m_csTempProjection);
    DeleteFileQuietly(names.m_csTempFuelGrid);
    // Must run before m_csTempProjection is overwritten, since the old base name is only
    // recoverable from it.
    DeleteBase(names.m_csTempProjection);
    const std::string base = MakeTempFile(kPrefix);
    names.m_csTempProjection = base.empty() ? std::string() : base + ".PRJ";
    // Stays empty unless copies are asked for; ImportLandscape then depends on the cells in
    // memory.
    names.m_csTempFuelGrid.clear();
    const WriteResult prj = base.empty() ? WriteResult::cannotCreate
                                         : WriteBytes(names.m_csTempProjection, projection.data(), projection.size());
    if (prj == WriteResult::cannotCreate) {
        Show(reporter, IDS_ENG_TEMP_PROJECTION_CREATE);
        return false;
    }
    if (prj == WriteResult::cannotWrite) {
        Show(reporter, IDS_ENG_TEMP_PROJECTION_WRITE);
        return false;
    }

    // 3. fuel grid, integers
    const CFuelGrid_tag* fuel = landscape.m_fuelGrid.m_pRaster.get();
    if (gridCopies) {
        // The copy shares its base with the .PRJ written above, so one DeleteBase call covers
        // both.
        names.m_csTempFuelGrid = base + ".ASC";
        if (!fuel || !fuel->WriteIntGrid(names.m_csTempFuelGrid))
            Show(reporter, IDS_ENG_TEMP_FUEL);
    } else if (!fuel || fuel->m_cells.size() < fuel->CellCount()) {
        Show(reporter, IDS_ENG_TEMP_FUEL);  // the copy could not have been written either
    }

    // 4. elevation grid and its projection
    DeleteFileQuietly(names.m_csTempElevation);
    DeleteFileQuietly(names.m_csTempElevationProjection);
    DeleteBase(names.m_csTempElevationProjection);
    // Cleared even when the landscape has no elevation, so that no path of an earlier landscape
    // reaches the import.
    names.m_csTempElevation.clear();
    names.m_csTempElevationProjection.clear();
    const CElevationGrid* elevation = landscape.m_pElevation.get();
    if (elevation && !gridCopies && elevation->m_cells.size() < elevation->CellCount())
        Show(reporter, IDS_ENG_TEMP_FUEL);
    if (elevation && gridCopies) {
        const std::string elevationBase = MakeTempFile(kPrefix);
        if (elevationBase.empty()) {
            Show(reporter, IDS_ENG_TEMP_ELEVATION_PROJECTION);
            return false;
        }
        names.m_csTempElevation = elevationBase + ".ASC";
        if (!landscape.m_pElevation->WriteIntGrid(names.m_csTempElevation))
            Show(reporter, IDS_ENG_TEMP_FUEL);
        names.m_csTempElevationProjection = elevationBase + ".PRJ";
        const WriteResult r = WriteBytes(names.m_csTempElevationProjection, projection.data(), projection.size());
        if (r == WriteResult::cannotCreate) {
            Show(reporter, IDS_ENG_TEMP_ELEVATION_PROJECTION);
            return false;
        }
        if (r == WriteResult::cannotWrite) {
            Show(reporter, IDS_ENG_TEMP_PROJECTION_WRITE);
            return false;
        }
    }

    // 5. firebreak shapefiles
    for (int slot = 0; slot < kVectorSlots; ++slot) {
        // The old files go before the slot is tested for use, so a slot emptied since the last
        // set-up loses its copies too.
        std::string& vectorBase = names.m_aTempFirebreaks[static_cast<size_t>(slot)];
        if (!vectorBase.empty()) {
            for (const char* extension : kShapeExtensions)
                DeleteFileQuietly(vectorBase + extension);
            DeleteFileQuietly(vectorBase);
        }
        vectorBase.clear();
        const CFirebreakSlot& firebreak = landscape.m_aFirebreaks[static_cast<size_t>(slot)];
        if (!firebreak.IsUsed() || firebreak.m_aShp.empty())
            continue;
        vectorBase = MakeTempFile(kPrefix);
        // The base stays empty when no name could be reserved, and ImportLandscape passes over
        // such a slot.
        if (vectorBase.empty())
            continue;
        // A firebreak that cannot be copied makes its import fail with the engine's own message.
        WriteBytes(vectorBase + ".shp", firebreak.m_aShp.data(), firebreak.m_aShp.size());
        WriteBytes(vectorBase + ".shx", firebreak.m_aShx.data(), firebreak.m_aShx.size());
        WriteBytes(vectorBase + ".dbf", firebreak.m_aDbf.data(), firebreak.m_aDbf.size());
        if (!firebreak.m_aPrj.empty())
            WriteBytes(vectorBase + ".prj", firebreak.m_aPrj.data(), firebreak.m_aPrj.size());
    }
    return true;
}

void DeleteTemporaryFiles(TempFileNames& names)
{
    DeleteFileQuietly(names.m_csTempLookupTable);
    DeleteFileQuietly(names.m_csTempProjection);
    DeleteFileQuietly(names.m_csTempFuelGrid);
    // Needs the projection name, so it runs before the names are emptied at the end.
    DeleteBase(names.m_csTempProjection);
    DeleteFileQuietly(names.m_csTempElevation);
    DeleteFileQuietly(names.m_csTempElevationProjection);
    DeleteBase(names.m_csTempElevationProjection);
    for (std::string& base : names.m_aTempFirebreaks) {
        if (base.empty())
            continue;
        for (const char* extension : kShapeExtensions)
            DeleteFileQuietly(base + extension);
        DeleteFileQuietly(base);
    }
    // With all names empty, a second call finds nothing to delete.
    names = TempFileNames();
}

bool ImportLandscape(caldrix::IEngine* engine, const LandscapeImportPaths& paths, IReporter& reporter, bool quiet,
                     bool hasMainWindow, bool& engineFailed)
{
    // Checked before any engine call. Cells in memory stand in for the fuel grid's path, but not
    // for the projection's.
    if (paths.projection.empty() || (paths.fuelGrid.empty() && !paths.fuelCells)) {
        engineFailed = true;
        return false;
    }
    // `tag` and `printed` are moved on before each step, so the single catch below can name the
    // step that failed. They start with the lookup import, which is therefore also the step named
    // for a null engine.
    const char* tag = "ImportFuelsLookup ";
    const char* printed = "ImportFuelsLookup %s\n";
    try {
        if (!engine)
            throw caldrix::Error(caldrix::E_FAIL_CODE, "no engine instance");
        if (!paths.lookup.empty())
            engine->ImportFuelsLookup(paths.lookup);
        tag = "ImportFuelGrid ";
        printed = "ImportFuelGrid %s\n";
        if (paths.fuelCells)
            engine->ImportFuelGridCells(*paths.fuelCells);
        else
            engine->ImportFuelGrid("", paths.fuelGrid);
        // Runs inside the try block, so an engine error thrown by the callback also ends the
        // import and is reported as ImportFuelGrid.
        if (paths.afterFuelGrid)
            paths.afterFuelGrid();
        tag = "ImportElevationSlopeAspect ";
        printed = "ImportElevationSlopeAspect %s";
        if (paths.elevationCells)
            engine->ImportElevationSlopeAspectCells(*paths.elevationCells);
        else if (!paths.elevation.empty())
            engine->ImportElevationSlopeAspect("", paths.elevation);
        tag = "Import_Vector ";
        printed = "Import_Vector %s";
        for (int slot = 0; slot < kVectorSlots; ++slot) {
            const std::string& base = paths.vectorBases[static_cast<size_t>(slot)];
            if (base.empty())
                continue;
            // The number is the slot, not a running count: with slots 0 and 3 in use the names are
            // "Vector 0" and "Vector 3".
            const std::string name = StringPrintf("Vector %d", slot);
            engine->Import_Vector(name, base + ".shp");
            const double cellSize = engine->Grid_GetAttribute(kAttributeCellSize);
            // Guards the division from metres to cells; a 10 m firebreak on 25 m cells gets width
            // 0.4. For a cell size near zero no width is set.
            if (cellSize > 1e-5)
                engine->Vector_SetWidth(name, paths.firebreakWidths[static_cast<size_t>(slot)] / cellSize);
        }
    } catch (const caldrix::Error& e) {
        const std::string error = EngineErrorText(e);
        // Without a main window the error is printed even when `quiet` is set; `quiet` only holds
        // back the message box.
        if (!hasMainWindow) {
            std::printf(printed, error.c_str());
            std::fflush(stdout);
        } else if (!quiet) {
            reporter.MessageBox(tag + error, IReporter::Kind::Error);
        }
        engineFailed = true;
        return false;
    }
    return true;
}

// Stops with 0 when the temporary files or the import fail. Once the landscape is in the engine,
// the location, elevation and wind steps no longer fail the set-up: they fall back or drop the
// data and the result is 1.
int SendLandscapeToEngine(LandscapeSetupContext& c)
{
    IReporter& reporter = *c.reporter;
    bool& failed = *c.engineFailed;
    CLandscapeGrids& landscape = *c.landscape;

    // 1. the previous instance and what belonged to its runs
    c.component->Shutdown(&reporter, c.quiet);
    if (c.dropRunState)
        c.dropRunState();
    // 2.
    if (c.clearIgnitionTable)
        c.clearIgnitionTable();
    // 3.
    if (!WriteTemporaryFiles(landscape, *c.fuelLookup, *c.tempFiles, reporter, c.writeGridCopies)) {
        // Comes on top of the specific message WriteTemporaryFiles has already shown. The previous
        // engine is shut down by now, so the flag has to be set.
        Show(reporter, IDS_ENG_TEMP_FILES);
        failed = true;
        return 0;
    }
    // 4.
    failed = false;
    // A failed creation doesn't return here; ImportLandscape reports the null engine. It only ever
    // sets the flag, so the true stored here is not lost.
    if (!c.component->Create(reporter, c.quiet))
        failed = true;
    caldrix::IEngine* engine = c.component->Engine();
    // 5.
    LandscapeImportPaths paths;
    paths.lookup = c.tempFiles->m_csTempLookupTable;
    paths.projection = c.tempFiles->m_csTempProjection;
    paths.fuelGrid = c.tempFiles->m_csTempFuelGrid;
    paths.elevation = c.tempFiles->m_csTempElevation;
    paths.vectorBases = c.tempFiles->m_aTempFirebreaks;
    for (int slot = 0; slot < kVectorSlots; ++slot)
        paths.firebreakWidths[static_cast<size_t>(slot)] = landscape.m_aFirebreaks[static_cast<size_t>(slot)].m_fWidth;
    // The grids go over in memory, as their ASCII integer copies would give them.
    const std::string projection = landscape.ProjectionText();
    // Declared at function level because `paths` keeps pointers to the two grids, which in turn
    // may view these buffers; all four have to outlive the ImportLandscape call.
    std::vector<float> fuelCells, elevationCells;
    caldrix::GridCells fuel, elevation;
    if (const CFuelGrid_tag* raster = landscape.m_fuelGrid.m_pRaster.get()) {
        fuel = EngineGridCells(*raster, landscape.m_fuelGrid.m_csPath, projection, fuelCells);
        paths.fuelCells = &fuel;
    }
    if (const CElevationGrid* raster = landscape.m_pElevation.get()) {
        elevation = EngineGridCells(*raster, landscape.m_csElevationPath, projection, elevationCells);
        paths.elevationCells = &elevation;
    }
    paths.afterFuelGrid = c.afterFuelGrid;
    if (!ImportLandscape(engine, paths, reporter, c.quiet, c.hasMainWindow, failed))
        return 0;
    // 6. lower-left corner
    double latitude = 0.0, longitude = 0.0;
    try {
        engine->GetGridLLCLocation(latitude, longitude);
        ConvertGridLocation(latitude, longitude);
    } catch (const caldrix::Error& e) {
        // Resets both, so that a failure can't leave one coordinate filled and the other not.
        latitude = longitude = 0.0;
        if (!c.quiet)
            reporter.MessageBox("GetGridLLCLocation " + EngineErrorText(e), IReporter::Kind::Error);
    }
    landscape.m_dLatitude = latitude;
    landscape.m_dLongitude = longitude;
    // 7. median elevation
    try {
        // When the call throws, the assignment doesn't happen and the landscape keeps its earlier
        // default elevation.
        landscape.m_dDefaultElevation = engine->Grid_GetAttribute(kAttributeMedianElevation);
    } catch (const caldrix::Error& e) {
        if (!c.quiet)
            reporter.MessageBox("GetGridMedianElevation " + EngineErrorText(e), IReporter::Kind::Error);
    }
    // 8.
    if (c.discardUnfitIgnitionGrids)
        c.discardUnfitIgnitionGrids();
    // 9. wind filters start empty
    for (const char* filter : {"WDsec", "WSsec"}) {
        for (int mode : {0, 1}) {
            // The try sits inside both loops so that each of the four filter and mode pairs is
            // attempted, whatever happened to the one before.
            try {
                engine->Filter_WxLandscape_Reset(filter, mode);
            } catch (const caldrix::Error&) {
                // a filter that holds nothing yet needs no reset; the other resets still run
            }
        }
    }
    // 10. wind grids
    if (c.importWindDirectionGrids && !c.importWindDirectionGrids(*engine)) {
        Show(reporter, IDS_ENG_WIND_DIRECTION_REMOVED);
        if (c.removeWindDirectionGrids)
            c.removeWindDirectionGrids();
    }
    if (c.importWindSpeedGrids && !c.importWindSpeedGrids(*engine)) {
        Show(reporter, IDS_ENG_WIND_SPEED_REMOVED);
        if (c.removeWindSpeedGrids)
            c.removeWindSpeedGrids();
    }
    return 1;
}

}  // namespace ashvale
