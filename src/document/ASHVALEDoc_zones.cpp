// Ashvale - project document: the zone rasters of the ignition table
#include "document/ASHVALEDoc.h"
#include "landscape/ZoneGridLoader.h"

namespace ashvale {

// Loads the weather and fire zone rasters together with the fuel raster, then hands them to the
// ignition table. LoadZoneGrids must come first, because SetZoneGrids takes the grids and default
// zones that are read after it.
void CASHVALEDoc::LoadZoneRasters() {
    ZoneGridSlot weather{m_pWeatherZoneGrid, m_ignitionTable.m_bWeatherZoneGrid,
                         m_ignitionTable.m_csWeatherZoneGridFile, m_weatherZones};
    ZoneGridSlot fire{m_pFireZoneGrid, m_ignitionTable.m_bFireZoneGrid, m_ignitionTable.m_csFireZoneGridFile,
                      m_fireZones};
    LoadZoneGrids(m_landscape.m_fuelGrid.m_pRaster.get(), weather, fire, m_reporter, m_bBatch != 0);
    m_ignitionTable.SetZoneGrids(m_pFireZoneGrid.get(), fire.defaultZone, m_pWeatherZoneGrid.get(),
                                 weather.defaultZone);
}

}  // namespace ashvale
