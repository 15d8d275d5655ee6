// Ashvale - ignitions: building the ignition table from the ignition grids
//
// The table is the running sum of every cell's share of the ignitions, in row order (grids in list
// order, each top row first, west to east). A large landscape has tens of millions of such rows, so
// they are never stored: the passes below go over the grids' cells instead, computing each row's
// values exactly as they would be computed from stored rows (the same operations in the same order,
// so every sum comes out bit for bit the same), and only the cumulative values are kept.
#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <new>
#include <thread>

#include "ignitions/EscapedFire.h"
#include "ignitions/IgnitionLocation.h"
#include "ignitions/IgnitionManager.h"
#include "ignitions/IgnitionsStrings.h"
#include "landscape/LargeBuffers.h"
#include "landscape/SideBySide.h"
#include "landscape/ZoneGrid.h"
#include "platform/Reporter.h"

namespace ashvale {

namespace {

/// Codes are held in one byte in the table (-128..127).
int8_t Code8(int code) { return static_cast<int8_t>(code); }

int CombinationKey(int season, int cause, int zone) { return season * 10000 + cause * 100 + zone; }

/// A cell's weight: its value, negative values and NODATA taken as 0.
double Weight(const CIgnitionGrid& grid, float value)
{
    return (grid.IsNoData(value) || value < 0.0f) ? 0.0 : static_cast<double>(value);
}

/// One (season, cause, fire zone) combination of the rows, keyed as season × 10000 + cause × 100 + zone
/// (combinations of equal keys are one).
struct Combination {
    int8_t season = 0, cause = 0, zone = 0;  ///< of the first row met with the key
    double total = 0.0;   ///< T: sum of the probabilities of its rows, in row order
    bool found = false;   ///< in the distribution
    double share = 0.0;   ///< P / Q
};

/// The combinations met, in the order first met, and for each grid the combination of each of its
/// fire zones.
class Combinations {
public:
    using ZoneSlots = std::array<int, 256>;  ///< by fire zone code + 128; -1 = not met yet

    /// The combination of the grid's season and cause in zone `zone`, made when first met.
    int Of(int8_t season, int8_t cause, int8_t zone, ZoneSlots& slots)
    {
        int& slot = slots[static_cast<size_t>(zone + 128)];
        if (slot < 0) {
            const auto [at, made] = m_byKey.emplace(CombinationKey(season, cause, zone), static_cast<int>(m_list.size()));
            if (made)
                m_list.push_back({season, cause, zone});
            slot = at->second;
        }
        return slot;
    }
    std::vector<Combination>& List() { return m_list; }

private:
    std::map<int, int> m_byKey;
    std::vector<Combination> m_list;
};

}  // namespace

bool CIgnitionLocation::BuildTable(const CIgnitionManager* grids, const CZoneGrid* fireZoneGrid, int defaultFireZone,
                                   const CZoneGrid* weatherZoneGrid, int defaultWeatherZone,
                                   const CEscapedFire* distribution, IReporter& reporter)
{
    m_aSeasons.clear();
    m_aRows.clear();
    if (!grids || !distribution || grids->IsEmpty())
        return false;
    m_pGrids = grids;
    SetZoneGrids(fireZoneGrid, defaultFireZone, weatherZoneGrid, defaultWeatherZone);
    const CIgnitionGrid& firstGrid = grids->Grid(0);
    m_cellsize = firstGrid.m_cellsize;
    m_nGridColumns = firstGrid.m_ncols;
    m_nGridRows = firstGrid.m_nrows;
    const size_t cells = firstGrid.CellCount();

    // The active grids, in list order; every grid of the list has the first grid's geometry, and a
    // grid without its cells cannot be used.
    std::vector<const CIgnitionGrid*> active;
    for (int g = 0; g < grids->Count(); ++g) {
        const CIgnitionGrid& grid = grids->Grid(g);
        if (!grid.m_bActive)
            continue;
        if (grid.m_cells.size() != cells)
            return false;
        active.push_back(&grid);
    }

    // The sampling structure's nodes: a row whose season differs from the previous row's opens a
    // season node, one whose cause differs (or that opens a season) a cause node. Rows of a grid share
    // its season and cause, so each node holds whole grids: `firstGrid` and `grids` of `active`.
    struct NodeGrids {
        size_t firstGrid = 0, grids = 0;
    };
    std::vector<SeasonNode> seasons;
    std::vector<std::vector<NodeGrids>> nodeGrids;  // per season node, per cause node
    for (size_t i = 0; i < active.size(); ++i) {
        const int8_t season = Code8(active[i]->m_nSeason), cause = Code8(active[i]->m_nCause);
        const bool newSeason = i == 0 || season != Code8(active[i - 1]->m_nSeason);
        if (newSeason) {
            seasons.emplace_back().m_nSeason = season;
            nodeGrids.emplace_back();
        }
        if (newSeason || cause != Code8(active[i - 1]->m_nCause)) {
            seasons.back().m_aCauses.emplace_back().m_nCause = cause;
            nodeGrids.back().push_back({i, 0});
        }
        ++nodeGrids.back().back().grids;
    }

    // The fire zone of every cell, shared by all the grids.
    const bool zoned = fireZoneGrid && !fireZoneGrid->m_cells.empty() && m_nGridColumns > 0;
    std::vector<int8_t> zones;
    if (zoned) {
        ResizeOnHugePages(zones, cells);
        const size_t pieces = std::min<size_t>(cells / 65536 + 1, 4 * size_t{SideBySideThreads()});
        RunSideBySide(pieces, [&](size_t piece) {
            for (size_t d = cells * piece / pieces; d < cells * (piece + 1) / pieces; ++d)
                zones[d] = Code8(ZoneOfCell(fireZoneGrid, defaultFireZone, d));
        });
    }
    const int8_t unzoned = Code8(defaultFireZone);
    auto zoneOf = [&](size_t d) { return zoned ? zones[d] : unzoned; };

    // Each cause node with the grids it holds, and each active grid with the place of its rows in its
    // node's array.
    struct Node {
        CauseNode* node;
        NodeGrids grids;
    };
    std::vector<Node> nodes;
    for (size_t s = 0; s < seasons.size(); ++s)
        for (size_t c = 0; c < seasons[s].m_aCauses.size(); ++c)
            nodes.push_back({&seasons[s].m_aCauses[c], nodeGrids[s][c]});
    struct GridRows {
        const CIgnitionGrid* grid;
        double* rows;  ///< its probabilities, then its cumulative values
    };
    std::vector<GridRows> gridRows;

    // The memory of the cumulative values (one double per row), one array per node side by side,
    // beside the first pass.
    std::atomic<bool> enoughMemory{true};
    std::thread allocation([&] {
        RunSideBySide(nodes.size(), [&](size_t n) {
            try {
                ResizeOnHugePages(nodes[n].node->m_adCumulative, nodes[n].grids.grids * cells);
            } catch (const std::bad_alloc&) {
                enoughMemory = false;
            } catch (const std::length_error&) {
                enoughMemory = false;
            }
        });
    });

    // S: the sum of every row's weight.
    double S = 0.0;
    for (const CIgnitionGrid* grid : active) {
        const float* values = grid->m_cells.data();
        for (size_t d = 0; d < cells; ++d)
            S += Weight(*grid, values[d]);
    }
    allocation.join();
    if (!enoughMemory) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_TABLE_NO_MEMORY));
        return false;
    }
    // All weights 0: no cell could ever be drawn. Refuse the table with a message of its own instead
    // of dividing by zero.
    if (!(S > 0.0)) {
        reporter.MessageBox(IgnitionsText(IDS_IGN_TABLE_ALL_ZERO));
        return false;
    }
    for (const Node& n : nodes)
        for (size_t k = 0; k < n.grids.grids; ++k)
            gridRows.push_back({active[n.grids.firstGrid + k], n.node->m_adCumulative.data() + k * cells});

    // Every row's probability, w / S × 100, side by side (each row's own value).
    constexpr size_t kPiece = size_t{1} << 20;
    const size_t piecesPerGrid = cells / kPiece + 1;
    auto eachPiece = [&](auto&& work) {
        RunSideBySide(gridRows.size() * piecesPerGrid, [&](size_t piece) {
            const size_t g = piece / piecesPerGrid, part = piece % piecesPerGrid;
            work(g, cells * part / piecesPerGrid, cells * (part + 1) / piecesPerGrid);
        });
    };
    eachPiece([&](size_t g, size_t from, size_t to) {
        const CIgnitionGrid& grid = *gridRows[g].grid;
        for (size_t d = from; d < to; ++d)
            gridRows[g].rows[d] = Weight(grid, grid.m_cells[d]) / S * 100.0;
    });

    // The distribution by season, cause and fire zone shares the fires among the combinations: each
    // row's probability becomes (P / Q) × (probability / T) × 100. T sums the rows of a combination in
    // row order; consecutive rows of one combination are summed in a local before it is stored.
    if (!distribution->IsEmpty()) {
        Combinations combinations;
        std::vector<Combination>& list = combinations.List();
        std::vector<Combinations::ZoneSlots> slots(gridRows.size());
        for (size_t g = 0; g < gridRows.size(); ++g) {
            const CIgnitionGrid& grid = *gridRows[g].grid;
            const int8_t season = Code8(grid.m_nSeason), cause = Code8(grid.m_nCause);
            slots[g].fill(-1);
            int current = -1;
            double total = 0.0;
            for (size_t d = 0; d < cells; ++d) {
                const int slot = combinations.Of(season, cause, zoneOf(d), slots[g]);
                if (slot != current) {
                    if (current >= 0)
                        list[static_cast<size_t>(current)].total = total;
                    current = slot;
                    total = list[static_cast<size_t>(slot)].total;
                }
                total += gridRows[g].rows[d];
            }
            if (current >= 0)
                list[static_cast<size_t>(current)].total = total;
        }
        double Q = 0.0;
        for (Combination& c : list) {  // in the order first met
            c.found = distribution->FindPercent(c.season, c.cause, c.zone, c.share);
            if (c.found)
                Q += c.share;
            else if (c.zone == unzoned)
                return false;
        }
        if (!(Q > 0.0)) {
            reporter.MessageBox(IgnitionsText(IDS_IGN_TABLE_ALL_ZERO));
            return false;
        }
        for (Combination& c : list)
            c.share = c.share / Q;  // P / Q
        eachPiece([&](size_t g, size_t from, size_t to) {
            double* rows = gridRows[g].rows;
            for (size_t d = from; d < to; ++d) {
                const Combination& k = list[static_cast<size_t>(slots[g][static_cast<size_t>(zoneOf(d) + 128)])];
                rows[d] = (k.found && k.total != 0.0) ? k.share * (rows[d] / k.total) * 100.0 : 0.0;
            }
        });
    }

    // The cumulative value of every row: the running sum of the probabilities, in row order.
    double running = 0.0;
    for (const Node& n : nodes) {
        std::vector<double>& cumulative = n.node->m_adCumulative;
        for (double& value : cumulative)
            value = running += value;
        if (!cumulative.empty()) {
            n.node->m_dLower = cumulative.front();
            n.node->m_dUpper = cumulative.back();
        }
    }
    for (SeasonNode& season : seasons) {
        season.m_dLower = season.m_aCauses.front().m_dLower;
        season.m_dUpper = season.m_aCauses.back().m_dUpper;
    }
    m_aSeasons = std::move(seasons);
    return true;
}

}  // namespace ashvale
