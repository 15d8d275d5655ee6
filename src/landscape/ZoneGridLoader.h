// Ashvale - landscape
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "landscape/ZoneGrid.h"

namespace ashvale {

class CFuelGrid_tag;
class IReporter;

/// One kind of zone raster as the project holds it: the raster itself, its "present" switch and path
/// (kept by the ignition table) and the dictionary's zone list it is checked against. LoadZoneGrids
/// fills in the default zone: the number of zones of the list when the raster was kept, else -1.
struct ZoneGridSlot {
    std::unique_ptr<CZoneGrid>& raster;
    int32_t& present;
    const std::string& path;
    const CZoneLookup& zones;
    int32_t defaultZone = -1;
};

/// (Re)builds the weather-zone raster and then the fire-zone raster from their paths. A raster that
/// cannot be read, holds a code outside its zone list or does not have the fuel grid's geometry is
/// removed (its switch cleared) with a message; a kept raster masks the fuel grid (`fuel`, may be null
/// when there is none) wherever it has NODATA. In batch mode no message is shown. Handing the rasters
/// to the ignition table is left to the caller.
void LoadZoneGrids(CFuelGrid_tag* fuel, ZoneGridSlot& weather, ZoneGridSlot& fire, IReporter& reporter, bool batch);

}  // namespace ashvale
