// Ashvale - landscape
#include "landscape/FuelGrid.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "landscape/FuelLookup.h"
#include "landscape/SideBySide.h"
#include "landscape/LandscapeStrings.h"
#include "platform/Archive.h"
#include "platform/MessageFormat.h"
#include "platform/Reporter.h"

namespace ashvale {

// Loads the fuel raster and keeps the list of distinct fuel codes found in it. LoadFuelGrid reads
// into a local raster, collects the codes piece by piece, joins them in cell order and stores
// raster and list only when the lookup table knows every code. RemoveValue and SerializeValues
// work on that list alone; ClearFuelGrid leaves it as it is.
CFuelGrid::CFuelGrid() = default;
CFuelGrid::~CFuelGrid() = default;

int CFuelGrid::LoadFuelGrid(const std::string& path, const CFuelLookup& lookup, IReporter& reporter,
                            std::string* readError)
{
    // Dropping the old raster and codes first means that every failure return below leaves the
    // object without either, since the new raster is still a local.
    m_pRaster.reset();
    m_aValues.clear();
    auto raster = std::make_unique<CFuelGrid_tag>(path, &lookup);
    reporter.SetStatusText(LandscapeText(IDS_LAND_LOADING_FUEL));
    const int result = raster->ReadGrid();
    if (result != CAsciiGrid::kReadOk) {
        if (readError)
            *readError = raster->ReadError();
        reporter.SetStatusText({});
        return result;
    }

    // The values in order of first appearance, found in pieces side by side: each piece lists its own
    // values in its order, and the lists are joined in the order of the pieces. The first value of the
    // grid that is missing from the lookup table is the one reported.
    const int32_t nodata = TruncateCell(raster->m_nodata);
    const std::vector<float>& cells = raster->m_cells;
    const size_t count = cells.size();
    // The cell count sets the number of pieces up to four per thread: 1,000,000 cells give 15 + 1
    // = 16 pieces, but 8 with two threads.
    const size_t pieces = std::min<size_t>(count / 65536 + 1, 4 * size_t{SideBySideThreads()});
    struct Piece {
        std::vector<int32_t> values;
        bool missing = false;
    };
    std::vector<Piece> found(pieces);
    RunSideBySide(pieces, [&](size_t piece) {
        Piece& p = found[piece];
        std::unordered_set<int32_t> seen;
        int32_t previous = nodata;  // neighbouring cells mostly hold the same value: it is looked at once
        // One piece ends where the next begins, so no cell is missed or read twice: 10 cells in 3
        // pieces split into 0-2, 3-5 and 6-9.
        for (size_t i = count * piece / pieces; i < count * (piece + 1) / pieces; ++i) {
            const int32_t value = TruncateCell(cells[i]);
            if (value == previous)
                continue;
            previous = value;
            if (value == nodata || !seen.insert(value).second)
                continue;
            p.values.push_back(value);
            if (!lookup.Find(value)) {
                p.missing = true;  // the piece's last value
                // The joining loop returns at this value at the latest, so the rest of the piece
                // cannot matter.
                return;
            }
        }
    });
    std::vector<int32_t> values;
    std::unordered_set<int32_t> seen;
    for (const Piece& p : found) {
        for (int32_t value : p.values) {
            // Each piece knows only its own repeats; those across pieces drop out here, so lists
            // 2, 1 and 1, 5 join to 2, 1, 5.
            if (!seen.insert(value).second)
                continue;
            if (!lookup.Find(value)) {
                reporter.SetStatusText(LandscapeText(IDS_LAND_ERROR_LOADING_FUEL));
                reporter.MessageBox(FormatMessage(LandscapeText(IDS_LAND_FUEL_VALUE_NOT_IN_LUT),
                                                  {path, static_cast<int64_t>(value)}),
                                    IReporter::Kind::Error);
                return kLoadNotInLookup;
            }
            values.push_back(value);
        }
    }
    m_aValues = std::move(values);
    m_pRaster = std::move(raster);
    reporter.SetStatusText({});
    return kLoadOk;
}

bool CFuelGrid::RemoveValue(int32_t value)
{
    const auto it = std::find(m_aValues.begin(), m_aValues.end(), value);
    if (it == m_aValues.end())
        return false;
    m_aValues.erase(it);
    return true;
}

void CFuelGrid::ClearFuelGrid()
{
    m_pRaster.reset();
    m_csTitle.clear();
    m_csPath.clear();
}

void CFuelGrid::SerializeValues(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_aValues.size());
        for (int32_t v : m_aValues)
            ar.WriteInt32(v);
        return;
    }
    const uint64_t n = ar.ReadCount();
    // Checked before the old list is cleared, so the exception leaves that list in place; a count
    // of 3 asks for 12 remaining bytes.
    if (ar.Remaining() < n * 4)
        throw CArchiveException(CArchiveException::endOfFile, ar.FileName(), "fuel value list cut short");
    m_aValues.clear();
    for (uint64_t i = 0; i < n; ++i)
        m_aValues.push_back(ar.ReadInt32());
}

}  // namespace ashvale
