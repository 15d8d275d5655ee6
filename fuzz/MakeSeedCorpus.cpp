// Writes the seed corpus of every fuzz target: one folder per target under the given folder, with
// small valid files of the kinds it reads (the demo project's own inputs, a transport file of it, a
// lookup table, a replay list, a batch list).
#include <filesystem>
#include <iostream>

#include "app/DemoProject.h"
#include "document/ASHVALEDoc.h"
#include "document/ProjectFile.h"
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
    seed("weather", demo / "fire_weather.csv", "daily.csv");
    seed("distribution", demo / "fires_per_year.csv", "fires.csv");
    seed("distribution", demo / "spread_days.csv", "days.csv");
    seed("dictionary", demo / "demo.dic", "demo.dic");

    CRecordingReporter reporter;
    CASHVALEDoc doc(reporter);
    if (doc.OnOpenDocument(project) && ExportTransportFile(doc, (demo / "demo.asvT").string()))
        seed("project", demo / "demo.asvT", "demo.asvT");
    CFuelLookup lookup;
    lookup.LoadDefaults();
    if (lookup.ExportLut((demo / "fuels.lut").string())) seed("lookup", demo / "fuels.lut", "default.lut");
    const std::vector<CRealPoint> points(2);
    if (WriteReplayList((demo / "replay.csv").string(), points)) seed("replay", demo / "replay.csv", "replay.csv");
    if (WriteTextFile((demo / "list.txt").string(), project + "\n" + project + "\r\n")) seed("batch", demo / "list.txt", "list.txt");
    fs::remove_all(demo);
    return 0;
}
