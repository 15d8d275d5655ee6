// Ashvale - ignitions
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ashvale {

class CArchive;
class CCause;
class CEscapedFire;
class CIgnitionManager;
class CSeason;
class CZoneGrid;
class CZoneLookup;
class IReporter;

/// One cell of one ignition grid in the table: codes of the cell and its share of all ignitions.
struct IgnitionTableRow {
    int8_t m_nSeason = 0;
    int8_t m_nCause = 0;
    int16_t m_nRow = 0;     ///< counted from the bottom (0 = southernmost)
    int16_t m_nColumn = 0;  ///< counted from the west
    int8_t m_nFireZone = 0;
    int8_t m_nWeatherZone = 0;
    double m_dProbability = 0.0;  ///< percent of all ignitions
    double m_dCumulative = 0.0;   ///< running sum of the probabilities
};

/// The cells of one grid (one season and cause) in the sampling structure: the cumulative percent of
/// each cell, in the grid's buffer order.
struct CauseNode {
    double m_dLower = 0.0;
    double m_dUpper = 0.0;
    int32_t m_nCause = 0;
    std::vector<double> m_adCumulative;
};

struct SeasonNode {
    double m_dLower = 0.0;
    double m_dUpper = 0.0;
    int32_t m_nSeason = 0;
    std::vector<CauseNode> m_aCauses;
};

/// What one draw from the ignition table gives.
struct IgnitionDraw {
    bool m_bFound = false;
    int m_nRow = 0;     ///< from the bottom, in ignition grid cells
    int m_nColumn = 0;
    int m_nSeason = 0;
    int m_nCause = 0;
    int m_nFireZone = 0;
    int m_nWeatherZone = 0;
};

/// The ignition table (`m_ignitionTable`): where, in which season and for which cause fires start. Built
/// at the start of a run from the ignition grids, the zone grids and optionally the distribution by
/// season, cause and fire zone, into a season -> cause -> cell cumulative structure drawn with one
/// number from 0 to 100. Read-only (and safe to share between threads) during a run. The grid list and
/// zone grids it refers to are not owned and must outlive the table's use.
class CIgnitionLocation {
public:
    /// Results of ImportTableCsv.
    enum { kImportOk = 1, kImportUnreadable = 0, kImportInvalid = -1, kImportCellSize = -2, kImportSize = -3 };

    /// Builds the table; false (no season nodes) on failure, after showing any message through the
    /// reporter. All-zero weights (nothing could ever be drawn) fail with a message of their own.
    bool BuildTable(const CIgnitionManager* grids, const CZoneGrid* fireZoneGrid, int defaultFireZone,
                    const CZoneGrid* weatherZoneGrid, int defaultWeatherZone, const CEscapedFire* distribution,
                    IReporter& reporter);
    /// One draw for x in [0, 100].
    IgnitionDraw SampleCell(double x) const;
    /// Reads an ignition table file against the first ignition grid and the dictionary codes.
    int ImportTableCsv(const std::string& path, const CIgnitionManager& grids, const CSeason& seasons,
                       const CCause& causes, const CZoneLookup& fireZones, const CZoneLookup& weatherZones);
    /// The message of an ImportTableCsv result.
    static std::string ImportResultMessage(int result);
    /// The project record at project file version `version` (stored in the current form).
    void SerializeVersioned(CArchive& ar, int version, IReporter* reporter = nullptr);
    /// The version-4 form: three strings. On reading a non-empty table file is handed to `importTable`.
    void SerializeLegacy(CArchive& ar, const std::function<void(const std::string&)>& importTable = {});
    /// Discards the table (nodes, rows, headers, table file, cell size); zone-grid and distribution
    /// settings stay.
    void ClearTable();
    bool TableExists() const { return !m_aSeasons.empty(); }
    /// The zone grids and default zones the draws report (the landscape hands them over when loaded).
    void SetZoneGrids(const CZoneGrid* fireZoneGrid, int defaultFireZone, const CZoneGrid* weatherZoneGrid,
                      int defaultWeatherZone);
    /// The grid list whose first grid gives the draws their columns and rows (set by the build; a table
    /// read from a project file needs it bound before it is drawn from).
    void SetGridList(const CIgnitionManager* grids);

    double m_cellsize = 0.0;
    std::vector<IgnitionTableRow> m_aRows;
    std::string m_csTableFile;
    int32_t m_bFireZoneGrid = 0;
    std::string m_csFireZoneGridFile;
    int32_t m_bWeatherZoneGrid = 0;
    std::string m_csWeatherZoneGridFile;
    int32_t m_bUseEscapedFires = 0;
    std::string m_csEscapedFiresFile;
    std::vector<std::string> m_aHeaders;
    std::vector<SeasonNode> m_aSeasons;

private:
    /// The zone of ignition cell d (buffer order of the ignition grid): the zone grid's cell when the
    /// grids match; for coarser ignition grids the zone cell at the middle of the ignition cell, so
    /// that the build and the draws agree; the default zone without a zone grid (or outside it).
    int ZoneOfCell(const CZoneGrid* zoneGrid, int defaultZone, size_t d) const;

    const CIgnitionManager* m_pGrids = nullptr;
    const CZoneGrid* m_pFireZoneGrid = nullptr;
    int m_nDefaultFireZone = -1;
    const CZoneGrid* m_pWeatherZoneGrid = nullptr;
    int m_nDefaultWeatherZone = -1;
    int32_t m_nGridColumns = 0;  ///< of the first ignition grid, kept for the draws
    int32_t m_nGridRows = 0;
};

}  // namespace ashvale
