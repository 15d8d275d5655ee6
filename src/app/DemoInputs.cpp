// Ashvale - application shell: the input files of the demo project
#include "app/DemoInputs.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include <caldrix/Fwi.h>

#include "landscape/AsciiGrid.h"
#include "platform/Archive.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "project/Cause.h"
#include "project/DictionaryFile.h"
#include "project/Season.h"
#include "project/ZoneLookup.h"

namespace ashvale::app {

namespace {

// Fuel grid values of the built-in fuel lookup table.
constexpr int kC2 = 2, kC3 = 3, kD1 = 11, kS1 = 21, kO1a = 31, kM1Half = 450, kNonFuel = 101, kWater = 102;

constexpr double kNoData = -9999.0;
// Base of all the random streams here: the four noise fields use kSeed to kSeed + 3, the cutblocks
// kSeed and the weather kSeed + 7. Changing it changes the landscape, the ignition weights and the
// weather list together, but not the percent tables, which are fixed numbers.
constexpr uint32_t kSeed = 20180130u;

/// Smooth value noise in [0, 1]: random values on a lattice, blended with a smoothstep, summed over
/// octaves.
class ValueNoise {
public:
    // Fills a square table of lattice x lattice values once; after that At only reads it. The
    // lattice size must be positive, because Lattice divides by it to wrap indices.
    ValueNoise(uint32_t seed, int lattice) : m_lattice(lattice) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        m_values.resize(static_cast<size_t>(lattice) * static_cast<size_t>(lattice));
        for (double& v : m_values) v = u(gen);
    }
    /// x, y in [0, 1); `octaves` layers of doubling frequency starting at `base` cells.
    double At(double x, double y, double base, int octaves) const {
        double sum = 0.0, weight = 1.0, total = 0.0, frequency = base;
        for (int o = 0; o < octaves; ++o) {
            // The offsets shift each octave to another part of the table. Without them every
            // octave would read the same lattice value at x = y = 0, and the layers would line up
            // there.
            sum += weight * Sample(x * frequency + o * 17.3, y * frequency + o * 31.7);
            total += weight;
            weight *= 0.5;
            frequency *= 2.0;
        }
        // Dividing by the summed weights keeps the result in [0, 1]: four octaves weigh 1 + 0.5 +
        // 0.25 + 0.125 = 1.875. At least one octave is needed, or this would be 0 / 0.
        return sum / total;
    }

private:
    double Lattice(int i, int j) const {
        // The remainder of a negative number is negative in C++, so the size is added and the
        // remainder taken again: with 64 cells, -1 becomes 63 and 64 becomes 0. The noise
        // therefore repeats instead of running off the table.
        i = ((i % m_lattice) + m_lattice) % m_lattice;
        j = ((j % m_lattice) + m_lattice) % m_lattice;
        return m_values[static_cast<size_t>(j) * static_cast<size_t>(m_lattice) + static_cast<size_t>(i)];
    }
    double Sample(double x, double y) const {
        const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
        double fx = x - i, fy = y - j;
        // Smoothstep: 0.25 becomes 0.0625 * 2.5 = 0.156, while 0 and 1 stay put. The slope is zero
        // at both ends, so neighbouring lattice cells join without a visible crease.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const double a = Lattice(i, j) + (Lattice(i + 1, j) - Lattice(i, j)) * fx;
        const double b = Lattice(i, j + 1) + (Lattice(i + 1, j + 1) - Lattice(i, j + 1)) * fx;
        return a + (b - a) * fy;
    }
    int m_lattice;
    std::vector<double> m_values;
};

CAsciiGrid MakeGrid(const DemoSize& size, double xll, double yll, const std::string& wkt) {
    CAsciiGrid g;
    g.m_ncols = size.columns;
    g.m_nrows = size.rows;
    g.m_xllcorner = xll;
    g.m_yllcorner = yll;
    g.m_cellsize = size.cellSize;
    g.m_nodata = kNoData;
    // The corner fields name the lower left corner, but the geotransform starts at the upper left,
    // so the grid height is added and the row step is negative. With 400 rows of 100 m above
    // 5480000 the origin lies at 5520000. Row 0 is therefore the northern edge.
    g.m_geoTransform = {xll, size.cellSize, 0.0, yll + size.rows * size.cellSize, 0.0, -size.cellSize};
    g.m_projection = wkt;
    g.m_cells.assign(g.CellCount(), 0.0f);
    return g;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    if (!WriteTextFile(path, text)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// The percentages are written as given and not normalised, so the rows passed in have to add up to
// 100. For 15, 30, 30, 15, 10 the last column reads 15, 45, 75, 90, 100.
std::string PercentTable(const char* valueColumn, const std::vector<std::pair<int, double>>& rows) {
    std::string text = std::string(valueColumn) + ",pct,cum_pct\n";
    double cumulative = 0.0;
    for (const auto& [value, percent] : rows) {
        cumulative += percent;
        char line[96];
        std::snprintf(line, sizeof(line), "%d,%.1f,%.1f\n", value, percent, cumulative);
        text += line;
    }
    return text;
}

// Noon weather of one fire season, day by day, with the FWI System codes carried from the spring
// start-up values; only the days of fire spread (FWI of at least 10) go to the list.
std::string WeatherRows(int zone, std::mt19937& gen) {
    std::normal_distribution<double> normal(0.0, 1.0);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // Shape 3 and scale 5 give a mean wind of 15 with a tail towards strong winds; the exponential
    // rain amount below has a mean of 5.
    std::gamma_distribution<double> windGamma(3.0, 5.0);
    std::exponential_distribution<double> rainAmount(1.0 / 5.0);
    const int monthLength[] = {31, 30, 31, 31};  // May to August
    std::string rows;
    for (int year = 0; year < 6; ++year) {
        // The codes and the wet spell start afresh each year; within a year they carry over from
        // day to day and across the month ends.
        caldrix::FwiCodes codes = caldrix::kStartupCodes;
        bool wetSpell = false;
        for (int m = 0; m < 4; ++m) {
            const int month = 5 + m;
            const int season = month <= 6 ? 1 : 2;
            for (int day = 1; day <= monthLength[m]; ++day) {
                // Half a sine wave over the 123 days from May to August: about 15 degrees at both
                // ends and 24 around the first of July. Months count as 30 days here, which is
                // close enough for a smooth curve.
                const double seasonal = 15.0 + 9.0 * std::sin((m * 30 + day) / 123.0 * 3.14159);
                // A two-state chain: a wet day follows a wet one with probability 0.55 and a dry
                // one with 0.22. In the long run 0.22 / (0.22 + 0.45), about a third of the days,
                // are wet, and they come in spells.
                wetSpell = uniform(gen) < (wetSpell ? 0.55 : 0.22);
                caldrix::NoonWeather w;
                w.month = month;
                w.latitude = 49.5;
                w.temperature = seasonal + (zone == 2 ? 1.5 : 0.0) + 3.5 * normal(gen) - (wetSpell ? 4.0 : 0.0);
                w.relativeHumidity =
                    std::clamp(62.0 - 1.6 * (w.temperature - 15.0) + 9.0 * normal(gen) + (wetSpell ? 20.0 : 0.0),
                               12.0, 100.0);
                w.windSpeed = std::clamp(windGamma(gen) + (wetSpell ? 0.0 : 2.0), 0.0, 55.0);
                // The second draw happens on wet days only, and the amount is drawn only if that
                // one succeeds. A change to this condition shifts every later random value in the
                // list.
                w.precipitation = wetSpell && uniform(gen) < 0.8 ? rainAmount(gen) : 0.0;
                const caldrix::FwiDay d = caldrix::ComputeFwiDay(codes, w);
                // Carried over before the low-FWI days are skipped below. A rainy day that never
                // reaches the list must still lower the codes of the days after it.
                codes = {d.ffmc, d.dmc, d.dc};
                double wd = 250.0 + 55.0 * normal(gen);
                // Brings the direction into one turn: 400 becomes 760 and then 40, and -20 becomes
                // 340. Adding 360 first matters because fmod keeps the sign of its argument.
                wd = std::fmod(wd + 360.0, 360.0);
                if (d.fwi < 10.0) continue;
                char line[256];
                // The order of the values must match the header line that WriteDemoInputs puts in
                // front of these rows.
                std::snprintf(line, sizeof(line), "%d,%d,%.1f,%.0f,%.1f,%.0f,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f\n",
                              zone, season, w.temperature, w.relativeHumidity, w.windSpeed, wd, w.precipitation,
                              d.ffmc, d.dmc, d.dc, d.bui, d.isi, d.fwi);
                rows += line;
            }
        }
    }
    return rows;
}

}  // namespace

// Builds names only and creates nothing, so the list can be had before any file exists.
// WriteDemoInputs and DemoProjectFiles both take their names from here, which keeps them in
// agreement.
DemoInputFiles DemoInputFilesIn(const std::string& dirText) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::absolute(dirText, ec);
    auto at = [&dir](const char* name) { return (dir / name).string(); };
    DemoInputFiles files;
    files.fuelGrid = at("fuels.asc");
    files.elevationGrid = at("elevation.asc");
    // Has to equal the fuel grid's name with the extension .prj, since that is how WriteDemoInputs
    // derives the file it writes.
    files.projection = at("fuels.prj");
    files.fireZoneGrid = at("fire_zones.asc");
    files.weatherZoneGrid = at("weather_zones.asc");
    files.dictionary = at("demo.dic");
    files.weatherList = at("fire_weather.csv");
    files.fireNumbers = at("fires_per_year.csv");
    files.spreadDays = at("spread_days.csv");
    files.burnHours = {at("burn_hours_spring.csv"), at("burn_hours_summer.csv")};
    // Ignition weights: one grid per season and cause.
    files.ignitionGrids = {{at("ign_spring_lightning.asc"), "spring_lightning", 1, 1},
                           {at("ign_spring_human.asc"), "spring_human", 1, 2},
                           {at("ign_summer_lightning.asc"), "summer_lightning", 2, 1},
                           {at("ign_summer_human.asc"), "summer_human", 2, 2}};
    return files;
}

// Leaves out `projection`, which the loop already yields as the fuel grid's .prj; adding it would
// list that file twice. The total is 18: four grids with their four projection files, four
// ignition grids, four single tables and two burn-hour tables.
std::vector<std::string> DemoInputFiles::All() const {
    std::vector<std::string> all;
    for (const std::string* grid : {&fuelGrid, &elevationGrid, &fireZoneGrid, &weatherZoneGrid}) {
        all.push_back(*grid);
        all.push_back(ReplaceExtension(*grid, ".prj"));  // (the first is the projection file)
    }
    for (const IgnitionGrid& grid : ignitionGrids) all.push_back(grid.path);
    for (const std::string* table : {&dictionary, &weatherList, &fireNumbers, &spreadDays}) all.push_back(*table);
    all.insert(all.end(), burnHours.begin(), burnHours.end());
    return all;
}

// Stops at the first failure and leaves the files written so far in place. `files` is filled as
// soon as the folder exists, so it can hold names of files that a failed call never wrote.
bool WriteDemoInputs(const std::string& dirText, const DemoSize& size, DemoInputFiles& files, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dirText, ec);
    // The folder itself is tested, not the result of create_directories, which also returns false
    // when the folder was there already.
    if (!fs::is_directory(dirText)) {
        error = "cannot create the folder " + dirText;
        return false;
    }
    const fs::path dir = fs::absolute(dirText);
    files = DemoInputFilesIn(dirText);

    // NAD83 / UTM zone 15N, a landscape of north-western Ontario.
    EnsureGdalRegistered();
    OGRSpatialReference srs;
    srs.importFromEPSG(26915);
    // GDAL allocates the text, so it is copied into a string and released with CPLFree. A failed
    // export leaves a null pointer, which becomes an empty string.
    char* wktText = nullptr;
    srs.exportToWkt(&wktText);
    const std::string wkt = wktText ? wktText : "";
    CPLFree(wktText);
    // morphToESRI changes the object in place, hence the copy: the grids in memory keep the
    // standard WKT, and the .prj files get the ESRI form.
    OGRSpatialReference esri(srs);
    esri.morphToESRI();
    char* esriText = nullptr;
    esri.exportToWkt(&esriText);
    const std::string esriWkt = esriText ? esriText : "";
    CPLFree(esriText);

    const double xll = 520000.0, yll = 5480000.0;
    const int nc = size.columns, nr = size.rows;
    CAsciiGrid fuel = MakeGrid(size, xll, yll, wkt), elevation = fuel, fireZones = fuel, weatherZones = fuel;

    const ValueNoise terrain(kSeed, 64), wetness(kSeed + 1, 64), patches(kSeed + 2, 64), lakes(kSeed + 3, 64);
    std::mt19937 gen(kSeed);
    std::vector<double> height(fuel.CellCount());
    std::vector<double> nearPeople(fuel.CellCount());

    // A town in the south-west and a road from it to the north-east corner, both cleared.
    const double townX = 0.18 * nc, townY = 0.78 * nr;
    // Distance in cells from a point to the road, a straight segment. `t` is the position of the
    // nearest point along it, and clamping it to [0, 1] makes points beyond an end measure to that
    // end. On a 400 x 400 grid the road runs from (72, 312) to (399, 40).
    auto roadDistance = [&](double x, double y) {
        const double ax = townX, ay = townY, bx = nc - 1.0, by = 0.1 * nr;
        const double dx = bx - ax, dy = by - ay;
        double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0, 1.0);
        const double ex = ax + t * dx - x, ey = ay + t * dy - y;
        return std::sqrt(ex * ex + ey * ey);
    };
    // Cutblocks of logging slash along the road.
    struct Block {
        int c0, r0, w, h;
    };
    std::vector<Block> blocks;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    while (blocks.size() < 9) {
        const double t = 0.15 + 0.8 * unit(gen);
        const double x = townX + t * (nc - 1.0 - townX) + (unit(gen) - 0.5) * 0.12 * nc;
        const double y = townY + t * (0.1 * nr - townY) + (unit(gen) - 0.5) * 0.12 * nr;
        // Braces evaluate their values from left to right, so the width is drawn before the height
        // with any compiler. With 400 columns and rows a block is 8 to 27 cells wide and 6 to 21
        // high. It may reach past the edge, because blocks are only compared with cells and never
        // used as indices.
        blocks.push_back({static_cast<int>(x), static_cast<int>(y), 8 + static_cast<int>(unit(gen) * 0.05 * nc),
                          6 + static_cast<int>(unit(gen) * 0.04 * nr)});
    }

    for (int r = 0; r < nr; ++r) {
        for (int c = 0; c < nc; ++c) {
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(nc) + static_cast<size_t>(c);
            const double x = static_cast<double>(c) / nc, y = static_cast<double>(r) / nr;
            // Hills: broad relief plus a ridge running south-west to north-east.
            const double ridge = std::exp(-std::pow((x - (1.0 - y)) * 4.0, 2.0));
            const double e = std::clamp(0.75 * terrain.At(x, y, 4.0, 5) + 0.35 * ridge - 0.1, 0.0, 1.0);
            height[i] = e;
            // The relative height 0 to 1 maps to 320 to 700 m, in whole metres because the grid is
            // written as integers. The unrounded height is kept for the fuel rules and the
            // lightning weights.
            elevation.m_cells[i] = static_cast<float>(std::round(320.0 + 380.0 * e));

            const double wet = wetness.At(x, y, 5.0, 4), patch = patches.At(x, y, 9.0, 4);
            const double lake = lakes.At(x, y, 7.0, 3);
            const double town = std::hypot(c - townX, r - townY);
            const double road = roadDistance(c, r);
            nearPeople[i] = std::min(town, road);

            // The first matching rule wins, so the order matters: cleared land, then water, grass,
            // high ground and the forest types. Subtracting the height keeps lakes low: a lake
            // value of 0.6 gives water at e = 0.1 (0.545 > 0.49) but not at e = 0.7 (0.215).
            int code;
            if (town < 0.03 * nc || road < 0.8) {
                code = kNonFuel;
            } else if (lake - 0.55 * e > 0.49) {
                code = kWater;
            } else if (town < 0.06 * nc || (patch > 0.72 && e < 0.55)) {
                code = kO1a;
            } else if (e > 0.62) {
                code = wet < 0.45 ? kC3 : kM1Half;
            } else if (wet > 0.58 && e < 0.45) {
                code = kC2;
            } else if (patch < 0.42) {
                code = kD1;
            } else if (wet > 0.5) {
                code = kC2;
            } else {
                code = kM1Half;
            }
            // Applied after the fuel rules so that slash replaces whatever vegetation was chosen,
            // while water, the town and the road stay as they are.
            for (const Block& b : blocks)
                if (code != kWater && code != kNonFuel && c >= b.c0 && c < b.c0 + b.w && r >= b.r0 && r < b.r0 + b.h)
                    code = kS1;
            fuel.m_cells[i] = static_cast<float>(code);
            // The codes 1 and 2 are those the dictionary below names West and East, and North and
            // South for the weather zones. With an odd size the middle column or row falls into
            // zone 2.
            fireZones.m_cells[i] = c < nc / 2 ? 1.0f : 2.0f;
            weatherZones.m_cells[i] = r < nr / 2 ? 1.0f : 2.0f;
        }
    }

    if (!fuel.WriteAsciiInt(files.fuelGrid) || !elevation.WriteAsciiInt(files.elevationGrid) ||
        !fireZones.WriteAsciiInt(files.fireZoneGrid) || !weatherZones.WriteAsciiInt(files.weatherZoneGrid)) {
        error = "cannot write the landscape grids in " + dir.string();
        return false;
    }
    for (const std::string* grid : {&files.fuelGrid, &files.elevationGrid, &files.fireZoneGrid, &files.weatherZoneGrid})
        if (!WriteText(ReplaceExtension(*grid, ".prj"), esriWkt, error)) return false;

    // Ignition weights: lightning favours high ground, people start fires near the town and the road.
    for (const DemoInputFiles::IgnitionGrid& g : files.ignitionGrids) {
        // The copy supplies the size, position and projection; all its cell values are replaced in
        // the loop.
        CAsciiGrid weights = fuel;
        for (size_t i = 0; i < weights.m_cells.size(); ++i) {
            const int code = static_cast<int>(fuel.m_cells[i]);
            double w;
            // Cells that cannot burn get weight 0. At height 0.5 lightning weighs 1.75 in summer
            // and 1.15 in spring. Human starts fade with distance: in spring 12.05 at the road,
            // and 4.465 at 16 cells from it on a grid 400 columns wide.
            if (code == kWater || code == kNonFuel)
                w = 0.0;
            else if (g.cause == 1)
                w = (g.season == 2 ? 1.0 : 0.4) + 3.0 * height[i] * height[i];
            else
                w = 0.05 + (g.season == 1 ? 12.0 : 6.0) * std::exp(-nearPeople[i] / (0.04 * nc));
            weights.m_cells[i] = static_cast<float>(std::round(w * 1000.0) / 1000.0);
        }
        if (!weights.WriteAsciiReal(g.path)) {
            error = "cannot write " + g.path;
            return false;
        }
    }

    // The dictionary.
    CSeason seasons;
    // These codes tie the files together: the ignition grids, the season column of the weather
    // list and the zone grids all use the same numbers, so a code changed here must change there
    // too.
    seasons.Add("Spring", 1, "05/31");
    seasons.Add("Summer", 2, "07/31");
    CCause causes;
    causes.Add("Lightning", 1);
    causes.Add("Human", 2);
    CZoneLookup fz, wz;
    fz.Add("West", 1);
    fz.Add("East", 2);
    wz.Add("North", 1);
    wz.Add("South", 2);
    try {
        ExportDictionaryFile(files.dictionary, {seasons, causes, fz, wz});
    } catch (const CArchiveException& e) {
        error = e.what();
        return false;
    }

    // The fire weather list of both weather zones.
    std::mt19937 weatherGen(kSeed + 7);
    std::string weather = "wx_zone,season,temp,rh,ws,wd,prec,ffmc,dmc,dc,bui,isi,fwi\n";
    // Both zones draw from one generator, the second going on where the first stopped, so the
    // order of the calls decides the weather of both.
    weather += WeatherRows(1, weatherGen);
    weather += WeatherRows(2, weatherGen);
    if (!WriteText(files.weatherList, weather, error)) return false;

    // The chain stops at the first table that cannot be written, and WriteText has then named it
    // in `error`. Burning lasts 3.5 hours on average in spring and 5.35 in summer.
    return WriteText(files.fireNumbers,
                     PercentTable("fire_per_yr", {{0, 15.0}, {1, 30.0}, {2, 30.0}, {3, 15.0}, {4, 10.0}}), error) &&
           WriteText(files.spreadDays, PercentTable("sp_ev_days", {{1, 45.0}, {2, 30.0}, {3, 15.0}, {4, 10.0}}),
                     error) &&
           WriteText(files.burnHours[0], PercentTable("burn_hours", {{2, 25.0}, {3, 30.0}, {4, 30.0}, {6, 15.0}}),
                     error) &&
           WriteText(files.burnHours[1], PercentTable("burn_hours", {{3, 15.0}, {4, 30.0}, {6, 35.0}, {8, 20.0}}),
                     error);
}

}  // namespace ashvale::app
