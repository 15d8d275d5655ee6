// Ashvale - ignitions
#include "ignitions/IgnitionGridsDialog.h"

#include <algorithm>

#include "ignitions/IgnitionsStrings.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"

namespace ashvale {

// Lets the user edit a working copy of the project's grid list, from which the automatic grids are
// dropped at once. Adding and deleting touch only that copy, so abandoning the dialog needs no
// undo. OnOK reads the cells still missing, has the list checked and only then overwrites the
// project's list.
CIgnitionGridsDialog::CIgnitionGridsDialog(CIgnitionManager& grids, const CSeason& seasons, const CCause& causes)
    : m_working(grids), m_grids(grids), m_seasons(seasons), m_causes(causes) {
    m_working.RemoveRandomGrids();
}

std::vector<std::vector<std::string>> CIgnitionGridsDialog::Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < m_working.Count(); ++i) {
        const CIgnitionGrid& g = m_working.Grid(i);
        std::string season, cause;
        m_seasons.NameOfCode(g.m_nSeason, season);
        m_causes.NameOfCode(g.m_nCause, cause);
        rows.push_back({g.m_csName, season, cause});
    }
    return rows;
}

bool CIgnitionGridsDialog::AddGrid(const std::string& path, const std::string& name, int season, int cause,
                                   IReporter& reporter) {
    int existing = m_working.FindGrid(season, cause);
    // Only an imported grid blocks the pair; an automatic one of the same season and cause does
    // not.
    if (existing >= 0 && m_working.Grid(existing).m_nKind == CIgnitionGrid::kImported) {
        std::string seasonName, causeName;
        m_seasons.NameOfCode(season, seasonName);
        m_causes.NameOfCode(cause, causeName);
        reporter.MessageBox(FormatMessage(IgnitionsText(IDS_IGN_GRID_DUPLICATE), {"(" + seasonName + "," + causeName + ")"}));
        return false;
    }
    m_working.InsertGrid(path, name, season, cause);
    return true;
}

void CIgnitionGridsDialog::DeleteRows(std::vector<int> rows) {
    // Deleting from the highest row down keeps the remaining numbers valid: {0, 2, 2} removes row
    // 2, then row 0.
    std::sort(rows.rbegin(), rows.rend());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows) m_working.RemoveGrid(r);
}

bool CIgnitionGridsDialog::OnOK(const CAsciiGrid& fuelGrid, IReporter& reporter) {
    // An empty list is a valid result and replaces the project's list without any check against
    // the fuel grid.
    if (m_working.IsEmpty()) {
        m_grids = m_working;
        return true;
    }
    std::vector<int> newlyRead;
    bool readFailed = false;
    for (int i = 0; i < m_working.Count(); ++i) {
        CIgnitionGrid& g = m_working.Grid(i);
        if (g.HasCells()) continue;
        // Noted before the read, so that a grid whose read fails is also emptied below.
        newlyRead.push_back(i);
        if (g.ReadGrid(NativePath(g.m_csPath)) != CAsciiGrid::kReadOk) {
            reporter.MessageBox(FormatMessage(IgnitionsText(IDS_IGN_GRID_READ_FAILED), {g.m_csPath}));
            readFailed = true;
            break;
        }
    }
    std::vector<std::string> messages;
    // The check runs only once every grid has been read; after a failed read the user sees just
    // that one message.
    if (!readFailed) messages = m_working.CheckGrids(fuelGrid);
    for (const std::string& m : messages) reporter.MessageBox(m);
    if (readFailed || !messages.empty()) {
        // the grids added in this dialog are read again on the next OK
        for (int i : newlyRead) {
            m_working.Grid(i).m_cells.clear();
            // clear() alone keeps the vector's capacity; this asks for the memory of a possibly
            // large raster to be given back.
            m_working.Grid(i).m_cells.shrink_to_fit();
        }
        return false;
    }
    m_grids = m_working;
    // Activation is done on the project's list after the copy, so the working grids keep their own
    // flags.
    m_grids.ActivateAll();
    return true;
}

}  // namespace ashvale
