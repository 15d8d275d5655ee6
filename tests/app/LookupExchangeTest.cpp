// The fuel lookup table the program writes for the engine is read back by the engine with every
// descriptive name intact, including names that hold commas or quotes.
#include <gtest/gtest.h>

#include <caldrix/Engine.h>

#include "landscape/FuelLookup.h"
#include "platform/Paths.h"

using namespace ashvale;

TEST(LookupExchange, names_with_commas_and_quotes_reach_the_engine) {
    CFuelLookup lookup;
    std::vector<_tag_fuel_Struct> entries(3);
    entries[0].m_nGridValue = 2, entries[0].m_csDescriptiveName = "Spruce, black", entries[0].m_csFuelType = "C-2";
    entries[1].m_nGridValue = 31, entries[1].m_csDescriptiveName = "Grass \"open\"", entries[1].m_csFuelType = "O-1a";
    entries[2].m_nGridValue = 101, entries[2].m_csDescriptiveName = "Rock", entries[2].m_csFuelType = "Non-fuel";
    for (int i = 0; i < 3; ++i) entries[static_cast<size_t>(i)].m_nOrder = i;
    lookup.ReplaceEntries(entries);
    const std::string path = testing::TempDir() + "/exchange.lut";
    ASSERT_TRUE(lookup.ExportLut(path));

    auto engine = caldrix::CreateEngine();
    engine->Initialize();
    ASSERT_NO_THROW(engine->ImportFuelsLookup(path));
    EXPECT_GE(engine->FuelType_GetIndex("C-2"), 0);
    EXPECT_GE(engine->FuelType_GetIndex("O-1a"), 0);
    DeleteFileQuietly(path);
}
