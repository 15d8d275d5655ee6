// Ashvale - ignitions
#pragma once

#include <string>
#include <vector>

#include "ignitions/IgnitionManager.h"

namespace ashvale {

class CAsciiGrid;
class CCause;
class CSeason;
class IReporter;

/// The rules of the "Ignition grids" dialog without its window: it edits a copy of the project's grid
/// list (automatic grids removed) and replaces the project's list on a successful OK.
class CIgnitionGridsDialog {
public:
    /// `grids` is the project's list (not owned); the dictionary names the seasons and causes.
    CIgnitionGridsDialog(CIgnitionManager& grids, const CSeason& seasons, const CCause& causes);

    /// (name, season name, cause name) per listed grid.
    std::vector<std::vector<std::string>> Rows() const;
    /// A grid accepted by the "Add ignition grid" dialog: refused when an imported grid of the same
    /// season and cause is listed ("The ignition grid for (season,cause) has already been selected.").
    bool AddGrid(const std::string& path, const std::string& name, int season, int cause, IReporter& reporter);
    void DeleteRows(std::vector<int> rows);
    void DeleteAll() { m_working.ClearGrids(); }
    /// OK: reads the cells of newly added grids, checks the list against itself and the fuel grid; on
    /// success replaces the project's list and activates every grid. A grid that cannot be read is
    /// reported by its path.
    bool OnOK(const CAsciiGrid& fuelGrid, IReporter& reporter);

    CIgnitionManager m_working;

private:
    CIgnitionManager& m_grids;
    const CSeason& m_seasons;
    const CCause& m_causes;
};

}  // namespace ashvale
