// The intensity classes of a real run: on a uniform C-2 landscape under one weather the cells burn in
// the classes between the back and the head fire intensities `ashvale fbp` gives for that fuel, the
// class probabilities of a burned cell add to 100 %, cells never burned are NODATA, and the files do
// not depend on the number of workers; the per-fire behaviour summary keeps within those intensities.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "outputs/IntensityClasses.h"
#include "support/TestFiles.h"

using namespace ashvale;
namespace fs = std::filesystem;

namespace {

int Ashvale(const std::string& arguments) {
    const int status = std::system(("'" ASHVALE_BINARY "' " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every cell of an ESRI ASCII grid file set to `value`, its header kept.
void Uniform(const fs::path& grid, const std::string& value) {
    std::ifstream in(grid);
    std::string line, text;
    int columns = 0, rows = 0;
    for (int k = 0; k < 6 && std::getline(in, line); ++k) {
        std::istringstream words(line);
        std::string key;
        int n = 0;
        words >> key >> n;
        if (key == "ncols") columns = n;
        if (key == "nrows") rows = n;
        text += line + "\n";
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) text += value + (c + 1 < columns ? " " : "\n");
    }
    in.close();
    std::ofstream(grid) << text;
}

std::vector<float> Band(GDALDataset* ds, int band) {
    std::vector<float> v(static_cast<size_t>(ds->GetRasterXSize()) * static_cast<size_t>(ds->GetRasterYSize()));
    EXPECT_EQ(ds->GetRasterBand(band)->RasterIO(GF_Read, 0, 0, ds->GetRasterXSize(), ds->GetRasterYSize(), v.data(),
                                                 ds->GetRasterXSize(), ds->GetRasterYSize(), GDT_Float32, 0, 0),
              CE_None);
    return v;
}

}  // namespace

TEST(IntensityClassesRun, a_uniform_landscape_burns_between_its_back_and_head_intensities) {
    test::TempFolder folder;
    const fs::path demo = folder.Path("uniform");
    ASSERT_EQ(Ashvale("demo '" + demo.string() + "' --size 60 --iterations 30"), 0);
    // one fuel (C-2, code 2), flat, and one weather for every day
    Uniform(demo / "fuels.asc", "2");
    Uniform(demo / "elevation.asc", "462");
    {
        std::ifstream in(demo / "fire_weather.csv");
        std::string line, text;
        std::getline(in, line);
        text = line + "\n";
        while (std::getline(in, line)) {
            const std::string zoneAndSeason = line.substr(0, line.find(',', line.find(',') + 1));
            text += zoneAndSeason + ",20.0,40,15.0,270,0.0,90.0,30.0,300.0,40.0,9.1,20.0\n";
        }
        in.close();
        std::ofstream(demo / "fire_weather.csv") << text;
    }
    const std::string dump = folder.Path("p.json");
    ASSERT_EQ(std::system(("'" ASHVALE_BINARY "' project dump '" + (demo / "demo.asv").string() + "' > '" + dump + "'").c_str()), 0);
    nlohmann::json j = nlohmann::json::parse(test::ReadText(dump));
    j["outputs"]["intensity_classes"] = {{"form", "geotiff"}};
    j["outputs"]["fire_behaviour_table"] = true;
    std::ofstream(folder.Path("p2.json")) << j.dump();
    const std::string project = folder.Path("ic.asv");
    ASSERT_EQ(Ashvale("project create '" + folder.Path("p2.json") + "' -o '" + project + "'"), 0);
    ASSERT_EQ(Ashvale("run '" + project + "' --threads 1"), 0);
    const fs::path classes = demo / "outputs" / "bpHFIClasses.tif";
    ASSERT_TRUE(fs::exists(classes));
    fs::copy_file(classes, folder.Path("one_worker.tif"));
    const fs::path behaviour = demo / "outputs" / "statistics_behaviour.csv";
    ASSERT_TRUE(fs::exists(behaviour));
    fs::copy_file(behaviour, folder.Path("one_worker.csv"));

    // `ashvale fbp` for C-2 under that weather: head about 7,600 kW/m (class 5), flank about 1,700 and
    // back about 670 (class 3), on both seasons' dates
    const std::string fbpIn = folder.Write("fbp.csv",
                                           "ID,FUELTYPE,FFMC,BUI,WS,WD,GS,LAT,LONG,ELV,DJ\n"
                                           "1,C2,90,40,15,270,0,49.472319,-92.723941,462,151\n"
                                           "2,C2,90,40,15,270,0,49.472319,-92.723941,462,212\n");
    ASSERT_EQ(Ashvale("fbp '" + fbpIn + "' -o '" + folder.Path("fbp_out.csv") + "'"), 0);
    std::istringstream fbp(test::ReadText(folder.Path("fbp_out.csv")));
    std::string header, row;
    std::getline(fbp, header);
    std::vector<std::string> names;
    for (std::istringstream h(header); std::getline(h, row, ',');) names.push_back(row);
    CIntensityClasses limits;
    ASSERT_TRUE(limits.Allocate(1, 1, DefaultIntensityClassLimits()));
    size_t lowest = 99, highest = 0;
    while (std::getline(fbp, row)) {
        std::vector<std::string> v;
        for (std::istringstream r(row); std::getline(r, header, ',');) v.push_back(header);
        for (size_t k = 0; k < names.size(); ++k) {
            if (names[k] == "HFI") highest = std::max(highest, limits.ClassOf(std::stod(v[k])));
            if (names[k] == "BFI") lowest = std::min(lowest, limits.ClassOf(std::stod(v[k])));
        }
    }
    ASSERT_EQ(highest, 4u);  // class 5 counted from 1
    ASSERT_EQ(lowest, 2u);

    GDALAllRegister();
    GDALDataset* ds = static_cast<GDALDataset*>(GDALOpen(classes.c_str(), GA_ReadOnly));
    ASSERT_NE(ds, nullptr);
    ASSERT_EQ(ds->GetRasterCount(), 6);
    std::vector<std::vector<float>> bands;
    for (int b = 1; b <= 6; ++b) bands.push_back(Band(ds, b));
    GDALClose(ds);
    double inRange = 0, all = 0, head = 0;
    size_t burned = 0, unburned = 0;
    for (size_t c = 0; c < bands[0].size(); ++c) {
        if (bands[0][c] == -9999.0f) {
            for (const auto& b : bands) EXPECT_EQ(b[c], -9999.0f);
            ++unburned;
            continue;
        }
        ++burned;
        double sum = 0;
        for (size_t k = 0; k < 6; ++k) {
            sum += bands[k][c];
            all += bands[k][c];
            if (k >= lowest && k <= highest) inRange += bands[k][c];
        }
        head += bands[highest][c];
        EXPECT_NEAR(sum, 100.0, 1e-3) << "cell " << c;
    }
    EXPECT_GT(burned, 100u);
    EXPECT_GT(unburned, 0u);
    // nearly every burn falls between the back and the head fire's classes (a fire accelerating from
    // its ignition burns a few cells below them); some at the head's class
    EXPECT_GT(inRange / all, 0.95) << inRange / all;
    EXPECT_GT(head / all, 0.01);
    std::printf("uniform C-2: %zu cells burned; %.1f %% of burns in classes %zu-%zu, %.1f %% at the head's class\n",
                burned, 100 * inRange / all, lowest + 1, highest + 1, 100 * head / all);

    // the per-fire summary: a row per fire of the statistics table, each within the fuel's head
    // intensity, its fire types adding to 100 %
    std::istringstream table(test::ReadText(behaviour.string()));
    std::getline(table, row);
    EXPECT_EQ(row, "fire,iteration,cells,mean_hfi,max_hfi,mean_ros,max_ros,mean_cfb_pct,max_cfb_pct,surface_pct,"
                   "intermittent_crown_pct,continuous_crown_pct");
    size_t fires = 0;
    while (std::getline(table, row)) {
        std::vector<double> v;
        for (std::istringstream r(row); std::getline(r, header, ',');) v.push_back(std::stod(header));
        ASSERT_EQ(v.size(), 12u) << row;
        ++fires;
        EXPECT_EQ(v[0], static_cast<double>(fires)) << row;  // in fire order
        EXPECT_LE(v[3], v[4]) << row;
        EXPECT_LE(v[4], 7700) << row;  // the head fire's 7,600 kW/m and no more
        EXPECT_NEAR(v[9] + v[10] + v[11], 100, 0.05) << row;
    }
    std::istringstream statistics(test::ReadText((demo / "outputs" / "statistics.csv").string()));
    size_t statisticsRows = 0;
    for (std::getline(statistics, row); std::getline(statistics, row);) ++statisticsRows;
    EXPECT_EQ(fires, statisticsRows);
    EXPECT_GT(fires, 0u);

    // the report shows the class maps: the probability of burning at class 4 or above and the six classes
    ASSERT_EQ(Ashvale("report '" + (demo / "outputs").string() + "'"), 0);
    const std::string html = test::ReadText((demo / "outputs" / "bp.report.html").string());
    const size_t section = html.find("<h2 id=\"intensity\">");
    ASSERT_NE(section, std::string::npos);
    size_t maps = 0;
    for (size_t at = html.find("data:image/png", section); at != std::string::npos && at < html.find("<h2", section + 1);
         at = html.find("data:image/png", at + 1))
        ++maps;
    EXPECT_EQ(maps, 7u);

    // the same files with four workers
    ASSERT_EQ(Ashvale("run '" + project + "' --threads 4"), 0);
    EXPECT_EQ(test::ReadText(classes.string()), test::ReadText(folder.Path("one_worker.tif")));
    EXPECT_EQ(test::ReadText(behaviour.string()), test::ReadText(folder.Path("one_worker.csv")));
}
