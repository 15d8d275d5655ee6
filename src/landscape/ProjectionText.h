// Ashvale - landscape: projection texts in every form GDAL reads
#pragma once

#include <string>

namespace ashvale {

/// Reads a projection text in any form GDAL takes (WKT1 on one line or spread over several, WKT2,
/// ESRI WKT as ArcGIS writes it, a PROJ string, an "EPSG:n" code) and gives it back as ESRI WKT1 on one
/// line, the form every reader of a ".prj" beside a grid understands (WKT2 when the system has no WKT1
/// form). Empty when the text is not a coordinate reference system. The text is never taken as a file
/// name or fetched from the network.
std::string NormalisedProjection(const std::string& text);
/// Starts working out NormalisedProjection(text) on a thread of its own, for a caller that will ask
/// for it soon and has other work meanwhile.
void StartNormalisedProjection(const std::string& text);

/// The same system as WKT2 with its authority code (e.g. EPSG) when the database knows it for sure,
/// for formats that record a system by its code (GeoJSON); empty when the text is none.
std::string IdentifiedProjection(const std::string& text);

/// True when both texts read as the same reference system (names and the form of the text aside:
/// the numbers of UTM zone 11 on NAD83 and "EPSG:26911" are the same system); false when either is none.
bool SameProjection(const std::string& a, const std::string& b);

/// The authority code of the system a text holds ("EPSG:3978") when the database knows it for sure;
/// empty otherwise.
std::string ProjectionCode(const std::string& text);

/// The latitude and longitude (degrees) of the point x, y of the system a text holds; false when the
/// text holds none or the point cannot be transformed.
bool GeographicPoint(const std::string& text, double x, double y, double& latitude, double& longitude);
/// Starts working out GeographicPoint(text, x, y) on a thread of its own, for a caller that will ask
/// for it soon and has other work meanwhile.
void StartGeographicPoint(const std::string& text, double x, double y);

/// The reference system a raster file carries (its own or its companion ".prj", as GDAL reads it);
/// empty when it has none or cannot be opened. The cells are not read.
std::string RasterProjection(const std::string& path);

/// A short name of the system a text holds, for messages: its name with its authority code when the
/// database knows it ("NAD83 / UTM zone 11N (EPSG:26911)"); "none" when the text holds no system.
std::string ProjectionName(const std::string& text);

}  // namespace ashvale
