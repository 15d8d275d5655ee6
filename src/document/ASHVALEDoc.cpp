// Ashvale - project document
#include "document/ASHVALEDoc.h"

#include <algorithm>

#include "conditions/BurningConditionsMod.h"
#include "conditions/GreenupRules.h"
#include "engine/CaldrixComponent.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"
#include "document/DocumentStrings.h"
#include "document/ViewHints.h"
#include "simulation/RunLogReport.h"

namespace ashvale {

namespace {

// Offsets in hours, looked up by position: 2, 3, 8 and 10 each appear twice, so an offset alone
// does not identify an entry. Reordering the list changes what a stored index means.
constexpr double kTimeZoneHours[CASHVALEDoc::kTimeZoneCount] = {
    -11, -10, -9, -8, -7, -6, -5, -4, -3.5, -3, -1, 0, 1, 2, 2, 3, 3, 4, 5, 5.5, 6, 7, 8, 8, 9, 9.5, 10, 10, 11, 11.5, 12};


CSpreadDayInfo DefaultSpreadDays() {
    CSpreadDayInfo entry;
    entry.m_nConstant = 1;
    entry.m_bUseDistribution = 0;
    entry.m_nFireZone = -1;
    return entry;
}

}  // namespace

CASHVALEDoc::CASHVALEDoc(IReporter& reporter) : m_reporter(reporter) {
    // Offsets are kept in whole seconds. Each hour value is a multiple of one half, so the cast
    // drops nothing: -3.5 becomes -12600 and 5.5 becomes 19800.
    for (int k = 0; k < kTimeZoneCount; ++k) m_aTimeZoneOffsets[k] = static_cast<int32_t>(kTimeZoneHours[k] * 3600.0);
}

// The contents go first, while every member and the engine still exist; the engine is shut down
// last.
CASHVALEDoc::~CASHVALEDoc() {
    DeleteContents();
    m_engine.Shutdown(nullptr, true);
}

void CASHVALEDoc::Notify(int hint) {
    // In batch mode only kHintZoneGrids gets through to the views; every other hint is dropped
    // here.
    if (m_bBatch && hint != kHintZoneGrids) return;
    if (m_pViews) m_pViews->OnDocumentNotification(hint);
}

// Sets up defaults but does not empty the landscape, dictionaries or weather list, so a document
// being reused needs DeleteContents first. That call also relies on the old m_csPathName, which is
// cleared here.
bool CASHVALEDoc::OnNewDocument() {
    m_csTitle = DocumentText(IDS_NEW_PROJECT);
    m_csPathName.clear();
    // The rules receive the addresses of this document's own members, so they must not outlive it.
    m_pIgnitionRules = std::make_unique<CFuelRules>(&m_seasons, &m_causes, &m_fuelLookup, &m_fireZones);
    m_pFireGrowth = std::make_unique<CFireGrowthModule>(m_seasons, m_fireZones);
    m_fuelLookup.LoadDefaults();
    m_aSpreadDays.clear();
    m_aSpreadDays.push_back(DefaultSpreadDays());
    m_bTransport = 0;
    m_nTimeZone = -1;
    m_bModified = false;
    return true;
}

// Decides what may be deleted from the extension of m_csPathName and the landscape's current
// paths, so it must run before either is reset.
void CASHVALEDoc::DeleteProjectTemporaryFiles() {
    TempFileNames& t = m_tempFiles;
    const bool transport = ToLower(ExtensionOf(m_csPathName)) == ".asvt";
    // `base` is a path without extension. The four shapefile parts are always deleted, the bare
    // file only when it lies in the temporary folder and its name starts with "ASV".
    auto deleteSlotFiles = [](const std::string& base) {
        for (const char* ext : {".shp", ".shx", ".dbf", ".prj"}) DeleteFileQuietly(base + ext);
        if (FolderOf(base) == TempFolder() + "/" && FileNameOf(base).rfind("ASV", 0) == 0) DeleteFileQuietly(base);
    };
    if (!transport) {
        // An ordinary project never deletes a file that is one of its own inputs.
        const std::string elevationPath = m_landscape.m_csElevationPath;
        if (!t.m_csTempElevation.empty() && t.m_csTempElevation != elevationPath) {
            DeleteTemporaryCopy(t.m_csTempElevation);
            DeleteTemporaryCopy(t.m_csTempElevationProjection);
        }
        // The name is forgotten even when the file was kept because the project still reads it.
        t.m_csTempElevation.clear();
        t.m_csTempElevationProjection.clear();
        DeleteFileQuietly(t.m_csTempLookupTable);
        t.m_csTempLookupTable.clear();
        if (!t.m_csTempFuelGrid.empty() && t.m_csTempFuelGrid != m_landscape.m_fuelGrid.m_csPath)
            DeleteTemporaryCopy(t.m_csTempFuelGrid);
        t.m_csTempFuelGrid.clear();
        if (t.m_csTempProjection != m_landscape.m_csProjectionPath) DeleteTemporaryCopy(t.m_csTempProjection);
        t.m_csTempProjection.clear();
        for (size_t i = 0; i < t.m_aTempFirebreaks.size(); ++i) {
            std::string& base = t.m_aTempFirebreaks[i];
            if (base.empty()) continue;
            // Slot i here belongs to firebreak i of the landscape, so both lists must stay
            // aligned. Slots hold no extension: an input "x/ASV7.shp" matches the base "x/ASV7"
            // and its files stay.
            if (WithoutExtension(m_landscape.m_aFirebreaks[i].m_csPath) != base) deleteSlotFiles(base);
            base.clear();
        }
        return;
    }
    // A project read from a transport file: every input lives in a temporary copy.
    for (std::string* name : {&t.m_csTempElevation, &t.m_csTempElevationProjection, &t.m_csTempLookupTable,
                              &t.m_csTempFuelGrid, &t.m_csTempProjection, &m_csTempWeatherZoneGrid,
                              &m_csTempFireZoneGrid}) {
        DeleteTemporaryCopy(*name);
        name->clear();
    }
    for (std::string& base : t.m_aTempFirebreaks) {
        if (!base.empty()) deleteSlotFiles(base);
        base.clear();
    }
    if (!m_csWeatherFileName.empty()) DeleteFileQuietly(m_csWeatherFileName);
    m_csWeatherFileName.clear();
    for (const auto& info : m_aWeatherFiles) DeleteFileQuietly(info->m_csPath);
    DeleteFileQuietly(m_settings.IgnitionListFile());
    m_settings.IgnitionListFile().clear();
}

// Temporary files go first, since choosing them needs the paths that the resets below wipe. Title,
// path and transport flag are left alone, and the rule and fire growth objects stay null until
// OnNewDocument creates them again.
void CASHVALEDoc::DeleteContents() {
    DeleteProjectTemporaryFiles();
    m_reporter.ClearSubstitutions();
    if (!m_fuelLookup.IsEmpty()) m_fuelLookup.Clear();
    m_landscape.Reset();
    m_seasons.Clear();
    m_causes.Clear();
    m_fireZones.Clear();
    m_weatherZones.Clear();
    m_weather.m_bIgnoreUnusedColumns = false;
    m_ignitionGrids.ClearGrids();
    m_ignitionTable = CIgnitionLocation();
    m_pIgnitionRules.reset();
    m_fireNumTable.Clear();
    m_weather.Clear();
    m_csWeatherFileName.clear();
    m_selections.Reset();
    m_aRuleFiles.clear();
    m_aWeatherFiles.clear();
    m_aSpreadDays.clear();
    m_collector.Reset();
    m_pFireGrowth.reset();
    m_settings.Reset();
    m_pFireZoneGrid.reset();
    m_pWeatherZoneGrid.reset();
    m_pWindDirGrids.reset();
    m_pWindSpeedGrids.reset();
    // clear() keeps the capacity; this asks for the memory back.
    m_aSpreadDays.shrink_to_fit();
    m_escapedFire.Clear();
}

int CASHVALEDoc::SendLandscapeToEngine(bool hasMainWindow) {
    LandscapeSetupContext c;
    c.component = &m_engine;
    c.engineFailed = &m_collector.m_bEngineFailed;
    c.tempFiles = &m_tempFiles;
    c.landscape = &m_landscape;
    c.fuelLookup = &m_fuelLookup;
    c.reporter = &m_reporter;
    c.quiet = m_bBatch != 0;
    c.hasMainWindow = hasMainWindow;
    // A project read from a transport file keeps its grids in the temporary copies.
    c.writeGridCopies = m_bTransport == 1;
    // The callbacks capture `this` and the context points at members, so the document must outlive
    // any use of them.
    c.dropRunState = [this] { m_collector.Reset(); };
    c.clearIgnitionTable = [this] { m_ignitionTable.ClearTable(); };
    // Without a fuel grid there is nothing to compare against, and the ignition grids are kept.
    c.discardUnfitIgnitionGrids = [this] {
        if (m_landscape.HasFuelGrid() && !m_ignitionGrids.MatchesFuelGrid(*m_landscape.m_fuelGrid.m_pRaster))
            m_ignitionGrids.ClearGrids();
    };
    // The callbacks are set only when grids exist. The remove callback destroys the object the
    // import callback dereferences, so import must not be called after it.
    if (m_pWindDirGrids) {
        c.importWindDirectionGrids = [this](caldrix::IEngine& engine) {
            return m_pWindDirGrids->LoadIntoEngine(engine, WindGridContext(), m_reporter) >= 0;
        };
        c.removeWindDirectionGrids = [this] { m_pWindDirGrids.reset(); };
    }
    if (m_pWindSpeedGrids) {
        c.importWindSpeedGrids = [this](caldrix::IEngine& engine) {
            return m_pWindSpeedGrids->LoadIntoEngine(engine, WindGridContext(), m_reporter) >= 0;
        };
        c.removeWindSpeedGrids = [this] { m_pWindSpeedGrids.reset(); };
    }
    // A run's checks ask where the landscape lies: worked out beside the engine's slopes.
    c.afterFuelGrid = [this] { StartLandscapeLocation(); };
    // The qualifier is needed: the member function of the same name hides the free one.
    return ashvale::SendLandscapeToEngine(c);
}

CSpatialWindWD::Context CASHVALEDoc::WindGridContext() const {
    CSpatialWindWD::Context context;
    // Borrowed pointer, valid only while the landscape keeps this raster; null when there is none.
    context.fuelGrid = m_landscape.m_fuelGrid.m_pRaster.get();
    context.projection = m_landscape.ProjectionText();
    context.batch = m_bBatch != 0;
    // The path is copied into the callback, which therefore keeps writing to the same log even if
    // the collector is reset later. With an empty path, messages are dropped.
    const std::string log = m_collector.m_csErrorLog;
    context.errorLog = [log](const std::string& tag, const std::string& text) {
        if (!log.empty()) AppendToFile(log, tag + " " + text + "\n");
    };
    return context;
}

// Reloads the selected list with the current dictionaries. A bad index returns before anything is
// touched, whereas a failed check or import has already cleared the old records.
// m_csWeatherFileName changes only on success.
bool CASHVALEDoc::ReimportWeatherList() {
    // A negative selection means the first list; with no lists, 0 >= 0 fails the test below.
    const size_t index = static_cast<size_t>(std::max(0, m_selections.m_nWeatherListIndex));
    if (index >= m_aWeatherFiles.size()) return false;
    const std::string& path = m_aWeatherFiles[index]->m_csPath;
    const bool diurnal = m_selections.m_bDiurnalWeather != 0;
    const CWeatherCondition::SeasonMap seasons = CBurningConditionsMod::SeasonMapOf(m_seasons);
    m_weather.Clear();
    // Must be set before CheckFile, which decides by it whether unused columns refuse the list.
    m_weather.m_bIgnoreUnusedColumns = m_settings.m_bIgnoreUnusedWeatherColumns;
    if (m_weather.CheckFile(path, seasons, m_weatherZones, diurnal, m_aSpreadDays) != 1) return false;
    m_weather.Clear();
    // Compared with 1 because a min/max import can also fail with -1, which would count as true.
    if (m_weather.ImportFile(path, seasons, m_weatherZones, diurnal) != 1) return false;
    m_csWeatherFileName = path;
    return true;
}

}  // namespace ashvale
