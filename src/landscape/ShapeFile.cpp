// Ashvale - landscape: the perimeter shapefile
#include "landscape/ShapeFile.h"

#include <algorithm>
#include <numeric>
#include <sys/stat.h>
#include <filesystem>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"
#include "landscape/GdalHandles.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/ProjectionText.h"
#include "landscape/RingParts.h"
#include "platform/AtomicFileSet.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"

namespace ashvale {

namespace {

// Writes fire perimeters as one polygon layer, in a shapefile, GeoPackage, GeoJSON or FlatGeobuf
// chosen by the path. Open creates the layer and its fields in a staging place; then each fire
// goes through BeginFeature, its rings, and WriteFeature. Rings come either through AddRing or as
// a shape from PreparedShape, and both ways pass through StoredShape, which splits rings touching
// at corners into valid polygons. The pending feature and polygon are members, so one fire is in
// progress at a time. Flush publishes what is stored so far, and Close publishes the finished set.
constexpr int kAttributeIds[12] = {IDS_SHP_FIELD_FIRE,     IDS_SHP_FIELD_ITERATION,   IDS_SHP_FIELD_COLUMN,
                                   IDS_SHP_FIELD_ROW,      IDS_SHP_FIELD_CAUSE,       IDS_SHP_FIELD_SEASON,
                                   IDS_SHP_FIELD_ZONE,     IDS_SHP_FIELD_WX_ZONE,     IDS_SHP_FIELD_SP_EVENT,
                                   IDS_SHP_FIELD_HRS_BURNING, IDS_SHP_FIELD_IGN_FUEL, IDS_SHP_FIELD_TOT_AB};
// Runs parallel to kAttributeIds, and BeginFeature sets values by the same positions 0 to 11: a
// field added or moved in one place must change in all three.
constexpr OGRFieldType kAttributeTypes[12] = {OFTInteger, OFTInteger, OFTReal,    OFTReal,    OFTInteger, OFTInteger,
                                              OFTInteger, OFTInteger, OFTInteger, OFTInteger, OFTInteger, OFTReal};

// Counts bytes: "abcdefghijkl" becomes "abcdefghij", and a shorter name stays whole.
std::string Cut10(const std::string& name)
{
    return name.substr(0, 10);
}

bool IsFolder(const std::string& path)
{
    struct stat st{};
    // A path that does not exist gives false, just as a plain file does.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Adds the polygons of `g` (of any kind) to `out`, leaving out the lines and points that making a
// polygon valid may leave behind.
void CollectPolygons(OGRGeometryH g, OGRGeometryH out)
{
    // Flattening drops the Z and M flags, so a polygon with heights is still recognised as one.
    const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(g));
    if (type == wkbPolygon) {
        // Adds a copy, so `g` stays with its owner, who destroys it afterwards.
        OGR_G_AddGeometry(out, g);
    } else if (type == wkbMultiPolygon || type == wkbGeometryCollection) {
        for (int i = 0; i < OGR_G_GetGeometryCount(g); ++i)
            CollectPolygons(OGR_G_GetGeometryRef(g, i), out);
    }
}

// A valid form of `polygon`, owned by the caller: none when it is valid already and a single polygon
// will do. Rings that touch themselves at a vertex (cells meeting at a corner) are split into the
// parts GEOS accepts.
OGRGeometryH ValidPolygons(OGRGeometryH polygon, bool multi)
{
    // The input may already be a multipolygon made by PolygonsByRingRole; CollectPolygons takes
    // either kind.
    const bool isValid = OGR_G_IsValid(polygon) != 0;
    if (isValid && !multi)
        return nullptr;
    // With `multi` a valid polygon is cloned as well, because it still has to be wrapped in a
    // multipolygon to fit the layer's type.
    OGRGeometryH fixed = isValid ? OGR_G_Clone(polygon) : OGR_G_MakeValid(polygon);
    // Null here means the repair failed; StoredShape then falls back on the shape it had.
    if (!fixed)
        return nullptr;
    OGRGeometryH parts = OGR_G_CreateGeometry(wkbMultiPolygon);
    CollectPolygons(fixed, parts);
    OGR_G_DestroyGeometry(fixed);
    if (!multi && OGR_G_GetGeometryCount(parts) == 1) {
        // The part belongs to `parts`, so it is cloned before its container is destroyed.
        OGRGeometryH single = OGR_G_Clone(OGR_G_GetGeometryRef(parts, 0));
        OGR_G_DestroyGeometry(parts);
        return single;
    }
    return parts;
}

// The rings of `polygon` sorted into the polygons of a valid shape (PolygonsOfOutline): none when
// that leaves the polygon as it is, else owned by the caller.
OGRGeometryH PolygonsByRingRole(OGRGeometryH polygon)
{
    // The rings must be closed beforehand, as both callers do with OGR_G_CloseRings:
    // PolygonsOfOutline returns closed rings, and the point counts compared below would differ for
    // an open one.
    const int count = OGR_G_GetGeometryCount(polygon);
    std::vector<RingPoints> rings(static_cast<size_t>(std::max(count, 0)));
    size_t points = 0;
    for (int k = 0; k < count; ++k) {
        OGRGeometryH ring = OGR_G_GetGeometryRef(polygon, k);
        const int n = OGR_G_GetPointCount(ring);
        RingPoints& out = rings[static_cast<size_t>(k)];
        out.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            out.emplace_back(OGR_G_GetX(ring, i), OGR_G_GetY(ring, i));
        points += out.size();
    }
    const std::vector<PolygonRings> parts = PolygonsOfOutline(rings);
    if (parts.empty())
        return nullptr;
    size_t kept = 0;
    for (const RingPoints& ring : parts.front())
        kept += ring.size();
    // One part with as many rings and points as came in means nothing was cut or dropped. Two
    // cells meeting at a corner and traced as one ring of 9 points are instead cut into two loops
    // of 5 points each, and if both are wound as outer rings they make two parts.
    if (parts.size() == 1 && parts.front().size() == rings.size() && kept == points)
        return nullptr;
    auto polygonOf = [](const PolygonRings& part) {
        OGRGeometryH made = OGR_G_CreateGeometry(wkbPolygon);
        for (const RingPoints& points : part) {
            OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
            OGR_G_SetPointCount(ring, static_cast<int>(points.size()));
            for (size_t i = 0; i < points.size(); ++i)
                OGR_G_SetPoint_2D(ring, static_cast<int>(i), points[i].first, points[i].second);
            // Hands the ring over to the polygon, so it is not destroyed here; the parts of the
            // multipolygon below are passed on the same way.
            OGR_G_AddGeometryDirectly(made, ring);
        }
        return made;
    };
    if (parts.size() == 1)
        return polygonOf(parts.front());
    OGRGeometryH multi = OGR_G_CreateGeometry(wkbMultiPolygon);
    for (const PolygonRings& part : parts)
        OGR_G_AddGeometryDirectly(multi, polygonOf(part));
    return multi;
}

// The shape to store for `polygon` (every ring of a fire): none when the polygon will do as it is,
// else owned by the caller.
OGRGeometryH StoredShape(OGRGeometryH polygon, bool multi)
{
    OGRGeometryH organised = PolygonsByRingRole(polygon);
    OGRGeometryH valid = ValidPolygons(organised ? organised : polygon, multi);
    // Null leaves two cases to `organised`: it is itself the shape to store, or it is null too and
    // the caller keeps its own polygon.
    if (!valid)
        return organised;
    // `valid` is a geometry of its own, never a reference into `organised`, so the intermediate
    // shape can go.
    if (organised)
        OGR_G_DestroyGeometry(organised);
    return valid;
}

bool CreateField(OGRLayerH layer, const std::string& name, OGRFieldType type)
{
    OGRFieldDefnH field = OGR_Fld_Create(name.c_str(), type);
    // TRUE lets the driver adjust a name it cannot take as given, so the field made may be called
    // something else than `name`.
    const OGRErr err = OGR_L_CreateField(layer, field, TRUE);
    OGR_Fld_Destroy(field);
    return err == OGRERR_NONE;
}

}  // namespace

CShapeFile::CShapeFile() = default;

CShapeFile::~CShapeFile()
{
    // Destroying an open object therefore also commits its files, with the result dropped; call
    // Close to learn whether that worked.
    Close();
}

std::vector<std::string> CShapeFile::AttributeFieldNames(bool shapefile)
{
    std::vector<std::string> names;
    // The order of the ids is the order of the fields, and Open relies on it to pair names with
    // types.
    for (int id : kAttributeIds)
        names.push_back(shapefile ? Cut10(LandscapeText(id)) : LandscapeText(id));
    return names;
}

const std::vector<std::string>& CShapeFile::CompanionExtensions()
{
    static const std::vector<std::string> extensions = {".shx", ".dbf", ".cpg", ".qix", ".sbn",
                                                        ".sbx", ".qpj", ".idm", ".ind"};
    return extensions;
}

std::vector<std::string> CShapeFile::FilesOf(const std::string& path)
{
    if (path.empty())
        return {};
    if (!EqualsNoCase(ExtensionOf(path), ".shp"))
        return {path};
    // The ".prj" is added by hand because CompanionExtensions leaves it out. For "fire.shp" this
    // gives 11 paths: the two here and nine companions, whether or not they exist on disk.
    std::vector<std::string> files{path, ReplaceExtension(path, ".prj")};
    for (const std::string& extension : CompanionExtensions())
        files.push_back(ReplaceExtension(path, extension));
    return files;
}

std::string CShapeFile::DriverFor(const std::string& path)
{
    const std::string extension = ToLower(ExtensionOf(path));
    // A path without an extension counts as a shapefile only if the folder is already there;
    // otherwise no driver is chosen and Open fails.
    if (extension == ".shp" || (extension.empty() && IsFolder(NativePath(path))))
        return "ESRI Shapefile";
    if (extension == ".gpkg")
        return "GPKG";
    if (extension == ".geojson")
        return "GeoJSON";
    if (extension == ".fgb")
        return "FlatGeobuf";
    return {};
}

bool CShapeFile::Open(const std::string& path, const std::vector<int32_t>& fuelValues, const CFuelLookup& lookup,
                      const std::string& projection)
{
    // An open layer must be closed first; a second Open leaves it untouched.
    if (m_bOpen)
        return false;
    EnsureGdalRegistered();
    CGdalQuietErrors quiet;
    const std::string driverName = DriverFor(path);
    GDALDriverH driver = driverName.empty() ? nullptr : GDALGetDriverByName(driverName.c_str());
    if (!driver)
        return false;
    const bool shapefile = driverName == "ESRI Shapefile";

    const std::string native = NativePath(path);
    // A bare file name has no folder part and stands for the current folder.
    std::string folder = IsFolder(native) ? native : FolderOf(native);
    if (folder.empty())
        folder.assign(1, '.');
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code from create_directories is not looked at: what counts is that the folder
    // exists now, whoever made it.
    if (!IsFolder(folder))
        return false;
    std::string layerName = FileTitleOf(native);
    if (layerName.empty())  // a folder path ending with a separator: the folder's own name
        layerName = std::filesystem::path(native).parent_path().filename().string();
    // The layer grows in a private folder beside its files; each flush publishes a copy of them as one
    // set and the close publishes the finished files, so that the perimeters on disk always read as
    // one complete layer (the previous run's until the first flush), whenever the run stops.
    const std::string setPath =
        shapefile ? (std::filesystem::path(folder) / (layerName + ".shp")).string() : native;
    auto files = std::make_unique<AtomicFileSet>(setPath, shapefile ? CompanionExtensions() : std::vector<std::string>{});
    if (!files->IsOpen())
        return false;
    // A shapefile is a folder of files; the other formats are one file, made anew with its one layer.
    const std::string target = shapefile ? files->StagingFolder() : files->StagingPath();
    // Zero width, height and bands make a dataset that holds vector layers only.
    GDALDatasetH ds = GDALCreate(driver, target.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!ds)
        return false;
    // Until here a failed return discards the staging set through the local pointer. From now on
    // each failing path closes the dataset first and then resets m_pFiles, so that GDAL lets go of
    // the staged files before the set goes.
    m_pFiles = std::move(files);
    OGRSpatialReferenceH srs = nullptr;
    // The identified form carries the authority code when one is known. An empty result is no
    // failure: the layer is then made without a reference system.
    const std::string wkt = IdentifiedProjection(projection);
    if (!wkt.empty()) {
        srs = OSRNewSpatialReference(wkt.c_str());
        if (srs)
            OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    }
    // Fires whose burned cells touch only at a corner have several parts: the shapefile's polygons hold
    // several parts, the other formats' need a multipolygon layer.
    m_bMulti = !shapefile;
    OGRLayerH layer = GDALDatasetCreateLayer(ds, layerName.c_str(), srs, m_bMulti ? wkbMultiPolygon : wkbPolygon,
                                             nullptr);
    // Drops this function's own reference only; the layer keeps what it needs.
    if (srs)
        OSRRelease(srs);
    if (!layer) {
        GDALClose(ds);
        m_pFiles.reset();
        return false;
    }

    // a shapefile's field names hold 10 characters; the other formats keep them whole
    const std::vector<std::string> names = AttributeFieldNames(shapefile);
    for (size_t i = 0; i < names.size(); ++i)
        if (!CreateField(layer, names[i], kAttributeTypes[i])) {
            GDALClose(ds);
            m_pFiles.reset();
            return false;
        }
    // One field per burnable fuel of the grid. Two values of the same fuel type ask for the same name;
    // the driver then adjusts the second, and each value keeps its own field.
    m_aFuelFields.assign(fuelValues.size(), -1);
    // m_aFuelFields runs parallel to fuelValues, and −1 marks a value without a field: one the
    // lookup does not know, or a non-fuel.
    for (size_t i = 0; i < fuelValues.size(); ++i) {
        std::string fuelType;
        if (!lookup.FuelTypeOf(fuelValues[i], fuelType) || EqualsNoCase(fuelType, "non-fuel"))
            continue;
        if (!CreateField(layer, shapefile ? Cut10(fuelType) : fuelType, OFTReal)) {
            GDALClose(ds);
            m_pFiles.reset();
            return false;
        }
        // The new field is the last one, so its index is the count less one: after the 12
        // attributes, at 0 to 11, the first burnable fuel gets 12. A search by name could miss it
        // or find a namesake, since the driver may have renamed it.
        m_aFuelFields[i] = OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(layer)) - 1;
    }
    m_aAttributeFields.clear();
    // Looked up with the names already cut for a shapefile. A name the driver altered gives −1,
    // and BeginFeature leaves that field unset.
    for (const std::string& name : names)
        m_aAttributeFields.push_back(OGR_FD_GetFieldIndex(OGR_L_GetLayerDefn(layer), name.c_str()));
    // The members are set only once the layer is complete, so a failed Open leaves the object
    // closed and ready for another try.
    m_hDataset = ds;
    m_hLayer = layer;
    m_bOpen = true;
    return true;
}

// Fills in the attributes of one fire and starts an empty polygon for its rings. `fuelValues` must
// have the order given to Open, since field indexes are found by position.
bool CShapeFile::BeginFeature(const PerimeterAttributes& fire, const std::vector<int32_t>& fuelValues,
                              const CFuelLookup& lookup)
{
    if (!m_bOpen)
        return false;
    // Drops a fire that was begun but never written; without this its handles would leak.
    DiscardFeature();
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(static_cast<OGRLayerH>(m_hLayer)));
    if (!feature)
        return false;
    m_hFeature = feature;
    auto setInt = [&](size_t i, int32_t v) {
        if (i < m_aAttributeFields.size() && m_aAttributeFields[i] >= 0)
            OGR_F_SetFieldInteger(feature, m_aAttributeFields[i], v);
    };
    auto setReal = [&](size_t i, double v) {
        if (i < m_aAttributeFields.size() && m_aAttributeFields[i] >= 0)
            OGR_F_SetFieldDouble(feature, m_aAttributeFields[i], v);
    };
    setInt(0, fire.number);
    setInt(1, fire.iteration);
    setReal(2, fire.mapX);
    setReal(3, fire.mapY);
    setInt(4, fire.cause);
    setInt(5, fire.season);
    setInt(6, fire.fireZone);
    setInt(7, fire.weatherZone);
    setInt(8, fire.spreadDays);
    // The field holds the total of the list: hours of 5, 8 and 3 are stored as 16, and an empty
    // list as 0.
    setInt(9, std::accumulate(fire.hours.begin(), fire.hours.end(), 0));
    setInt(10, fire.ignitionFuel);
    setReal(11, fire.area);
    for (size_t i = 0; i < fuelValues.size() && i < m_aFuelFields.size(); ++i) {
        if (m_aFuelFields[i] < 0)
            continue;
        std::string fuelType;
        if (!lookup.FuelTypeOf(fuelValues[i], fuelType) || EqualsNoCase(fuelType, "non-fuel"))
            continue;
        // A fuel beyond the end of areaByFuel is written as 0, not left null.
        OGR_F_SetFieldDouble(feature, m_aFuelFields[i], i < fire.areaByFuel.size() ? fire.areaByFuel[i] : 0.0);
    }
    m_hPolygon = OGR_G_CreateGeometry(wkbPolygon);
    return m_hPolygon != nullptr;
}

bool CShapeFile::AddRing(int n, const double* x, const double* y)
{
    // Needs a successful BeginFeature first. `x` and `y` must hold at least `n` values each.
    if (!m_hPolygon || n < 0)
        return false;
    CGdalQuietErrors quiet;  // an open ring draws a warning here; WriteFeature closes it
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    if (!ring)
        return false;
    for (int i = 0; i < n; ++i)
        OGR_G_AddPoint_2D(ring, x[i], y[i]);
    return OGR_G_AddGeometryDirectly(static_cast<OGRGeometryH>(m_hPolygon), ring) == OGRERR_NONE;
}

bool CShapeFile::WriteFeature(IReporter& reporter)
{
    if (!m_hFeature || !m_hPolygon)
        return false;
    CGdalQuietErrors quiet;
    // Clears earlier errors, so that the message StoreFeature may show belongs to this fire.
    CPLErrorReset();
    OGRGeometryH polygon = static_cast<OGRGeometryH>(m_hPolygon);
    OGRFeatureH feature = static_cast<OGRFeatureH>(m_hFeature);
    // Must come before StoredShape, which compares point counts and tests validity on closed
    // rings.
    OGR_G_CloseRings(polygon);
    OGRGeometryH valid = StoredShape(polygon, m_bMulti);
    // SetGeometry copies, so both shapes keep their owners: `valid` is destroyed here, and the
    // polygon stays in m_hPolygon until StoreFeature discards it.
    OGR_F_SetGeometry(feature, valid ? valid : polygon);
    if (valid)
        OGR_G_DestroyGeometry(valid);
    return StoreFeature(reporter);
}

// Does the geometry work of the plain WriteFeature ahead of time and returns the shape as WKB
// bytes. The only member it reads is m_bMulti, which Open sets, so the layer must have been opened
// for the shape to suit it. No feature needs to be in progress. An empty result means the shape
// could not be made or exported.
std::string CShapeFile::PreparedShape(const std::vector<Ring>& rings) const
{
    CGdalQuietErrors quiet;  // open rings draw warnings; they are closed here
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    if (!polygon)
        return {};
    for (const Ring& points : rings) {
        OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
        if (!ring)
            continue;
        for (const auto& [x, y] : points)
            OGR_G_AddPoint_2D(ring, x, y);
        OGR_G_AddGeometryDirectly(polygon, ring);
    }
    OGR_G_CloseRings(polygon);
    OGRGeometryH valid = StoredShape(polygon, m_bMulti);
    OGRGeometryH shape = valid ? valid : polygon;
    // The buffer gets its full size first, because the export writes straight into it without
    // checking its length.
    std::string wkb(static_cast<size_t>(OGR_G_WkbSize(shape)), '\0');
    if (OGR_G_ExportToWkb(shape, wkbNDR, reinterpret_cast<unsigned char*>(wkb.data())) != OGRERR_NONE)
        wkb.clear();
    if (valid)
        OGR_G_DestroyGeometry(valid);
    OGR_G_DestroyGeometry(polygon);
    return wkb;
}

// Stores a shape made by PreparedShape. BeginFeature is still needed for the attributes, but rings
// given to AddRing are ignored here.
bool CShapeFile::WriteFeature(IReporter& reporter, const std::string& preparedShape)
{
    if (!m_hFeature || !m_hPolygon)
        return false;
    CGdalQuietErrors quiet;
    CPLErrorReset();
    OGRGeometryH shape = nullptr;
    // An empty string, PreparedShape's sign of failure, is refused here too, so such a fire is
    // reported and dropped, not stored without a shape.
    if (OGR_G_CreateFromWkb(preparedShape.data(), nullptr, &shape, static_cast<int>(preparedShape.size())) !=
        OGRERR_NONE) {
        reporter.MessageBox(StringPrintf(LandscapeText(IDS_SHP_FEATURE_ERROR).c_str(), "the fire's shape is damaged"),
                            IReporter::Kind::Error);
        DiscardFeature();
        return false;
    }
    OGRFeatureH feature = static_cast<OGRFeatureH>(m_hFeature);
    // The feature takes over `shape` and frees it with itself.
    OGR_F_SetGeometryDirectly(feature, shape);
    return StoreFeature(reporter);
}

bool CShapeFile::StoreFeature(IReporter& reporter)
{
    const bool stored = OGR_L_CreateFeature(static_cast<OGRLayerH>(m_hLayer), static_cast<OGRFeatureH>(m_hFeature)) ==
                        OGRERR_NONE;
    if (!stored)
        reporter.MessageBox(StringPrintf(LandscapeText(IDS_SHP_FEATURE_ERROR).c_str(), CPLGetLastErrorMsg()),
                            IReporter::Kind::Error);
    // The feature goes whether or not it was stored, so each fire needs its own BeginFeature and a
    // failed one cannot be tried again as it stands.
    DiscardFeature();
    return stored;
}

void CShapeFile::DiscardFeature()
{
    if (m_hFeature)
        OGR_F_Destroy(static_cast<OGRFeatureH>(m_hFeature));
    if (m_hPolygon)
        OGR_G_DestroyGeometry(static_cast<OGRGeometryH>(m_hPolygon));
    // Cleared so that a repeated call, as from Close after a stored fire, frees nothing twice.
    m_hFeature = nullptr;
    m_hPolygon = nullptr;
}

bool CShapeFile::Flush()
{
    if (!m_bOpen)
        return false;
    // Pending data must reach the staged files before they are copied; if the sync fails, nothing
    // is published and the set on disk stays as it was.
    GDALFlushCache(static_cast<GDALDatasetH>(m_hDataset));
    if (OGR_L_SyncToDisk(static_cast<OGRLayerH>(m_hLayer)) != OGRERR_NONE)
        return false;
    return m_pFiles->Publish();
}

bool CShapeFile::Close()
{
    // A fire begun but not written is lost at this point; it must also go before the dataset whose
    // layer defines its fields.
    DiscardFeature();
    // Closing twice does no harm, but the second call returns false, as does closing a layer that
    // never opened.
    if (!m_bOpen)
        return false;
    // GDAL finishes writing its files as it closes, so Commit has to wait until after this.
    GDALClose(static_cast<GDALDatasetH>(m_hDataset));
    m_hDataset = nullptr;
    m_hLayer = nullptr;
    m_aFuelFields.clear();
    m_bOpen = false;
    const bool ok = m_pFiles->Commit();
    m_pFiles.reset();
    return ok;
}

}  // namespace ashvale
