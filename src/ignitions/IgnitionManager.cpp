// Ashvale - ignitions
#include "ignitions/IgnitionManager.h"

#include "ignitions/IgnitionsStrings.h"
#include "landscape/GridFit.h"
#include "landscape/LandscapeStrings.h"
#include "platform/MessageFormat.h"
#include "project/Cause.h"
#include "project/Season.h"

namespace ashvale {

// Keeps the ignition grids in one list that owns them, and whose order BuildTable turns into
// season and cause nodes. Imported grids are inserted by season and cause code, and automatic
// grids then fill the pairs of the dictionaries that no grid covers. New grids start inactive, so
// activation has to follow for them to take part in a table build. The geometry checks compare
// neighbours in the list and then the first grid with the fuel grid, which stands for the rest.
CIgnitionManager::CIgnitionManager(const CIgnitionManager& other) { *this = other; }

// Duplicates each grid into a local list first, so a failed allocation leaves the old list as it
// was.
CIgnitionManager& CIgnitionManager::operator=(const CIgnitionManager& other) {
    if (&other == this) return *this;
    std::vector<std::unique_ptr<CIgnitionGrid>> copy;
    for (const auto& g : other.m_aGrids) copy.push_back(std::make_unique<CIgnitionGrid>(*g));
    m_aGrids = std::move(copy);
    return *this;
}

int CIgnitionManager::InsertGrid(const std::string& path, const std::string& name, int season, int cause) {
    return InsertGrid(std::make_unique<CIgnitionGrid>(path, name, season, cause));
}

// Returns the position taken. With (1,1), (1,3), (2,1) listed as season and cause, (1,2) stops at
// (1,3) and gets index 1. A grid with equal codes goes after those already there. Keeping a
// season's grids adjacent matters because BuildTable opens a new season node whenever the season
// changes from one active grid to the next.
int CIgnitionManager::InsertGrid(std::unique_ptr<CIgnitionGrid> grid) {
    size_t i = 0;
    for (; i < m_aGrids.size(); ++i) {
        const CIgnitionGrid& g = *m_aGrids[i];
        // An imported grid goes ahead of the first automatic one, whatever their codes.
        if (g.m_nKind == CIgnitionGrid::kAutomatic) break;
        if (g.m_nSeason > grid->m_nSeason || (g.m_nSeason == grid->m_nSeason && g.m_nCause > grid->m_nCause)) break;
    }
    m_aGrids.insert(m_aGrids.begin() + static_cast<std::ptrdiff_t>(i), std::move(grid));
    return static_cast<int>(i);
}

void CIgnitionManager::AddRandomGrids(const CSeason& seasons, const CCause& causes, const CAsciiGrid& fuelGrid) {
    // The reference stays valid during the insertions below, since the list holds pointers and the
    // grid itself does not move.
    const CAsciiGrid& geometry = m_aGrids.empty() ? fuelGrid : static_cast<const CAsciiGrid&>(*m_aGrids.front());
    const int32_t ncols = geometry.m_ncols, nrows = geometry.m_nrows;
    const double xll = geometry.m_xllcorner, yll = geometry.m_yllcorner, cellsize = geometry.m_cellsize;
    // Counts dictionary pairs, including those already covered, so it is the place a missing pair
    // takes. With seasons 1, 2 and causes 1, 2 and only (1,2) imported, the new grids go to 0, 2
    // and 3.
    size_t p = 0;
    for (const SeasonEntry& s : seasons.Entries()) {
        for (const CodeEntry& c : causes.Entries()) {
            if (FindGrid(s.code, c.code) < 0) {
                auto grid = std::make_unique<CIgnitionGrid>();
                grid->m_nKind = CIgnitionGrid::kAutomatic;
                grid->m_nSeason = s.code;
                grid->m_nCause = c.code;
                grid->m_geoTransform = geometry.m_geoTransform;
                grid->m_projection = geometry.m_projection;
                grid->InitGrid(ncols, nrows, xll, yll, cellsize, -9999);
                grid->m_csName = StringPrintf(IgnitionsText(IDS_IGN_RANDOM_NAME).c_str(), s.name.c_str(), c.name.c_str());
                if (!grid->m_cells.empty()) {
                    // Equal limits give a range of 0, which CellColour draws as white.
                    grid->m_minValue = grid->m_maxValue = grid->m_cells.front();
                }
                // The limit matters when a dictionary repeats a code: the counter then advances
                // without the list growing.
                m_aGrids.insert(m_aGrids.begin() + static_cast<std::ptrdiff_t>(std::min(p, m_aGrids.size())),
                                std::move(grid));
            }
            ++p;
        }
    }
}

void CIgnitionManager::RemoveRandomGrids() {
    std::erase_if(m_aGrids, [](const auto& g) { return g->m_nKind == CIgnitionGrid::kAutomatic; });
}

bool CIgnitionManager::ActivateGrid(int index) {
    if (index < 0 || index >= Count() || !m_aGrids[static_cast<size_t>(index)]) return false;
    m_aGrids[static_cast<size_t>(index)]->m_bActive = 1;
    return true;
}

void CIgnitionManager::ActivateAll() {
    for (int i = 0; i < Count(); ++i) ActivateGrid(i);
}

int CIgnitionManager::CountImportedGrids() const {
    int n = 0;
    for (const auto& g : m_aGrids) n += g->m_nKind == CIgnitionGrid::kImported ? 1 : 0;
    return n;
}

bool CIgnitionManager::HasRandomGrids() const {
    for (const auto& g : m_aGrids)
        if (g->m_nKind == CIgnitionGrid::kAutomatic) return true;
    return false;
}

// Needs a non-empty list; both callers test that first. Returns 0 for a fit, otherwise the id of
// the message.
int CIgnitionManager::FuelGridCheck(const CAsciiGrid& fuel) const {
    const CIgnitionGrid& g = *m_aGrids.front();
    if (g.m_xllcorner != fuel.m_xllcorner || g.m_yllcorner != fuel.m_yllcorner) return IDS_IGN_EXTENT_FUEL;
    // Fuel cells along one side of an ignition cell: 100 over 25 gives 4, so a fuel grid of 400 by
    // 300 needs an ignition grid of 100 by 75. A result of 0 must be caught before the divisions
    // below.
    int e = fuel.m_cellsize > 0.0 ? static_cast<int>(g.m_cellsize / fuel.m_cellsize) : 0;
    if (e == 0) return IDS_IGN_CELL_SIZE_SMALLER;
    if (fuel.m_ncols / e != g.m_ncols || fuel.m_nrows / e != g.m_nrows) return IDS_IGN_EXTENT_FUEL;
    return 0;
}

bool CIgnitionManager::MatchesFuelGrid(const CAsciiGrid& fuelGrid) const {
    return m_aGrids.empty() || FuelGridCheck(fuelGrid) == 0;
}

std::vector<std::string> CIgnitionManager::CheckGrids(const CAsciiGrid& fuelGrid) const {
    std::vector<std::string> messages;
    if (m_aGrids.empty()) return messages;
    // Comparing neighbours is enough, as exact equality carries along the list. The first mismatch
    // ends the loop, but the fuel grid is still checked.
    for (size_t i = 0; i + 1 < m_aGrids.size(); ++i) {
        const CIgnitionGrid& a = *m_aGrids[i];
        const CIgnitionGrid& b = *m_aGrids[i + 1];
        if (a.m_cellsize != b.m_cellsize) {
            messages.push_back(IgnitionsText(IDS_IGN_SAME_RESOLUTION));
            break;
        }
        if (a.m_xllcorner != b.m_xllcorner || a.m_yllcorner != b.m_yllcorner ||
            a.m_yllcorner + a.m_nrows * a.m_cellsize != b.m_yllcorner + b.m_nrows * b.m_cellsize ||
            a.m_xllcorner + a.m_ncols * a.m_cellsize != b.m_xllcorner + b.m_ncols * b.m_cellsize) {
            messages.push_back(IgnitionsText(IDS_IGN_SAME_EXTENT));
            break;
        }
    }
    if (int id = FuelGridCheck(fuelGrid)) {
        const CIgnitionGrid& first = *m_aGrids.front();
        messages.push_back(IgnitionsText(id) + "\n" +
                           GridFitReport(first, LandscapeText(IDS_LAND_FIT_IGNITION), first.m_csPath, fuelGrid,
                                         fuelGrid.m_projection, true));
    }
    return messages;
}

std::string CIgnitionManager::DescribeGrids(const CSeason& seasons, const CCause& causes) const {
    std::string text;
    for (const auto& g : m_aGrids) {
        if (!g->m_bActive) continue;
        std::string season, cause;
        // A code without a dictionary entry is shown as its number.
        if (!seasons.NameOfCode(g->m_nSeason, season)) season = StringPrintf("%d", g->m_nSeason);
        if (!causes.NameOfCode(g->m_nCause, cause)) cause = StringPrintf("%d", g->m_nCause);
        text += StringPrintf("\t\t%s %s %s %s\n", season.c_str(), cause.c_str(), g->m_csName.c_str(), g->m_csPath.c_str());
    }
    return text;
}

// Later grids move down by one, so several removals by index must run from the highest down.
void CIgnitionManager::RemoveGrid(int index) {
    if (index < 0 || index >= Count()) return;
    m_aGrids.erase(m_aGrids.begin() + index);
}

int CIgnitionManager::FindGrid(int season, int cause) const {
    for (size_t i = 0; i < m_aGrids.size(); ++i)
        if (m_aGrids[i]->m_nSeason == season && m_aGrids[i]->m_nCause == cause) return static_cast<int>(i);
    return -1;
}

}  // namespace ashvale
