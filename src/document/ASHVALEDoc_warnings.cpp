// Ashvale - project document: what a run would not stop for but a user should hear of before it
#include <cmath>
#include <cstdlib>

#include "document/ASHVALEDoc.h"
#include "document/DocumentStrings.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/ProjectionText.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"

namespace ashvale {

namespace {

// The FBP System was fitted to the forests of Canada; far outside their latitudes its foliar
// moisture and its fuel types are guesses.
constexpr double kFbpLowestLatitude = 40.0;
constexpr double kFbpHighestLatitude = 70.0;
// Civil time zones lie within an hour or so of the sun's; more than this is likely a wrong choice.
constexpr double kTimeZoneHoursOff = 1.5;

std::string HoursText(double hours) {
    const int minutes = static_cast<int>(std::lround(std::fabs(hours) * 60.0));
    return StringPrintf("%c%02d:%02d", hours < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

/// The point of the landscape whose latitude and longitude the warnings check.
void LandscapeCentre(const CAsciiGrid& fuel, double& x, double& y) {
    x = fuel.m_xllcorner + fuel.m_ncols * fuel.m_cellsize / 2.0;
    y = fuel.m_yllcorner + fuel.m_nrows * fuel.m_cellsize / 2.0;
}

}  // namespace

void CASHVALEDoc::StartLandscapeLocation() const {
    const CAsciiGrid* fuel = m_landscape.m_fuelGrid.m_pRaster.get();
    if (!fuel) return;
    const std::string landscape = m_landscape.ProjectionText();
    if (landscape.empty()) return;
    double x = 0.0, y = 0.0;
    LandscapeCentre(*fuel, x, y);
    StartGeographicPoint(landscape, x, y);
}

std::vector<std::string> CASHVALEDoc::ProjectWarnings() const {
    std::vector<std::string> warnings = m_weather.m_aCheckWarnings;
    if (m_pFireGrowth) {
        for (const CBurnHoursInfo& hours : m_pFireGrowth->m_aBurnHours) {
            std::string name;
            if (hours.m_nSeason != -1 && !m_seasons.NameOfCode(hours.m_nSeason, name))
                warnings.push_back(FormatMessage(DocumentText(IDS_WARN_BURN_HOURS_SEASON), {int64_t{hours.m_nSeason}}));
        }
    }
    const CAsciiGrid* fuel = m_landscape.m_fuelGrid.m_pRaster.get();
    if (!fuel) return warnings;

    // every grid in the fuel grid's reference system
    const std::string landscape = m_landscape.ProjectionText();
    auto compare = [&](const CAsciiGrid* grid, const std::string& path, int kind) {
        if (!grid || grid->m_projection.empty() || landscape.empty()) return;
        if (SameProjection(grid->m_projection, landscape)) return;
        warnings.push_back(FormatMessage(DocumentText(IDS_WARN_OTHER_CRS),
                                         {LandscapeText(kind), path, ProjectionName(grid->m_projection),
                                          ProjectionName(landscape)}));
    };
    compare(m_landscape.m_pElevation.get(), m_landscape.m_csElevationPath, IDS_LAND_FIT_ELEVATION);
    compare(m_pFireZoneGrid.get(), m_ignitionTable.m_csFireZoneGridFile, IDS_LAND_FIT_FIRE_ZONES);
    compare(m_pWeatherZoneGrid.get(), m_ignitionTable.m_csWeatherZoneGridFile, IDS_LAND_FIT_WEATHER_ZONES);
    for (int i = 0; i < m_ignitionGrids.Count(); ++i) {
        const CIgnitionGrid& grid = m_ignitionGrids.Grid(i);
        if (grid.m_nKind != CIgnitionGrid::kAutomatic) compare(&grid, grid.m_csPath, IDS_LAND_FIT_IGNITION);
    }
    // the wind grids are read only for a run: their reference system is read from their files
    for (const CSpatialWindWD* winds : {m_pWindDirGrids.get(), m_pWindSpeedGrids.get()}) {
        if (!winds) continue;
        for (int i = 0; i < winds->m_nCount; ++i) {
            CAsciiGrid header;
            header.m_projection = RasterProjection(NativePath(winds->m_aFileName[static_cast<size_t>(i)]));
            compare(&header, winds->m_aFileName[static_cast<size_t>(i)], IDS_LAND_FIT_WIND);
        }
    }

    // the landscape where the FBP System and the project's clock expect it
    double latitude = 0.0;
    double longitude = 0.0;
    double x = 0.0, y = 0.0;
    LandscapeCentre(*fuel, x, y);
    if (GeographicPoint(landscape, x, y, latitude, longitude)) {
        if (latitude < kFbpLowestLatitude || latitude > kFbpHighestLatitude)
            warnings.push_back(FormatMessage(DocumentText(IDS_WARN_LATITUDE),
                                             {StringPrintf("%.2f", latitude), ProjectionName(landscape)}));
        if (m_nTimeZone != -1) {
            const double zone = m_nTimeZone / 3600.0;
            const double sun = longitude / 15.0;
            if (std::fabs(zone - sun) > kTimeZoneHoursOff)
                warnings.push_back(FormatMessage(DocumentText(IDS_WARN_TIME_ZONE),
                                                 {HoursText(zone), StringPrintf("%.2f", longitude), HoursText(sun)}));
        }
    }
    if (m_landscape.m_csElevationPath.empty())
        warnings.push_back(FormatMessage(DocumentText(IDS_WARN_NO_ELEVATION),
                                         {StringPrintf("%g", m_landscape.m_dDefaultElevation)}));

    // every output folder can be written
    for (const std::string& folder : OutputFolders()) {
        std::string why;
        if (!FolderWritable(folder, why))
            warnings.push_back(FormatMessage(DocumentText(IDS_WARN_OUTPUT_FOLDER), {folder, why}));
    }
    return warnings;
}

}  // namespace ashvale
