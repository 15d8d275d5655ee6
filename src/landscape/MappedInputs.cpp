// Ashvale - landscape: the rules of the "Mapped inputs" dialog
#include "landscape/MappedInputs.h"

#include <filesystem>

#include "landscape/ElevationGrid.h"
#include "landscape/FuelLookup.h"
#include "landscape/GridFit.h"
#include "landscape/LandscapeGrids.h"
#include "landscape/LandscapeStrings.h"
#include "landscape/ProjectionText.h"
#include "platform/MessageFormat.h"
#include "platform/Paths.h"
#include "platform/Reporter.h"

namespace ashvale {

// Checks the dialog's file choices and carries them into the landscape. AcceptMappedInputs does
// the work in a fixed order: field checks, fuel grid, elevation grid, agreement of the projection
// sources, and last the send flag, projection contents and zone choice. Later steps lean on
// earlier ones, since the elevation grid and the projection rule are both judged against the fuel
// raster just loaded. Once loading has begun, a refusal goes through Fail, which also drops the
// elevation raster.
std::string CheckLookupBeforeImport(const CFuelLookup& lookup)
{
    return lookup.IsEmpty() ? LandscapeText(IDS_LAND_LUT_REQUIRED) : std::string();
}

// Lets a grid and its companion projection file compare equal: "/D/FUEL.ASC" and "/d/fuel.prj"
// both become "/d/fuel". A path with mixed case keeps its case, so "/d/Fuel.asc" becomes "/d/Fuel"
// and does not match them.
std::string NormalisedProjectionPath(const std::string& path)
{
    std::string p = path;
    if (p == ToUpper(p))
        p = ToLower(p);
    return WithoutExtension(p);
}

std::string FirebreakButtonLabel(int filledSlots)
{
    if (filledSlots <= 0)
        return LandscapeText(IDS_LAND_FIREBREAKS_NONE);
    return FormatMessage(LandscapeText(IDS_LAND_FIREBREAKS_COUNT), {static_cast<int64_t>(filledSlots)});
}

namespace {

// True when something is at `path`: a grid that is there but cannot be read is malformed, not missing.
bool Exists(const std::string& path)
{
    // With an error code passed, exists() reports a failed query as false instead of throwing, so
    // a path that cannot be examined counts as not found.
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(NativePath(path), ec);
}

// Ties the wait cursor to a scope, so that the many early returns of AcceptMappedInputs each end
// it. The reporter is held by reference and must outlive the object.
class CWaitCursor {
public:
    explicit CWaitCursor(IReporter& reporter) : m_reporter(reporter) { m_reporter.BeginWaitCursor(); }
    ~CWaitCursor() { m_reporter.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    IReporter& m_reporter;
};

// Returns false in every case so that a caller can refuse and leave in one statement. An empty
// message shows no box, for failures that have already been reported.
bool Fail(CLandscapeGrids& landscape, IReporter& reporter, const std::string& message)
{
    if (!message.empty())
        reporter.MessageBox(message, IReporter::Kind::Error);
    landscape.DeleteElevationGrid();
    return false;
}

}  // namespace

// The landscape is first changed by LoadFuelGrid; the returns before it leave the landscape and
// `zones` as they were. `zones` is written only at the end, so a refused dialog never alters the
// caller's zone choice.
bool AcceptMappedInputs(const MappedInputs& fields, CLandscapeGrids& landscape, const CFuelLookup& lookup,
                        IReporter& reporter, ZoneGridChoice& zones)
{
    if (fields.fuelPath.empty()) {
        reporter.MessageBox(LandscapeText(IDS_LAND_FUEL_NOT_SPECIFIED), IReporter::Kind::Warning);
        return false;
    }
    // A projection file must be one that GDAL reads; its absence is judged once the fuel grid is read,
    // since a grid that carries its own reference system needs none.
    if (!fields.projectionPath.empty()) {
        const std::vector<uint8_t> bytes = ReadFileBytes(fields.projectionPath);
        // An empty result means that no reference system could be made of the bytes. A file that
        // cannot be read yields no bytes and gets the same message.
        if (NormalisedProjection(std::string(bytes.begin(), bytes.end())).empty()) {
            reporter.MessageBox(FormatMessage(LandscapeText(IDS_LAND_PROJECTION_UNREADABLE), {fields.projectionPath}),
                                IReporter::Kind::Error);
            return false;
        }
    }
    const std::string fuelTitle = LandscapeText(IDS_LAND_FUEL_TITLE);
    const std::string projectionTitle = LandscapeText(IDS_LAND_PROJECTION_TITLE);
    const std::string elevationTitle = fields.elevationPath.empty() ? std::string()
                                                                    : LandscapeText(IDS_LAND_ELEVATION_TITLE);

    CWaitCursor wait(reporter);
    CFuelGrid& fuel = landscape.m_fuelGrid;
    std::string readError;
    const int fuelResult = fuel.LoadFuelGrid(fields.fuelPath, lookup, reporter, &readError);
    switch (fuelResult) {
    case CFuelGrid::kLoadOk:
        break;
    case CFuelGrid::kLoadCannotOpen:
        if (Exists(fields.fuelPath))  // there, but not a grid that can be read
            return Fail(landscape, reporter,
                        FormatMessage(LandscapeText(IDS_LAND_FUEL_MALFORMED), {fields.fuelPath, readError}));
        return Fail(landscape, reporter, FormatMessage(LandscapeText(IDS_LAND_FUEL_NOT_FOUND), {fields.fuelPath}));
    case CFuelGrid::kLoadNoGeoTransform:
        return Fail(landscape, reporter, FormatMessage(LandscapeText(IDS_LAND_FUEL_BAD_HEADER), {fields.fuelPath}));
    case CFuelGrid::kLoadNotInLookup:
        return Fail(landscape, reporter, {});  // LoadFuelGrid showed the value and the path
    default:
        return Fail(landscape, reporter,
                    FormatMessage(LandscapeText(IDS_LAND_FUEL_IMPORT_ERROR), {fields.fuelPath}));
    }
    fuel.RemoveValue(lookup.m_nWaterValue);
    fuel.RemoveValue(lookup.m_nNonFuelValue);
    fuel.m_csTitle = fuelTitle;
    fuel.m_csPath = fields.fuelPath;
    landscape.m_csProjectionPath = fields.projectionPath;
    landscape.m_csProjectionTitle = projectionTitle;

    if (!fields.elevationPath.empty()) {
        // Needs the fuel raster loaded above, whose geometry the elevation grid must share. A
        // blank elevation path is no error: the grid is optional.
        switch (landscape.LoadElevationGrid(fields.elevationPath, reporter, &readError)) {
        case CLandscapeGrids::kElevOk:
            break;
        case CLandscapeGrids::kElevNoFuelGrid:
            return Fail(landscape, reporter, LandscapeText(IDS_LAND_FUEL_FIRST));
        case CLandscapeGrids::kElevGeometryDiffers: {
            // the two grids side by side, read again for the message
            CElevationGrid elevation(fields.elevationPath);
            elevation.ReadGrid();
            // The projection file, when given, takes precedence over the grid's own text. It is
            // read directly because the landscape's projection contents are filled only after all
            // checks have passed.
            std::string projection = fuel.m_pRaster->m_projection;
            if (!fields.projectionPath.empty()) {
                const std::vector<uint8_t> bytes = ReadFileBytes(fields.projectionPath);
                projection.assign(bytes.begin(), bytes.end());
            }
            // The final false asks for bilinear resampling, since elevations are continuous values
            // and not codes.
            return Fail(landscape, reporter,
                        LandscapeText(IDS_LAND_ELEV_GEOMETRY) + "\n" +
                            GridFitReport(elevation, LandscapeText(IDS_LAND_FIT_ELEVATION), fields.elevationPath,
                                          *fuel.m_pRaster, projection, false));
        }
        case CLandscapeGrids::kElevNoGeoTransform:
            return Fail(landscape, reporter, LandscapeText(IDS_LAND_ELEV_BAD_HEADER));
        case CLandscapeGrids::kElevCannotOpen:
            if (Exists(fields.elevationPath))
                return Fail(landscape, reporter,
                            FormatMessage(LandscapeText(IDS_LAND_ELEV_MALFORMED), {fields.elevationPath, readError}));
            return Fail(landscape, reporter,
                        FormatMessage(LandscapeText(IDS_LAND_ELEV_NOT_FOUND), {fields.elevationPath}));
        // Takes the remaining codes, kElevBadValue among them.
        default:
            return Fail(landscape, reporter,
                        FormatMessage(LandscapeText(IDS_LAND_ELEV_IMPORT_ERROR), {fields.elevationPath}));
        }
    } else {
        // Without this, a raster from an earlier import would stay although the field is now
        // blank.
        landscape.DeleteElevationGrid();
    }
    landscape.m_csElevationTitle = elevationTitle;
    landscape.m_csElevationPath = fields.elevationPath;

    // A grid with its own reference system accepts a projection file in two cases: the paths are
    // equal apart from the extension, as with "/d/fuel.asc" and "/d/fuel.prj", and the contents
    // are not compared; or SameProjection finds that both say the same. A grid without one needs a
    // projection file, otherwise the import is refused.
    if (!fuel.m_pRaster->m_projection.empty()) {
        // Without a projection file the grid's own reference system is the landscape's.
        // A projection file that says what the grid says is no second source.
        if (!fields.projectionPath.empty() &&
            NormalisedProjectionPath(fields.fuelPath) != NormalisedProjectionPath(fields.projectionPath)) {
            const std::vector<uint8_t> bytes = ReadFileBytes(fields.projectionPath);
            const std::string file(bytes.begin(), bytes.end());
            if (!SameProjection(file, fuel.m_pRaster->m_projection))
                return Fail(landscape, reporter,
                            LandscapeText(IDS_LAND_TWO_PROJECTIONS) + "\n" +
                                FormatMessage(LandscapeText(IDS_LAND_TWO_PROJECTIONS_DIFFER),
                                              {fields.fuelPath, ProjectionName(fuel.m_pRaster->m_projection),
                                               fields.projectionPath, ProjectionName(file)}));
        }
    } else if (fields.projectionPath.empty()) {
        return Fail(landscape, reporter, LandscapeText(IDS_LAND_PROJECTION_NOT_SPECIFIED));
    }

    // Set only here, after the last check, so that a refused import does not request a new
    // transfer to the engine.
    landscape.m_bSendToEngine = 1;
    // Relies on m_csProjectionPath and the fuel raster assigned above: with a blank path it copies
    // the raster's own projection text.
    landscape.ReadProjectionContents();
    zones.fireZonePath = fields.fireZonePath;
    // The switch follows from the path alone; whether the zone grid can be read is not tested
    // here.
    zones.fireZonePresent = fields.fireZonePath.empty() ? 0 : 1;
    zones.weatherZonePath = fields.weatherZonePath;
    zones.weatherZonePresent = fields.weatherZonePath.empty() ? 0 : 1;
    return true;
}

}  // namespace ashvale
