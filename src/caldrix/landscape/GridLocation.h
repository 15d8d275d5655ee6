// Ashvale - caldrix fire-growth engine
#pragma once

#include <string>

namespace caldrix::landscape {

/// Latitude and longitude, radians, of a map point of a grid whose coordinate system is `projection`
/// (WKT), through PROJ: the point's geographic coordinates in the datum of that system. 1000 and 1000
/// when there is no projection or it cannot be transformed.
void GeographicLocation(const std::string& projection, double x, double y, double& latitude, double& longitude);

}  // namespace caldrix::landscape
