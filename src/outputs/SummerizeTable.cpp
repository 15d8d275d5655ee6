// Ashvale - outputs
#include "outputs/SummerizeTable.h"

#include "landscape/LocaleScope.h"
#include "landscape/NumberText.h"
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

bool CSummerizeTable::Write(const std::string& path) const
{
    return WriteTextFile(path, Text());
}

std::string CSummerizeTable::Text() const
{
    CLocaleScope cLocale;
    std::string text;
    text.reserve(128 * (m_aRecords.size() + 1));
    for (const char* column : {"fire", "iteration", "x_coord", "y_coord", "cause", "season", "zone", "wx_zone",
                               "sp_event", "hrs_burning", "ign_fuel", "tot_ab"}) {
        text += column;
        text += ',';
    }
    std::vector<size_t> columns;  // positions in the area-by-fuel array that get a column
    for (size_t k = 0; k < m_aFuelNames.size(); ++k) {
        if (IsNonFuelName(m_aFuelNames[k]))
            continue;
        if (!columns.empty())
            text += ',';
        text += m_aFuelNames[k];
        columns.push_back(k);
    }
    text += '\n';

    // "%d,%d,%f,%f,%d,%d,%d,%d,%d,%d,%d,%lf," then the areas "%.2f", written as printf writes them
    // (tables of many thousand fires are written at every auto-save).
    char number[kMaxNumberText + 8];
    auto integer = [&](long long v) {
        text.append(number, AppendInteger(number, v));
        text += ',';
    };
    auto real = [&](double v, int decimals) { text.append(number, AppendFixed(number, v, decimals)); };
    for (const auto& r : m_aRecords) {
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
        bool first = true;
        for (size_t k : columns) {
            // a record made before the fuel list was known has fewer entries: they count as 0
            const double area = k < r->m_aAreaByFuel.size() ? r->m_aAreaByFuel[k] : 0.0;
            if (!first)
                text += ',';
            real(area, 2);
            first = false;
        }
        text += '\n';
    }
    return text;
}

}  // namespace ashvale
