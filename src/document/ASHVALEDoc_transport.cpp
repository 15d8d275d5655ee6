// Ashvale - project document: saving an imported transport project with its inputs beside it
#include <sys/stat.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"
#include "document/DocumentStrings.h"
#include "document/ProjectFile.h"
#include "platform/MessageFormat.h"

namespace ashvale {

namespace {

// Saves a project together with the input files it uses, placed beside it under names built from
// the project's own. One walk over the inputs serves twice: a planning pass collects the names and
// leaves the document unchanged, and a writing pass copies the files and updates the document's
// paths. Both passes go through the same conditions, so the planned and the written names must be
// kept equal when either is changed. Without overwrite, a single taken name stops the save before
// anything is written. The project itself is saved last, once its paths name the copies.
bool NameTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;  // a link counts, wherever it points
}

// Walks the inputs that live in temporary files with their names beside the project: `planning`
// only lists the names that will be written; otherwise each input is copied there (a new file with
// the usual permissions, a link at the name replaced, not followed), its temporary file removed and
// the project pointed at the copy.
class InputsBeside {
public:
    InputsBeside(CASHVALEDoc& doc, const std::string& path, bool planning)
        : m_doc(doc), m_base(WithoutExtension(NativePath(path))), m_planning(planning) {}

    bool Walk() {
        CLandscapeGrids& l = m_doc.m_landscape;
        TempFileNames& t = m_doc.m_tempFiles;
        // Without a fuel grid this whole block is skipped, firebreaks included.
        if (l.HasFuelGrid()) {
            Move(t.m_csTempFuelGrid, "_fuel.asc");
            Assign(l.m_fuelGrid.m_csPath, t.m_csTempFuelGrid);
            Move(t.m_csTempProjection, "_fuel.prj");
            Assign(l.m_csProjectionPath, t.m_csTempProjection);
            if (!l.m_csElevationPath.empty()) {
                Move(t.m_csTempElevation, "_elevation.asc");
                Assign(l.m_csElevationPath, t.m_csTempElevation);
                Move(t.m_csTempElevationProjection, "_elevation.prj");
            }
            for (size_t i = 0; i < l.m_aFirebreaks.size(); ++i) {
                std::string& tempBase = t.m_aTempFirebreaks[i];
                if (tempBase.empty() || !l.m_aFirebreaks[i].IsUsed()) continue;
                // The number follows the slot, not a count of the used ones: with slots 0 and 2 in
                // use the names hold _firebreak1 and _firebreak3.
                const std::string slot = "_firebreak" + std::to_string(i + 1);
                for (const char* ext : {".shp", ".shx", ".dbf", ".prj"}) {
                    // Move rewrites the path it is given, so it gets a throwaway string; tempBase
                    // must stay intact for the next extension. A part that does not exist is
                    // passed over by Move.
                    std::string part = tempBase + ext;
                    Move(part, slot + ext);
                }
                if (!m_planning) {
                    l.m_aFirebreaks[i].m_csPath = m_base + slot + ".shp";
                    tempBase.clear();
                }
            }
        }
        if (m_doc.m_ignitionTable.m_bFireZoneGrid) {
            Move(m_doc.m_csTempFireZoneGrid, "_fire_zones.asc");
            Assign(m_doc.m_ignitionTable.m_csFireZoneGridFile, m_doc.m_csTempFireZoneGrid);
        }
        if (m_doc.m_ignitionTable.m_bWeatherZoneGrid) {
            Move(m_doc.m_csTempWeatherZoneGrid, "_weather_zones.asc");
            Assign(m_doc.m_ignitionTable.m_csWeatherZoneGridFile, m_doc.m_csTempWeatherZoneGrid);
        }
        if (!m_planning) {
            m_doc.m_csTempFireZoneGrid.clear();
            m_doc.m_csTempWeatherZoneGrid.clear();
        }
        // Ignition grids travel as rasters; their stored paths name files of the other machine.
        int n = 0;
        // Here n rises only for grids that are written, so the numbers have no gaps: if grids 0
        // and 2 qualify and grid 1 is automatic, they become _ignition1 and _ignition2.
        for (int i = 0; m_ok && i < m_doc.m_ignitionGrids.Count(); ++i) {
            CIgnitionGrid& grid = m_doc.m_ignitionGrids.Grid(i);
            if (grid.m_nKind == CIgnitionGrid::kAutomatic || !grid.HasCells()) continue;
            const std::string target = m_base + "_ignition" + std::to_string(++n) + ".asc";
            if (m_planning) {
                m_targets.push_back(target);
                continue;
            }
            if (!grid.WriteRealGrid(target)) {
                m_ok = false;
                m_error = "cannot write " + target;
                break;
            }
            grid.m_csPath = grid.m_fileName = target;
        }
        for (size_t i = 0; i < m_doc.m_aWeatherFiles.size(); ++i) {
            // Must be read before Move, which replaces m_csPath; compared afterwards, the current
            // name would no longer match and would go on naming the old file.
            const bool current = m_doc.m_csWeatherFileName == m_doc.m_aWeatherFiles[i]->m_csPath;
            Move(m_doc.m_aWeatherFiles[i]->m_csPath, "_weather" + std::to_string(i + 1) + ".csv");
            if (current && !m_planning) m_doc.m_csWeatherFileName = m_doc.m_aWeatherFiles[i]->m_csPath;
        }
        // Move takes a non-const reference, so the setting itself is changed to the new name.
        Move(m_doc.m_settings.IgnitionListFile(), "_ignition_list.csv");
        return m_ok;
    }

    const std::vector<std::string>& Targets() const { return m_targets; }
    const std::string& Error() const { return m_error; }

private:
    // After a first failure each later call returns at once, which keeps the first error text and
    // leaves the remaining files where they are. Empty or absent inputs are passed over without an
    // error.
    void Move(std::string& path, const std::string& suffix) {
        if (!m_ok || path.empty() || !FileExists(path)) return;
        const std::string target = m_base + suffix;
        if (m_planning) {
            m_targets.push_back(target);
            return;
        }
        if (!CopyFileAtomically(path, target, &m_error)) {
            m_ok = false;
            return;
        }
        // Removed only after the copy has succeeded, and before path is overwritten, since path
        // still names the source here.
        DeleteTemporaryCopy(path);
        path = target;
    }
    void Assign(std::string& to, const std::string& from) {
        if (!m_planning) to = from;
    }

    CASHVALEDoc& m_doc;
    std::string m_base;
    bool m_planning;
    bool m_ok = true;
    std::string m_error;
    std::vector<std::string> m_targets;
};

}  // namespace

// The project file comes first, followed by the inputs in the order of the walk.
std::vector<std::string> FilesWrittenBeside(CASHVALEDoc& doc, const std::string& path) {
    InputsBeside plan(doc, path, true);
    plan.Walk();
    std::vector<std::string> files{NativePath(path)};
    files.insert(files.end(), plan.Targets().begin(), plan.Targets().end());
    return files;
}

bool SaveWithInputsBeside(CASHVALEDoc& doc, const std::string& path, bool overwrite) {
    if (!overwrite) {
        for (const std::string& file : FilesWrittenBeside(doc, path)) {
            if (NameTaken(file)) {
                doc.Reporter().MessageBox(FormatMessage(DocumentText(IDS_DOC_FILE_EXISTS), {file}),
                                          IReporter::Kind::Error);
                return false;
            }
        }
    }
    InputsBeside inputs(doc, path, false);
    if (!inputs.Walk()) {
        doc.Reporter().MessageBox(inputs.Error(), IReporter::Kind::Error);
        return false;
    }
    return doc.OnSaveDocument(path);
}

}  // namespace ashvale
