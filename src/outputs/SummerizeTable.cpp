// Ashvale - outputs
#include "outputs/SummerizeTable.h"

#include <cstdio>

#include "landscape/LocaleScope.h"
#include "platform/Paths.h"

namespace ashvale {

namespace {
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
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
    CLocaleScope cLocale;
    std::vector<char> buffer(1 << 16);  // outlives the file
    std::unique_ptr<FILE, FileCloser> file(std::fopen(NativePath(path).c_str(), "w"));
    if (!file)
        return false;
    FILE* f = file.get();
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());

    for (const char* column : {"fire", "iteration", "x_coord", "y_coord", "cause", "season", "zone", "wx_zone",
                               "sp_event", "hrs_burning", "ign_fuel", "tot_ab"})
        std::fprintf(f, "%s,", column);
    std::vector<size_t> columns;  // positions in the area-by-fuel array that get a column
    for (size_t k = 0; k < m_aFuelNames.size(); ++k) {
        if (IsNonFuelName(m_aFuelNames[k]))
            continue;
        std::fprintf(f, columns.empty() ? "%s" : ",%s", m_aFuelNames[k].c_str());
        columns.push_back(k);
    }
    std::fputc('\n', f);

    for (const auto& r : m_aRecords) {
        std::fprintf(f, "%d,%d,%f,%f,%d,%d,%d,%d,%d,%d,%d,%lf,", r->m_nNumber, r->m_nIteration, r->m_dMapX,
                     r->m_dMapY, r->m_nCause, r->m_nSeason, r->m_nFireZone, r->m_nWeatherZone, r->m_nSpreadDays,
                     r->TotalHours(), r->m_nIgnitionFuel, r->m_dArea);
        bool first = true;
        for (size_t k : columns) {
            // a record made before the fuel list was known has fewer entries: they count as 0
            const double area = k < r->m_aAreaByFuel.size() ? r->m_aAreaByFuel[k] : 0.0;
            std::fprintf(f, first ? "%.2f" : ",%.2f", area);
            first = false;
        }
        std::fputc('\n', f);
    }
    const bool ok = !std::ferror(f);
    return std::fclose(file.release()) == 0 && ok;
}

}  // namespace ashvale
