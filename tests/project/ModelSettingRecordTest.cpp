// The model-settings record: current round trip, older schemas and the transport form.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Archive.h"
#include "project/ModelSetting.h"

using namespace ashvale;

namespace {

// The lambda streams its items into the local vector, so a test can either store a real setting or
// spell out an old record item by item.
std::vector<uint8_t> Write(const std::function<void(CArchive&)>& body) {
    std::vector<uint8_t> bytes;
    CArchive ar = CArchive::ToMemory(bytes);
    body(ar);
    return bytes;
}

// The check for leftover bytes catches a reader that stops short even when the fields look right.
// It is an EXPECT because a fatal assertion can't be used in a function that returns a value. The
// name matters to transport reads, which take the outputs' new folder from it.
CModelSetting Read(const std::vector<uint8_t>& bytes, bool transport = false, const std::string& name = "memory") {
    CModelSetting s;
    CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size(), name);
    s.Serialize(ar, transport);
    EXPECT_EQ(ar.Remaining(), 0u) << "the whole record is read";
    return s;
}

// Items 2-8 of every schema: paths, titles, minimum fire size (int32 up to schema 12), length, auto-save.
void Head(CArchive& ar, int schema, int minFireSize = 5) {
    ar << schema << std::string("C:\\r\\bp.asc") << std::string("bp") << std::string("C:\\r\\st.csv")
       << std::string("st");
    // The width depends on the schema: four bytes up to 12, eight from 13 on. A reader choosing
    // the wrong one would misplace the items that follow.
    if (schema <= 12)
        ar << int32_t{minFireSize};
    else
        ar << double(minFireSize);
    ar << int32_t{250} << int32_t{50};
}

// Comparing the bytes of two writes covers the stored fields without naming each. A field that
// Serialize left out would still pass that comparison, so a percentile, a negative seed and the
// replay list are also checked by value.
TEST(ModelSettingRecord, current_schema_round_trips_byte_for_byte) {
    CModelSetting s;
    s.m_csBPMapFile = "/out/bp.tif";
    s.m_csBPMapTitle = "bp";
    s.m_csStatisticsFile = "/out/stats.csv";
    s.m_dMinFireSize = 2.5;
    s.m_nIterations = 1000;
    s.m_nAutoSaveInterval = -1;
    s.m_nRunMode = 2;
    s.m_bBPMapAsCount = 1;
    s.m_nSeedSpare = 9;
    s.m_nSeedWeather = -123456;
    s.m_nRandomChoice = 2;
    s.m_bSameWeather = true;
    s.m_advCFB.m_bPercentile2 = 1;
    s.m_advCFB.m_csPercentile2File = "/out/cfb90.asc";
    s.m_advCFB.m_nPercentile2 = 90;
    s.m_advFI.m_bRaw = 1;
    s.m_advFI.m_csRawFile = "/out/fi_raw.csv";
    s.IgnitionListFile() = "/in/points.csv";
    s.m_csPerimeterFile = "/out/FF.shp";
    s.m_bReplicateFlag = true;
    s.m_nReplicates = 12;
    s.m_csReplayListFile = "/out/_Replay.csv";
    const auto first = Write([&](CArchive& ar) { s.Serialize(ar, false); });
    CModelSetting back = Read(first);
    const auto second = Write([&](CArchive& ar) { back.Serialize(ar, false); });
    EXPECT_EQ(first, second);
    EXPECT_EQ(back.m_advCFB.m_nPercentile2, 90);
    EXPECT_EQ(back.m_nSeedWeather, -123456);
    EXPECT_EQ(back.m_csReplayListFile, "/out/_Replay.csv");
}

TEST(ModelSettingRecord, output_options_travel_in_the_run_options_block) {
    CModelSetting s;
    EXPECT_FALSE(s.HasOutputOptions());  // off by default: the project file has no block for them
    s.m_bRunReport = 1;
    s.m_nIntensityClasses = 2;
    s.m_adIntensityLimits = {100, 1000};
    s.m_bFireBehaviourTable = 1;
    EXPECT_TRUE(s.HasOutputOptions());
    // Output options alone leave HasRunOptions false, although StoreRunOptions writes them.
    // Neither question answers for the other when deciding whether there is something to store.
    EXPECT_FALSE(s.HasRunOptions());
    const auto bytes = Write([&](CArchive& ar) { s.StoreRunOptions(ar); });
    CModelSetting back;
    CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
    back.LoadRunOptions(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(back.m_bRunReport, 1);
    EXPECT_EQ(back.m_nIntensityClasses, 2);
    EXPECT_EQ(back.m_adIntensityLimits, (std::vector<double>{100, 1000}));
    EXPECT_EQ(back.m_bFireBehaviourTable, 1);
    // a block of schema 1 (the precision options only) leaves them off
    const auto first = Write([](CArchive& w) {
        // Spelled out by hand to fix the old layout: a leading constant, the schema number, then
        // the file name and one number.
        w.WriteUInt32(0x4F525641);
        w << int32_t{1} << std::string("/out/precision.asc") << 2.5;
    });
    CArchive older = CArchive::FromMemory(first.data(), first.size());
    // Loaded into the object that already holds the report, two classes and two limits, so the
    // checks below prove that an older block resets these options instead of keeping earlier
    // values.
    back.LoadRunOptions(older);
    EXPECT_EQ(back.m_csBPPrecisionFile, "/out/precision.asc");
    EXPECT_EQ(back.m_bRunReport, 0);
    EXPECT_EQ(back.m_nIntensityClasses, 0);
    EXPECT_EQ(back.m_adIntensityLimits.size(), 5u);
}

TEST(ModelSettingRecord, schema_out_of_range_is_refused) {
    // One value from each side of the accepted range. If schema 16 comes into use, the upper one
    // has to move up.
    for (int schema : {0, 16}) {
        auto bytes = Write([&](CArchive& ar) { Head(ar, schema); });
        CModelSetting s;
        CArchive ar = CArchive::FromMemory(bytes.data(), bytes.size());
        try {
            s.Serialize(ar, false);
            ADD_FAILURE() << "schema " << schema << " accepted";
        } catch (const CArchiveException& e) {
            // The record ends after its head, so reading on would fail as well. The cause shows
            // that the schema number itself was refused.
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        }
    }
}

// Covers two conversions on load: the whole number 5 becomes the double 5.0, and the stored run
// mode 1 becomes 0.
TEST(ModelSettingRecord, schema_12_whole_fire_size_and_run_mode_1_read_as_0) {
    auto bytes = Write([](CArchive& ar) {
        Head(ar, 12, 5);
        ar << int32_t{1} << int32_t{1} << std::string("C:\\r\\bi.csv");  // run mode 1, as count, burn iterations
        for (int i = 0; i < 5; ++i) ar << int32_t{100 + i};               // seeds
        ar << int32_t{0} << true << false << true << false;               // random choice, same-stream flags
        for (int i = 0; i < 6; ++i) {  // six collections of schema 12: no percentiles
            // A collection is five flags followed by five file names. Only the second flag and
            // name of the third collection are set, which must arrive as CFC's average; a slip in
            // either order would put them elsewhere.
            for (int f = 0; f < 5; ++f) ar.WriteBool(i == 2 && f == 1);
            for (int f = 0; f < 5; ++f) ar << std::string(i == 2 && f == 1 ? "C:\\r\\cfc_avg.asc" : "");
        }
        ar << std::string("") << std::string("C:\\r\\FF.shp") << true << int32_t{7};
    });
    CModelSetting s = Read(bytes);
    EXPECT_EQ(s.m_dMinFireSize, 5.0);
    EXPECT_EQ(s.m_nRunMode, 0);
    // The seeds were written as 100 to 104, so the fifth one stored is the spread-days seed.
    EXPECT_EQ(s.m_nSeedSpreadDays, 104);
    EXPECT_TRUE(s.m_bSameFireNumber);
    EXPECT_EQ(s.m_advCFC.m_bAverage, 1);
    EXPECT_EQ(s.m_advCFC.m_csAverageFile, "C:\\r\\cfc_avg.asc");
    EXPECT_EQ(s.m_advCFC.m_nPercentile1, 0);
    EXPECT_EQ(s.m_csPerimeterFile, "C:\\r\\FF.shp");
    EXPECT_EQ(s.m_nReplicates, 7);
    // Schema 12 ends with the replicate count, so the replay list has nothing to read and stays
    // empty.
    EXPECT_TRUE(s.m_csReplayListFile.empty());
}

TEST(ModelSettingRecord, schema_4_takes_its_seeds_from_the_clock) {
    auto bytes = Write([](CArchive& ar) {
        Head(ar, 4);
        ar << int32_t{0} << int32_t{0} << std::string("");
        for (int i = 0; i < 7; ++i) ar << std::string("");
    });
    // The clock may tick during the read, so the first seed can only be bracketed between two
    // readings. The later seeds are then compared exactly with the first.
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    CModelSetting s = Read(bytes);
    const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    const uint32_t first = static_cast<uint32_t>(s.m_nSeedSpare);
    EXPECT_GE(first, before);
    EXPECT_LE(first, after);
    // Each following seed is the time plus the previous one, in 32-bit arithmetic.
    EXPECT_EQ(static_cast<uint32_t>(s.m_nSeedFireNumber), first + first);
    // The sums wrap: with a time of 1,700,000,000, three times that is 5,100,000,000, which is
    // stored as 805,032,704. The casts to unsigned keep the comparison in the same arithmetic.
    EXPECT_EQ(static_cast<uint32_t>(s.m_nSeedLocation), first + 2 * first);
    EXPECT_EQ(static_cast<uint32_t>(s.m_nSeedSpreadDays), first + 4 * first);
}

TEST(ModelSettingRecord, schema_7_legacy_names_then_raw_flags) {
    auto bytes = Write([](CArchive& ar) {
        Head(ar, 7);
        ar << int32_t{0} << int32_t{0} << std::string("");
        // One base name stands for five files: C:\r\bp gives bpMean, bpMin, bpMax, bpMed and
        // bpRaw, and switches the statistics on. The first name is FI's and the seventh TFC's.
        const char* names[7] = {"C:\\r\\bp", "", "C:\\r\\unused", "", "", "", "C:\\r\\tfc"};
        for (const char* n : names) ar << std::string(n);
        for (int i = 0; i < 5; ++i) ar << int32_t{i};
        ar << int32_t{1} << false << false << false << false;
        // Six flags follow seven names because the third name has no collection, so TFC's name is
        // the seventh but its flag the sixth.
        const int raw[6] = {0, 0, 0, 0, 0, 3};  // FI raw off again; TFC raw on (non-zero)
        for (int r : raw) ar << int32_t{r};  // schema 7 ends here
    });
    CModelSetting s = Read(bytes);
    EXPECT_EQ(s.m_advFI.m_csAverageFile, "C:\\r\\bpMean");
    EXPECT_EQ(s.m_advFI.m_csMinimumFile, "C:\\r\\bpMin");
    EXPECT_EQ(s.m_advFI.m_csMaximumFile, "C:\\r\\bpMax");
    EXPECT_EQ(s.m_advFI.m_csMedianFile, "C:\\r\\bpMed");
    EXPECT_EQ(s.m_advFI.m_csRawFile, "C:\\r\\bpRaw");
    EXPECT_TRUE(s.m_advFI.m_bAverage && s.m_advFI.m_bMedian);
    EXPECT_EQ(s.m_advFI.m_bRaw, 0);   // the raw flag read afterwards decides
    // The stored 3 is reduced to 1, so the flag holds a plain on or off.
    EXPECT_EQ(s.m_advTFC.m_bRaw, 1);
    EXPECT_FALSE(s.m_advROS.HasSelection());
    EXPECT_FALSE(s.m_advCFC.HasSelection());  // name 3 belongs to no collection
    EXPECT_EQ(s.m_advTFC.m_csAverageFile, "C:\\r\\tfcMean");
    EXPECT_TRUE(s.IgnitionListFile().empty());
    EXPECT_TRUE(s.m_csPerimeterFile.empty());
}

// A transport write embeds the ignition list's content, and a transport read puts it into a new
// file and moves the outputs to the archive's folder, keeping their file names.
TEST(ModelSettingRecord, transport_carries_the_list_and_moves_outputs) {
    const auto dir = std::filesystem::temp_directory_path() / ("ashvale_msr_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string list = (dir / "points.csv").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // Serialize reads it.
    std::ofstream(list) << "x,y\n1,2\n";

    CModelSetting s;
    s.m_csBPMapFile = "C:\\old\\bp.asc";
    s.m_csStatisticsFile = "/old/stats.csv";
    s.m_csBurnIterationFile = "C:\\old\\BI.csv";
    s.m_advROS.m_bMaximum = 1;
    s.m_advROS.m_csMaximumFile = "C:\\old\\rosmax.asc";
    s.m_advROS.m_csMinimumFile = "C:\\old\\rosmin.asc";  // off: keeps its folder
    s.m_advROS.m_bPercentile1 = 1;
    s.m_advROS.m_csPercentile1File = "C:\\old\\ros50.asc";
    s.m_csReplayListFile = "/old/_Replay.csv";
    s.IgnitionListFile() = list;
    const auto bytes = Write([&](CArchive& ar) { s.Serialize(ar, true); });

    CModelSetting back = Read(bytes, true, "D:\\x\\p.asvT");
    EXPECT_EQ(back.m_csBPMapFile, "D:\\x\\bp.asc");
    // The old folder is cut off at a slash as well as at a backslash.
    EXPECT_EQ(back.m_csStatisticsFile, "D:\\x\\stats.csv");
    EXPECT_EQ(back.m_csBurnIterationFile, "D:\\x\\BI.csv");
    // An output without a name stays empty; it must not turn into the bare folder.
    EXPECT_TRUE(back.m_csPerimeterFile.empty());
    EXPECT_EQ(back.m_advROS.m_csMaximumFile, "D:\\x\\rosmax.asc");
    EXPECT_EQ(back.m_advROS.m_csMinimumFile, "C:\\old\\rosmin.asc");
    EXPECT_EQ(back.m_advROS.m_csPercentile1File, "D:\\x\\ros50.asc");
    EXPECT_EQ(back.m_csReplayListFile, "D:\\x\\_Replay.csv");
    // Fatal on purpose: were the path still the original list, the lines below would compare that
    // file with itself and then delete it.
    ASSERT_NE(back.IgnitionListFile(), list);
    std::ifstream copy(back.IgnitionListFile());
    std::string text((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "x,y\n1,2\n");
    std::filesystem::remove(back.IgnitionListFile());

    // An archive name without a folder sends the outputs to the current one, written as "./". This
    // second read also leaves its own copy of the list, which has to be removed separately.
    CModelSetting bare = Read(bytes, true, "");
    EXPECT_EQ(bare.m_csBPMapFile, "./bp.asc");
    std::filesystem::remove(bare.IgnitionListFile());
    std::filesystem::remove_all(dir);
}

}  // namespace
