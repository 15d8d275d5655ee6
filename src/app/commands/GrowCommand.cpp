// Ashvale - command line: `ashvale grow`, one fire grown by the caldrix engine.
#include "app/commands/GrowCommand.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <nlohmann/json.hpp>
#include <ogrsf_frmts.h>

#include <caldrix/CivilTime.h>
#include <caldrix/Engine.h>
#include <caldrix/FireShape.h>
#include <caldrix/Fwi.h>

#include "app/commands/Command.h"
#include "app/commands/CommandFiles.h"
#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"
#include "landscape/ShapeFile.h"
#include "platform/AtomicFile.h"
#include "platform/AtomicFileSet.h"
#include "platform/TempFiles.h"
#include "simulation/OutputClash.h"

namespace ashvale::app {
namespace {

/// Temporary files of one run, removed at the end.
class TempFiles {
public:
    // Runs on RunGrow's early returns too. The error_code overload is used because a destructor
    // must not throw, and a file that was never created is no error.
    ~TempFiles() {
        std::error_code ignored;
        for (const std::string& path : m_paths) std::filesystem::remove(path, ignored);
    }
    std::string Make(const std::string& prefix, const std::string& extension) {
        const std::string base = MakeTempFile(prefix);
        if (base.empty()) throw std::runtime_error("cannot create a temporary file");
        // Both names are recorded before the caller writes anything, so that they are removed even
        // when a later step throws.
        m_paths.push_back(base);
        m_paths.push_back(base + extension);
        return base + extension;
    }

private:
    std::vector<std::string> m_paths;
};

// The cast matters: std::tolower is undefined for a negative char, such as a byte of a UTF-8 name
// where char is signed.
std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// With the dot and in lower case, so "Fire.TIF" gives ".tif"; a path without an extension gives an
// empty string, which the writers below treat as an ASCII grid or a shapefile.
std::string Extension(const std::string& path) {
    return Lower(std::filesystem::path(path).extension().string());
}

// An hourly stream holding the same weather every hour of every day.
void WriteConstantStream(const std::string& path, const GrowOptions& o, const caldrix::CivilTime& start) {
    std::ofstream out(path);
    out << "hourly  hour  temp  rh  wd  ws  precip  ffmc  dmc  dc  BUI  HISI  HFWI\n";
    // Computed once, ahead of the loops, since FFMC, wind and BUI are the same in each hour.
    const double isi = caldrix::InitialSpreadIndex(o.ffmc, o.windSpeed);
    const double fwi = caldrix::FireWeatherIndex(isi, o.bui);
    const std::int64_t first = caldrix::DaysFromCivil(start.year, start.month, start.day);
    for (int d = 0; d < o.days; ++d) {
        // Going through day numbers carries the date over month and year ends: a start of 30 June
        // with d = 1 gives 1 July.
        const caldrix::CivilTime date = caldrix::CivilFromDays(first + d);
        for (int h = 0; h < 24; ++h) {
            // o.precipitation is a day's total, spread evenly over 24 hours: 2.4 mm is written as
            // 0.10 in each line.
            char line[256];
            // DMC and DC do not drive spread (the BUI does); they are written as the BUI's lower bound.
            std::snprintf(line, sizeof line, "%02d/%02d/%04d %d %.2f %.2f %.0f %.2f %.4f %.2f %.2f %.2f %.2f %.2f %.2f\n",
                          date.day, date.month, date.year, h, o.temperature, o.relativeHumidity, o.windDirection,
                          o.windSpeed, o.precipitation / 24.0, o.ffmc, o.bui, o.bui, o.bui, isi, fwi);
            out << line;
        }
    }
    if (!out) throw std::runtime_error("cannot write the temporary weather stream " + path);
}

/// "<path>: <GDAL's reason for its last failure>".
std::string GdalFailure(const std::string& path) {
    // GDAL keeps its last message until it is reset, so the writers call CPLErrorReset before they
    // create the output; without it an older, unrelated message could be given as the reason.
    const std::string reason = CPLGetLastErrorMsg();
    return path + ": " + (reason.empty() ? "GDAL gave no reason" : reason);
}

/// Empty, or why the raster could not be written ("<path>: <reason>").
std::string WriteArrival(caldrix::Engine& engine, const std::string& name, const std::string& path,
                         double ignitionMinute) {
    const caldrix::Engine::GridFrame frame = engine.Frame();
    // The grid is built in memory first because the AAIGrid driver cannot create an empty file to
    // fill: it only copies an existing dataset.
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    std::unique_ptr<GDALDataset> grid(memory->Create("", frame.columns, frame.rows, 1, GDT_Float32, nullptr));
    // North-up: the origin is the top left corner and the row step is negative. With yll = 1000,
    // 50 rows and 100 m cells the top edge is at 6000.
    double transform[6] = {frame.xll, frame.cellSize, 0, frame.yll + frame.rows * frame.cellSize, 0, -frame.cellSize};
    grid->SetGeoTransform(transform);
    if (!frame.projection.empty()) grid->SetProjection(frame.projection.c_str());
    GDALRasterBand* band = grid->GetRasterBand(1);
    band->SetNoDataValue(-9999.0);
    std::vector<float> cells(static_cast<std::size_t>(frame.columns) * frame.rows, -9999.0f);
    for (const auto& cell : engine.BurnedCells(name)) {
        // The engine counts rows from the bottom, the raster from the top: in a grid of 50 rows,
        // row 0 goes to 49 and row 49 to 0.
        const std::size_t top = static_cast<std::size_t>(frame.rows - 1 - cell.row);
        cells[top * frame.columns + cell.column] = static_cast<float>(cell.arrivalMinutes - ignitionMinute);
    }
    if (band->RasterIO(GF_Write, 0, 0, frame.columns, frame.rows, cells.data(), frame.columns, frame.rows,
                       GDT_Float32, 0, 0) != CE_None) {
        return GdalFailure(path);
    }
    const bool tiff = Extension(path) == ".tif" || Extension(path) == ".tiff";
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(tiff ? "GTiff" : "AAIGrid");
    const char* tiffOptions[] = {"COMPRESS=LZW", nullptr};
    // Written under a temporary name that replaces the raster when complete; the ASCII grid's ".prj",
    // which GDAL writes beside the temporary name, goes beside the raster.
    AtomicFile file(path);
    if (!file.IsOpen()) return file.Error();
    CPLErrorReset();
    GDALDataset* copy = driver->CreateCopy(file.TempPath().c_str(), grid.get(), FALSE,
                                           tiff ? const_cast<char**>(tiffOptions) : nullptr, nullptr, nullptr);
    if (!copy) {
        file.Abandon(CPLGetLastErrorMsg());
        return file.Error();
    }
    // The copy is closed before the commit because GDAL may hold data back until then; the
    // companion goes first, so the raster appears under its own name last.
    GDALClose(copy);
    if (!file.CommitCompanion(".prj") || !file.Commit()) return file.Error();
    return {};
}

/// Empty, or why the perimeter could not be written ("<path>: <reason>").
std::string WritePerimeter(caldrix::Engine& engine, const std::string& name, const std::string& path, double areaHa,
                           std::size_t cells) {
    const bool geojson = Extension(path) == ".geojson" || Extension(path) == ".json";
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(geojson ? "GeoJSON" : "ESRI Shapefile");
    if (!driver) return path + ": no GDAL driver writes it";
    // Written in a private folder and published whole: a shapefile's files all at once.
    AtomicFileSet files(path, geojson ? std::vector<std::string>{} : CShapeFile::CompanionExtensions());
    if (!files.IsOpen()) return files.Error();
    CPLErrorReset();
    // Declared after files, so that an early return closes the dataset before the object that owns
    // the staging path is destroyed.
    std::unique_ptr<GDALDataset> dataset(driver->Create(files.StagingPath().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset) return GdalFailure(path);
    const caldrix::Engine::GridFrame frame = engine.Frame();
    OGRSpatialReference srs;
    // A projection that is empty or cannot be parsed leaves the layer without a reference system
    // instead of failing the command.
    const bool hasSrs = !frame.projection.empty() && srs.importFromWkt(frame.projection.c_str()) == OGRERR_NONE;
    OGRLayer* layer = dataset->CreateLayer("perimeter", hasSrs ? &srs : nullptr, wkbMultiPolygon, nullptr);
    if (!layer) return GdalFailure(path);
    OGRFieldDefn area("area_ha", OFTReal), count("cells", OFTInteger);
    layer->CreateField(&area);
    layer->CreateField(&count);
    // Rings as the engine lists them: each outer ring (clockwise) followed by its holes.
    OGRMultiPolygon shape;
    std::unique_ptr<OGRPolygon> polygon;
    OGRLinearRing ring;
    const int total = engine.Perimeter_GetTotal(name), front = engine.Perimeter_GetCount(name);
    // The vertices wanted are the last ones listed: with total 500 and front 120 the loop covers
    // 380 to 499. An entry with x = -1 is no vertex but the end of a ring, and a ring is kept only
    // when that entry is met.
    for (int i = total - front; i < total; ++i) {
        double x, y;
        engine.Perimeter_GetVertex(name, i, x, y);
        if (x != -1.0) {
            engine.Grid_ConvertUnits(6, x, y);
            ring.addPoint(x, y);
            continue;
        }
        ring.closeRings();
        // Shoelace sum: the clockwise square (0,0), (0,1), (1,1), (1,0) gives -2, an outer ring of
        // area 1. closeRings has repeated the first point, so the sum needs no wrap-around step.
        double twiceArea = 0.0;  // negative for a clockwise (outer) ring
        for (int k = 0; k + 1 < ring.getNumPoints(); ++k) {
            twiceArea += ring.getX(k) * ring.getY(k + 1) - ring.getX(k + 1) * ring.getY(k);
        }
        // An outer ring ends the polygon before it and starts a new one; a counter-clockwise ring
        // joins the current polygon as a hole. The first ring opens a polygon whatever its
        // direction, so that polygon is never null at addRing.
        if (twiceArea < 0.0 || !polygon) {
            if (polygon) shape.addGeometryDirectly(polygon.release());
            polygon = std::make_unique<OGRPolygon>();
        }
        // addRing copies the ring, so the same object can be emptied and filled again.
        polygon->addRing(&ring);
        ring.empty();
    }
    // No outer ring follows the last polygon to push it into the shape, so it is added here;
    // addGeometryDirectly takes ownership, hence release().
    if (polygon) shape.addGeometryDirectly(polygon.release());
    OGRFeature feature(layer->GetLayerDefn());
    feature.SetField("area_ha", areaHa);
    feature.SetField("cells", static_cast<int>(cells));
    feature.SetGeometry(&shape);
    if (layer->CreateFeature(&feature) != OGRERR_NONE) return GdalFailure(path);
    dataset.reset();  // (which closes its files)
    return files.Commit() ? std::string() : files.Error();
}

}  // namespace

// Grows the fire and writes what was asked for. Returns 1 when outputs clash with inputs, an
// option is out of range or the engine fails, all before an output is written; 2 when the arrival
// raster or the perimeter could not be written; 0 otherwise.
int RunGrow(const GrowOptions& o, std::ostream& out, std::ostream& err) {
    std::vector<std::string> inputs = CAsciiGrid::FilesOf(o.fuel), companions;
    for (const std::string& file : CAsciiGrid::FilesOf(o.elevation)) inputs.push_back(file);
    inputs.push_back(o.lookup);
    inputs.push_back(o.weather);
    AppendCompanions(CAsciiGrid::FilesOf(o.arrival), companions);
    AppendCompanions(CShapeFile::FilesOf(o.perimeter), companions);
    if (!OutputsSpareInputs("grow", inputs, {o.arrival, o.perimeter}, companions)) return 1;
    GDALAllRegister();
    // Declared before the engine and so destroyed after it: the files given to the engine stay in
    // place for as long as it lives.
    TempFiles temp;
    auto engine = caldrix::CreateEngine();
    const std::string name = "SC0";
    caldrix::Engine::SpreadAt spread;
    double ignitionMinute = 0.0, gx = o.ignitionX, gy = o.ignitionY;
    try {
        // The command-line options set no range for days and hours, so both are checked here; a
        // day count below 1 would give a weather stream without a single hour.
        if (o.days < 1) throw std::runtime_error("--days must be at least 1");
        if (o.hours < 0 || o.hours > 24) throw std::runtime_error("--hours must be 0 to 24");
        engine->Initialize();
        std::string lookup = o.lookup;
        if (lookup.empty()) {
            CFuelLookup table;
            table.LoadDefaults();
            // The engine imports its table from a file, so the built-in one is exported to a
            // temporary CSV first.
            lookup = temp.Make("ASV", ".csv");
            if (!table.ExportLut(lookup)) throw std::runtime_error("cannot write the default fuel lookup table");
        }
        engine->ImportFuelsLookup(lookup);
        engine->ImportFuelGrid("", o.fuel);
        if (!o.elevation.empty()) engine->ImportElevationSlopeAspect("", o.elevation);
        // Turns the map units of --ignition into grid units, columns and rows, so the fuel grid
        // must be imported by now.
        engine->Grid_ConvertUnits(1, gx, gy);
        const caldrix::Engine::GridFrame frame = engine->Frame();
        // Written as a negated conjunction so that a NaN coordinate, for which each comparison is
        // false, is refused too. The upper bounds are exclusive: with 200 columns gx = 199.5
        // passes and 200 does not.
        if (!(gx >= 0 && gy >= 0 && gx < frame.columns && gy < frame.rows)) {
            throw std::runtime_error("the ignition point " + std::to_string(o.ignitionX) + "," +
                                     std::to_string(o.ignitionY) + " lies outside the fuel grid");
        }
        caldrix::CivilTime start;
        if (o.start.empty()) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            start = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0};
        } else {
            const auto parsed = caldrix::ParseIsoTime(o.start + "T00:00:00");
            if (!parsed) throw std::runtime_error("--start \"" + o.start + "\" is not a date YYYY-MM-DD");
            start = *parsed;
        }
        // The first day counts as one of the days: a start of 30 June with --days 3 ends on 2 July
        // at 23:59:59.
        const caldrix::CivilTime last =
            caldrix::CivilFromDays(caldrix::DaysFromCivil(start.year, start.month, start.day) + o.days - 1);
        char end[32];
        std::snprintf(end, sizeof end, "%04d-%02d-%02dT23:59:59", last.year, last.month, last.day);

        std::string stream = o.weather;
        if (stream.empty()) {
            stream = temp.Make("wx_", ".txt");
            WriteConstantStream(stream, o, start);
        }
        double latitude = 0, longitude = 0;
        engine->GetGridLLCLocation(latitude, longitude);
        // A coordinate returned as exactly 1000.0 is replaced by a fixed 55 or -120 degrees; any
        // other is taken as radians and becomes degrees, 0.96 giving about 55.0.
        latitude = latitude == 1000.0 ? 55.0 : latitude * 180.0 / M_PI;
        longitude = longitude == 1000.0 ? -120.0 : longitude * 180.0 / M_PI;

        engine->Scenario_Create(name);
        engine->WxStation_Create(name);
        engine->WxStation_SetLocation(name, latitude, longitude, engine->Grid_GetAttribute(10102));
        engine->WxStream_Import(name, name, stream);
        // Set only for the constant stream written above; a --weather file is left as imported.
        if (o.weather.empty()) engine->WxStream_SetAttribute(name, name, 10544, 1);
        engine->Scenario_SetTime(name, caldrix::FormatIsoTime(start), end);
        // The flag is passed inverted: 1 unless --leafless was given.
        engine->Scenario_SetOption(name, 4, o.leafless ? 0 : 1);
        engine->Scenario_SetOption(name, 12, 0);
        engine->Scenario_SetOption(name, 28, o.acceleration ? 1 : 0);
        engine->Scenario_SetOption(name, 3, o.slope ? 1 : 0);
        engine->Scenario_SetOption(name, 6, 1);
        engine->Scenario_SetOption(name, 14, 0);
        engine->Scenario_SetOption(name, 11, 1);
        for (int d = 0; d < o.days; ++d) {
            const int h = o.hours;
            // The window is centred on 16:00, and an odd number of hours puts the extra one before
            // it: 6 gives 13 to 19, 5 gives 13 to 18, and 0 gives 16 for both ends.
            engine->Scenario_SetDefaultBurnCondition(name, d, 1, 16 - h / 2 - h % 2, 16 + h / 2, 0.0, 100.0, 0.0);
        }
        for (int v = 0; v < engine->Vector_GetCount(); ++v) engine->Scenario_AddVector(name, engine->Vector_GetName(v));
        if (o.curing) {
            for (const char* grass : {"O-1a", "O-1b"}) {
                int base = -1;
                try {
                    base = engine->FuelType_GetIndex(grass);
                } catch (const caldrix::Error&) {
                    continue;  // the table has no such grass
                }
                // The grass itself is not changed: a clone gets the curing, and a filter of the
                // scenario puts it in the grass's place. The name drops decimals, 85.5 giving
                // O-1a_85, while the attribute takes the full value.
                const std::string variant = std::string(grass) + "_" + std::to_string(static_cast<int>(*o.curing));
                const int index = engine->FuelType_Clone(grass, variant);
                engine->FuelType_SetAttribute(index, 15511, *o.curing);
                engine->ReplaceFilter_Create(variant);
                engine->ReplaceFilter_Set(variant, base, index);
                engine->Scenario_InsertFilter(name, variant, 0);
            }
        }
        // The value scales with the cell size: 100 m cells give 1.0, 25 m cells 0.25.
        engine->Scenario_SetAttribute(name, 43, frame.cellSize / 100.0);
        engine->Ignition_Create(name);
        engine->Ignition_PutTime(name, caldrix::FormatIsoTime(start));
        engine->Ignition_Set(name, 0, 100, {gx, gy});
        engine->Scenario_AddIgnition(name, name);
        engine->Scenario_AddWxStream(name, name, name);
        engine->Scenario_Prepare(name);
        const int32_t result = engine->Simulate(name, -1);
        // A negative result becomes an exception, so that it is reported with its code by the same
        // handler as the errors the engine throws.
        if (result < 0) throw caldrix::Error(result, "Simulate failed");
        spread = engine->IgnitionSpread(name);
    } catch (const caldrix::Error& error) {
        char code[16];
        // Cast to unsigned so that a negative code prints as its eight hex digits: -1 appears as
        // 0xFFFFFFFF.
        std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(error.code()));
        err << "grow: " << error.description() << " (engine error 0x" << code << ")\n";
        return 1;
    } catch (const std::exception& failure) {
        err << "grow: " << failure.what() << "\n";
        return 1;
    }

    const double areaHa = engine->GetArea(name) / 10000.0;
    const auto burned = engine->BurnedCells(name);
    std::vector<std::pair<int, int>> cells;
    cells.reserve(burned.size());
    for (const auto& cell : burned) cells.emplace_back(cell.column, cell.row);
    // gx and gy are still in grid units here, like the columns and rows of the burned cells;
    // cellSize supplies the scale.
    const caldrix::FireShape shape = caldrix::MeasureFireShape(cells, engine->Frame().cellSize, gx, gy, spread.raz);
    int status = 0;
    if (!o.arrival.empty()) {
        const std::string why = WriteArrival(*engine, name, o.arrival, ignitionMinute);
        if (!why.empty()) {
            err << "grow: cannot write the arrival raster " << why << "\n";
            // A failed output does not stop the command: the perimeter is still tried and the
            // summary is printed, but the status stays 2.
            status = 2;
        }
    }
    if (!o.perimeter.empty()) {
        const std::string why = WritePerimeter(*engine, name, o.perimeter, areaHa, cells.size());
        if (!why.empty()) {
            err << "grow: cannot write the perimeter " << why << "\n";
            status = 2;
        }
    }
    if (o.json) {
        nlohmann::json summary = {{"area_ha", areaHa},
                                  {"cells", cells.size()},
                                  {"head_distance_m", shape.headDistance},
                                  {"length_m", shape.length},
                                  {"breadth_m", shape.breadth},
                                  {"ros_head", spread.ros},
                                  {"ros_back", spread.bros},
                                  {"lb", spread.lb},
                                  {"raz", spread.raz}};
        out << summary.dump() << "\n";
    } else {
        char line[128];
        std::snprintf(line, sizeof line, "Burned area: %.2f ha\nBurned cells: %zu\n", areaHa, cells.size());
        out << line;
    }
    return status;
}

void AddGrowCommand(CLI::App& root, CommandContext& context) {
    CLI::App* command = root.add_subcommand("grow", "Grow one fire with the caldrix engine");
    // Shared with the callback: parsing fills the bound variables after this function has
    // returned.
    auto options = std::make_shared<GrowOptions>();
    auto ignition = std::make_shared<std::string>();
    // -1 marks --curing as not given; the callback copies only a value of 0 or more into the
    // options, so 0 percent is a real setting.
    auto curing = std::make_shared<double>(-1.0);
    command->add_option("--fuel", options->fuel, "Fuel grid of integer codes")->required()->check(CLI::ExistingFile);
    command->add_option("--lookup", options->lookup, "Fuel lookup table (engine CSV); default: the built-in table")
        ->check(CLI::ExistingFile);
    command->add_option("--elevation", options->elevation, "Elevation grid of the fuel grid's frame")
        ->check(CLI::ExistingFile);
    command->add_option("--ignition", *ignition, "Ignition point X,Y in map units")->required();
    auto* weather = command->add_option("--weather", options->weather, "Weather stream file (hourly or daily form)")
                        ->check(CLI::ExistingFile);
    // These four option pointers are kept because the callback asks whether each was given, which
    // a value cannot tell: --ws 0 is a valid calm wind. Temperature, humidity and precipitation
    // may be left out.
    auto* ffmc = command->add_option("--ffmc", options->ffmc, "Constant FFMC")->excludes(weather);
    auto* bui = command->add_option("--bui", options->bui, "Constant BUI")->excludes(weather);
    auto* ws = command->add_option("--ws", options->windSpeed, "Constant wind speed, km/h")->excludes(weather);
    auto* wd = command->add_option("--wd", options->windDirection, "Constant wind direction (from), degrees")
                   ->excludes(weather);
    command->add_option("--temp", options->temperature, "Constant temperature, degrees C (default 25)")->excludes(weather);
    command->add_option("--rh", options->relativeHumidity, "Constant relative humidity, % (default 30)")->excludes(weather);
    command->add_option("--prec", options->precipitation, "Constant daily precipitation, mm (default 0)")->excludes(weather);
    command->add_option("--start", options->start, "First day YYYY-MM-DD (default today)");
    command->add_option("--days", options->days, "Burning days (default 1)");
    command->add_option("--hours", options->hours, "Hours of burning per day, centred on 16:00 (default 6)");
    // The leading ! makes the flag store false when it is given.
    command->add_flag("!--no-accel", options->acceleration, "No point-ignition acceleration");
    command->add_flag("!--no-slope", options->slope, "No slope effect");
    command->add_flag("--leafless", options->leafless, "Leafless deciduous fuels (before green-up)");
    command->add_option("--curing", *curing, "Degree of curing of O-1a/O-1b, percent");
    command->add_option("--arrival", options->arrival, "Arrival-time raster to write (.tif or .asc), minutes");
    command->add_option("--perimeter", options->perimeter, "Perimeter to write (.shp or .geojson)");
    command->add_flag("--json", options->json, "Print one JSON object");
    command->callback([&context, options, ignition, curing, ffmc, bui, ws, wd] {
        double x = 0, y = 0;
        char tail = 0;
        // The %c catches trailing text: "500,600" reads two items and passes, "500,600m" reads
        // three and is refused, as is "500" with one.
        if (std::sscanf(ignition->c_str(), "%lf,%lf%c", &x, &y, &tail) != 2) {
            std::cerr << "grow: --ignition must be X,Y (map units)\n";
            context.exitCode = 1;
            return;
        }
        if (options->weather.empty() && (!*ffmc || !*bui || !*ws || !*wd)) {
            std::cerr << "grow: give --weather or all of --ffmc, --bui, --ws and --wd\n";
            context.exitCode = 1;
            return;
        }
        options->ignitionX = x;
        options->ignitionY = y;
        if (*curing >= 0) options->curing = *curing;
        context.exitCode = RunGrow(*options, std::cout, std::cerr);
    });
}

}  // namespace ashvale::app
