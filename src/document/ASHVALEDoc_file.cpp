// Ashvale - project document: the project file (reading every version, writing the current one),
// opening and saving.
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "conditions/SpatialWindWD.h"
#include "landscape/ZoneGridLoader.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"
#include "document/ASHVALEDoc.h"

#include <cstring>
#include "document/CompressArchive.h"
#include "document/ProjectFileStrings.h"
#include "document/ProjectFile.h"
#include "document/ViewHints.h"

namespace ashvale {

namespace {

// Written at the head of the selections block. Loading refuses a higher number and uses lower ones
// to decide which fields are there, so a new field needs a higher number here and a matching test
// in the loading half of SerializeSelections.
constexpr int kSelectListSchema = 5;

// A message about a grid that cannot be read, with the reader's reason on a line of its own.
std::string WithReason(const std::string& message, const std::string& reason) {
    // With an empty reason the message comes back as it is, without a trailing line break.
    return reason.empty() ? message : message + "\n" + reason;
}

// Writes bytes to a new temporary file ("ASV" prefix, `extension` added when not empty); returns its
// name. Throws the archive's generic error when the file cannot be written.
std::string WriteTempBytes(const CArchive& ar, const std::vector<uint8_t>& bytes, const std::string& extension = {}) {
    // The archive is passed in only for its ThrowGeneric, so a failure here ends the loading like
    // any other archive error; nothing is read from it.
    std::string base = MakeTempFile("ASV");
    if (base.empty()) ar.ThrowGeneric("cannot create a temporary file in " + TempFolder());
    std::string path = base + extension;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // the reserved base itself is ours; a companion name is created exclusively
    const bool ok = extension.empty() ? WriteFileAtomically(path, content) : WriteNewFile(path, content);
    if (!ok) ar.ThrowGeneric("cannot write " + path);
    if (!extension.empty()) DeleteFileQuietly(base);  // the reserved base is not used
    return path;
}

// Scope guard for the status line: the text stands while the object lives and is cleared when the
// block is left, also when Serialize throws out of it. It keeps a reference, so the reporter has
// to outlive it.
class StatusText {
public:
    StatusText(IReporter& reporter, int id) : m_reporter(reporter) { reporter.SetStatusText(ProjectFileText(id)); }
    ~StatusText() { m_reporter.SetStatusText(""); }

private:
    IReporter& m_reporter;
};

}  // namespace

// The second instance of a batch run: the job names the project to run unattended.
void RunBatchJob(CASHVALEDoc& doc, CArchive& job);

// Storing and loading are two separate halves that must name the fields in the same order. Storing
// writes schema 5 and returns; loading accepts any schema up to 5 and leaves fields the record
// does not hold at the values they had before.
void SerializeSelections(CArchive& ar, CSelectListInfo& s) {
    if (ar.IsStoring()) {
        ar << int32_t{kSelectListSchema} << s.m_bIgnitionsByDistribution << s.m_nReservedA << s.m_nIgnitionsConstant
           << s.m_nReservedB << s.m_bSpreadDaysByZone << s.m_nWeatherListIndex << s.m_nWeatherSelectionMethod
           << s.m_bDiurnalWeather;
        // The method and the hourly parameters follow only when this flag is true. The loader
        // tests the same flag, so writing them without it would shift everything behind them.
        ar.WriteBool(s.m_bHourlyAdjust != 0);
        if (s.m_bHourlyAdjust) {
            ar << s.m_nFfmcMethod;
            for (double d : s.m_adHourlyParams) ar << d;
        }
        return;
    }
    const int32_t schema = ar.ReadInt32();
    // Checked before any field is read, since the layout of a higher schema is unknown: a 6 stops
    // the loading here.
    if (schema > kSelectListSchema) ar.ThrowBadSchema("module selections schema " + std::to_string(schema));
    ar >> s.m_bIgnitionsByDistribution >> s.m_nReservedA >> s.m_nIgnitionsConstant >> s.m_nReservedB >>
        s.m_bSpreadDaysByZone;
    // Schema 2 reads these two fields and no diurnal flag, schema 3 reads neither, schema 4 reads
    // the diurnal flag alone, and schema 5 adds the hourly adjustment. Storing never writes these
    // two.
    if (schema <= 2) ar >> s.m_nReservedC >> s.m_nSpreadDaysConstant;
    ar >> s.m_nWeatherListIndex >> s.m_nWeatherSelectionMethod;
    if (schema >= 4) ar >> s.m_bDiurnalWeather;
    if (schema >= 5) {
        s.m_bHourlyAdjust = ar.ReadBool() ? 1 : 0;
        if (s.m_bHourlyAdjust) {
            ar >> s.m_nFfmcMethod;
            for (double& d : s.m_adHourlyParams) ar >> d;
        }
    }
}

// Handles both directions: the storing half returns early and everything after it loads. The order
// of the blocks is the file format, so a change in one half needs its mirror in the other, guarded
// by the version. Loading expects a document that was just emptied, as OnOpenDocument and
// RunBatchJob see to, and reports most failures by throwing, which leaves the document half filled
// for the caller to clear.
void CASHVALEDoc::Serialize(CArchive& ar) {
    // Set by ExportTransportFile and ImportTransportFile around the call. A transport project
    // carries the contents of its input files, while an ordinary one mostly carries their paths.
    const bool transport = m_bTransport == 1;
    constexpr int32_t V30 = kProjectVersion;

    if (ar.IsStoring()) {
        ar << V30;
        const bool automatic = m_ignitionGrids.HasRandomGrids();
        ar << int32_t{automatic ? 1 : 0};
        if (automatic) {
            const CIgnitionGrid& first = m_ignitionGrids.Grid(0);
            ar << first.m_ncols << first.m_nrows << first.m_cellsize;
        }
        m_fuelLookup.SerializeVersioned(ar, V30);
        ar << m_nTimeZone;
        const bool landscape = m_landscape.HasFuelGrid();
        ar << int32_t{landscape ? 1 : 0};
        if (landscape) m_landscape.SerializeBlock(ar, V30, transport);

        // One flag covers the whole dictionary block; the two zone lists inside it have flags of
        // their own, because either may be empty while seasons or causes are present.
        const bool dictionary = !m_seasons.IsEmpty() || !m_causes.IsEmpty();
        ar << int32_t{dictionary ? 1 : 0};
        if (dictionary) {
            ar << m_seasons.Path();
            m_seasons.Serialize(ar);
            m_causes.Serialize(ar);
            ar << int32_t{m_fireZones.IsEmpty() ? 0 : 1};
            if (!m_fireZones.IsEmpty()) m_fireZones.Serialize(ar);
            ar << int32_t{m_weatherZones.IsEmpty() ? 0 : 1};
            if (!m_weatherZones.IsEmpty()) m_weatherZones.Serialize(ar);
        }

        // The loader reads exactly this many entries, so the loop has to pass over the automatic
        // grids, which the count leaves out.
        ar << int32_t{m_ignitionGrids.CountImportedGrids()};
        for (int i = 0; i < m_ignitionGrids.Count(); ++i) {
            CIgnitionGrid& grid = m_ignitionGrids.Grid(i);
            if (grid.m_nKind == CIgnitionGrid::kAutomatic) continue;
            ar << grid.m_csPath << grid.m_csName << grid.m_nSeason << grid.m_nCause;
            if (transport) grid.SerializeGrid(ar);
        }

        // The rules block has no presence flag and the loader always expects it, so a project
        // without rules gets an empty object to write. The fire growth block below is handled in
        // the same way.
        if (!m_pIgnitionRules)
            m_pIgnitionRules = std::make_unique<CFuelRules>(&m_seasons, &m_causes, &m_fuelLookup, &m_fireZones);
        m_pIgnitionRules->Serialize(ar);
        m_fireNumTable.Serialize(ar);
        CSpreadDayInfo::SerializeArray(ar, m_aSpreadDays);
        ar << static_cast<int32_t>(m_aWeatherFiles.size());
        for (auto& info : m_aWeatherFiles) {
            if (transport) info->m_aFileBytes.clear();  // taken from the file at the moment of the export
            info->Serialize(ar, transport);
            // The bytes were needed only for the write; dropping them keeps whole weather files
            // from staying in memory after an export.
            if (transport) info->m_aFileBytes.clear();
        }
        if (!m_pFireGrowth) m_pFireGrowth = std::make_unique<CFireGrowthModule>(m_seasons, m_fireZones);
        m_pFireGrowth->Serialize(ar);
        // The version is repeated ahead of the settings, the selections and the ignition table.
        // The loader reads these three numbers and drops them, for files of version 18 and later.
        ar << V30;
        m_settings.Serialize(ar, transport);
        ar << V30;
        SerializeSelections(ar, m_selections);
        ar << V30;
        m_ignitionTable.SerializeVersioned(ar, V30);
        // The loader tests the same flag to know whether this block follows, so the table has to
        // be written first.
        if (m_ignitionTable.m_bUseEscapedFires) m_escapedFire.Serialize(ar);
        // Directions come first, then speeds, each behind its own presence flag; the loader tells
        // the two sets apart by this order alone.
        for (std::unique_ptr<CSpatialWindWD>* set : {&m_pWindDirGrids, &m_pWindSpeedGrids}) {
            ar << int32_t{*set ? 1 : 0};
            if (*set) (*set)->Serialize(ar, V30, transport);
        }
        if (transport) {
            if (m_ignitionTable.m_bWeatherZoneGrid) {
                // The loader reads a raster whenever the table's flag is set. If the raster itself
                // is absent, an empty one is written in its place so that what follows is still
                // read from the right position.
                if (m_pWeatherZoneGrid) m_pWeatherZoneGrid->SerializeGrid(ar);
                else CZoneGrid().SerializeGrid(ar);
            }
            if (m_ignitionTable.m_bFireZoneGrid) {
                if (m_pFireZoneGrid) m_pFireZoneGrid->SerializeGrid(ar);
                else CZoneGrid().SerializeGrid(ar);
            }
        }
        // The options close the file and have no presence flag in front of them: when neither kind
        // is set, nothing more is written.
        if (m_settings.HasRunOptions() || m_settings.HasOutputOptions()) m_settings.StoreRunOptions(ar);
        return;
    }

    // ---- loading -------------------------------------------------------------------------------
    m_pIgnitionRules = std::make_unique<CFuelRules>(&m_seasons, &m_causes, &m_fuelLookup, &m_fireZones);
    // Both objects are made before anything is read, as the code below uses them without a null
    // check. They are built on the document's own dictionary lists, which are filled later in this
    // function.
    m_pFireGrowth = std::make_unique<CFireGrowthModule>(m_seasons, m_fireZones);

    // A batch job is recognised by its extension alone, in either case of letters. The test must
    // come before the version is read, because a job file starts with the path of a project
    // instead.
    if (EqualsNoCase(ExtensionOf(ar.FileName()), ".asvb")) {
        RunBatchJob(*this, ar);
        return;
    }

    const int32_t V = ar.ReadInt32();
    // Versions 1 to 30 are accepted; 0 or 31 throws before any of the project is read.
    if (V < 1 || V > V30) ar.ThrowBadSchema("project version " + std::to_string(V));

    if (V >= 3) {
        if (ar.ReadInt32() != 0) {
            // The columns, rows and cell size of the first grid are read only to get past them; no
            // member receives them.
            ar.ReadInt32();
            ar.ReadInt32();
            ar.ReadDouble();
        }
    }
    m_fuelLookup.SerializeVersioned(ar, V, &m_reporter);
    if (V >= 23) ar >> m_nTimeZone;
    Notify(kHintLookup);

    if (ar.ReadInt32() != 0) {
        m_landscape.SerializeBlock(ar, V, transport);
        if (transport) {
            // The fuel grid of a transport file comes with its cells: it takes its colours from the
            // project's lookup table, as a grid read from its file does.
            if (m_landscape.m_fuelGrid.m_pRaster) m_landscape.m_fuelGrid.m_pRaster->m_pLookup = &m_fuelLookup;
            Notify(kHintLandscape);
            if (m_landscape.m_pElevation) Notify(kHintLandscape);
        } else {
            CFuelGrid& fuel = m_landscape.m_fuelGrid;
            // The path, title and projection from the project file are put aside and restored
            // after the grid is loaded. The project thus keeps the path as it was stored, though
            // the file is opened through its native form.
            const std::string fuelPath = fuel.m_csPath, fuelTitle = fuel.m_csTitle;
            const std::string projection = m_landscape.m_csProjectionPath;
            // The projection database is opened beside the grids' reading.
            m_landscape.StartProjectionText();
            if (!fuelPath.empty()) {
                std::string why;
                if (fuel.LoadFuelGrid(NativePath(fuelPath), m_fuelLookup, m_reporter, &why) != CFuelGrid::kLoadOk) {
                    const std::string message =
                        WithReason(FormatMessage(ProjectFileText(IDS_PF_FUEL_GRID_UNREADABLE), {fuelPath}), why);
                    if (m_bBatch) {
                        // (an unattended job's reporter shows nothing: the job says it on ending)
                        m_reporter.MessageBox(message, IReporter::Kind::Error);
                        // An unattended job leaves by a plain return instead of an exception.
                        // RunBatchJob then finds the quit requested and does not start the run.
                        m_reporter.PostQuit(-1);
                        return;
                    }
                    m_reporter.MessageBox(message, IReporter::Kind::Error);
                    ar.ThrowGeneric("fuel grid " + fuelPath + " unreadable");
                }
                fuel.m_csTitle = fuelTitle;
                fuel.m_csPath = fuelPath;
                m_landscape.m_csProjectionPath = projection;
            }
            // Has to follow the restoring of the projection path above, so that the project's own
            // projection is the one read.
            m_landscape.ReadProjectionContents();
            m_landscape.ReadFirebreakContents(V >= 28);
            const std::string elevationPath = m_landscape.m_csElevationPath;
            const std::string elevationTitle = m_landscape.m_csElevationTitle;
            if (!elevationPath.empty()) {
                std::string why;
                if (m_landscape.LoadElevationGrid(NativePath(elevationPath), m_reporter, &why) !=
                    CLandscapeGrids::kElevOk) {
                    m_reporter.MessageBox(
                        WithReason(FormatMessage(ProjectFileText(IDS_PF_ELEVATION_UNREADABLE), {elevationPath}), why),
                        IReporter::Kind::Error);
                    ar.ThrowGeneric("elevation grid " + elevationPath + " unreadable");
                }
                m_landscape.m_csElevationPath = elevationPath;
                m_landscape.m_csElevationTitle = elevationTitle;
            }
        }
        // Only marks the landscape for sending. The engine gets it at the end of this function,
        // because up to version 22 the latitude and longitude arrive later, with the fire growth
        // block.
        m_landscape.m_bSendToEngine = 1;
    }

    if (ar.ReadInt32() != 0) {
        const std::string path = ar.ReadString();
        m_seasons.Serialize(ar);
        m_causes.Serialize(ar);
        if (ar.ReadInt32() != 0) m_fireZones.Serialize(ar);
        if (ar.ReadInt32() != 0) m_weatherZones.Serialize(ar);
        // Set after the seasons have read their own block, so the path stored in the project is
        // the one that remains.
        m_seasons.SetPath(path);
        Notify(kHintDictionary);
    }

    const int32_t gridCount = ar.ReadInt32();
    if (gridCount != 0) {
        StatusText status(m_reporter, IDS_PF_LOADING_IGNITION_GRIDS);
        // Grids in files are read side by side once all are listed; the first that cannot be read, in
        // the order of the project, is reported.
        std::vector<std::pair<CIgnitionGrid*, std::string>> files;
        for (int32_t k = 0; k < gridCount; ++k) {
            const std::string path = ar.ReadString(), name = ar.ReadString();
            const int32_t season = ar.ReadInt32(), cause = ar.ReadInt32();
            const int index = m_ignitionGrids.InsertGrid(path, name, season, cause);
            // Files before version 8 leave the grid in the state InsertGrid gave it.
            if (V >= 8) m_ignitionGrids.ActivateGrid(index);
            // A pointer to this grid is kept until all grids are listed, so later calls of
            // InsertGrid must not move the grids already inserted.
            CIgnitionGrid& grid = m_ignitionGrids.Grid(index);
            // The cells are in the archive only for transport files of version 20 and later; other
            // grids are read from their paths once the list is complete.
            if (transport && V >= 20)
                grid.SerializeGrid(ar);
            else
                files.emplace_back(&grid, path);
            grid.m_fileName = path;
        }
        std::vector<std::future<int>> reads;
        // Each task touches only its own grid, and its native path is worked out here, before the
        // task starts. The policy lets the library run a read on a thread of its own or put it off
        // until get() is called.
        for (auto& [grid, path] : files)
            reads.push_back(std::async(std::launch::async | std::launch::deferred, [grid = grid, native = NativePath(path)] {
                return grid->ReadGrid(native);
            }));
        std::vector<int> results;
        // Every read is waited for before any result is judged, so no grid is still being filled
        // when the exception below makes the caller empty the document.
        for (std::future<int>& read : reads) results.push_back(read.get());
        for (size_t k = 0; k < files.size(); ++k) {
            const std::string& path = files[k].second;
            // Set once more because ReadGrid was given the native path; the grid keeps the path as
            // the project stores it.
            files[k].first->m_fileName = path;
            if (results[k] != CAsciiGrid::kReadOk) {
                m_reporter.MessageBox(WithReason(FormatMessage(ProjectFileText(IDS_PF_IGNITION_GRID_UNREADABLE), {path}),
                                                 files[k].first->ReadError()),
                                      IReporter::Kind::Error);
                ar.ThrowGeneric("ignition grid " + path + " unreadable");
            }
        }
    }

    if (V >= 9) {
        m_pIgnitionRules->Serialize(ar);
    } else {
        // Before version 9 the project lists rule files by path and name. All of them are kept in
        // m_aRuleFiles, but the rules are read from the first one only.
        const int32_t count = ar.ReadInt32();
        for (int32_t k = 0; k < count; ++k) {
            auto info = std::make_unique<CIgnitionRulesInfo>();
            info->m_csPath = ar.ReadString();
            info->m_csName = ar.ReadString();
            m_aRuleFiles.push_back(std::move(info));
        }
        if (count != 0) {
            // The rules of old projects live in a file of their own; an unreadable one leaves none.
            try {
                CArchive rules = CArchive::OpenForLoad(NativePath(m_aRuleFiles.front()->m_csPath));
                m_pIgnitionRules->Serialize(rules);
            } catch (const CArchiveException&) {
                // The failed read may have filled part of the rules, so a new empty object
                // replaces them. The note makes the project count as one with substitutions, which
                // a strict batch job refuses to run.
                m_pIgnitionRules = std::make_unique<CFuelRules>(&m_seasons, &m_causes, &m_fuelLookup, &m_fireZones);
                m_reporter.NoteSubstitution(
                    FormatMessage(ProjectFileText(IDS_PF_RULES_FILE_LEFT_OUT), {m_aRuleFiles.front()->m_csPath}));
            }
        }
    }

    if (V < 30) {
        const int32_t count = ar.ReadInt32();
        for (int32_t k = 0; k < count; ++k) {
            std::string path = ar.ReadString();
            ar.ReadString();  // name
            std::string copy;
            // A transport file carries the table's bytes after its path. They go into a temporary
            // file so that the same ImportFile serves both kinds of project, and the copy is
            // deleted right after the import.
            if (transport) path = copy = WriteTempBytes(ar, ar.ReadByteArray());
            m_fireNumTable.ImportFile(NativePath(path));
            DeleteFileQuietly(copy);
        }
    } else {
        m_fireNumTable.Serialize(ar);
    }

    if (V < 29) {
        m_aSpreadDays.clear();
        const int32_t count = ar.ReadInt32();
        for (int32_t k = 0; k < count; ++k) {
            CSpreadDayInfo entry;
            std::string path = ar.ReadString();
            ar.ReadString();  // name
            bool haveZone = false;
            int32_t zone = -1;
            if (V >= 10) {
                const int32_t constant = ar.ReadInt32();
                entry.m_nConstant = ar.ReadInt32();
                // The file stores the opposite of the member: 1 means a constant number of days
                // and gives 0 here, and any other value gives 1.
                entry.m_bUseDistribution = constant == 1 ? 0 : 1;
                if (V >= 15) {
                    zone = ar.ReadInt32();
                    haveZone = true;
                }
            } else {
                entry.m_bUseDistribution = 1;
            }
            // Before version 15 the entries carry no zone, so entry k takes the zone CodeAt finds
            // for k. With more entries than fire zones the lookup fails and the loading stops.
            // From version 15 on the lookup is not made at all.
            if (!haveZone && !m_fireZones.CodeAt(k, zone))
                ar.ThrowGeneric("spread-event day entry " + std::to_string(k) + " has no fire zone");
            entry.m_nFireZone = zone;
            std::string copy;
            // The bytes are read for constant entries too, though only a distribution is imported;
            // leaving them would make the next entry start in the wrong place.
            if (transport) path = copy = WriteTempBytes(ar, ar.ReadByteArray());
            if (entry.m_bUseDistribution) entry.ImportFile(NativePath(path));
            DeleteFileQuietly(copy);
            m_aSpreadDays.push_back(std::move(entry));
        }
    } else {
        CSpreadDayInfo::SerializeArray(ar, m_aSpreadDays);
    }

    const int32_t weatherFiles = ar.ReadInt32();
    m_aWeatherFiles.clear();
    for (int32_t k = 0; k < weatherFiles; ++k) {
        auto info = std::make_unique<CWeatherInfo>();
        info->Serialize(ar, transport);
        m_aWeatherFiles.push_back(std::move(info));
    }

    m_pFireGrowth->Serialize(ar);
    // Up to version 22 the location was stored with the fire growth settings, so it is copied to
    // the landscape here, before the landscape is sent to the engine. The default elevation of
    // such projects becomes 0.
    if (V <= 22) {
        m_landscape.m_dLatitude = m_pFireGrowth->m_dOldLatitude;
        m_landscape.m_dLongitude = m_pFireGrowth->m_dOldLongitude;
        m_landscape.m_dDefaultElevation = 0.0;
    }
    // Passes over the repeated version number, which files before version 18 do not have.
    if (V >= 18) ar.ReadInt32();
    // The curing list must have one entry for each season. If a project holds 3 entries for 4
    // seasons, the list is rebuilt from the dictionary, which is why the dictionary has to be read
    // first.
    if (static_cast<int>(m_pFireGrowth->m_aCuring.size()) != m_seasons.Count()) m_pFireGrowth->ResetCuring(m_seasons);

    m_settings.Serialize(ar, transport);
    if (V >= 18) ar.ReadInt32();

    SerializeSelections(ar, m_selections);
    // An old project without a table gets one row built from its constant: a constant of 5 becomes
    // the row 5 with 100.0. This has to wait until the selections are read, as the constant comes
    // with them.
    if (V < 30 && m_fireNumTable.IsEmpty()) m_fireNumTable.AppendRow(m_selections.m_nIgnitionsConstant, 100.0);
    if (V >= 18) ar.ReadInt32();

    // Before version 10 the constant number of spread days could stand in the selections instead
    // of in an entry. It becomes a single entry with zone -1, and selection by zone is switched
    // off whatever the file said.
    if (V < 10) {
        if (m_aSpreadDays.empty()) {
            CSpreadDayInfo entry;
            entry.m_bUseDistribution = 0;
            entry.m_nConstant = m_selections.m_nSpreadDaysConstant;
            entry.m_nFireZone = -1;
            m_aSpreadDays.push_back(std::move(entry));
        }
        m_selections.m_bSpreadDaysByZone = 0;
    }

    {
        StatusText status(m_reporter, IDS_PF_LOADING_IGNITION_TABLE);
        // From version 5 on the table has its versioned record, and version 4 has the legacy one;
        // versions 1 to 3 read nothing here. The legacy import is given the ignition grids and the
        // dictionary lists, so those must already be loaded.
        if (V >= 5) {
            m_ignitionTable.SerializeVersioned(ar, V, &m_reporter);
        } else if (V == 4) {
            m_ignitionTable.SerializeLegacy(ar, [this](const std::string& path) {
                m_ignitionTable.ImportTableCsv(NativePath(path), m_ignitionGrids, m_seasons, m_causes, m_fireZones,
                                               m_weatherZones);
            });
        }
    }

    // From version 30 on the escaped fires follow in the archive. For older projects nothing is
    // read from it at this point: the inputs are imported again with the help of the dictionary.
    if (m_ignitionTable.m_bUseEscapedFires) {
        if (V < 30)
            m_escapedFire.ReimportForOldProject(m_ignitionTable.m_bUseEscapedFires, m_seasons, m_causes, m_fireZones,
                                                m_reporter);
        else
            m_escapedFire.Serialize(ar);
    }

    if (V >= 13) {
        StatusText status(m_reporter, IDS_PF_LOADING_WIND_GRIDS);
        m_pWindDirGrids.reset();
        m_pWindSpeedGrids.reset();
        if (ar.ReadInt32() != 0) {
            m_pWindDirGrids = std::make_unique<CSpatialWindWD>(CSpatialWindWD::kDirectionFilter);
            m_pWindDirGrids->Serialize(ar, V, transport);
        }
        if (ar.ReadInt32() != 0) {
            m_pWindSpeedGrids = std::make_unique<CSpatialWindWD>(CSpatialWindWD::kSpeedFilter);
            m_pWindSpeedGrids->Serialize(ar, V, transport);
            // In versions 13 to 18 eight more bytes follow the speed grids. They are not used, but
            // must be passed over to reach the data behind them.
            if (V < 19) ar.Skip(8);
        }
    }

    {
        StatusText status(m_reporter, IDS_PF_LOADING_ZONE_GRIDS);
        if (transport) {
            // The zone rasters travel in the file: each becomes a temporary grid that the project
            // then reads like any zone grid file.
            struct Kind {
                // These are references to the document's own members, so assigning through them in
                // the loop sets the ignition table's file names and the remembered temporary
                // names. The array lists weather zones before fire zones, the order in which
                // storing writes the rasters.
                int32_t& present;
                std::string& file;
                std::string& temp;
                const CZoneLookup& zones;
            } kinds[] = {{m_ignitionTable.m_bWeatherZoneGrid, m_ignitionTable.m_csWeatherZoneGridFile,
                          m_csTempWeatherZoneGrid, m_weatherZones},
                         {m_ignitionTable.m_bFireZoneGrid, m_ignitionTable.m_csFireZoneGridFile, m_csTempFireZoneGrid,
                          m_fireZones}};
            for (Kind& k : kinds) {
                if (!k.present) continue;
                CZoneGrid raster(std::string(), &k.zones);
                raster.SerializeGrid(ar);
                const std::string base = MakeTempFile("ASV");
                if (base.empty()) ar.ThrowGeneric("cannot create a temporary file in " + TempFolder());
                // The earlier temporary grid has to go before its name is overwritten, since
                // afterwards this member no longer leads to it.
                DeleteFileQuietly(k.temp);
                k.temp = base + ".ASC";
                DeleteFileQuietly(base);
                if (!raster.WriteIntGrid(k.temp)) ar.ThrowGeneric("cannot write " + k.temp);
                // The table now names the temporary grid as its zone file, which is where
                // LoadZoneRasters takes it from.
                k.file = k.temp;
            }
        }
        LoadZoneRasters();
        Notify(kHintZoneGrids);
    }
    m_settings.LoadRunOptions(ar);
    // Copied only after both the settings block and the trailing options have been read, so the
    // weather list gets the final value.
    m_weather.m_bIgnoreUnusedColumns = m_settings.m_bIgnoreUnusedWeatherColumns;

    if (m_landscape.m_bSendToEngine) {
        {
            StatusText status(m_reporter, IDS_PF_LOADING_GRIDS_ENGINE);
            // The returned value is not looked at: a landscape the engine does not take leaves the
            // project open.
            SendLandscapeToEngine();
        }
        // The paths inside a transport file belong to the place it was exported from, so they are
        // replaced by the temporary files. This must follow SendLandscapeToEngine, which writes
        // those files.
        if (transport) {
            m_landscape.m_csProjectionPath = m_tempFiles.m_csTempProjection;
            m_landscape.m_fuelGrid.m_csPath = m_tempFiles.m_csTempFuelGrid;
            if (!m_landscape.m_csElevationPath.empty()) m_landscape.m_csElevationPath = m_tempFiles.m_csTempElevation;
            for (size_t i = 0; i < m_landscape.m_aFirebreaks.size(); ++i) {
                // The temporary names are matched to the firebreaks by position, so both lists
                // must have the same order and m_aTempFirebreaks at least as many entries. An
                // empty name leaves that firebreak's path unchanged.
                const std::string& base = m_tempFiles.m_aTempFirebreaks[i];
                if (!base.empty()) m_landscape.m_aFirebreaks[i].m_csPath = base + ".shp";
            }
        }
        Notify(kHintLandscape);
    }
}

// Runs inside the Serialize call that read the job file, on the same document, and calls Serialize
// again for the project itself. It reports its outcome through PostQuit, but an exception from
// reading the project passes on to OnOpenDocument.
void RunBatchJob(CASHVALEDoc& doc, CArchive& job) {
    IReporter& reporter = doc.Reporter();
    const std::string projectPath = job.ReadString();
    // Set before the project is read, so that an unreadable fuel grid already takes the unattended
    // way out of Serialize.
    doc.m_bBatch = 1;
    std::unique_ptr<CArchive> project;
    try {
        // The project is opened before the document is emptied, so a wrong path ends the job with
        // -1 at once.
        project = std::make_unique<CArchive>(CArchive::OpenForLoad(NativePath(projectPath)));
    } catch (const CArchiveException&) {
        reporter.PostQuit(-1);
        return;
    }
    doc.DeleteContents();
    doc.m_csBatchProjectPath = projectPath;
    doc.Serialize(*project);
    if (reporter.QuitRequested()) return;
    // Checked after the whole project is read, when the list of replaced inputs is complete, and
    // before the run can write anything.
    if (doc.m_bStrict && !doc.Substitutions().empty()) {
        reporter.PostQuit(-1);
        return;
    }
    doc.OnRun();
    // Posts 0 only when no quit was requested during the run, so a code posted earlier is not
    // replaced.
    if (!reporter.QuitRequested()) reporter.PostQuit(0);
}

bool CASHVALEDoc::OnOpenDocument(const std::string& path) {
    const std::string native = NativePath(path);
    struct stat st {};
    // A path that is missing, unreadable or not a regular file is turned down before
    // DeleteContents, so the project now open stays as it was.
    if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(native.c_str(), R_OK) != 0) {
        m_reporter.MessageBox(ProjectFileText(IDS_PF_FAILED_TO_OPEN) + "\n" + path, IReporter::Kind::Error);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true);
    m_reporter.BeginWaitCursor();
    try {
        // A file of zero bytes opens as an empty project. It has no version to read, so the two
        // objects Serialize would have made are made here.
        if (st.st_size > 0) {
            if (m_bTransport == 1) {
                CCompressArchive ar = CCompressArchive::ForLoad(native);
                Serialize(ar);
            } else {
                CArchive ar = CArchive::OpenForLoad(native);
                Serialize(ar);
            }
        } else {
            m_pIgnitionRules = std::make_unique<CFuelRules>(&m_seasons, &m_causes, &m_fuelLookup, &m_fireZones);
            m_pFireGrowth = std::make_unique<CFireGrowthModule>(m_seasons, m_fireZones);
        }
    } catch (const std::exception& e) {
        m_reporter.EndWaitCursor();
        m_reporter.SetStatusText("");
        // The half-read project is cleared before the message appears, so it is not there while
        // the user reads the text.
        DeleteContents();
        m_reporter.MessageBox(ProjectFileText(IDS_PF_FAILED_TO_OPEN) + "\n" + e.what(), IReporter::Kind::Error);
        // A project that failed to load is replaced by a new empty one, never left half read.
        OnNewDocument();
        SetModifiedFlag(false);
        return false;
    }
    m_reporter.EndWaitCursor();
    // Path and title change only after a complete load; a failed one ends with those OnNewDocument
    // gives.
    SetPathName(path);
    SetTitle(FileNameOf(path));
    SetModifiedFlag(false);
    return true;
}

bool CASHVALEDoc::OnSaveDocument(const std::string& path) {
    try {
        CArchive ar = CArchive::OpenForStore(NativePath(path));
        Serialize(ar);
        // Closed inside the try block, so an error on the final write is reported as a failed save
        // and the project still counts as modified.
        ar.Close();
    } catch (const std::exception& e) {
        m_reporter.MessageBox(ProjectFileText(IDS_PF_FAILED_TO_SAVE) + "\n" + e.what(), IReporter::Kind::Error);
        return false;
    }
    SetPathName(path);
    SetTitle(FileNameOf(path));
    SetModifiedFlag(false);
    return true;
}

// Switches the document to transport mode for one Serialize call and back afterwards. Path, title
// and modified flag stay as they are, because an export is a copy and not a save of the project.
bool ExportTransportFile(CASHVALEDoc& doc, const std::string& path) {
    doc.m_bTransport = 1;
    bool ok = false;
    try {
        CCompressArchive ar = CCompressArchive::ForStore(NativePath(path));
        try {
            doc.Serialize(ar);
            ar.Close();
            ok = true;
        } catch (...) {
            // Reached on any exception, so an unfinished archive is aborted and not closed as a
            // complete one. The exception then goes on to the handlers below, which show the
            // message.
            ar.Abort();
            throw;
        }
    } catch (const CArchiveException& e) {
        // A generic error with no file at the path means the file could not be created, which has
        // its own message. If a file is there, the archive's own text is shown.
        if (e.m_cause == CArchiveException::genericException && !FileExists(NativePath(path)))
            doc.Reporter().MessageBox(FormatMessage(ProjectFileText(IDS_PF_TRANSPORT_CANNOT_OPEN), {path}),
                                      IReporter::Kind::Error);
        else
            doc.Reporter().MessageBox(e.what(), IReporter::Kind::Error);
    } catch (const std::exception& e) {
        doc.Reporter().MessageBox(e.what(), IReporter::Kind::Error);
    }
    doc.m_bTransport = 0;
    return ok;
}

bool ImportTransportFile(CASHVALEDoc& doc, const std::string& path) {
    // A trial opening gives the transport message for an unreadable file before the current
    // project is emptied. It is closed again because OnOpenDocument opens the file itself.
    std::ifstream probe(NativePath(path), std::ios::binary);
    if (!probe) {
        doc.Reporter().MessageBox(FormatMessage(ProjectFileText(IDS_PF_TRANSPORT_CANNOT_OPEN), {path}),
                                  IReporter::Kind::Error);
        return false;
    }
    probe.close();
    doc.m_bTransport = 1;
    const bool ok = doc.OnOpenDocument(path);
    // OnOpenDocument turns loading errors into false, so this line is reached after a failed
    // import too. Later saves then write an ordinary project again.
    doc.m_bTransport = 0;
    return ok;
}

}  // namespace ashvale
