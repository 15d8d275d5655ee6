// Ashvale - ignitions
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ignitions/IgnitionGrid.h"

namespace ashvale {

class CAsciiGrid;
class CCause;
class CSeason;

/// The project's ignition grids (`m_ignitionGrids`), one per season and cause: imported grids sorted
/// by (season, cause), ahead of any automatic grid. All grids share columns, rows, corner and cell
/// size. Copying duplicates every grid. Read-only during a run.
class CIgnitionManager {
public:
    CIgnitionManager() = default;
    CIgnitionManager(const CIgnitionManager& other);
    CIgnitionManager& operator=(const CIgnitionManager& other);
    CIgnitionManager(CIgnitionManager&&) noexcept = default;
    CIgnitionManager& operator=(CIgnitionManager&&) noexcept = default;

    /// Creates an imported grid (not read, not active) and inserts it before the first grid with a
    /// greater (season, cause) or the first automatic grid. Returns its index.
    int InsertGrid(const std::string& path, const std::string& name, int season, int cause);
    /// Inserts a grid by the same rule (ownership passes to the list).
    int InsertGrid(std::unique_ptr<CIgnitionGrid> grid);
    /// Adds an automatic grid for every season x cause pair without one, at the pair's position in
    /// dictionary order; geometry of the first grid, else of the fuel grid.
    void AddRandomGrids(const CSeason& seasons, const CCause& causes, const CAsciiGrid& fuelGrid);
    void RemoveRandomGrids();
    bool ActivateGrid(int index);
    void ActivateAll();
    int CountImportedGrids() const;
    bool HasRandomGrids() const;
    /// True when the list is empty or its first grid fits the fuel grid (corner, whole factor, size).
    bool MatchesFuelGrid(const CAsciiGrid& fuelGrid) const;
    /// The consistency checks of the grid dialog: neighbouring grids of equal resolution and extent,
    /// then the first grid against the fuel grid. The messages of the failing checks (empty when fine).
    std::vector<std::string> CheckGrids(const CAsciiGrid& fuelGrid) const;
    /// One run-log line "\t\t%s %s %s %s\n" per active grid: season, cause, name, path.
    std::string DescribeGrids(const CSeason& seasons, const CCause& causes) const;
    void ClearGrids() { m_aGrids.clear(); }
    /// Removes the grid at index.
    void RemoveGrid(int index);

    int Count() const { return static_cast<int>(m_aGrids.size()); }
    bool IsEmpty() const { return m_aGrids.empty(); }
    CIgnitionGrid& Grid(int index) { return *m_aGrids.at(static_cast<size_t>(index)); }
    const CIgnitionGrid& Grid(int index) const { return *m_aGrids.at(static_cast<size_t>(index)); }
    /// Index of the grid of this season and cause, or -1.
    int FindGrid(int season, int cause) const;

private:
    /// The fuel-grid check; 0 when fine, else the message number.
    int FuelGridCheck(const CAsciiGrid& fuelGrid) const;

    std::vector<std::unique_ptr<CIgnitionGrid>> m_aGrids;
};

}  // namespace ashvale
