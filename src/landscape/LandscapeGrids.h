// Ashvale - landscape
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "landscape/ElevationGrid.h"
#include "landscape/FirebreakSlot.h"
#include "landscape/FuelGrid.h"

namespace ashvale {

class CArchive;
class IReporter;

/// The landscape of a project (`m_landscape`): the fuel grid (the reference of every other grid), its
/// projection file, the optional elevation grid, the five vector firebreak slots, the lower-left corner
/// in degrees, the default elevation and the flag telling that the grids must be sent to the
/// fire-growth engine again. The zone grids are not part of it (the project owns them).
class CLandscapeGrids {
public:
    static constexpr int kFirebreakSlots = 5;

    enum ElevationResult { kElevOk = 1, kElevBadValue = 0, kElevCannotOpen = -1, kElevNoGeoTransform = -2,
                           kElevGeometryDiffers = -3, kElevNoFuelGrid = -4 };

    CLandscapeGrids();
    virtual ~CLandscapeGrids();

    /// Reads the elevation grid; it must have the fuel grid's geometry (it then takes the fuel grid's
    /// corner). On any result but kElevOk no elevation raster remains. Status texts go to `reporter`;
    /// the reader's reason for a failed read (CAsciiGrid::ReadError) to `readError` when given.
    int LoadElevationGrid(const std::string& path, IReporter& reporter, std::string* readError = nullptr);
    void DeleteElevationGrid() { m_pElevation.reset(); }
    bool HasFuelGrid() const { return m_fuelGrid.HasFuelGrid(); }
    bool HasElevationGrid() const { return m_pElevation != nullptr; }
    /// Everything back to the state of a new project (no grids, empty paths, firebreak widths 100).
    void Reset();
    /// Number of firebreak slots whose path is set.
    int FirebreakCount() const;
    /// Reads the projection file into m_aProjectionContents (empty when it cannot be read); without a
    /// projection file, the fuel raster's own projection text.
    void ReadProjectionContents();
    /// The landscape's reference system as one-line WKT (see NormalisedProjection): the projection
    /// contents, else the fuel raster's own; the text as stored when GDAL cannot read it.
    std::string ProjectionText() const;
    /// Starts working out the ProjectionText of the projection file, beside what follows (the grids'
    /// reading) and before ReadProjectionContents.
    void StartProjectionText() const;
    /// Reads the files of every firebreak slot (".prj" only when `withProjection`).
    void ReadFirebreakContents(bool withProjection = true);

    /// The landscape block of the project file at version `version` (written with the current one):
    /// paths and titles, firebreak paths and widths (slots 2-5 from version 17, slot 1 from 12),
    /// latitude, longitude and default elevation (from version 23); with `transport`, also the
    /// separator, the fuel raster, the value list, the projection contents, the elevation raster and
    /// the firebreak contents. Reading an ordinary project stops after the stored items: the caller
    /// then reads the grids from their files (LoadFuelGrid, LoadElevationGrid) and the contents
    /// (ReadProjectionContents, ReadFirebreakContents). Archive errors raise the archive's exception.
    void SerializeBlock(CArchive& ar, int version, bool transport);

    std::unique_ptr<CElevationGrid> m_pElevation;
    std::string m_csProjectionPath;
    std::string m_csProjectionTitle;
    std::vector<uint8_t> m_aProjectionContents;
    std::string m_csElevationPath;
    std::string m_csElevationTitle;
    std::array<CFirebreakSlot, kFirebreakSlots> m_aFirebreaks;
    CFuelGrid m_fuelGrid;
    double m_dLatitude = 0.0;
    double m_dLongitude = 0.0;
    double m_dDefaultElevation = 0.0;
    int32_t m_bSendToEngine = 0;
};

}  // namespace ashvale
