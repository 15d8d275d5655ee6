// Ashvale - project document: saving an imported transport project with its inputs beside it
#include <filesystem>

#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"
#include "document/ProjectFile.h"

namespace ashvale {

namespace {

// Moves a file to `target` (a copy when a rename is not possible); the path then names the target.
bool MoveInput(std::string& path, const std::string& target, std::string& error) {
    namespace fs = std::filesystem;
    if (path.empty() || !fs::exists(NativePath(path))) return true;
    std::error_code ec;
    fs::rename(NativePath(path), target, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(NativePath(path), target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot write " + target + ": " + ec.message();
            return false;
        }
        fs::remove(NativePath(path), ec);
    }
    path = target;
    return true;
}

}  // namespace

bool SaveWithInputsBeside(CASHVALEDoc& doc, const std::string& path) {
    const std::string base = WithoutExtension(NativePath(path));
    std::string error;
    bool ok = true;
    auto move = [&](std::string& p, const std::string& suffix) {
        if (ok) ok = MoveInput(p, base + suffix, error);
    };
    CLandscapeGrids& l = doc.m_landscape;
    TempFileNames& t = doc.m_tempFiles;
    if (l.HasFuelGrid()) {
        move(t.m_csTempFuelGrid, "_fuel.asc");
        l.m_fuelGrid.m_csPath = t.m_csTempFuelGrid;
        move(t.m_csTempProjection, "_fuel.prj");
        l.m_csProjectionPath = t.m_csTempProjection;
        if (!l.m_csElevationPath.empty()) {
            move(t.m_csTempElevation, "_elevation.asc");
            l.m_csElevationPath = t.m_csTempElevation;
            move(t.m_csTempElevationProjection, "_elevation.prj");
        }
        for (size_t i = 0; i < l.m_aFirebreaks.size(); ++i) {
            std::string& tempBase = t.m_aTempFirebreaks[i];
            if (tempBase.empty() || !l.m_aFirebreaks[i].IsUsed()) continue;
            const std::string slot = "_firebreak" + std::to_string(i + 1);
            for (const char* ext : {".shp", ".shx", ".dbf", ".prj"}) {
                std::string part = tempBase + ext;
                move(part, slot + ext);
            }
            l.m_aFirebreaks[i].m_csPath = base + slot + ".shp";
            tempBase.clear();
        }
    }
    if (doc.m_ignitionTable.m_bFireZoneGrid) {
        move(doc.m_csTempFireZoneGrid, "_fire_zones.asc");
        doc.m_ignitionTable.m_csFireZoneGridFile = doc.m_csTempFireZoneGrid;
    }
    if (doc.m_ignitionTable.m_bWeatherZoneGrid) {
        move(doc.m_csTempWeatherZoneGrid, "_weather_zones.asc");
        doc.m_ignitionTable.m_csWeatherZoneGridFile = doc.m_csTempWeatherZoneGrid;
    }
    doc.m_csTempFireZoneGrid.clear();
    doc.m_csTempWeatherZoneGrid.clear();
    // Ignition grids travel as rasters; their stored paths name files of the other machine.
    int n = 0;
    for (int i = 0; ok && i < doc.m_ignitionGrids.Count(); ++i) {
        CIgnitionGrid& grid = doc.m_ignitionGrids.Grid(i);
        if (grid.m_nKind == CIgnitionGrid::kAutomatic || !grid.HasCells()) continue;
        const std::string target = base + "_ignition" + std::to_string(++n) + ".asc";
        if (!grid.WriteRealGrid(target)) {
            ok = false;
            error = "cannot write " + target;
            break;
        }
        grid.m_csPath = grid.m_fileName = target;
    }
    for (size_t i = 0; i < doc.m_aWeatherFiles.size(); ++i) {
        const bool current = doc.m_csWeatherFileName == doc.m_aWeatherFiles[i]->m_csPath;
        move(doc.m_aWeatherFiles[i]->m_csPath, "_weather" + std::to_string(i + 1) + ".csv");
        if (current) doc.m_csWeatherFileName = doc.m_aWeatherFiles[i]->m_csPath;
    }
    move(doc.m_settings.IgnitionListFile(), "_ignition_list.csv");
    if (!ok) {
        doc.Reporter().MessageBox(error, IReporter::Kind::Error);
        return false;
    }
    return doc.OnSaveDocument(path);
}

}  // namespace ashvale
