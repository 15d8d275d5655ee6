// Ashvale - project document: the files a project reads and the files its runs write
#include "document/ASHVALEDoc.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "landscape/AsciiGrid.h"
#include "landscape/ShapeFile.h"
#include "outputs/OutputSettings.h"
#include "outputs/QgisStyle.h"
#include "outputs/RawTableWriter.h"
#include "platform/Paths.h"
#include "simulation/ConvergenceStats.h"
#include "simulation/OutputClash.h"
#include "simulation/RunRecord.h"

namespace ashvale {

namespace {

// Files under names the user chose, then (in `companions`) the files the run writes named after them:
// each grid's ".prj" and QGIS style, the perimeter layer's other files and style, the long forms of
// the tables, the BP map's convergence table, run log and run record, and those of a failed run.
std::vector<std::string> RunOutputFiles(const CModelSetting& s, std::vector<std::string>& companions) {
    // These four paths go in whether or not they are set, so the list may hold empty strings. The
    // style and long-form lines further down test for an empty path themselves before they derive
    // a name from it.
    std::vector<std::string> files{s.m_csBPMapFile, s.m_csStatisticsFile, s.m_csBurnIterationFile, s.m_csPerimeterFile};
    // The subset of `files` that are grids. It drives the companion names below, so a new grid
    // output has to be added to both lists; in `files` alone, its ".prj" and style would be
    // missing from the clash check.
    std::vector<std::string> grids{s.m_csBPMapFile};
    if (!s.m_csBPPrecisionFile.empty()) {
        files.push_back(s.m_csBPPrecisionFile);
        grids.push_back(s.m_csBPPrecisionFile);
    }
    if (s.m_nRunMode != 2) files.push_back(s.m_csReplayListFile);  // (a list run writes no replay list)
    for (int k = 0; k < kFbpVariableCount; ++k) {
        const CAdvFileCollection& c = VariableFiles(s, static_cast<FbpVariable>(k));
        if (c.m_bRaw) files.push_back(c.m_csRawFile);  // a table, not a grid
        // Pairs each switch with a pointer to its path, so one loop serves the seven statistics. A
        // path whose switch is off is left out even when it still holds a name, because the run
        // does not write it.
        const std::pair<int32_t, const std::string*> statistics[] = {
            {c.m_bAverage, &c.m_csAverageFile},         {c.m_bMinimum, &c.m_csMinimumFile},
            {c.m_bMaximum, &c.m_csMaximumFile},         {c.m_bMedian, &c.m_csMedianFile},
            {c.m_bPercentile1, &c.m_csPercentile1File}, {c.m_bPercentile2, &c.m_csPercentile2File},
            {c.m_bPercentile3, &c.m_csPercentile3File}};
        for (const auto& [on, path] : statistics)
            if (on) {
                files.push_back(*path);
                grids.push_back(*path);
            }
    }
    for (const std::string& grid : grids) AppendCompanions(CAsciiGrid::FilesOf(grid), companions);
    AppendCompanions(CShapeFile::FilesOf(s.m_csPerimeterFile), companions);
    // the QGIS styles beside the maps and the perimeter layer (the precision grid has none), and the
    // long forms of the tables of values per cell
    for (const std::string& styled : grids)
        if (!styled.empty() && styled != s.m_csBPPrecisionFile) companions.push_back(QgisStylePathFor(styled));
    if (!s.m_csPerimeterFile.empty()) companions.push_back(QgisStylePathFor(s.m_csPerimeterFile));
    if (s.m_bTidyTables) {
        if (!s.m_csBurnIterationFile.empty()) companions.push_back(TidyTablePathOf(s.m_csBurnIterationFile));
        for (int k = 0; k < kFbpVariableCount; ++k) {
            const CAdvFileCollection& c = VariableFiles(s, static_cast<FbpVariable>(k));
            if (c.m_bRaw && !c.m_csRawFile.empty()) companions.push_back(TidyTablePathOf(c.m_csRawFile));
        }
    }
    if (!s.m_csBPMapFile.empty()) {
        // The log's name derives from the map's path and the extension option, and the failed
        // run's log derives from that name in turn, so the order of these steps matters.
        const std::string log = RunLogPathFor(s.m_csBPMapFile, s.m_bRunLogForAnyMapExtension);
        companions.push_back(CConvergenceStats::PathFor(s.m_csBPMapFile));
        const std::string failedLog = FailedRunLogPathFor(log);  // (a run that leaves no results)
        // Two logs, each with its run record, add four names.
        for (const std::string& file : {log, failedLog}) {
            companions.push_back(file);
            companions.push_back(RunRecordPathFor(file));
        }
    }
    return files;
}

}  // namespace

// Paths are returned as they stand: an unset one stays in the list as an empty string, as the
// sixth entry does unless the run mode is 2. The switches of the zone grids are not consulted, so
// a grid that is named but turned off is still compared with the outputs. ReadRunInputs, which
// lists what a run's record covers, does look at those switches.
std::vector<std::string> CASHVALEDoc::InputFiles() const {
    std::vector<std::string> files{m_csPathName,
                                   m_seasons.Path(),
                                   m_landscape.m_csProjectionPath,
                                   m_ignitionTable.m_csTableFile,
                                   m_ignitionTable.m_csEscapedFiresFile,
                                   m_settings.m_nRunMode == 2 ? m_settings.IgnitionListFile() : std::string(),
                                   m_fuelLookup.m_csFileName,
                                   m_fireNumTable.m_csFileName,
                                   m_escapedFire.m_csFileName,
                                   m_csWeatherFileName};
    // Adds the grid's whole group of files rather than the one path, so an output named onto a
    // side file of an input is compared too.
    auto addGrid = [&files](const std::string& path) {
        for (const std::string& file : CAsciiGrid::FilesOf(path)) files.push_back(file);
    };
    addGrid(m_landscape.m_fuelGrid.m_csPath);
    addGrid(m_landscape.m_csElevationPath);
    addGrid(m_ignitionTable.m_csFireZoneGridFile);
    addGrid(m_ignitionTable.m_csWeatherZoneGridFile);
    for (const CFirebreakSlot& slot : m_landscape.m_aFirebreaks)
        if (slot.IsUsed())
            for (const std::string& file : CShapeFile::FilesOf(slot.m_csPath)) files.push_back(file);
    for (int i = 0; i < m_ignitionGrids.Count(); ++i) addGrid(m_ignitionGrids.Grid(i).m_csPath);
    for (const auto& weather : m_aWeatherFiles) files.push_back(weather->m_csPath);
    for (const auto& rules : m_aRuleFiles) files.push_back(rules->m_csPath);
    for (const CSpreadDayInfo& days : m_aSpreadDays) files.push_back(days.m_csFileName);
    if (m_pFireGrowth)
        for (const CBurnHoursInfo& hours : m_pFireGrowth->m_aBurnHours) files.push_back(hours.m_csFileName);
    // Either set may be absent, hence the null test. The first m_nCount entries of m_aFileName
    // must exist.
    for (const CSpatialWindWD* winds : {m_pWindDirGrids.get(), m_pWindSpeedGrids.get()})
        if (winds)
            for (int i = 0; i < winds->m_nCount; ++i) addGrid(winds->m_aFileName[static_cast<size_t>(i)]);
    return files;
}

// Takes in every path that has a name, whatever its switch says, unlike RunOutputFiles. The
// outputs "out/bp.asc", "out/stats.txt" and "list.txt" give the two folders "out" and ".", in the
// order first met.
std::vector<std::string> CASHVALEDoc::OutputFolders() const {
    const CModelSetting& s = m_settings;
    std::vector<const std::string*> paths = {&s.m_csBPMapFile, &s.m_csStatisticsFile, &s.m_csBurnIterationFile,
                                             &s.m_csPerimeterFile, &s.m_csReplayListFile, &s.m_csBPPrecisionFile};
    for (const CAdvFileCollection* c : s.Collections())
        for (const std::string* p : {&c->m_csRawFile, &c->m_csAverageFile, &c->m_csMinimumFile, &c->m_csMaximumFile,
                                     &c->m_csMedianFile, &c->m_csPercentile1File, &c->m_csPercentile2File,
                                     &c->m_csPercentile3File})
            paths.push_back(p);
    std::vector<std::string> folders;
    for (const std::string* p : paths) {
        if (p->empty()) continue;
        std::string folder = std::filesystem::path(NativePath(*p)).parent_path().string();
        // A bare file name has an empty parent path, which the directory calls would not take as
        // the current folder.
        if (folder.empty()) folder = ".";
        // Folders are compared as text, so "out" and "./out" count as two; the cost is that the
        // same folder is made and probed twice.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    return folders;
}

// With `made` set, the folder is tested by creating a file in it; without it, nothing on disk is
// changed and permissions decide. `why` is filled when the answer is false and left untouched when
// it is true.
bool CASHVALEDoc::FolderWritable(const std::string& folder, std::string& why, bool made) {
    std::error_code ec;
    if (made) {
        // the folder the run made: a file is made in it and removed again
        if (!std::filesystem::is_directory(folder, ec)) {
            // MakeOutputFolders drops its errors, so creation is tried again here to obtain the
            // reason for the message. ENOTDIR supplies the text when the attempt leaves no error
            // code.
            std::filesystem::create_directories(folder, ec);
            why = folder + ": " + (ec ? ec.message() : std::string(std::strerror(ENOTDIR)));
            return false;
        }
        // mkstemp replaces the six X in place, so the string must be writable, and it afterwards
        // holds the real name that unlink needs. The file is created exclusively: an existing file
        // is not overwritten, and processes probing the same folder at once get different names.
        std::string probe = (std::filesystem::path(folder) / ".ashvale-write-check-XXXXXX").string();
        const int fd = ::mkstemp(probe.data());
        if (fd < 0) {
            why = folder + ": " + std::strerror(errno);
            return false;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    // a folder not made yet is writable when the nearest one above it that exists is
    std::filesystem::path p(folder);
    // For "/data/new/out" where only "/data" exists, p moves to "/data/new" and then to "/data".
    // The parent of the root is the root itself, so the last test keeps the walk from going round
    // for ever.
    while (!p.empty() && !std::filesystem::exists(p, ec) && p.has_parent_path() && p.parent_path() != p)
        p = p.parent_path();
    if (p.empty()) p = ".";
    if (!std::filesystem::is_directory(p, ec)) {
        why = p.string() + ": " + std::strerror(ENOTDIR);
        return false;
    }
    // Creating an entry in a directory takes both write and search permission on it, hence the two
    // flags.
    if (::access(p.c_str(), W_OK | X_OK) != 0) {
        why = p.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// An empty result means no clash; RunCheckFailures and checkOutputPaths both read it that way.
std::string CASHVALEDoc::OutputPathClash() const {
    std::vector<std::string> companions;
    // This call also fills `companions`, so it has to be complete before the message is built.
    const std::vector<std::string> outputs = RunOutputFiles(m_settings, companions);
    return OutputClashMessage(InputFiles(), outputs, companions);
}

}  // namespace ashvale
