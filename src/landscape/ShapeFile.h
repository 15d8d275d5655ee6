// Ashvale - landscape
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ashvale {

class AtomicFileSet;
class CFuelLookup;
class IReporter;

/// The attributes of one fire's perimeter feature (filled from the run's fire record).
struct PerimeterAttributes {
    int32_t number = 0;
    int32_t iteration = 0;
    double mapX = 0.0;  ///< ignition x, map units
    double mapY = 0.0;  ///< ignition y, map units
    int32_t cause = 0;
    int32_t season = 0;
    int32_t fireZone = -1;
    int32_t weatherZone = -1;
    int32_t spreadDays = 0;
    std::vector<int32_t> hours;  ///< hours of burning of each spread-event day
    int32_t ignitionFuel = 0;
    double area = 0.0;              ///< hectares
    std::vector<double> areaByFuel;  ///< hectares per value of the fuel value list, same positions
};

/// Writes the perimeter of every fire as one polygon feature of a layer through OGR, in the format the
/// path's extension names: ".shp" a shapefile (the folder is the data source), ".gpkg" a GeoPackage,
/// ".geojson" GeoJSON, ".fgb" FlatGeobuf. Every feature is a valid polygon (GEOS's rules: burned cells
/// that touch only at a corner make separate parts). Not thread-safe: the run uses it only under its
/// perimeter lock.
class CShapeFile {
public:
    CShapeFile();
    ~CShapeFile();
    CShapeFile(const CShapeFile&) = delete;
    CShapeFile& operator=(const CShapeFile&) = delete;

    /// A shapefile: makes the layer named after the file title for the folder of `path` (or `path` itself when it
    /// is a folder; created when needed) and creates its fields:
    /// the twelve fire attributes, then one real field per fuel value whose fuel type is not
    /// "non-fuel". False when already open or on any failure.
    /// Other formats: the file is made anew with that one layer. `projection` (any form GDAL reads) is
    /// the layer's reference system. False too when the extension names no format written here.
    bool Open(const std::string& path, const std::vector<int32_t>& fuelValues, const CFuelLookup& lookup,
              const std::string& projection = {});
    /// The OGR driver that writes a perimeter layer at `path` (by its extension, in any letter case);
    /// empty when none does.
    static std::string DriverFor(const std::string& path);
    /// Starts the feature of one fire and sets its attributes.
    bool BeginFeature(const PerimeterAttributes& fire, const std::vector<int32_t>& fuelValues,
                      const CFuelLookup& lookup);
    /// Adds one ring of n points (map units) to the feature's polygon.
    bool AddRing(int n, const double* x, const double* y);
    /// Closes the rings, makes the polygon valid, sets it and writes the feature. On failure shows "Feature Creation
    /// Error in AddVector: %s" with GDAL's reason through `reporter` and returns false.
    bool WriteFeature(IReporter& reporter);

    /// The polygon of a fire from its rings (points in map units), its rings closed and made valid as
    /// WriteFeature makes it, as WKB: the costly part of a feature, made on any thread at any time
    /// (nothing of the layer changes). Empty when no polygon can be made.
    using Ring = std::vector<std::pair<double, double>>;
    std::string PreparedShape(const std::vector<Ring>& rings) const;
    /// Writes the feature begun by BeginFeature with a shape PreparedShape made; fails as WriteFeature.
    bool WriteFeature(IReporter& reporter, const std::string& preparedShape);
    /// Writes what the layer holds and publishes complete copies of its files, all at once (AtomicFileSet).
    bool Flush();
    /// Finishes the layer and publishes its files in place of the old ones.
    bool Close();
    bool IsOpen() const { return m_bOpen; }

    /// The extensions of the files beside a ".shp" that belong to its layer (GDAL deletes them with
    /// it), but for the ".prj", which the run writes itself: those the new layer lacks go with the old.
    static const std::vector<std::string>& CompanionExtensions();
    /// The files of the layer at `path`: a shapefile's ".shp" with its companions and ".prj", any
    /// other format's one file.
    static std::vector<std::string> FilesOf(const std::string& path);
    /// The field names of the twelve fire attributes in the user's language, cut to the shapefile's 10
    /// characters for a shapefile.
    static std::vector<std::string> AttributeFieldNames(bool shapefile = true);

private:
    /// Writes the feature (its geometry set); on failure shows GDAL's reason. Discards it either way.
    bool StoreFeature(IReporter& reporter);
    void DiscardFeature();

    std::unique_ptr<AtomicFileSet> m_pFiles;  ///< the layer's files, written in its staging folder

    bool m_bOpen = false;
    bool m_bMulti = false;       ///< the layer holds multipolygons (all formats but the shapefile)
    void* m_hDataset = nullptr;  ///< GDALDatasetH, owned
    void* m_hLayer = nullptr;    ///< OGRLayerH, owned by the dataset
    void* m_hFeature = nullptr;  ///< OGRFeatureH, owned
    void* m_hPolygon = nullptr;  ///< OGRGeometryH, owned
    std::vector<int> m_aFuelFields;  ///< field index per fuel value position; -1 for non-fuel
    std::vector<int> m_aAttributeFields;  ///< field index of each of the twelve fire attributes; -1 for none
};

}  // namespace ashvale
