// Writes the seed corpus of every fuzz target: one folder per target under the given folder, with
// files of every form it reads, made by the program itself: the demo project's inputs (integer and
// real ASCII grids, a GeoTIFF, the daily weather list, each distribution table, the dictionary), the
// project and its transport file, a min/max weather list, a lookup table, a replay list, a batch list
// and a batch job file; and for the grid reader a header declaring far more cells than its file holds,
// the kind of input a fuzzer must reach.
#include <filesystem>
#include <iostream>

#include "app/BatchRun.h"
#include "app/DemoProject.h"
#include "document/ASHVALEDoc.h"
#include "document/ProjectFile.h"
#include "landscape/AsciiGrid.h"
#include "landscape/FuelLookup.h"
#include "outputs/RealPoint.h"
#include "platform/Reporter.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;
using namespace ashvale;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seed_corpus FOLDER\n";
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path demo = out / "demo";
    fs::remove_all(out);
    app::DemoOptions options;
    options.size.columns = options.size.rows = 50;
    options.iterations = 2;
    std::string project, error;
    if (!app::WriteDemoProject(demo.string(), options, project, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    auto seed = [&](const char* target, const fs::path& file, const std::string& name) {
        fs::create_directories(out / target);
        fs::copy_file(file, out / target / name, fs::copy_options::overwrite_existing);
    };
    seed("project", project, "demo.asv");
    seed("grid", demo / "fuels.asc", "fuels.asc");
    seed("grid", demo / "fire_zones.asc", "zones.asc");
    seed("grid", demo / "elevation.asc", "elevation.asc");
    seed("grid", demo / "ign_summer_human.asc", "weights.asc");
    seed("weather", demo / "fire_weather.csv", "daily.csv");
    seed("distribution", demo / "fires_per_year.csv", "fires.csv");
    seed("distribution", demo / "spread_days.csv", "days.csv");
    seed("distribution", demo / "burn_hours_summer.csv", "hours.csv");
    seed("dictionary", demo / "demo.dic", "demo.dic");
    auto write = [&](const char* target, const std::string& name, const std::string& bytes) {
        fs::create_directories(out / target);
        if (!WriteTextFile((out / target / name).string(), bytes)) std::cerr << "cannot write " << name << "\n";
    };
    write("grid", "huge_header.asc",
          "ncols 60000\nnrows 60000\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -9\n1 2\n");
    write("weather", "minmax.csv",
          "season,wx_zone,min_temp,max_temp,rh,min_ws,max_ws,wd,prec\n1,1,5,20,40,3,15,180,0\n2,1,6,21,45,2,12,200,0\n");
    {
        CAsciiGrid fuels;
        if (fuels.ReadGrid((demo / "fuels.asc").string()) == CAsciiGrid::kReadOk &&
            fuels.WriteGeoTiffInt16((demo / "fuels.tif").string()))
            seed("grid", demo / "fuels.tif", "fuels.tif");
    }

    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    if (doc.OnOpenDocument(project) && ExportTransportFile(doc, (demo / "demo.asvT").string()))
        seed("project", demo / "demo.asvT", "demo.asvT");
    CFuelLookup lookup;
    lookup.LoadDefaults();
    if (lookup.ExportLut((demo / "fuels.lut").string())) seed("lookup", demo / "fuels.lut", "default.lut");
    std::vector<CRealPoint> points(3);
    points[1] = {522290.5, 5482328.25, 1434024235u, 4206803409u, 2};
    points[2] = {-1.0, 1e300, 0u, 4294967295u, 1};
    if (WriteReplayList((demo / "replay.csv").string(), points)) seed("replay", demo / "replay.csv", "replay.csv");
    if (WriteTextFile((demo / "list.txt").string(), project + "\n" + project + "\r\n")) seed("batch", demo / "list.txt", "list.txt");
    try {
        app::WriteBatchJob((demo / "demo.asvb").string(), project);
        seed("batch", demo / "demo.asvb", "demo.asvb");
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
    }
    fs::remove_all(demo);
    return 0;
}
