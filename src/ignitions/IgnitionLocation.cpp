// Ashvale - ignitions
#include "ignitions/IgnitionLocation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "conditions/DelimitedTextReader.h"
#include "ignitions/IgnitionManager.h"
#include "ignitions/IgnitionsStrings.h"
#include "landscape/ZoneGrid.h"
#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"
#include "project/Cause.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale {

namespace {

// Holds the ignition probability table and draws ignition cells from it. The table has two forms:
// flat rows, filled by ImportTableCsv and by archives up to version 15, and a tree of seasons,
// causes and cumulative cell values, which SampleCell searches and SerializeVersioned stores.
// Importing rows does not fill the tree, so a draw finds nothing until the tree has been supplied.
// Cell numbers run row by row from the top left, and the grid list and zone grids set beforehand
// turn them into positions and zone codes.
int Truncate(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}

/// Codes are held in one byte in the table (-128..127).
int8_t Code8(int code) { return static_cast<int8_t>(code); }

}  // namespace

// Only the pointers are kept, so both grids must outlive the draws. Without a grid, ZoneOfCell
// answers with the default code.
void CIgnitionLocation::SetZoneGrids(const CZoneGrid* fireZoneGrid, int defaultFireZone,
                                     const CZoneGrid* weatherZoneGrid, int defaultWeatherZone) {
    m_pFireZoneGrid = fireZoneGrid;
    m_nDefaultFireZone = defaultFireZone;
    m_pWeatherZoneGrid = weatherZoneGrid;
    m_nDefaultWeatherZone = defaultWeatherZone;
}

// The first grid speaks for the whole list. A null or empty list leaves the earlier dimensions in
// place. SerializeVersioned does not store them, so they have to be set again after loading before
// cells can be located.
void CIgnitionLocation::SetGridList(const CIgnitionManager* grids) {
    m_pGrids = grids;
    if (grids && !grids->IsEmpty()) {
        m_nGridColumns = grids->Grid(0).m_ncols;
        m_nGridRows = grids->Grid(0).m_nrows;
    }
}

// Finds the zone code at ignition cell d, directly when both grids have the same dimensions and
// otherwise through the cell sizes. Example for the second case: 3 columns by 4 rows of size 100
// over zone cells of size 25 gives e = 4. Cell d = 5 is column 2, row 2 from the bottom, so its
// middle is zone column 10, row 10 from the bottom. In a zone grid of 12 columns by 16 rows that
// is row 5 from the top, index 5 x 12 + 10 = 70.
int CIgnitionLocation::ZoneOfCell(const CZoneGrid* zone, int defaultZone, size_t d) const {
    if (!zone || zone->m_cells.empty() || m_nGridColumns <= 0) return defaultZone;
    if (zone->m_ncols == m_nGridColumns && zone->m_nrows == m_nGridRows) {
        return d < zone->m_cells.size() ? Truncate(zone->m_cells[d]) : defaultZone;
    }
    // A coarser ignition grid shares the zone grid's lower-left corner and covers e x e zone cells
    // per cell; take the zone cell in the middle of the block (counted from the bottom-left).
    int e = zone->m_cellsize > 0.0 ? static_cast<int>(m_cellsize / zone->m_cellsize) : 0;
    // Zone cells larger than the ignition cells make the ratio truncate to 0, as 25 / 100 does.
    // The same happens while the table's cell size is 0, the state ClearTable leaves.
    if (e < 1) return defaultZone;
    long long column = static_cast<long long>(d % static_cast<size_t>(m_nGridColumns));
    // Rows are counted from the bottom because the lower-left corner is the shared one. Counted
    // from the top, the blocks would be shifted whenever the zone grid's height is not exactly e
    // times the ignition grid's.
    long long rowFromBottom = m_nGridRows - 1 - static_cast<long long>(d / static_cast<size_t>(m_nGridColumns));
    long long zoneColumn = column * e + e / 2;
    long long zoneRowFromBottom = rowFromBottom * e + e / 2;
    // The middle of a block can lie past the right or top edge of a smaller zone grid.
    if (zoneColumn >= zone->m_ncols || zoneRowFromBottom >= zone->m_nrows) return defaultZone;
    long long zoneTopRow = zone->m_nrows - 1 - zoneRowFromBottom;
    return Truncate(zone->m_cells[static_cast<size_t>(zoneTopRow * zone->m_ncols + zoneColumn)]);
}

// One number x drives all three searches, so season bounds, cause bounds and cell values must
// share one cumulative scale over the whole table. Example: with season bounds 40 and 100, x = 55
// selects the second season; with its cause bounds 70 and 100, the first cause; and with cell
// values 45, 55 and 70, cell 1. The draw stays unfound when the tree is empty or no cell reaches
// x.
IgnitionDraw CIgnitionLocation::SampleCell(double x) const {
    IgnitionDraw draw;
    if (m_aSeasons.empty()) return draw;
    // The last season is preset for an x at or above every upper bound: x = 100 is not below a
    // bound of 100, yet belongs to that season. Causes are treated the same way.
    const SeasonNode* season = &m_aSeasons.back();
    for (const SeasonNode& s : m_aSeasons)
        if (s.m_dUpper > x) {
            season = &s;
            break;
        }
    if (season->m_aCauses.empty()) return draw;
    const CauseNode* cause = &season->m_aCauses.back();
    for (const CauseNode& c : season->m_aCauses)
        if (c.m_dUpper > x) {
            cause = &c;
            break;
        }
    // The binary search needs values in ascending order. It takes the first one not below x, so a
    // cell without weight, which repeats the value before it, is passed over: in 45, 55, 55, 70
    // index 2 is never drawn.
    auto it = std::lower_bound(cause->m_adCumulative.begin(), cause->m_adCumulative.end(), x);
    if (it == cause->m_adCumulative.end()) return draw;
    size_t d = static_cast<size_t>(it - cause->m_adCumulative.begin());
    int columns = m_nGridColumns;
    int rows = m_nGridRows;
    // The current grid list takes precedence over the remembered dimensions.
    if (m_pGrids && !m_pGrids->IsEmpty()) {
        columns = m_pGrids->Grid(0).m_ncols;
        rows = m_pGrids->Grid(0).m_nrows;
    }
    if (columns <= 0) return draw;
    draw.m_nColumn = static_cast<int>(d % static_cast<size_t>(columns));
    // The cell number counts rows from the top but the draw reports them from the bottom: with 3
    // columns and 4 rows, d = 5 gives column 2 and row 4 - 1 - 1 = 2.
    draw.m_nRow = rows - 1 - static_cast<int>(d / static_cast<size_t>(columns));
    draw.m_nFireZone = ZoneOfCell(m_pFireZoneGrid, m_nDefaultFireZone, d);
    draw.m_nWeatherZone = ZoneOfCell(m_pWeatherZoneGrid, m_nDefaultWeatherZone, d);
    draw.m_nSeason = season->m_nSeason;
    draw.m_nCause = cause->m_nCause;
    draw.m_bFound = true;
    return draw;
}

// Zone file names, option flags and the grid pointers survive this; ImportTableCsv resets the
// names and flags itself.
void CIgnitionLocation::ClearTable() {
    m_aSeasons.clear();
    m_aRows.clear();
    m_aHeaders.clear();
    m_csTableFile.clear();
    m_cellsize = 0.0;
}

// Expects a line with the cell size, a line of column names and then one line per cell. Rows
// gather in a local vector and reach the members only at the end, so a refused file leaves an
// empty table.
int CIgnitionLocation::ImportTableCsv(const std::string& path, const CIgnitionManager& grids, const CSeason& seasons,
                                      const CCause& causes, const CZoneLookup& fireZones,
                                      const CZoneLookup& weatherZones) {
    ClearTable();
    m_bFireZoneGrid = m_bWeatherZoneGrid = m_bUseEscapedFires = 0;
    m_csFireZoneGridFile.clear();
    m_csWeatherZoneGridFile.clear();
    m_csEscapedFiresFile.clear();
    if (grids.IsEmpty()) return kImportUnreadable;
    const CIgnitionGrid& first = grids.Grid(0);

    CDelimitedTextReader reader;
    std::string line;
    if (!reader.Open(path) || !reader.ReadLine(line)) return kImportUnreadable;
    // Splits the first line at blanks, commas and tabs, treating a run of them as one separator,
    // so "m_cellsize, 100" yields two tokens.
    std::vector<std::string> tokens;
    {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t' || line[i] == '\r' ||
                                       line[i] == '\n'))
                ++i;
            size_t start = i;
            while (i < line.size() && !(line[i] == ' ' || line[i] == ',' || line[i] == '\t' || line[i] == '\r' ||
                                        line[i] == '\n'))
                ++i;
            if (i > start) tokens.push_back(line.substr(start, i - start));
        }
    }
    if (tokens.empty() || !EqualsNoCase(tokens[0], "m_cellsize")) return kImportUnreadable;
    double cellsize = tokens.size() > 1 ? CDelimitedTextReader::AtoF(tokens[1]) : 0.0;
    // The comparison is exact: "100.0" fits a grid of 100, while "99.999" is refused. A missing
    // number counts as 0.
    if (cellsize != first.m_cellsize) return kImportCellSize;
    if (!reader.ReadLine(line)) return kImportUnreadable;
    std::vector<std::string> headers = CDelimitedTextReader::ParseHeader(line);

    std::vector<IgnitionTableRow> rows;
    int maxRow = -1, maxColumn = -1;
    while (reader.ReadLine(line)) {
        std::string trimmed = CDelimitedTextReader::TrimTrailing(line);
        if (trimmed.empty()) continue;
        std::vector<std::string> fields = CDelimitedTextReader::SplitFields(trimmed);
        // A column absent from the file leaves its 0 here, and that 0 must still be a known code
        // to get past the dictionary check.
        int season = 0, cause = 0, row = 0, column = 0, fireZone = 0, weatherZone = 0;
        double pct = 0.0, cum = 0.0;
        // The first unknown column name ends the reading of the line, so columns to its right are
        // ignored and not reported. Fields without a header are skipped as well.
        for (size_t i = 0; i < fields.size() && i < headers.size(); ++i) {
            double x = CDelimitedTextReader::AtoF(fields[i]);
            std::string h = ToLower(headers[i]);
            if (h == "season" || h == "saison") season = Truncate(x);
            else if (h == "cause") cause = Truncate(x);
            else if (h == "row") row = Truncate(x);
            else if (h == "column") column = Truncate(x);
            else if (h == "zone") fireZone = Truncate(x);
            else if (h == "wx_zone") weatherZone = Truncate(x);
            else if (h == "pct") pct = x;
            else if (h == "cum_pct") cum = x;
            else break;
        }
        // a cell outside the grid (a huge or negative row or column) is a table of another size
        if (row < 0 || column < 0 || row >= first.m_nrows || column >= first.m_ncols) return kImportSize;
        std::string name;
        if (!seasons.NameOfCode(season, name) || !causes.NameOfCode(cause, name) || !fireZones.HasCode(fireZone) ||
            !weatherZones.HasCode(weatherZone)) {
            ClearTable();
            return kImportInvalid;
        }
        IgnitionTableRow r;
        r.m_nSeason = Code8(season);
        r.m_nCause = Code8(cause);
        r.m_nRow = static_cast<int16_t>(row);
        r.m_nColumn = static_cast<int16_t>(column);
        r.m_nFireZone = Code8(fireZone);
        r.m_nWeatherZone = Code8(weatherZone);
        r.m_dProbability = pct;
        r.m_dCumulative = cum;
        rows.push_back(r);
        maxRow = std::max(maxRow, row);
        maxColumn = std::max(maxColumn, column);
    }
    // Rows and columns count from 0, so a grid of 200 rows needs a highest row of 199. A table
    // without any rows keeps -1 and fails here too.
    if (maxRow + 1 != first.m_nrows || maxColumn + 1 != first.m_ncols) return kImportSize;
    m_aHeaders = std::move(headers);
    m_aRows = std::move(rows);
    m_cellsize = cellsize;
    m_csTableFile = path;
    return kImportOk;
}

std::string CIgnitionLocation::ImportResultMessage(int result) {
    switch (result) {
        case kImportOk: return {};
        case kImportInvalid: return IgnitionsText(IDS_IGN_TABLE_INVALID);
        case kImportCellSize: return IgnitionsText(IDS_IGN_TABLE_CELL_SIZE);
        case kImportSize: return IgnitionsText(IDS_IGN_TABLE_ROWS_COLUMNS);
        default: return IgnitionsText(IDS_IGN_TABLE_IMPORT_FAILED);
    }
}

// Storing writes one layout, the newest, and covers only the tree, not the flat rows. Loading
// picks the fields by the project version, so the reads must stay in the order of the writes.
void CIgnitionLocation::SerializeVersioned(CArchive& ar, int version, IReporter* reporter) {
    if (ar.IsStoring()) {
        ar.WriteInt32(-9999);
        ar.WriteString(m_csTableFile);
        ar.WriteString(m_csFireZoneGridFile);
        ar.WriteString(m_csWeatherZoneGridFile);
        ar.WriteInt32(m_bFireZoneGrid);
        ar.WriteInt32(m_bWeatherZoneGrid);
        ar.WriteInt32(m_bUseEscapedFires);
        ar.WriteString(m_csEscapedFiresFile);
        ar.WriteDouble(m_cellsize);
        ar.WriteInt32(static_cast<int32_t>(m_aSeasons.size()));
        for (const SeasonNode& s : m_aSeasons) {
            ar.WriteInt32(s.m_nSeason);
            ar.WriteDouble(s.m_dLower);
            ar.WriteDouble(s.m_dUpper);
            ar.WriteInt32(static_cast<int32_t>(s.m_aCauses.size()));
            for (const CauseNode& c : s.m_aCauses) {
                ar.WriteInt32(c.m_nCause);
                ar.WriteDouble(c.m_dLower);
                ar.WriteDouble(c.m_dUpper);
                ar.WriteInt32(static_cast<int32_t>(c.m_adCumulative.size()));
                for (double v : c.m_adCumulative) ar.WriteDouble(v);
            }
        }
        return;
    }
    m_aSeasons.clear();
    m_aRows.clear();
    const int V = version;
    // The leading number is read only to move past it; without this read, every later field of
    // these versions would be misplaced.
    if (V > 17) ar.ReadInt32();
    m_csTableFile = ar.ReadString();
    m_csFireZoneGridFile.clear();
    m_csWeatherZoneGridFile.clear();
    if (V >= 6) {
        m_csFireZoneGridFile = ar.ReadString();
        m_csWeatherZoneGridFile = ar.ReadString();
    }
    m_bFireZoneGrid = m_bWeatherZoneGrid = 0;
    if (V >= 7) {
        m_bFireZoneGrid = ar.ReadInt32();
        m_bWeatherZoneGrid = ar.ReadInt32();
    }
    m_bUseEscapedFires = 0;
    m_csEscapedFiresFile.clear();
    if (V >= 8) {
        m_bUseEscapedFires = ar.ReadInt32();
        m_csEscapedFiresFile = ar.ReadString();
    }
    m_cellsize = ar.ReadDouble();
    int32_t n = ar.ReadInt32();
    if (V > 15) {
        // A count of zero or less leaves the table empty.
        if (n < 1) return;
        for (int32_t i = 0; i < n; ++i) {
            SeasonNode s;
            s.m_nSeason = ar.ReadInt32();
            s.m_dLower = ar.ReadDouble();
            s.m_dUpper = ar.ReadDouble();
            int32_t m = ar.ReadInt32();
            if (m < 0) ar.ThrowBadSchema("ignition table cause count");
            for (int32_t j = 0; j < m; ++j) {
                CauseNode c;
                c.m_nCause = ar.ReadInt32();
                c.m_dLower = ar.ReadDouble();
                c.m_dUpper = ar.ReadDouble();
                int32_t k = ar.ReadInt32();
                // Each value takes 8 bytes, so 1000 cells need 8000 bytes still in the archive.
                // Checking before the resize keeps a damaged count from claiming memory that the
                // data could never fill.
                if (k < 0 || static_cast<uint64_t>(k) > ar.Remaining() / 8) ar.ThrowBadSchema("ignition table cells");
                c.m_adCumulative.resize(static_cast<size_t>(k));
                for (double& v : c.m_adCumulative) v = ar.ReadDouble();
                s.m_aCauses.push_back(std::move(c));
            }
            m_aSeasons.push_back(std::move(s));
        }
        return;
    }
    if (n < 0) ar.ThrowBadSchema("ignition table row count");
    // The newer row is two 16-bit and four 8-bit integers plus two doubles, 4 + 4 + 16 = 24 bytes;
    // the older one has six 32-bit integers, 24 + 16 = 40.
    const uint64_t rowBytes = V > 13 ? 24 : 40;
    if (static_cast<uint64_t>(n) > ar.Remaining() / rowBytes) ar.ThrowBadSchema("ignition table rows");
    // Reserving everything at once puts the large allocation in one place, where running out of
    // memory can be shown to the user before loading is given up.
    try {
        m_aRows.reserve(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        if (reporter) reporter->MessageBox(IgnitionsText(IDS_IGN_TABLE_NO_MEMORY));
        ar.ThrowGeneric("ignition table rows");
    }
    for (int32_t i = 0; i < n; ++i) {
        IgnitionTableRow r;
        if (V > 13) {
            r.m_nRow = ar.ReadInt16();
            r.m_nColumn = ar.ReadInt16();
            r.m_nCause = ar.ReadInt8();
            r.m_nSeason = ar.ReadInt8();
            r.m_nFireZone = ar.ReadInt8();
            r.m_nWeatherZone = ar.ReadInt8();
        } else {
            r.m_nRow = static_cast<int16_t>(ar.ReadInt32());
            r.m_nColumn = static_cast<int16_t>(ar.ReadInt32());
            r.m_nCause = Code8(ar.ReadInt32());
            r.m_nSeason = Code8(ar.ReadInt32());
            r.m_nFireZone = Code8(ar.ReadInt32());
            // The sixth integer of the old row is dropped, and the weather zone takes the fire
            // zone's code instead.
            ar.ReadInt32();
            r.m_nWeatherZone = r.m_nFireZone;
        }
        r.m_dProbability = ar.ReadDouble();
        r.m_dCumulative = ar.ReadDouble();
        m_aRows.push_back(r);
    }
}

// Holds three file names and no table data, so loading relies on the callback to bring the table
// back from its file. The callback runs after all three names are read, and not at all when the
// table name is empty.
void CIgnitionLocation::SerializeLegacy(CArchive& ar, const std::function<void(const std::string&)>& importTable) {
    if (ar.IsStoring()) {
        ar.WriteString(m_csTableFile);
        ar.WriteString(m_csFireZoneGridFile);
        ar.WriteString(m_csWeatherZoneGridFile);
        return;
    }
    m_csTableFile = ar.ReadString();
    m_csFireZoneGridFile = ar.ReadString();
    m_csWeatherZoneGridFile = ar.ReadString();
    if (!m_csTableFile.empty() && importTable) importTable(m_csTableFile);
}

}  // namespace ashvale
