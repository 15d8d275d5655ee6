// Ashvale - outputs
#include "outputs/RealPoint.h"

#include <cstdio>
#include <memory>

#include "landscape/LocaleScope.h"
#include "platform/MessageFormat.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace ashvale {

namespace {
// Writes and reads the replay list as comma-separated text, both inside a locale scope so that
// numbers have the same form whatever the user's settings. Writing goes through an AtomicFile and
// counts only once Commit succeeds. Reading gathers the records in a local list and hands them
// over after the last line has parsed, so a bad line leaves the caller's list empty.
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
// The list was always read through a fixed buffer of this size: a longer line arrives in pieces.
constexpr int kLineBuffer = 79;
}  // namespace

bool WriteReplayList(const std::string& path, const std::vector<CRealPoint>& points)
{
    CLocaleScope cLocale;
    AtomicFile file(path);
    FILE* f = file.Stream();
    if (!f)
        return false;
    std::fprintf(f, "%s, %s, wseed, sseed, season\n", "x_coord", "y_coord");
    // Coordinates are written with six decimals, so 0.1234567 comes back as 0.123457. The casts
    // make the seeds match %lu on every platform.
    for (const CRealPoint& p : points)
        std::fprintf(f, "%lf, %lf, %lu, %lu, %d\n", p.m_dX, p.m_dY, static_cast<unsigned long>(p.m_nWeatherSeed),
                     static_cast<unsigned long>(p.m_nSpreadSeed), p.m_nSeason);
    return file.Commit();
}

bool ReadReplayList(const std::string& path, std::vector<CRealPoint>& points, std::string* error)
{
    points.clear();
    CLocaleScope cLocale;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(NativePath(path).c_str(), "r"));
    if (!file) {
        if (error)
            *error = StringPrintf("%s: cannot be opened", path.c_str());
        return false;
    }
    // Room for 78 characters and the terminating null.
    char line[kLineBuffer];
    if (!std::fgets(line, kLineBuffer, file.get()))
        return true;  // no header: an empty list
    std::vector<CRealPoint> read;
    int lineNumber = 1;
    while (std::fgets(line, kLineBuffer, file.get())) {
        ++lineNumber;
        CRealPoint p;
        unsigned long weatherSeed = 0, spreadSeed = 0;
        // The count of converted fields decides the form: "10,20" gives 2, "10, 20, 7, 8, 1" gives
        // 5 because blanks before a number are skipped, and "10,20,7" gives 3 and is refused.
        const int fields = std::sscanf(line, "%lf,%lf,%lu,%lu,%d", &p.m_dX, &p.m_dY, &weatherSeed, &spreadSeed,
                                       &p.m_nSeason);
        if (fields == 2) {
            p.m_nWeatherSeed = 0;
            p.m_nSpreadSeed = 0;
            p.m_nSeason = -1;
        } else if (fields == 5) {
            p.m_nWeatherSeed = static_cast<uint32_t>(weatherSeed);
            p.m_nSpreadSeed = static_cast<uint32_t>(spreadSeed);
        } else {
            if (error) {
                std::string text(line);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                *error = StringPrintf("%s, line %d: '%s' is not x,y or x,y,wseed,sseed,season", path.c_str(),
                                      lineNumber, text.c_str());
            }
            return false;
        }
        read.push_back(p);
    }
    points = std::move(read);
    return true;
}

}  // namespace ashvale
