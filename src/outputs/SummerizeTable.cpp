// Ashvale - outputs
#include "outputs/SummerizeTable.h"

#include <algorithm>
#include <cstdio>

#include "landscape/LocaleScope.h"
#include "landscape/NumberText.h"
#include "landscape/OrderedChunkWriter.h"
#include "platform/AtomicFile.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace ashvale {

namespace {
bool IsNonFuelName(const std::string& name)
{
    return EqualsNoCase(name, "non-fuel");
}
}  // namespace

CSummerizeTable::CSummerizeTable(std::vector<std::string> fuelNames) : m_aFuelNames(std::move(fuelNames)) {}

void CSummerizeTable::Add(std::unique_ptr<FireRecord> record)
{
    if (!record)
        return;
    // Records arrive nearly in iteration order, so the place is found from the end.
    auto pos = m_aRecords.end();
    while (pos != m_aRecords.begin() && (*(pos - 1))->m_nIteration > record->m_nIteration)
        --pos;
    m_aRecords.insert(pos, std::move(record));
}

// Records per piece of the file: a table of many thousand fires is made in pieces side by side (it is
// written at every auto-save, and after the last fire of a run).
constexpr size_t kRecordsPerPiece = 4096;

bool CSummerizeTable::Write(const std::string& path) const
{
    AtomicFile file(path);
    if (!file.IsOpen())
        return false;
    CLocaleScope cLocale;
    std::vector<size_t> columns;
    const std::string header = Header(columns);
    std::FILE* f = file.Stream();
    if (!f || std::fwrite(header.data(), 1, header.size(), f) != header.size())
        return file.Abandon({});
    const size_t pieces = (m_aRecords.size() + kRecordsPerPiece - 1) / kRecordsPerPiece;
    auto make = [&](size_t piece, std::string& text) {
        const CLocaleScope pieceLocale;  // on whichever thread makes the piece
        AppendRows(piece * kRecordsPerPiece, std::min(m_aRecords.size(), (piece + 1) * kRecordsPerPiece), columns, text);
    };
    if (!WriteChunksInOrder(f, pieces, make, pieces > 1 ? SideBySideThreads() : 1))
        return file.Abandon({});
    return file.Commit();  // a failed write shows in the stream, with the system's reason
}

std::string CSummerizeTable::Text() const
{
    CLocaleScope cLocale;
    std::vector<size_t> columns;
    std::string text = Header(columns);
    text.reserve(128 * (m_aRecords.size() + 1));
    AppendRows(0, m_aRecords.size(), columns, text);
    return text;
}

std::string CSummerizeTable::Header(std::vector<size_t>& columns) const
{
    std::string text;
    for (const char* column : {"fire", "iteration", "x_coord", "y_coord", "cause", "season", "zone", "wx_zone",
                               "sp_event", "hrs_burning", "ign_fuel", "tot_ab"}) {
        text += column;
        text += ',';
    }
    columns.clear();
    for (size_t k = 0; k < m_aFuelNames.size(); ++k) {
        if (IsNonFuelName(m_aFuelNames[k]))
            continue;
        if (!columns.empty())
            text += ',';
        text += m_aFuelNames[k];
        columns.push_back(k);
    }
    text += '\n';
    return text;
}

void CSummerizeTable::AppendRows(size_t first, size_t last, const std::vector<size_t>& columns, std::string& text) const
{
    // "%d,%d,%f,%f,%d,%d,%d,%d,%d,%d,%d,%lf," then the areas "%.2f", written as printf writes them.
    char number[kMaxNumberText + 8];
    auto integer = [&](long long v) {
        text.append(number, AppendInteger(number, v));
        text += ',';
    };
    auto real = [&](double v, int decimals) { text.append(number, AppendFixed(number, v, decimals)); };
    for (size_t i = first; i < last; ++i) {
        const FireRecord* r = m_aRecords[i].get();
        integer(r->m_nNumber);
        integer(r->m_nIteration);
        real(r->m_dMapX, 6);
        text += ',';
        real(r->m_dMapY, 6);
        text += ',';
        for (long long v : {r->m_nCause, r->m_nSeason, r->m_nFireZone, r->m_nWeatherZone, r->m_nSpreadDays}) integer(v);
        integer(r->TotalHours());
        integer(r->m_nIgnitionFuel);
        real(r->m_dArea, 6);
        text += ',';
        bool firstArea = true;
        for (size_t k : columns) {
            // a record made before the fuel list was known has fewer entries: they count as 0
            const double area = k < r->m_aAreaByFuel.size() ? r->m_aAreaByFuel[k] : 0.0;
            if (!firstArea)
                text += ',';
            real(area, 2);
            firstArea = false;
        }
        text += '\n';
    }
}

}  // namespace ashvale
