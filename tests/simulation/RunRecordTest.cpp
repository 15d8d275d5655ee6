// The record a run leaves beside its run log: written, read back for a redo, refused with the file
// named when it is not one.
#include <gtest/gtest.h>

#include <fstream>

#include "project/ModelSetting.h"
#include "simulation/RunRecord.h"

using namespace ashvale;

TEST(RunRecord, seeds_survive_the_file_and_a_redo_reuses_them) {
    const std::string dir = testing::TempDir();
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // AddInput reads it for the checksum.
    std::ofstream(dir + "/input.txt") << "123456789";
    CModelSetting s;
    // The negative location seed checks that a signed setting survives the record's unsigned
    // storage in both directions.
    s.m_nSeedFireNumber = 1, s.m_nSeedLocation = -2, s.m_nSeedWeather = 3, s.m_nSeedSpreadDays = 4;
    CRunRecord written;
    written.TakeSettings(s);
    written.sharedStreamOrder = true;
    written.AddInput(dir + "/input.txt");
    // An input that does not exist is still recorded, marked as not found, and does not keep the
    // record from being written.
    written.AddInput(dir + "/missing.txt");
    const std::string path = dir + "/bp.run.json";
    ASSERT_TRUE(written.Write(path));
    // CRC-32 of "123456789" is the standard check value.
    EXPECT_NE(written.ToJson().find("\"crc32\": \"cbf43926\""), std::string::npos) << written.ToJson();
    EXPECT_NE(written.ToJson().find("\"found\": false"), std::string::npos);

    CRunRecord read;
    std::string error;
    ASSERT_TRUE(read.Read(path, error)) << error;
    EXPECT_EQ(read.seeds, written.seeds);
    // Element 1 is the location seed: -2 wraps to 2^32 - 2, which is 0xFFFFFFFE, and ApplySeeds
    // turns it back into -2.
    EXPECT_EQ(read.seeds[1], 0xFFFFFFFEu);
    EXPECT_TRUE(read.sharedStreamOrder);
    CModelSetting redo;
    // Starting from the choice of a new run shows that ApplySeeds itself sets all four flags to
    // repeat.
    redo.m_nRandomChoice = 1;
    read.ApplySeeds(redo);
    EXPECT_EQ(redo.m_nSeedLocation, -2);
    EXPECT_EQ(redo.m_nSeedSpreadDays, 4);
    EXPECT_TRUE(redo.m_bSameFireNumber && redo.m_bSameLocation && redo.m_bSameWeather && redo.m_bSameSpreadDays);
    EXPECT_EQ(RunRecordPathFor("/a/bp.log"), "/a/bp.run.json");
}

TEST(RunRecord, refusals_name_the_file_and_the_fault) {
    const std::string dir = testing::TempDir();
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* expected;
    };
    // Each text gets past the checks before the one it aims at. The location 4294967296 is 2^32,
    // one more than a 32-bit seed can hold, and the last case has valid seeds so that only its
    // draw order can be refused.
    for (const Case& c : {Case{"none.json", nullptr, "cannot be opened"},
                          Case{"text.json", "seeds 1 2 3 4", "not a run record"},
                          Case{"noseeds.json", "{\"workers\": 2}", "no \"seeds\" object"},
                          Case{"range.json",
                               "{\"seeds\": {\"fire_number\": 1, \"location\": 4294967296, \"weather\": 1, \"spread_days\": 1}}",
                               "seeds.location must be a whole number"},
                          Case{"order.json",
                               "{\"seeds\": {\"fire_number\": 1, \"location\": 1, \"weather\": 1, \"spread_days\": 1}, "
                               "\"draw_order\": \"random\"}",
                               "draw_order must be"}}) {
        const std::string path = dir + "/" + c.name;
        // A file left by an earlier run would spoil the case that needs none, so the path is
        // cleared first.
        std::remove(path.c_str());
        if (c.text) std::ofstream(path) << c.text;
        CRunRecord record;
        std::string error;
        EXPECT_FALSE(record.Read(path, error)) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
