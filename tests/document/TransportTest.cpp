// Transport files: a project and the contents of its inputs, moved to a machine without the inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "platform/TempFiles.h"
#include "document/ASHVALEDoc.h"
#include "document/ProjectFile.h"

using namespace ashvale;
namespace fs = std::filesystem;

namespace {

// Returns the file's bytes unchanged, or an empty string if it cannot be opened.
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ashvale_tr_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "inputs");
        // The transport file gets its own folder, so that the inputs can be deleted without
        // touching it and outputs moved beside it can be told from their old places.
        fs::create_directories(root / "elsewhere");
        inputs = root / "inputs";
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Put(const std::string& name, const std::string& text) {
        const std::string p = (inputs / name).string();
        std::ofstream(p) << text;
        return p;
    }
    // A project with a fuel grid, an elevation grid, a weather list and an ignition location list.
    void Fill(CASHVALEDoc& doc) {
        // An ASSERT in here ends only this helper, not the test that called it.
        doc.OnNewDocument();
        doc.m_seasons.Add("Summer", 2, "07/15");
        doc.m_causes.Add("Lightning", 1);
        doc.m_fireZones.Add("DEFZONE", -1);
        doc.m_weatherZones.Add("DEFWEATHER", -1);
        // Both grids share this header, so fuel and elevation cover the same 3 by 2 cells.
        const std::string header = "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 100\nNODATA_value -9999\n";
        const std::string fuel = Put("fuel.asc", header + "2 2 3\n2 102 3\n");
        const std::string elevation = Put("elev.asc", header + "300 310 320\n305 315 325\n");
        Put("fuel.prj", "PROJCS[\"demo\"]");
        CLandscapeGrids& l = doc.m_landscape;
        ASSERT_EQ(l.m_fuelGrid.LoadFuelGrid(fuel, doc.m_fuelLookup, reporter), CFuelGrid::kLoadOk);
        l.m_fuelGrid.m_csPath = fuel;
        l.m_fuelGrid.m_csTitle = "fuel";
        l.m_csProjectionPath = (inputs / "fuel.prj").string();
        // Needs the projection path set just above. The text has 14 bytes, the size checked after
        // the import.
        l.ReadProjectionContents();
        ASSERT_EQ(l.LoadElevationGrid(elevation, reporter), CLandscapeGrids::kElevOk);
        l.m_csElevationPath = elevation;
        auto weather = std::make_unique<CWeatherInfo>();
        weather->SetPath(Put("weather.csv", "wx_zone,season,temp\n-1,2,25\n"));
        doc.m_aWeatherFiles.push_back(std::move(weather));
        doc.m_settings.IgnitionListFile() = Put("points.csv", "x_coord, y_coord\n50, 50\n");
        // One output path is in Windows form and the next in POSIX form. The import must find the
        // file name in both, whichever system it runs on.
        doc.m_settings.m_csBPMapFile = "C:\\old\\bp.asc";
        doc.m_settings.m_csStatisticsFile = "/old/run/stats.csv";
    }

    fs::path root, inputs;
    CRecordingReporter reporter;
};

TEST_F(TransportTest, export_then_import_without_the_inputs) {
    const std::string transport = (root / "elsewhere" / "p.asvT").string();
    std::vector<uint8_t> plain;
    {
        CASHVALEDoc doc(reporter);
        Fill(doc);
        ASSERT_TRUE(ExportTransportFile(doc, transport));
        // The export has to restore the flag, or the next ordinary save would be written in
        // transport form.
        EXPECT_EQ(doc.m_bTransport, 0);
        // The length field is the length of the same record written in transport form, uncompressed.
        doc.m_bTransport = 1;
        // With the flag set to 1, Serialize writes the contents of the inputs too. This must
        // happen before the inputs are deleted further down.
        CArchive ar = CArchive::ToMemory(plain);
        doc.Serialize(ar);
        doc.m_bTransport = 0;
    }
    const std::string file = Text(transport);
    uint32_t u = 0;
    std::memcpy(&u, file.data(), 4);
    EXPECT_EQ(u, plain.size());

    fs::remove_all(inputs);  // the other machine has none of the inputs
    // Declared outside the block because they are needed once the document has been destroyed.
    std::string fuelCopy, weatherCopy, listCopy;
    {
        CASHVALEDoc doc(reporter);
        ASSERT_TRUE(ImportTransportFile(doc, transport)) << ::testing::PrintToString(reporter.Messages());
        EXPECT_EQ(doc.m_bTransport, 0);
        ASSERT_TRUE(doc.m_landscape.HasFuelGrid());
        EXPECT_EQ(doc.m_landscape.m_fuelGrid.m_pRaster->CellAt(1, 1), 102.0f);
        ASSERT_NE(doc.m_landscape.m_pElevation, nullptr);
        // CellAt takes the row first, counted from the top line of the file: row 0, column 2 is
        // 320. With the arguments swapped, row 2 would not exist in this grid.
        EXPECT_EQ(doc.m_landscape.m_pElevation->CellAt(0, 2), 320.0f);
        EXPECT_EQ(doc.m_landscape.m_aProjectionContents.size(), 14u);
        weatherCopy = doc.m_aWeatherFiles.at(0)->m_csPath;
        listCopy = doc.m_settings.IgnitionListFile();
        fuelCopy = doc.m_landscape.m_fuelGrid.m_csPath;
        for (const std::string* p : {&weatherCopy, &listCopy}) {
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix: the copies lie in the temporary folder under names starting with ASV.
            EXPECT_EQ(p->rfind(TempFolder() + "/ASV", 0), 0u) << *p;
        }
        EXPECT_EQ(Text(weatherCopy), "wx_zone,season,temp\n-1,2,25\n");
        EXPECT_EQ(Text(listCopy), "x_coord, y_coord\n50, 50\n");
        // Outputs go beside the transport file.
        EXPECT_EQ(doc.m_settings.m_csBPMapFile, (root / "elsewhere" / "bp.asc").string());
        EXPECT_EQ(doc.m_settings.m_csStatisticsFile, (root / "elsewhere" / "stats.csv").string());
    }
    // Closing the imported project removes its extracted copies.
    EXPECT_FALSE(fs::exists(weatherCopy));
    EXPECT_FALSE(fs::exists(listCopy));
}

TEST_F(TransportTest, a_deleted_weather_list_travels_as_an_empty_file) {
    const std::string transport = (root / "p.asvT").string();
    {
        CASHVALEDoc doc(reporter);
        Fill(doc);
        // The document still holds the path at this point, so the export meets a listed file that
        // is gone and has to carry on.
        fs::remove(inputs / "weather.csv");
        ASSERT_TRUE(ExportTransportFile(doc, transport));
    }
    CASHVALEDoc doc(reporter);
    ASSERT_TRUE(ImportTransportFile(doc, transport));
    EXPECT_TRUE(fs::exists(doc.m_aWeatherFiles.at(0)->m_csPath));
    // The copy must exist even though it is empty, so the project's path still leads to a file.
    EXPECT_EQ(fs::file_size(doc.m_aWeatherFiles.at(0)->m_csPath), 0u);
}

TEST_F(TransportTest, damaged_transport_files_leave_an_empty_project) {
    const std::string transport = (root / "p.asvT").string();
    {
        CASHVALEDoc doc(reporter);
        Fill(doc);
        ASSERT_TRUE(ExportTransportFile(doc, transport));
    }
    const std::string good = Text(transport);
    std::string shortLength = good;  // announces fewer bytes than the record: the reader meets the end
    const uint32_t u = 100;
    std::memcpy(shortLength.data(), &u, 4);
    std::string flipped = good;
    // From byte 30 on the change lies behind the length field and the zlib header, within the
    // compressed data.
    for (size_t i = 30; i < 80 && i < flipped.size(); ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x33);
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"damaged", flipped},
        {"short length field", shortLength},
        {"three bytes", good.substr(0, 3)},
    };
    for (const auto& [what, bytes] : cases) {
        std::ofstream(transport, std::ios::binary | std::ios::trunc) << bytes;
        CASHVALEDoc doc(reporter);
        // The document is filled first, so the checks below show that a failed import discards
        // what was there.
        Fill(doc);
        EXPECT_FALSE(ImportTransportFile(doc, transport)) << what;
        EXPECT_EQ(doc.GetTitle(), "New Project") << what;
        EXPECT_FALSE(doc.m_landscape.HasFuelGrid()) << what;
        EXPECT_TRUE(doc.m_aWeatherFiles.empty()) << what;
        // The flag must be back at 0 after a failure too, because it decides which form Serialize
        // writes.
        EXPECT_EQ(doc.m_bTransport, 0) << what;
    }
    // A transport file opened as a plain project starts with its length, not a version.
    std::ofstream(transport, std::ios::binary | std::ios::trunc) << good;
    CASHVALEDoc doc(reporter);
    // The record is far longer than 30 bytes, so its length, read as a version, is out of range
    // and the file is refused.
    EXPECT_FALSE(doc.OnOpenDocument(transport));
}

}  // namespace
