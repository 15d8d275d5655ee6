// Ashvale - caldrix fire-growth engine
#include "landscape/GridLocation.h"

#include <cmath>
#include <memory>

#include <cpl_error.h>
#include <ogr_spatialref.h>

namespace caldrix::landscape {

// Derives the geographic system from the grid's own WKT, converts x and y in place unless they are
// already geographic, and writes radians only once every step has succeeded.
void GeographicLocation(const std::string& projection, double x, double y, double& latitude, double& longitude) {
    latitude = longitude = 1000.0;
    if (projection.empty()) return;
    OGRSpatialReference grid;
    if (grid.importFromWkt(projection.c_str()) != OGRERR_NONE) return;
    // Keeps x as longitude and y as latitude even where the system's definition puts latitude
    // first.
    grid.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRSpatialReference> geographic(grid.CloneGeogCS());
    if (!geographic) return;
    geographic->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (!grid.IsGeographic()) {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        std::unique_ptr<OGRCoordinateTransformation> transform(
            OGRCreateCoordinateTransformation(&grid, geographic.get()));
        const bool ok = transform && transform->Transform(1, &x, &y);
        // Popped before the return, or this thread's later GDAL errors would stay silenced.
        CPLPopErrorHandler();
        if (!ok) return;
    }
    // Degrees by now on either path: y = 45 gives about 0.785.
    latitude = y * M_PI / 180.0;
    longitude = x * M_PI / 180.0;
}

}  // namespace caldrix::landscape
